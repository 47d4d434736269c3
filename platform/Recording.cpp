/*
 * Turns each drawing call into a TCanvasCall appended to Calls, in the order drawn. Snapshot fills
 * in the operation and the drawing state, and the caller adds the arguments that operation uses.
 * TextExtent records nothing; it adds up CharWidth over the text, and both it and CharWidth take
 * their scale from LineHeight.
 */
#include "Recording.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "SysUtils.h"

namespace vcl {

namespace {
// Copies the pen, brush and font data, so changing the canvas later does not alter calls already
// recorded. Fields the operation does not use keep their defaults.
TCanvasCall Snapshot(const TCanvas& canvas, TCanvasOp op) {
    TCanvasCall call;
    call.Op = op;
    call.Pen = canvas.Pen()->Data();
    call.Brush = canvas.Brush()->Data();
    call.Font = canvas.Font()->Data();
    return call;
}
}  // namespace

int TRecordingSurface::LineHeight(const TFontData& font) {
    if (font.Height == 0) return 13;
    // The smallest int has no positive counterpart: its size saturates.
    if (font.Height == std::numeric_limits<int>::min()) return std::numeric_limits<int>::max();
    // The sign is dropped: -16 and 16 both give 16.
    return std::abs(font.Height);
}

int TRecordingSurface::CharWidth(const TFontData& font, const String& c) {
    // In 64 bits: three quarters of the largest height fit an int, three times it does not.
    const long long h = LineHeight(font);
    // The whole cluster must match, so an "i" with a combining accent is not narrow and gets half
    // the height. At height 13, "W" is 39 / 4 = 9, "i" is 3 and "a" is 6, which makes "Wia" 18
    // wide.
    static const char* const wide[] = {"W", "M", "m", "w", "%"};
    static const char* const narrow[] = {"i", "l", "I", "j", ".", ",", ":", ";", "'", "!", "|"};
    for (const char* w : wide)
        if (c == w) return static_cast<int>(3 * h / 4);
    for (const char* n : narrow)
        if (c == n) return static_cast<int>(h / 4);
    return static_cast<int>(h / 2);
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
    // The span only views the caller's points, so they are copied.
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
    // The width saturates at the largest int, as the Qt surface's measurements do.
    long long w = 0;
    // Limiting the sum at every step keeps it within 64 bits however long the text is. Empty text
    // has width 0 but still a full line height.
    for (const String& c : Graphemes(text)) w = std::min<long long>(w + CharWidth(font, c), std::numeric_limits<int>::max());
    return TPoint{static_cast<int>(w), LineHeight(font)};
}

}  // namespace vcl
