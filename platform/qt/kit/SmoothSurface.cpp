// SPDX-License-Identifier: MIT
#include "SmoothSurface.h"

#include <QFontMetrics>
#include <QPolygonF>
#include <vector>

#include "QtSurface.h"
#include "platform/kit/Controls.h"

namespace vcl {

// The hints stay on the borrowed painter, so setting them once here covers every later call.
TSmoothSurface::TSmoothSurface(QPainter& painter) : FPainter(painter) {
    FPainter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

// Sets pen and brush anew for each shape, since TextOut leaves the font's colour in the painter's
// pen.
void TSmoothSurface::Apply(const TCanvas& canvas) {
    const TPenData& pen = canvas.Pen()->Data();
    if (pen.Style == psClear) {
        FPainter.setPen(Qt::NoPen);
    } else {
        // Qt draws a pen of width 0 as one device pixel whatever the scale; raising it to 1 lets
        // the outline scale with the rest.
        QPen qpen(ToQColor(pen.Color), std::max(1, pen.Width));
        qpen.setJoinStyle(Qt::MiterJoin);
        FPainter.setPen(qpen);
    }
    const TBrushData& brush = canvas.Brush()->Data();
    FPainter.setBrush(brush.Style == bsClear ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.Color)));
}

// For Left 0 and Right 10 the box runs from 0.5 to 9.5, so a one-pixel pen inks exactly 0 to 10.
// Empty or inverted rectangles give size 0, never a negative one.
QRectF TSmoothSurface::FigureBox(const TRect& r) {
    return QRectF(r.Left + 0.5, r.Top + 0.5, std::max(0, r.Right - r.Left - 1), std::max(0, r.Bottom - r.Top - 1));
}

void TSmoothSurface::FillRect(const TCanvas& canvas, const TRect& r) {
    const TBrushData& brush = canvas.Brush()->Data();
    if (brush.Style == bsClear || r.Right <= r.Left || r.Bottom <= r.Top) return;
    // Whole-pixel edges, without the half-pixel shift of the figures, keep adjoining fills free of
    // blended seams.
    FPainter.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), ToQColor(brush.Color));
}

void TSmoothSurface::RoundRect(const TCanvas& canvas, const TRect& r, int ellipseWidth, int ellipseHeight) {
    Apply(canvas);
    // Qt takes radii where the caller gives full ellipse sizes: 10 becomes 5.
    FPainter.drawRoundedRect(FigureBox(r), ellipseWidth / 2.0, ellipseHeight / 2.0);
}

void TSmoothSurface::Ellipse(const TCanvas& canvas, const TRect& r) {
    Apply(canvas);
    FPainter.drawEllipse(FigureBox(r));
}

void TSmoothSurface::Polygon(const TCanvas& canvas, std::span<const TPoint> points) {
    Apply(canvas);
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const TPoint& p : points) polygon << QPointF(p.X + 0.5, p.Y + 0.5);
    FPainter.drawPolygon(polygon, Qt::OddEvenFill);
}

void TSmoothSurface::TextOut(const TCanvas& canvas, int x, int y, const String& text) {
    const TFontData& font = canvas.Font()->Data();
    const TPoint extent = TextExtent(canvas, text);
    const TBrushData& brush = canvas.Brush()->Data();
    if (brush.Style == bsSolid) FPainter.fillRect(QRect(x, y, extent.X, extent.Y), ToQColor(brush.Color));
    const QFont qfont = ToQFont(font);
    FPainter.setFont(qfont);
    FPainter.setPen(ToQColor(font.Color));
    // Qt places text by its baseline, while y is the top: y 20 with ascent 12 draws at 32.
    FPainter.drawText(QPointF(x, y + QFontMetrics(qfont).ascent()), QString::fromStdString(text));
}

TPoint TSmoothSurface::TextExtent(const TCanvas& canvas, const String& text) {
    return MeasuringSurface()->TextExtent(canvas, text);
}

}  // namespace vcl
