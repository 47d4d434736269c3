// SPDX-License-Identifier: MIT
// Backend side (Qt; depends on the core, never the other way).
// Hosting a self-drawn control in a widget of a Qt program: the widget is the control's
// only window. It paints the control in its own paintEvent (PaintHosted) and hands its own
// input to the control (THostInput); nothing of the platform lives inside it, no child
// widget and no window of ours.
//
// The widget attaches the control explicitly: the control's CreatePeer returns a THostPeer
// for that widget. The peer never moves, shows, hides, reparents or restyles the widget
// (the program's layout and the widget's owner decide those); it only asks it to repaint.
#pragma once

#include <QPalette>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include "platform/kit/Controls.h"
#include "Peer.h"
#include "Theme.h"

class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;

namespace vcl {

class THostPeer : public TControlPeer {
public:
    // widget must outlive the peer; it is not freed with it.
    THostPeer(TControl* control, QWidget* widget);
    ~THostPeer() override;

    // The control a host widget shows, or nullptr.
    static TControl* HostedControl(const QWidget* widget);

    void SyncAll() override {}
    void SyncBounds() override {}
    void SyncVisible() override {}
    void SyncEnabled() override {}
    void SyncFont() override {}
    void SyncColor() override {}
    void SyncParent() override {}
    // The widget answers context menu requests itself (THostInput).
    void SyncPopupMenu() override {}
    // Asks the widget to repaint (all of it, or a part), unless the widget is adjusting
    // the control for the paint it is about to do, or painting it (TQuiet).
    void Update() override;
    void UpdateRect(const TRect& rect) override;

    // While one lives, the control's changes ask for no repaint: the widget fits the
    // control to itself just before it paints.
    class TQuiet {
    public:
        explicit TQuiet(TControl* control);
        ~TQuiet();
        TQuiet(const TQuiet&) = delete;
        TQuiet& operator=(const TQuiet&) = delete;

    private:
        THostPeer* FPeer;
        bool FWas;
    };

private:
    bool FQuiet = false;
};

// While one lives, system colours (clBtnFace, clWindowText, clBtnHighlight, clBtnShadow,
// ...) resolve from the widget's own palette rather than the application's: its window's,
// its parent's, a style sheet's, in the colour group of its state (Disabled while it is
// disabled). In that palette the button colour is the widget's backgroundRole() and the
// window-text colour its foregroundRole(), so that a control's panel and text follow the
// roles Qt gives the widget.
class THostPalette {
public:
    explicit THostPalette(const QWidget& widget);
    // The same for a host that is no widget (a Qt Quick item): its palette, the roles of
    // its background and foreground, and the colour group of its state.
    THostPalette(const QPalette& palette, QPalette::ColorRole background, QPalette::ColorRole foreground,
                 QPalette::ColorGroup group);
    ~THostPalette();
    THostPalette(const THostPalette&) = delete;
    THostPalette& operator=(const THostPalette&) = delete;

    // The palette in force, or nullptr outside every host's paint.
    static const QPalette* Current();
    // What the palette in force is made of (its source palette's cache key, the roles and
    // the colour group), or nullptr outside every host's paint.
    static const TPaletteKey* CurrentKey();
    // The colour group a widget draws in now.
    static QPalette::ColorGroup GroupOf(const QWidget& widget);

private:
    QPalette FPalette;
    TPaletteKey FKey;
    const THostPalette* FPrevious;
};

// Paints the part of the control that the paint event exposes, in the widget's palette:
// onto its backing image (each of a few exposed rectangles on its own, PaintedRects),
// drawn on the widget; or, smooth, straight onto the widget with antialiased shapes and
// texts (TSmoothSurface). What the control changes of itself while it paints (its own
// size) asks for no repaint.
void PaintHosted(QWidget& widget, TControl& control, const QRegion& exposed, bool smooth = false);

// A host widget's input for its control: presses, releases, double clicks and moves as
// the control's mouse events and clicks; the context menu requests (the right button's,
// the menu key, Shift+F10) for its PopupMenu. Each returns whether the control took the
// event; the widget passes on what it did not take.
class THostInput {
public:
    explicit THostInput(TControl* control) : FControl(control) {}

    void Press(QMouseEvent* event);
    // widget may be freed by a handler; then the release ends there.
    void Release(QWidget& widget, QMouseEvent* event);
    void DoubleClick(QMouseEvent* event);
    void Move(QMouseEvent* event);
    bool ContextMenu(QWidget& widget, QContextMenuEvent* event);
    bool Key(QWidget& widget, QKeyEvent* event);

private:
    TControl* FControl;
    // A left press began on the widget (not the second press of a double click): the
    // release that follows is a click.
    bool FClickPending = false;
    // Some platforms send a context menu event for the menu key just before the key
    // press itself: the menu is shown once.
    bool FKeyMenuShown = false;
};

}  // namespace vcl
