// SPDX-License-Identifier: MIT
// The inside of LXGaugeWidget: the gauge it shows, whose only window it is. Not installed;
// the widget tests reach the gauge through it.
#pragma once

#include <QSize>
#include <memory>
#include <optional>

#include "LXGauge/LXGaugeWidget.h"
#include "components/Lxgauge.h"
#include "platform/qt/kit/HostPeer.h"

class LXGaugeWidgetPrivate {
public:
    explicit LXGaugeWidgetPrivate(LXGaugeWidget* q);
    ~LXGaugeWidgetPrivate();

    static LXGaugeWidgetPrivate* get(LXGaugeWidget* w) { return w->d.get(); }
    static const LXGaugeWidgetPrivate* get(const LXGaugeWidget* w) { return w->d.get(); }

    // Emits valueChanged when the gauge's value differs from the one last reported.
    void SyncValue();
    // The size hint, from the gauge's size arithmetic; kept until Resized().
    QSize Hint() const;
    // Gives the gauge its own width and the widget's height, asking for no repaint: the
    // widget is about to paint, was resized, or its hint changed. The widget is opaque
    // (WA_OpaquePaintEvent) while the gauge covers it: Qt then paints nothing beneath it.
    void Fit();
    // Gives the gauge the lamp colours of the widget's state (greyed while disabled) and
    // reports a background that follows the palette when the palette changed it.
    void FollowPalette();
    // Gives the gauge its fonts: the ones set, resolved against font(), else font().
    void FollowFont();
    // A property that may change the size changed: the layout asks again.
    void Resized();

    LXGaugeWidget* q;
    std::unique_ptr<lx::TLXGauge> gauge;
    vcl::THostInput input;
    mutable std::optional<QSize> hint;
    bool smooth = false;
    int lastValue = 0;
    int defaultHeight = 0;
    // What the properties hold; the gauge gets what the widget's state makes of them.
    QColor onColor{0, 255, 0};
    QColor offColor{255, 0, 0};
    std::optional<QColor> background;  // set: no longer follows the palette
    std::optional<QFont> captionFont;  // set: kept as set
    std::optional<QFont> percentFont;
    // What was last reported for the properties that follow the palette and font().
    QColor reportedBackground;
    QFont reportedFont;
};
