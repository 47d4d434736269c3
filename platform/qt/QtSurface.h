// The drawing surface that paints with QPainter, without antialiasing, following the
// platform's pixel conventions: rectangles exclude their right and bottom edge, figures
// are outlined with the pen and filled with the brush, polygons fill by the even-odd
// rule and their outline passes through every vertex, and TextOut puts the top-left
// corner of the text cell at (X, Y), filling the cell first only under a solid brush.
//
// Self-drawn controls repeat the same few figures and texts, moved by whole pixels, on
// every paint. Aliased drawing of solid colours is invariant under such moves and leaves
// every pixel either untouched or opaque, so the surface rasterises a figure or a text
// once into a small sprite, keyed by what it looks like without its position, and then
// copies the sprite's opaque pixels. Plain fills and the copies write the image's pixels
// directly. Anything that would not come out identical (a painter with a clip or a
// transform, another image format, partly transparent pixels, a pen wider than one
// pixel, a figure crossing the image's edge) or is not worth keeping (a large figure) is
// drawn by QPainter as before.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <array>
#include <memory>
#include <optional>

#include "../Graphics.h"

namespace vcl {

QColor ToQColor(TColor color);
// The RGB value ($00BBGGRR) of a toolkit colour.
TColor FromQColor(const QColor& color);
// The platform's font as the standard widgets show it, with the desktop's own rendering
// (antialiased where fontconfig says so).
QFont ToQFont(const TFontData& font);
// The same font as a canvas draws it: never antialiased, the old platform's crisp text
// that one-pixel shadows and embossing are made for.
QFont ToCanvasFont(const TFontData& font);

struct TSurfaceCaches;
struct TFigure;

class TQtSurface : public TDrawSurface {
public:
    TQtSurface();
    ~TQtSurface() override;
    TQtSurface(const TQtSurface&) = delete;
    TQtSurface& operator=(const TQtSurface&) = delete;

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

    // Sprites are used by default; tests switch them off to draw the reference pixels.
    void SetSpritesEnabled(bool on) { FSpritesEnabled = on; }

private:
    void ApplyPenAndBrush(const TCanvas& canvas);
    // Whether the image's pixels may be written directly now: a 32-bit image under a
    // painter that neither clips nor transforms nor blends otherwise.
    bool Direct() const;
    // Draws a figure from its sprite; false when it must be drawn by the painter.
    bool DrawSprite(const TCanvas& canvas, const TFigure& figure);
    void DrawFigure(QPainter& painter, const TFigure& figure);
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
    bool FSpritesEnabled = true;
    std::unique_ptr<TSurfaceCaches> FCaches;
};

}  // namespace vcl
