// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// String helpers that know about characters. A character is an extended grapheme cluster
// as Unicode defines it (UAX #29), found by ICU's character break iterator: accented and
// decomposed letters, Indic syllables, Hangul jamo, CR LF, emoji sequences and flags are
// each one character, never split. Every count, cut, reversal and stack of characters
// goes through Characters(), so that they all agree.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "Types.h"

namespace vcl {

// The most bytes one character may take. A cluster that is longer (a letter under
// thousands of combining marks) is cut, at code-point boundaries, into characters of at
// most this many bytes, so that no one character grows without bound; every byte is
// kept. Real text stays well within it: a family emoji with skin tones is 41 bytes, a
// subdivision flag 28, and Unicode's stream-safe format allows 30 combining marks.
inline constexpr std::size_t MaxCharBytes = 64;

// The characters of s in order, as views into s, at most limit of them: the search
// stops there, so the cost of a call is bounded by limit and not by the length of s.
// Bytes that are not well-formed UTF-8 count as U+FFFD would: each maximal ill-formed
// subsequence (Unicode 3.9) is one code point, usually a character of its own.
std::vector<std::string_view> Characters(std::string_view s, std::size_t limit = SIZE_MAX);

// The characters of s, in order, as strings.
std::vector<String> Graphemes(const String& s);
// The number of characters of s, counting no further than limit.
int CharCount(std::string_view s, int limit = INT32_MAX);
// s with its characters in reverse order.
String ReverseChars(const String& s);
// The first count characters of s, byte for byte (all of it when it is shorter).
String LeftChars(const String& s, int count);

// Text that is not well-formed UTF-8 is repaired where it enters the platform (every
// setter of a text property, window descriptions, the edit): each maximal ill-formed
// subsequence becomes one U+FFFD, Unicode's recommended substitution and the one the
// toolkit shows, so the stored text, the shown text and the written description agree.
// Well-formed text is returned unchanged.
String ValidUtf8(std::string_view s);
// A text property's value: s repaired as above and capped at the platform's 255
// characters, byte for byte.
inline String ShortString(std::string_view s) { return LeftChars(ValidUtf8(s), MaxShortString); }

// ASCII case folding, the one that identifiers and names are compared with.
constexpr char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
String LowerCase(std::string_view s);

// Comparisons that ignore ASCII case, as identifiers and names are compared.
bool SameText(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);  // <0, 0, >0

String IntToStr(long long v);
// How an error message quotes a name or a piece of the text it is about: whole when it is
// short, else its first characters and "...", so that no message grows with its input.
String MessageExcerpt(std::string_view text);
// Parses a decimal integer (optional sign, surrounding blanks allowed); false when the
// text is not a number or does not fit into 32 bits.
bool TryStrToInt(const String& s, Longint& value);
// Parses the digits of base (10 or 16, either case) at the start of text into value.
// Returns how many characters were digits (0 for none); overflow is set when the number
// does not fit into 64 bits unsigned.
size_t ParseDigits(std::string_view text, int base, unsigned long long& value, bool& overflow);

}  // namespace vcl
