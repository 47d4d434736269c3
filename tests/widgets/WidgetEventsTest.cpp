// SPDX-License-Identifier: MIT
// Input sent through the window, as the platform delivers it, reaches the widget itself:
// its event filters, a subclass's handlers, and from the widget the control's own mouse
// events, clicks and popup menu. Nothing of the platform sits between.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>

#include "WidgetTestSupport.h"
#include "platform/app/Menus.h"

namespace {

// Counts what arrives at a watched widget before the widget sees it.
class EventLog : public QObject {
public:
    std::vector<QEvent::Type> seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::ContextMenu:
            case QEvent::Wheel:
            case QEvent::KeyPress: seen.push_back(event->type()); break;
            default: break;
        }
        return false;
    }
};

// A subclass that overrides the press handler, as a Qt developer would.
template <class W>
class PressCounting : public W {
public:
    using W::W;
    int presses = 0;
    QPoint last;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        last = event->position().toPoint();
        W::mousePressEvent(event);
    }
};

// A parent that records the context menu requests its children pass on.
class MenuParent : public QWidget {
public:
    int requests = 0;

protected:
    void contextMenuEvent(QContextMenuEvent*) override { ++requests; }
};

struct Hosted {
    const char* name;
    std::function<QWidget*(QWidget* parent)> make;  // a PressCounting widget
    std::function<vcl::TControl*(QWidget*)> control;
    std::function<int(QWidget*)> presses;
};

const Hosted kWidgets[] = {
    {"gauge", [](QWidget* p) -> QWidget* { return new PressCounting<LXGaugeWidget>(p); },
     [](QWidget* w) -> vcl::TControl* { return &HostedGauge(*static_cast<LXGaugeWidget*>(w)); },
     [](QWidget* w) { return static_cast<PressCounting<LXGaugeWidget>*>(w)->presses; }},
    {"label",
     [](QWidget* p) -> QWidget* {
         auto* w = new PressCounting<LXVertLabelWidget>(p);
         w->setText("Level");
         return w;
     },
     [](QWidget* w) -> vcl::TControl* { return &HostedLabel(*static_cast<LXVertLabelWidget*>(w)); },
     [](QWidget* w) { return static_cast<PressCounting<LXVertLabelWidget>*>(w)->presses; }},
};

QPoint InWindow(QWidget* w, QPoint at) { return w->mapTo(w->window(), at); }

TEST(WidgetEvents, AClickThroughTheWindowIsAPressOnTheWidgetAndAClickOfTheControl) {
    for (const Hosted& h : kWidgets) {
        SCOPED_TRACE(h.name);
        MenuParent window;
        auto* row = new QHBoxLayout(&window);
        row->setContentsMargins(11, 7, 11, 7);
        QWidget* w = h.make(nullptr);
        row->addWidget(w);
        Settle(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(w->findChildren<QWidget*>().isEmpty());
        EventLog log;
        w->installEventFilter(&log);
        vcl::TControl* control = h.control(w);
        std::vector<std::pair<int, int>> downs;
        int clicks = 0, doubles = 0;
        control->SetOnMouseDown(vcl::TMouseEvent([&](vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, vcl::Integer x,
                                                     vcl::Integer y) { downs.emplace_back(x, y); }));
        control->SetOnClick(vcl::TNotifyEvent([&](vcl::TObject*) { ++clicks; }));
        control->SetOnDblClick(vcl::TNotifyEvent([&](vcl::TObject*) { ++doubles; }));

        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, InWindow(w, QPoint(3, 4)));
        EXPECT_EQ(log.seen, (std::vector<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
        EXPECT_EQ(h.presses(w), 1);
        EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{3, 4}}));
        EXPECT_EQ(clicks, 1);
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, InWindow(w, QPoint(2, 2)));
        EXPECT_EQ(doubles, 1);
        EXPECT_EQ(clicks, 2) << "the double click's first press and release click once, its second not";
        // A wheel turned over the widget reaches it, which leaves it to its parent (a scroll
        // area's viewport scrolls), as any widget does that has no use for it.
        log.seen.clear();
        const QPointF at = InWindow(w, QPoint(3, 4));
        QWheelEvent wheel(at, window.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.windowHandle(), &wheel);
        EXPECT_EQ(log.seen, (std::vector<QEvent::Type>{QEvent::Wheel}));
        QWheelEvent direct(QPointF(3, 4), w->mapToGlobal(QPointF(3, 4)), QPoint(), QPoint(0, 120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &direct);
        EXPECT_FALSE(direct.isAccepted());
        // A key press reaches the widget's filters as well.
        log.seen.clear();
        QTest::keyClick(w, Qt::Key_A);
        EXPECT_EQ(log.seen, (std::vector<QEvent::Type>{QEvent::KeyPress}));
        // Without a popup menu the request goes on to the parent, as any widget's does.
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, InWindow(w, QPoint(3, 4)));
        EXPECT_EQ(window.requests, 1);
        w->removeEventFilter(&log);
    }
}

// The control's popup menu still answers every kind of request, through the widget.
TEST(WidgetEvents, TheControlsPopupMenuAnswersTheContextMenuRequest) {
    for (const Hosted& h : kWidgets) {
        SCOPED_TRACE(h.name);
        MenuParent window;
        auto* row = new QHBoxLayout(&window);
        QWidget* w = h.make(nullptr);
        row->addWidget(w);
        Settle(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        vcl::TPopupMenu menu(nullptr);
        auto* item = new vcl::TMenuItem(&menu);
        item->SetCaption("&Reset");
        menu.Add(item);
        h.control(w)->SetPopupMenu(&menu);
        const std::vector<std::pair<const char*, std::function<void()>>> requests = {
            {"right click",
             [&] { QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, InWindow(w, QPoint(2, 3))); }},
            {"menu key", [&] { QTest::keyClick(w, Qt::Key_Menu); }},
            {"Shift+F10", [&] { QTest::keyClick(w, Qt::Key_F10, Qt::ShiftModifier); }},
        };
        for (const auto& [name, send] : requests) {
            SCOPED_TRACE(name);
            send();
            QWidget* popup = nullptr;
            for (int i = 0; i < 100 && !(popup = QApplication::activePopupWidget()); ++i) QTest::qWait(5);
            ASSERT_NE(qobject_cast<QMenu*>(popup), nullptr);
            EXPECT_EQ(static_cast<QMenu*>(popup)->actions().size(), 1);
            EXPECT_EQ(menu.PopupComponent(), h.control(w));
            popup->close();
            QApplication::processEvents();
        }
        EXPECT_EQ(window.requests, 0) << "a request the menu answered does not reach the parent";
        h.control(w)->SetPopupMenu(nullptr);
    }
}

}  // namespace
