// What the window manager says its frame around a top-level window measures, and word
// when that changes.
//
// On X11 this is the window manager's own record (_NET_FRAME_EXTENTS), read from the
// server: the toolkit's estimate, worked out from the tree of windows, can be caught half
// way through the manager's reparenting (a frame not yet placed, or placed at the
// client's own position) and is then wrong until something else moves the window.
#pragma once

#include <QMargins>
#include <functional>

class QWidget;

namespace vcl {

// The frame's left, top, right and bottom widths around window's client area: the
// window manager's record where there is one, otherwise the toolkit's estimate (never
// negative). Known is false while neither has a frame to report.
QMargins WindowFrameExtents(QWidget* window, bool* known = nullptr);

// Calls changed (from the event loop) whenever the window manager records new frame
// widths for window. One watch serves every window; it goes with the application.
void WatchFrameExtents(QWidget* window, std::function<void()> changed);
void UnwatchFrameExtents(QWidget* window);

}  // namespace vcl
