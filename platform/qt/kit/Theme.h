// SPDX-License-Identifier: MIT
// Keeps the controls' widgets in step with the application's palette. The peers write the
// control's colours into their widgets' palettes, resolving system colours (clBtnFace,
// clWindow, ...) as they do; when the application's palette changes at run time (a dark
// theme switched on, another style), every live peer writes them again from the new
// palette and every control is repainted, so a control whose Color is a system colour
// follows the theme. Self-drawn controls resolve system colours as they paint.
#pragma once

#include <QtGlobal>

namespace vcl {

class TControlPeer;

// Names the palette that system colours resolve from now: a host's while it paints
// (THostPalette), the application's otherwise, and the widget set that reads them. While
// the key stays equal so does every system colour, so that what was drawn in them (a
// control's kept pictures) can tell in a compare that it still holds. A palette altered or
// replaced gets another key (QPalette::cacheKey).
struct TPaletteKey {
    const void* Source = nullptr;  // the widget set that resolves system colours
    qint64 Palette = 0;            // the cache key of the palette they are read from
    int Host = -1;                 // a host's roles and colour group; -1 for the application's palette
    friend bool operator==(const TPaletteKey&, const TPaletteKey&) = default;
};
TPaletteKey CurrentPaletteKey();

// The peers register themselves for their lifetime.
void WatchTheme(TControlPeer* peer);
void UnwatchTheme(TControlPeer* peer);

}  // namespace vcl
