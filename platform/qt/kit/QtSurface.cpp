// SPDX-License-Identifier: MIT
#include "QtSurface.h"

#include "PieceCache.h"
#include "Sprites.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vcl {

namespace {
int Saturate(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

namespace {

QPen MakePen(const TPenData& pen, QColor color, int deviceWidth = -1) {
    if (pen.Style == psClear) return QPen(Qt::NoPen);
    static constexpr std::array<Qt::PenStyle, 7> styles{Qt::SolidLine,      Qt::DashLine, Qt::DotLine,  Qt::DashDotLine,
                                                        Qt::DashDotDotLine, Qt::NoPen,    Qt::SolidLine};
    QPen qpen(color);
    qpen.setStyle(styles[pen.Style]);
    qpen.setWidth(deviceWidth >= 0 ? deviceWidth : pen.Width);
    return qpen;
}

// A transparent scratch image with a painter set up as the surface sets up its own.
struct TScratch {
    TScratch(int w, int h) : Image(w, h, QImage::Format_ARGB32_Premultiplied) {
        Image.fill(Qt::transparent);
        Painter.begin(&Image);
        Painter.setRenderHint(QPainter::Antialiasing, false);
        Painter.setRenderHint(QPainter::TextAntialiasing, false);
    }
    QImage Image;
    QPainter Painter;
};

}  // namespace

struct TSurfaceCaches {
    // The image being painted, when its pixels can be written directly.
    std::uint32_t* Bits = nullptr;
    int Width = 0, Height = 0;
    qsizetype Stride = 0;  // in pixels

    void Fill(QRect r, QRgb color) {
        r &= QRect(0, 0, Width, Height);
        if (r.isEmpty()) return;
        for (int y = r.top(); y <= r.bottom(); ++y) std::fill_n(Bits + y * Stride + r.left(), r.width(), color);
    }

    // The texts measured last (round-robin).
    struct TRecentExtent {
        double Ratio = 0;
        TFontData Font;
        String Text;
        TPoint Size;
    };
    std::array<TRecentExtent, 6> Recent;
    size_t NextRecent = 0;

    // The pixels that may be written, in the image's coordinates (right and bottom excluded).
    int ClipLeft = 0, ClipTop = 0, ClipRight = 0, ClipBottom = 0;

    // Whether the ink of a sprite at x, y lies wholly inside the clip.
    bool Inside(const TSprite& sprite, int x, int y) const {
        const QRect& ink = sprite.Ink;
        return ink.isEmpty() || (x + ink.left() >= ClipLeft && x + ink.left() + ink.width() <= ClipRight &&
                                 y + ink.top() >= ClipTop && y + ink.top() + ink.height() <= ClipBottom);
    }

    // Copies the sprite's opaque pixels as far as the clip reaches; false when it cut them.
    bool Blit(const TSprite& sprite, int x, int y) {
        const bool inside = Inside(sprite, x, y);
        if (!sprite.Dense.empty()) {
            BlitDense(sprite, x, y);
            return inside;
        }
        for (const TSpan& s : sprite.Spans) {
            const int row = y + s.Y;
            if (row < ClipTop || row >= ClipBottom) continue;
            int left = x + s.X;
            int right = left + s.Length;
            size_t first = s.First;
            if (left < ClipLeft) {
                first += static_cast<size_t>(ClipLeft - left);
                left = ClipLeft;
            }
            right = std::min(right, ClipRight);
            if (right <= left) continue;
            std::memcpy(Bits + row * Stride + left, sprite.Pixels.data() + first,
                        static_cast<size_t>(right - left) * sizeof(std::uint32_t));
        }
        return inside;
    }

    void BlitDense(const TSprite& sprite, int x, int y) {
        const QRect& ink = sprite.Ink;
        const int left = std::max(x + ink.left(), ClipLeft), right = std::min(x + ink.left() + ink.width(), ClipRight);
        const int top = std::max(y + ink.top(), ClipTop), bottom = std::min(y + ink.top() + ink.height(), ClipBottom);
        if (left >= right || top >= bottom) return;
        for (int row = top; row < bottom; ++row)
            OpaqueOver(Bits + row * Stride + left,
                       sprite.Dense.data() +
                           static_cast<size_t>(row - y - ink.top()) * static_cast<size_t>(ink.width()) +
                           static_cast<size_t>(left - x - ink.left()),
                       right - left);
    }

    // Copies the opaque pixels of a row of a dense sprite (alpha 255; the others have 0).
    static void OpaqueOver(std::uint32_t* d, const std::uint32_t* s, int n) {
        int i = 0;
#ifdef __SSE2__
        for (; i + 4 <= n; i += 4) {
            const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            const __m128i opaque = _mm_srai_epi32(src, 31);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                             _mm_or_si128(_mm_and_si128(opaque, src), _mm_andnot_si128(opaque, dst)));
        }
#endif
        for (; i < n; ++i)
            if (s[i] >> 24) d[i] = s[i];
    }
};

TQtSurface::TQtSurface() : FCaches(std::make_unique<TSurfaceCaches>()) {}

TQtSurface::~TQtSurface() { End(); }

// ---- Kept pictures ----------------------------------------------------------------------

bool TQtSurface::KeepPiece(std::uint64_t key, int piece, const std::function<void(TDrawSurface&)>& draw) {
    if (!FPiecesEnabled || !FSpritesEnabled || !Direct() || piece < 0 || piece >= TPieceCache::kPieces) return false;
    const QSize device = FDrawing.size();
    // Only a drawing the device shows whole: a paint of a part costs what the part shows.
    if (FDrawing != FDeviceRect || !FLogicalDrawing.isValid() || device.isEmpty() ||
        static_cast<long long>(device.width()) * device.height() > TPieceCache::kMaxPixels)
        return false;
    if (!FPieces) FPieces = std::make_unique<TPieceCache>();
    if (FPieces->Fits(key, FRatio, FLogicalDrawing, device) && !FPiecesChecked) {
        FPiecesChecked = true;  // once per paint
        // Another palette may still give the colours the pieces show.
        if (FPieces->Palette != PaletteNow()) {
            if (!ShowsColoursNow(FPieces->SystemColours)) {
                FPieces->Fits(0, 0, QSize(), QSize());  // drawn in another palette
                FPieces->Fits(key, FRatio, FLogicalDrawing, device);
            }
            FPieces->Palette = PaletteNow();
        }
    }
    QImage& kept = FPieces->Pieces[static_cast<size_t>(piece)];
    if (kept.isNull()) {
        // An equal control's, if another surface holds them.
        if (FPieces->Empty() && ShareTwin()) return true;
        FPieces->ClearOverlay();  // the new piece shows none
        QImage made(device, QImage::Format_ARGB32_Premultiplied);
        if (made.isNull()) return false;
        made.fill(Qt::transparent);
        made.setDevicePixelRatio(FRatio);
        // Drawn as a paint of the whole drawing on this device draws it, pixel for pixel.
        TQtSurface surface;
        surface.Begin(&made, QPoint(), FLogicalDrawing);
        draw(surface);
        surface.End();
        surface.NoteSystemColours(FPieces->SystemColours);
        FPieces->Palette = PaletteNow();
        made.setDevicePixelRatio(1.0);
        kept = std::move(made);
        ++FCounters.PiecesMade;
    }
    return true;
}

void TQtSurface::CopyPiece(int piece, long long left, long long right) { CopySpan(piece, left, right, false); }

void TQtSurface::CopyPieceRows(int piece, long long top, long long bottom) { CopySpan(piece, top, bottom, true); }

void TQtSurface::CopySpan(int piece, long long from, long long to, bool rows) {
    if (!FPieces || piece < 0 || piece >= TPieceCache::kPieces || !Direct()) return;
    const QImage& kept = FPieces->Pieces[static_cast<size_t>(piece)];
    if (kept.isNull()) return;
    const TBounds clip = Clip();
    long long l = std::max(clip.Left, 0LL), r = std::min(clip.Right, static_cast<long long>(kept.width()));
    long long t = std::max(clip.Top, 0LL), b = std::min(clip.Bottom, static_cast<long long>(kept.height()));
    long long& lead = rows ? t : l;
    long long& trail = rows ? b : r;
    lead = std::max(lead, Snap(from));
    trail = std::min(trail, Snap(to));
    if (l >= r || t >= b) return;
    const qsizetype keptStride = kept.bytesPerLine() / 4, stride = FCaches->Stride;
    const auto* source = reinterpret_cast<const std::uint32_t*>(kept.constBits()) + t * keptStride + l;
    CopyPixelRows(FCaches->Bits + (t - FOrigin.y()) * stride + (l - FOrigin.x()), stride, source, keptStride,
                  static_cast<int>(b - t), static_cast<int>(r - l));
    ++FCounters.PiecesCopied;
    if (!FUnderCopies) return;
    // What the pieces show beneath their overlay, where the copy reached it.
    const QRect& area = FPieces->Overlay.Area;
    const QImage& under = FPieces->Overlay.Under;
    const long long ul = std::max<long long>(l, area.left()), ur = std::min<long long>(r, area.left() + area.width());
    const long long ut = std::max<long long>(t, area.top()), ub = std::min<long long>(b, area.top() + area.height());
    if (ul >= ur || ut >= ub) return;
    const qsizetype underStride = under.bytesPerLine() / 4;
    CopyPixelRows(FCaches->Bits + (ut - FOrigin.y()) * stride + (ul - FOrigin.x()), stride,
                  reinterpret_cast<const std::uint32_t*>(under.constBits()) + (ut - area.top()) * underStride +
                      (ul - area.left()),
                  underStride, static_cast<int>(ub - ut), static_cast<int>(ur - ul));
}

bool TQtSurface::KeepOverlay(std::uint64_t variant, const TRect& rect, const std::function<void(TDrawSurface&)>& draw) {
    FUnderCopies = false;
    if (!FPieces || !Direct() || FDrawing != FDeviceRect || !FLogicalDrawing.isValid() ||
        FPieces->Device != FDrawing.size())
        return false;
    for (const QImage& piece : FPieces->Pieces)
        if (piece.isNull()) return false;
    // The rectangle's device pixels, as the clip of a paint that exposes it snaps them, as
    // far as the drawing reaches: what lies beyond it no paint shows.
    const auto within = [](long long v, int extent) { return static_cast<int>(std::clamp<long long>(v, 0, extent)); };
    const int l = within(Snap(rect.Left), FDrawing.width()), r = within(Snap(rect.Right), FDrawing.width());
    const int t = within(Snap(rect.Top), FDrawing.height()), b = within(Snap(rect.Bottom), FDrawing.height());
    if (l >= r || t >= b) return false;
    const QRect area(l, t, r - l, b - t);
    TPieceCache::TOverlay& overlay = FPieces->Overlay;
    if (overlay.Area != area) FPieces->TakeUnder(area);
    if (overlay.Under.isNull()) return false;  // outside the drawing, or the pieces differ there
    if (overlay.Shown && overlay.Variant == variant) return true;
    if (!FPieces->Alone()) {
        // Pieces another surface shows as well stay as they are: the copies get what lies
        // beneath their overlay, and the caller draws this one over them.
        FUnderCopies = overlay.Shown;
        return false;
    }
    FPieces->ClearOverlay();  // the caller draws over the pieces as they were made, or this into them
    if (overlay.Refused == variant) return false;
    // Kept from the second paint in a row that shows it: what changes with every paint (a
    // read-out during a sweep) is drawn over the copies, which costs less than keeping it.
    if (overlay.Seen != variant) {
        overlay.Seen = variant;
        return false;
    }
    // Drawn into the first piece, then copied into the others (which look the same there).
    QImage& first = FPieces->Pieces[0];
    first.setDevicePixelRatio(FRatio);
    // Overlays change with every value a gauge shows: one surface of the process draws
    // them, unless it is drawing one already.
    static TQtSurface* const shared = new TQtSurface;  // never freed: controls may outlive statics
    static bool busy = false;
    std::optional<TQtSurface> own;
    TQtSurface& surface = busy ? own.emplace() : *shared;
    struct TDrawing {
        TQtSurface& Surface;
        QImage& Piece;
        bool Was = busy;
        ~TDrawing() {
            Surface.End();
            Piece.setDevicePixelRatio(1.0);
            busy = Was;
        }
    } drawing{surface, first};
    busy = true;
    surface.ResetCounters();
    surface.Begin(&first, QPoint(), FLogicalDrawing, QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
    draw(surface);
    // Ink the clip cut, or pixels the painter drew (which may be cut unseen), would be
    // missing from the overlay.
    const TCounters drawn = surface.FCounters;
    const bool whole = !surface.FPainter.isActive() && drawn.CutByClip == 0 && drawn.SkippedOutsideClip == 0;
    if (!whole) {
        FPieces->RestoreUnder(0);
        overlay.Refused = variant;
        return false;
    }
    FPieces->SpreadOverlay(0);
    overlay.Shown = true;
    overlay.Variant = variant;
    surface.NoteSystemColours(FPieces->SystemColours);
    FCounters.DirectFills += drawn.DirectFills;
    FCounters.FigureSprites += drawn.FigureSprites;
    FCounters.TextSprites += drawn.TextSprites;
    FCounters.SpritesMade += drawn.SpritesMade;
    ++FCounters.OverlaysDrawn;
    return true;
}

bool TQtSurface::ShowsColoursNow(const std::array<std::optional<QRgb>, 32>& colours) {
    for (size_t slot = 0; slot < colours.size(); ++slot) {
        const std::optional<QRgb>& was = colours[slot];
        if (was && Colour(-static_cast<TColor>(slot)).rgb() != *was) return false;
    }
    return true;
}

bool TQtSurface::ShareTwin() {
    const TPaletteKey& palette = PaletteNow();
    const TPieceCache* twin = FPieces->FindTwin(
        [&](const TPieceCache& other) { return other.Palette == palette || ShowsColoursNow(other.SystemColours); });
    if (!twin) return false;
    FPieces->Share(*twin);
    FPieces->Palette = palette;
    FPiecesChecked = true;
    ++FCounters.PiecesShared;
    return true;
}

void TQtSurface::ReleasePieces() { FPieces.reset(); }

std::size_t TQtSurface::PieceBytes() const { return FPieces ? FPieces->Bytes() : 0; }

void TQtSurface::Begin(QPaintDevice* device, QPoint origin, QSize drawing, const std::optional<QRect>& exposed) {
    End();
    FRatio = 1.0;
    auto* image = device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
    if (image) {
        const double ratio = image->devicePixelRatio();
        if (ratio != 1.0 && ratio > 0 && std::isfinite(ratio) && !image->isNull()) {
            // The same pixels without the ratio: the surface maps the drawing onto them.
            FRatio = ratio;
            FTarget = QImage(image->bits(), image->width(), image->height(), image->bytesPerLine(), image->format());
            image = &FTarget;
            device = image;
        }
    }
    FOrigin = QPoint(Saturate(Snap(origin.x())), Saturate(Snap(origin.y())));
    FDeviceRect = image ? QRect(0, 0, image->width(), image->height()) : QRect(0, 0, device->width(), device->height());
    const QSize size = drawing.isValid() ? QSize(Saturate(Snap(drawing.width())), Saturate(Snap(drawing.height())))
                                         : FDeviceRect.size();
    FDrawing = QRect(-FOrigin, size);
    FLogicalDrawing = drawing.isValid() ? drawing : FRatio == 1.0 ? FDeviceRect.size() : QSize();
    FDevice = device;
    FPen.reset();
    FBrush.reset();
    FPainterFontSet = false;
    FPaletteRead = false;  // the palette may have changed since the last paint
    FSystemColoursUsed = 0;
    FPiecesChecked = false;
    FUnderCopies = false;
    FPainterShared = false;
    FOwnClip = false;
    bool bits = false;
    if (image) {
        const QImage::Format f = image->format();
        const qsizetype stride = image->bytesPerLine();
        bits = !image->isNull() &&
               (f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_RGB32 || f == QImage::Format_ARGB32) &&
               image->devicePixelRatio() == 1.0 && stride % 4 == 0;
        if (bits) {
            // Detached now, as a painter would: these are the pixels it would draw on.
            FCaches->Bits = reinterpret_cast<std::uint32_t*>(image->bits());
            FCaches->Width = FDeviceRect.width();
            FCaches->Height = FDeviceRect.height();
            FCaches->Stride = stride / 4;
            FHasBits = true;
        }
    }
    // Where the image's pixels are written directly the painter begins only when something
    // needs it (a paint composed of kept pictures and sprites never does).
    FActive = bits;
    if (!bits) {
        BeginPainter();
        FActive = FPainter.isActive();
    }
    if (FActive && exposed) {
        // The exposed part's device pixels, as the edges of a fill there snap.
        const long long l = Snap(exposed->left()), t = Snap(exposed->top());
        const long long r = Snap(static_cast<long long>(exposed->left()) + exposed->width());
        const long long b = Snap(static_cast<long long>(exposed->top()) + exposed->height());
        const QRect clip = QRect(QPoint(Saturate(l - FOrigin.x()), Saturate(t - FOrigin.y())),
                                 QPoint(Saturate(r - FOrigin.x() - 1), Saturate(b - FOrigin.y() - 1))) &
                           FDeviceRect;
        if (clip != FDeviceRect) {
            FOwnClipRect = clip.isEmpty() ? QRect(0, 0, 0, 0) : clip;
            FOwnClip = true;
            if (FPainter.isActive()) FPainter.setClipRect(FOwnClipRect);
        }
    }
    FPlain = FActive && PlainPainter();
    FClip = ComputeClip();
    // The clip on the image, as far as its pixels reach; all zero when nothing may be written.
    const auto within = [](long long v, int extent) { return static_cast<int>(std::clamp<long long>(v, 0, extent)); };
    const int l = within(FClip.Left - FOrigin.x(), FCaches->Width),
              r = within(FClip.Right - FOrigin.x(), FCaches->Width);
    const int t = within(FClip.Top - FOrigin.y(), FCaches->Height);
    const int b = within(FClip.Bottom - FOrigin.y(), FCaches->Height);
    const bool none = l >= r || t >= b;
    FCaches->ClipLeft = none ? 0 : l;
    FCaches->ClipTop = none ? 0 : t;
    FCaches->ClipRight = none ? 0 : r;
    FCaches->ClipBottom = none ? 0 : b;
}

void TQtSurface::MeasureAt(double ratio) {
    if (Active() || !(ratio > 0) || !std::isfinite(ratio)) return;
    FRatio = ratio;
}

void TQtSurface::End() {
    if (FCaches) FCaches->Bits = nullptr;
    FHasBits = false;
    FActive = false;
    FDevice = nullptr;
    if (FPainter.isActive()) FPainter.end();
    if (!FTarget.isNull()) FTarget = QImage();
}

void TQtSurface::BeginPainter() {
    if (FPainter.isActive() || !FDevice) return;
    FPainter.begin(FDevice);
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    FPainter.setRenderHint(QPainter::TextAntialiasing, false);
    if (FOwnClip) FPainter.setClipRect(FOwnClipRect);
    // A new painter holds none of what was set before.
    FPen.reset();
    FBrush.reset();
    FPainterFontSet = false;
}

QPainter& TQtSurface::P() {
    if (FActive) BeginPainter();
    return FPainter;
}

bool TQtSurface::PlainPainter() const {
    if (!FPainter.isActive()) return true;  // not begun: nothing but the surface's own clip
    // The clip Begin set is the surface's own, which its direct writes keep to.
    return (!FPainter.hasClipping() || (FOwnClip && !FPainterShared)) &&
           FPainter.worldTransform().type() == QTransform::TxNone && !FPainter.viewTransformEnabled() &&
           FPainter.compositionMode() == QPainter::CompositionMode_SourceOver && FPainter.opacity() == 1.0;
}

const TPaletteKey& TQtSurface::PaletteNow() {
    if (!FPaletteRead) {
        const TPaletteKey now = CurrentPaletteKey();
        if (!(now == FPaletteKey)) {
            FSystemColours.fill(std::nullopt);
            FPaletteKey = now;
        }
        FPaletteRead = true;
    }
    return FPaletteKey;
}

void TQtSurface::NoteSystemColours(std::array<std::optional<QRgb>, 32>& colours) const {
    for (size_t slot = 0; slot < colours.size(); ++slot)
        if (FSystemColoursUsed >> slot & 1u) colours[slot] = FSystemColours[slot];
}

QColor TQtSurface::Colour(TColor color) {
    if (color >= 0) return ToQColor(color);
    // A system colour comes from the palette; it is looked up once while the palette stays.
    const size_t slot = static_cast<size_t>(-static_cast<long long>(color));
    if (slot >= FSystemColours.size()) return ToQColor(color);
    PaletteNow();
    FSystemColoursUsed |= 1u << slot;
    if (!FSystemColours[slot]) FSystemColours[slot] = ToQColor(color).rgb();
    return QColor::fromRgb(*FSystemColours[slot]);
}

void TQtSurface::ApplyPenAndBrush(const TCanvas& canvas) {
    const TPenData& pen = canvas.Pen()->Data();
    if (!FPen || !(*FPen == pen)) {
        P().setPen(MakePen(pen, Colour(pen.Color), FRatio == 1.0 ? -1 : DevicePenWidth(pen)));
        FPen = pen;
    }
    const TBrushData& brush = canvas.Brush()->Data();
    if (!FBrush || !(*FBrush == brush)) {
        if (brush.Style == bsClear)
            P().setBrush(Qt::NoBrush);
        else
            P().setBrush(SolidBrush(Colour(brush.Color)));
        FBrush = brush;
    }
}

const QBrush& TQtSurface::SolidBrush(const QColor& color) {
    for (const QBrush& b : FSolidBrushes)
        if (b.style() == Qt::SolidPattern && b.color() == color) return b;
    QBrush& slot = FSolidBrushes[FNextSolidBrush];
    FNextSolidBrush = (FNextSolidBrush + 1) % FSolidBrushes.size();
    slot = QBrush(color);
    return slot;
}

TQtSurface::TBounds TQtSurface::Clip() const { return FPainterShared ? ComputeClip() : FClip; }

TQtSurface::TBounds TQtSurface::ComputeClip() const {
    constexpr long long kNone = std::numeric_limits<int>::max();
    QRect clip = FDeviceRect;
    if (!FPainter.isActive()) {
        if (FOwnClip) clip = FOwnClipRect;  // inside the device's pixels, or empty
    } else {
        if (FPainter.worldTransform().type() != QTransform::TxNone || FPainter.viewTransformEnabled())
            return {-kNone, -kNone, kNone, kNone};
        if (FPainter.hasClipping()) clip &= FPainter.clipBoundingRect().toAlignedRect();
    }
    if (clip.isEmpty()) return {0, 0, 0, 0};
    return {static_cast<long long>(clip.left()) + FOrigin.x(), static_cast<long long>(clip.top()) + FOrigin.y(),
            static_cast<long long>(clip.right()) + 1 + FOrigin.x(),
            static_cast<long long>(clip.bottom()) + 1 + FOrigin.y()};
}

bool TQtSurface::Skipped(const TBounds& logical) {
    const TBounds clip = Clip();
    const TBounds box = Snapped(logical);
    if (box.Right > clip.Left && box.Left < clip.Right && box.Bottom > clip.Top && box.Top < clip.Bottom &&
        box.Right > box.Left && box.Bottom > box.Top)
        return false;
    ++FCounters.SkippedOutsideClip;
    return true;
}

int TQtSurface::DeviceX(long long x) const { return Saturate(Snap(x) - FOrigin.x()); }
int TQtSurface::DeviceY(long long y) const { return Saturate(Snap(y) - FOrigin.y()); }

int TQtSurface::DevicePenWidth(const TPenData& pen) const {
    if (pen.Style == psClear) return 0;
    return std::max(1, static_cast<int>(std::lround(std::max(pen.Width, 1) * FRatio)));
}

void TQtSurface::FillClipped(const TBounds& logical, const QColor& color) {
    const TBounds box = Snapped(logical);
    if (box.Left <= 0 && box.Top <= 0 && box.Right >= FDrawing.width() && box.Bottom >= FDrawing.height())
        FCoveringFill = color;
    const TBounds clip = Clip();
    if (box.Right <= clip.Left || box.Left >= clip.Right || box.Bottom <= clip.Top || box.Top >= clip.Bottom ||
        box.Right <= box.Left || box.Bottom <= box.Top) {
        ++FCounters.SkippedOutsideClip;
        return;
    }
    const long long l = std::max(box.Left, clip.Left), t = std::max(box.Top, clip.Top);
    const long long r = std::min(box.Right, clip.Right), b = std::min(box.Bottom, clip.Bottom);
    if (l != box.Left || t != box.Top || r != box.Right || b != box.Bottom) ++FCounters.CutByClip;
    const QRect rect(Saturate(l - FOrigin.x()), Saturate(t - FOrigin.y()), Saturate(r - l), Saturate(b - t));
    if (FSpritesEnabled && Direct()) {
        FCaches->Fill(rect, color.rgb());
        ++FCounters.DirectFills;
    } else {
        P().fillRect(rect, color);
    }
}

void TQtSurface::FillRect(const TCanvas& canvas, const TRect& r) {
    if (!Active() || r.Right <= r.Left || r.Bottom <= r.Top) return;
    const TBrushData& brush = canvas.Brush()->Data();
    if (brush.Style == bsClear) return;
    FillClipped({r.Left, r.Top, r.Right, r.Bottom}, Colour(brush.Color));
}

namespace {
// The whole box of a figure at a ratio other than 1, normalised.
QRect DeviceBox(TRect r) {
    if (r.Right < r.Left) std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// The outline of a figure whose box excludes its right and bottom edge: with an aliased
// one-pixel pen QPainter covers x .. x + w of a QRect, so the box shrinks by one.
QRect OutlineBox(TRect r) {
    if (r.Right < r.Left) std::swap(r.Left, r.Right);
    if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
    return QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1);
}

// How far a figure's ink may reach beyond its outline: half a wide pen, and a pixel more.
long long PenReach(const TCanvas& canvas) {
    const TPenData& pen = canvas.Pen()->Data();
    return pen.Style == psClear ? 1 : static_cast<long long>(std::max(pen.Width, 1)) + 1;
}

// What a box figure may cover, right and bottom excluded.
TQtSurface::TBounds FigureBounds(const TCanvas& canvas, const TRect& r) {
    const long long reach = PenReach(canvas);
    return {static_cast<long long>(std::min(r.Left, r.Right)) - reach,
            static_cast<long long>(std::min(r.Top, r.Bottom)) - reach,
            static_cast<long long>(std::max(r.Left, r.Right)) + reach,
            static_cast<long long>(std::max(r.Top, r.Bottom)) + reach};
}
}  // namespace

QPoint TQtSurface::DeviceCentre2(const TPoint& p) const {
    return QPoint(Saturate(static_cast<long long>(DeviceX(p.X)) + DeviceX(static_cast<long long>(p.X) + 1)),
                  Saturate(static_cast<long long>(DeviceY(p.Y)) + DeviceY(static_cast<long long>(p.Y) + 1)));
}

TRect TQtSurface::DeviceRect(const TRect& r) const {
    return TRect{DeviceX(r.Left), DeviceY(r.Top), DeviceX(r.Right), DeviceY(r.Bottom)};
}

void TQtSurface::DrawFigure(QPainter& painter, const TFigure& f) {
    if (f.Device()) {
        // The pen's stroke lies inside the box, as a one-pixel outline does at ratio 1.
        const double half = f.DevicePen / 2.0;
        const QRectF box = QRectF(f.Box).adjusted(half, half, -half, -half);
        switch (f.Kind) {
            case TFigure::fkRoundRect:
                painter.drawRoundedRect(box, std::max(0.0, f.EllipseWidth / 2.0 - half),
                                        std::max(0.0, f.EllipseHeight / 2.0 - half), Qt::AbsoluteSize);
                break;
            case TFigure::fkEllipse: painter.drawEllipse(box); break;
            case TFigure::fkPolygon: {
                std::array<QPointF, TFigure::kMaxPoints> points;
                for (int i = 0; i < f.Count; ++i) points[i] = QPointF(f.Points[i].x() / 2.0, f.Points[i].y() / 2.0);
                painter.drawPolygon(points.data(), f.Count, Qt::OddEvenFill);
                if (f.DevicePen > 0) painter.drawPoints(points.data(), f.Count);
                break;
            }
        }
        return;
    }
    switch (f.Kind) {
        case TFigure::fkRoundRect:
            painter.drawRoundedRect(f.Box, f.EllipseWidth / 2.0, f.EllipseHeight / 2.0, Qt::AbsoluteSize);
            break;
        case TFigure::fkEllipse: painter.drawEllipse(f.Box); break;
        case TFigure::fkPolygon:
            painter.drawPolygon(f.Points.data(), f.Count, Qt::OddEvenFill);
            // Qt's aliased outline leaves out a vertex that ends both of its edges (the
            // bottom-right corner of a triangle); the platform's outline covers every vertex.
            painter.drawPoints(f.Points.data(), f.Count);
            break;
    }
}

void TQtSurface::DrawFigureUncut(const TCanvas& canvas, const TFigure& f) {
    // QPainter clips a figure to the device before rasterising it, which can move the
    // pixels of its edges: a figure the device cuts (a part of the control painted alone)
    // is rasterised whole on a scratch image, as a sprite is, and copied as far as it shows.
    const TPenData& pen = canvas.Pen()->Data();
    const int pad = 3 + std::max(f.DevicePen, 0);
    const QRect padded = QRect(f.Origin(), f.Extent()).adjusted(-pad, -pad, pad, pad);
    const bool fits = static_cast<long long>(padded.width()) * padded.height() <= kMaxSpriteArea;
    if (FDeviceRect.contains(padded) || !fits || (pen.Style != psClear && pen.Width > 1)) {
        ApplyPenAndBrush(canvas);
        DrawFigure(P(), f);
        return;
    }
    const TBrushData& brush = canvas.Brush()->Data();
    TScratch scratch(padded.width(), padded.height());
    scratch.Painter.setPen(MakePen(pen, Colour(pen.Color), f.Device() ? f.DevicePen : -1));
    if (brush.Style == bsClear)
        scratch.Painter.setBrush(Qt::NoBrush);
    else
        scratch.Painter.setBrush(QBrush(Colour(brush.Color)));
    TFigure local = f;
    local.Translate(-padded.topLeft());
    DrawFigure(scratch.Painter, local);
    scratch.Painter.end();
    P().drawImage(padded.topLeft(), scratch.Image);
}

bool TQtSurface::DrawSprite(const TCanvas& canvas, const TFigure& figure) {
    if (!FSpritesEnabled || !Direct()) return false;
    const TPenData& pen = canvas.Pen()->Data();
    const TBrushData& brush = canvas.Brush()->Data();
    // Wider pens are stroked as outlines whose joins reach unpredictably far; the gauge's
    // figures are outlined one pixel wide, which a device pixel ratio widens.
    if (pen.Style != psClear && pen.Width > 1) return false;
    const QSize extent = figure.Extent();
    const int pad = 3 + std::max(figure.DevicePen, 0);
    const QPoint origin = figure.Origin();
    // QPainter clips a figure that crosses the drawing's edge before rasterising it, which
    // can move its edge pixels: such a figure is drawn as it is. One that only crosses the
    // edge of the part on the image is copied as far as it shows, as the whole drawing
    // would have it.
    if (!FDrawing.contains(QRect(origin, extent))) return false;
    const bool whole = extent.width() <= kMaxSpriteArea && extent.height() <= kMaxSpriteArea &&
                       (extent.width() + 2 * pad) * (extent.height() + 2 * pad) <= kMaxSpriteArea;
    // A figure too large for a sprite that the device cuts (a lamp of a gauge taller than
    // its window) keeps a sprite of the part that shows: the lamps of a row all show the
    // same part of the same figure. The scratch image then has the device's edges where
    // the device cuts the figure, so QPainter cuts it there exactly as on the device.
    QRect window;
    TOpenEdges open;
    if (!whole) {
        const QRect padded = QRect(origin, extent).adjusted(-pad, -pad, pad, pad);
        if (FDeviceRect.contains(padded)) return false;
        const QRect shown = padded & FDeviceRect;
        if (shown.isEmpty() || static_cast<long long>(shown.width()) * shown.height() > kMaxSpriteArea) return false;
        window = shown.translated(-origin);
        open = {padded.left() < shown.left(), padded.top() < shown.top(), padded.right() > shown.right(),
                padded.bottom() > shown.bottom()};
    }
    TFigureKey key;
    key.Window = window;
    key.Figure = figure;
    key.Figure.Translate(-origin);
    key.PenStyle = pen.Style;
    key.PenWidth = pen.Style == psClear ? 0 : pen.Width;
    key.PenColor = pen.Style == psClear ? 0 : Colour(pen.Color).rgb();
    key.BrushStyle = brush.Style;
    key.BrushColor = brush.Style == bsClear ? 0 : Colour(brush.Color).rgb();
    const std::uint64_t hash = key.Hash();
    TSprite* sprite = Sprites().Figures.Find(hash, key);
    if (!sprite) {
        const QRect area = whole ? QRect(-pad, -pad, extent.width() + 2 * pad, extent.height() + 2 * pad) : window;
        TScratch scratch(area.width(), area.height());
        scratch.Painter.setPen(MakePen(pen, Colour(pen.Color), figure.Device() ? figure.DevicePen : -1));
        if (brush.Style == bsClear)
            scratch.Painter.setBrush(Qt::NoBrush);
        else
            scratch.Painter.setBrush(QBrush(Colour(brush.Color)));
        TFigure local = key.Figure;
        local.Translate(-area.topLeft());
        DrawFigure(scratch.Painter, local);
        scratch.Painter.end();
        TSprite made;
        Capture(scratch.Image, area.left(), area.top(), made, open);
        const size_t bytes = SpriteBytes(made);
        sprite = &Sprites().Figures.Insert(hash, key, std::move(made), bytes);
        ++FCounters.SpritesMade;
    }
    if (sprite->Unusable || !FDrawing.contains(sprite->Ink.translated(origin))) return false;
    if (!FCaches->Blit(*sprite, origin.x(), origin.y())) ++FCounters.CutByClip;
    ++FCounters.FigureSprites;
    return true;
}

void TQtSurface::RoundRect(const TCanvas& canvas, const TRect& rect, int ew, int eh) {
    if (!Active() || rect.Right == rect.Left || rect.Bottom == rect.Top) return;
    if (Skipped(FigureBounds(canvas, rect))) return;
    TFigure f;
    f.Kind = TFigure::fkRoundRect;
    if (FRatio == 1.0) {
        f.Box = OutlineBox(DeviceRect(rect));
        f.EllipseWidth = std::abs(ew);
        f.EllipseHeight = std::abs(eh);
    } else {
        f.Box = DeviceBox(DeviceRect(rect));
        f.DevicePen = DevicePenWidth(canvas.Pen()->Data());
        f.EllipseWidth = Saturate(Snap(std::abs(static_cast<long long>(ew))));
        f.EllipseHeight = Saturate(Snap(std::abs(static_cast<long long>(eh))));
    }
    if (DrawSprite(canvas, f)) return;
    DrawFigureUncut(canvas, f);
}

void TQtSurface::Ellipse(const TCanvas& canvas, const TRect& rect) {
    if (!Active() || rect.Right == rect.Left || rect.Bottom == rect.Top) return;
    if (Skipped(FigureBounds(canvas, rect))) return;
    TFigure f;
    f.Kind = TFigure::fkEllipse;
    if (FRatio == 1.0) {
        f.Box = OutlineBox(DeviceRect(rect));
    } else {
        f.Box = DeviceBox(DeviceRect(rect));
        f.DevicePen = DevicePenWidth(canvas.Pen()->Data());
    }
    if (DrawSprite(canvas, f)) return;
    DrawFigureUncut(canvas, f);
}

void TQtSurface::Polygon(const TCanvas& canvas, std::span<const TPoint> points) {
    if (!Active() || points.empty()) return;
    TBounds box{points[0].X, points[0].Y, points[0].X, points[0].Y};
    for (const TPoint& p : points) {
        box.Left = std::min<long long>(box.Left, p.X);
        box.Top = std::min<long long>(box.Top, p.Y);
        box.Right = std::max<long long>(box.Right, p.X);
        box.Bottom = std::max<long long>(box.Bottom, p.Y);
    }
    const long long reach = PenReach(canvas);
    if (Skipped({box.Left - reach, box.Top - reach, box.Right + 1 + reach, box.Bottom + 1 + reach})) return;
    if (points.size() <= TFigure::kMaxPoints) {
        TFigure f;
        f.Kind = TFigure::fkPolygon;
        f.Count = static_cast<int>(points.size());
        if (FRatio == 1.0) {
            for (size_t i = 0; i < points.size(); ++i) f.Points[i] = QPoint(DeviceX(points[i].X), DeviceY(points[i].Y));
        } else {
            f.DevicePen = DevicePenWidth(canvas.Pen()->Data());
            for (size_t i = 0; i < points.size(); ++i) f.Points[i] = DeviceCentre2(points[i]);
        }
        if (DrawSprite(canvas, f)) return;
        DrawFigureUncut(canvas, f);
    } else if (FRatio == 1.0) {
        ApplyPenAndBrush(canvas);
        QPolygon poly;
        poly.reserve(static_cast<int>(points.size()));
        for (const TPoint& p : points) poly << QPoint(DeviceX(p.X), DeviceY(p.Y));
        P().drawPolygon(poly, Qt::OddEvenFill);
        P().drawPoints(poly);
    } else {
        ApplyPenAndBrush(canvas);
        QPolygonF poly;
        poly.reserve(static_cast<int>(points.size()));
        for (const TPoint& p : points) {
            const QPoint c = DeviceCentre2(p);
            poly << QPointF(c.x() / 2.0, c.y() / 2.0);
        }
        P().drawPolygon(poly, Qt::OddEvenFill);
        if (canvas.Pen()->Data().Style != psClear) P().drawPoints(poly);
    }
}

// ---- Text -----------------------------------------------------------------------------------

const QFontMetrics& TQtSurface::Metrics(const TFontData& font) {
    if (!FFontData || !SameFace(*FFontData, font)) {
        FFont = ToCanvasFont(font);
        FMetrics.emplace(FFont);
        FFontData = font;
        FPainterFontSet = false;
        FDeviceFontStale = true;
    }
    return *FMetrics;
}

const QFontMetrics& TQtSurface::DeviceMetrics(const TFontData& font) {
    Metrics(font);
    if (FDeviceFontStale || !FDeviceMetrics || FDeviceFontRatio != FRatio) {
        FDeviceFont = FFont;
        FDeviceFont.setPixelSize(std::max(1, static_cast<int>(std::lround(FFont.pixelSize() * FRatio))));
        // The canvas's text keeps its crisp, unsmoothed look on every device.
        FDeviceFont.setStyleStrategy(QFont::NoAntialias);
        FDeviceMetrics.emplace(FDeviceFont);
        FDeviceFontRatio = FRatio;
        FDeviceFontStale = false;
    }
    return *FDeviceMetrics;
}

TPoint TQtSurface::TextExtent(const TCanvas& canvas, const String& text) {
    const TFontData& font = canvas.Font()->Data();
    // Measuring shapes the text each time; the same few texts are measured on every paint,
    // several times over: the last few are at hand without hashing. Measured per ratio:
    // text at a ratio is set in the device's font.
    for (const TSurfaceCaches::TRecentExtent& e : FCaches->Recent)
        if (e.Ratio == FRatio && e.Text == text && SameFace(e.Font, font)) return e.Size;
    const auto remember = [&](TPoint size) {
        TSurfaceCaches::TRecentExtent& slot = FCaches->Recent[FCaches->NextRecent];
        FCaches->NextRecent = (FCaches->NextRecent + 1) % FCaches->Recent.size();
        slot.Ratio = FRatio;
        slot.Font = font;
        slot.Text = text;
        slot.Size = size;
        return size;
    };
    const std::uint64_t hash = ExtentHash(font, text, FRatio);
    TExtentKey key{FRatio, font.Name, font.Height, font.Style, text};
    if (const TPoint* known = Sprites().Extents.Find(hash, key)) return remember(*known);
    const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Metrics of absurdly large fonts can come back negative: a text that cannot be
    // measured measures 0.
    TPoint size;
    if (FRatio == 1.0) {
        const QFontMetrics& fm = Metrics(font);
        size = {std::max(fm.horizontalAdvance(q), 0), std::max(fm.ascent() + fm.descent(), 0)};
    } else {
        // The device's font's hinted advance is not the logical one times the ratio: the
        // text measures what it draws, rounded up to whole logical pixels, so that what
        // sizes itself to a text holds all of it.
        const QFontMetrics& fm = DeviceMetrics(font);
        auto logical = [this](int device) { return static_cast<int>(std::ceil(std::max(device, 0) / FRatio - 1e-9)); };
        size = {logical(fm.horizontalAdvance(q)), logical(fm.ascent() + fm.descent())};
    }
    const size_t bytes = sizeof(TExtentKey) + text.size() + font.Name.size();
    Sprites().Extents.Insert(hash, std::move(key), size, bytes);
    return remember(size);
}

void TQtSurface::TextOut(const TCanvas& canvas, int textX, int textY, const String& text) {
    if (!Active() || text.empty()) return;
    const TFontData& font = canvas.Font()->Data();
    const TBrushData& brush = canvas.Brush()->Data();
    // Rows first: they need only the font's size, not the text's width. Glyphs may
    // reach past their cell (italics, accents, descenders): a cell's height around it
    // vertically, twice that sideways, covers them; a cell is never three times as high
    // as the font's pixel size.
    {
        const long long reach = 3LL * (font.Height == 0 ? 13 : std::abs(static_cast<long long>(font.Height))) + 2;
        const TBounds clip = Clip();
        if (Snap(textY + reach * 2) <= clip.Top || Snap(textY - reach) >= clip.Bottom) {
            ++FCounters.SkippedOutsideClip;
            return;
        }
    }
    const TPoint cell = TextExtent(canvas, text);
    {
        const long long reach = std::max(cell.Y, 1) + 2LL;
        if (Skipped(
                {textX - 2 * reach, textY - reach, textX + std::max(cell.X, 0) + 2 * reach, textY + cell.Y + reach}))
            return;
    }
    if (brush.Style == bsSolid && cell.X > 0 && cell.Y > 0)
        FillClipped({textX, textY, static_cast<long long>(textX) + cell.X, static_cast<long long>(textY) + cell.Y},
                    Colour(brush.Color));
    const int x = DeviceX(textX), y = DeviceY(textY);
    bool direct = FSpritesEnabled && Direct();
    const QColor color = Colour(font.Color);
    const bool scaled = FRatio != 1.0;
    if (direct) {
        // Large text is not worth a sprite (and its scratch image could be huge).
        const long long h = std::max(cell.Y, 1);
        const long long area = (std::max(cell.X, 0) + 2 * (h + 2)) * (h + 2 * (h / 2 + 2));
        if (static_cast<double>(area) * FRatio * FRatio > kMaxTextSpriteArea) direct = false;
    }
    if (direct) {
        const QRgb rgb = color.rgb();
        const std::uint64_t hash = TextHash(font, rgb, text, FRatio);
        TTextKey key{FRatio, font.Name, font.Height, font.Style, rgb, text};
        TSprite* sprite = Sprites().Texts.Find(hash, key);
        if (!sprite) {
            const QFontMetrics& fm = scaled ? DeviceMetrics(font) : Metrics(font);
            const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
            // Room for overhangs: italics lean out of the cell, some glyphs reach below it.
            const int h = scaled ? std::max(fm.ascent() + fm.descent(), 1) : std::max(cell.Y, 1);
            const int w = scaled ? std::max(fm.horizontalAdvance(q), 0) : std::max(cell.X, 0);
            const int padX = h + 2, padY = h / 2 + 2;
            TScratch scratch(w + 2 * padX, h + 2 * padY);
            scratch.Painter.setFont(scaled ? FDeviceFont : FFont);
            scratch.Painter.setPen(color);
            scratch.Painter.drawText(padX, padY + fm.ascent(), q);
            scratch.Painter.end();
            TSprite made;
            Capture(scratch.Image, -padX, -padY, made);
            const size_t bytes = SpriteBytes(made) + text.size();
            sprite = &Sprites().Texts.Insert(hash, std::move(key), std::move(made), bytes);
            ++FCounters.SpritesMade;
        }
        if (!sprite->Unusable) {
            if (!FCaches->Blit(*sprite, x, y)) ++FCounters.CutByClip;
            ++FCounters.TextSprites;
            return;
        }
    }
    const QFontMetrics& fm = scaled ? DeviceMetrics(font) : Metrics(font);
    const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    QPainter& painter = P();
    if (!FPainterFontSet) {
        painter.setFont(scaled ? FDeviceFont : FFont);
        FPainterFontSet = true;
    }
    painter.setPen(color);
    FPen.reset();  // the pen now holds the text colour
    painter.drawText(x, y + fm.ascent(), q);
}

}  // namespace vcl
