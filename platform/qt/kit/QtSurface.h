// SPDX-License-Identifier: MIT
// Backend side (Qt; depends on the core, never the other way).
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
// drawn by QPainter directly.
//
// The image may hold only a part of the drawing (the part of a control that can be seen):
// the canvas keeps the drawing's coordinates and the surface moves them onto the image.
// Whatever lies wholly outside the clip (the image, and the painter's clip) is skipped
// before anything is measured out or rasterised, and fills are cut to it, so that a
// paint costs what it shows, however large the drawing.
//
// On an image with a device pixel ratio above or below 1 the canvas keeps its logical
// coordinates and the surface maps them onto the image's device pixels: every edge of a
// fill or a figure's box snaps to the nearest device pixel (SnapToDevice), so neighbours
// that share an edge in the drawing share it on the device, without gaps or overlaps;
// figures are outlined with a pen as wide as the ratio makes it, and texts are set in a
// font of the device's size, still without antialiasing. At a ratio of 1 nothing changes.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <array>
#include <cstddef>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>

#include "QtConvert.h"
#include "Theme.h"

namespace vcl {

struct TSurfaceCaches;
struct TPieceCache;
struct TFigure;

// How the surface drew since it was made or last reset: what took the fast paths of
// writing the image's pixels directly and of leaving out what cannot be seen. Plain
// integers, so that tests and benchmarks can compare them.
struct TQtSurfaceCounters {
    long long DirectFills = 0;         // fills (FillRect, a solid text cell) written as pixels
    long long FigureSprites = 0;       // figures copied from a sprite
    long long TextSprites = 0;         // texts copied from a sprite
    long long SpritesMade = 0;         // figures and texts rasterised into a new sprite
    long long SkippedOutsideClip = 0;  // fills, figures and texts wholly outside the clip
    long long PiecesMade = 0;          // kept pictures drawn
    long long PiecesShared = 0;        // sets of kept pictures taken from another surface
    long long PiecesCopied = 0;        // columns of kept pictures copied
    long long OverlaysDrawn = 0;       // overlays drawn into the kept pictures
    long long CutByClip = 0;           // fills, figures and texts drawn only as far as the clip reaches
};

class TQtSurface : public TDrawSurface {
public:
    TQtSurface();
    ~TQtSurface() override;
    TQtSurface(const TQtSurface&) = delete;
    TQtSurface& operator=(const TQtSurface&) = delete;

    // Paints on device, which shows the part of a drawing of the given size whose top-left
    // corner lies at origin; by default the device holds the whole drawing. Origin and
    // drawing are logical; an image with a device pixel ratio other than 1 holds the
    // device pixels from SnapToDevice(origin) on, and is painted in device pixels.
    // With exposed (in the drawing's coordinates) the paint changes no pixel outside it:
    // everything else on the device keeps what it holds.
    void Begin(QPaintDevice* device, QPoint origin = QPoint(), QSize drawing = QSize(),
               const std::optional<QRect>& exposed = std::nullopt);
    // The device pixel ratio of what is being painted (1 unless Begin got such an image).
    double Ratio() const { return FRatio; }
    // Outside a paint: measures text as it is drawn at that device pixel ratio.
    void MeasureAt(double ratio);
    void End();
    bool Active() const { return FActive; }
    // The painter, for drawing beside the canvas; whoever holds it may clip or transform
    // it, so from then on the surface asks the painter for its state on every call. It
    // paints in device pixels.
    QPainter& Painter() {
        FPainterShared = true;
        return P();
    }

