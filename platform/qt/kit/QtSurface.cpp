#include "QtSurface.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace vcl {

QColor ToQColor(TColor color) {
    const Longint rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor FromQColor(const QColor& c) { return (c.blue() << 16) | (c.green() << 8) | c.red(); }

QFont ToQFont(const TFontData& font) {
    QFont f(QString::fromStdString(font.Name));
    // A negative height is the character height; a positive one the cell height, which
    // is taken as the same measure here.
    f.setPixelSize(std::max(1, font.Height == 0 ? 13 : std::abs(font.Height)));
    f.setBold(font.Style.Contains(fsBold));
    f.setItalic(font.Style.Contains(fsItalic));
    f.setUnderline(font.Style.Contains(fsUnderline));
    f.setStrikeOut(font.Style.Contains(fsStrikeOut));
    return f;
}

QFont ToCanvasFont(const TFontData& font) {
    QFont f = ToQFont(font);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

long long SnapToDevice(long long x, double ratio) {
    if (ratio == 1.0) return x;
    const double d = std::floor(static_cast<double>(x) * ratio + 0.5);
    constexpr double kLimit = 4.0e18;
    return static_cast<long long>(std::clamp(d, -kLimit, kLimit));
}

namespace {
int Saturate(long long v) {
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

// ---- Figures and sprites ------------------------------------------------------------------

// One figure call, as the painter draws it.
struct TFigure {
    enum TKind : Byte { fkRoundRect, fkEllipse, fkPolygon };
    static constexpr size_t kMaxPoints = 16;  // the gauge's figures have at most seven
    TKind Kind = fkEllipse;
    QRect Box;                 // fkRoundRect, fkEllipse: the outline box
    int EllipseWidth = 0;      // fkRoundRect, both non-negative
    int EllipseHeight = 0;
    int Count = 0;             // fkPolygon
    std::array<QPoint, kMaxPoints> Points;
    // At a device pixel ratio other than 1, the width of the pen on the device (0 without
    // one). Box is then the whole box the figure covers, its pen inside, EllipseWidth and
    // EllipseHeight are device pixels, and a polygon's points are twice the device
    // coordinates of the centres of the logical pixels that its vertices name.
    int DevicePen = -1;
    bool Device() const { return DevicePen >= 0; }

    // The top-left corner of what the figure covers; moving by it leaves the shape.
    QPoint Origin() const {
        if (Device()) {
            if (Kind != fkPolygon) return Box.topLeft();
            QPoint o = Points[0];
            for (int i = 1; i < Count; ++i) o = QPoint(std::min(o.x(), Points[i].x()), std::min(o.y(), Points[i].y()));
            return QPoint(FloorHalf(o.x()) - DevicePen, FloorHalf(o.y()) - DevicePen);
        }
        if (Kind != fkPolygon) return Box.topLeft();
        QPoint o = Points[0];
        for (int i = 1; i < Count; ++i) o = QPoint(std::min(o.x(), Points[i].x()), std::min(o.y(), Points[i].y()));
        return o;
    }
    QSize Extent() const {
        if (Device()) {
            if (Kind != fkPolygon) return Box.size();
            QPoint m = Points[0];
            for (int i = 1; i < Count; ++i) m = QPoint(std::max(m.x(), Points[i].x()), std::max(m.y(), Points[i].y()));
            const QPoint o = Origin();
            return QSize(FloorHalf(m.x() + 1) + DevicePen + 1 - o.x(), FloorHalf(m.y() + 1) + DevicePen + 1 - o.y());
        }
        if (Kind != fkPolygon) return QSize(std::abs(Box.width()) + 1, std::abs(Box.height()) + 1);
        QRect r(Points[0], Points[0]);
        for (int i = 1; i < Count; ++i) r |= QRect(Points[i], Points[i]);
        return r.size();
    }
    void Translate(QPoint d) {
        Box.translate(d);
        for (int i = 0; i < Count; ++i) Points[i] += Device() ? 2 * d : d;
    }
    static int FloorHalf(int v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }
    friend bool operator==(const TFigure& a, const TFigure& b) {
        if (a.Kind != b.Kind || a.DevicePen != b.DevicePen) return false;
        if (a.Kind != fkPolygon) return a.Box == b.Box && a.EllipseWidth == b.EllipseWidth && a.EllipseHeight == b.EllipseHeight;
        return a.Count == b.Count && std::equal(a.Points.begin(), a.Points.begin() + a.Count, b.Points.begin());
    }
};

namespace {

// Sprites larger than this are not worth their memory; such figures are drawn directly.
constexpr int kMaxSpriteArea = 128 * 128;
// Texts may be wider: a caption of the gauge is a few hundred pixels by a few dozen.
constexpr long long kMaxTextSpriteArea = 2048 * 128;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// A run of opaque pixels in one row of a sprite.
struct TSpan {
    int X = 0, Y = 0, Length = 0;
    size_t First = 0;  // index into the sprite's pixels
};

// The opaque pixels of a figure or text drawn once, relative to where it was drawn.
struct TSprite {
    std::vector<std::uint32_t> Pixels;
    std::vector<TSpan> Spans;
    // Not a copy of opaque pixels (partly transparent ones, or ink reaching the edge of
    // the scratch image): drawn by the painter instead.
    bool Unusable = false;
    QRect Ink;  // the box of the opaque pixels
};

// Which edges of a scratch image lie on the device's edge, so that ink cut there is
// expected rather than a sign that the scratch image was too small.
struct TOpenEdges {
    bool Left = false, Top = false, Right = false, Bottom = false;
};

// Takes the opaque pixels of image, drawn with its origin at (-left, -top).
void Capture(const QImage& image, int left, int top, TSprite& sprite, TOpenEdges open = {}) {
    sprite.Pixels.clear();
    sprite.Spans.clear();
    sprite.Unusable = false;
    sprite.Ink = QRect();
    if (image.isNull()) {  // the scratch image could not be made: draw directly
        sprite.Unusable = true;
        return;
    }
    const int w = image.width(), h = image.height();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < w;) {
            const std::uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            if (a != 0xFF || (x == 0 && !open.Left) || (y == 0 && !open.Top) || (x == w - 1 && !open.Right) ||
                (y == h - 1 && !open.Bottom)) {
                sprite.Unusable = true;
                return;
            }
            TSpan span{x + left, y + top, 0, sprite.Pixels.size()};
            while (x < w && (row[x] >> 24) == 0xFF) sprite.Pixels.push_back(row[x++]);
            span.Length = static_cast<int>(sprite.Pixels.size() - span.First);
            if (x < w && row[x] >> 24 != 0) {
                sprite.Unusable = true;
                return;
            }
            sprite.Spans.push_back(span);
            sprite.Ink |= QRect(span.X, span.Y, span.Length, 1);
        }
    }
}

// A small cache of sprites with round-robin replacement; lookups compare a hash first.
template <class Key>
class TSpriteCache {
public:
    explicit TSpriteCache(size_t capacity) : FCapacity(capacity) {}
    // The sprite for key, or null.
    TSprite* Find(std::uint64_t hash, const Key& key) {
        for (size_t i = 0; i < FHashes.size(); ++i)
            if (FHashes[i] == hash && FKeys[i] == key) return &FSprites[i];
        return nullptr;
    }
    void Clear() {
        FHashes.clear();
        FKeys.clear();
        FSprites.clear();
        FNext = 0;
    }
    // A slot for key (its previous sprite to be overwritten).
    TSprite& Insert(std::uint64_t hash, const Key& key) {
        if (FHashes.size() < FCapacity) {
            FHashes.push_back(hash);
            FKeys.push_back(key);
            FSprites.emplace_back();
            return FSprites.back();
        }
        const size_t i = FNext;
        FNext = (FNext + 1) % FCapacity;
        FHashes[i] = hash;
        FKeys[i] = key;
        return FSprites[i];
    }

private:
    size_t FCapacity;
    size_t FNext = 0;
    std::vector<std::uint64_t> FHashes;
    std::vector<Key> FKeys;
    std::vector<TSprite> FSprites;
};

// A figure at the origin with the pen and brush it is drawn with.
struct TFigureKey {
    TFigure Figure;
    QRgb PenColor = 0;
    TPenStyle PenStyle = psSolid;
    int PenWidth = 1;
    QRgb BrushColor = 0;
    TBrushStyle BrushStyle = bsSolid;
    // For a figure too large for a sprite of its own: the part of it that the device
    // shows, relative to the figure's origin, which is all that the sprite holds.
    QRect Window;
    friend bool operator==(const TFigureKey&, const TFigureKey&) = default;
    std::uint64_t Hash() const {
        std::uint64_t h = Mix(Figure.Kind, static_cast<std::uint64_t>(PenColor) << 8 | PenStyle);
        h = Mix(h, static_cast<std::uint64_t>(Window.x()) << 32 | static_cast<std::uint32_t>(Window.y()));
        h = Mix(h, static_cast<std::uint64_t>(Window.width()) << 32 | static_cast<std::uint32_t>(Window.height()));
        h = Mix(h, static_cast<std::uint64_t>(BrushColor) << 8 | BrushStyle);
        h = Mix(h, static_cast<std::uint64_t>(PenWidth));
        if (Figure.Kind != TFigure::fkPolygon) {
            h = Mix(h, static_cast<std::uint64_t>(Figure.Box.width()) << 32 | static_cast<std::uint32_t>(Figure.Box.height()));
            h = Mix(h, static_cast<std::uint64_t>(Figure.EllipseWidth) << 32 | static_cast<std::uint32_t>(Figure.EllipseHeight));
        } else {
            for (int i = 0; i < Figure.Count; ++i)
                h = Mix(h, static_cast<std::uint64_t>(Figure.Points[i].x()) << 32 |
                               static_cast<std::uint32_t>(Figure.Points[i].y()));
        }
        return h;
    }
};

// A text in a font and a colour.
struct TTextKey {
    String Name;
    int Height = 0;
    TFontStyles Style;
    QRgb Color = 0;
    String Text;
    friend bool operator==(const TTextKey&, const TTextKey&) = default;
};

bool SameFace(const TFontData& a, const TFontData& b) {
    return a.Height == b.Height && a.Style == b.Style && a.Name == b.Name;
}

std::uint64_t TextHash(const TFontData& font, QRgb color, const String& text) {
    std::uint64_t h = Mix(std::hash<String>{}(font.Name), static_cast<std::uint64_t>(font.Height) << 32 | font.Style.Bits());
    h = Mix(h, color);
    return Mix(h, std::hash<String>{}(text));
}

QPen MakePen(const TPenData& pen, int deviceWidth = -1) {
    if (pen.Style == psClear) return QPen(Qt::NoPen);
    static constexpr std::array<Qt::PenStyle, 7> styles{Qt::SolidLine,   Qt::DashLine, Qt::DotLine,
                                                        Qt::DashDotLine, Qt::DashDotDotLine,
                                                        Qt::NoPen,       Qt::SolidLine};
    QPen qpen(ToQColor(pen.Color));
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

    TSpriteCache<TFigureKey> Figures{64};
    TSpriteCache<TTextKey> Texts{32};
    double Ratio = 1.0;  // the device pixel ratio the sprites were made at

    struct TExtent {
        TFontData Font;
        String Text;
        TPoint Size;
    };
    std::vector<TExtent> Extents;  // round-robin, at most kExtents
    size_t NextExtent = 0;
    static constexpr size_t kExtents = 32;

    void Fill(QRect r, QRgb color) {
        r &= QRect(0, 0, Width, Height);
        if (r.isEmpty()) return;
        for (int y = r.top(); y <= r.bottom(); ++y) std::fill_n(Bits + y * Stride + r.left(), r.width(), color);
    }

    void Blit(const TSprite& sprite, int x, int y) {
        for (const TSpan& s : sprite.Spans) {
            const int row = y + s.Y;
            if (row < 0 || row >= Height) continue;
            int left = x + s.X;
            int right = left + s.Length;
            size_t first = s.First;
            if (left < 0) {
                first += static_cast<size_t>(-left);
                left = 0;
            }
            right = std::min(right, Width);
            if (right <= left) continue;
            std::memcpy(Bits + row * Stride + left, sprite.Pixels.data() + first,
                        static_cast<size_t>(right - left) * sizeof(std::uint32_t));
        }
    }
};

TQtSurface::TQtSurface() : FCaches(std::make_unique<TSurfaceCaches>()) {}

TQtSurface::~TQtSurface() { End(); }

void TQtSurface::Begin(QPaintDevice* device, QPoint origin, QSize drawing) {
    End();
    FRatio = 1.0;
    if (device->devType() == QInternal::Image) {
        auto* image = static_cast<QImage*>(device);
        const double ratio = image->devicePixelRatio();
        if (ratio != 1.0 && ratio > 0 && std::isfinite(ratio) && !image->isNull()) {
            // The same pixels without the ratio: the surface maps the drawing onto them.
            FRatio = ratio;
            FTarget = QImage(image->bits(), image->width(), image->height(), image->bytesPerLine(), image->format());
            device = &FTarget;
        }
    }
    RatioChanged();
    FOrigin = QPoint(Saturate(Snap(origin.x())), Saturate(Snap(origin.y())));
    FDeviceRect = QRect(0, 0, device->width(), device->height());
    const QSize size = drawing.isValid() ? QSize(Saturate(Snap(drawing.width())), Saturate(Snap(drawing.height())))
                                         : FDeviceRect.size();
    FDrawing = QRect(-FOrigin, size);
    FPainter.begin(device);
    FPainter.setRenderHint(QPainter::Antialiasing, false);
    FPainter.setRenderHint(QPainter::TextAntialiasing, false);
    FPen.reset();
    FBrush.reset();
    FPainterFontSet = false;
    if (FPainter.isActive() && device->devType() == QInternal::Image) {
        auto* image = static_cast<QImage*>(device);
        const QImage::Format f = image->format();
        if ((f == QImage::Format_ARGB32_Premultiplied || f == QImage::Format_RGB32 || f == QImage::Format_ARGB32) &&
            image->devicePixelRatio() == 1.0 && image->bytesPerLine() % 4 == 0) {
            // The painter has detached the image already: these are the pixels it draws on.
            FCaches->Bits = reinterpret_cast<std::uint32_t*>(image->bits());
            FCaches->Width = image->width();
            FCaches->Height = image->height();
            FCaches->Stride = image->bytesPerLine() / 4;
            FHasBits = true;
        }
    }
    FPainterShared = false;
    FPlain = FPainter.isActive() && PlainPainter();
    FClip = ComputeClip();
}

void TQtSurface::RatioChanged() {
    if (FCaches->Ratio == FRatio) return;
    FCaches->Figures.Clear();
    FCaches->Texts.Clear();
    FCaches->Extents.clear();
    FCaches->NextExtent = 0;
    FCaches->Ratio = FRatio;
}

void TQtSurface::MeasureAt(double ratio) {
    if (Active() || !(ratio > 0) || !std::isfinite(ratio)) return;
    FRatio = ratio;
    RatioChanged();
}

void TQtSurface::End() {
    if (FCaches) FCaches->Bits = nullptr;
    FHasBits = false;
    if (FPainter.isActive()) FPainter.end();
    FTarget = QImage();
}

bool TQtSurface::PlainPainter() const {
    return !FPainter.hasClipping() && FPainter.worldTransform().type() == QTransform::TxNone &&
           !FPainter.viewTransformEnabled() && FPainter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           FPainter.opacity() == 1.0;
}

void TQtSurface::ApplyPenAndBrush(const TCanvas& canvas) {
    const TPenData& pen = canvas.Pen()->Data();
    if (!FPen || !(*FPen == pen)) {
        FPainter.setPen(MakePen(pen, FRatio == 1.0 ? -1 : DevicePenWidth(pen)));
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
    if (FPainter.worldTransform().type() != QTransform::TxNone || FPainter.viewTransformEnabled())
        return {-kNone, -kNone, kNone, kNone};
    QRect clip = FDeviceRect;
    if (FPainter.hasClipping()) clip &= FPainter.clipBoundingRect().toAlignedRect();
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
    const QRect rect(Saturate(l - FOrigin.x()), Saturate(t - FOrigin.y()), Saturate(r - l), Saturate(b - t));
    if (FSpritesEnabled && Direct()) {
        FCaches->Fill(rect, color.rgb());
        ++FCounters.DirectFills;
    } else {
        FPainter.fillRect(rect, color);
    }
}

void TQtSurface::FillRect(const TCanvas& canvas, const TRect& r) {
    if (!Active() || r.Right <= r.Left || r.Bottom <= r.Top) return;
    const TBrushData& brush = canvas.Brush()->Data();
    if (brush.Style == bsClear) return;
    FillClipped({r.Left, r.Top, r.Right, r.Bottom}, ToQColor(brush.Color));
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
    key.PenColor = pen.Style == psClear ? 0 : ToQColor(pen.Color).rgb();
    key.BrushStyle = brush.Style;
    key.BrushColor = brush.Style == bsClear ? 0 : ToQColor(brush.Color).rgb();
    const std::uint64_t hash = key.Hash();
    TSprite* sprite = FCaches->Figures.Find(hash, key);
    if (!sprite) {
        const QRect area = whole ? QRect(-pad, -pad, extent.width() + 2 * pad, extent.height() + 2 * pad) : window;
        TScratch scratch(area.width(), area.height());
        scratch.Painter.setPen(MakePen(pen, figure.Device() ? figure.DevicePen : -1));
        if (brush.Style == bsClear)
            scratch.Painter.setBrush(Qt::NoBrush);
        else
            scratch.Painter.setBrush(QBrush(ToQColor(brush.Color)));
        TFigure local = key.Figure;
        local.Translate(-area.topLeft());
        DrawFigure(scratch.Painter, local);
        scratch.Painter.end();
        sprite = &FCaches->Figures.Insert(hash, key);
        Capture(scratch.Image, area.left(), area.top(), *sprite, open);
        ++FCounters.SpritesMade;
    }
    if (sprite->Unusable || !FDrawing.contains(sprite->Ink.translated(origin))) return false;
    FCaches->Blit(*sprite, origin.x(), origin.y());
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
    ApplyPenAndBrush(canvas);
    DrawFigure(FPainter, f);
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
    ApplyPenAndBrush(canvas);
    DrawFigure(FPainter, f);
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
        ApplyPenAndBrush(canvas);
        DrawFigure(FPainter, f);
    } else if (FRatio == 1.0) {
        ApplyPenAndBrush(canvas);
        QPolygon poly;
        poly.reserve(static_cast<int>(points.size()));
        for (const TPoint& p : points) poly << QPoint(DeviceX(p.X), DeviceY(p.Y));
        FPainter.drawPolygon(poly, Qt::OddEvenFill);
        FPainter.drawPoints(poly);
    } else {
        ApplyPenAndBrush(canvas);
        QPolygonF poly;
        poly.reserve(static_cast<int>(points.size()));
        for (const TPoint& p : points) {
            const QPoint c = DeviceCentre2(p);
            poly << QPointF(c.x() / 2.0, c.y() / 2.0);
        }
        FPainter.drawPolygon(poly, Qt::OddEvenFill);
        if (canvas.Pen()->Data().Style != psClear) FPainter.drawPoints(poly);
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
    // Measuring shapes the text each time; the same few texts are measured on every paint.
    for (const auto& e : FCaches->Extents)
        if (e.Text == text && SameFace(e.Font, font)) return e.Size;
    const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Metrics of absurdly large fonts can come back negative: a text that cannot be
    // measured measures 0.
    TPoint size;
    if (FRatio == 1.0) {
        const QFontMetrics& fm = Metrics(font);
        size = {std::max(fm.horizontalAdvance(q), 0), std::max(fm.ascent() + fm.descent(), 0)};
    } else {
        // Text at a ratio is set in the device's font, whose hinted advance is not the
        // logical one times the ratio: it measures what it draws, rounded up to whole
        // logical pixels, so that what sizes itself to a text holds all of it.
        const QFontMetrics& fm = DeviceMetrics(font);
        auto logical = [this](int device) { return static_cast<int>(std::ceil(std::max(device, 0) / FRatio - 1e-9)); };
        size = {logical(fm.horizontalAdvance(q)), logical(fm.ascent() + fm.descent())};
    }
    auto& list = FCaches->Extents;
    if (list.size() < TSurfaceCaches::kExtents) {
        list.push_back({font, text, size});
    } else {
        list[FCaches->NextExtent] = {font, text, size};
        FCaches->NextExtent = (FCaches->NextExtent + 1) % TSurfaceCaches::kExtents;
    }
    return size;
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
        if (Skipped({textX - 2 * reach, textY - reach, textX + std::max(cell.X, 0) + 2 * reach, textY + cell.Y + reach}))
            return;
    }
    if (brush.Style == bsSolid && cell.X > 0 && cell.Y > 0)
        FillClipped({textX, textY, static_cast<long long>(textX) + cell.X, static_cast<long long>(textY) + cell.Y},
                    ToQColor(brush.Color));
    const int x = DeviceX(textX), y = DeviceY(textY);
    bool direct = FSpritesEnabled && Direct();
    const QColor color = ToQColor(font.Color);
    const bool scaled = FRatio != 1.0;
    if (direct) {
        // Large text is not worth a sprite (and its scratch image could be huge).
        const long long h = std::max(cell.Y, 1);
        const long long area = (std::max(cell.X, 0) + 2 * (h + 2)) * (h + 2 * (h / 2 + 2));
        if (static_cast<double>(area) * FRatio * FRatio > kMaxTextSpriteArea) direct = false;
    }
    if (direct) {
        const QRgb rgb = color.rgb();
        const std::uint64_t hash = TextHash(font, rgb, text);
        TTextKey key{font.Name, font.Height, font.Style, rgb, text};
        TSprite* sprite = FCaches->Texts.Find(hash, key);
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
            sprite = &FCaches->Texts.Insert(hash, key);
            Capture(scratch.Image, -padX, -padY, *sprite);
            ++FCounters.SpritesMade;
        }
        if (!sprite->Unusable) {
            FCaches->Blit(*sprite, x, y);
            ++FCounters.TextSprites;
            return;
        }
    }
    const QFontMetrics& fm = scaled ? DeviceMetrics(font) : Metrics(font);
    const QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (!FPainterFontSet) {
        FPainter.setFont(scaled ? FDeviceFont : FFont);
        FPainterFontSet = true;
    }
    FPainter.setPen(color);
    FPen.reset();  // the pen now holds the text colour
    FPainter.drawText(x, y + fm.ascent(), q);
}

}  // namespace vcl
