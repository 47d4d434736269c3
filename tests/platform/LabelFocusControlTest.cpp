// SPDX-License-Identifier: MIT
// A label's FocusControl: the reference a window description stores by name, kept safe
// when the control is freed; the label's accelerator, which focuses that control and is
// drawn underlined; and the control's accessible name, the label's text.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <memory>

#include "StdCtrlsFixture.h"
#include "platform/app/Forms.h"
#include "platform/kit/Recording.h"
#include "platform/app/StdCtrls.h"
#include "platform/app/Streaming.h"
#include "platform/qt/app/LabelPeer.h"

using namespace vcl;
using namespace lxtest;

namespace {

// Tests the link between a label and the control it names from both ends: FocusControl() on the
// label, FocusLabelOf() from the control. The first tests read descriptions into a form that is
// never shown, then compare the pointers, the text written back or the error raised. The later
// ones put real controls in a window and watch the link through Qt, as a key sequence, a focus
// change or an accessible name. The drawing test needs neither form nor window, since its label
// paints on a recording surface.
class TLabelForm : public TForm {
public:
    explicit TLabelForm(TComponent* owner) : TForm(owner) {}
    // The same spelling is used in RegisterLabelForm and in the description texts; change them
    // together.
    String ClassName() const override { return "TLabelForm"; }
};

void RegisterLabelForm() {
    // A function-local static is initialised once, so the class is registered a single time
    // although SetUp calls this before each test.
    static const bool done = [] {
        RegisterClass<TLabelForm>("TLabelForm").Inherit(RequireClassInfo("TForm"));
        return true;
    }();
    (void)done;
}

// A label that names an edit further down, as window descriptions have it.
const char* const kLabelled = R"(object F: TLabelForm
  object Label1: TLabel
    Caption = '&Name:'
    FocusControl = Edit1
  end
  object Edit1: TEdit
    Left = 60
  end
end
)";

class LabelFocusDescription : public ::testing::Test {
protected:
    void SetUp() override { RegisterLabelForm(); }
    TLabelForm form{nullptr};
};

}  // namespace

TEST_F(LabelFocusDescription, IsReadByNameEvenAheadOfTheControlAndWrittenBack) {
    // Label1 stands before Edit1 in the text, so its reference can only be joined to the edit once
    // the edit has been read too.
    ReadComponent(&form, kLabelled);
    auto* label = dynamic_cast<TLabel*>(form.FindComponent("Label1"));
    auto* edit = dynamic_cast<TEdit*>(form.FindComponent("Edit1"));
    ASSERT_NE(label, nullptr);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(label->FocusControl(), edit);
    EXPECT_EQ(FocusLabelOf(edit), label);
    const String written = WriteComponent(&form);
    // The match includes indentation and line ends, so it also fixes the order: FocusControl
    // directly after Caption, written as a bare name without quotes.
    EXPECT_NE(written.find("    Caption = '&Name:'\n    FocusControl = Edit1\n"), String::npos) << written;

    TLabelForm again(nullptr);
    ReadComponent(&again, written);
    EXPECT_EQ(dynamic_cast<TLabel*>(again.FindComponent("Label1"))->FocusControl(), again.FindComponent("Edit1"));
}

TEST_F(LabelFocusDescription, NoReferenceIsWrittenForNoneOrForAComponentNotFoundAgain) {
    ReadComponent(&form, kLabelled);
    auto* label = dynamic_cast<TLabel*>(form.FindComponent("Label1"));
    label->SetFocusControl(nullptr);
    EXPECT_EQ(WriteComponent(&form).find("FocusControl"), String::npos);
    TEdit stranger(nullptr);  // owned by no one: a description could not name it
    stranger.SetName("Stranger");
    // The stranger has a name, yet a name alone is not enough: the form does not own it, so
    // reading the text back could not find it.
    label->SetFocusControl(&stranger);
    EXPECT_EQ(WriteComponent(&form).find("FocusControl"), String::npos);
    // The stranger dies with this test body while the label lives on in the fixture's form, so the
    // link is cut first.
    label->SetFocusControl(nullptr);
}

