// SPDX-License-Identifier: MIT
// The window right after start: every control, the gauge and the labels as the built-in
// description and FormCreate leave them, with no handler having run.
#include <QAbstractButton>
#include <QIcon>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <algorithm>
#include <functional>

#include "DemoFixture.h"
#include "platform/kit/SysUtils.h"

using namespace vcl;
using lxtest::DemoFixture;

namespace {

// Reads the chosen text from the control's own item list, not from the screen; lxtest::ComboShown
// does the latter. An index below zero means no choice and gives "(none)", so Strings is not asked
// for a row that does not exist.
String ComboText(const TComboBox* combo) {
    const int i = combo->ItemIndex();
    return i < 0 ? String("(none)") : combo->Items()->Strings(i);
}

// Turns a flag into text so that it fits the table below, where actual and expected values are
// both strings.
String Checked(bool b) { return b ? "checked" : "clear"; }

}  // namespace

// Runs a table of named checks. Several settings appear twice, once as the control holds them and
// once as the widget shows them, and some a third time as the gauge has them, so a failing row
// tells which side is out of step.
TEST_F(DemoFixture, StartStateOfEveryControl) {
    struct Row {
        const char* what;
        // A function rather than a value: it is called in the loop at the end, so building the
        // table reads nothing from the form.
        std::function<String()> actual;
        String expected;
    };
    TForm1& f = *form;
    const Row rows[] = {
        {"percent style list", [&] { return ComboText(f.rgbPercentStyle); }, "lsNormal"},
        {"caption style list", [&] { return ComboText(f.rgbCaptionStyle); }, "lsNormal"},
        {"light style list", [&] { return ComboText(f.rgbStyle); }, "lsNormal"},
        {"shape list", [&] { return ComboText(f.rgbLightShape); }, "lspRectangle"},
        {"shape list on screen", [&] { return lxtest::ComboShown(f.rgbLightShape); }, "lspRectangle"},
        {"light style on screen", [&] { return lxtest::ComboShown(f.rgbStyle); }, "lsNormal"},
        {"lights", [&] { return f.speNumLights->Text(); }, "10"},
        {"length", [&] { return f.speLightLength->Text(); }, "10"},
        {"space", [&] { return f.speLightSpace->Text(); }, "4"},
        {"caption space", [&] { return f.speCaptionSpace->Text(); }, "4"},
        {"percent space", [&] { return f.spePercentSpace->Text(); }, "4"},
        {"height", [&] { return f.speHeight->Text(); }, "21"},
        {"height on screen", [&] { return lxtest::LineShown(f.speHeight); }, "21"},
        {"caption on", [&] { return Checked(f.cbxCaption->Checked()); }, "checked"},
        {"percent on", [&] { return Checked(f.cbxPercentOn->Checked()); }, "checked"},
        {"caption on, on screen", [&] { return lxtest::TickShown(f.cbxCaption); }, "ticked"},
        {"inner bevel", [&] { return f.rgbInnerBevel->Items()->Strings(f.rgbInnerBevel->ItemIndex()); }, "bvLowered"},
        {"outer bevel", [&] { return f.rgbOuterBevel->Items()->Strings(f.rgbOuterBevel->ItemIndex()); }, "bvRaised"},
        {"scroll position", [&] { return IntToStr(f.scbValue->Position()); }, "0"},
        {"scroll on screen",
         [&] {
             // Without a scroll bar widget the row fails with a readable text instead of following
             // a null pointer.
             auto* bar = qobject_cast<QScrollBar*>(WidgetOf(f.scbValue));
             return bar ? IntToStr(bar->value()) : String("(no widget)");
         },
         "0"},
        {"value label", [&] { return f.lblValue->Caption(); }, "0%"},
        {"caption edit", [&] { return f.edtCaption->Text(); }, "Completed:"},
        {"caption edit on screen", [&] { return lxtest::LineShown(f.edtCaption); }, "Completed:"},
        {"gauge caption", [&] { return f.lxgDemo->LXCaption(); }, "Completed:"},
        {"gauge value", [&] { return IntToStr(f.lxgDemo->LXValue()); }, "0"},
        {"gauge lights", [&] { return IntToStr(f.lxgDemo->LXNumLights()); }, "10"},
        {"gauge height", [&] { return IntToStr(f.lxgDemo->Height()); }, "21"},
        {"gauge inner bevel", [&] { return IntToStr(f.lxgDemo->BevelInner()); }, IntToStr(bvLowered)},
        {"background swatch", [&] { return ColorToString(f.pnlBackgroundColor->Color()); }, "clSilver"},
        {"gauge background", [&] { return ColorToString(f.lxgDemo->Color()); }, "clBtnFace"},
        {"background dialog", [&] { return ColorToString(f.cdgBackgroundColor->Color()); }, "clGray"},
        {"on swatch", [&] { return ColorToString(f.pnlOnLight->Color()); }, "clLime"},
        {"off swatch", [&] { return ColorToString(f.pnlOffLight->Color()); }, "clRed"},
        {"notebook pages", [&] { return IntToStr(f.TabbedNotebook1->PageCount()); }, "1"},
        {"page caption", [&] { return f.TabbedNotebook1->Page(0)->Caption(); }, "&Demo Area"},
        {"window caption", [&] { return f.Caption(); }, "Form1"},
        // The outer size, less what the window grew by where its frame is thicker than the
        // reference frame (1, 20, 1, 5), so that the client area stays at least 643 x 435.
        {"window size",
         [&] {
             // The reference frame adds up to 2 across and 25 down. With margins 4, 30, 4, 4 the
             // sums are 8 and 34, so an outer size of 651 x 469 loses 6 and 9 and gives 645 x 460.
             // A thinner frame gives a negative difference, which max turns into 0, as the window
             // does not shrink for it.
             const auto& m = f.FrameMargins();
             return IntToStr(f.Width() - std::max(0, m.Left + m.Right - 2)) + " x " +
                    IntToStr(f.Height() - std::max(0, m.Top + m.Bottom - 25));
         },
         "645 x 460"},
        {"client area",
         [&] {
             // Capped at the reference size, so a larger client area passes and a smaller one
             // shows its real number: a width of 640 gives "640 x 435" and fails.
             return IntToStr(std::min<int>(f.ClientWidth(), 643)) + " x " +
                    IntToStr(std::min<int>(f.ClientHeight(), 435));
         },
         "643 x 435"},
        {"left label", [&] { return f.LXVertLabel1->Caption(); }, "L&X Gauge"},
        {"left label direction", [&] { return IntToStr(f.LXVertLabel1->LXDirection()); }, IntToStr(lx::drDown)},
        {"right label direction", [&] { return IntToStr(f.LXVertLabel2->LXDirection()); }, IntToStr(lx::drUp)},
        {"right label shadow side", [&] { return IntToStr(f.LXVertLabel2->LXShadowDirection()); },
         IntToStr(lx::sdLeft)},
        {"labels transparent", [&] { return Checked(f.LXVertLabel1->Transparent() && f.LXVertLabel2->Transparent()); },
         "checked"},
    };
    // EXPECT, not ASSERT: one run reports every row that is wrong, each with its name.
    for (const Row& row : rows) EXPECT_EQ(row.actual(), row.expected) << row.what;
}

