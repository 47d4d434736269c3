// Backend side. The Qt widget set: what the core's seam (../WidgetSet.h) asks of a toolkit,
// done with Qt, and the backing store and icon the core holds behind its interfaces.
// RegisterQtWidgetSet makes it the platform's toolkit; a program that links this backend
// gets it at start-up (Register.cpp).
#pragma once

#include <QIcon>
#include <QImage>
#include <QRect>
#include <optional>

#include "platform/kit/WidgetSet.h"
#include "BackingImage.h"
#include "QtSurface.h"

namespace vcl {

class TForm;
class TIcon;

// The backing image of a control drawn by its own code (the part of it that can be
// seen), and the surface that paints on it.
class TQtBackingStore : public TWSBackingStore {
public:
    TDrawSurface* BeginDrawing(const TControl& control, bool opaque) override;
    TDrawSurface* BeginPaint(const TControl& control, bool opaque) override;
    void End() override { Surface.End(); }

    TBackingImage Backing;
    TQtSurface Surface;
    // What the paint being served exposes, in the control's coordinates.
    std::optional<QRect> Exposed;
    // The area (control coordinates) and colour of the last fill of the whole control.
    QRect Erased;
    QColor ErasedColor;
};

// The images of an icon.
class TQtIcon : public TWSIcon {
public:
    TPoint Size() const override { return {FSize.width(), FSize.height()}; }
    QIcon Icon;
    QSize FSize;
};

// The icon's images for Qt (a null icon when it has none).
QIcon QtIconOf(const TIcon& icon);

void RegisterQtWidgetSet();

}  // namespace vcl
