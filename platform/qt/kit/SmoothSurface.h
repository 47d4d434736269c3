// SPDX-License-Identifier: MIT
// Backend side (Qt; depends on the core, never the other way).
// A drawing surface that paints straight onto a widget with an antialiased QPainter: the
// smoothed look a widget hosting a control may ask for (its `smooth` property). Shapes keep
// the platform's boxes (right and bottom edge excluded, outlines with the pen, fills with
// the brush, polygons by the even-odd rule) but are drawn with smooth edges; texts are set
// in the desktop's own rendering. Texts are measured as the measuring surface measures
// them, so that a control lays itself out the same whether it is smoothed or not.
#pragma once

#include <QPainter>

#include "platform/kit/Graphics.h"

namespace vcl {

class TSmoothSurface : public TDrawSurface {
public:
    // painter must stay active while the surface is used.
    explicit TSmoothSurface(QPainter& painter);

    void FillRect(const TCanvas& canvas, const TRect& rect) override;
    void RoundRect(const TCanvas& canvas, const TRect& rect, int ellipseWidth, int ellipseHeight) override;
    void Ellipse(const TCanvas& canvas, const TRect& rect) override;
    void Polygon(const TCanvas& canvas, std::span<const TPoint> points) override;
    void TextOut(const TCanvas& canvas, int x, int y, const String& text) override;
    TPoint TextExtent(const TCanvas& canvas, const String& text) override;

private:
    // The painter with the canvas's pen and brush.
    void Apply(const TCanvas& canvas);
    // A figure's box through the centres of its outermost pixels, where a one-pixel
    // outline is drawn.
    static QRectF FigureBox(const TRect& rect);

    QPainter& FPainter;
};

}  // namespace vcl
