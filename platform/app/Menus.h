// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// Menus: the popup menu a control shows when the user asks for its context menu, and its
// items.
//
//   object PopupMenu1: TPopupMenu
//     object mniReset: TMenuItem
//       Caption = 'Reset'
//       OnClick = mniResetClick
//     end
//     object N1: TMenuItem
//       Caption = '-'
//     end
//   end
//
// A control names its menu in its PopupMenu property (PopupMenu = PopupMenu1). Items are
// components of the form, held by their menu in order; an item whose caption is "-" is a
// separator line.
#pragma once

#include <memory>
#include <vector>

#include "platform/kit/Classes.h"
#include "platform/kit/Controls.h"

namespace vcl {

class TControl;
class TPopupMenu;
class TWSMenu;
struct TPopupMenuPrivate;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner) : TComponent(owner) {}
    ~TMenuItem() override;
    String ClassName() const override { return "TMenuItem"; }

    // The text shown; "&" marks the next character as the item's access key, "-" alone
    // makes the item a separator.
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& caption) { FCaption = caption; }
    bool IsLine() const { return FCaption == "-"; }
    // A disabled item is shown greyed and cannot be chosen.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v) { FEnabled = v; }
    // A checked item shows a check mark; choosing it does not toggle it by itself.
    bool Checked() const { return FChecked; }
    void SetChecked(bool v) { FChecked = v; }

    // The menu that holds the item, or nullptr.
    TPopupMenu* Menu() const { return FMenu; }
    TComponent* ParentComponent() const override;

    // Raises OnClick, as choosing the item does; nothing for a disabled item or a line.
    virtual void Click();

    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent handler) { FOnClick = std::move(handler); }

private:
    friend class TPopupMenu;
    String FCaption;
    bool FEnabled = true;
    bool FChecked = false;
    TPopupMenu* FMenu = nullptr;
    TNotifyEvent FOnClick;
};

class TPopupMenu : public TContextMenu {
public:
    explicit TPopupMenu(TComponent* owner);
    ~TPopupMenu() override;
    String ClassName() const override { return "TPopupMenu"; }

    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int index) const { return FItems.at(static_cast<size_t>(index)); }
    // Appends item (taking it from the menu that held it before); the menu holds, the
    // item's owner frees.
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);

    // Shows the menu with its top-left corner at (x, y) on the screen; it stays open
    // until the user chooses an item or closes it (the call returns at once). Raises
    // EInvalidOperation without an application object to show it with.
    void Popup(Integer x, Integer y);
    // The control whose context menu request showed the menu last, or nullptr.
    TControl* PopupComponent() const { return FPopupComponent; }

    // Shows the menu for a control's context menu request at (x, y) in its coordinates.
    void PopupFor(TControl* control, Integer x, Integer y) override;

    // The toolkit peer (tests choose items through its widget as the user would).
    TWSMenu* Peer() const;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void Show(int screenX, int screenY);

    std::vector<TMenuItem*> FItems;
    TControl* FPopupComponent = nullptr;
    std::unique_ptr<TPopupMenuPrivate> FPrivate;
};

}  // namespace vcl
