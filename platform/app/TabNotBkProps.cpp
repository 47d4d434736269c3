// SPDX-License-Identifier: MIT
// Published properties of the tabbed notebook and its pages. The pages are written as
// unnamed child objects of the notebook (object TTabPage ... end), in page order; a
// page read inside a notebook joins it by becoming its child.
#include "Streaming.h"
#include "TabNotBk.h"

namespace vcl {

void RegisterTabNotBkClasses() {
    const TClassInfo& win = RequireClassInfo("TWinControl");
    const TClassInfo& font = RequireClassInfo("TFont");

    // A page fills its notebook, which also decides whether it is shown: neither its
    // bounds nor its visibility are stored.
    RegisterClass<TTabPage>("TTabPage").Publish(win, {"Tag", "Caption", "HelpContext", "Hint"});

    auto notebook = RegisterClass<TTabbedNotebook>("TTabbedNotebook");
    notebook
        .Publish(win,
                 {"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpContext", "Align", "Enabled", "Font"})
        .Int("PageIndex", &TTabbedNotebook::PageIndex, &TTabbedNotebook::SetPageIndex)
        .Range(INT16_MIN, INT16_MAX, "Integer")
        .Default()
        // The pages are their own objects (object TTabPage ... end), so their list is not a
        // property here: setting it would free pages the description itself created.
        .Publish(win, {"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"})
        .Object("TabFont", font, &TTabbedNotebook::TabFont)
        .Publish(win, {"TabOrder", "TabStop"})
        .Publish(win, "Visible")
        .Event("OnChange", "TPageChangeEvent", &TTabbedNotebook::OnChange, &TTabbedNotebook::SetOnChange)
        .Publish(win, {"OnClick", "OnEnter", "OnExit"});
    // Only pages are placed in a notebook: a control it held itself would not be written.
    notebook.Info().InsertChild = [](TComponent& self, TComponent& child) {
        auto* control = dynamic_cast<TControl*>(&child);
        if (!control) return;
        if (!dynamic_cast<TTabPage*>(control))
            throw EInvalidOperation("TTabbedNotebook cannot hold the control " +
                                    (child.Name().empty() ? String("of class ") + child.ClassName() : child.Name()) +
                                    "; place it in a page");
        control->SetParent(static_cast<TTabbedNotebook*>(&self));
    };
    notebook.Info().GetChildren = [](TComponent& self, const TComponent&) {
        auto& nb = static_cast<TTabbedNotebook&>(self);
        std::vector<TComponent*> pages;
        for (int i = 0; i < nb.PageCount(); ++i) pages.push_back(nb.Page(i));
        return pages;
    };
}

}  // namespace vcl
