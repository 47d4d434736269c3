// Backend side (Qt; depends on the core, never the other way).
// The backing image of a control drawn by its own code. It holds the pixels of the part of
// the control that can be seen (on screen: its intersection with its window's client area),
// never more, and a paint redraws only what it exposes of it, so that a control of any size
// up to the coordinate limit costs what it shows, in time and in memory. The canvas keeps
// the control's coordinates; the surface moves them onto the image.
//
// The image is made at the device pixel ratio of the control's widget: it holds the device
// pixels from SnapToDevice(part's left and top) to SnapToDevice(part's right and bottom),
// and carries the ratio, so that it is drawn one to one onto the screen's pixels.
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
    // shown, what its window leaves visible; otherwise its own rectangle within
    // kMaxOffscreenSide.
    static QRect VisiblePart(const TControl& control);
    // The device pixel ratio the control is shown at: its widget's (its window's screen's)
    // while the widget is shown, otherwise 1.
    static double DeviceRatio(const TControl& control);

    // Makes the image cover part of a control of the given size. Pixels of the old part
    // that the new one keeps stay (an opaque control keeps what it drew); the rest starts
    // as background: what a full-size image would hold there (the last fill that covered
    // the whole control), or transparent.
    // At another ratio than before the image starts anew, all background.
    // Pixels not kept start as background, those inside erased (control coordinates) as
    // erasedColor.
    void Fit(const QRect& part, QSize control, QColor background, double ratio = 1.0, const QRect& erased = QRect(),
             QColor erasedColor = QColor());
    double Ratio() const { return FRatio; }
    // Where the image's top-left pixel lies in the control, in logical (fractional) units.
    QPointF LogicalOrigin() const;
    QSize ControlSize() const { return FControl; }
    // Starts painting the image through surface, in the control's coordinates; with
    // exposed, a paint that changes only that part of the control.
    void Begin(TQtSurface& surface, const std::optional<QRect>& exposed = std::nullopt);

    // Makes the pixels of the part of the control that exposed covers (all without it)
    // transparent.
    void Clear(const std::optional<QRect>& exposed = std::nullopt);

    QImage& Image() { return FImage; }
    const QImage& Image() const { return FImage; }
    // Where the image lies in the control.
    QRect Part() const { return FPart; }

private:
    QImage FImage;
    QRect FPart;
    QSize FControl;
    double FRatio = 1.0;
};

}  // namespace vcl
