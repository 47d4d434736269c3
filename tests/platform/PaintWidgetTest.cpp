// SPDX-License-Identifier: MIT
// Mouse input on a control drawn by its own code: clicks, double clicks, and a handler
// that frees the control it was called for.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <memory>

#include "platform/app/ExtCtrls.h"
#include "platform/qt/kit/Peer.h"

using namespace vcl;

namespace {

void Send(QWidget* w, QEvent::Type type, Qt::MouseButtons buttons) {
    const QPointF pos(5, 5);
    QMouseEvent e(type, pos, w->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class PaintWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TWinControl>(nullptr);
        window->SetBounds(0, 0, 100, 100);
        window->HandleNeeded();
        window->Show();
        panel = new TPanel(window.get());
        panel->SetBounds(10, 10, 40, 30);
        panel->SetParent(window.get());
    }
    QWidget* Widget() const { return PeerWidget(panel); }
    std::unique_ptr<TWinControl> window;
    TPanel* panel = nullptr;
};

}  // namespace

TEST_F(PaintWidgetTest, ADoubleClickIsOneClickAndOneDoubleClick) {
    int clicks = 0, doubles = 0;
    panel->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
    panel->SetOnDblClick(TNotifyEvent([&](TObject*) { ++doubles; }));
    // What the toolkit delivers for a double click.
    Send(Widget(), QEvent::MouseButtonPress, Qt::LeftButton);
    Send(Widget(), QEvent::MouseButtonRelease, Qt::NoButton);
    Send(Widget(), QEvent::MouseButtonDblClick, Qt::LeftButton);
    Send(Widget(), QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubles, 1);
    // A release without a press on the control is no click either.
    Send(Widget(), QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PaintWidgetTest, AHandlerMayFreeItsControlOnMouseUp) {
    int clicks = 0;
    panel->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
    panel->SetOnMouseUp(TMouseEvent([this](TObject*, TMouseButton, TShiftState, Integer, Integer) {
        delete panel;
        panel = nullptr;
    }));
    QPointer<QWidget> widget = Widget();
    Send(widget, QEvent::MouseButtonPress, Qt::LeftButton);
    Send(widget, QEvent::MouseButtonRelease, Qt::NoButton);
    EXPECT_EQ(panel, nullptr);
    // The widget was inside its own event: it goes once the toolkit is back in its loop.
    ASSERT_FALSE(widget.isNull());
    EXPECT_TRUE(widget->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(widget.isNull());
    EXPECT_EQ(clicks, 0);  // the control was gone before its click
    EXPECT_EQ(window->ControlCount(), 0);
}