    void FillRect(const TCanvas& canvas, const TRect& rect) override;
    void RoundRect(const TCanvas& canvas, const TRect& rect, int ellipseWidth, int ellipseHeight) override;
    void Ellipse(const TCanvas& canvas, const TRect& rect) override;
    void Polygon(const TCanvas& canvas, std::span<const TPoint> points) override;
    void TextOut(const TCanvas& canvas, int x, int y, const String& text) override;
    TPoint TextExtent(const TCanvas& canvas, const String& text) override;
    // Pieces are kept while the painter is the surface's own, on a 32-bit image, and the
    // whole drawing is at most TPieceCache::kMaxPixels device pixels.
    bool KeepPiece(std::uint64_t key, int piece, const std::function<void(TDrawSurface&)>& draw) override;
    void CopyPiece(int piece, long long left, long long right) override;
    void CopyPieceRows(int piece, long long top, long long bottom) override;
    // Overlays are drawn by a surface of their own, clipped to their rectangle, and kept only
    // when nothing they draw was cut there and every pixel was written directly.
    bool KeepOverlay(std::uint64_t variant, const TRect& rect, const std::function<void(TDrawSurface&)>& draw) override;

    // Sprites are used by default; tests switch them off to draw the reference pixels.
    void SetSpritesEnabled(bool on) { FSpritesEnabled = on; }
    // Kept pictures are used by default (with sprites); tests of the sprites alone switch
    // them off.
    void SetPiecesEnabled(bool on) { FPiecesEnabled = on; }
    // Lets go of the kept pictures (a control that is not shown needs none); they are
    // drawn again when next asked for.
    void ReleasePieces();
    // The memory the kept pictures hold (pixels shared with another surface included).
    std::size_t PieceBytes() const;
    // The kept pictures, or nullptr while there are none.
    const TPieceCache* Pieces() const { return FPieces.get(); }

    // What the fast paths did since the last reset, so that tests can tell that they ran.
    // A box in the drawing's coordinates, right and bottom excluded; wide enough for any
    // sum of coordinates.
    struct TBounds {
        long long Left, Top, Right, Bottom;
    };

    using TCounters = TQtSurfaceCounters;
    const TCounters& Counters() const { return FCounters; }
    void ResetCounters() { FCounters = {}; }

    // The colour of the last fill that covered the whole drawing, kept from one Begin to
    // the next: it also covered the part of the drawing that the device does not hold.
    std::optional<QColor> CoveringFill() const { return FCoveringFill; }
    void ClearCoveringFill() { FCoveringFill.reset(); }

private:
    // Copies the part of a kept piece from..to (logical, snapped to device pixels) across
    // the run, columns of a row or, with rows, rows of a column, cut to the clip and the piece.
    void CopySpan(int piece, long long from, long long to, bool rows);
    void ApplyPenAndBrush(const TCanvas& canvas);
    // A colour as the paint draws it: system colours resolved from the palette once, and
    // again when the palette in force changes (checked once per Begin).
    QColor Colour(TColor color);
    std::array<std::optional<QRgb>, 32> FSystemColours;
    // The palette in force in this paint, read once per Begin.
    const TPaletteKey& PaletteNow();
    TPaletteKey FPaletteKey;               // the palette FSystemColours come from
    bool FPaletteRead = false;             // FPaletteKey was read in this paint
    std::uint32_t FSystemColoursUsed = 0;  // the slots of FSystemColours this paint used
    // Records the system colours this paint used in colours (by slot), for what it drew.
    void NoteSystemColours(std::array<std::optional<QRgb>, 32>& colours) const;
    // Whether the system colours recorded so resolve to the same colours in this paint.
    bool ShowsColoursNow(const std::array<std::optional<QRgb>, 32>& colours);
    // Takes the pieces of an equal control that another surface holds complete, in the
    // colours of this paint. True when taken.
    bool ShareTwin();
    // The clip in the drawing's device pixels: the device's part, cut by the painter's clip.
    // Without a clip that can be computed (a transformed painter) nothing is skipped.
    TBounds Clip() const;
    // True, and counted, when the box (drawing coordinates, right and bottom excluded)
    // lies wholly outside the clip.
    bool Skipped(const TBounds& box);
    // The device coordinate of a drawing coordinate; a box of them in the drawing's device
    // pixels (not yet moved onto the device).
    int DeviceX(long long x) const;
    long long Snap(long long x) const { return FRatio == 1.0 ? x : SnapToDevice(x, FRatio); }
    TBounds Snapped(const TBounds& box) const {
        return {Snap(box.Left), Snap(box.Top), Snap(box.Right), Snap(box.Bottom)};
    }
    // The pen's width on the device.
    int DevicePenWidth(const TPenData& pen) const;
    int DeviceY(long long y) const;
    TRect DeviceRect(const TRect& r) const;
    // Twice the device coordinates of the centre of the logical pixel at p.
    QPoint DeviceCentre2(const TPoint& p) const;
    // Fills the part of the box inside the clip, in the brush's colour.
    void FillClipped(const TBounds& box, const QColor& color);
    // Whether the image's pixels may be written directly now: a 32-bit image under a
    // painter that neither clips nor transforms nor blends otherwise.
    bool Direct() const { return FHasBits && (FPainterShared ? PlainPainter() : FPlain); }
    bool PlainPainter() const;
    // Draws a figure from its sprite; false when it must be drawn by the painter.
    bool DrawSprite(const TCanvas& canvas, const TFigure& figure);
    void DrawFigure(QPainter& painter, const TFigure& figure);
    // Draws a figure no sprite serves, whole even where the device cuts it.
    void DrawFigureUncut(const TCanvas& canvas, const TFigure& figure);
    // A solid brush of that colour. Making a QBrush allocates, and self-drawn controls
    // switch between a few fill colours per figure, so the last few are kept.
    const QBrush& SolidBrush(const QColor& color);
    const QFontMetrics& Metrics(const TFontData& font);

