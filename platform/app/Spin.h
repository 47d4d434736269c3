// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// The spin edit: an edit for whole numbers with up and down buttons.
#pragma once

#include "StdCtrls.h"

namespace vcl {

// The text is the truth: Value is read from it, and OnChange (TCustomEdit) is raised
// exactly when the text changes. The bounds do not stop typing; a number typed outside
// them is corrected to the nearer bound when the control loses the focus. Equal bounds
// mean no limit.
class TSpinEdit : public TCustomEdit {
public:
    VCL_CONTROL_CLASS(TSpinEdit, TCustomEdit)
    explicit TSpinEdit(TComponent* owner);
    String ClassName() const override { return "TSpinEdit"; }

    // The text as a decimal number; MinValue when it is not one (empty, a lone sign,
    // out of the 32-bit range).
    Longint Value() const;
    // Writes the decimal text of value, limited to MinValue..MaxValue unless the bounds
    // are equal.
    void SetValue(Longint value);
    // The bounds only limit later assignments and the correction on leaving; setting
    // them leaves the text alone.
    Longint MinValue() const { return FMinValue; }
    void SetMinValue(Longint v) { FMinValue = v; }
    Longint MaxValue() const { return FMaxValue; }
    void SetMaxValue(Longint v) { FMaxValue = v; }
    Longint Increment() const { return FIncrement; }
    void SetIncrement(Longint v) { FIncrement = v; }
    // False: the text cannot be typed, only stepped.
    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool v);

    // value limited to the bounds (unchanged when they are equal); bounds the wrong way
    // round (MinValue above MaxValue) limit it to MaxValue..MinValue.
    Longint CheckValue(Longint value) const;

    // User actions: the up and down keys and buttons. Value plus or minus Increment, as
    // SetValue writes it; nothing happens when the control is read-only.
    void UpClick();
    void DownClick();

    void DoExit() override;

protected:
private:
    void Step(long long delta);

    Longint FMinValue = 0;
    Longint FMaxValue = 0;
    Longint FIncrement = 1;
    bool FEditorEnabled = true;
};

}  // namespace vcl