TEST_F(DemoFixture, GaugeShowsCaptionZeroPercentAndTenUnlitLamps) {
    // Checks the gauge through its recorded drawing calls rather than through pixels, so fonts and
    // the screen have no part in the result.
    const auto calls = RecordGauge();
    std::vector<String> texts;
    int red = 0, lit = 0;
    for (const auto& c : calls) {
        if (c.Op == TCanvasOp::TextOut) texts.push_back(c.Text);
        // The lamps are the fills after the panel's background.
        if (c.Op == TCanvasOp::FillRect && c.Brush.Color == clRed) ++red;
        // Lime and red are the on and off colours of the start state. At value 0 each of the ten
        // lamps must be one red fill, and a single lime fill would mean a lit lamp.
        if (c.Op == TCanvasOp::FillRect && c.Brush.Color == clLime) ++lit;
    }
    // The comparison covers the order as well: the caption is drawn before the percentage, and no
    // other text is drawn.
    EXPECT_EQ(texts, (std::vector<String>{"Completed:", "0%"}));
    EXPECT_EQ(red, 10);
    EXPECT_EQ(lit, 0);
}

TEST_F(DemoFixture, NoHandlerRanWhileTheWindowWasBuilt) {
    // The description stores no value that differs from the gauge's defaults through a
    // handler: the background swatch is silver while the gauge keeps clBtnFace.
    EXPECT_NE(form->lxgDemo->Color(), form->pnlBackgroundColor->Color());
    // The font is checked by name, height and style, so a handler that replaced it during the
    // build would show up here as well.
    EXPECT_EQ(form->lxgDemo->LXCaptionFont()->Name(), "Arial");
    EXPECT_EQ(form->lxgDemo->LXCaptionFont()->Height(), -13);
    EXPECT_TRUE(form->lxgDemo->LXCaptionFont()->Style().Contains(fsBold));
}

TEST_F(DemoFixture, HandlerExceptionReachesOnExceptionAndTheProgramGoesOn) {
    std::vector<String> messages;
    // Collects the messages in a local list, which lets the test count them and compare their
    // text.
    Application->SetOnException(
        TExceptionEvent([&](TObject*, const std::exception& e) { messages.push_back(e.what()); }));
    // Typing a height outside 16 bits: the handler's range check fails inside the widget's
    // signal, which must not let the exception into the event loop.
    QLineEdit* line = FocusedLine(form->speHeight);
    ASSERT_NE(line, nullptr);
    // The keys arrive one at a time, and each change is applied by itself: 4, 40, 400 and 4000
    // fit, while 40000 is above 32767 and fails. That is why exactly one message is expected and
    // the gauge stays at 4000.
    QTest::keyClicks(line, "40000");
    EXPECT_EQ(messages, (std::vector<String>{"Range check error"}));
    EXPECT_EQ(form->lxgDemo->Height(), 4000);
    // The program goes on: the next change reaches the gauge again.
    form->speHeight->SetValue(30);
    // Set from code this time, not typed: the failed change must not have cut the link between the
    // edit and the gauge.
    EXPECT_EQ(form->lxgDemo->Height(), 30);
}

TEST_F(DemoFixture, WindowShowsTheProgramIcon) {
    // The icon is checked in two places: the application object's own copy has to be 32 x 32, and
    // the window's widget must offer that size. More sizes in the widget's icon are allowed.
    EXPECT_EQ(Application->Icon()->Width(), 32);
    EXPECT_EQ(Application->Icon()->Height(), 32);
    const QIcon icon = WidgetOf(form)->windowIcon();
    // Stops here if the window has no icon, since a null icon has no sizes to look at.
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32)));
}
