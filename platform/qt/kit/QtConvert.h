// SPDX-License-Identifier: MIT
// Backend side (Qt). Colours, fonts and coordinates between the platform and Qt, for the
// whole backend and the widgets: a TColor (system colours resolved from the palette) as a
// QColor and back, a TFont's attributes as the QFont the standard widgets show and as the
// one a canvas draws with, and a drawing coordinate's device pixel at a device pixel ratio.
#pragma once

#include <QColor>
#include <QFont>

#include "platform/kit/Graphics.h"

namespace vcl {

QColor ToQColor(TColor color);
// The RGB value ($00BBGGRR) of a toolkit colour.
TColor FromQColor(const QColor& color);
// The platform's font as the standard widgets show it, with the desktop's own rendering
// (antialiased where fontconfig says so).
QFont ToQFont(const TFontData& font);
// The same font as a canvas draws it: never antialiased, the old platform's crisp text
// that one-pixel shadows and embossing are made for.
QFont ToCanvasFont(const TFontData& font);
// The device pixel on which a drawing coordinate's edge falls at a device pixel ratio: the
// nearest one, so that a drawing's edges keep their order and shared edges stay shared.
long long SnapToDevice(long long x, double ratio);

}  // namespace vcl
