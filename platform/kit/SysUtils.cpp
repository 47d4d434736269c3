// SPDX-License-Identifier: MIT
#include "SysUtils.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <charconv>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace vcl {

namespace {

struct TBreakIteratorClose {
    void operator()(UBreakIterator* bi) const { ubrk_close(bi); }
};

// Opening a character break iterator loads and compiles ICU's rules; one per thread is
// opened once and pointed at each text in turn.
UBreakIterator* CharacterBreaks() {
    thread_local std::unique_ptr<UBreakIterator, TBreakIteratorClose> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UBreakIterator* bi = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
        if (U_FAILURE(status)) throw std::runtime_error(String("ICU character break iterator: ") + u_errorName(status));
        return std::unique_ptr<UBreakIterator, TBreakIteratorClose>(bi);
    }();
    return iterator.get();
}

// Appends [begin, end) of s to out as characters of at most MaxCharBytes, each ending on
// a code point boundary, while fewer than limit are there.
void AppendCapped(std::string_view s, int32_t begin, int32_t end, std::size_t limit,
                  std::vector<std::string_view>& out) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    while (begin < end && out.size() < limit) {
        int32_t piece = begin;
        if (end - begin > static_cast<int32_t>(MaxCharBytes)) {
            // The longest run of whole code points that fits; a code point is at most
            // four bytes, so at least one always does.
            for (int32_t i = begin; i < end;) {
                UChar32 c;
                U8_NEXT(bytes, i, end, c);
                (void)c;
                if (i - begin > static_cast<int32_t>(MaxCharBytes)) break;
                piece = i;
            }
        } else {
            piece = end;
        }
        out.push_back(s.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(piece - begin)));
        begin = piece;
    }
}

}  // namespace

std::vector<std::string_view> Characters(std::string_view s, std::size_t limit) {
    std::vector<std::string_view> out;
    if (s.empty() || limit == 0) return out;
    out.reserve(std::min(limit, s.size()));
    // Since no character is longer than MaxCharBytes, the first limit characters lie in
    // the first limit x MaxCharBytes bytes. Whether a position is a boundary depends on
    // what precedes it and on the code point after it only, so a window two characters
    // longer than that finds exactly the same first limit characters.
    std::string_view window = s;
    if (limit < (INT32_MAX / MaxCharBytes) - 2) window = s.substr(0, (limit + 2) * MaxCharBytes);
    // ASCII other than CR joins nothing that follows it and nothing ASCII joins it: a text
    // of such bytes is one character per byte and needs no rules.
    std::size_t ascii = 0;
    while (ascii < window.size() && static_cast<unsigned char>(window[ascii]) < 0x80 && window[ascii] != '\r') ++ascii;
    if (ascii == window.size()) {
        for (std::size_t i = 0; i < window.size() && out.size() < limit; ++i) out.push_back(s.substr(i, 1));
        return out;
    }
    // ICU counts positions in 32 bits; a longer text is split as far as they reach, and
    // its remainder, beyond anything a caller may keep, is one last character.
    const auto length = static_cast<int64_t>(std::min<std::size_t>(window.size(), INT32_MAX));
    UErrorCode status = U_ZERO_ERROR;
    UText text = UTEXT_INITIALIZER;
    utext_openUTF8(&text, s.data(), length, &status);
    UBreakIterator* bi = CharacterBreaks();
    ubrk_setUText(bi, &text, &status);
    if (U_FAILURE(status)) {
        utext_close(&text);
        throw std::runtime_error(String("ICU character break iterator: ") + u_errorName(status));
    }
    int32_t begin = ubrk_first(bi);
    for (int32_t end = ubrk_next(bi); end != UBRK_DONE && out.size() < limit; end = ubrk_next(bi)) {
        AppendCapped(s, begin, end, limit, out);
        begin = end;
    }
    // The iterator keeps no pointer into s beyond this call.
    ubrk_setText(bi, nullptr, 0, &status);
    utext_close(&text);
    if (out.size() < limit && static_cast<std::size_t>(length) < window.size())
        out.push_back(s.substr(static_cast<std::size_t>(length)));
    return out;
}

std::vector<String> Graphemes(const String& s) {
    std::vector<String> out;
    for (std::string_view c : Characters(s)) out.emplace_back(c);
    return out;
}

int CharCount(std::string_view s, int limit) {
    return static_cast<int>(Characters(s, static_cast<std::size_t>(std::max(limit, 0))).size());
}

String ReverseChars(const String& s) {
    const auto chars = Characters(s);
    String out;
    out.reserve(s.size());
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) out += *it;
    return out;
}

String LeftChars(const String& s, int count) {
    if (count <= 0) return {};
    if (static_cast<int>(std::min<std::size_t>(s.size(), INT32_MAX)) <= count) return s;  // fewer bytes than wanted
    const auto chars = Characters(s, static_cast<std::size_t>(count) + 1);
    if (chars.size() <= static_cast<std::size_t>(count)) return s;
    return s.substr(0, static_cast<std::size_t>(chars[static_cast<std::size_t>(count)].data() - s.data()));
}

String ValidUtf8(std::string_view s) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    const auto n = static_cast<int64_t>(s.size());
    // Most text is well-formed and is returned as it is.
    int64_t bad = 0;
    while (bad < n) {
        if (bytes[bad] < 0x80) {
            ++bad;
            continue;
        }
        const int64_t at = bad;
        const int32_t avail = static_cast<int32_t>(std::min<int64_t>(n - at, 4));
        int32_t i = 0;
        UChar32 c;
        U8_NEXT(bytes + at, i, avail, c);
        if (c < 0) break;
        bad = at + i;
    }
    if (bad == n) return String(s);
    String out(s.substr(0, static_cast<std::size_t>(bad)));
    out.reserve(s.size() + 16);
    for (int64_t at = bad; at < n;) {
        const int32_t avail = static_cast<int32_t>(std::min<int64_t>(n - at, 4));
        int32_t i = 0;
        UChar32 c;
        U8_NEXT(bytes + at, i, avail, c);
        if (c < 0)
            out += "\xEF\xBF\xBD";
        else
            out.append(s.data() + at, static_cast<std::size_t>(i));
        at += i;
    }
    return out;
}

int CompareText(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(LowerChar(a[i]));
        const auto cb = static_cast<unsigned char>(LowerChar(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

String MessageExcerpt(std::string_view text) {
    constexpr size_t kMaxBytes = 40;
    if (text.size() <= kMaxBytes) return String(text);
    size_t cut = kMaxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // a whole character
    return String(text.substr(0, cut)) + "...";
}

String IntToStr(long long v) { return std::to_string(v); }

bool TryStrToInt(const String& s, Longint& value) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    const char* first = s.data() + b;
    const char* last = s.data() + e;
    // from_chars takes a minus sign but no plus.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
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
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    const auto digits = static_cast<size_t>(end - text.data());
    if (error == std::errc::result_out_of_range) overflow = true;
    return digits;
}

}  // namespace vcl
