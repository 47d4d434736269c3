// SPDX-License-Identifier: MIT
// Backend side (Qt). The pictures a control's paint is composed from on the Qt surface
// (TDrawSurface::KeepPiece): whole drawings of the control at the device pixel ratio of the
// paint, each made once by the control's own drawing and kept while what they depend on
// (the key) stays the same. A paint then copies columns (or rows) of them, which costs a copy of the
// pixels it shows. Pieces are made only of a drawing the device holds whole, of at most
// kMaxPixels device pixels, so a surface holds at most kPieces of them; a larger drawing,
// or one partly out of sight, is painted as usual.
//
// An overlay (TDrawSurface::KeepOverlay, a gauge's read-out) is drawn into the pieces
// themselves, where they all look alike, so that a paint that shows the same one again is
// nothing but the copies. What the pieces show beneath it is kept, to put back before
// another is drawn.
//
// Equal controls share their pieces: a surface that needs the pieces of a key takes those
// of another surface of the process that holds them complete, drawn in the colours its own
// paint shows. The images share their pixels until either surface writes into its own
// (Qt copies an image's pixels before a write to pixels another image shares), so that
// a column of equal gauges holds one picture of their face. Overlays are drawn only into
// pieces a surface holds alone: a surface whose pieces another shows draws its overlay
// over the copies, with what lies beneath the pieces' own overlay put back first.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "Theme.h"

namespace vcl {

// Copies rows of 32-bit pixels (strides in pixels): what a composed paint spends its time
// on, with 256-bit moves where the processor has them.
void CopyPixelRows(std::uint32_t* to, std::ptrdiff_t toStride, const std::uint32_t* from, std::ptrdiff_t fromStride,
                   int rows, int width);

struct TPieceCache {
    static constexpr int kPieces = 2;
    static constexpr long long kMaxPixels = 256 * 1024;

    // Every cache of the process is known while it lives, so that another may share it.
    TPieceCache();
    ~TPieceCache();
    TPieceCache(const TPieceCache&) = delete;
    TPieceCache& operator=(const TPieceCache&) = delete;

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

    struct TOverlay {
        QRect Area;    // in the pieces' pixels; empty while none was asked for
        QImage Under;  // what every piece shows in Area beneath it; null where they differ
        bool Shown = false;
        std::uint64_t Variant = 0;             // what the pieces show in Area while Shown
        std::optional<std::uint64_t> Refused;  // a variant whose ink reached beyond Area
        std::optional<std::uint64_t> Seen;     // the variant asked for last while none was shown
    };
    TOverlay Overlay;

    // Whether the pieces were made for that key, ratio and drawing; if not, they are
    // dropped and the cache is taken for them.
    bool Fits(std::uint64_t key, double ratio, QSize drawing, QSize device);
    std::size_t Bytes() const;
    bool Complete() const;
    bool Empty() const;
    // Whether no other cache shares the pieces' pixels.
    bool Alone() const;

    // Another cache of the process, made complete for this one's key, ratio and drawing,
    // that accept takes; the newest first. Nullptr if there is none.
    const TPieceCache* FindTwin(const std::function<bool(const TPieceCache&)>& accept) const;
    // Takes a twin's pieces, the colours they were drawn in and what their overlay shows
    // (not which read-out this control asked for last).
    void Share(const TPieceCache& twin);

    // Puts back what the pieces show beneath the overlay (nothing is shown over them after).
    void ClearOverlay();
    // Makes area the overlay's, taking what every piece shows there (none shown over them).
    void TakeUnder(const QRect& area);
    // Puts back what piece shows beneath the overlay.
    void RestoreUnder(int piece);
    // Copies the overlay's area of piece from into every other piece.
    void SpreadOverlay(int from);
};

}  // namespace vcl
