// SPDX-License-Identifier: MIT
// Backend side (Qt). The pictures a control's paint is composed from on the Qt surface
// (TDrawSurface::KeepPiece): whole drawings of the control at the device pixel ratio of the
// paint, each made once by the control's own drawing and kept while what they depend on
// (the key) stays the same. A paint then copies columns (or rows) of them, which costs a copy of the
// pixels it shows. Pieces are made only of a drawing the device holds whole, of at most
// kMaxPixels device pixels, so a surface holds at most kPieces of them; a larger drawing,
// or one partly out of sight, is painted as usual.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "Theme.h"

namespace vcl {

struct TPieceCache {
    static constexpr int kPieces = 2;
    static constexpr long long kMaxPixels = 256 * 1024;

    std::uint64_t Key = 0;
    double Ratio = 0;
    QSize Drawing;  // logical
    QSize Device;   // the drawing's device pixels, the size of every piece
    std::array<QImage, kPieces> Pieces;
    // The system colours the pieces were drawn in, by their number (-TColor): a palette
    // that changes one of them makes the pieces stale.
    std::array<std::optional<QRgb>, 32> SystemColours;
    // The palette they were last found to hold in: while it stays in force the colours
    // need no look-up.
    std::optional<TPaletteKey> Palette;

    // Whether the pieces were made for that key, ratio and drawing; if not, they are
    // dropped and the cache is taken for them.
    bool Fits(std::uint64_t key, double ratio, QSize drawing, QSize device);
    std::size_t Bytes() const;
};

}  // namespace vcl
