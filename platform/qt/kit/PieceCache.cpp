// SPDX-License-Identifier: MIT
// Backend side (Qt). The pictures a paint is composed from (PieceCache.h).
#include "PieceCache.h"

namespace vcl {

bool TPieceCache::Fits(std::uint64_t key, double ratio, QSize drawing, QSize device) {
    if (key == Key && ratio == Ratio && drawing == Drawing && device == Device) return true;
    Key = key;
    Ratio = ratio;
    Drawing = drawing;
    Device = device;
    for (QImage& piece : Pieces) piece = QImage();
    SystemColours.fill(std::nullopt);
    Palette.reset();
    return false;
}

std::size_t TPieceCache::Bytes() const {
    std::size_t bytes = sizeof(*this);
    for (const QImage& piece : Pieces) bytes += static_cast<std::size_t>(piece.sizeInBytes());
    return bytes;
}

}  // namespace vcl
