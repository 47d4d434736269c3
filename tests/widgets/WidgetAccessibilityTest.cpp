// SPDX-License-Identifier: MIT
// The widgets as a screen reader meets them: the gauge widget is a progress bar with the
// hosted gauge's value, range and read-out, and reports each change of value; the label
// widget reads its text in reading order whichever way it is drawn.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueChangeEvent>
#include <vector>

#include "WidgetTestSupport.h"
#include "platform/qt/kit/Accessibility.h"

namespace {

std::vector<std::pair<QObject*, int>> gChanges;
void Record(QAccessibleEvent* e) {
    if (e->type() == QAccessible::ValueChanged)
        gChanges.emplace_back(e->object(), static_cast<QAccessibleValueChangeEvent*>(e)->value().toInt());
}

std::string NameOf(QAccessibleInterface* iface) { return iface->text(QAccessible::Name).toStdString(); }

}  // namespace

TEST(WidgetAccessibility, TheGaugeWidgetIsAProgressBarThatReportsItsValue) {
    vcl::SetAccessibleEventSink(Record);
    gChanges.clear();
    {
        LXGaugeWidget gauge;
        Settle(gauge);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&gauge);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::ProgressBar);
        EXPECT_EQ(iface->childCount(), 0);  // the hosted control's own widget is not a second one

        gauge.setRange(0, 200);
        gauge.setValue(50);
        ASSERT_NE(iface->valueInterface(), nullptr);
        EXPECT_EQ(iface->valueInterface()->currentValue().toInt(), 50);
        EXPECT_EQ(iface->valueInterface()->minimumValue().toInt(), 0);
        EXPECT_EQ(iface->valueInterface()->maximumValue().toInt(), 200);
        EXPECT_EQ(iface->text(QAccessible::Value), "25%");
        ASSERT_FALSE(gChanges.empty());
        EXPECT_EQ(gChanges.back(), std::make_pair(static_cast<QObject*>(&gauge), 50));

        gauge.setCaption("Level");
        gauge.setCaptionVisible(true);
        EXPECT_EQ(NameOf(iface), "Level");
        gauge.setAccessibleName("Tank");  // the program's own name wins
        EXPECT_EQ(NameOf(iface), "Tank");
    }
    vcl::SetAccessibleEventSink(nullptr);
}

TEST(WidgetAccessibility, TheLabelWidgetReadsItsTextInEveryDirection) {
    LXVertLabelWidget label("Level 3");
    Settle(label);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&label);
    ASSERT_NE(iface, nullptr);
    using D = LXVertLabelWidget::Direction;
    for (D d : {D::Forward, D::Backward, D::Down, D::Up}) {
        SCOPED_TRACE(int(d));
        label.setDirection(d);
        EXPECT_EQ(iface->role(), QAccessible::StaticText);
        EXPECT_EQ(NameOf(iface), "Level 3");
    }
}
