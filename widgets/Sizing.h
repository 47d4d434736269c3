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

// As long as caption, read-out and lamps need (wide in a row, tall in a column); across,
// as much as the texts need inside the bevels, and at least defaultHeight.
inline QSize GaugeSize(const lx::TLXGauge& gauge, int defaultHeight) {
    vcl::TCanvas measure;
    measure.SetSurface(vcl::MeasuringSurface());
    const int length = gauge.ContentLength(measure);
    // The texts are centred across the gauge; the size leaves them inside the bevels.
    const bool vertical = gauge.Vertical();
    int across = defaultHeight;
    const int inset = gauge.BevelInset();
    auto fit = [&](const vcl::TFont* font, const vcl::String& text) {
        measure.SetFont(font);
        across = std::max(across, (vertical ? measure.TextWidth(text) : measure.TextHeight(text)) + 2 * inset);
    };
    if (gauge.LXCaptionOn()) fit(gauge.LXCaptionFont(), gauge.LXCaption());
    if (gauge.LXPercentOn()) fit(gauge.LXPercentFont(), "100%");
    across = std::min(across, 32767);
    return vertical ? QSize(across, length) : QSize(length, across);
}

inline QSize VertLabelSize(const lx::TLXVertLabel& label) {
    vcl::TCanvas measure;
    measure.SetSurface(vcl::MeasuringSurface());
    const vcl::TPoint size = label.TextSize(measure);
    return QSize(std::max<int>(size.X, 0), std::max<int>(size.Y, 0));
}

}  // namespace lxw
