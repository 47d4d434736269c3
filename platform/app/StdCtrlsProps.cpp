// SPDX-License-Identifier: MIT
// Published properties of the standard controls and of the extra controls (panel, radio
// group), each class in its own published order.
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "Streaming.h"

namespace vcl {

namespace {

// TEnumInfo::Find returns a name's place in the list as its ordinal, so the names must stand in
// the order of the enum's values.
const TEnumInfo kCheckBoxState =
    EnumInfo("TCheckBoxState", EnumNames<cbGrayed>({"cbUnchecked", "cbChecked", "cbGrayed"}));
// The same list serves both ways: the reader looks up "sbVertical" and gets 1, and the writer
// turns 1 back into that name.
const TEnumInfo kScrollBarKind = EnumInfo("TScrollBarKind", EnumNames<sbVertical>({"sbHorizontal", "sbVertical"}));
// A description may also give the style as a number inside the property's range; the writer uses
// the name.
const TEnumInfo kComboBoxStyle =
    EnumInfo("TComboBoxStyle", EnumNames<csOwnerDrawVariable>({"csDropDown", "csSimple", "csDropDownList",
                                                               "csOwnerDrawFixed", "csOwnerDrawVariable"}));

// What every control publishes first; windowed ones add their help context.
const std::initializer_list<std::string_view> kPlacement{"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint"};

}  // namespace

// The base classes looked up here, and TCustomPanel further down, must be registered first,
// because RequireClassInfo throws for a missing one. A class table holds just what its chain
// lists: FindProp does not search a base class, so a property left out of a chain is an unknown
// property in a description.
void RegisterStdCtrlsClasses() {
    // These references stay good while further classes register below, since each TClassInfo is
    // allocated on its own and re-registration refills it in place.
    const TClassInfo& win = RequireClassInfo("TWinControl");
    const TClassInfo& label = RequireClassInfo("TCustomLabel");
    const TClassInfo& strings = RequireClassInfo("TStrings");

    // FocusControl is a component reference, which the reader resolves after the last object has
    // been read. A label may therefore name an edit that stands further down in the description.
    RegisterClass<TLabel>("TLabel")
        .Publish(label, kPlacement)
        .Publish(label, {"Align", "Alignment", "AutoSize", "Caption", "Color", "DragCursor", "DragMode", "Enabled"})
        .Component("FocusControl", "TWinControl", &TLabel::FocusControl, &TLabel::SetFocusControl)
        .Publish(label, {"Font", "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowAccelChar",
                         "ShowHint", "Transparent", "Visible", "WordWrap", "OnClick", "OnDblClick", "OnDragDrop",
                         "OnDragOver", "OnEndDrag", "OnMouseDown", "OnMouseMove", "OnMouseUp"});

    // The constructor sets clWindow, so Color gets a Default() call of its own after it is
    // published. OnChange is bound once loading is over, so setting Text from a description does
    // not reach the handler.
    RegisterClass<TEdit>("TEdit")
        .Publish(win, kPlacement)
        .Publish(win, "HelpContext")
        .Bool("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect)
        .Default()
        .Publish(win, "Color")
        .Default()
        .Publish(win, {"DragCursor", "DragMode", "Enabled", "Font"})
        .Int("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength)
        .Default()
        .Publish(win, "ParentColor")
        .Publish(win, {"ParentFont", "ParentShowHint", "PopupMenu"})
        .Bool("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly)
        .Default()
        .Publish(win, {"ShowHint", "TabOrder", "TabStop"})
        .Publish(win, {"Text", "Visible"})
        .Event("OnChange", "TNotifyEvent", &TCustomEdit::OnChange, &TCustomEdit::SetOnChange)
        .Publish(win, {"OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
                       "OnMouseDown", "OnMouseMove", "OnMouseUp"});

    // Color and OnDblClick are not in this list, so a description that sets one of them on a
    // button is refused, although TWinControl publishes both.
    RegisterClass<TButton>("TButton")
        .Publish(win, kPlacement)
        .Publish(win, {"HelpContext", "Caption", "DragCursor", "DragMode", "Enabled", "Font", "ParentFont",
                       "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop"})
        .Publish(win, {"Visible", "OnClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
                       "OnMouseDown", "OnMouseMove", "OnMouseUp"});

    // Alignment borrows its enum table from the TCustomPanel entry and follows the result of
    // FindProp directly, so that class must be registered and must publish Alignment. Checked can
    // still be read from a description; the writer leaves it out and writes State, which can also
    // express cbGrayed.
    RegisterClass<TCheckBox>("TCheckBox")
        .Publish(win, kPlacement)
        .Publish(win, "HelpContext")
        .Enum("Alignment", *RequireClassInfo("TCustomPanel").FindProp("Alignment")->Enum, &TCheckBox::Alignment,
              &TCheckBox::SetAlignment)
        .Default()
        .Bool("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed)
        .Default()
        .Publish(win, "Caption")
        // State says the same and is what a description stores.
        .Bool("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked)
        .NeverStored()
        .Publish(win, {"Color", "DragCursor", "DragMode", "Enabled", "Font", "ParentColor", "ParentFont",
                       "ParentShowHint", "PopupMenu", "ShowHint"})
        .Enum("State", kCheckBoxState, &TCheckBox::State, &TCheckBox::SetState)
        .Default()
        .Publish(win, {"TabOrder", "TabStop"})
        .Publish(win, {"Visible", "OnClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
                       "OnMouseDown", "OnMouseMove", "OnMouseUp"});

    // Max before Min, as the platform publishes them; Position last, inside the range. A
    // description's three are applied together once the bar is loaded (TRangePart). A
    // stored maximum below the minimum in force with no minimum stored (Max = -5 alone) is
    // taken with the minimum moved down to it.
    RegisterClass<TScrollBar>("TScrollBar")
        .Publish(win, kPlacement)
        .Publish(win, {"HelpContext", "DragCursor", "DragMode", "Enabled"})
        .Enum("Kind", kScrollBarKind, &TScrollBar::Kind, &TScrollBar::SetKind)
        .Default()
        .Int("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange)
        .Range(1, INT16_MAX, "TScrollBarInc")
        .Default()
        .Int("Max", &TScrollBar::Max,
             [](TScrollBar& s, Integer v) {
                 // Ranges are applied before EndLoading, so Loading() is still true here. For Max
                 // = -5 alone, the minimum in force is 0 and SetMax would throw; SetParams(-5, -5,
                 // -5) takes the value instead. With Min = -10 stored as well, the minimum goes
                 // first, -5 is not below it, and the ordinary SetMax applies. Outside loading, a
                 // maximum below the minimum raises EInvalidOperation.
                 if (s.Loading() && v < s.Min())
                     s.SetParams(v, v, v);
                 else
                     s.SetMax(v);
             })
        .Default()
        .RangePart(TRangePart::Max)
        .Int("Min", &TScrollBar::Min, &TScrollBar::SetMin)
        .Default()
        .RangePart(TRangePart::Min)
        .Publish(win, {"ParentShowHint", "PopupMenu"})
        .Int("Position", &TScrollBar::Position, &TScrollBar::SetPosition)
        .Default()
        .RangePart(TRangePart::Value)
        .Publish(win, "ShowHint")
        .Int("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange)
        .Range(1, INT16_MAX, "TScrollBarInc")
        .Default()
        .Publish(win, {"TabOrder", "TabStop"})
        .Publish(win, "Visible")
        .Event("OnChange", "TNotifyEvent", &TScrollBar::OnChange, &TScrollBar::SetOnChange)
        .Publish(win, {"OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit"});

    // Style first: it decides how the items and the text that follow are taken.
    RegisterClass<TComboBox>("TComboBox")
        .Publish(win, kPlacement)
        .Publish(win, "HelpContext")
        .Enum("Style", kComboBoxStyle, &TCustomComboBox::Style, &TCustomComboBox::SetStyle)
        .Default()
        .Publish(win, "Color")
        .Default()
        .Publish(win, {"DragCursor", "DragMode"})
        .Int("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount)
        .Default()
        .Publish(win, {"Enabled", "Font"})
        .Int("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight)
        .Default()
        .Object("Items", strings, [](TCustomComboBox& c) { return c.Items(); })
        .Publish(win, "ParentColor")
        .Publish(win, {"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint"})
        .Bool("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted)
        .Default()
        .Publish(win, {"TabOrder", "TabStop"})
        .Publish(win, {"Text", "Visible"})
        .Event("OnChange", "TNotifyEvent", &TCustomComboBox::OnChange, &TCustomComboBox::SetOnChange)
        .Publish(win, {"OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit"});

    // The whole chain is taken from TWinControl: the class adds no accessor, so a property that
    // TCustomGroupBox may gain later has to be added here to be stored.
    RegisterClass<TGroupBox>("TGroupBox")
        .Publish(win, kPlacement)
        .Publish(win, {"HelpContext", "Align",      "Caption",     "Color",      "DragCursor",     "DragMode",
                       "Enabled",     "Font",       "ParentColor", "ParentFont", "ParentShowHint", "PopupMenu",
                       "ShowHint",    "TabOrder",   "TabStop",     "Visible",    "OnClick",        "OnDblClick",
                       "OnDragDrop",  "OnDragOver", "OnEndDrag",   "OnEnter",    "OnExit",         "OnMouseDown",
                       "OnMouseMove", "OnMouseUp"});
}

// TCustomPanel, TWinControl and TStrings must have entries before this runs. The classes
// registered here do not depend on those of RegisterStdCtrlsClasses, or the other way round; the
// two share just these base entries.
void RegisterExtCtrlsClasses() {
    // The panel's properties come from its own table and not from TWinControl's, because the bevel
    // and border entries are looked up there.
    const TClassInfo& panel = RequireClassInfo("TCustomPanel");
    const TClassInfo& win = RequireClassInfo("TWinControl");
    const TClassInfo& strings = RequireClassInfo("TStrings");

    // Color is published apart from its neighbours so that the Default() after it applies to this
    // one entry. The Alignment entry copied here comes from the same TCustomPanel entry whose enum
    // TCheckBox uses.
    RegisterClass<TPanel>("TPanel")
        .Publish(panel, kPlacement)
        .Publish(panel, {"HelpContext", "Align", "Alignment", "BevelInner", "BevelOuter", "BevelWidth", "BorderWidth",
                         "BorderStyle", "DragCursor", "DragMode", "Enabled", "Caption"})
        .Publish(panel, "Color")
        .Default()
        .Publish(panel, "Font")
        .Publish(panel, "ParentColor")
        .Publish(panel, {"ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible",
                         "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
                         "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"});

    // ItemIndex before Items: the group keeps the index until reading ends.
    RegisterClass<TRadioGroup>("TRadioGroup")
        .Publish(win, kPlacement)
        .Publish(win, {"HelpContext", "Align", "Caption", "Color"})
        .Int("Columns", &TCustomRadioGroup::Columns, &TCustomRadioGroup::SetColumns)
        .Range(1, 16)
        .Default()
        .Publish(win, {"DragCursor", "DragMode", "Enabled", "Font"})
        .Int("ItemIndex", &TCustomRadioGroup::ItemIndex, &TCustomRadioGroup::SetItemIndex)
        .Range(-1, INT32_MAX)
        .Default()
        .Object("Items", strings, [](TCustomRadioGroup& g) { return g.Items(); })
        .Publish(win, {"ParentColor", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop"})
        .Publish(win, {"Visible", "OnClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit"});
}

}  // namespace vcl
