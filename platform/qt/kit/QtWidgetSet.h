// SPDX-License-Identifier: MIT
// Backend side. The Qt widget set: what the controls' seam (platform/kit/WidgetSet.h) asks
// of a toolkit, done with Qt, and the backing store the core holds behind its interface.
// RegisterQtWidgetSet makes it the platform's toolkit, serving every control with the
// kit's peers: the widget of a self-drawn control and a plain container. The peers of the
// standard controls and forms come with RegisterQtApplication (../app/QtApplication.h).
#pragma once

#include <QImage>
#include <QRect>
#include <memory>
#include <optional>

#include "platform/kit/WidgetSet.h"
#include "BackingImage.h"
#include "QtSurface.h"

namespace vcl {

// The backing image of a control drawn by its own code (the part of it that can be
// seen), and the surface that paints on it.
// Its memory is held within the process's budget (TPaintBudget). The surface (its painter,
// its text caches, its kept pictures) is made by the first paint or drawing and goes with
// the image when the budget lets the image go: a control out of view holds neither.
class TQtBackingStore : public TWSBackingStore, public TPaintMemory {
public:
    TDrawSurface* BeginDrawing(const TControl& control, bool opaque) override;
    TDrawSurface* BeginPaint(const TControl& control, bool opaque) override;
    void End() override;
    std::size_t HeldBytes() const override { return Backing.Bytes() + (FSurface ? FSurface->PieceBytes() : 0); }
    void Release() override;
    // The surface, made now if it was not yet (or was let go).
    TQtSurface& Surface();
    // The surface, or nullptr while there is none.
    TQtSurface* MadeSurface() const { return FSurface.get(); }
    bool InSight() const override { return !Owner || TBackingImage::InSight(*Owner); }
    // The control served (set by its first paint).
    const TControl* Owner = nullptr;
    // Whether the paint being served may let go of the image afterwards: a control that
    // covers its whole rectangle, or clears it, draws it anew.
    bool Releasable = false;
    bool InPaint = false;

    TBackingImage Backing;
    // What the paint being served exposes, in the control's coordinates.
    std::optional<QRect> Exposed;
    // The area (control coordinates) and colour of the last fill of the whole control.
    QRect Erased;
    QColor ErasedColor;

private:
    std::unique_ptr<TQtSurface> FSurface;
};

// Makes the Qt widget set the platform's toolkit; a program (or a library) calls it before
// it makes its first control. Calling it again only makes it the toolkit again.
void RegisterQtWidgetSet();

}  // namespace vcl
