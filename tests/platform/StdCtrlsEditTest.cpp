// SPDX-License-Identifier: MIT
// Edit and spin edit: when OnChange is raised, for code and for the user typing into the
// real widget, and what a spin edit's value is.
#include <QLineEdit>
#include <QToolButton>
#include <functional>

#include "StdCtrlsFixture.h"
#include "platform/app/Spin.h"
#include "platform/app/StdCtrls.h"
#include "platform/kit/SysUtils.h"

using namespace vcl;
using lxtest::EventLog;

namespace {

// Changes the text of edits and spin edits both through the control and through the QLineEdit
// inside, and compares the OnChange events with the text left in each. Table rows hold an action
// as a function, so the same loop serves code and user input. Handlers record the text or value
// they read at that moment, which checks the order of update and event as well as the count. The
// loops clear the log after preparing a row and before its action, so that only the action's
// events count.
class EditTest : public lxtest::StdCtrlsFixture {
protected:
    void SetUp() override {
        // The base has to run first: Make needs the window it creates.
        StdCtrlsFixture::SetUp();
        edit = Make<TEdit>(10, 10, 121, 24);
        edit->SetText("Completed:");
        other = Make<TEdit>(10, 200, 121, 24);
        // Attached after the text is set, so the first text leaves no entry.
        edit->SetOnChange(log.Recorder([this] { return edit->Text(); }));
    }
    QLineEdit* Line() const { return qobject_cast<QLineEdit*>(WidgetOf(edit)); }

    TEdit* edit = nullptr;
    TEdit* other = nullptr;
    EventLog log;
};

// One action and its result. The action gets both the control and the Qt widget, so that a row can
// act as code or as the user.
struct EditCase {
    const char* name;
    std::function<void(TEdit*, QLineEdit*)> act;
    std::vector<std::string> events;
    std::string text;
};

TEST_F(EditTest, ChangeIsRaisedExactlyWhenTheTextChanges) {
    // Typing raises one event per key: "!?" after "Completed:" gives "Completed:!" and then
    // "Completed:!?".
    const EditCase cases[] = {
        {"code sets another text",
         [](TEdit* e, QLineEdit*) { e->SetText("To Completion:"); },
         {"To Completion:"},
         "To Completion:"},
        {"code sets the same text", [](TEdit* e, QLineEdit*) { e->SetText("Completed:"); }, {}, "Completed:"},
        {"user types at the end",
         [](TEdit*, QLineEdit* w) { QTest::keyClicks(w, "!?"); },
         {"Completed:!", "Completed:!?"},
         "Completed:!?"},
        {"user erases one character",
         [](TEdit*, QLineEdit* w) { QTest::keyClick(w, Qt::Key_Backspace); },
         {"Completed"},
         "Completed"},
        {"user replaces the whole text",
         [](TEdit*, QLineEdit* w) {
             // With everything selected, the first key replaces the text in one change. The log
             // must show "a" and no empty text before it.
             w->selectAll();
             QTest::keyClicks(w, "ab");
         },
         {"a", "ab"},
         "ab"},
        {"user presses a key that changes nothing",
         [](TEdit*, QLineEdit* w) { QTest::keyClick(w, Qt::Key_Left); },
         {},
         "Completed:"},
    };
    Activate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One edit serves all rows, so its text is put back first. That can itself raise OnChange,
        // which is why the log is cleared afterwards.
        edit->SetText("Completed:");
        log.entries.clear();
        edit->SetFocus();
        // Moves the cursor to the end without selecting, so that typed keys append and Backspace
        // removes the final colon.
        Line()->end(false);
        c.act(edit, Line());
        EXPECT_EQ(log.entries, c.events);
        EXPECT_EQ(edit->Text(), c.text);
        EXPECT_EQ(Line()->text().toStdString(), c.text);
    }
}

