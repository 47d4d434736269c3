// SPDX-License-Identifier: MIT
// Each attribute control of the window, worked through its real widget, and what the gauge
// makes of it.
#include <QAbstractItemView>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <functional>

#include "DemoDriver.h"
#include "ScrollBarParts.h"
#include "DemoFixture.h"

using namespace vcl;
using namespace lxtest;

namespace {

// Sends key and mouse events to the Qt widgets behind the form's controls, then compares the
// gauge's properties, and in places its recorded drawing, with expected values. Most tests walk a
// table whose rows name a control by pointer to member, resolved against the fixture's form when
// the row runs. Rows share that one form, so a row starts from what earlier rows left and their
// order matters. Reported exceptions collect in a list shared through the fixture, which must be
// hooked up before a test provokes an error.
class Bindings : public DemoFixture {
protected:
    // Records what reaches Application's OnException.
    void CatchReports() {
        // The handler captures this fixture and appends to its list, so it is usable only while
        // the fixture lives.
        Application->SetOnException(
            TExceptionEvent([this](TObject*, const std::exception& e) { reports.push_back(e.what()); }));
    }

    // Texts the gauge draws now.
    std::vector<String> DrawnTexts() {
        // Only text operations are kept, in the order the gauge drew them. Comparisons are
        // therefore sensitive to order: the caption comes before the read-out, as in "Completed:",
        // "0%".
        std::vector<String> texts;
        for (const auto& c : RecordGauge())
            if (c.Op == TCanvasOp::TextOut) texts.push_back(c.Text);
        return texts;
    }

