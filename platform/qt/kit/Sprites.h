// SPDX-License-Identifier: MIT
// Backend side (Qt). The sprites of the Qt surface (QtSurface.h): a figure or a text drawn
// once, aliased, in solid colours, kept as its opaque pixels relative to where it was drawn,
// so that the same figure or text moved by whole pixels is copied instead of drawn again.
// One store serves every surface of the process (the same gauge shown a thousand times
// needs its lamps and texts once), bounded in entries and in bytes; what was used least
// recently goes first, so that the texts of every paint (a caption) stay while a read-out
// runs through its values.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/kit/Graphics.h"

namespace vcl {

// One figure call, as the painter draws it.
struct TFigure {
    enum TKind : Byte { fkRoundRect, fkEllipse, fkPolygon };
    static constexpr size_t kMaxPoints = 16;  // the gauge's figures have at most seven
    TKind Kind = fkEllipse;
    QRect Box;             // fkRoundRect, fkEllipse: the outline box
    int EllipseWidth = 0;  // fkRoundRect, both non-negative
    int EllipseHeight = 0;
    int Count = 0;  // fkPolygon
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
        if (a.Kind != fkPolygon)
            return a.Box == b.Box && a.EllipseWidth == b.EllipseWidth && a.EllipseHeight == b.EllipseHeight;
        return a.Count == b.Count && std::equal(a.Points.begin(), a.Points.begin() + a.Count, b.Points.begin());
    }
};

// Sprites larger than this are not worth their memory; such figures are drawn directly.
constexpr int kMaxSpriteArea = 128 * 128;
// Texts may be wider: a caption of the gauge is a few hundred pixels by a few dozen.
constexpr long long kMaxTextSpriteArea = 2048 * 128;

inline std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// A run of opaque pixels in one row of a sprite.
struct TSpan {
    int X = 0, Y = 0, Length = 0;
    size_t First = 0;  // index into the sprite's pixels
};

// The opaque pixels of a figure or text drawn once, relative to where it was drawn: as
// runs of them (Spans into Pixels), or, where the runs are short and many (glyphs, small
// figures), as the whole box of the ink row by row (Dense, transparent pixels with alpha
// 0), which is copied without a call per run.
struct TSprite {
    std::vector<std::uint32_t> Pixels;
    std::vector<TSpan> Spans;
    std::vector<std::uint32_t> Dense;  // Ink.width() x Ink.height(), when not empty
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

// Takes the opaque pixels of image, drawn with its origin at (-left, -top); a sprite that
// is not a copy of opaque pixels (partly transparent ones, ink at an edge that is not open)
// comes out Unusable.
void Capture(const QImage& image, int left, int top, TSprite& sprite, TOpenEdges open = {});

// The memory a sprite holds.
inline std::size_t SpriteBytes(const TSprite& s) {
    return sizeof(TSprite) + (s.Pixels.capacity() + s.Dense.capacity()) * sizeof(std::uint32_t) +
           s.Spans.capacity() * sizeof(TSpan);
}

// A cache bounded in entries and in bytes that drops the least recently used entry first.
// Lookups go through a hash of the key; equal hashes compare the keys.
template <class TKey, class TValue>
class TLruCache {
public:
    TLruCache(std::size_t maxEntries, std::size_t maxBytes) : FMaxEntries(maxEntries), FMaxBytes(maxBytes) {}