TEST_F(EditTest, TextLongerThanTheLimitIsCappedInObjectAndWidget) {
    // No limit has been set on this edit, so the general cap of 255 applies to the 300 characters.
    // They are ASCII, so bytes, characters and UTF-16 units give the same count.
    edit->SetText(std::string(300, 'x'));
    EXPECT_EQ(edit->Text().size(), 255u);
    EXPECT_EQ(Line()->text().size(), 255);
    edit->SetMaxLength(5);
    edit->SetText("");
    Activate();
    edit->SetFocus();
    // With a limit of 5, the first five letters are accepted and the last three are dropped.
    QTest::keyClicks(Line(), "abcdefgh");
    EXPECT_EQ(edit->Text(), "abcde");
}

// MaxLength and the 255-character cap count characters, not UTF-16 units: a paste past
// the limit keeps whole characters, in the object and in the widget.
TEST_F(EditTest, TheLimitCountsCharactersOfWhatTheUserEnters) {
    const struct {
        const char* name;
        Integer maxLength;
        // What is entered, and what must be left of it. In the first row two flags and "a" make up
        // the 3 allowed characters, though they take 9 UTF-16 units; "b" is cut.
        std::string typed, kept;
    } cases[] = {
        {"flags past a limit of 3", 3, "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7ab",
         "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7a"},
        {"family emoji within a limit of 2", 2, "\U0001F468\u200D\U0001F469\u200D\U0001F467x",
         "\U0001F468\u200D\U0001F469\u200D\U0001F467x"},
        {"200 emoji within the 255 characters", 0, std::string(), std::string()},
        {"300 Devanagari syllables past the 255", 0, std::string(), std::string()},
    };
    Activate();
    edit->SetFocus();
    // Taken by copy, because the long strings are filled in here while the table is const.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        // The two rows with empty strings are told apart by the start of their name; renaming the
        // "200" row would send it to the other branch.
        if (c.typed.empty() && c.maxLength == 0 && std::string(c.name).starts_with("200")) {
            // Each of the 200 characters is two code points, or 4 UTF-16 units. The 800 units are
            // far above 255, yet everything must be kept.
            for (int i = 0; i < 200; ++i) c.typed += "\U0001F64F\U0001F3FD";
            c.kept = c.typed;
        } else if (c.typed.empty()) {
            // Each syllable is four code points but counts as one character, so the first 255 of
            // the 300 stay, in 1020 UTF-16 units.
            for (int i = 0; i < 300; ++i) {
                c.typed += "\u0938\u094D\u0924\u0947";
                if (i < 255) c.kept += "\u0938\u094D\u0924\u0947";
            }
        }
        edit->SetMaxLength(c.maxLength);
        edit->SetText("");
        // insert puts the whole string in as one edit, as a paste does, instead of key by key.
        Line()->insert(QString::fromStdString(c.typed));
        // EXPECT_TRUE with a short message keeps a failure from printing strings of hundreds of
        // characters.
        EXPECT_TRUE(edit->Text() == c.kept) << CharCount(edit->Text()) << " characters: " << edit->Text().substr(0, 40);
        EXPECT_TRUE(Line()->text().toStdString() == c.kept) << Line()->text().size() << " UTF-16 units";
        // After the text is cut, the cursor must stand at its end, not at a position left over
        // from the longer text.
        EXPECT_EQ(Line()->cursorPosition(), Line()->text().size());
    }
    // Typing into a full edit changes nothing, in the widget either.
    edit->SetMaxLength(3);
    // One flag and two letters are exactly 3 characters, so the edit is full.
    edit->SetText("\U0001F1E9\U0001F1EAab");
    Line()->end(false);
    log.entries.clear();
    QTest::keyClicks(Line(), "c");
    EXPECT_EQ(edit->Text(), "\U0001F1E9\U0001F1EAab");
    EXPECT_EQ(Line()->text().toStdString(), "\U0001F1E9\U0001F1EAab");
    EXPECT_EQ(Line()->cursorPosition(), Line()->text().size());
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(EditTest, ReadOnlyEditRefusesTyping) {
    edit->SetReadOnly(true);
    Activate();
    edit->SetFocus();
    // Cleared just before typing, so an entry can only come from the keys.
    log.entries.clear();
    QTest::keyClicks(Line(), "zz");
    EXPECT_TRUE(log.entries.empty());
    EXPECT_EQ(edit->Text(), "Completed:");
}

