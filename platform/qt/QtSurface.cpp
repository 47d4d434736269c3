/*
 * Draws a canvas's figures and text with a QPainter, without antialiasing. Begin attaches the
 * painter to a device, and the drawing methods do nothing until the surface is active; measuring
 * text needs no painter. The figures share ApplyPenAndBrush, which remembers the last pen and
 * brush so that repeated drawing skips setting them again. Text shares a cached font and its
 * metrics between measuring and drawing. Code that changes the painter's pen, brush or font
 * directly must also reset the matching remembered value.
 */
#include "QtSurface.h"

#include <QString>
#include <array>
#include <cstdlib>

namespace vcl {

QColor ToQColor(TColor color) {
    // Red is in the low byte: 0x0000FF gives (255, 0, 0).
    const Longint rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// A Height of -16 or 16 gives 16 pixels, and 0 gives 13.
QFont ToQFont(const TFontData& font) {
    QFont f(QString::fromStdString(font.Name));
    // A negative height is the character height; a positive one the cell height, which
    // is taken as the same measure here.
    f.setPixelSize(std::max(1, font.Height == 0 ? 13 : std::abs(font.Height)));
    f.setBold(font.Style.Contains(fsBold));
    f.setItalic(font.Style.Contains(fsItalic));
    f.setUnderline(font.Style.Contains(fsUnderline));
    f.setStrikeOut(font.Style.Contains(fsStrikeOut));
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

TQtSurface::~TQtSurface() { End(); }

void TQtSurface::Begin(QPaintDevice* device) {
    // A QPainter that is still active cannot begin on another device.
    End();
    FPainter.begin(device);
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    FPainter.setRenderHint(QPainter::TextAntialiasing, false);
    // QPainter::begin resets the painter to its defaults, so what was remembered from the last
    // device no longer holds. FFont and its metrics do not depend on the painter and stay.
    FPen.reset();
    FBrush.reset();
    FPainterFontSet = false;
}

void TQtSurface::End() {
    if (FPainter.isActive()) FPainter.end();
}

void TQtSurface::ApplyPenAndBrush(const TCanvas& canvas) {
    const TPenData& pen = canvas.Pen()->Data();
    if (!FPen || !(*FPen == pen)) {
        if (pen.Style == psClear) {
            FPainter.setPen(Qt::NoPen);
        } else {
            static constexpr std::array<Qt::PenStyle, 7> styles{Qt::SolidLine,   Qt::DashLine, Qt::DotLine,
                                                                Qt::DashDotLine, Qt::DashDotDotLine,
                                                                Qt::NoPen,       Qt::SolidLine};
            QPen qpen(ToQColor(pen.Color));
            // The style is used directly as an index, so the table has to follow the order of the
            // pen style values.
            qpen.setStyle(styles[pen.Style]);
            qpen.setWidth(pen.Width);
            FPainter.setPen(qpen);
        }
        FPen = pen;
    }
    const TBrushData& brush = canvas.Brush()->Data();
    if (!FBrush || !(*FBrush == brush)) {
        if (brush.Style == bsClear)
            FPainter.setBrush(Qt::NoBrush);
        else
            FPainter.setBrush(SolidBrush(ToQColor(brush.Color)));
        FBrush = brush;
    }
}

const QBrush& TQtSurface::SolidBrush(const QColor& color) {
    // The style test matters for black: a default QBrush is black too, but has no pattern, so an
    // unused slot would otherwise match.
    for (const QBrush& b : FSolidBrushes)
        if (b.style() == Qt::SolidPattern && b.color() == color) return b;
    // Slots are reused in turn, so the returned reference holds only until a later call overwrites
    // its slot. The caller passes it straight to setBrush, which copies it.
    QBrush& slot = FSolidBrushes[FNextSolidBrush];
    FNextSolidBrush = (FNextSolidBrush + 1) % FSolidBrushes.size();
    slot = QBrush(color);
    return slot;
}

// An inverted rectangle draws nothing here, whereas RoundRect and Ellipse turn it round. The
// colour goes straight to fillRect, so the remembered pen and brush stay valid.
void TQtSurface::FillRect(const TCanvas& canvas, const TRect& r) {
    if (!Active() || r.Right <= r.Left || r.Bottom <= r.Top) return;
    const TBrushData& brush = canvas.Brush()->Data();
    if (brush.Style == bsClear) return;
    FPainter.fillRect(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top), ToQColor(brush.Color));
}

namespace {
// The outline of a figure whose box excludes its right and bottom edge: with an aliased
// one-pixel pen QPainter covers x .. x + w of a QRect, so the box shrinks by one.
QRect OutlineBox(TRect r) {
    // Left 10 and Right 5 become 5 and 10; the width is then 4, and the outline covers columns 5
    // to 9.
    if (r.Right < r.Left) std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
    return QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1);
}
}  // namespace

void TQtSurface::RoundRect(const TCanvas& canvas, const TRect& rect, int ew, int eh) {
    if (!Active() || rect.Right == rect.Left || rect.Bottom == rect.Top) return;
    ApplyPenAndBrush(canvas);
    // ew and eh are the full width and height of the corner ellipse, so an ew of 10 gives a radius
    // of 5.
    FPainter.drawRoundedRect(OutlineBox(rect), std::abs(ew) / 2.0, std::abs(eh) / 2.0, Qt::AbsoluteSize);
}

void TQtSurface::Ellipse(const TCanvas& canvas, const TRect& rect) {
    if (!Active() || rect.Right == rect.Left || rect.Bottom == rect.Top) return;
    ApplyPenAndBrush(canvas);
    FPainter.drawEllipse(OutlineBox(rect));
}

void TQtSurface::Polygon(const TCanvas& canvas, std::span<const TPoint> points) {
    if (!Active() || points.empty()) return;
    ApplyPenAndBrush(canvas);
    constexpr size_t kLocal = 16;
    // Small figures use an array on the stack and so need no heap allocation for their points.
    if (points.size() <= kLocal) {
        std::array<QPoint, kLocal> local;  // the gauge's figures have at most seven points
        for (size_t i = 0; i < points.size(); ++i) local[i] = QPoint(points[i].X, points[i].Y);
        FPainter.drawPolygon(local.data(), static_cast<int>(points.size()), Qt::OddEvenFill);
        // Qt's aliased outline leaves out a vertex that ends both of its edges (the
        // bottom-right corner of a triangle); the platform's outline covers every vertex.
        FPainter.drawPoints(local.data(), static_cast<int>(points.size()));
    } else {
        QPolygon poly;
        poly.reserve(static_cast<int>(points.size()));
        for (const TPoint& p : points) poly << QPoint(p.X, p.Y);
        FPainter.drawPolygon(poly, Qt::OddEvenFill);
        FPainter.drawPoints(poly);
    }
}

const QFontMetrics& TQtSurface::Metrics(const TFontData& font) {
    if (!FFontData || !(*FFontData == font)) {
        FFont = ToQFont(font);
        FMetrics.emplace(FFont);
        FFontData = font;
        // Measuring with another font also makes the painter's font stale, so the next TextOut has
        // to set it again.
        FPainterFontSet = false;
    }
    return *FMetrics;
}

void TQtSurface::TextOut(const TCanvas& canvas, int x, int y, const String& text) {
    if (!Active() || text.empty()) return;
    const TFontData& font = canvas.Font()->Data();
    // This has to come before setFont below: it brings FFont up to date and clears FPainterFontSet
    // when the font changed.
    const QFontMetrics& fm = Metrics(font);
    const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const TBrushData& brush = canvas.Brush()->Data();
    if (brush.Style == bsSolid)
        FPainter.fillRect(QRect(x, y, fm.horizontalAdvance(q), fm.ascent() + fm.descent()), ToQColor(brush.Color));
    if (!FPainterFontSet) {
        FPainter.setFont(FFont);
        FPainterFontSet = true;
    }
    FPainter.setPen(ToQColor(font.Color));
    FPen.reset();  // the pen now holds the text colour
    // drawText takes the baseline while y is the top of the text: with y 20 and an ascent of 12
    // the baseline is at 32.
    FPainter.drawText(x, y + fm.ascent(), q);
}

TPoint TQtSurface::TextExtent(const TCanvas& canvas, const String& text) {
    const QFontMetrics& fm = Metrics(canvas.Font()->Data());
    const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The same measure as the background TextOut fills, so the two agree.
    return TPoint{fm.horizontalAdvance(q), fm.ascent() + fm.descent()};
}

}  // namespace vcl
