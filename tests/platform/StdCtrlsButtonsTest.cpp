// SPDX-License-Identifier: MIT
// Button, check box and panel: OnClick for code and for the user on the real widget; and
// that an exception thrown by a handler that Qt called ends at the exception hook.
#include <QCheckBox>
#include <QPushButton>
#include <functional>

#include "StdCtrlsFixture.h"
#include "platform/app/ExtCtrls.h"
#include "platform/app/StdCtrls.h"

using namespace vcl;

namespace {

// Feeds synthetic mouse and key input to the real Qt widgets behind the controls and compares what
// OnClick handlers recorded with what was expected. Changes made by code take the same route
// through the log, so a test can tell which of them raise an event. Each test makes its controls
// on the fixture's window and attaches the handlers before it acts. One test replaces the log with
// an exception hook to follow errors thrown by handlers.
class ButtonsTest : public lxtest::StdCtrlsFixture {
public:
    // Recorder keeps a pointer to this log. The fixture's TearDown destroys the window with its
    // controls before this member goes, so no handler outlives it.
    lxtest::EventLog log;
};

TEST_F(ButtonsTest, ButtonClicksByMouseAndKeyboard) {
    auto* button = Make<TButton>(10, 16, 97, 25);
    button->SetCaption("Combo1");
    button->SetOnClick(log.Recorder([] { return std::string("click"); }));
    // The cast gives null if the widget is of another class; the ASSERT then ends the test before
    // the pointer is used.
    auto* push = qobject_cast<QPushButton*>(WidgetOf(button));
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->text(), "Combo1");
    Activate();
    QTest::mouseClick(push, Qt::LeftButton);
    button->SetFocus();
    QTest::keyClick(push, Qt::Key_Space);
    QTest::keyClick(push, Qt::Key_Return);
    // One entry each from the mouse, Space and Return.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"click", "click", "click"}));
    // A press that is dragged off the button before release is no click.
    QTest::mousePress(push, Qt::LeftButton);
    // The point is relative to the button, so (-20, -20) lies outside its top-left corner.
    QTest::mouseRelease(push, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(log.entries.size(), 3u);
}

// One row of the check box table: a starting state, one action, and the events and final state it
// must give.
struct CheckCase {
    const char* name;
    TCheckBoxState start;
    bool allowGrayed;
    std::function<void(ButtonsTest*, TCheckBox*)> act;
    // An entry is the state read inside the handler, so a match also shows that the state had
    // changed before OnClick was raised.
    std::vector<std::string> events;  // Checked as the handler saw it
    TCheckBoxState state;
};

std::string StateName(TCheckBoxState s) { return s == cbChecked ? "checked" : s == cbGrayed ? "grayed" : "unchecked"; }

TEST_F(ButtonsTest, CheckBoxClickIffTheStateChanges) {
    // Clicks near the left edge of the box instead of the widget's centre, where QTest clicks by
    // default.
    auto mouse = [](ButtonsTest*, TCheckBox* b) { QTest::mouseClick(WidgetOf(b), Qt::LeftButton, {}, QPoint(6, 8)); };
    // With grayed allowed, the user's clicks go from unchecked to grayed and from grayed to
    // checked. The "code sets grayed" row has it disallowed: the setting does not stop code from
    // choosing that state.
    const CheckCase cases[] = {
        {"code ticks",
         cbUnchecked,
         false,
         [](ButtonsTest*, TCheckBox* b) { b->SetChecked(true); },
         {"checked"},
         cbChecked},
        {"code ticks a ticked box",
         cbChecked,
         false,
         [](ButtonsTest*, TCheckBox* b) { b->SetChecked(true); },
         {},
         cbChecked},
        {"code clears",
         cbChecked,
         false,
         [](ButtonsTest*, TCheckBox* b) { b->SetChecked(false); },
         {"unchecked"},
         cbUnchecked},
        {"code clears a clear box",
         cbUnchecked,
         false,
         [](ButtonsTest*, TCheckBox* b) { b->SetChecked(false); },
         {},
         cbUnchecked},
        {"code sets grayed",
         cbChecked,
         false,
         [](ButtonsTest*, TCheckBox* b) { b->SetState(cbGrayed); },
         {"grayed"},
         cbGrayed},
        {"user clicks a ticked box", cbChecked, false, mouse, {"unchecked"}, cbUnchecked},
        {"user clicks a clear box", cbUnchecked, false, mouse, {"checked"}, cbChecked},
        {"user clicks with grayed allowed", cbUnchecked, true, mouse, {"grayed"}, cbGrayed},
        {"user clicks a grayed box", cbGrayed, true, mouse, {"checked"}, cbChecked},
        {"user presses space",
         cbChecked,
         false,
         [](ButtonsTest*, TCheckBox* b) {
             b->SetFocus();
             QTest::keyClick(WidgetOf(b), Qt::Key_Space);
         },
         {"unchecked"},
         cbUnchecked},
    };
    Activate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = Make<TCheckBox>(20, 20, 97, 17);
        box->SetCaption("Caption On");
        box->SetAllowGrayed(c.allowGrayed);
        // The start state is set before the handler is attached, so reaching it leaves no entry.
        box->SetState(c.start);
        box->SetOnClick(log.Recorder([box] { return StateName(box->State()); }));
        log.entries.clear();
        c.act(this, box);
        EXPECT_EQ(log.entries, c.events);
        EXPECT_EQ(box->State(), c.state);
        auto* check = qobject_cast<QCheckBox*>(WidgetOf(box));
        // The expected state is translated to Qt's own enum, so the widget is checked as well as
        // the control.
        const Qt::CheckState shown = c.state == cbChecked  ? Qt::Checked
                                     : c.state == cbGrayed ? Qt::PartiallyChecked
                                                           : Qt::Unchecked;
        EXPECT_EQ(check->checkState(), shown);
        // Every row gets a new box, so no state or handler carries over to the next.
        delete box;
    }
}

