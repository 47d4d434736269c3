#include "SysUtils.h"

#include <QString>
#include <QTextBoundaryFinder>
#include <cerrno>
#include <cstdlib>

namespace vcl {

std::vector<String> Graphemes(const String& s) {
    std::vector<String> out;
    if (s.empty()) return out;
    bool ascii = true;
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
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        if (next > start) out.push_back(q.mid(start, next - start).toStdString());
        start = next;
    }
    return out;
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
    if (static_cast<int>(s.size()) <= count) return s;  // fewer bytes than characters wanted
    auto chars = Graphemes(s);
    if (static_cast<int>(chars.size()) <= count) return s;
    String out;
    for (int i = 0; i < count; ++i) out += chars[static_cast<size_t>(i)];
    return out;
}

String IntToStr(long long v) { return std::to_string(v); }

bool TryStrToInt(const String& s, Longint& value) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    if (b == e) return false;
    size_t i = b;
    if (s[i] == '+' || s[i] == '-') ++i;
    if (i == e) return false;
    long long v = 0;
    for (size_t k = i; k < e; ++k) {
        if (s[k] < '0' || s[k] > '9') return false;
        v = v * 10 + (s[k] - '0');
        if (v > 2147483648LL) return false;
    }
    if (s[b] == '-') v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<Longint>(v);
    return true;
}

}  // namespace vcl
