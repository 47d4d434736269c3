// SPDX-License-Identifier: MIT
// The palette of a Qt Quick item as a QPalette, and the application palette's changes
// brought to the items' windows.
#pragma once

#include <QPalette>
#include <QQuickItem>

namespace lxq {

// The item's palette (QML's `palette`: its own colours, else its parent item's, its
// window's, the application's), read through its meta-object, since the palette's type
// is no public API; the roles the controls draw with.
QPalette ItemPalette(const QQuickItem& item);

// Keeps the item's palette following the application's. Qt Quick (6.4) brings a change
// of the application palette to a window's palette but not on to the items' palettes
// below it; so when the application palette changes, each watched item's window (or the
// item, outside a window) is given the new colour of every role that changed and that it
// holds at the old or the new value, which Qt Quick passes on to the items (and their
// paletteChanged). Colours a program set to something else stay as set. Call once per
// item; it is forgotten when it is destroyed.
void FollowApplicationPalette(QQuickItem* item);

}  // namespace lxq
