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
    // widget is about to paint, or was resized.
    void Fit();
    void FollowPalette();
    void FollowFont();
    // A property that may change the size changed: the layout asks again.
    void Resized();

    LXGaugeWidget* q;
    std::unique_ptr<lx::TLXGauge> gauge;
    vcl::THostInput input;
    mutable std::optional<QSize> hint;
    int lastValue = 0;
    int defaultHeight = 0;
    bool backgroundSet = false;  // backgroundColor was set: it no longer follows the palette
    bool captionFontSet = false;
    bool percentFontSet = false;
};
