// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// A drawing surface that records every canvas call with the pen, brush and font in force
// and measures text with fixed metrics, so that what a control draws can be checked
// exactly and independently of the fonts installed.
//
// The metrics differ from text to text on purpose, so that measuring the wrong text (a
// character for the whole caption, the reversed text for the caption) shows. For a font
// of height h = |Height| (13 when Height is 0):
//   TextHeight(text) = h, or h + h/4 when the text holds a character that reaches below
//     the line ("g", "j", "p", "q", "y"); the empty text is h high;
//   TextWidth(text) = the sum over its characters (grapheme clusters) of
//     3h/4 for "W", "M", "m", "w" and "%",
//     h/4  for "i", "l", "I", "j", ".", ",", ":", ";", "'", "!" and "|",
//     h/2  for every other character,
//   each term truncated separately, less h/4 for every "L" directly followed by "T" (a
//   kerned pair: "TL" is not kerned, so a text and its reverse can differ in width).
// Heights and widths saturate at INT_MAX instead of overflowing, whatever the font's
// height (|INT_MIN| included).
#pragma once

#include <vector>

#include "Graphics.h"

namespace vcl {

enum class TCanvasOp { FillRect, RoundRect, Ellipse, Polygon, TextOut };

struct TCanvasCall {
    TCanvasOp Op = TCanvasOp::FillRect;
    TRect Rect;                  // FillRect, RoundRect, Ellipse
    int EllipseWidth = 0;        // RoundRect
    int EllipseHeight = 0;       // RoundRect
    std::vector<TPoint> Points;  // Polygon
    int X = 0, Y = 0;            // TextOut
    String Text;                 // TextOut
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
    // The height of the text in that font (see above).
    static int TextHeightOf(const TFontData& font, const String& text);
    // h, as a 64-bit value: |INT_MIN| does not fit an int.
    static long long LineHeight(const TFontData& font);

    void Clear() { Calls.clear(); }
    std::vector<TCanvasCall> Calls;
};

}  // namespace vcl