// ---- Spin edit -------------------------------------------------------------------------

class SpinTest : public lxtest::StdCtrlsFixture {
public:
    // The bounds come before the value because SetValue limits what it is given to them. The
    // handler comes last, so none of this setup is recorded.
    TSpinEdit* MakeSpin(Longint min, Longint max, Longint value) {
        auto* s = Make<TSpinEdit>(10, 10, 60, 26);
        s->SetMinValue(min);
        s->SetMaxValue(max);
        s->SetValue(value);
        s->SetOnChange(log.Recorder([s] { return IntToStr(s->Value()); }));
        return s;
    }
    // The spin edit's widget is a composite; the text field is a child of it.
    static QLineEdit* Line(TSpinEdit* s) { return WidgetOf(s)->findChild<QLineEdit*>(); }
    // The two buttons are told apart by the direction of their arrow. The result is null if none
    // matches.
    static QToolButton* Button(TSpinEdit* s, Qt::ArrowType arrow) {
        for (auto* b : WidgetOf(s)->findChildren<QToolButton*>())
            if (b->arrowType() == arrow) return b;
        return nullptr;
    }
    // Moves the focus away from the spin edit, to another control of the window.
    void Leave() {
        // Made on first use and kept for later rows; it stays on the window when a row's spin edit
        // is deleted.
        if (!other) other = Make<TEdit>(10, 200, 121, 24);
        other->SetFocus();
    }
    // Replaces the text as a user would: the first key overwrites the selection, so "40" over "21"
    // gives "4" and then "40", with no event for an empty text.
    void TypeOver(TSpinEdit* s, const char* text) {
        s->SetFocus();
        Line(s)->selectAll();
        QTest::keyClicks(Line(s), text);
    }

    EventLog log;
    TEdit* other = nullptr;
};

// One action on a spin edit with the given bounds and starting value.
struct SpinCase {
    const char* name;
    Longint min, max, start;
    std::function<void(SpinTest*, TSpinEdit*)> act;
    std::vector<std::string> events;  // Value as each OnChange handler read it
    std::string text;                 // the text afterwards
};

