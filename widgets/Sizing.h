// SPDX-License-Identifier: MIT
// The controls' own sizes, from their size arithmetic (texts measured in their fonts,
// nothing drawn): what a widget gives as its size hint and a Qt Quick item as its
// implicit size, so that both faces of a control come out the same size.
#pragma once

#include <QSize>
#include <algorithm>

#include "components/Lxgauge.h"
#include "components/Lxverlbl.h"

namespace lxw {

// As wide as caption, read-out and lamps need; as tall as the texts need inside the
// bevels, and at least defaultHeight.
inline QSize GaugeSize(const lx::TLXGauge& gauge, int defaultHeight) {
    vcl::TCanvas measure;
    measure.SetSurface(vcl::MeasuringSurface());
    const int width = gauge.ContentWidth(measure);
    // The texts are centred on the whole height; the size leaves them inside the bevels.
    int height = defaultHeight;
    const int inset = gauge.BevelInset();
    auto fit = [&](const vcl::TFont* font, const vcl::String& text) {
        measure.SetFont(font);
        height = std::max(height, measure.TextHeight(text) + 2 * inset);
    };
    if (gauge.LXCaptionOn()) fit(gauge.LXCaptionFont(), gauge.LXCaption());
    if (gauge.LXPercentOn()) fit(gauge.LXPercentFont(), "100%");
    return QSize(width, std::min(height, 32767));
}

inline QSize VertLabelSize(const lx::TLXVertLabel& label) {
    vcl::TCanvas measure;
    measure.SetSurface(vcl::MeasuringSurface());
    const vcl::TPoint size = label.TextSize(measure);
    return QSize(std::max<int>(size.X, 0), std::max<int>(size.Y, 0));
}

}  // namespace lxw
