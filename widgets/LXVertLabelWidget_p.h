// SPDX-License-Identifier: MIT
// The inside of LXVertLabelWidget: the label it shows, whose only window it is. Not
// installed; the widget tests reach the label through it.
#pragma once

#include <QColor>
#include <QSize>
#include <memory>
#include <optional>

#include "LXGauge/LXVertLabelWidget.h"
#include "components/Lxverlbl.h"
#include "platform/qt/kit/HostPeer.h"

class LXVertLabelWidgetPrivate {
public:
    explicit LXVertLabelWidgetPrivate(LXVertLabelWidget* q);
    ~LXVertLabelWidgetPrivate();

    static LXVertLabelWidgetPrivate* get(LXVertLabelWidget* w) { return w->d.get(); }

    // The size hint, from the label's size arithmetic; kept until Resized().
    QSize Hint() const;
    // Gives the label its own size, asking for no repaint: the widget is about to paint,
    // was resized, or its hint changed. An opaque label's widget is opaque
    // (WA_OpaquePaintEvent) while the label covers it: Qt then paints nothing beneath it.
    void Fit();
    void FollowPalette();
    void FollowFont();
    // A property that may change the size changed: the layout asks again.
    void Resized();

    LXVertLabelWidget* q;
    std::unique_ptr<lx::TLXVertLabel> label;
    vcl::THostInput input;
    mutable std::optional<QSize> hint;
    bool smooth = false;
    std::optional<QColor> textColor;  // set: no longer follows the palette
    QColor reportedTextColor;         // what textColorChanged last reported
};
