// The inside of LXGaugeWidget: the gauge it hosts and the host that holds it. Not
// installed; the widget tests reach the gauge through it.
#pragma once

#include <memory>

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
    // Runs one paint against a scratch surface, so that the gauge gives itself its width.
    int MeasuredWidth() const;
    void FollowPalette();
    void FollowFont();
    // A property that may change the width changed: the layout asks again.
    void Resized();

    LXGaugeWidget* q;
    std::unique_ptr<vcl::TForeignHost> host;
    lx::TLXGauge* gauge = nullptr;  // owned by host
    int lastValue = 0;
    int defaultHeight = 0;
    bool backgroundSet = false;  // backgroundColor was set: it no longer follows the palette
    bool captionFontSet = false;
    bool percentFontSet = false;
};
