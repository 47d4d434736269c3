// SPDX-License-Identifier: MIT
// Backend side (Qt; depends on the core, never the other way).
// The toolkit side of the popup menu: a QMenu made afresh from the menu's items each time
// it is shown, and the filter through which a control's widget turns the user's context
// menu requests into the control's ContextPopup.
#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>

#include "platform/app/Menus.h"
#include "platform/app/AppWidgetSet.h"

namespace vcl {

class TControl;

class TMenuPeer : public TWSMenu {
public:
    explicit TMenuPeer(TPopupMenu* menu) : FMenu(menu) {}
    ~TMenuPeer() override;
    TMenuPeer(const TMenuPeer&) = delete;
    TMenuPeer& operator=(const TMenuPeer&) = delete;

    // Rebuilds the QMenu from the items and shows it at the screen position.
    void Popup(const QPoint& global);
    void Popup(TPoint screen) override { Popup(QPoint(screen.X, screen.Y)); }
    // The items changed: a menu on the screen is closed, so that no action outlives its
    // item.
    void ItemsChanged() override;
    // The QMenu last shown (nullptr before the first Popup).
    QMenu* Widget() const { return FWidget.data(); }

private:
    TPopupMenu* FMenu;
    QPointer<QMenu> FWidget;
};

// Installed on every control's widget: a right click (the toolkit's context menu event),
// the menu key or Shift+F10 shows the control's PopupMenu; without one the widget keeps
// its own behaviour.
class TContextMenuFilter : public QObject {
public:
    TContextMenuFilter(TControl* control, QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TControl* FControl;
    // Some platforms send a context menu event for the menu key just before the key
    // press itself: the menu is shown once.
    bool FKeyMenuShown = false;
};

}  // namespace vcl
