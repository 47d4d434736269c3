// SPDX-License-Identifier: MIT
// Published properties of the platform's base classes: fonts and string lists as nested
// objects, and the property pools of the control classes, from which every concrete
// class publishes its own selection in its own order (with its own defaults).
#include "Controls.h"
#include "platform/app/Menus.h"
#include "StringList.h"
#include "platform/app/Streaming.h"

namespace vcl {

// Registers the streamable classes of the platform together with the properties each publishes.
// RegisterPlatformClasses is the way in: it registers TFont and TStrings, then the shared property
// pools, then calls the functions declared here. The order is binding, because the control pool
// looks TFont up by name and each later pool inherits from the Info of one registered before it.
// Properties are added through chained calls in which a modifier such as Range, Default or Stored
// qualifies the property named just before it, so moving a property means moving its modifiers
// with it.
void RegisterStdCtrlsClasses();
void RegisterExtCtrlsClasses();
void RegisterSpinClasses();
void RegisterTabNotBkClasses();
void RegisterFormsClasses();
void RegisterDialogsClasses();
void RegisterMenusClasses();

namespace {

// In each of these tables the template argument is the last enumerator and the name list ends with
// that same enumerator. Adding a value at the end of an enumeration therefore means changing both.
// This table serves a set property, so a font style may combine several of the names; the tables
// below serve single-valued properties.
const TEnumInfo kFontStyle =
    EnumInfo("TFontStyle", EnumNames<fsStrikeOut>({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}));
const TEnumInfo kAlign =
    EnumInfo("TAlign", EnumNames<alClient>({"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}));
const TEnumInfo kDragMode = EnumInfo("TDragMode", EnumNames<dmAutomatic>({"dmManual", "dmAutomatic"}));
const TEnumInfo kAlignment =
    EnumInfo("TAlignment", EnumNames<taCenter>({"taLeftJustify", "taRightJustify", "taCenter"}));
const TEnumInfo kPanelBevel = EnumInfo("TPanelBevel", EnumNames<bvRaised>({"bvNone", "bvLowered", "bvRaised"}));
const TEnumInfo kBorderStyle = EnumInfo("TBorderStyle", EnumNames<bsSingle>({"bsNone", "bsSingle"}));

// Shared by Cursor and DragCursor. The numbers run from 0 down to -15 with no entry for -5, so
// that value has no name here. Both properties accept the whole 16-bit range, which means a number
// outside this table is still a legal cursor value, just one without an identifier.
const std::vector<TIdentValue> kCursors{
    {"crDefault", 0},     {"crNone", -1},   {"crArrow", -2},    {"crCross", -3},   {"crIBeam", -4},
    {"crSizeNESW", -6},   {"crSizeNS", -7}, {"crSizeNWSE", -8}, {"crSizeWE", -9},  {"crUpArrow", -10},
    {"crHourGlass", -11}, {"crDrag", -12},  {"crNoDrop", -13},  {"crHSplit", -14}, {"crVSplit", -15},
};

// Has to run before RegisterControlPool, which requires the TFont entry for the Font property of
// controls.
void RegisterNested() {
    // A font is written as all of its attributes whenever it is written at all: what a
    // font starts with differs from owner to owner, so none of them has a default.
    RegisterClass<TFont>("TFont")
        .Color("Color", &TFont::Color, &TFont::SetColor)
        .Int("Height", &TFont::Height, &TFont::SetHeight)
        .Range(INT16_MIN, INT16_MAX, "Integer")
        .Str("Name", &TFont::Name, &TFont::SetName)
        // Readable, never written (Height says the same); limited to the sizes whose
        // height fits the 16 bits Height is read back with.
        .Int("Size", &TFont::Size, &TFont::SetSize)
        .Range(-24575, 24575, "Integer")
        .NeverStored()
        .Set("Style", kFontStyle, &TFont::Style, &TFont::SetStyle);

    RegisterClass<TStrings>("TStrings")
        .List(
            "Strings",
            [](TStrings& s) {
                // The getter hands out a copy of the lines, so the caller holds nothing that
                // points into the list object.
                std::vector<String> out;
                out.reserve(static_cast<size_t>(s.Count()));
                for (int i = 0; i < s.Count(); ++i) out.push_back(s.Strings(i));
                return out;
            },
            [](TStrings& s, const std::vector<String>& items) {
                // Clearing and refilling are bracketed as one update of the list rather than one
                // for every line.
                s.BeginUpdate();
                try {
                    // The incoming items replace what the list held instead of being appended. An
                    // empty vector therefore leaves the list empty.
                    s.Clear();
                    for (const String& item : items) s.Add(item);
                } catch (...) {
                    // BeginUpdate needs its matching EndUpdate on the failing path too, otherwise
                    // the list would stay in its updating state. The old lines are not restored:
                    // after a failure the list holds whatever was added up to that point.
                    s.EndUpdate();
                    throw;
                }
                s.EndUpdate();
            });
}

// Builds the pools as a small tree: TWinControl and TCustomLabel inherit from TControl, and
// TCustomPanel inherits from TWinControl. A property added to TControl thus reaches all the other
// pools, while one added to TWinControl does not reach labels.
void RegisterControlPool() {
    // Fetched once, up front, because the Font property needs the class description of its nested
    // object.
    const TClassInfo& font = RequireClassInfo("TFont");
    auto control = RegisterClass<TControl>("TControl");
    // Color, Font and ShowHint are each tied to a Parent flag through Stored. While ParentFont is
    // true, for example, the control's Font is not written, and once the flag is false it is. The
    // flags are published as properties of their own, so a new inheritable attribute needs both
    // the flag and the matching Stored test.
    control.Int("Tag", &TComponent::Tag, &TComponent::SetTag)
        .Default()
        .Int("Left", &TControl::Left, &TControl::SetLeft)
        .Int("Top", &TControl::Top, &TControl::SetTop)
        .Int("Width", &TControl::Width, &TControl::SetWidth)
        .Int("Height", &TControl::Height, &TControl::SetHeight)
        .Int("Cursor", &TControl::Cursor, &TControl::SetCursor)
        .Range(INT16_MIN, INT16_MAX, "TCursor")
        .Idents(kCursors)
        .Default()
        .Str("Hint", &TControl::Hint, &TControl::SetHint)
        .Int("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext)
        .Range(INT32_MIN, INT32_MAX, "THelpContext")
        .Default()
        .Enum("Align", kAlign, &TControl::Align, &TControl::SetAlign)
        .Default()
        .Str("Caption", &TControl::Caption, &TControl::SetCaption)
        .Str("Text", &TControl::Text, &TControl::SetText)
        // Without a default here: a control that starts with ParentColor True takes its
        // parent's colour when placed, so a colour it keeps of its own is always written
        // (even clWindow). Classes that start with a colour of their own (ParentColor
        // False) give that colour as the default when they publish it.
        .Color("Color", &TControl::Color, &TControl::SetColor)
        .Stored([](TControl& c) { return !c.ParentColor(); })
        .Int("DragCursor", &TControl::DragCursor, &TControl::SetDragCursor)
        .Range(INT16_MIN, INT16_MAX, "TCursor")
        .Idents(kCursors)
        .Default()
        .Enum("DragMode", kDragMode, &TControl::DragMode, &TControl::SetDragMode)
        .Default()
        .Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled)
        .Default()
        .Object("Font", font, &TControl::Font)
        .Stored([](TControl& c) { return !c.ParentFont(); })
        .Bool("ParentColor", &TControl::ParentColor, &TControl::SetParentColor)
        .Default()
        .Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont)
        .Default()
        .Bool("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint)
        .Default()
        .Component("PopupMenu", "TPopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
        .Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint)
        .Stored([](TControl& c) { return !c.ParentShowHint(); })
        .Bool("Visible", &TControl::Visible, &TControl::SetVisible)
        .Default()
        .Event("OnClick", "TNotifyEvent", &TControl::OnClick, &TControl::SetOnClick)
        .Event("OnDblClick", "TNotifyEvent", &TControl::OnDblClick, &TControl::SetOnDblClick)
        .Event("OnDragDrop", "TDragDropEvent", &TControl::OnDragDrop, &TControl::SetOnDragDrop)
        .Event("OnDragOver", "TDragOverEvent", &TControl::OnDragOver, &TControl::SetOnDragOver)
        .Event("OnEndDrag", "TEndDragEvent", &TControl::OnEndDrag, &TControl::SetOnEndDrag)
        .Event("OnMouseDown", "TMouseEvent", &TControl::OnMouseDown, &TControl::SetOnMouseDown)
        .Event("OnMouseMove", "TMouseMoveEvent", &TControl::OnMouseMove, &TControl::SetOnMouseMove)
        .Event("OnMouseUp", "TMouseEvent", &TControl::OnMouseUp, &TControl::SetOnMouseUp);
    control.Info().Create = nullptr;  // a pool, not a class a description names

    // Adds what only controls that take the keyboard focus need: the tab position, the tab stop
    // and the enter and exit events.
    auto win = RegisterClass<TWinControl>("TWinControl");
    // TabOrder may be -1 as well as any position from 0 up. Its value is a place among the
    // controls of one parent, which is why it is marked AfterSiblings.
    win.Inherit(control.Info())
        .Int("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder)
        .Range(-1, INT16_MAX, "TTabOrder")
        .Default()
        .AfterSiblings()
        .Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop)
        .Default()
        .Event("OnEnter", "TNotifyEvent", &TWinControl::OnEnter, &TWinControl::SetOnEnter)
        .Event("OnExit", "TNotifyEvent", &TWinControl::OnExit, &TWinControl::SetOnExit);
    // Each pool clears its own Create after its chain is complete. A further pool class needs the
    // same line.
    win.Info().Create = nullptr;

    // Starts from the TWinControl pool, so panels also offer TabOrder and TabStop. BevelWidth
    // begins at 1 while BorderWidth may be 0: a panel without a bevel is expressed by bvNone, not
    // by a width of zero.
    auto panel = RegisterClass<TCustomPanel>("TCustomPanel");
    panel.Inherit(win.Info())
        .Enum("BevelInner", kPanelBevel, &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner)
        .Default()
        .Enum("BevelOuter", kPanelBevel, &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter)
        .Default()
        .Int("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth)
        .Range(1, INT16_MAX, "TBevelWidth")
        .Default()
        .Int("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth)
        .Range(0, INT16_MAX, "TBorderWidth")
        .Default()
        .Enum("BorderStyle", kBorderStyle, &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle)
        .Default()
        .Enum("Alignment", kAlignment, &TCustomPanel::Alignment, &TCustomPanel::SetAlignment)
        .Default()
        .Event("OnResize", "TNotifyEvent", &TCustomPanel::OnResize, &TCustomPanel::SetOnResize);
    panel.Info().Create = nullptr;

    // Inherits from the TControl pool directly, not from TWinControl, so TabOrder, TabStop,
    // OnEnter and OnExit are not available to label classes.
    auto label = RegisterClass<TCustomLabel>("TCustomLabel");
    label.Inherit(control.Info())
        .Bool("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize)
        .Default()
        .Bool("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent)
        .Default()
        .Bool("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap)
        .Default()
        .Bool("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar)
        .Default()
        .Enum("Alignment", kAlignment, &TCustomLabel::Alignment, &TCustomLabel::SetAlignment)
        .Default();
    label.Info().Create = nullptr;
}

}  // namespace

// Nested classes come first, pools second and the remaining units last. Swapping the first two
// calls would make RequireClassInfo look for TFont before it is registered.
void RegisterPlatformClasses() {
    RegisterNested();
    RegisterControlPool();
    // From here on the units can rely on the pools being in place. A new unit's registration
    // function belongs after RegisterControlPool as well, and needs a declaration at the top.
    RegisterStdCtrlsClasses();
    RegisterExtCtrlsClasses();
    RegisterSpinClasses();
    RegisterTabNotBkClasses();
    RegisterFormsClasses();
    RegisterDialogsClasses();
    RegisterMenusClasses();
}

}  // namespace vcl
