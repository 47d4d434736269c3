// SPDX-License-Identifier: MIT
// Backend side (Qt; depends on the core, never the other way).
// What the window manager tells a top-level window: what its frame measures, when that
// changes, and a close request that arrives while a modal window blocks it.
//
// On X11 this is the window manager's own record (_NET_FRAME_EXTENTS), read from the
// server: the toolkit's estimate, worked out from the tree of windows, can be caught half
// way through the manager's reparenting (a frame not yet placed, or placed at the
// client's own position) and is then wrong until something else moves the window.
#pragma once

#include <QMargins>
#include <QMarginsF>
#include <functional>

class QWidget;

namespace vcl {

// The frame's left, top, right and bottom widths around window's client area, in the
// window's logical pixels: the window manager's record where there is one (kept in device
// pixels, so a scaled window's frame is a fraction of it), otherwise the toolkit's
// estimate (never negative). Known is false while neither has a frame to report.
QMarginsF WindowFrameExtents(QWidget* window, bool* known = nullptr);

// Calls frameChanged (from the event loop) whenever the window manager records new frame
// widths for window, and closeWhileBlocked when the manager asks window to close (its
// close button) while a modal window blocks it: the toolkit drops such a request, which
// would leave the program unable to end while a message box is open. One watch serves
// every window; it goes with the application.
void WatchWindowManager(QWidget* window, std::function<void()> frameChanged, std::function<void()> closeWhileBlocked);
void UnwatchWindowManager(QWidget* window);

}  // namespace vcl
