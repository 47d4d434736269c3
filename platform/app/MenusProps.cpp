// SPDX-License-Identifier: MIT
// Published properties of the popup menu and its items. A menu holds the items read
// inside it, in order, and writes them inside itself.
#include "Menus.h"
#include "Streaming.h"

namespace vcl {

void RegisterMenusClasses() {
    RegisterClass<TMenuItem>("TMenuItem")
        .Str("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
        .Bool("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked)
        .Default(false)
        .Bool("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled)
        .Default(true)
        .Int("Tag", &TComponent::Tag, &TComponent::SetTag)
        .Default(0)
        .Event("OnClick", "TNotifyEvent", &TMenuItem::OnClick, &TMenuItem::SetOnClick);

    auto menu = RegisterClass<TPopupMenu>("TPopupMenu");
    menu.Int("Tag", &TComponent::Tag, &TComponent::SetTag).Default(0);
    menu.Info().InsertChild = [](TComponent& self, TComponent& child) {
        auto* item = dynamic_cast<TMenuItem*>(&child);
        if (!item) throw EComponentError("A TPopupMenu holds menu items only, not a " + child.ClassName());
        static_cast<TPopupMenu&>(self).Add(item);
    };
    menu.Info().GetChildren = [](TComponent& self, const TComponent& root) {
        std::vector<TComponent*> out;
        const auto& m = static_cast<TPopupMenu&>(self);
        for (int i = 0; i < m.Count(); ++i)
            if (m.Items(i)->Owner() == &root) out.push_back(m.Items(i));
        return out;
    };
}

}  // namespace vcl