TEST_F(SpinTest, ChangeFollowsTheTextForCodeAndUser) {
    // Values set by code are limited at once, typed ones only when the focus leaves. With bounds 3
    // to 100, SetValue(500) raises a single event with 100, while typing 150 passes through 1, 15
    // and 150.
    const SpinCase cases[] = {
        {"code sets a value inside the bounds",
         3,
         100,
         10,
         [](SpinTest*, TSpinEdit* s) { s->SetValue(50); },
         {"50"},
         "50"},
        {"code sets the present value", 3, 100, 10, [](SpinTest*, TSpinEdit* s) { s->SetValue(10); }, {}, "10"},
        {"code value above the bounds is limited",
         3,
         100,
         10,
         [](SpinTest*, TSpinEdit* s) { s->SetValue(500); },
         {"100"},
         "100"},
        {"code value below the bounds is limited",
         3,
         100,
         10,
         [](SpinTest*, TSpinEdit* s) { s->SetValue(-4); },
         {"3"},
         "3"},
        {"code value limited to the present text",
         3,
         100,
         100,
         [](SpinTest*, TSpinEdit* s) { s->SetValue(101); },
         {},
         "100"},
        {"equal bounds mean no limit",
         0,
         0,
         21,
         [](SpinTest*, TSpinEdit* s) { s->SetValue(-70000); },
         {"-70000"},
         "-70000"},
        {"typing over the text, one change per key",
         0,
         0,
         21,
         [](SpinTest* t, TSpinEdit* s) { t->TypeOver(s, "40"); },
         {"4", "40"},
         "40"},
        {"typed value below the bounds passes as typed",
         1,
         100,
         10,
         [](SpinTest* t, TSpinEdit* s) { t->TypeOver(s, "0"); },
         {"0"},
         "0"},
        {"leaving corrects it to the nearer bound",
         1,
         100,
         10,
         [](SpinTest* t, TSpinEdit* s) {
             t->TypeOver(s, "0");
             // Losing the focus rewrites the text to the nearer bound, which is a change of its
             // own and raises one more event.
             t->Leave();
         },
         {"0", "1"},
         "1"},
        {"leaving corrects a value above the bounds",
         3,
         100,
         10,
         [](SpinTest* t, TSpinEdit* s) {
             t->TypeOver(s, "150");
             t->Leave();
         },
         {"1", "15", "150", "100"},
         "100"},
        {"leaving with a value inside the bounds changes nothing",
         3,
         100,
         10,
         [](SpinTest* t, TSpinEdit* s) {
             t->TypeOver(s, "7");
             t->Leave();
         },
         {"7"},
         "7"},
        {"emptying the text gives the lower bound",
         3,
         100,
         10,
         [](SpinTest*, TSpinEdit* s) {
             // The handler reads the lower bound, 3, while the text itself stays empty: reading
             // the value does not write it back.
             s->SetFocus();
             Line(s)->selectAll();
             QTest::keyClick(Line(s), Qt::Key_Delete);
         },
         {"3"},
         ""},
        {"a lone sign gives the lower bound",
         0,
         100,
         4,
         [](SpinTest* t, TSpinEdit* s) { t->TypeOver(s, "-"); },
         {"0"},
         "-"},
        {"letters cannot be typed", 0, 100, 4, [](SpinTest* t, TSpinEdit* s) { t->TypeOver(s, "x"); }, {}, "4"},
        {"up key steps by the increment",
         1,
         100,
         10,
         [](SpinTest*, TSpinEdit* s) {
             s->SetFocus();
             QTest::keyClick(Line(s), Qt::Key_Up);
         },
         {"11"},
         "11"},
        {"down key at the lower bound changes nothing",
         1,
         100,
         1,
         [](SpinTest*, TSpinEdit* s) {
             // The step would give 0, below the bound of 1. The limited value equals the present
             // text, so there is no event.
             s->SetFocus();
             QTest::keyClick(Line(s), Qt::Key_Down);
         },
         {},
         "1"},
        {"increment of 5 on the up key",
         0,
         100,
         10,
         [](SpinTest*, TSpinEdit* s) {
             s->SetIncrement(5);
             s->SetFocus();
             QTest::keyClick(Line(s), Qt::Key_Up);
         },
         {"15"},
         "15"},
        {"spin buttons step up and down",
         0,
         100,
         10,
         [](SpinTest*, TSpinEdit* s) {
             QTest::mouseClick(Button(s, Qt::UpArrow), Qt::LeftButton);
             QTest::mouseClick(Button(s, Qt::UpArrow), Qt::LeftButton);
             QTest::mouseClick(Button(s, Qt::DownArrow), Qt::LeftButton);
         },
         {"11", "12", "11"},
         "11"},
        {"stepping from an empty text starts at the lower bound",
         3,
         100,
         10,
         [](SpinTest*, TSpinEdit* s) {
             // Emptying the text raises an event whose value reads as 3; the step then counts from
             // there to 4.
             s->SetText("");
             QTest::mouseClick(Button(s, Qt::UpArrow), Qt::LeftButton);
         },
         {"3", "4"},
         "4"},
        {"no step past the 32-bit range without bounds",
         0,
         0,
         2147483647,
         [](SpinTest*, TSpinEdit* s) {
             // The start value is the largest 32-bit integer. With no bounds to stop it, one more
             // step would overflow, so the value must stay without an event.
             s->SetFocus();
             QTest::keyClick(Line(s), Qt::Key_Up);
         },
         {},
         "2147483647"},
    };
    Activate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSpinEdit* s = MakeSpin(c.min, c.max, c.start);
        log.entries.clear();
        c.act(this, s);
        EXPECT_EQ(log.entries, c.events);
        EXPECT_EQ(s->Text(), c.text);
        EXPECT_EQ(Line(s)->text().toStdString(), c.text);
        // Each row has its own spin edit, so bounds and increment do not carry over.
        delete s;
    }
}

