// SPDX-License-Identifier: MIT
// Conversions between the component platform's values and Qt's, for the widgets.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <algorithm>
#include <cmath>

#include "platform/kit/Graphics.h"
#include "platform/qt/kit/QtSurface.h"

namespace lxw {

inline QString ToQString(const vcl::String& s) { return QString::fromStdString(s); }
inline vcl::String FromQString(const QString& s) { return s.toStdString(); }

// The platform's font with the family, character height and styles of a Qt font; the
// colour is kept from base, which Qt fonts do not carry.
inline vcl::TFontData FromQFont(const QFont& font, const vcl::TFontData& base) {
    vcl::TFontData d = base;
    d.Name = font.family().toStdString();
    int pixels = font.pixelSize();
    if (pixels <= 0) pixels = static_cast<int>(std::lround(font.pointSizeF() * vcl::TFont::PixelsPerInch / 72.0));
    d.Height = -std::clamp(pixels, 1, 32767);
    d.Style = {};
    if (font.bold()) d.Style.Include(vcl::fsBold);
    if (font.italic()) d.Style.Include(vcl::fsItalic);
    if (font.underline()) d.Style.Include(vcl::fsUnderline);
    if (font.strikeOut()) d.Style.Include(vcl::fsStrikeOut);
    return d;
}

// Runs set, then emits signal with the property's new value when get reads something
// other than before. Returns whether it changed.
template <class Q, class Get, class Set, class Signal>
bool ApplyAndNotify(Q* q, Get get, Set&& set, Signal signal) {
    const auto before = (q->*get)();
    set();
    const auto after = (q->*get)();
    if (after == before) return false;
    (q->*signal)(after);
    return true;
}

}  // namespace lxw