    // Grows with each exception reported, so a test that checks it case by case has to clear it
    // first.
    std::vector<String> reports;
};

// ---- Spin edits ------------------------------------------------------------------------------

struct TypingCase {
    const char* name;
    // A member pointer rather than an object, so that the row names the control and the test looks
    // it up in its own form.
    TSpinEdit* TForm1::*spin;
    std::function<int(const lx::TLXGauge&)> gauge;
    std::string keys;                  // '\b' is Backspace; typed over the selected text
    // Needs one entry for each character of keys, because the whole sequence is compared. A key
    // that changes nothing still has an entry: 4000 appears twice in the 40000 row.
    std::vector<int> afterEachKey;     // the gauge property after each keystroke
    // Empty means that no report may arrive. A row that expects one needs at least two keys, since
    // the test also looks at the count after the key before the last.
    std::vector<String> reportsAtEnd;  // what reached OnException
    std::string text;                  // the field's text after typing
    bool leave;                        // then move the focus to the caption edit
    // This and the next field are read only when leave is true; the other rows fill them with
    // placeholders.
    std::string textAfterLeaving;
    int gaugeAfterLeaving;
};

// These getters give the differently named properties one signature, so that a table row can hold
// any of them.
int GaugeHeight(const lx::TLXGauge& g) { return g.Height(); }
int NumLights(const lx::TLXGauge& g) { return g.LXNumLights(); }
int LightLength(const lx::TLXGauge& g) { return g.LXLightLength(); }
int LightSpace(const lx::TLXGauge& g) { return g.LXLightSpace(); }
int CaptionSpace(const lx::TLXGauge& g) { return g.LXCaptionSpace(); }
int PercentSpace(const lx::TLXGauge& g) { return g.LXPercentSpace(); }

TEST_F(Bindings, TypingIntoSpinEditsDrivesTheGaugeKeyByKey) {
    // The text and the gauge are checked apart because they can differ. Typing 0 lights stores 1
    // while the field still reads "0", and leaving changes only the text. Typing 500 reaches the
    // gauge whole, and leaving brings both down to 100. For the height, 4000 fits but 40000
    // exceeds the 16-bit limit of 32767, so the gauge stays at 4000 while the field keeps "40000".
    const TypingCase cases[] = {
        {"height 40", &TForm1::speHeight, GaugeHeight, "40", {4, 40}, {}, "40", false, "", 0},
        {"height 40000: the fifth key is out of 16 bits",
         &TForm1::speHeight,
         GaugeHeight,
         "40000",
         {4, 40, 400, 4000, 4000},
         {"Range check error"},
         "40000",
         false,
         "",
         0},
        {"emptied length passes its minimum 3", &TForm1::speLightLength, LightLength, "\b", {3}, {}, "", false, "", 0},
        {"emptied light space passes 0", &TForm1::speLightSpace, LightSpace, "\b", {0}, {}, "", false, "", 0},
        {"emptied caption space passes 0", &TForm1::speCaptionSpace, CaptionSpace, "\b", {0}, {}, "", false, "", 0},
        {"emptied percent space passes 0", &TForm1::spePercentSpace, PercentSpace, "\b", {0}, {}, "", false, "", 0},
        {"lights 0 is stored as 1, leaving corrects the text",
         &TForm1::speNumLights,
         NumLights,
         "0",
         {1},
         {},
         "0",
         true,
         "1",
         1},
        {"lights 500 reaches the gauge as typed until leaving",
         &TForm1::speNumLights,
         NumLights,
         "500",
         {5, 50, 500},
         {},
         "500",
         true,
         "100",
         100},
    };
    // Installed before any typing: without a handler the range error opens a modal box, and the
    // key click would not return until it was closed.
    CatchReports();
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSpinEdit* spin = form->*c.spin;
        QLineEdit* line = FocusedLine(spin);
        ASSERT_NE(line, nullptr);
        reports.clear();
        std::vector<int> seen;
        std::vector<size_t> reportsSeen;
        for (char k : c.keys) {
            if (k == '\b')
                QTest::keyClick(line, Qt::Key_Backspace);
            else
                QTest::keyClick(line, k);
            // Sampled inside the loop, since the key click delivers its events before returning.
            // Reading only at the end would miss the intermediate values.
            seen.push_back(c.gauge(*form->lxgDemo));
            reportsSeen.push_back(reports.size());
        }
        EXPECT_EQ(seen, c.afterEachKey);
        EXPECT_EQ(reports, c.reportsAtEnd);
        // A report comes with the key that caused it, not before.
        if (!c.reportsAtEnd.empty()) {
            // For 40000 the counts run 0, 0, 0, 0, 1: the last key brings the report and the one
            // before it has none.
            EXPECT_EQ(reportsSeen.back(), c.reportsAtEnd.size());
            EXPECT_EQ(reportsSeen[reportsSeen.size() - 2], 0u);
        }
        EXPECT_EQ(spin->Text(), c.text);
        EXPECT_EQ(line->text().toStdString(), c.text);
        if (c.leave) {
            // Moving the focus away is what triggers the correction, so the uncorrected text has
            // to be checked before this.
            form->edtCaption->SetFocus();
            EXPECT_EQ(spin->Text(), c.textAfterLeaving);
            EXPECT_EQ(line->text().toStdString(), c.textAfterLeaving);
            EXPECT_EQ(c.gauge(*form->lxgDemo), c.gaugeAfterLeaving);
        }
    }
    // The program went on after the range error: the next keystroke reaches the gauge.
    QLineEdit* line = FocusedLine(form->speHeight);
    ASSERT_NE(line, nullptr);
    // The field still holds "40000", so the 7 has to replace it. Appended, it would make 400007,
    // which is out of range as well.
    QTest::keyClick(line, '7');
    EXPECT_EQ(form->lxgDemo->Height(), 7);
}

