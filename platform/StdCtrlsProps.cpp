// Published properties of the standard controls and of the extra controls (panel, radio
// group), each class in its own published order.
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "Streaming.h"

namespace vcl {

namespace {

// Only names are listed, no numbers, so a name's position is what ties it to its enumerator:
// cbGrayed, at index 2, stands for the value 2. Keep these tables in the order of the enumerations
// they describe.
const TEnumInfo kCheckBoxState{"TCheckBoxState", {"cbUnchecked", "cbChecked", "cbGrayed"}};
const TEnumInfo kScrollBarKind{"TScrollBarKind", {"sbHorizontal", "sbVertical"}};
// The owner-drawn styles come last, after the three that begin with csDropDown; a style inserted
// in between would shift the meaning of the names behind it.
const TEnumInfo kComboBoxStyle{"TComboBoxStyle",
                               {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"}};

// What every control publishes first; windowed ones add their help context.
const std::initializer_list<std::string_view> kPlacement{"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint"};

}  // namespace

// Registers the label, edit, button, check box, scroll bar, combo box and group box. The info of
// TWinControl, TCustomLabel, TStrings and TCustomPanel must exist by then; the last is needed only
// for the check box's Alignment. In each chain the order of the calls is the published order, and
// a Default, Range or NeverStored qualifies the property named just before it.
void RegisterStdCtrlsClasses() {
    // Publish picks properties out of this info by name, so a name listed with win has to be known
    // to TWinControl. Properties that a class adds itself are given with their own getter and
    // setter instead.
    const TClassInfo& win = RequireClassInfo("TWinControl");
    const TClassInfo& label = RequireClassInfo("TCustomLabel");
    // Describes the type of the combo box's Items. That property is registered with a getter only,
    // so the list object itself cannot be replaced through it, only its contents changed.
    const TClassInfo& strings = RequireClassInfo("TStrings");

    // The label draws on TCustomLabel's info, not TWinControl's, and publishes no HelpContext,
    // TabOrder or TabStop. FocusControl refers to another component, so it is registered through
    // Component; it splits the list in two to keep its place between Enabled and Font.
    RegisterClass<TLabel>("TLabel")
        .Publish(label, kPlacement)
        .Publish(label, {"Align", "Alignment", "AutoSize", "Caption", "Color", "DragCursor", "DragMode", "Enabled"})
        .Component("FocusControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
        .Publish(label, {"Font", "ParentColor", "ParentFont", "ParentShowHint", "ShowAccelChar", "ShowHint",
                         "Transparent", "Visible", "WordWrap", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver",
                         "OnEndDrag", "OnMouseDown", "OnMouseMove", "OnMouseUp"});

    // The lists break off wherever a property needs its own accessors or a default. ParentColor
    // stands alone so that the false after it applies to it, and TabStop ends its list so that the
    // true does. Joining or reordering these lists would give the default to another property.
    RegisterClass<TEdit>("TEdit")
        .Publish(win, kPlacement)
        .Publish(win, "HelpContext")
        .Bool("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect)
        .Default(true)
        .Publish(win, {"Color", "DragCursor", "DragMode", "Enabled", "Font"})
        .Int("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength)
        .Default(0)
        .Publish(win, "ParentColor")
        .Default(false)
        .Publish(win, {"ParentFont", "ParentShowHint"})
        .Bool("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly)
        .Default(false)
        .Publish(win, {"ShowHint", "TabOrder", "TabStop"})
        .Default(true)
        .Publish(win, {"Text", "Visible"})
        .Event("OnChange", "TNotifyEvent", &TCustomEdit::OnChange, &TCustomEdit::SetOnChange)
        .Publish(win, {"OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
                       "OnMouseDown", "OnMouseMove", "OnMouseUp"});

    // TabStop has to stay the last name in its list, because the true that follows belongs to it.
    // A name appended there would take over that default. The button publishes neither Color nor
    // ParentColor, nor OnDblClick.
    RegisterClass<TButton>("TButton")
        .Publish(win, kPlacement)
        .Publish(win, {"HelpContext", "Caption", "DragCursor", "DragMode", "Enabled", "Font", "ParentFont",
                       "ParentShowHint", "ShowHint", "TabOrder", "TabStop"})
        .Default(true)
        .Publish(win, {"Visible", "OnClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
                       "OnMouseDown", "OnMouseMove", "OnMouseUp"});

    // Alignment borrows its table of names from the panel's property of the same name. Both the
    // property found and its Enum are dereferenced at once, so TCustomPanel must already be
    // registered with Alignment as an enumerated property. Checked has two values and State three,
    // so a grayed box can be told apart only through State.
    RegisterClass<TCheckBox>("TCheckBox")
        .Publish(win, kPlacement)
        .Publish(win, "HelpContext")
        .Enum("Alignment", *RequireClassInfo("TCustomPanel").FindProp("Alignment")->Enum, &TCheckBox::Alignment,
              &TCheckBox::SetAlignment)
        .Default(taRightJustify)
        .Bool("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed)
        .Default(false)
        .Publish(win, "Caption")
        // State says the same and is what a description stores.
        .Bool("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked)
        .NeverStored()
        .Publish(win, {"Color", "DragCursor", "DragMode", "Enabled", "Font", "ParentColor", "ParentFont",
                       "ParentShowHint", "ShowHint"})
        .Enum("State", kCheckBoxState, &TCheckBox::State, &TCheckBox::SetState)
        .Default(cbUnchecked)
        .Publish(win, {"TabOrder", "TabStop"})
        .Default(true)
        .Publish(win, {"Visible", "OnClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
                       "OnMouseDown", "OnMouseMove", "OnMouseUp"});

    // Max before Min, as the platform publishes them; Position last, inside the range.
    // A stored maximum below the default minimum (-10..-5) is taken with the minimum
    // moved down to it while loading, so that the Min that follows can still be applied.
    RegisterClass<TScrollBar>("TScrollBar")
        .Publish(win, kPlacement)
        .Publish(win, {"HelpContext", "DragCursor", "DragMode", "Enabled"})
        .Enum("Kind", kScrollBarKind, &TScrollBar::Kind, &TScrollBar::SetKind)
        .Default(sbHorizontal)
        .Int("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange)
        .Range(1, INT16_MAX, "TScrollBarInc")
        .Default(1)
        .Int("Max", &TScrollBar::Max,
             [](TScrollBar& s, Integer v) {
                 // For a stored range of -10..-5 on a bar still at 0..100, Max arrives first as
                 // -5. That is below the minimum of 0, so all three parameters become -5; Min then
                 // opens the range to -10, and Position follows with both ends in place. Outside
                 // loading, SetMax alone decides what to do with such a value.
                 if (s.Loading() && v < s.Min())
                     s.SetParams(v, v, v);
                 else
                     s.SetMax(v);
             })
        .Default(100)
        .Int("Min", &TScrollBar::Min, &TScrollBar::SetMin)
        .Default(0)
        .Publish(win, "ParentShowHint")
        .Int("Position", &TScrollBar::Position, &TScrollBar::SetPosition)
        .Default(0)
        .Publish(win, "ShowHint")
        .Int("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange)
        .Range(1, INT16_MAX, "TScrollBarInc")
        .Default(1)
        .Publish(win, {"TabOrder", "TabStop"})
        .Default(true)
        .Publish(win, "Visible")
        .Event("OnChange", "TNotifyEvent", &TScrollBar::OnChange, &TScrollBar::SetOnChange)
        .Publish(win, {"OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit"});

    // Style first: it decides how the items and the text that follow are taken.
    RegisterClass<TComboBox>("TComboBox")
        .Publish(win, kPlacement)
        .Publish(win, "HelpContext")
        .Enum("Style", kComboBoxStyle, &TCustomComboBox::Style, &TCustomComboBox::SetStyle)
        .Default(csDropDown)
        .Publish(win, {"Color", "DragCursor", "DragMode"})
        .Int("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount)
        .Default(8)
        .Publish(win, {"Enabled", "Font"})
        .Int("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
        .Default(16)
        .Object("Items", strings, [](TCustomComboBox& c) { return c.Items(); })
        .Publish(win, "ParentColor")
        .Default(false)
        .Publish(win, {"ParentFont", "ParentShowHint", "ShowHint"})
        .Bool("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted)
        .Default(false)
        .Publish(win, {"TabOrder", "TabStop"})
        .Default(true)
        .Publish(win, {"Text", "Visible"})
        .Event("OnChange", "TNotifyEvent", &TCustomComboBox::OnChange, &TCustomComboBox::SetOnChange)
        .Publish(win, {"OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit"});

    // Everything here comes from TWinControl's info, with no accessors or defaults added. TabStop
    // therefore gets no default of its own here, unlike in the edit, button, check box, scroll bar
    // and combo box.
    RegisterClass<TGroupBox>("TGroupBox")
        .Publish(win, kPlacement)
        .Publish(win, {"HelpContext", "Align", "Caption", "Color", "DragCursor", "DragMode", "Enabled", "Font",
                       "ParentColor", "ParentFont", "ParentShowHint", "ShowHint", "TabOrder", "TabStop", "Visible",
                       "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
                       "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

// Registers the panel and the radio group. It needs the info of TCustomPanel, TWinControl and
// TStrings, but looks up none of the classes that RegisterStdCtrlsClasses registers.
void RegisterExtCtrlsClasses() {
    const TClassInfo& panel = RequireClassInfo("TCustomPanel");
    const TClassInfo& win = RequireClassInfo("TWinControl");
    const TClassInfo& strings = RequireClassInfo("TStrings");

    // All names come from TCustomPanel's info, including the bevel and border properties and
    // OnResize. Color closes its list so that clBtnFace becomes its default, and ParentColor is
    // published alone for the same reason.
    RegisterClass<TPanel>("TPanel")
        .Publish(panel, kPlacement)
        .Publish(panel, {"HelpContext", "Align", "Alignment", "BevelInner", "BevelOuter", "BevelWidth", "BorderWidth",
                         "BorderStyle", "DragCursor", "DragMode", "Enabled", "Caption", "Color"})
        .Default(clBtnFace)
        .Publish(panel, "Font")
        .Publish(panel, "ParentColor")
        .Default(false)
        .Publish(panel, {"ParentFont", "ParentShowHint", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick",
                         "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnMouseDown",
                         "OnMouseMove", "OnMouseUp", "OnResize"});

    // ItemIndex before Items: the group keeps the index until reading ends.
    RegisterClass<TRadioGroup>("TRadioGroup")
        .Publish(win, kPlacement)
        .Publish(win, {"HelpContext", "Align", "Caption", "Color"})
        .Int("Columns", &TCustomRadioGroup::Columns, &TCustomRadioGroup::SetColumns)
        .Range(1, 16)
        .Default(1)
        .Publish(win, {"DragCursor", "DragMode", "Enabled", "Font"})
        .Int("ItemIndex", &TCustomRadioGroup::ItemIndex, &TCustomRadioGroup::SetItemIndex)
        .Range(-1, INT32_MAX)
        .Default(-1)
        .Object("Items", strings, [](TCustomRadioGroup& g) { return g.Items(); })
        .Publish(win, {"ParentColor", "ParentFont", "ParentShowHint", "ShowHint", "TabOrder", "TabStop"})
        .Default(true)
        .Publish(win, {"Visible", "OnClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit"});
}

}  // namespace vcl
