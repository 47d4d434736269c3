// SPDX-License-Identifier: MIT
#include "Menus.h"

#include <algorithm>

#include "platform/kit/Controls.h"
#include "AppWidgetSet.h"

namespace vcl {

// Keeps a popup menu, its items and the toolkit peer that displays them in step. The menu's list
// and each item's FMenu point at each other without owning, so Add, Remove and both destructors
// change the two sides together. Add and Remove then tell the peer, while Popup and PopupFor both
// end in Show, which needs one.
struct TPopupMenuPrivate {
    explicit TPopupMenuPrivate(TPopupMenu* menu)
        : Peer(AppWidgetSet() ? AppWidgetSet()->CreateMenuPeer(menu) : nullptr) {}
    std::unique_ptr<TWSMenu> Peer;  // nullptr without a toolkit
};

// ---- TMenuItem ------------------------------------------------------------------------------

TMenuItem::~TMenuItem() {
    // Leaves the menu first, so that its list never keeps a pointer to a freed item.
    if (FMenu) FMenu->Remove(this);
}

TComponent* TMenuItem::ParentComponent() const { return FMenu; }

void TMenuItem::Click() {
    if (!FEnabled || IsLine()) return;
    FOnClick(this);
}

// ---- TPopupMenu -----------------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* owner) : TContextMenu(owner), FPrivate(std::make_unique<TPopupMenuPrivate>(this)) {}

TPopupMenu::~TPopupMenu() {
    FPrivate.reset();  // closes a menu on the screen before its items are let go
    // An item may outlive the menu; with FMenu null its destructor does not call back into a freed
    // one.
    for (TMenuItem* item : FItems) item->FMenu = nullptr;
    FItems.clear();
}

void TPopupMenu::Add(TMenuItem* item) {
    if (!item) throw EInvalidOperation("No menu item to add");
    // Adding an item already held here moves it to the end: A, B, C becomes B, C, A.
    if (item->FMenu) item->FMenu->Remove(item);
    item->FMenu = this;
    FItems.push_back(item);
    if (FPrivate->Peer) FPrivate->Peer->ItemsChanged();
}

void TPopupMenu::Remove(TMenuItem* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FMenu = nullptr;
    // FPrivate is null once the destructor has reset it.
    if (FPrivate && FPrivate->Peer) FPrivate->Peer->ItemsChanged();
}

void TPopupMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    // Pairs with FreeNotification in PopupFor, so PopupComponent does not dangle when the control
    // is freed.
    if (operation == opRemove && component == FPopupComponent) FPopupComponent = nullptr;
}

void TPopupMenu::Show(int screenX, int screenY) {
    if (!FPrivate->Peer || !AppWidgetSet()->CanShowWindows())
        throw EInvalidOperation(Format("Menu '%s' needs the application object", {Name()}));
    FPrivate->Peer->Popup(TPoint{screenX, screenY});
}

void TPopupMenu::Popup(Integer x, Integer y) {
    // A menu shown at a plain screen position belongs to no control, so the previous one is
    // forgotten.
    FPopupComponent = nullptr;
    Show(x, y);
}

void TPopupMenu::PopupFor(TControl* control, Integer x, Integer y) {
    TPoint at{x, y};
    if (control && control->Peer()) at = control->Peer()->ClientToScreen(at);
    FPopupComponent = control;
    if (control) FreeNotification(control);
    Show(at.X, at.Y);
}

TWSMenu* TPopupMenu::Peer() const { return FPrivate ? FPrivate->Peer.get() : nullptr; }

}  // namespace vcl
