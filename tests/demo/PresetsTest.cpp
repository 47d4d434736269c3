// SPDX-License-Identifier: MIT
// The four preset buttons, pressed with the mouse: the state each leaves in the gauge, the
// controls and the dialogs whatever came before; nothing raised when a preset meets its
// own state; at most two paints per press.
#include <QScrollBar>
#include <array>
#include <functional>

#include "DemoDriver.h"
#include "DemoFixture.h"

using namespace vcl;
using namespace lxtest;

namespace {

// Marks an attribute a preset leaves as it found it.
const char* const Kept = nullptr;

// One observable attribute of the window: how to read it as text, and what it must read after each
// preset. Turning everything into strings lets numbers, colours, fonts and widget contents share
// one table and one comparison.
struct StateRow {
    const char* what;
    std::function<std::string(const TForm1&)> actual;
    // Indexed by preset number minus one. A Kept entry is a null pointer, so test it before making
    // a std::string of it.
    std::array<const char*, 4> expected;  // after Combo1 .. Combo4
};

std::string Num(long v) { return IntToStr(v); }
// The spelling has to match the "True" and "False" written in the table.
std::string Bool(bool b) { return b ? "True" : "False"; }
std::string ColorText(TColor c) { return ColorToString(c); }

// The table is built on the first call and then shared, so the returned reference stays valid.
// Snapshot walks the rows in this same order, which is why an index into a snapshot is also an
// index into the table. Combo3 switches caption and percent off and leaves their other attributes
// alone, hence its Kept entries.
const std::vector<StateRow>& ResultingState() {
    static const std::vector<StateRow> rows = {
        // The gauge.
        {"LXValue", [](const TForm1& f) { return Num(f.lxgDemo->LXValue()); }, {"43", "43", "39", "68"}},
        {"LXMinValue", [](const TForm1& f) { return Num(f.lxgDemo->LXMinValue()); }, {"0", "0", "0", "0"}},
        {"LXMaxValue", [](const TForm1& f) { return Num(f.lxgDemo->LXMaxValue()); }, {"100", "100", "100", "100"}},
        {"LXPercentOn",
         [](const TForm1& f) { return Bool(f.lxgDemo->LXPercentOn()); },
         {"True", "True", "False", "True"}},
        {"LXPercentStyle",
         [](const TForm1& f) { return StyleName(f.lxgDemo->LXPercentStyle()); },
         {"lsRaised", "lsNormal", Kept, "lsNormal"}},
        {"LXPercentSpace", [](const TForm1& f) { return Num(f.lxgDemo->LXPercentSpace()); }, {"4", "4", Kept, "6"}},
        {"LXPercentFont",
         [](const TForm1& f) { return FontText(f.lxgDemo->LXPercentFont()); },
         {"clBlack Arial 10pt/-13 bold", "clWhite Arial 10pt/-13 bold", Kept, "clBlack Arial 12pt/-16 bold"}},
        {"LXNumLights", [](const TForm1& f) { return Num(f.lxgDemo->LXNumLights()); }, {"20", "10", "20", "15"}},
        {"LXLightLength", [](const TForm1& f) { return Num(f.lxgDemo->LXLightLength()); }, {"10", "20", "19", "14"}},
        {"LXLightSpace", [](const TForm1& f) { return Num(f.lxgDemo->LXLightSpace()); }, {"4", "4", "4", "5"}},
        {"LXLightStyle",
         [](const TForm1& f) { return StyleName(f.lxgDemo->LXLightStyle()); },
         {"lsLowered", "lsNormal", "lsNormal", "lsNormal"}},
        {"LXLightOnColor",
         [](const TForm1& f) { return ColorText(f.lxgDemo->LXLightOnColor()); },
         {"clLime", "clLime", "clYellow", "clLime"}},
        {"LXLightOffColor",
         [](const TForm1& f) { return ColorText(f.lxgDemo->LXLightOffColor()); },
         {"clBlue", "clRed", "clBlack", "clSilver"}},
        {"LXLightShape",
         [](const TForm1& f) { return ShapeName(f.lxgDemo->LXLightShape()); },
         {"lspRectangle", "lspArrow", "lspRightTriangle", "lspTriangle"}},
        {"LXCaptionOn",
         [](const TForm1& f) { return Bool(f.lxgDemo->LXCaptionOn()); },
         {"True", "True", "False", "True"}},
        {"LXCaption",
         [](const TForm1& f) { return f.lxgDemo->LXCaption(); },
         {"Completed:", "To Completion:", Kept, "Yet Another Caption:"}},
        {"LXCaptionStyle",
         [](const TForm1& f) { return StyleName(f.lxgDemo->LXCaptionStyle()); },
         {"lsNormal", "lsNormal", Kept, "lsNormal"}},
        {"LXCaptionSpace", [](const TForm1& f) { return Num(f.lxgDemo->LXCaptionSpace()); }, {"4", "4", Kept, "4"}},
        {"LXCaptionFont",
         [](const TForm1& f) { return FontText(f.lxgDemo->LXCaptionFont()); },
         {"clBlack Arial 10pt/-13 bold", "clYellow Arial 10pt/-13 bold", Kept, "clBlack Arial 10pt/-13 bold"}},
        {"Height", [](const TForm1& f) { return Num(f.lxgDemo->Height()); }, {"21", "30", "30", "21"}},
        {"Color",
         [](const TForm1& f) { return ColorText(f.lxgDemo->Color()); },
         {"clSilver", "clBlack", "clSilver", "clSilver"}},
        {"BevelOuter",
         [](const TForm1& f) { return BevelName(f.lxgDemo->BevelOuter()); },
         {"bvRaised", "bvRaised", "bvLowered", "bvRaised"}},
        {"BevelInner",
         [](const TForm1& f) { return BevelName(f.lxgDemo->BevelInner()); },
         {"bvNone", "bvLowered", "bvRaised", "bvNone"}},

        // The controls, as their widgets show them.
        {"scbValue",
         [](const TForm1& f) {
             // The value comes from the Qt scroll bar, not from the control's own property, so a
             // widget that lags behind its control shows up. Without a scroll bar the row yields a
             // text that matches no expectation, and the test fails there instead of crashing.
             auto* bar = qobject_cast<QScrollBar*>(WidgetOfControl(f.scbValue));
             return bar ? Num(bar->value()) : std::string("(no widget)");
         },
         {"43", "43", "39", "68"}},
        {"lblValue", [](const TForm1& f) { return f.lblValue->Caption(); }, {"43%", "43%", "39%", "68%"}},
        {"cbxPercentOn",
         [](const TForm1& f) { return TickShown(f.cbxPercentOn); },
         {"ticked", "ticked", "clear", "ticked"}},
        {"rgbPercentStyle",
         [](const TForm1& f) { return ComboShown(f.rgbPercentStyle); },
         {"lsRaised", "lsNormal", Kept, "lsNormal"}},
        {"spePercentSpace", [](const TForm1& f) { return LineShown(f.spePercentSpace); }, {"4", "4", Kept, "6"}},
        {"speNumLights", [](const TForm1& f) { return LineShown(f.speNumLights); }, {"20", "10", "20", "15"}},
        {"speLightLength", [](const TForm1& f) { return LineShown(f.speLightLength); }, {"10", "20", "19", "14"}},
        {"speLightSpace", [](const TForm1& f) { return LineShown(f.speLightSpace); }, {"4", "4", "4", "5"}},
        {"rgbStyle",
         [](const TForm1& f) { return ComboShown(f.rgbStyle); },
         {"lsLowered", "lsNormal", "lsNormal", "lsNormal"}},
        {"pnlOnLight",
         [](const TForm1& f) { return ColorText(f.pnlOnLight->Color()); },
         {"clLime", "clLime", "clYellow", "clLime"}},
        {"pnlOffLight",
         [](const TForm1& f) { return ColorText(f.pnlOffLight->Color()); },
         {"clBlue", "clRed", "clBlack", "clSilver"}},
        {"rgbLightShape",
         [](const TForm1& f) { return ComboShown(f.rgbLightShape); },
         {"lspRectangle", "lspArrow", "lspRightTriangle", "lspTriangle"}},
        {"cbxCaption",
         [](const TForm1& f) { return TickShown(f.cbxCaption); },
         {"ticked", "ticked", "clear", "ticked"}},
        {"edtCaption",
         [](const TForm1& f) { return LineShown(f.edtCaption); },
         {"Completed:", "To Completion:", Kept, "Yet Another Caption:"}},
        {"rgbCaptionStyle",
         [](const TForm1& f) { return ComboShown(f.rgbCaptionStyle); },
         {"lsNormal", "lsNormal", Kept, "lsNormal"}},
        {"speCaptionSpace", [](const TForm1& f) { return LineShown(f.speCaptionSpace); }, {"4", "4", Kept, "4"}},
        {"speHeight", [](const TForm1& f) { return LineShown(f.speHeight); }, {"21", "30", "30", "21"}},
        {"pnlBackgroundColor",
         [](const TForm1& f) { return ColorText(f.pnlBackgroundColor->Color()); },
         {"clSilver", "clBlack", "clSilver", "clSilver"}},
        {"rgbOuterBevel",
         [](const TForm1& f) { return RadioShown(f.rgbOuterBevel); },
         {"bvRaised", "bvRaised", "bvLowered", "bvRaised"}},
        {"rgbInnerBevel",
         [](const TForm1& f) { return RadioShown(f.rgbInnerBevel); },
         {"bvNone", "bvLowered", "bvRaised", "bvNone"}},

        // The dialogs: where their next Execute starts.
        {"cdgOnLightColor",
         [](const TForm1& f) { return ColorText(f.cdgOnLightColor->Color()); },
         {"clLime", "clLime", "clYellow", "clLime"}},
        {"cdgOffLightColor",
         [](const TForm1& f) { return ColorText(f.cdgOffLightColor->Color()); },
         {"clBlue", "clRed", "clBlack", "clSilver"}},
        {"cdgBackgroundColor",
         [](const TForm1& f) { return ColorText(f.cdgBackgroundColor->Color()); },
         {"clSilver", "clBlack", "clSilver", "clSilver"}},
        {"fdgPercentFont",
         [](const TForm1& f) { return FontText(f.fdgPercentFont->Font()); },
         {"clBlack Arial 10pt/-13 bold", "clWhite Arial 10pt/-13 bold", Kept, "clBlack Arial 12pt/-16 bold"}},
        {"fdgCaptionFont",
         [](const TForm1& f) { return FontText(f.fdgCaptionFont->Font()); },
         {"clBlack Arial 10pt/-13 bold", "clYellow Arial 10pt/-13 bold", Kept, "clBlack Arial 10pt/-13 bold"}},
    };
    return rows;
}

// Returns copies of the texts, one per table row, so a snapshot keeps the old state while later
// presses change the form.
std::vector<std::string> Snapshot(const TForm1& f) {
    std::vector<std::string> out;
    for (const StateRow& row : ResultingState()) out.push_back(row.actual(f));
    return out;
}

// Takes 1 to 4. There is no button for 0, the start state, so callers must skip the press in that
// case.
TButton* PresetButton(const TForm1& f, int preset) {
    TButton* const buttons[] = {f.combo1, f.combo2, f.combo3, f.combo4};
    return buttons[preset - 1];
}

void Press(const TForm1& f, int preset) {
    ClickOn(PresetButton(f, preset));
    // Events the click has queued are processed here, so callers read the state and the paint
    // count after the press has taken effect.
    ProcessUntilIdle();
}

// ---- From every state to every preset ----------------------------------------------------------

struct Transition {
    int from;  // 0: the start state; 1..4: after that preset
    // 1..4; the start state can be left but is never a target.
    int to;
};

// GoogleTest finds this overload by argument lookup and uses it to describe the parameter: {0, 2}
// prints as "Combo2 after the start".
void PrintTo(const Transition& t, std::ostream* os) {
    *os << "Combo" << t.to << " after " << (t.from ? "Combo" + std::to_string(t.from) : std::string("the start"));
}

// GoogleTest needs these names to be unique and free of spaces and punctuation, so the text of
// PrintTo would not do. {3, 1} becomes "Combo1FromCombo3", {0, 1} becomes "Combo1FromStart".
std::string TransitionName(const ::testing::TestParamInfo<Transition>& info) {
    const std::string from = info.param.from == 0 ? "Start" : "Combo" + std::to_string(info.param.from);
    return "Combo" + std::to_string(info.param.to) + "From" + from;
}

// Four targets times five origins give 20 pairs, including the four where a preset follows itself.
std::vector<Transition> AllTransitions() {
    std::vector<Transition> out;
    for (int to = 1; to <= 4; ++to)
        for (int from = 0; from <= 4; ++from) out.push_back({from, to});
    return out;
}

// SetUp creates a new form for each test, so a pair starts from the designed state and nothing
// carries over from the pair before.
class Presets : public DemoFixture, public ::testing::WithParamInterface<Transition> {};

TEST_P(Presets, LeaveTheirStateInGaugeControlsAndDialogs) {
    const Transition t = GetParam();
    if (t.from) Press(*form, t.from);
    // Taken after the first preset and before the second, this is the reference for the attributes
    // the second one must leave alone.
    const std::vector<std::string> before = Snapshot(*form);
    Press(*form, t.to);
    const auto& rows = ResultingState();
    for (size_t i = 0; i < rows.size(); ++i) {
        const char* expected = rows[i].expected[size_t(t.to - 1)];
        // A Kept attribute must equal its earlier value. For Combo3 after Combo2 the caption is
        // still "To Completion:"; for Combo3 from the start it is still "Completed:".
        EXPECT_EQ(rows[i].actual(*form), expected ? std::string(expected) : before[i])
            << rows[i].what << (expected ? "" : " (left as it was)");
    }
}

TEST_P(Presets, PaintTheGaugeOnceAndOnceMoreWhenItsWidthChanges) {
    const Transition t = GetParam();
    if (t.from) Press(*form, t.from);
    // With from at 0 nothing has been pressed and processed yet, so paints still pending from
    // showing the form are run before the counter exists.
    ProcessUntilIdle();
    PaintCounter counter(WidgetOf(form->lxgDemo));
    const Integer width = form->lxgDemo->Width();
    Press(*form, t.to);
    // Compares only the widths before and after the press, so it is 0 or 1 however the gauge got
    // there.
    const int widthChanges = form->lxgDemo->Width() != width ? 1 : 0;
    if (t.from == t.to) {
        // The same preset again repaints at most once.
        EXPECT_LE(counter.paints, 1);
    } else {
        // An exact count, not a limit: a missing paint fails as well as a surplus one. With an
        // unchanged width it must be 1, with a new width 2.
        EXPECT_EQ(counter.paints, 1 + widthChanges) << "width " << width << " -> " << form->lxgDemo->Width();
    }
}

// The 20 pairs run through both Presets tests, which makes 40 cases.
INSTANTIATE_TEST_SUITE_P(EveryPair, Presets, ::testing::ValuesIn(AllTransitions()), TransitionName);

// ---- Applied twice ---------------------------------------------------------------------------

class PresetEdges : public DemoFixture {};

// Each preset is pressed twice in a row. The first press must raise events, which proves that the
// log works; the second must raise none and leave state and drawing the same.
TEST_F(PresetEdges, APresetPressedAgainRaisesNoControlEventAndChangesNothing) {
    ControlEventLog log(form);
    int gaugeChanges = 0;
    // The gauge's own change event is counted here, apart from the entries of the control log.
    form->lxgDemo->SetOnChange(lx::TValueChangeEvent([&](TObject*, Integer) { ++gaugeChanges; }));
    // The form is shared by all four rounds, so each preset after the first starts from the state
    // of the one before it.
    for (int preset = 1; preset <= 4; ++preset) {
        SCOPED_TRACE("Combo" + std::to_string(preset));
        log.entries.clear();
        Press(*form, preset);
        // The log sees what a preset raises when it does change the controls.
        EXPECT_FALSE(log.entries.empty());
        const std::vector<std::string> state = Snapshot(*form);
        const auto drawn = RecordGauge();

        // Cleared after the snapshot and the recording, so that only the second press can fill the
        // log or the counter.
        log.entries.clear();
        gaugeChanges = 0;
        Press(*form, preset);
        // Comparing with an empty vector, rather than asking empty(), prints the unexpected
        // entries on failure.
        EXPECT_EQ(log.entries, std::vector<std::string>{});
        EXPECT_EQ(gaugeChanges, 0);
        EXPECT_EQ(Snapshot(*form), state);
        const auto again = RecordGauge();
        // Has to stop the test on a mismatch, because the loop below indexes both recordings up to
        // drawn.size().
        ASSERT_EQ(again.size(), drawn.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(again[i].Op, drawn[i].Op) << "call " << i;
            EXPECT_EQ(again[i].Rect, drawn[i].Rect) << "call " << i;
            EXPECT_EQ(again[i].Points, drawn[i].Points) << "call " << i;
            EXPECT_EQ(again[i].Text, drawn[i].Text) << "call " << i;
            EXPECT_EQ(again[i].Brush, drawn[i].Brush) << "call " << i;
            EXPECT_EQ(again[i].Font, drawn[i].Font) << "call " << i;
        }
    }
}

// ---- A spin edit left with a value out of its bounds ---------------------------------------

TEST_F(PresetEdges, APresetFirstLetsTheSpinEditCorrectAnOutOfBoundsValue) {
    std::vector<std::string> passed;  // value and gauge, as each change reached the handler
    TSpinEdit* spin = form->speNumLights;
    const TNotifyEvent bound = spin->OnChange();
    // Wraps the form's handler instead of replacing its work. The old handler is captured by
    // value, since the spin edit now holds this one.
    spin->SetOnChange(TNotifyEvent([&, bound](TObject* sender) {
        // Runs first, so the gauge has already taken the value when the next line notes it.
        bound(sender);
        passed.push_back(IntToStr(spin->Value()) + "->" + IntToStr(form->lxgDemo->LXNumLights()));
    }));
    // The field comes back focused with its text selected, so the first digit replaces the old
    // value instead of adding to it.
    QLineEdit* line = FocusedLine(spin);
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "500");
    // Each key raises a change of its own, and the gauge takes 500 although it lies above the spin
    // edit's limit of 100.
    EXPECT_EQ(passed, (std::vector<std::string>{"5->5", "50->50", "500->500"}));
    passed.clear();
    // The click moves the focus to the button, so the spin edit is left before the preset runs.
    Press(*form, 1);
    EXPECT_TRUE(form->combo1->Focused());
    // The order matters: first the correction from 500 to 100 reaches the gauge, then the preset's
    // own 20. The other way round, the correction could overwrite the preset.
    EXPECT_EQ(passed, (std::vector<std::string>{"100->100", "20->20"}));
    EXPECT_EQ(LineShown(spin), "20");
    EXPECT_EQ(form->lxgDemo->LXNumLights(), 20);
}

