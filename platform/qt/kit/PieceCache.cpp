// SPDX-License-Identifier: MIT
// Backend side (Qt). The pictures a paint is composed from (PieceCache.h).
#include "PieceCache.h"

#include <cstring>

namespace vcl {

namespace {
// Copies rows of bytes between two images' pixels.
void CopyRows(uchar* to, qsizetype toStride, const uchar* from, qsizetype fromStride, int rows, size_t bytes) {
    for (int y = 0; y < rows; ++y) std::memcpy(to + y * toStride, from + y * fromStride, bytes);
}

// The first byte of a pixel of a 32-bit image.
uchar* At(QImage& image, QPoint p) { return image.bits() + p.y() * image.bytesPerLine() + p.x() * 4; }
const uchar* At(const QImage& image, QPoint p) { return image.constBits() + p.y() * image.bytesPerLine() + p.x() * 4; }

bool SameArea(const QImage& a, const QImage& b, const QRect& area) {
    const size_t bytes = static_cast<size_t>(area.width()) * 4;
    for (int y = area.top(); y <= area.bottom(); ++y)
        if (std::memcmp(a.constScanLine(y) + area.left() * 4, b.constScanLine(y) + area.left() * 4, bytes) != 0)
            return false;
    return true;
}
}  // namespace

bool TPieceCache::Fits(std::uint64_t key, double ratio, QSize drawing, QSize device) {
    if (key == Key && ratio == Ratio && drawing == Drawing && device == Device) return true;
    Key = key;
    Ratio = ratio;
    Drawing = drawing;
    Device = device;
    for (QImage& piece : Pieces) piece = QImage();
    SystemColours.fill(std::nullopt);
    Palette.reset();
    Overlay = TOverlay{};
    return false;
}

std::size_t TPieceCache::Bytes() const {
    std::size_t bytes = sizeof(*this) + static_cast<std::size_t>(Overlay.Under.sizeInBytes());
    for (const QImage& piece : Pieces) bytes += static_cast<std::size_t>(piece.sizeInBytes());
    return bytes;
}

void TPieceCache::ClearOverlay() {
    if (Overlay.Shown)
        for (int piece = 0; piece < kPieces; ++piece) RestoreUnder(piece);
    Overlay.Shown = false;
}

void TPieceCache::TakeUnder(const QRect& area) {
    ClearOverlay();
    Overlay = TOverlay{};
    Overlay.Area = area;
    if (area.isEmpty() || (area & QRect(QPoint(), Device)) != area || Pieces[0].isNull()) return;
    for (int piece = 1; piece < kPieces; ++piece)
        if (Pieces[piece].isNull() || !SameArea(Pieces[0], Pieces[piece], area)) return;
    Overlay.Under = Pieces[0].copy(area);
}

void TPieceCache::RestoreUnder(int piece) {
    QImage& to = Pieces[static_cast<size_t>(piece)];
    if (Overlay.Under.isNull() || to.isNull()) return;
    const QRect& area = Overlay.Area;
    CopyRows(At(to, area.topLeft()), to.bytesPerLine(), Overlay.Under.constBits(), Overlay.Under.bytesPerLine(),
             area.height(), static_cast<size_t>(area.width()) * 4);
}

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
