// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// The standard controls: label, edit, button, check box, scroll bar, combo box and group
// box.
//
// Each control keeps its state here and raises its events itself, by one rule for code
// and user alike; the toolkit peer shows the state and reports what the user did through
// the methods marked "user action", which apply the same rule.
#pragma once

#include <memory>

#include "platform/kit/Controls.h"
#include "platform/kit/StringList.h"

namespace vcl {

// ---- Label -----------------------------------------------------------------------------

// A label may name a windowed control (FocusControl): its accelerator moves the focus
// there, and assistive technology announces that control by the label's text.
class TLabel : public TCustomLabel {
public:
    VCL_CONTROL_CLASS(TLabel, TCustomLabel)
    explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
    ~TLabel() override;
    String ClassName() const override { return "TLabel"; }

    // nullptr for none; forgotten when that control is freed.
    TWinControl* FocusControl() const { return FFocusControl; }
    void SetFocusControl(TWinControl* control);
    // User action: the label's accelerator was pressed. Focuses FocusControl when it
    // can take the focus; false when nothing was focused.
    bool AccelPressed();

protected:
    void Notification(TComponent* component, TOperation operation) override;
    void TextChanged() override;

private:
    void Relabel(TWinControl* control);
    TWinControl* FFocusControl = nullptr;
};

// The label whose FocusControl is control (the one that named it last), or nullptr.
TLabel* FocusLabelOf(const TWinControl* control);

// ---- Edit ------------------------------------------------------------------------------

class TCustomEdit : public TWinControl {
public:
    VCL_CONTROL_CLASS(TCustomEdit, TWinControl)
    explicit TCustomEdit(TComponent* owner);
    String ClassName() const override { return "TCustomEdit"; }

    // 0: no limit beyond the platform's 255 characters.
    Integer MaxLength() const { return FMaxLength; }
    void SetMaxLength(Integer v);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v);
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool v) { FAutoSelect = v; }

    // User action: the text in the widget is now text. Kept to MaxLength (255 when 0)
    // characters, whole ones; the widget then shows what is kept.
    void UserChangedText(const String& text);

    // Raised whenever Text changes, whoever changed it.
    VCL_EVENT(TNotifyEvent, OnChange)

protected:
    void TextChanged() override;
    virtual void Change();

private:
    Integer FMaxLength = 0;
    bool FReadOnly = false;
    bool FAutoSelect = true;
};

class TEdit : public TCustomEdit {
public:
    VCL_CONTROL_CLASS(TEdit, TCustomEdit)
    explicit TEdit(TComponent* owner) : TCustomEdit(owner) {}
    String ClassName() const override { return "TEdit"; }
};

// ---- Button ----------------------------------------------------------------------------

// OnClick (TControl) is raised when the user presses the button, by mouse or keyboard,
// and when code calls Click().
class TButton : public TWinControl {
public:
    VCL_CONTROL_CLASS(TButton, TWinControl)
    explicit TButton(TComponent* owner);
    String ClassName() const override { return "TButton"; }

protected:
};

// ---- Check box -------------------------------------------------------------------------

enum TCheckBoxState : Byte { cbUnchecked, cbChecked, cbGrayed };

// OnClick (TControl) is raised if and only if the state changes, by code or by the user.
class TCheckBox : public TWinControl {
public:
    VCL_CONTROL_CLASS(TCheckBox, TWinControl)
    explicit TCheckBox(TComponent* owner);
    String ClassName() const override { return "TCheckBox"; }

    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState v);
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool v) { FAllowGrayed = v; }
    // Where the box sits relative to its caption: taRightJustify puts the caption on
    // the right (the default), taLeftJustify on the left.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);

    // User action: one click on the box. Unchecked goes to grayed (when allowed) or
    // checked, checked to unchecked, grayed to checked.
    void Toggle();

protected:
private:
    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
    TAlignment FAlignment = taRightJustify;
};

// ---- Scroll bar ------------------------------------------------------------------------

enum TScrollBarKind : Byte { sbHorizontal, sbVertical };

class TScrollBar : public TWinControl {
public:
    VCL_CONTROL_CLASS(TScrollBar, TWinControl)
    explicit TScrollBar(TComponent* owner);
    String ClassName() const override { return "TScrollBar"; }

