// SPDX-License-Identifier: MIT
// A handler that frees the control it was called for, or the form that holds it, while
// the toolkit is still inside the event that raised it: keys and mouse presses typed
// through the window, a held button's auto-repeat. Nothing of the freed controls may be
// touched afterwards (the sanitizer build turns a slip into a failure), and their widgets
// are gone once the toolkit is back in its loop.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/ExtCtrls.h"
#include "platform/app/Forms.h"
#include "platform/app/Spin.h"
#include "platform/app/StdCtrls.h"
#include "platform/app/TabNotBk.h"
#include "platform/qt/app/FormPeer.h"
#include "platform/qt/app/StdPeers.h"

using namespace vcl;

namespace {

// What the handler frees; with ControlThenWaits it frees its control and then runs a
// nested event loop, as a program that reports the removal in a message box does.
enum class TVictim { Control, Form, ControlThenWaits };

// Where a mouse action lands, in the window's coordinates.
using TWhere = std::function<QPoint(TWinControl*)>;

struct TFreeCase {
    const char* Name;
    std::function<TWinControl*(TForm&)> Make;
    // Binds free to the event the action raises.
    std::function<void(TWinControl*, std::function<void()> free)> Bind;
    // The user's action, through the window; held: the mouse is pressed at the point and
    // held until the handler has run the number of times the case asks.
    std::function<void(QWindow*, TWinControl*)> Act;
    TWhere Held = nullptr;
    int Times = 1;
};

void PrintTo(const TFreeCase& c, std::ostream* out) { *out << c.Name; }

QWidget* WidgetOf(const TControl* c) { return PeerWidget(c); }

QPoint InWindow(QWidget* w, QPoint at) { return w->mapTo(w->window(), at); }

TNotifyEvent Calls(std::function<void()> f) {
    return TNotifyEvent([f = std::move(f)](TObject*) { f(); });
}

void BindChange(TWinControl* c, std::function<void()> free) {
    if (auto* e = dynamic_cast<TCustomEdit*>(c))
        e->SetOnChange(Calls(std::move(free)));
    else if (auto* s = dynamic_cast<TScrollBar*>(c))
        s->SetOnChange(Calls(std::move(free)));
    else if (auto* b = dynamic_cast<TCustomComboBox*>(c))
        b->SetOnChange(Calls(std::move(free)));
}
void BindClick(TWinControl* c, std::function<void()> free) { c->SetOnClick(Calls(std::move(free))); }

// Types text into the window's focus widget, one key event per character.
void Type(QWindow* w, const char* text) {
    for (const char* p = text; *p; ++p) QTest::keyClick(w, *p);
}
auto Keys(const char* text) {
    return [text](QWindow* w, TWinControl*) { Type(w, text); };
}
auto Key(Qt::Key key) {
    return [key](QWindow* w, TWinControl*) { QTest::keyClick(w, key); };
}

template <class T>
std::function<TWinControl*(TForm&)> Make(std::function<void(T*)> setUp = nullptr) {
    return [setUp](TForm& form) -> TWinControl* {
        auto* c = new T(&form);
        c->SetBounds(20, 20, 160, 90);
        c->SetParent(&form);
        if (setUp) setUp(c);
        return c;
    };
}

QPoint SpinUpButton(TWinControl* c) {
    auto* peer = static_cast<TSpinEditPeer*>(QtPeer(c));
    QToolButton* up = peer->Spin()->UpButton();
    return InWindow(up, up->rect().center());
}

QPoint ScrollAddArrow(TWinControl* c) {
    auto* bar = static_cast<QScrollBar*>(WidgetOf(c));
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar);
    return InWindow(bar, arrow.center());
}

// Keys and clicks sent straight to a widget and everything inside it.
void Poke(QWidget* widget) {
    QList<QWidget*> all = widget->findChildren<QWidget*>();
    all.prepend(widget);
    for (const QPointer<QWidget> w : all) {
        if (!w) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w.data())) button->click();
        for (Qt::Key key : {Qt::Key_1, Qt::Key_Space, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Backspace})
            if (w) QTest::keyClick(w.data(), key);
    }
}