    TValue* Find(std::uint64_t hash, const TKey& key) {
        auto [first, last] = FIndex.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            Entry& e = FEntries[it->second];
            if (e.Key == key) {
                e.Used = ++FClock;
                return &e.Value;
            }
        }
        return nullptr;
    }
    // Keeps value under key (not in the cache yet), making room first; bytes is what it
    // holds. The reference is valid until the next Insert or Clear.
    TValue& Insert(std::uint64_t hash, TKey key, TValue value, std::size_t bytes) {
        while (!FEntries.empty() && (FEntries.size() >= FMaxEntries || FBytes + bytes > FMaxBytes)) EvictOldest();
        FEntries.push_back(Entry{hash, std::move(key), std::move(value), ++FClock, bytes});
        FIndex.emplace(hash, FEntries.size() - 1);
        FBytes += bytes;
        return FEntries.back().Value;
    }
    void Clear() {
        FEntries.clear();
        FIndex.clear();
        FBytes = 0;
    }
    std::size_t Entries() const { return FEntries.size(); }
    std::size_t Bytes() const { return FBytes; }

private:
    struct Entry {
        std::uint64_t Hash;
        TKey Key;
        TValue Value;
        std::uint64_t Used;
        std::size_t Bytes;
    };
    void Unindex(std::size_t i) {
        auto [first, last] = FIndex.equal_range(FEntries[i].Hash);
        for (auto it = first; it != last; ++it)
            if (it->second == i) {
                FIndex.erase(it);
                return;
            }
    }
    void EvictOldest() {
        std::size_t oldest = 0;
        for (std::size_t i = 1; i < FEntries.size(); ++i)
            if (FEntries[i].Used < FEntries[oldest].Used) oldest = i;
        Unindex(oldest);
        FBytes -= FEntries[oldest].Bytes;
        const std::size_t last = FEntries.size() - 1;
        if (oldest != last) {
            Unindex(last);
            FEntries[oldest] = std::move(FEntries[last]);
            FIndex.emplace(FEntries[oldest].Hash, oldest);
        }
        FEntries.pop_back();
    }

    std::size_t FMaxEntries, FMaxBytes;
    std::size_t FBytes = 0;
    std::uint64_t FClock = 0;
    std::vector<Entry> FEntries;
    std::unordered_multimap<std::uint64_t, std::size_t> FIndex;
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
            h = Mix(h, static_cast<std::uint64_t>(Figure.Box.width()) << 32 |
                           static_cast<std::uint32_t>(Figure.Box.height()));
            h = Mix(h, static_cast<std::uint64_t>(Figure.EllipseWidth) << 32 |
                           static_cast<std::uint32_t>(Figure.EllipseHeight));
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
    double Ratio = 1.0;  // texts are set in a font of the device's size
    String Name;
    int Height = 0;
    TFontStyles Style;
    QRgb Color = 0;
    String Text;
    friend bool operator==(const TTextKey&, const TTextKey&) = default;
};

inline bool SameFace(const TFontData& a, const TFontData& b) {
    return a.Height == b.Height && a.Style == b.Style && a.Name == b.Name;
}

inline std::uint64_t TextHash(const TFontData& font, QRgb color, const String& text, double ratio) {
    std::uint64_t h =
        Mix(std::hash<String>{}(font.Name), static_cast<std::uint64_t>(font.Height) << 32 | font.Style.Bits());
    h = Mix(h, color);
    h = Mix(h, std::hash<double>{}(ratio));
    return Mix(h, std::hash<String>{}(text));
}

// The measured extent of a text in a font's face (its colour aside).
struct TExtentKey {
    double Ratio = 1.0;  // text at a ratio is measured in the device's font
    String Name;
    int Height = 0;
    TFontStyles Style;
    String Text;
    friend bool operator==(const TExtentKey&, const TExtentKey&) = default;
};

inline std::uint64_t ExtentHash(const TFontData& font, const String& text, double ratio = 1.0) {
    return Mix(
        Mix(Mix(std::hash<String>{}(font.Name), static_cast<std::uint64_t>(font.Height) << 32 | font.Style.Bits()),
            std::hash<String>{}(text)),
        std::hash<double>{}(ratio));
}

// The sprites and measured extents of every surface of the process (the UI thread's).
struct TSpriteStore {
    // A sweep of a read-out through 0..100 % in three colours, with its caption, fits
    // (about 310 texts of a kilobyte or two). Texts are held within less: a list of a
    // thousand labels of their own texts would otherwise keep each one's sprite.
    TLruCache<TFigureKey, TSprite> Figures{512, 4u << 20};
    TLruCache<TTextKey, TSprite> Texts{512, 1u << 20};
    TLruCache<TExtentKey, TPoint> Extents{1024, 256u << 10};
    void Clear() {
        Figures.Clear();
        Texts.Clear();
        Extents.Clear();
    }
};
TSpriteStore& Sprites();

}  // namespace vcl