    // Changing the kind (outside loading) swaps width and height.
    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind v);
    Integer Min() const { return FMin; }
    Integer Max() const { return FMax; }
    Integer Position() const { return FPosition; }
    void SetMin(Integer v) { SetParams(FPosition, v, FMax); }
    void SetMax(Integer v) { SetParams(FPosition, FMin, v); }
    void SetPosition(Integer v) { SetParams(v, FMin, FMax); }
    // Sets all three at once: the position is limited to min..max; a range with
    // max < min raises EInvalidOperation and changes nothing. OnChange follows if and
    // only if the position changed.
    void SetParams(Integer position, Integer min, Integer max);
    // Steps of the arrow buttons and of clicks in the track; 1..32767, others ignored.
    Integer SmallChange() const { return FSmallChange; }
    void SetSmallChange(Integer v);
    Integer LargeChange() const { return FLargeChange; }
    void SetLargeChange(Integer v);

    // User action: arrows, track, thumb or keyboard moved the bar to position.
    void UserScrolledTo(int position);

    VCL_EVENT(TNotifyEvent, OnChange)

protected:
    virtual void Change();

private:
    TScrollBarKind FKind = sbHorizontal;
    Integer FMin = 0;
    Integer FMax = 100;
    Integer FPosition = 0;
    Integer FSmallChange = 1;
    Integer FLargeChange = 1;
};

// ---- Combo box -------------------------------------------------------------------------

// csDropDown and csSimple have an edit field; the others are pick-only lists (the
// owner-draw styles are shown as plain lists).
enum TComboBoxStyle : Byte { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TCustomComboBox : public TWinControl {
public:
    VCL_CONTROL_CLASS(TCustomComboBox, TWinControl)
    explicit TCustomComboBox(TComponent* owner);
    ~TCustomComboBox() override;
    String ClassName() const override { return "TCustomComboBox"; }

    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle v);
    bool Editable() const { return FStyle == csDropDown || FStyle == csSimple; }

    TStrings* Items() const { return FItems.get(); }
    void SetItems(const TStrings* items) { FItems->Assign(items); }
    // -1 (no selection) .. Count-1; any other value selects nothing. Never raises an
    // event: code that wants the consequences of a pick calls the handler itself.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);
    // Height of one row of the open list, in pixels; values below 1 are ignored.
    Integer ItemHeight() const { return FItemHeight; }
    void SetItemHeight(Integer v);
    // Rows the open list shows before it scrolls; values below 1 are ignored.
    Integer DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(Integer v);
    bool Sorted() const { return FItems->Sorted(); }
    void SetSorted(bool v) { FItems->SetSorted(v); }

    // User actions: picking an item from the list (or stepping to it with the keyboard)
    // and, in the styles with an edit field, typing.
    void UserPicked(int index);
    void UserChangedText(const String& text);

    VCL_EVENT(TNotifyEvent, OnChange)

protected:
    void TextChanged() override;
    virtual void Change();

private:
    void ItemsChanged();
    // Sets the selection and the text that goes with it, without any event.
    void Select(int index);

    std::unique_ptr<TStringList> FItems;
    TComboBoxStyle FStyle = csDropDown;
    int FItemIndex = -1;
    Integer FItemHeight = 16;
    Integer FDropDownCount = 8;
    bool FSelecting = false;  // the text is being set to match the selection
};

class TComboBox : public TCustomComboBox {
public:
    VCL_CONTROL_CLASS(TComboBox, TCustomComboBox)
    explicit TComboBox(TComponent* owner) : TCustomComboBox(owner) {}
    String ClassName() const override { return "TComboBox"; }
};

// ---- Group box -------------------------------------------------------------------------

// A captioned frame that holds controls; its children are placed relative to its own
// top-left corner.
class TCustomGroupBox : public TWinControl {
public:
    VCL_CONTROL_CLASS(TCustomGroupBox, TWinControl)
    explicit TCustomGroupBox(TComponent* owner);
    String ClassName() const override { return "TCustomGroupBox"; }

protected:
};

class TGroupBox : public TCustomGroupBox {
public:
    VCL_CONTROL_CLASS(TGroupBox, TCustomGroupBox)
    explicit TGroupBox(TComponent* owner) : TCustomGroupBox(owner) {}
    String ClassName() const override { return "TGroupBox"; }
};

}  // namespace vcl
