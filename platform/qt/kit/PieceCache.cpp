// SPDX-License-Identifier: MIT
// Backend side (Qt). The pictures a paint is composed from (PieceCache.h).
#include "PieceCache.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Only CopyRowsAvx2 is compiled for AVX2, by its target attribute. The rest runs on any x86-64
// processor, and CopyPixelRows asks at run time which way to take.
#define LX_PIXEL_COPY_AVX2 1
#endif

namespace vcl {

namespace {

#ifdef LX_PIXEL_COPY_AVX2
// A row of a composed paint is a few hundred bytes: copied in line, eight pixels a move,
// it costs a fraction of a call to memcpy per row. The last moves may overlap the ones
// before them; they write the same pixels again.
__attribute__((target("avx2"))) void CopyRowsAvx2(std::uint32_t* to, std::ptrdiff_t toStride, const std::uint32_t* from,
                                                  std::ptrdiff_t fromStride, int rows, int width) {
    for (int y = 0; y < rows; ++y, to += toStride, from += fromStride) {
        int x = 0;
        // Four moves a round, 32 pixels; what is left of the row falls to the steps below.
        for (; x + 32 <= width; x += 32) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x + 8));
            const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x + 16));
            const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x + 24));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x), a);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x + 8), b);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x + 16), c);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x + 24), d);
        }
        for (; x + 8 <= width; x += 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + x),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x)));
        if (x == width) continue;
        if (width >= 8) {
            // For a width of 45 the loops above copy 40 pixels; this move starts at 37 and writes
            // 37 to 44, three of them twice.
            const int last = width - 8;
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + last),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + last)));
        } else {
            // A row under eight pixels has no room for a whole move, which would reach before its
            // start.
            for (; x < width; ++x) to[x] = from[x];
        }
    }
}
#endif

// Copies rows of bytes between two images' pixels.
void CopyRows(uchar* to, qsizetype toStride, const uchar* from, qsizetype fromStride, int rows, size_t bytes) {
    // Byte strides become pixel strides, which is exact only for 32-bit images, whose lines are
    // whole multiples of four bytes.
    CopyPixelRows(reinterpret_cast<std::uint32_t*>(to), toStride / 4, reinterpret_cast<const std::uint32_t*>(from),
                  fromStride / 4, rows, static_cast<int>(bytes / 4));
}

// The first byte of a pixel of a 32-bit image.
uchar* At(QImage& image, QPoint p) { return image.bits() + p.y() * image.bytesPerLine() + p.x() * 4; }
// Reading through constBits leaves shared pixels shared; the overload above uses bits, which gives
// the image its own copy first.
const uchar* At(const QImage& image, QPoint p) { return image.constBits() + p.y() * image.bytesPerLine() + p.x() * 4; }

// The caches of the process, oldest first. Never freed: controls may outlive statics.
struct TTwins {
    // Guards the list, not the contents of the caches in it.
    std::mutex Lock;
    std::vector<const TPieceCache*> Caches;
};
TTwins& Twins() {
    static TTwins* const twins = new TTwins;
    return *twins;
}

// Compares all four bytes of each pixel. The area must lie within both images, as nothing here
// checks it.
bool SameArea(const QImage& a, const QImage& b, const QRect& area) {
    const size_t bytes = static_cast<size_t>(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y)
        if (std::memcmp(a.constScanLine(y) + area.left() * 4, b.constScanLine(y) + area.left() * 4, bytes) != 0)
            return false;
    return true;
}
}  // namespace

void CopyPixelRows(std::uint32_t* to, std::ptrdiff_t toStride, const std::uint32_t* from, std::ptrdiff_t fromStride,
                   int rows, int width) {
    if (rows <= 0 || width <= 0) return;
#ifdef LX_PIXEL_COPY_AVX2
    // The processor is asked once, at the first copy.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return CopyRowsAvx2(to, toStride, from, fromStride, rows, width);
#endif
    const size_t bytes = static_cast<size_t>(width) * sizeof(std::uint32_t);
    for (int y = 0; y < rows; ++y, to += toStride, from += fromStride) std::memcpy(to, from, bytes);
}

TPieceCache::TPieceCache() {
    TTwins& t = Twins();
    const std::lock_guard lock(t.Lock);
    // Added at the end, which keeps the list oldest first. A cache still without pieces is not
    // complete, so FindTwin passes it over.
    t.Caches.push_back(this);
}

TPieceCache::~TPieceCache() {
    TTwins& t = Twins();
    const std::lock_guard lock(t.Lock);
    // The entry is there: the constructor added it, and a cache cannot be copied.
    t.Caches.erase(std::find(t.Caches.begin(), t.Caches.end(), this));
}

bool TPieceCache::Complete() const {
    return std::none_of(Pieces.begin(), Pieces.end(), [](const QImage& piece) { return piece.isNull(); });
}

