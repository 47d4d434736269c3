// SPDX-License-Identifier: MIT
// Backend side. The Qt application widget set (the event loop, message boxes, dialogs,
// icons, the peers of popup menus) and the Qt peers of the standard controls, labels and
// forms, registered with the Qt widget set for their control classes.
#pragma once

#include <QIcon>
#include <QSize>

#include "platform/app/AppWidgetSet.h"

namespace vcl {

class TIcon;

// The images of an icon.
class TQtIcon : public TWSIcon {
public:
    TPoint Size() const override { return {FSize.width(), FSize.height()}; }
    QIcon Icon;
    QSize FSize;
};

// The icon's images for Qt (a null icon when it has none).
QIcon QtIconOf(const TIcon& icon);

// Makes the Qt widget set the platform's toolkit (RegisterQtWidgetSet), registers the
// peer classes of the standard controls and forms with it, and registers the Qt
// application widget set. A program that builds windows of the platform calls it once at
// start-up, before it makes its first control; calling it again does no more.
void RegisterQtApplication();

}  // namespace vcl
