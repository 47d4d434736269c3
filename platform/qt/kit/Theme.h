// SPDX-License-Identifier: MIT
// Keeps the controls' widgets in step with the application's palette. The peers write the
// control's colours into their widgets' palettes, resolving system colours (clBtnFace,
// clWindow, ...) as they do; when the application's palette changes at run time (a dark
// theme switched on, another style), every live peer writes them again from the new
// palette and every control is repainted, so a control whose Color is a system colour
// follows the theme. Self-drawn controls resolve system colours as they paint.
#pragma once

namespace vcl {

class TControlPeer;

// The peers register themselves for their lifetime.
void WatchTheme(TControlPeer* peer);
void UnwatchTheme(TControlPeer* peer);

}  // namespace vcl
