// SPDX-License-Identifier: MIT
// Painting a control inside a Qt Quick item: the control's own paint, in the item's
// palette, through the Qt surface into an image of the item's size at the window's device
// pixel ratio, or (smooth) through an antialiased surface straight onto the item's painter.
#pragma once

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>

#include "platform/kit/Classes.h"
#include "platform/kit/Controls.h"
#include "platform/qt/kit/HostPeer.h"
#include "platform/qt/kit/QtSurface.h"
#include "platform/qt/kit/SmoothSurface.h"
#include "QuickPalette.h"

namespace lxq {

// The palette an item draws in: its own (QML's `palette`, which inherits its parent
// item's, its window's and the application's; see QuickPalette.h).
QPalette ItemPalette(const QQuickItem& item);

// The colour group an item draws in now: Disabled while it is disabled, Inactive while its
// window is, as a widget's.
inline QPalette::ColorGroup ItemGroup(const QQuickItem& item) {
    if (!item.isEnabled()) return QPalette::Disabled;
    return item.window() && !item.window()->isActive() ? QPalette::Inactive : QPalette::Active;
}

// Paints the control in the item's palette, in which the button colour is the item's
// background role and the window text its foreground role (the same mapping as a host
// widget's: see vcl::THostPalette).
inline void PaintControl(const QQuickItem& item, vcl::TControl& control, QPainter& painter, bool smooth,
                         QPalette::ColorRole background, QPalette::ColorRole foreground) {
    const vcl::THostPalette palette(ItemPalette(item), background, foreground, ItemGroup(item));
    vcl::TDrawSurface* const before = control.DrawSurface();
    if (smooth) {
        vcl::TSmoothSurface surface(painter);
        control.SetDrawSurface(&surface);
        vcl::Guarded([&] { control.PaintNow(); });
        control.SetDrawSurface(before);
        return;
    }
    const double ratio = item.window() ? item.window()->effectiveDevicePixelRatio() : 1.0;
    const QSize size(control.Width(), control.Height());
    if (size.isEmpty()) return;
    QImage image(
        QSize(static_cast<int>(std::ceil(size.width() * ratio)), static_cast<int>(std::ceil(size.height() * ratio))),
        QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        vcl::TQtSurface surface;
        surface.Begin(&image, QPoint(), size);
        control.SetDrawSurface(&surface);
        vcl::Guarded([&] { control.PaintNow(); });
        control.SetDrawSurface(before);
        surface.End();
    }
    painter.drawImage(QPointF(0, 0), image);
}

}  // namespace lxq