// Not the opposite of Complete: with one piece of two made, both are false.
bool TPieceCache::Empty() const {
    return std::all_of(Pieces.begin(), Pieces.end(), [](const QImage& piece) { return piece.isNull(); });
}

// Qt counts a null image as not detached, so this is also false while a piece is missing.
bool TPieceCache::Alone() const {
    return std::all_of(Pieces.begin(), Pieces.end(), [](const QImage& piece) { return piece.isDetached(); });
}

// The lock is held while accept runs, so accept must not create or destroy a cache or search for a
// twin; the mutex would block on itself. The result is valid only while that cache lives.
const TPieceCache* TPieceCache::FindTwin(const std::function<bool(const TPieceCache&)>& accept) const {
    TTwins& t = Twins();
    const std::lock_guard lock(t.Lock);
    for (auto it = t.Caches.rbegin(); it != t.Caches.rend(); ++it) {
        const TPieceCache& other = **it;
        if (&other != this && other.Key == Key && other.Ratio == Ratio && other.Drawing == Drawing &&
            other.Device == Device && other.Complete() && accept(other))
            return &other;
    }
    return nullptr;
}

void TPieceCache::Share(const TPieceCache& twin) {
    // Only references are copied, so neither cache is Alone afterwards. Key, ratio and sizes are
    // not taken over: the twin must already match in them.
    Pieces = twin.Pieces;
    SystemColours = twin.SystemColours;
    Palette = twin.Palette;
    Overlay = twin.Overlay;
    Overlay.Seen.reset();
}

bool TPieceCache::Fits(std::uint64_t key, double ratio, QSize drawing, QSize device) {
    // Everything must match exactly: the same key at ratio 1.25 instead of 1 drops the pieces, and
    // on false the caller has to make them anew.
    if (key == Key && ratio == Ratio && drawing == Drawing && device == Device) return true;
    Key = key;
    Ratio = ratio;
    Drawing = drawing;
    Device = device;
    for (QImage& piece : Pieces) piece = QImage();
    SystemColours.fill(std::nullopt);
    Palette.reset();
    // Nothing is put back first, as the pieces the overlay was drawn into are gone.
    Overlay = TOverlay{};
    return false;
}

// Pixels shared with a twin count in full in each cache, so a sum over caches can exceed the
// memory in use.
std::size_t TPieceCache::Bytes() const {
    std::size_t bytes = sizeof(*this) + static_cast<std::size_t>(Overlay.Under.sizeInBytes());
    for (const QImage& piece : Pieces) bytes += static_cast<std::size_t>(piece.sizeInBytes());
    return bytes;
}

void TPieceCache::ClearOverlay() {
    if (Overlay.Shown)
        for (int piece = 0; piece < kPieces; ++piece) RestoreUnder(piece);
    // Area and Under stay, ready for the next overlay at the same place.
    Overlay.Shown = false;
}

void TPieceCache::TakeUnder(const QRect& area) {
    // Comes first, or the old overlay would be taken for what lies beneath the new one.
    ClearOverlay();
    Overlay = TOverlay{};
    Overlay.Area = area;
    // Area is already recorded, but Under stays null, as it does when the pieces differ. In a
    // drawing of 200 by 100 an area of 20 by 20 at (190, 90) is cut to 10 by 10 and so refused.
    if (area.isEmpty() || (area & QRect(QPoint(), Device)) != area || Pieces[0].isNull()) return;
    for (int piece = 1; piece < kPieces; ++piece)
        if (Pieces[piece].isNull() || !SameArea(Pieces[0], Pieces[piece], area)) return;
    // The pieces were found alike here, so one copy serves them all.
    Overlay.Under = Pieces[0].copy(area);
}

void TPieceCache::RestoreUnder(int piece) {
    QImage& to = Pieces[static_cast<size_t>(piece)];
    if (Overlay.Under.isNull() || to.isNull()) return;
    const QRect& area = Overlay.Area;
    // Under begins at its own first pixel, the piece at the area's corner. TakeUnder kept Under
    // only for an area inside the piece, so no bounds are checked.
    CopyRows(At(to, area.topLeft()), to.bytesPerLine(), Overlay.Under.constBits(), Overlay.Under.bytesPerLine(),
             area.height(), static_cast<size_t>(area.width()) * 4);
}

// The source piece must exist and Area must lie inside it. The overlay is drawn once, into that
// piece, and reaches the others as a plain copy.
void TPieceCache::SpreadOverlay(int from) {
    const QImage& source = Pieces[static_cast<size_t>(from)];
    const QRect& area = Overlay.Area;
    for (int piece = 0; piece < kPieces; ++piece) {
        QImage& to = Pieces[static_cast<size_t>(piece)];
        if (piece == from || to.isNull()) continue;
        CopyRows(At(to, area.topLeft()), to.bytesPerLine(), At(source, area.topLeft()), source.bytesPerLine(),
                 area.height(), static_cast<size_t>(area.width()) * 4);
    }
}

}  // namespace vcl
