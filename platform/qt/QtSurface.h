// The drawing surface that paints with QPainter, without antialiasing, following the
// platform's pixel conventions: rectangles exclude their right and bottom edge, figures
// are outlined with the pen and filled with the brush, polygons fill by the even-odd
// rule and their outline passes through every vertex, and TextOut puts the top-left
// corner of the text cell at (X, Y), filling the cell first only under a solid brush.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <array>
#include <optional>

#include "../Graphics.h"

namespace vcl {

QColor ToQColor(TColor color);
QFont ToQFont(const TFontData& font);

class TQtSurface : public TDrawSurface {
public:
    TQtSurface() = default;
    ~TQtSurface() override;

    void Begin(QPaintDevice* device);
    void End();
    bool Active() const { return FPainter.isActive(); }
    QPainter& Painter() { return FPainter; }

    void FillRect(const TCanvas& canvas, const TRect& rect) override;
    void RoundRect(const TCanvas& canvas, const TRect& rect, int ellipseWidth, int ellipseHeight) override;
    void Ellipse(const TCanvas& canvas, const TRect& rect) override;
    void Polygon(const TCanvas& canvas, std::span<const TPoint> points) override;
    void TextOut(const TCanvas& canvas, int x, int y, const String& text) override;
    TPoint TextExtent(const TCanvas& canvas, const String& text) override;

private:
    void ApplyPenAndBrush(const TCanvas& canvas);
    // A solid brush of that colour. Making a QBrush allocates, and self-drawn controls
    // switch between a few fill colours per figure, so the last few are kept.
    const QBrush& SolidBrush(const QColor& color);
    const QFontMetrics& Metrics(const TFontData& font);

    QPainter FPainter;
    std::optional<TPenData> FPen;        // what the painter holds now
    std::optional<TBrushData> FBrush;
    std::array<QBrush, 8> FSolidBrushes;
    size_t FNextSolidBrush = 0;
    std::optional<TFontData> FFontData;  // the font that FFont and FMetrics were made for
    QFont FFont;
    std::optional<QFontMetrics> FMetrics;
    bool FPainterFontSet = false;
};

}  // namespace vcl
