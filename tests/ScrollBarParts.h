// SPDX-License-Identifier: MIT
// Where the parts of a scroll bar lie on the screen (arrows, track, thumb), as its style
// draws them, so that a test can press them the way a user does.
#pragma once

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace lxtest {

inline QRect ScrollBarPart(QScrollBar* w, QStyle::SubControl part) {
    QStyleOptionSlider opt;
    opt.initFrom(w);
    opt.subControls = QStyle::SC_All;
    opt.orientation = w->orientation();
    if (opt.orientation == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
    opt.minimum = w->minimum();
    opt.maximum = w->maximum();
    opt.sliderPosition = w->sliderPosition();
    opt.sliderValue = w->value();
    opt.singleStep = w->singleStep();
    opt.pageStep = w->pageStep();
    return w->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, w);
}

}  // namespace lxtest
