/*
 * Cuts UTF-8 text into grapheme clusters and bases counting, reversing and shortening on that one
 * split, beside byte-wise ASCII comparison and number parsing. Text that is not plain ASCII goes
 * through Qt's boundary finder as UTF-16, back to UTF-8, and then through a pass that pairs flag
 * halves again. The functions keep no state between calls, so their order is free.
 */
#include "SysUtils.h"

#include <charconv>

#include <QString>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace vcl {

namespace {

// The number of regional indicators (U+1F1E6..U+1F1FF, the halves of a flag) that
// cluster begins with; each is four bytes in UTF-8.
size_t LeadingRegionalIndicators(const String& cluster) {
    size_t n = 0;
    // The size test comes first so that the four byte reads stay inside cluster.
    while (cluster.size() >= 4 * (n + 1) && static_cast<unsigned char>(cluster[4 * n]) == 0xF0 &&
           static_cast<unsigned char>(cluster[4 * n + 1]) == 0x9F && static_cast<unsigned char>(cluster[4 * n + 2]) == 0x87 &&
           static_cast<unsigned char>(cluster[4 * n + 3]) >= 0xA6 && static_cast<unsigned char>(cluster[4 * n + 3]) <= 0xBF)
        ++n;
    return n;
}

// Qt's boundary finder pairs regional indicators wrongly after an emoji ("😀🇩🇪" comes
// out as three clusters): pairs each run of them again, two by two from its start, with
// what followed the last one kept on the last pair.
std::vector<String> PairRegionalIndicators(std::vector<String> clusters) {
    std::vector<String> out;
    out.reserve(clusters.size());
    std::vector<String> pending;  // single indicators of the current run
    // Joins pending in twos, an odd last indicator standing alone. A non-empty tail needs a
    // non-empty pending, or out.back() could be missing or belong to an earlier cluster.
    auto flush = [&](const String& tail) {
        for (size_t i = 0; i < pending.size(); i += 2)
            out.push_back(i + 1 < pending.size() ? pending[i] + pending[i + 1] : pending[i]);
        if (!tail.empty()) out.back() += tail;
        pending.clear();
    };
    for (String& c : clusters) {
        const size_t n = LeadingRegionalIndicators(c);
        if (n == 0) {
            if (!pending.empty()) flush({});
            out.push_back(std::move(c));
            continue;
        }
        for (size_t i = 0; i < n; ++i) pending.push_back(c.substr(4 * i, 4));
        if (c.size() > 4 * n) flush(c.substr(4 * n));
    }
    if (!pending.empty()) flush({});
    return out;
}

}  // namespace

std::vector<String> Graphemes(const String& s) {
    std::vector<String> out;
    if (s.empty()) return out;
    bool ascii = true;
    // A carriage return leaves the fast path because "\r\n" is a single cluster.
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\r') ascii = false;
    if (ascii) {  // the common case needs no boundary analysis
        out.reserve(s.size());
        for (char c : s) out.emplace_back(1, c);
        return out;
    }
    const QString q = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, q);
    qsizetype start = 0;
    // Boundaries count UTF-16 units, so the pieces are cut from q, not from s. Malformed UTF-8
    // comes back as replacement characters.
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        if (next > start) out.push_back(q.mid(start, next - start).toStdString());
        start = next;
    }
    return PairRegionalIndicators(std::move(out));
}

int CharCount(const String& s) { return static_cast<int>(Graphemes(s).size()); }

String ReverseChars(const String& s) {
    auto chars = Graphemes(s);
    String out;
    out.reserve(s.size());
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) out += *it;
    return out;
}

String LeftChars(const String& s, int count) {
    // Each character takes at least one byte, so this avoids the split for short text. A zero or
    // negative count ends in an empty string.
    if (static_cast<int>(s.size()) <= count) return s;  // fewer bytes than characters wanted
    auto chars = Graphemes(s);
    if (static_cast<int>(chars.size()) <= count) return s;
    String out;
    for (int i = 0; i < count; ++i) out += chars[static_cast<size_t>(i)];
    return out;
}

int CompareText(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Compared unsigned, so bytes from 0x80 up sort after ASCII whatever the signedness of
        // char.
        const auto ca = static_cast<unsigned char>(LowerChar(a[i]));
        const auto cb = static_cast<unsigned char>(LowerChar(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // With a common prefix the shorter text sorts first: "ab" against "ABC" gives -1.
    return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

String IntToStr(long long v) { return std::to_string(v); }

bool TryStrToInt(const String& s, Longint& value) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    const char* first = s.data() + b;
    const char* last = s.data() + e;
    // from_chars takes a minus sign but no plus.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
    // Parsed into a local so that value stays untouched on failure. "12a" stops before last and
    // fails, as do blank text and "+-5", whose plus was kept.
    Longint v = 0;
    const auto [end, error] = std::from_chars(first, last, v);
    if (error != std::errc() || end != last) return false;
    value = v;
    return true;
}

String LowerCase(std::string_view s) {
    String out(s);
    for (char& c : out) c = LowerChar(c);
    return out;
}

size_t ParseDigits(std::string_view text, int base, unsigned long long& value, bool& overflow) {
    overflow = false;
    value = 0;
    // On overflow from_chars still moves end past the whole run of digits but leaves value at 0.
    // Without a leading digit end stays at the start, giving 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    const auto digits = static_cast<size_t>(end - text.data());
    if (error == std::errc::result_out_of_range) overflow = true;
    return digits;
}

}  // namespace vcl
