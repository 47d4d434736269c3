// SPDX-License-Identifier: MIT
#include "Recording.h"

#include <climits>
#include <cstdlib>
#include <initializer_list>

#include "SysUtils.h"

namespace vcl {

namespace {
// Copies the pen, brush and font by value, so a recorded call keeps the attributes in force at
// that moment even if the canvas changes them later. The geometry fields stay at their defaults
// until the caller fills in those its operation uses.
TCanvasCall Snapshot(const TCanvas& canvas, TCanvasOp op) {
    TCanvasCall call;
    call.Op = op;
    call.Pen = canvas.Pen()->Data();
    call.Brush = canvas.Brush()->Data();
    call.Font = canvas.Font()->Data();
    return call;
}
}  // namespace

namespace {
// Caps only the upper end, which is enough because the heights and widths passed in are never
// negative.
int Saturate(long long v) { return v > INT_MAX ? INT_MAX : static_cast<int>(v); }

bool Among(const String& c, std::initializer_list<const char*> set) {
    for (const char* s : set)
        if (c == s) return true;
    return false;
}

long long CharWidthOf(long long h, const String& c) {
    // Multiplying before dividing keeps the precision: h = 14 gives 42 / 4 = 10, where 3 * (14 /
    // 4) would give 9.
    if (Among(c, {"W", "M", "m", "w", "%"})) return 3 * h / 4;
    if (Among(c, {"i", "l", "I", "j", ".", ",", ":", ";", "'", "!", "|"})) return h / 4;
    return h / 2;
}
}  // namespace

long long TRecordingSurface::LineHeight(const TFontData& font) {
    // Widened before the sign is dropped, because the absolute value of INT_MIN has no int
    // representation.
    return font.Height == 0 ? 13 : std::llabs(static_cast<long long>(font.Height));
}

int TRecordingSurface::CharWidth(const TFontData& font, const String& c) {
    return Saturate(CharWidthOf(LineHeight(font), c));
}

int TRecordingSurface::TextHeightOf(const TFontData& font, const String& text) {
    const long long h = LineHeight(font);
    // One low-reaching character is enough, so the loop returns at the first: at height -13, "gap"
    // is 13 + 3 = 16 high.
    for (const String& c : Graphemes(text))
        if (Among(c, {"g", "j", "p", "q", "y"})) return Saturate(h + h / 4);
    return Saturate(h);
}

void TRecordingSurface::FillRect(const TCanvas& canvas, const TRect& rect) {
    auto call = Snapshot(canvas, TCanvasOp::FillRect);
    call.Rect = rect;
    Calls.push_back(std::move(call));
}

void TRecordingSurface::RoundRect(const TCanvas& canvas, const TRect& rect, int ew, int eh) {
    auto call = Snapshot(canvas, TCanvasOp::RoundRect);
    call.Rect = rect;
    call.EllipseWidth = ew;
    call.EllipseHeight = eh;
    Calls.push_back(std::move(call));
}

void TRecordingSurface::Ellipse(const TCanvas& canvas, const TRect& rect) {
    auto call = Snapshot(canvas, TCanvasOp::Ellipse);
    call.Rect = rect;
    Calls.push_back(std::move(call));
}

void TRecordingSurface::Polygon(const TCanvas& canvas, std::span<const TPoint> points) {
    auto call = Snapshot(canvas, TCanvasOp::Polygon);
    // The span doesn't own its points, so they are copied to outlive the caller's array.
    call.Points.assign(points.begin(), points.end());
    Calls.push_back(std::move(call));
}

void TRecordingSurface::TextOut(const TCanvas& canvas, int x, int y, const String& text) {
    auto call = Snapshot(canvas, TCanvasOp::TextOut);
    call.X = x;
    call.Y = y;
    call.Text = text;
    Calls.push_back(std::move(call));
}

TPoint TRecordingSurface::TextExtent(const TCanvas& canvas, const String& text) {
    const TFontData& font = canvas.Font()->Data();
    const long long h = LineHeight(font);
    // At most 255-ish characters of at most 3/4 of 2^31 each: no overflow in 64 bits,
    // and the kerning never takes more than the pair's own widths.
    long long w = 0;
    String previous;
    for (const String& c : Graphemes(text)) {
        w += CharWidthOf(h, c);
        // At height 13 "LT" measures 6 + 6 - 3 = 9 and "TL" 12. previous starts empty, so the
        // first character is never kerned.
        if (previous == "L" && c == "T") w -= h / 4;
        previous = c;
    }
    // Saturation waits until the end, so kerning is taken from the exact sum and not from a capped
    // one.
    return TPoint{Saturate(w), TextHeightOf(font, text)};
}

}  // namespace vcl