const std::vector<TFreeCase>& Cases() {
    static const std::vector<TFreeCase> cases = {
        {"EditTyping", Make<TEdit>(), BindChange, Keys("x")},
        // Text set by code leaves the cursor at its start.
        {"EditErasing", Make<TEdit>([](TEdit* e) { e->SetText("a"); }), BindChange, Key(Qt::Key_Delete)},
        {"SpinEditTyping", Make<TSpinEdit>(), BindChange, Keys("7")},
        {"SpinEditUpKey", Make<TSpinEdit>(), BindChange, Key(Qt::Key_Up)},
        {"SpinEditUpButtonRepeating", Make<TSpinEdit>(), BindChange, nullptr, SpinUpButton, 3},
        {"EditableComboTyping", Make<TComboBox>(), BindChange, Keys("x")},
        {"ListComboPicking", Make<TComboBox>([](TComboBox* b) {
             b->SetStyle(csDropDownList);
             b->Items()->Add("one");
             b->Items()->Add("two");
             b->SetItemIndex(0);
         }),
         BindChange, Key(Qt::Key_Down)},
        {"CheckBoxSpace", Make<TCheckBox>(), BindClick, Key(Qt::Key_Space)},
        {"ButtonSpace", Make<TButton>(), BindClick, Key(Qt::Key_Space)},
        {"ButtonEnter", Make<TButton>(), BindClick, Key(Qt::Key_Return)},
        {"ScrollBarKey", Make<TScrollBar>(), BindChange, Key(Qt::Key_Right)},
        {"ScrollBarArrowRepeating", Make<TScrollBar>([](TScrollBar* s) { s->SetBounds(20, 20, 160, 18); }), BindChange,
         nullptr, ScrollAddArrow, 3},
        {"RadioGroupArrow", Make<TRadioGroup>([](TRadioGroup* g) {
             g->Items()->Add("one");
             g->Items()->Add("two");
             g->SetItemIndex(0);
         }),
         BindClick, Key(Qt::Key_Down)},
        {"RadioGroupClick", Make<TRadioGroup>([](TRadioGroup* g) {
             g->Items()->Add("one");
             g->Items()->Add("two");
         }),
         BindClick,
         [](QWindow* w, TWinControl* c) {
             auto* peer = static_cast<TRadioGroupPeer*>(QtPeer(c));
             QWidget* second = peer->Buttons().at(1);
             QTest::mouseClick(w, Qt::LeftButton, {}, InWindow(second, QPoint(6, second->height() / 2)));
         }},
        {"NotebookTabClick", Make<TTabbedNotebook>([](TTabbedNotebook* n) {
             n->Pages()->Add("one");
             n->Pages()->Add("two");
         }),
         BindClick,
         [](QWindow* w, TWinControl* c) {
             QTabBar* bar = static_cast<TNotebookPeer*>(QtPeer(c))->TabBar();
             QTest::mouseClick(w, Qt::LeftButton, {}, InWindow(bar, bar->tabRect(1).center()));
         }},
    };
    return cases;
}

class HandlerFreesTest : public ::testing::TestWithParam<TFreeCase> {
protected:
    void SetUp() override {
        app = std::make_unique<TApplication>();
        // Takes a mouse release once the window it was pressed in is gone.
        pad = std::make_unique<QWidget>();
        pad->setGeometry(500, 0, 50, 50);
        pad->show();
    }
    void TearDown() override {
        pad.reset();
        app.reset();
    }

    // Runs the case: the form and the control, the handler that frees the victim, the
    // action; then lets the toolkit finish.
    void Run(TVictim victim) {
        const TFreeCase& c = GetParam();
        auto* form = new TForm(nullptr);
        form->SetBounds(0, 0, 300, 200);
        TWinControl* control = c.Make(*form);
        form->Show();
        QPointer<QWidget> window = WidgetOf(form)->window();
        QPointer<QWidget> widget = WidgetOf(control);
        window->activateWindow();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        control->SetFocus();

        int calls = 0;
        bool freed = false;
        c.Bind(control, [&] {
            if (freed || ++calls < c.Times) return;
            freed = true;
            if (victim == TVictim::Form) {
                delete form;
                return;
            }
            delete control;
            if (victim != TVictim::ControlThenWaits) return;
            // The widget lives on until this event is over; whatever reaches it meanwhile
            // (a held button repeating, an assistive tool pressing it, keys sent to it)
            // finds no control.
            QEventLoop loop;
            QTimer::singleShot(0, [widget] {
                if (widget) Poke(widget);
            });
            QTimer::singleShot(300, &loop, &QEventLoop::quit);
            loop.exec();
            EXPECT_FALSE(widget.isNull()) << "deleted inside the event it was handling";
        });
        QPointer<QWindow> handle = window->windowHandle();
        if (c.Held) {
            const QPoint at = c.Held(control);
            QTest::mousePress(handle, Qt::LeftButton, {}, at);
            EXPECT_TRUE(QTest::qWaitFor([&] { return freed; }, 5000)) << "the handler ran " << calls << " times";
            QTest::mouseRelease(handle ? handle.data() : pad->windowHandle(), Qt::LeftButton, {}, at);
        } else {
            c.Act(handle, control);
        }
        ASSERT_TRUE(freed) << "the action raised no event";
        // More input reaches the window (or what is left of it) and nothing of the control.
        if (handle) Type(handle, "yz");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(widget.isNull()) << "the control's widget outlived the event loop";
        if (victim == TVictim::Form) {
            EXPECT_TRUE(window.isNull()) << "the form's window outlived the event loop";
        } else {
            EXPECT_EQ(form->ControlCount(), 0);
            EXPECT_EQ(form->ComponentCount(), 0);
            delete form;
        }
    }

    std::unique_ptr<TApplication> app;
    std::unique_ptr<QWidget> pad;
};

TEST_P(HandlerFreesTest, ItsControl) { Run(TVictim::Control); }
TEST_P(HandlerFreesTest, ItsForm) { Run(TVictim::Form); }
TEST_P(HandlerFreesTest, ItsControlThenWaits) { Run(TVictim::ControlThenWaits); }

INSTANTIATE_TEST_SUITE_P(Actions, HandlerFreesTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<TFreeCase>& row) { return std::string(row.param.Name); });

// The form's own window: a handler of its OnClose frees the form while the window is
// inside its close event.
TEST(HandlerFreesForm, OnCloseFreesTheForm) {
    TApplication app;
    auto* form = new TForm(nullptr);
    form->Show();
    QPointer<QWidget> window = WidgetOf(form)->window();
    bool freed = false;
    form->SetOnClose(TCloseEvent([&](TObject*, TCloseAction&) {
        delete form;
        freed = true;
    }));
    window->close();
    ASSERT_TRUE(freed);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

}  // namespace
