/*
 * Keeps the items of a popup menu and leaves showing them to a TMenuPeer. Items and menu point at
 * each other without ownership, so whichever is destroyed first unlinks itself from the other. A
 * change made through Add or Remove is passed on to the peer, and both popup calls settle
 * FPopupComponent before they go through Show.
 */
#include "Menus.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "Controls.h"
#include "qt/MenuPeer.h"
#include "qt/Peer.h"

namespace vcl {

struct TPopupMenuPrivate {
    explicit TPopupMenuPrivate(TPopupMenu* menu) : Peer(menu) {}
    TMenuPeer Peer;
};

// ---- TMenuItem ------------------------------------------------------------------------------

TMenuItem::~TMenuItem() {
    if (FMenu) FMenu->Remove(this);
}

TComponent* TMenuItem::ParentComponent() const { return FMenu; }

void TMenuItem::Click() {
    if (!FEnabled || IsLine()) return;
    FOnClick(this);
}

// ---- TPopupMenu -----------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), FPrivate(std::make_unique<TPopupMenuPrivate>(this)) {}

TPopupMenu::~TPopupMenu() {
    FPrivate.reset();  // closes a menu on the screen before its items are let go
    // The items may outlive the menu; with FMenu null, their destructors do not call back into it.
    for (TMenuItem* item : FItems) item->FMenu = nullptr;
    FItems.clear();
}

void TPopupMenu::Add(TMenuItem* item) {
    if (!item) throw EInvalidOperation("No menu item to add");
    // An item sits in one menu at a time. Adding it again to the same menu moves it to the end
    // instead of listing it twice.
    if (item->FMenu) item->FMenu->Remove(item);
    item->FMenu = this;
    FItems.push_back(item);
    FPrivate->Peer.ItemsChanged();
}

void TPopupMenu::Remove(TMenuItem* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FMenu = nullptr;
    // FPrivate is null once the menu's destructor has let the peer go.
    if (FPrivate) FPrivate->Peer.ItemsChanged();
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::Show(int screenX, int screenY) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw EInvalidOperation(Format("Menu '%s' needs the application object", {Name()}));
    FPrivate->Peer.Popup(QPoint(screenX, screenY));
}

void TPopupMenu::Popup(Integer x, Integer y) {
    // Forgets the control of an earlier PopupFor.
    FPopupComponent = nullptr;
    Show(x, y);
}

void TPopupMenu::PopupFor(TControl* control, Integer x, Integer y) {
    QPoint at(x, y);
    // x and y count from the control's own corner; without a widget they are taken as screen
    // coordinates.
    if (control && control->Peer() && control->Peer()->Widget()) at = control->Peer()->Widget()->mapToGlobal(at);
    FPopupComponent = control;
    // Asks to hear of the control's destruction, so that Notification can drop the pointer.
    if (control) FreeNotification(control);
    Show(at.x(), at.y());
}

TMenuPeer* TPopupMenu::Peer() const { return FPrivate ? &FPrivate->Peer : nullptr; }

}  // namespace vcl
