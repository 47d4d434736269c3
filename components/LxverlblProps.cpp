// SPDX-License-Identifier: MIT
// Published properties of TLXVertLabel, in published order. Autosize and Transparent
// carry the published default False although construction makes both True, so a label
// whose value is False is not stored with it and reads back True; "Autosize" and
// "Dragmode" are the names the label publishes.
#include "components/LxProps.h"
#include "components/Lxverlbl.h"
#include "platform/app/Streaming.h"

namespace lx {

using namespace vcl;

namespace {
const TEnumInfo kDirection = EnumInfo("TLXDirection", kDirectionNames);
const TEnumInfo kShadowDirection = EnumInfo("TLXShadowDirection", kShadowDirectionNames);
const TEnumInfo k3DEffect = EnumInfo("TLX3DEffect", k3DEffectNames);
}  // namespace

void RegisterLXVertLabel() {
    const TClassInfo& label = RequireClassInfo("TCustomLabel");
    RegisterClass<TLXVertLabel>("TLXVertLabel")
        .Publish(label, {"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "Align"})
        .Publish(label, "AutoSize")
        .Rename("Autosize")
        .Default(false)
        .Publish(label, {"Caption", "Color", "DragCursor"})
        .Publish(label, "DragMode")
        .Rename("Dragmode")
        .Publish(label, {"Enabled", "Font", "ParentColor", "ParentFont", "ParentShowHint"})
        .Publish(label, "Transparent")
        .Default(false)
        .Publish(label, {"ShowHint", "Visible", "WordWrap", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver",
                         "OnEndDrag", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        .Str("About", &TLXVertLabel::About, &TLXVertLabel::SetAbout)
        .Enum("LXDirection", kDirection, &TLXVertLabel::LXDirection, &TLXVertLabel::SetLXDirection)
        .Default()
        .Int("LXSqueeze", &TLXVertLabel::LXSqueeze, &TLXVertLabel::SetLXSqueeze)
        .Default()
        .Bool("LXShadow", &TLXVertLabel::LXShadow, &TLXVertLabel::SetLXShadow)
        .Default()
        .Int("LXShadowOffset", &TLXVertLabel::LXShadowOffset, &TLXVertLabel::SetLXShadowOffset)
        .Default()
        .Color("LXShadowColor", &TLXVertLabel::LXShadowColor, &TLXVertLabel::SetLXShadowColor)
        .Default()
        .Enum("LX3DEffect", k3DEffect, &TLXVertLabel::LX3DEffect, &TLXVertLabel::SetLX3DEffect)
        .Default()
        .Enum("LXShadowDirection", kShadowDirection, &TLXVertLabel::LXShadowDirection,
              &TLXVertLabel::SetLXShadowDirection)
        .Default();
}

}  // namespace lx