TEST_F(Bindings, WithoutOnExceptionTheRangeErrorIsReportedInAMessageBox) {
    // Precondition of the test: a handler would receive the error in place of the box.
    ASSERT_FALSE(Application->OnException());
    QLineEdit* line = FocusedLine(form->speHeight);
    ASSERT_NE(line, nullptr);
    // Four digits stay in range, which leaves the fifth, sent below, as the one that overflows.
    QTest::keyClicks(line, "4000");
    EXPECT_EQ(form->lxgDemo->Height(), 4000);

    QString text;
    int boxes = 0;
    // Set up before the key that fails, because that key click blocks inside the box's own event
    // loop. The callback has to close the box, or the test would never get past the click.
    const auto watch = WhenModal<QMessageBox>([&](QMessageBox* box) {
        ++boxes;
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(line, '0');  // returns once the box is closed
    // Counted rather than just noted, so that a second box for the same error would fail too.
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(text.toStdString(), "Range check error");
    EXPECT_EQ(form->lxgDemo->Height(), 4000);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// ---- Combo boxes -----------------------------------------------------------------------------

struct PickCase {
    TComboBox* TForm1::*combo;
    // Position in the list, which is not the enumeration's order: lspRectangle is item 6 here but
    // comes first in ShapeName's table.
    int index;
    const char* item;
    // Kept apart from the item text because the two differ in one row: the list spells
    // "lspEllispe", the gauge's value is named "lspEllipse".
    const char* gaugeValue;
};

// Picks the gauge property that belongs to a combo box by comparing member pointers. The last
// return serves whatever is left, so a further combo box needs its own line above it, or it would
// be read as the percent style.
std::string GaugeValueOf(const TForm1& f, TComboBox* TForm1::*combo) {
    const lx::TLXGauge& g = *f.lxgDemo;
    if (combo == &TForm1::rgbLightShape) return ShapeName(g.LXLightShape());
    if (combo == &TForm1::rgbStyle) return StyleName(g.LXLightStyle());
    if (combo == &TForm1::rgbCaptionStyle) return StyleName(g.LXCaptionStyle());
    return StyleName(g.LXPercentStyle());
}

TEST_F(Bindings, PickingFromTheOpenListSetsTheItemOfThatName) {
    // Each combo box's initial selection comes last among its rows, so every pick changes the
    // selection and none can pass merely because the value was already there.
    const PickCase cases[] = {
        {&TForm1::rgbLightShape, 0, "lsp3Point", "lsp3Point"},
        {&TForm1::rgbLightShape, 1, "lspArrow", "lspArrow"},
        {&TForm1::rgbLightShape, 2, "lspDiamond", "lspDiamond"},
        {&TForm1::rgbLightShape, 3, "lspDownTriangle", "lspDownTriangle"},
        {&TForm1::rgbLightShape, 4, "lspEllispe", "lspEllipse"},
        {&TForm1::rgbLightShape, 5, "lspLeftTriangle", "lspLeftTriangle"},
        {&TForm1::rgbLightShape, 7, "lspRightTriangle", "lspRightTriangle"},
        {&TForm1::rgbLightShape, 8, "lspRndRectangle", "lspRndRectangle"},
        {&TForm1::rgbLightShape, 9, "lspTriangle", "lspTriangle"},
        {&TForm1::rgbLightShape, 6, "lspRectangle", "lspRectangle"},
        {&TForm1::rgbStyle, 0, "lsLowered", "lsLowered"},
        {&TForm1::rgbStyle, 2, "lsRaised", "lsRaised"},
        {&TForm1::rgbStyle, 1, "lsNormal", "lsNormal"},
        {&TForm1::rgbCaptionStyle, 2, "lsRaised", "lsRaised"},
        {&TForm1::rgbCaptionStyle, 0, "lsLowered", "lsLowered"},
        {&TForm1::rgbCaptionStyle, 1, "lsNormal", "lsNormal"},
        {&TForm1::rgbPercentStyle, 0, "lsLowered", "lsLowered"},
        {&TForm1::rgbPercentStyle, 2, "lsRaised", "lsRaised"},
        {&TForm1::rgbPercentStyle, 1, "lsNormal", "lsNormal"},
    };
    for (const PickCase& c : cases) {
        TComboBox* combo = form->*c.combo;
        SCOPED_TRACE(combo->Name() + " item " + c.item);
        auto* box = qobject_cast<QComboBox*>(WidgetOf(combo));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(FocusedLine(form->edtCaption), nullptr);  // activates the window
        combo->SetFocus();
        box->showPopup();
        QAbstractItemView* view = box->view();
        // The click needs the popup on screen, so wait for its window first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        const QModelIndex row = view->model()->index(c.index, 0);
        // Checks that the row holds the expected text before clicking, so a reordered list fails
        // here and not as a wrong gauge value.
        ASSERT_EQ(row.data().toString().toStdString(), c.item);
        // The ten shapes do not all fit in the open list. Without scrolling, the rectangle of a
        // late row would lie outside the viewport and the click would miss it.
        view->scrollTo(row);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
        EXPECT_EQ(combo->ItemIndex(), c.index);
        EXPECT_EQ(ComboShown(combo), c.item);
        EXPECT_EQ(GaugeValueOf(*form, c.combo), c.gaugeValue);
    }
}

TEST_F(Bindings, SteppingThroughAListByKeyboardMovesTheGaugeAtEachStep) {
    const struct {
        TComboBox* TForm1::*combo;
        std::vector<Qt::Key> keys;
        std::vector<std::string> afterEachKey;
    } cases[] = {
        // From the selections FormCreate made: "lsNormal" and "lspRectangle".
        {&TForm1::rgbPercentStyle, {Qt::Key_Down}, {"lsRaised"}},
        {&TForm1::rgbStyle, {Qt::Key_Up}, {"lsLowered"}},
        {&TForm1::rgbCaptionStyle, {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}, {"lsRaised", "lsNormal", "lsLowered"}},
        {&TForm1::rgbLightShape, {Qt::Key_Up, Qt::Key_Up}, {"lspLeftTriangle", "lspEllipse"}},
    };
    // Brings the window to the front, so that the SetFocus calls below take effect.
    ASSERT_NE(FocusedLine(form->edtCaption), nullptr);
    for (const auto& c : cases) {
        TComboBox* combo = form->*c.combo;
        SCOPED_TRACE(combo->Name());
        combo->SetFocus();
        std::vector<std::string> seen;
        for (Qt::Key k : c.keys) {
            // The list stays closed; each arrow moves one item. Up from lspRectangle at 6 gives
            // lspLeftTriangle at 5, then lspEllipse at 4.
            QTest::keyClick(WidgetOf(combo), k);
            seen.push_back(GaugeValueOf(*form, c.combo));
        }
        EXPECT_EQ(seen, c.afterEachKey);
    }
    EXPECT_EQ(ComboShown(form->rgbLightShape), "lspEllispe");
}

// ---- Radio groups, check boxes, the caption edit -----------------------------------------------

TEST_F(Bindings, ClickingABevelItemSetsThatBevel) {
    // Rows build on each other, and each checks both bevels, so a click that disturbed the other
    // group would show. The first relies on the outer bevel starting as bvRaised. In these rows
    // the inset equals the number of bevels other than bvNone: one for bvNone with bvRaised, two
    // for bvLowered with bvRaised.
    const struct {
        TRadioGroup* TForm1::*group;
        int index;
        const char* inner;
        const char* outer;
        int inset;  // the margin the bevels leave around the content
    } clicks[] = {
        {&TForm1::rgbInnerBevel, 1, "bvNone", "bvRaised", 1},
        {&TForm1::rgbInnerBevel, 0, "bvLowered", "bvRaised", 2},
        {&TForm1::rgbOuterBevel, 1, "bvLowered", "bvNone", 1},
        {&TForm1::rgbOuterBevel, 0, "bvLowered", "bvLowered", 2},
        {&TForm1::rgbInnerBevel, 2, "bvRaised", "bvLowered", 2},
        {&TForm1::rgbInnerBevel, 2, "bvRaised", "bvLowered", 2},  // the selected item again
    };
    for (const auto& c : clicks) {
        TRadioGroup* group = form->*c.group;
        SCOPED_TRACE(group->Name() + " " + group->Items()->Strings(c.index));
        QRadioButton* button = RadioButtonOf(group, c.index);
        ASSERT_NE(button, nullptr);
        // Six pixels from the left edge, halfway down, is where a left-to-right layout puts the
        // round mark, so the click does not depend on the width of the text.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        EXPECT_EQ(group->ItemIndex(), c.index);
        EXPECT_EQ(BevelName(form->lxgDemo->BevelInner()), c.inner);
        EXPECT_EQ(BevelName(form->lxgDemo->BevelOuter()), c.outer);
        EXPECT_EQ(form->lxgDemo->BevelInset(), c.inset);
    }
}

TEST_F(Bindings, TickingAndClearingHidesAndShowsCaptionAndReadOut) {
    const struct {
        const char* name;
        TCheckBox* TForm1::*box;
        // What is still drawn once this box is cleared: without the caption only "0%" remains.
        std::vector<String> clearedDraws;
    } cases[] = {
        {"Caption On", &TForm1::cbxCaption, {"0%"}},
        {"Percent On", &TForm1::cbxPercentOn, {"Completed:"}},
    };
    const std::vector<String> both = {"Completed:", "0%"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCheckBox* box = form->*c.box;
        // A click toggles, so this expects the box to start ticked. The second click restores it,
        // and the next case again begins with both texts drawn.
        ClickOn(box);
        EXPECT_EQ(TickShown(box), "clear");
        EXPECT_EQ(DrawnTexts(), c.clearedDraws);
        ClickOn(box);
        EXPECT_EQ(TickShown(box), "ticked");
        EXPECT_EQ(DrawnTexts(), both);
    }
    EXPECT_TRUE(form->lxgDemo->LXCaptionOn());
    EXPECT_TRUE(form->lxgDemo->LXPercentOn());
    // Hiding the caption leaves its text where it was.
    ClickOn(form->cbxCaption);
    EXPECT_FALSE(form->lxgDemo->LXCaptionOn());
    EXPECT_EQ(form->edtCaption->Text(), "Completed:");
    EXPECT_EQ(LineShown(form->edtCaption), "Completed:");
    EXPECT_EQ(form->lxgDemo->LXCaption(), "Completed:");
}

TEST_F(Bindings, EditingTheCaptionChangesTheGaugesCaptionKeyByKey) {
    QLineEdit* line = FocusedLine(form->edtCaption);
    ASSERT_NE(line, nullptr);
    std::vector<String> seen;
    // The first letter replaces the old caption, hence "D" and not "Completed:D".
    for (char k : std::string("Done")) {
        QTest::keyClick(line, k);
        seen.push_back(form->lxgDemo->LXCaption());
    }
    EXPECT_EQ(seen, (std::vector<String>{"D", "Do", "Don", "Done"}));
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(form->lxgDemo->LXCaption(), "Don");
    EXPECT_EQ(DrawnTexts(), (std::vector<String>{"Don", "0%"}));
    // Emptied, the gauge draws an empty caption.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    EXPECT_EQ(form->lxgDemo->LXCaption(), "");
}

// ---- Scroll bar ------------------------------------------------------------------------------

TEST_F(Bindings, DraggingTheThumbMovesTheGaugeAtEachStepAndTheLabelReadsThePosition) {
    auto* bar = qobject_cast<QScrollBar*>(WidgetOf(form->scbValue));
    ASSERT_NE(bar, nullptr);
    const QPoint grip = lxtest::ScrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    // The button stays down through the whole loop; the moves drag the thumb only while it is
    // held.
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    int steps = 0;
    // Declared outside the loop so that the release lands on the last pixel reached and does not
    // move the thumb again.
    QPoint at = grip;
    // One pixel at a time until the bar reads 43; the gauge and the label follow every step.
    for (int dx = 1; dx < bar->width() && form->scbValue->Position() < 43; ++dx) {
        at = grip + QPoint(dx, 0);
        QTest::mouseMove(bar, at);
        const int pos = form->scbValue->Position();
        // The first pixels may be too few to move the bar off 0, and they are not counted as
        // steps.
        if (pos == 0) continue;
        ++steps;
        // ASSERT rather than EXPECT, so the first mismatch ends the test instead of repeating at
        // every further pixel.
        ASSERT_EQ(form->lxgDemo->LXValue(), pos) << "at pixel " << dx;
        ASSERT_EQ(form->lblValue->Caption(), IntToStr(pos) + "%") << "at pixel " << dx;
    }
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
    // Guards against a thumb that jumps straight to 43, which would satisfy all the checks below
    // without the gauge having followed a drag.
    EXPECT_GT(steps, 10);
    EXPECT_EQ(form->scbValue->Position(), 43);
    EXPECT_EQ(bar->value(), 43);
    EXPECT_EQ(form->lxgDemo->LXValue(), 43);
    EXPECT_EQ(form->lblValue->Caption(), "43%");
    EXPECT_EQ(DrawnTexts(), (std::vector<String>{"Completed:", "43%"}));
    EXPECT_EQ(form->lxgDemo->LitCount(), 4);
}

}  // namespace
