// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// Basic types of the component platform: the integer widths its controls are written
// against, strings, rectangles and points.
#pragma once

#include <cstdint>
#include <string>

namespace vcl {

// The platform's integer widths. `Integer` is 16-bit: properties declared as Integer
// (pixel coordinates, counts, spaces) hold and wrap as 16-bit values.
using Integer = std::int16_t;
using Longint = std::int32_t;
using Cardinal = std::uint32_t;
using Byte = std::uint8_t;

// Text is UTF-8 throughout: where text enters (setters, window descriptions, the edit),
// bytes that are not well-formed are repaired to U+FFFD. "Character" in the controls'
// rules means an extended grapheme cluster; see SysUtils.h for the one function that
// finds them and the helpers that count, cut and reverse by it.
using String = std::string;

// Wraps any integer to the 16-bit Integer range, as 16-bit arithmetic would. Done on
// unsigned values so that no signed overflow occurs.
constexpr Integer Wrap16(long long v) noexcept {
    return static_cast<Integer>(static_cast<std::uint16_t>(static_cast<unsigned long long>(v)));
}

// Clamps to the 16-bit Integer range.
constexpr Integer Clamp16(long long v) noexcept {
    return v < INT16_MIN ? Integer(INT16_MIN) : v > INT16_MAX ? Integer(INT16_MAX) : Integer(v);
}

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A rectangle whose right and bottom edges lie just outside it.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Rect(int l, int t, int r, int b) { return TRect{l, t, r, b}; }
inline TPoint Point(int x, int y) { return TPoint{x, y}; }

// The longest string a caption or text property holds, in characters.
inline constexpr int MaxShortString = 255;

}  // namespace vcl