    QPainter FPainter;
    // The painter, begun on the device if it was not yet.
    QPainter& P();
    void BeginPainter();
    QPaintDevice* FDevice = nullptr;  // while active
    bool FActive = false;
    QRect FOwnClipRect;            // the exposed part, in the device's pixels, while FOwnClip
    std::optional<TPenData> FPen;  // what the painter holds now
    std::optional<TBrushData> FBrush;
    std::array<QBrush, 8> FSolidBrushes;
    size_t FNextSolidBrush = 0;
    std::optional<TFontData> FFontData;  // the font that FFont and FMetrics were made for
    QFont FFont;
    std::optional<QFontMetrics> FMetrics;
    // FFont at the device's size, for painting at a ratio other than 1.
    QFont FDeviceFont;
    std::optional<QFontMetrics> FDeviceMetrics;
    double FDeviceFontRatio = 0;
    bool FDeviceFontStale = true;
    const QFontMetrics& DeviceMetrics(const TFontData& font);
    double FRatio = 1.0;
    QImage FTarget;  // the device pixels of an image at another ratio, at ratio 1
    bool FPainterFontSet = false;
    bool FSpritesEnabled = true;
    QPoint FOrigin;     // where the device's top-left pixel lies in the drawing's device pixels
    QRect FDeviceRect;  // the device's pixels, in its own coordinates
    QRect FDrawing;     // the whole drawing, in the device's coordinates
    TCounters FCounters;
    // The painter as Begin set it up: plain, and the clip it gives. Valid while nobody
    // else holds the painter.
    bool FPainterShared = false;
    bool FPlain = false;
    bool FOwnClip = false;  // Begin clipped the painter to what is exposed
    bool FHasBits = false;  // the image's pixels may be written (FCaches->Bits is set)
    TBounds FClip{0, 0, 0, 0};
    TBounds ComputeClip() const;
    std::optional<QColor> FCoveringFill;
    std::unique_ptr<TSurfaceCaches> FCaches;
    bool FPiecesEnabled = true;
    bool FPiecesChecked = false;  // the kept pictures' system colours, in this paint
    QSize FLogicalDrawing;        // the drawing's logical size, as Begin got it
    bool FUnderCopies = false;    // this paint's copies of shared pieces hide their overlay
    std::unique_ptr<TPieceCache> FPieces;
};

}  // namespace vcl
