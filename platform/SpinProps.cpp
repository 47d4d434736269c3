// Published properties of the spin edit.
#include "Spin.h"
#include "Streaming.h"

namespace vcl {

// Value last: the bounds it is limited to come before it.
void RegisterSpinClasses() {
    // TWinControl must be registered before this runs, since the inherited properties are
    // published from its class info. Default applies to the property named last, which is why
    // Color, ParentColor and TabStop are each published in a call of their own. With MaxValue 60,
    // MinValue 10 and Value 50 stored in this order, 50 meets the bounds 10 and 60, not the
    // initial ones. A new property that limits Value has to go in front of it too.
    const TClassInfo& win = RequireClassInfo("TWinControl");
    RegisterClass<TSpinEdit>("TSpinEdit")
        .Publish(win, {"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpContext"})
        .Bool("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect)
        .Default(true)
        .Publish(win, "Color")
        .Default(clWindow)
        .Publish(win, {"DragCursor", "DragMode"})
        .Bool("EditorEnabled", &TSpinEdit::EditorEnabled, &TSpinEdit::SetEditorEnabled)
        .Default(true)
        .Publish(win, {"Enabled", "Font"})
        .Int("Increment", &TSpinEdit::Increment, &TSpinEdit::SetIncrement)
        .Default(1)
        .Int("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength)
        .Default(0)
        .Int("MaxValue", &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue)
        .Default(0)
        .Int("MinValue", &TSpinEdit::MinValue, &TSpinEdit::SetMinValue)
        .Default(0)
        .Publish(win, "ParentColor")
        .Default(false)
        .Publish(win, {"ParentFont", "ParentShowHint"})
        .Bool("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly)
        .Default(false)
        .Publish(win, {"ShowHint", "TabOrder"})
        .Publish(win, "TabStop")
        .Default(true)
        .Int("Value", &TSpinEdit::Value, &TSpinEdit::SetValue)
        .Default(0)
        .Publish(win, "Visible")
        .Event("OnChange", "TNotifyEvent", &TCustomEdit::OnChange, &TCustomEdit::SetOnChange)
        .Publish(win, {"OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
                       "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

}  // namespace vcl
