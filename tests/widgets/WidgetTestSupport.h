// SPDX-License-Identifier: MIT
// Helpers shared by the widget tests: the hosted controls, and lamp counting on pictures.
#pragma once

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "Convert.h"
#include "LXGaugeWidget_p.h"
#include "LXVertLabelWidget_p.h"

inline lx::TLXGauge& HostedGauge(LXGaugeWidget& w) { return *LXGaugeWidgetPrivate::get(&w)->gauge; }
inline lx::TLXVertLabel& HostedLabel(LXVertLabelWidget& w) { return *LXVertLabelWidgetPrivate::get(&w)->label; }

// Runs of pixels of the given colour along the picture's middle row: the lamps of that
// colour a gauge shows.
inline int RunsOfColour(const QImage& picture, QColor colour) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int y = image.height() / 2;
    const QRgb wanted = colour.rgb();
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool match = image.pixel(x, y) == wanted;
        if (match && !inside) ++runs;
        inside = match;
    }
    return runs;
}

// Shows the widget and lets every pending paint and layout happen.
inline void Settle(QWidget& w) {
    w.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}