TEST(SpinValue, IsReadFromTheText) {
    // Text that is not a number gives the lower bound, here 5. So does 99999999999, which does not
    // fit in 32 bits; it is not cut to the upper bound. Spaces around a number are accepted.
    struct {
        const char* text;
        Longint value;
    } const rows[] = {
        {"42", 42},
        {"-17", -17},
        {"+8", 8},
        {" 12 ", 12},
        {"", 5},
        {"-", 5},
        {"+", 5},
        {"4x", 5},
        {"99999999999", 5},
        {"40000", 40000},
        {"-2147483648", INT32_MIN},
    };
    // Without a parent or a widget, the value can come only from the control's own text.
    TSpinEdit s(nullptr);
    s.SetMinValue(5);
    // The bounds do not limit reading: 42 and -17 come back unchanged although the range is 5 to
    // 10.
    s.SetMaxValue(10);
    for (const auto& r : rows) {
        s.SetText(r.text);
        EXPECT_EQ(s.Value(), r.value) << '"' << r.text << '"';
    }
}

TEST(SpinValue, StartsAtZeroWithStepOne) {
    TSpinEdit s(nullptr);
    EXPECT_EQ(s.Text(), "0");
    EXPECT_EQ(s.Value(), 0);
    EXPECT_EQ(s.Increment(), 1);
    EXPECT_TRUE(s.EditorEnabled());
}

TEST_F(SpinTest, BoundsChangeLeavesTheTextAlone) {
    TSpinEdit* s = MakeSpin(0, 100, 50);
    log.entries.clear();
    // The present value, 50, is now above the maximum, but narrowing the bounds neither rewrites
    // the text nor raises OnChange.
    s->SetMaxValue(20);
    EXPECT_EQ(s->Text(), "50");
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SpinTest, ReadOnlySpinEditDoesNotStep) {
    TSpinEdit* s = MakeSpin(0, 100, 50);
    s->SetReadOnly(true);
    log.entries.clear();
    QTest::mouseClick(Button(s, Qt::UpArrow), Qt::LeftButton);
    // Calls the step directly, since the read-only state has to hold for code that steps as well
    // as for the mouse.
    s->UpClick();
    EXPECT_EQ(s->Text(), "50");
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(SpinTest, HandlerErrorWhileTypingReachesTheHookAndTypingGoesOn) {
    std::vector<std::string> reported;
    SetExceptionHook([&](std::exception_ptr e) {
        try {
            // Rethrown to reach the message; the handler's error arrives here as an exception_ptr.
            std::rethrow_exception(e);
        } catch (const vcl::Exception& x) {
            reported.push_back(x.Message());
        }
    });
    TSpinEdit* s = MakeSpin(0, 0, 21);
    Integer height = 0;
    // If CheckedInteger throws, the assignment does not happen and height keeps its last good
    // value.
    s->SetOnChange(TNotifyEvent([&](TObject*) { height = CheckedInteger(s->Value()); }));
    Activate();
    // The keys give 4, 40, 400, 4000 and 40000. Only the last is refused, so there is one report
    // and height stays at 4000, while the text keeps all five digits.
    TypeOver(s, "40000");
    EXPECT_EQ(reported, std::vector<std::string>{"Range check error"});
    EXPECT_EQ(height, 4000);
    EXPECT_EQ(s->Text(), "40000");
    // Erasing one digit brings the text back to 4000, which the handler accepts again.
    QTest::keyClick(Line(s), Qt::Key_Backspace);
    EXPECT_EQ(height, 4000);
    EXPECT_EQ(s->Text(), "4000");
}

}  // namespace
