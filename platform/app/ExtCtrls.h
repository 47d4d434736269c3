// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// The extra controls: the panel and the radio group.
#pragma once

#include <memory>

#include "platform/kit/Controls.h"
#include "StdCtrls.h"
#include "platform/kit/StringList.h"

namespace vcl {

// A bevelled panel drawn by its own Paint. OnClick is raised when the user clicks it with
// the mouse; setting Color (or anything else) from code raises nothing.
class TPanel : public TCustomPanel {
public:
    VCL_CONTROL_CLASS(TPanel, TCustomPanel)
    explicit TPanel(TComponent* owner) : TCustomPanel(owner) {}
    String ClassName() const override { return "TPanel"; }
};

// A group box of radio buttons, one per item, of which at most one is selected.
// OnClick (TControl) is raised if and only if ItemIndex changes, by code or by the user.
class TCustomRadioGroup : public TCustomGroupBox {
public:
    VCL_CONTROL_CLASS(TCustomRadioGroup, TCustomGroupBox)
    explicit TCustomRadioGroup(TComponent* owner);
    ~TCustomRadioGroup() override;
    String ClassName() const override { return "TCustomRadioGroup"; }

    TStrings* Items() const { return FItems.get(); }
    void SetItems(const TStrings* items) { FItems->Assign(items); }
    // Limited to -1..Count-1. While a window description is being read the value is
    // kept as given (the items may come later) and limited once reading ends.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);
    // 1..16; the items fill the columns top to bottom, then left to right. Other values
    // are ignored.
    int Columns() const { return FColumns; }
    void SetColumns(int v);

    // User action: the user picked the radio button of item index.
    void UserPicked(int index) { SetItemIndex(index); }

protected:
    void Loaded() override;

private:
    void ItemsChanged();

    std::unique_ptr<TStringList> FItems;
    int FItemIndex = -1;
    int FColumns = 1;
};

class TRadioGroup : public TCustomRadioGroup {
public:
    VCL_CONTROL_CLASS(TRadioGroup, TCustomRadioGroup)
    explicit TRadioGroup(TComponent* owner) : TCustomRadioGroup(owner) {}
    String ClassName() const override { return "TRadioGroup"; }
};

// Where the buttons of a radio group go: the cell of each item inside the group, from
// the group's size, the height of its font's text, the item count and the columns.
// Kept apart from the widgets so that the arithmetic can be checked on its own.
TRect RadioButtonCell(int width, int height, int textHeight, int count, int columns, int index);

}  // namespace vcl
