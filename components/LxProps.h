// SPDX-License-Identifier: MIT
// Registers the published properties of the two controls with the window-description
// reader and writer. Call once before reading a description that names them (calling
// it again does no harm).
#pragma once

#include "components/Lxgauge.h"
#include "components/Lxverlbl.h"
#include "platform/app/Streaming.h"

namespace lx {

// The value names of the controls' enumerations, as descriptions and pictures name them.
inline constexpr auto kLightStyleNames = vcl::EnumNames<lsNormal>({"lsRaised", "lsLowered", "lsNormal"});
inline constexpr auto kLightShapeNames =
    vcl::EnumNames<lspArrow>({"lspRectangle", "lspRndRectangle", "lspEllipse", "lspTriangle", "lspDownTriangle",
                              "lspRightTriangle", "lspLeftTriangle", "lspDiamond", "lsp3Point", "lspArrow"});
inline constexpr auto kOrientationNames = vcl::EnumNames<loVertical>({"loHorizontal", "loVertical"});
inline constexpr auto kDirectionNames = vcl::EnumNames<drDown>({"drForward", "drBackward", "drUp", "drDown"});
inline constexpr auto kShadowDirectionNames = vcl::EnumNames<sdLeft>({"sdRight", "sdLeft"});
inline constexpr auto k3DEffectNames = vcl::EnumNames<efLowered>({"efNormal", "efRaised", "efLowered"});

void RegisterLXGauge();
void RegisterLXVertLabel();
inline void RegisterLXComponents() {
    RegisterLXGauge();
    RegisterLXVertLabel();
}

}  // namespace lx
