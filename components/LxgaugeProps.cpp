// SPDX-License-Identifier: MIT
// Published properties of TLXGauge, in published order. LXValue comes before LXMinValue
// and LXMaxValue; a description's three are applied together once the gauge is loaded
// (TRangePart), so that a value outside the default range reads back as written.
#include "components/Lxgauge.h"
#include "components/LxProps.h"
#include "platform/app/Streaming.h"

namespace lx {

using namespace vcl;

namespace {
// Builds the table by which the gauge's properties are found by name, read and written. The enum
// descriptions made here pair a type name with its list of value names, and the registration below
// hands them to the enum entries, along with class descriptions fetched by name for the inherited
// properties and the fonts. One chained call then adds the entries in turn, joining each of the
// gauge's own names to its accessors. This description serves the caption, light and percent
// styles alike, so a change to its names reaches all three.
const TEnumInfo kLightStyle = EnumInfo("TLightStyle", kLightStyleNames);
const TEnumInfo kLightShape = EnumInfo("TLightShape", kLightShapeNames);
const TEnumInfo kOrientation = EnumInfo("TLXOrientation", kOrientationNames);
}  // namespace

// The order of the calls in the chain is the published order, so moving an entry changes more than
// the layout of the source.
void RegisterLXGauge() {
    // Source of the inherited entries: the chain picks them from this class by name, and panel
    // properties it doesn't list are not published by it.
    const TClassInfo& panel = RequireClassInfo("TCustomPanel");
    // Shared by LXCaptionFont and LXPercentFont. Both are registered with a getter and no setter,
    // so this table offers no way to put another font object in place of the one the gauge
    // returns.
    const TClassInfo& font = RequireClassInfo("TFont");
    // Default and RangePart carry no property name: they qualify the entry just before them, so a
    // new property must not be slipped between an entry and its qualifiers. That is why Color is
    // published by itself, between two lists, with its Default directly after it. About,
    // LXCaption, the two fonts and OnChange are given no Default.
    RegisterClass<TLXGauge>("TLXGauge")
        .Publish(panel, {"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpContext", "BevelInner",
                         "BevelOuter", "BevelWidth", "BorderStyle", "DragCursor", "DragMode", "Enabled"})
        .Publish(panel, "Color")
        .Default()
        .Publish(panel, "ParentColor")
        .Publish(panel, {"ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick",
                         "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnMouseDown",
                         "OnMouseMove", "OnMouseUp", "OnResize"})
        .Str("About", &TLXGauge::About, &TLXGauge::SetAbout)
        .Str("LXCaption", &TLXGauge::LXCaption, &TLXGauge::SetLXCaption)
        .Object("LXCaptionFont", font, &TLXGauge::LXCaptionFont)
        .Bool("LXCaptionOn", &TLXGauge::LXCaptionOn, &TLXGauge::SetLXCaptionOn)
        .Default()
        .Int("LXCaptionSpace", &TLXGauge::LXCaptionSpace, &TLXGauge::SetLXCaptionSpace)
        .Default()
        .Enum("LXCaptionStyle", kLightStyle, &TLXGauge::LXCaptionStyle, &TLXGauge::SetLXCaptionStyle)
        .Default()
        .Int("LXValue", &TLXGauge::LXValue, &TLXGauge::SetLXValue)
        .Default()
        .RangePart(TRangePart::Value)
        .Int("LXMinValue", &TLXGauge::LXMinValue, &TLXGauge::SetLXMinValue)
        .Default()
        .RangePart(TRangePart::Min)
        .Int("LXMaxValue", &TLXGauge::LXMaxValue, &TLXGauge::SetLXMaxValue)
        .Default()
        .RangePart(TRangePart::Max)
        .Int("LXNumLights", &TLXGauge::LXNumLights, &TLXGauge::SetLXNumLights)
        .Default()
        .Color("LXLightOffColor", &TLXGauge::LXLightOffColor, &TLXGauge::SetLXLightOffColor)
        .Default()
        .Color("LXLightOnColor", &TLXGauge::LXLightOnColor, &TLXGauge::SetLXLightOnColor)
        .Default()
        .Bool("LXPercentOn", &TLXGauge::LXPercentOn, &TLXGauge::SetLXPercentOn)
        .Default()
        .Object("LXPercentFont", font, &TLXGauge::LXPercentFont)
        .Int("LXLightLength", &TLXGauge::LXLightLength, &TLXGauge::SetLXLightLength)
        .Default()
        .Enum("LXLightStyle", kLightStyle, &TLXGauge::LXLightStyle, &TLXGauge::SetLXLightStyle)
        .Default()
        .Int("LXLightSpace", &TLXGauge::LXLightSpace, &TLXGauge::SetLXLightSpace)
        .Default()
        .Int("LXPercentSpace", &TLXGauge::LXPercentSpace, &TLXGauge::SetLXPercentSpace)
        .Default()
        .Enum("LXPercentStyle", kLightStyle, &TLXGauge::LXPercentStyle, &TLXGauge::SetLXPercentStyle)
        .Default()
        .Enum("LXLightShape", kLightShape, &TLXGauge::LXLightShape, &TLXGauge::SetLXLightShape)
        .Default()
        .Enum("LXOrientation", kOrientation, &TLXGauge::LXOrientation, &TLXGauge::SetLXOrientation)
        .Default()
        .Bool("LXInverted", &TLXGauge::LXInverted, &TLXGauge::SetLXInverted)
        .Default()
        .Event("OnChange", "TValueChangeEvent", &TLXGauge::OnChange, &TLXGauge::SetOnChange);
}

}  // namespace lx