// ---- What each preset shows, from the start state ---------------------------------------------

struct Look {
    int preset;
    // The operation that draws a lamp's face: FillRect for the rectangles of Combo1, Polygon for
    // the arrows and triangles of the others.
    TCanvasOp lampOp;
    TColor on;
    int lit;
    TColor off;
    // Together with lit this gives the preset's number of lamps, as 8 + 12 = 20 for Combo1.
    int unlit;
    bool loweredLamps;               // each face follows a grey upper-left and a white lower-right pass
    std::vector<std::string> texts;  // "text colour height", in drawing order
};

void PrintTo(const Look& look, std::ostream* os) { *os << "Combo" << look.preset; }

// Produces the form used in Look::texts, for example "43% clWhite -13".
std::string TextCall(const TCanvasCall& c) {
    return c.Text + " " + ColorToString(c.Font.Color) + " " + IntToStr(c.Font.Height);
}

class PresetLooks : public DemoFixture, public ::testing::WithParamInterface<Look> {};

// Sorts the recorded calls into lit lamps, unlit lamps and texts, then compares the totals with
// the row. Calls that are neither are passed over.
TEST_P(PresetLooks, FromTheStartEachPresetShowsItsLampsAndTexts) {
    const Look& look = GetParam();
    Press(*form, look.preset);
    const auto calls = RecordGauge();
    int lit = 0, unlit = 0;
    std::vector<std::string> texts;
    for (size_t i = 0; i < calls.size(); ++i) {
        const TCanvasCall& c = calls[i];
        if (c.Op == TCanvasOp::TextOut) texts.push_back(TextCall(c));
        // A lamp needs both the right operation and one of the two colours. Combo4 shows why: its
        // unlit lamps are clSilver like the gauge's background, and only the Polygon tells them
        // from the background's FillRect.
        if (c.Op != look.lampOp || (c.Brush.Color != look.on && c.Brush.Color != look.off)) continue;
        (c.Brush.Color == look.on ? lit : unlit)++;
        if (look.loweredLamps) {
            // The index is unsigned, so i - 2 would wrap round to a huge value for the first two
            // calls.
            ASSERT_GE(i, 2u);
            EXPECT_EQ(calls[i - 2].Brush.Color, clGray) << "lamp call " << i;
            EXPECT_EQ(calls[i - 1].Brush.Color, clWhite) << "lamp call " << i;
        }
    }
    EXPECT_EQ(lit, look.lit);
    EXPECT_EQ(unlit, look.unlit);
    EXPECT_EQ(texts, look.texts);
}