TEST_F(LabelFocusDescription, BadReferencesStopTheReadAtTheirPlace) {
    struct Row {
        const char* what;
        const char* value;
        // Counted from 1: four spaces, the 12 letters of FocusControl and " = " fill columns 1 to
        // 19, so the value starts at 20.
        int column;
        const char* reason;
    };
    const Row rows[] = {
        {"an unknown name", "Edit9", 20, "Unknown component Edit9 for Label1.FocusControl"},
        {"a control that takes no focus", "Label1", 20, "Label1 is a TLabel; Label1.FocusControl needs a TWinControl"},
        {"a string", "'Edit1'", 20, "expects a component name"},
        {"a number", "3", 20, "expects a component name"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const String text = String("object F: TLabelForm\n  object Label1: TLabel\n    FocusControl = ") + r.value +
                            "\n  end\n  object Edit1: TEdit\n  end\nend\n";
        try {
            ReadComponent(&form, text);
            ADD_FAILURE() << "read without an error";
        } catch (const EReadError& e) {
            // The error points at the value on the third line of the text, even for Edit9, which
            // could still have been declared further down.
            EXPECT_EQ(e.Line(), 3) << e.what();
            EXPECT_EQ(e.Column(), r.column) << e.what();
            EXPECT_NE(e.Reason().find(r.reason), String::npos) << e.what();
        }
        // All rows read into the same form, so a leftover Label1 would carry over into the next
        // row.
        EXPECT_EQ(form.ComponentCount(), 0);  // nothing half-read is left
    }
}

TEST_F(LabelFocusDescription, NilClearsAndAFreedControlIsForgotten) {
    ReadComponent(&form, "object F: TLabelForm\n  object Label0: TLabel\n    FocusControl = nil\n  end\nend\n");
    EXPECT_EQ(dynamic_cast<TLabel*>(form.FindComponent("Label0"))->FocusControl(), nullptr);
    // Empties the form again before the next description is read into it.
    delete form.FindComponent("Label0");

    ReadComponent(&form, kLabelled);
    auto* label = dynamic_cast<TLabel*>(form.FindComponent("Label1"));
    // Deleted from the control's side first: the label must drop its pointer, and its accelerator
    // then reports that it did nothing.
    delete form.FindComponent("Edit1");
    EXPECT_EQ(label->FocusControl(), nullptr);
    EXPECT_FALSE(label->AccelPressed());

    auto* edit = new TEdit(&form);
    label->SetFocusControl(edit);
    delete label;  // the control no longer has a label
    EXPECT_EQ(FocusLabelOf(edit), nullptr);
}

// ---- On screen --------------------------------------------------------------------------

namespace {

// Starts each test with a label marked for Alt+N that points at edit; other is the second control
// that focus or the link can move to.
class LabelAccelerator : public StdCtrlsFixture {
protected:
    void SetUp() override {
        StdCtrlsFixture::SetUp();
        edit = Make<TEdit>(80, 10, 120, 24);
        other = Make<TEdit>(80, 50, 120, 24);
        label = Make<TLabel>(10, 14, 60, 17);
        label->SetCaption("&Name:");
        label->SetFocusControl(edit);
    }
    // The cast is unchecked, so the label must already have its Qt peer, as those built by Make do
    // here.
    static QKeySequence KeyOf(const TLabel* l) { return static_cast<TLabelPeer*>(l->Peer())->Accelerator(); }

    TEdit* edit = nullptr;
    TEdit* other = nullptr;
    TLabel* label = nullptr;
};

}  // namespace

TEST_F(LabelAccelerator, AltAndTheMarkedLetterFocusTheControl) {
    Activate();
    // Focus starts elsewhere, so finding it on edit afterwards proves that the key moved it.
    other->SetFocus();
    ASSERT_TRUE(other->Focused());
    // The key goes to the window's widget, not to edit or the label, so focus reaches edit only
    // through the accelerator.
    QTest::keyClick(WidgetOf(window.get()), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(edit->Focused());

    // A disabled control is not focused; the label's accelerator then does nothing.
    other->SetFocus();
    edit->SetEnabled(false);
    QTest::keyClick(WidgetOf(window.get()), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(other->Focused());
    EXPECT_FALSE(label->AccelPressed());
    // Enabled again before it is hidden, so that being hidden is the only reason left for
    // AccelPressed to return false.
    edit->SetEnabled(true);
    edit->Hide();
    EXPECT_FALSE(label->AccelPressed());
    EXPECT_TRUE(other->Focused());
}

TEST_F(LabelAccelerator, TheKeyFollowsTheCaptionTheMarkAndTheControl) {
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* key;  // "" for none
    };
    // The steps build on each other and must stay in this order: "marks shown again" gives Alt+B
    // only because the caption is still "A && &B" from two steps before.
    const Step steps[] = {
        {"as made", [] {}, "Alt+N"},
        {"another letter", [&] { label->SetCaption("Fi&rst name:"); }, "Alt+R"},
        {"a literal ampersand is no mark", [&] { label->SetCaption("A && B"); }, ""},
        {"marked after a literal one", [&] { label->SetCaption("A && &B"); }, "Alt+B"},
        {"marks not shown", [&] { label->SetShowAccelChar(false); }, ""},
        {"marks shown again", [&] { label->SetShowAccelChar(true); }, "Alt+B"},
        {"no control to focus", [&] { label->SetFocusControl(nullptr); }, ""},
        {"a control again", [&] { label->SetFocusControl(other); }, "Alt+B"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        // An empty key sequence turns into an empty string, which is how "" stands for no
        // accelerator.
        EXPECT_EQ(KeyOf(label).toString().toStdString(), s.key);
    }
}

TEST_F(LabelAccelerator, TheControlIsAnnouncedByTheLabelsText) {
    auto nameOf = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).toStdString();
    };
    EXPECT_EQ(nameOf(WidgetOf(edit)), "Name:");
    label->SetCaption("&Surname:");
    EXPECT_EQ(nameOf(WidgetOf(edit)), "Surname:");
    label->SetFocusControl(other);
    // Moving the label away takes the name back from the old control as well as giving it to the
    // new one.
    EXPECT_EQ(nameOf(WidgetOf(edit)), "");
    EXPECT_EQ(nameOf(WidgetOf(other)), "Surname:");
    // A control whose widget is made after its label was told is named all the same.
    auto* late = new TEdit(window.get());
    label->SetFocusControl(late);
    // The parent is set only after the label was linked, so the name has to be applied when the
    // widget comes into being.
    late->SetParent(window.get());
    EXPECT_EQ(nameOf(WidgetOf(late)), "Surname:");
}

TEST(LabelAccelMark, IsDrawnUnderlinedOverTheMarkedCharacter) {
    struct Row {
        const char* caption;
        const char* shown;
        const char* underlined;  // nullptr for none
        // The width of the text before the mark: "Fi" is 6 + 3 = 9, and "A & " is four characters
        // of 6, so 24.
        int x;                   // where the underlined character is drawn
    };
    // Recording metrics: 6 pixels a letter in the 13-pixel font, 3 for "i" and ":".
    const Row rows[] = {
        {"&File", "File", "F", 0},
        {"Fi&le", "File", "l", 9},
        {"A && &B", "A & B", "B", 24},
        {"A && B", "A & B", nullptr, 0},
        {"Trailing&", "Trailing", nullptr, 0},
        {"&\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\xA9", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        TRecordingSurface rec;
        TLabel label(nullptr);
        label.SetDrawSurface(&rec);
        label.SetCaption(r.caption);
        label.PaintNow();
        std::vector<TCanvasCall> texts;
        for (const TCanvasCall& c : rec.Calls)
            if (c.Op == TCanvasOp::TextOut) texts.push_back(c);
        // The whole caption is drawn once without underline, then the marked character again on
        // top. Stopping here on a wrong count also protects the access to texts[1] below.
        ASSERT_EQ(texts.size(), r.underlined ? 2u : 1u);
        EXPECT_EQ(texts[0].Text, r.shown);
        EXPECT_FALSE(texts[0].Font.Style.Contains(fsUnderline));
        if (!r.underlined) continue;
        // In the last row the marked character takes two bytes in UTF-8, and both must be drawn,
        // not just the byte after the mark.
        EXPECT_EQ(texts[1].Text, r.underlined);
        EXPECT_EQ(texts[1].X, r.x);
        // Same height and colour as the first drawing, so the second covers its character exactly
        // and adds just the line.
        EXPECT_EQ(texts[1].Y, texts[0].Y);
        EXPECT_TRUE(texts[1].Font.Style.Contains(fsUnderline));
        EXPECT_EQ(texts[1].Font.Color, texts[0].Font.Color);
    }
}

TEST_F(LabelAccelerator, AControlNamedByTwoLabelsKeepsTheEarlierOneWhenTheLaterGoes) {
    auto nameOf = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).toStdString();
    };
    auto* second = Make<TLabel>(10, 40, 60, 17);
    second->SetCaption("Given name:");
    // SetUp has already linked label to the same edit; the label linked last wins, but the earlier
    // link is kept beneath it.
    second->SetFocusControl(edit);
    EXPECT_EQ(FocusLabelOf(edit), second);
    EXPECT_EQ(nameOf(WidgetOf(edit)), "Given name:");
    delete second;
    // The first label takes over again without a new SetFocusControl call, and the accessible name
    // follows it.
    EXPECT_EQ(FocusLabelOf(edit), label);
    EXPECT_EQ(nameOf(WidgetOf(edit)), "Name:");
}
