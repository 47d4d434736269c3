// SPDX-License-Identifier: MIT
// Published properties of the spin edit.
#include "Spin.h"
#include "Streaming.h"

namespace vcl {

// Value after the bounds it is limited to; a description's three are applied together
// once the spin edit is loaded, whatever their order (TRangePart).
void RegisterSpinClasses() {
    // The names passed to Publish must exist in the TWinControl table: PublishProp throws
    // EComponentError for one it cannot find, and RequireClassInfo throws EInvalidOperation when
    // the class itself has no entry.
    const TClassInfo& win = RequireClassInfo("TWinControl");
    // The order of the calls is the order of the table, and so the order in which WriteProps
    // writes the values. Reading does not depend on it for the three marked RangePart: a
    // description that gives Value = 15 above MinValue = 10 and MaxValue = 20 still has SetValue
    // called last, after both bounds.
    RegisterClass<TSpinEdit>("TSpinEdit")
        .Publish(win, {"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpContext"})
        .Bool("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect)
        .Default()
        .Publish(win, "Color")
        .Default()
        .Publish(win, {"DragCursor", "DragMode"})
        .Bool("EditorEnabled", &TSpinEdit::EditorEnabled, &TSpinEdit::SetEditorEnabled)
        .Default()
        .Publish(win, {"Enabled", "Font"})
        .Int("Increment", &TSpinEdit::Increment, &TSpinEdit::SetIncrement)
        .Default()
        .Int("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength)
        .Default()
        .Int("MaxValue", &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue)
        .Default()
        .RangePart(TRangePart::Max)
        .Int("MinValue", &TSpinEdit::MinValue, &TSpinEdit::SetMinValue)
        .Default()
        .RangePart(TRangePart::Min)
        .Publish(win, "ParentColor")
        .Publish(win, {"ParentFont", "ParentShowHint", "PopupMenu"})
        .Bool("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly)
        .Default()
        .Publish(win, {"ShowHint", "TabOrder", "TabStop"})
        .Int("Value", &TSpinEdit::Value, &TSpinEdit::SetValue)
        .Default()
        .RangePart(TRangePart::Value)
        .Publish(win, "Visible")
        .Event("OnChange", "TNotifyEvent", &TCustomEdit::OnChange, &TCustomEdit::SetOnChange)
        .Publish(win, {"OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
                       "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

}  // namespace vcl