// The lit counts are the value's share of the lamps, rounded down: 43% of 20 is 8.6 and gives 8,
// 39% of 20 is 7.8 and gives 7, 68% of 15 is 10.2 and gives 10. The raised percent text of Combo1
// appears three times, in white, grey and black, while a normal text is drawn once.
INSTANTIATE_TEST_SUITE_P(
    Combos, PresetLooks,
    ::testing::Values(
        Look{1,
             TCanvasOp::FillRect,
             clLime,
             8,
             clBlue,
             12,
             true,
             {"Completed: clBlack -13", "43% clWhite -13", "43% clGray -13", "43% clBlack -13"}},
        Look{2, TCanvasOp::Polygon, clLime, 4, clRed, 6, false, {"To Completion: clYellow -13", "43% clWhite -13"}},
        Look{3, TCanvasOp::Polygon, clYellow, 7, clBlack, 13, false, {}},
        Look{4,
             TCanvasOp::Polygon,
             clLime,
             10,
             clSilver,
             5,
             false,
             {"Yet Another Caption: clBlack -13", "68% clBlack -16"}}),
    [](const ::testing::TestParamInfo<Look>& row) { return "Combo" + std::to_string(row.param.preset); });

// Combo2 supplies a caption that differs from the designed one in text and colour, so what returns
// after Combo3 can only be the kept caption.
TEST_F(PresetEdges, AfterCombo3TickingCaptionOnBringsBackTheEarlierCaption) {
    Press(*form, 2);
    Press(*form, 3);
    EXPECT_EQ(LineShown(form->edtCaption), "To Completion:");
    // Combo3 turns off both caption and percent, so no text at all may be drawn.
    for (const auto& c : RecordGauge()) EXPECT_NE(c.Op, TCanvasOp::TextOut) << c.Text;
    ClickOn(form->cbxCaption);
    EXPECT_EQ(TickShown(form->cbxCaption), "ticked");
    std::vector<std::string> texts;
    for (const auto& c : RecordGauge())
        if (c.Op == TCanvasOp::TextOut) texts.push_back(TextCall(c));
    // Exactly one text: the caption returns with Combo2's yellow font, while the percent stays off
    // because only the caption's box was ticked.
    EXPECT_EQ(texts, std::vector<std::string>{"To Completion: clYellow -13"});
}

}  // namespace
