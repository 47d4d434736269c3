// SPDX-License-Identifier: MIT
// Painting a control inside a Qt Quick item: the control's own paint, through the Qt
// surface into an image of the item's size at the window's device pixel ratio, or
// (smooth) through an antialiased surface straight onto the item's painter.
#pragma once

#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>

#include "platform/kit/Classes.h"
#include "platform/kit/Controls.h"
#include "platform/qt/kit/QtSurface.h"
#include "platform/qt/kit/SmoothSurface.h"

namespace lxq {

inline void PaintControl(const QQuickItem& item, vcl::TControl& control, QPainter& painter, bool smooth) {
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
