// SPDX-License-Identifier: MIT
// Backend side (Qt). The sprites of the Qt surface (Sprites.h).
#include "Sprites.h"

namespace vcl {

// Takes the opaque pixels of image, drawn with its origin at (-left, -top).
void Capture(const QImage& image, int left, int top, TSprite& sprite, TOpenEdges open) {
    sprite.Pixels.clear();
    sprite.Spans.clear();
    sprite.Dense.clear();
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
    // A copy per run costs about as much as eight pixels of a copy of the whole box.
    const QRect ink = sprite.Ink;
    if (ink.isEmpty() ||
        static_cast<long long>(ink.width()) * ink.height() > 8LL * static_cast<long long>(sprite.Spans.size()))
        return;
    sprite.Dense.assign(static_cast<size_t>(ink.width()) * static_cast<size_t>(ink.height()), 0u);
    for (const TSpan& span : sprite.Spans)
        std::copy_n(sprite.Pixels.begin() + static_cast<std::ptrdiff_t>(span.First), span.Length,
                    sprite.Dense.begin() + (span.Y - ink.top()) * ink.width() + (span.X - ink.left()));
    sprite.Spans = {};
    sprite.Pixels = {};
}

TSpriteStore& Sprites() {
    static TSpriteStore store;
    return store;
}

}  // namespace vcl
