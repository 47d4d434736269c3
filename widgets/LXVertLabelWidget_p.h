// The inside of LXVertLabelWidget: the label it hosts and the host that holds it. Not
// installed; the widget tests reach the label through it.
#pragma once

#include <QSize>
#include <memory>

#include "LXGauge/LXVertLabelWidget.h"
#include "components/Lxverlbl.h"
#include "platform/qt/kit/HostPeer.h"

class LXVertLabelWidgetPrivate {
public:
    explicit LXVertLabelWidgetPrivate(LXVertLabelWidget* q);
    ~LXVertLabelWidgetPrivate();

    static LXVertLabelWidgetPrivate* get(LXVertLabelWidget* w) { return w->d.get(); }

    // Runs one paint against a scratch surface, so that the label sizes itself.
    QSize MeasuredSize() const;
    void FollowPalette();
    void FollowFont();

    LXVertLabelWidget* q;
    std::unique_ptr<vcl::TForeignHost> host;
    lx::TLXVertLabel* label = nullptr;  // owned by host
    bool textColorSet = false;
};
