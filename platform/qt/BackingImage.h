// Backend side (Qt; depends on the core, never the other way).
// The backing image of a control drawn by its own code. It holds the pixels of the part of
// the control that can be seen (on screen: its intersection with its window's client area
// and with what the paint being served exposes), never more, so that a control of any size
// up to the coordinate limit costs what it shows, in time and in memory. The canvas keeps
// the control's coordinates; the surface moves them onto the image.
#pragma once

#include <QImage>
#include <QRect>
#include <optional>

#include "QtSurface.h"

namespace vcl {

class TControl;

class TBackingImage {
public:
    // Without a window on screen a control shows at most this much of itself, from its
    // top-left corner, as the largest screen would.
    static constexpr int kMaxOffscreenSide = 8192;

    // The part of control that can be seen now, in its coordinates: where its widget is
    // shown, what its window leaves visible, cut to exposed when a paint exposes only
    // that; otherwise its own rectangle within kMaxOffscreenSide.
    static QRect VisiblePart(const TControl& control, const std::optional<QRect>& exposed = std::nullopt);

    // Makes the image cover part of a control of the given size. Pixels of the old part
    // that the new one keeps stay (an opaque control keeps what it drew); the rest starts
    // as background: what a full-size image would hold there (the last fill that covered
    // the whole control), or transparent.
    void Fit(const QRect& part, QSize control, QColor background);
    QSize ControlSize() const { return FControl; }
    // Starts painting the image through surface, in the control's coordinates.
    void Begin(TQtSurface& surface);

    QImage& Image() { return FImage; }
    const QImage& Image() const { return FImage; }
    // Where the image lies in the control.
    QRect Part() const { return FPart; }

private:
    QImage FImage;
    QRect FPart;
    QSize FControl;
};

}  // namespace vcl
