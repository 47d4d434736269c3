// SPDX-License-Identifier: MIT
// Backend side. Colours, fonts and coordinates between the platform and Qt (QtConvert.h).
#include "QtConvert.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vcl {

QColor ToQColor(TColor color) {
    const Longint rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor FromQColor(const QColor& c) { return (c.blue() << 16) | (c.green() << 8) | c.red(); }

QFont ToQFont(const TFontData& font) {
    QFont f(QString::fromStdString(font.Name));
    // A negative height is the character height; a positive one the cell height, which
    // is taken as the same measure here.
    f.setPixelSize(std::max(1, font.Height == 0 ? 13 : std::abs(font.Height)));
    f.setBold(font.Style.Contains(fsBold));
    f.setItalic(font.Style.Contains(fsItalic));
    f.setUnderline(font.Style.Contains(fsUnderline));
    f.setStrikeOut(font.Style.Contains(fsStrikeOut));
    return f;
}

QFont ToCanvasFont(const TFontData& font) {
    QFont f = ToQFont(font);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

long long SnapToDevice(long long x, double ratio) {
    if (ratio == 1.0) return x;
    const double d = std::floor(static_cast<double>(x) * ratio + 0.5);
    constexpr double kLimit = 4.0e18;
    return static_cast<long long>(std::clamp(d, -kLimit, kLimit));
}

}  // namespace vcl
