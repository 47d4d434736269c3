// A drawing surface that records every canvas call with the pen, brush and font in force
// and measures text with fixed metrics, so that what a control draws can be checked
// exactly and independently of the fonts installed.
//
// Metrics, for a font of height h = |Height| (13 when Height is 0):
//   TextHeight(any text, the empty one included) = h;
//   TextWidth(text) = the sum over its characters (grapheme clusters) of
//     3h/4 for "W", "M", "m", "w" and "%",
//     h/4  for "i", "l", "I", "j", ".", ",", ":", ";", "'", "!" and "|",
//     h/2  for every other character,
//   each term truncated separately.
#pragma once

#include <vector>

#include "Graphics.h"

namespace vcl {

enum class TCanvasOp { FillRect, RoundRect, Ellipse, Polygon, TextOut };

struct TCanvasCall {
    TCanvasOp Op = TCanvasOp::FillRect;
    TRect Rect;                   // FillRect, RoundRect, Ellipse
    int EllipseWidth = 0;         // RoundRect
    int EllipseHeight = 0;        // RoundRect
    std::vector<TPoint> Points;   // Polygon
    int X = 0, Y = 0;             // TextOut
    String Text;                  // TextOut
    TPenData Pen;
    TBrushData Brush;
    TFontData Font;
};

class TRecordingSurface : public TDrawSurface {
public:
    void FillRect(const TCanvas& canvas, const TRect& rect) override;
    void RoundRect(const TCanvas& canvas, const TRect& rect, int ellipseWidth, int ellipseHeight) override;
    void Ellipse(const TCanvas& canvas, const TRect& rect) override;
    void Polygon(const TCanvas& canvas, std::span<const TPoint> points) override;
    void TextOut(const TCanvas& canvas, int x, int y, const String& text) override;
    TPoint TextExtent(const TCanvas& canvas, const String& text) override;

    static int CharWidth(const TFontData& font, const String& character);
    static int LineHeight(const TFontData& font);

    void Clear() { Calls.clear(); }
    std::vector<TCanvasCall> Calls;
};

}  // namespace vcl