TEST_F(ButtonsTest, PanelClickedByMouseButNotByCodeSettingColor) {
    auto* panel = Make<TPanel>(8, 136, 29, 25);
    panel->SetColor(clLime);
    // The colour is read at the time of the event: the panel is lime here but red when clicked,
    // hence "clRed".
    panel->SetOnClick(log.Recorder([panel] { return ColorToString(panel->Color()); }));
    panel->SetColor(clRed);
    EXPECT_TRUE(log.entries.empty());
    QTest::mouseClick(WidgetOf(panel), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(log.entries, std::vector<std::string>{"clRed"});
    QTest::mouseClick(WidgetOf(panel), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_EQ(log.entries.size(), 1u);
}

TEST_F(ButtonsTest, HandlerExceptionFromAQtSignalReachesTheHookAndTheProgramGoesOn) {
    std::vector<std::string> reported;
    // The hook collects messages in the order they arrive; TearDown clears it for the next test.
    SetExceptionHook([&](std::exception_ptr e) {
        try {
            // An exception_ptr cannot be inspected directly; rethrowing it gives access to the
            // message.
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            reported.push_back(x.what());
        }
    });
    auto* button = Make<TButton>(10, 10, 90, 25);
    int calls = 0;
    button->SetOnClick(TNotifyEvent([&](TObject*) {
        // Only the first call throws, so the second click shows that the button still works after
        // the error.
        if (++calls == 1) throw ERangeError();
    }));
    auto* box = Make<TCheckBox>(10, 50, 90, 17);
    box->SetOnClick(TNotifyEvent([](TObject*) { throw EInvalidOperation("no"); }));

    QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
    QTest::mouseClick(WidgetOf(box), Qt::LeftButton, {}, QPoint(6, 8));
    QTest::mouseClick(WidgetOf(button), Qt::LeftButton);
    EXPECT_EQ(reported, (std::vector<std::string>{"Range check error", "no"}));
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(box->Checked());  // the state changed before the handler failed
}

}  // namespace
