// SPDX-License-Identifier: MIT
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
#include <cstddef>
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
    // Whether any of the control's widget lies inside its window's client area, as far as
    // its parents' rectangles leave it (cheaper than the visible region: siblings aside).
    // A control without a widget is taken as seen.
    static bool InSight(const TControl& control);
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

    // Lets go of the pixels; the next Fit makes the image again.
    void Release();
    std::size_t Bytes() const { return static_cast<std::size_t>(FImage.sizeInBytes()); }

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

// What a control holds for its paints and can let go of, since its next paint makes it
// again: the backing image of a control whose paint covers its whole rectangle (or that
// clears it first), and the surface's kept pictures.
class TPaintMemory {
public:
    virtual ~TPaintMemory();
    virtual std::size_t HeldBytes() const = 0;
    virtual void Release() = 0;
    // Whether what it was painted for can be seen now (a control scrolled out of its
    // window's view cannot).
    virtual bool InSight() const { return true; }
};

// The paint memory of every control is held within one budget for the process: a control
// that paints becomes the most recently used, and those used least recently let go of
// theirs while the total is above the budget. A control out of sight paints no more, so
// what it holds goes first; a window full of controls stays within the budget. Within the
// budget too, each paint lets the one used least recently go when it is out of sight, so
// that what is held follows the view (scrolled through, a long list keeps what shows).
class TPaintBudget {
public:
    static constexpr std::size_t kBytes = 2u << 20;
    // After a paint of memory (which may release now), with what it holds now.
    static void Painted(TPaintMemory* memory, bool releasable);
    // memory goes away, or holds nothing that may be released.
    static void Forget(TPaintMemory* memory);
    // What the memories the budget keeps hold together.
    static std::size_t HeldBytes();
};

}  // namespace vcl
