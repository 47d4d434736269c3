// String helpers that know about characters: a character is a user-perceived character
// (grapheme cluster), so that accented letters and emoji are never split.
#pragma once

#include <string_view>
#include <vector>

#include "Types.h"

namespace vcl {

// The characters of s, in order.
std::vector<String> Graphemes(const String& s);
// The number of characters of s.
int CharCount(const String& s);
// s with its characters in reverse order.
String ReverseChars(const String& s);
// The first count characters of s (all of it when it is shorter).
String LeftChars(const String& s, int count);
// Caps s at the platform's 255 characters.
inline String ShortString(const String& s) { return LeftChars(s, MaxShortString); }

// ASCII case folding, the one that identifiers and names are compared with.
constexpr char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
String LowerCase(std::string_view s);

// Comparisons that ignore ASCII case, as identifiers and names are compared.
bool SameText(std::string_view a, std::string_view b);
int CompareText(std::string_view a, std::string_view b);  // <0, 0, >0

String IntToStr(long long v);
// Parses a decimal integer (optional sign, surrounding blanks allowed); false when the
// text is not a number or does not fit into 32 bits.
bool TryStrToInt(const String& s, Longint& value);
// Parses the digits of base (10 or 16, either case) at the start of text into value.
// Returns how many characters were digits (0 for none); overflow is set when the number
// does not fit into 64 bits unsigned.
size_t ParseDigits(std::string_view text, int base, unsigned long long& value, bool& overflow);

}  // namespace vcl
