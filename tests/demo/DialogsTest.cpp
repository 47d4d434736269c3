// SPDX-License-Identifier: MIT
// The colour swatches and the font buttons, with the real choosers answered from the test:
// a confirmed choice reaches swatch, gauge and the chooser's next start; a cancelled one
// changes nothing.
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>

#include "DemoDriver.h"
#include "DemoFixture.h"
#include "platform/qt/app/DialogPeer.h"

using namespace vcl;
using namespace lxtest;

namespace {

constexpr TColor RGB(int r, int g, int b) { return r | (g << 8) | (b << 16); }

QColor QColorOf(TColor rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

class Dialogs : public DemoFixture {
protected:
    // Clicks the swatch; the colour chooser that opens is noted, set to choose (when
    // valid) and confirmed or cancelled. Returns the colour it opened at.
    QColor RunColorChooser(TPanel* swatch, QColor choose, bool confirm) {
        QColor opened;
        int shown = 0;
        const auto watch = WhenModal<QColorDialog>([&](QColorDialog* d) {
            ++shown;
            opened = d->currentColor();
            if (choose.isValid()) d->setCurrentColor(choose);
            confirm ? d->accept() : d->reject();
        });
        ClickOn(swatch);  // returns once the chooser is closed
        EXPECT_EQ(shown, 1);
        return opened;
    }

    struct TSeen {
        QFont Font;
        TColor Color = 0;
    };
    // Clicks the font button; the chooser is noted, changed and confirmed or cancelled.
    TSeen RunFontChooser(TButton* button, std::function<void(TFontChooser*)> change, bool confirm) {
        TSeen seen;
        int shown = 0;
        const auto watch = WhenModal<TFontChooser>([&](TFontChooser* c) {
            ++shown;
            seen.Font = c->FontPage()->currentFont();
            seen.Color = c->ChosenColor();
            if (change) change(c);
            confirm ? c->accept() : c->reject();
        });
        ClickOn(button);
        EXPECT_EQ(shown, 1);
        return seen;
    }
};

// ---- Colours ---------------------------------------------------------------------------------

struct ColorCase {
    const char* name;
    TPanel* TForm1::*swatch;
    TColorDialog* TForm1::*dialog;
    std::function<TColor(const lx::TLXGauge&)> gauge;
    TColor opensAt;  // the dialog's stored colour
    TColor chosen;
};

TEST_F(Dialogs, AConfirmedColorReachesSwatchGaugeAndTheNextStartACancelledOneNothing) {
    const ColorCase cases[] = {
        {"on colour", &TForm1::pnlOnLight, &TForm1::cdgOnLightColor,
         [](const lx::TLXGauge& g) { return g.LXLightOnColor(); }, clLime, RGB(0x12, 0x34, 0x56)},
        {"off colour", &TForm1::pnlOffLight, &TForm1::cdgOffLightColor,
         [](const lx::TLXGauge& g) { return g.LXLightOffColor(); }, clRed, RGB(0x80, 0x00, 0x40)},
        {"background", &TForm1::pnlBackgroundColor, &TForm1::cdgBackgroundColor,
         [](const lx::TLXGauge& g) { return g.Color(); }, clGray, RGB(0xC8, 0xE0, 0x10)},
    };
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        TPanel* swatch = form->*c.swatch;
        TColorDialog* dialog = form->*c.dialog;
        const TColor swatchBefore = swatch->Color();
        const TColor gaugeBefore = c.gauge(*form->lxgDemo);

        // Cancelled after picking another colour: nothing changes.
        EXPECT_EQ(RunColorChooser(swatch, QColor(Qt::magenta), false), QColorOf(c.opensAt));
        EXPECT_EQ(dialog->Color(), c.opensAt);
        EXPECT_EQ(swatch->Color(), swatchBefore);
        EXPECT_EQ(c.gauge(*form->lxgDemo), gaugeBefore);

        // Confirmed: swatch, gauge and dialog agree on the choice.
        EXPECT_EQ(RunColorChooser(swatch, QColorOf(c.chosen), true), QColorOf(c.opensAt));
        EXPECT_EQ(dialog->Color(), c.chosen);
        EXPECT_EQ(swatch->Color(), c.chosen);
        EXPECT_EQ(c.gauge(*form->lxgDemo), c.chosen);

        // The next start is the choice; cancelling it keeps the choice everywhere.
        EXPECT_EQ(RunColorChooser(swatch, QColor(Qt::cyan), false), QColorOf(c.chosen));
        EXPECT_EQ(dialog->Color(), c.chosen);
        EXPECT_EQ(swatch->Color(), c.chosen);
        EXPECT_EQ(c.gauge(*form->lxgDemo), c.chosen);
    }
    // What the gauge draws: its background and the unlit lamps in the chosen colours.
    bool background = false;
    int off = 0;
    for (const auto& call : RecordGauge()) {
        if (call.Op != TCanvasOp::FillRect) continue;
        if (call.Brush.Color == RGB(0xC8, 0xE0, 0x10)) background = true;
        if (call.Brush.Color == RGB(0x80, 0x00, 0x40)) ++off;
    }
    EXPECT_TRUE(background);
    EXPECT_EQ(off, 10);
}

// ---- Fonts -----------------------------------------------------------------------------------

// A family the machine has, other than what "Arial" becomes.
QString OtherFamily() {
    for (const char* name : {"Liberation Serif", "DejaVu Serif", "DejaVu Sans"})
        if (QFontDatabase::hasFamily(QString::fromLatin1(name))) return QString::fromLatin1(name);
    return QFontDatabase::families().value(0);
}

struct FontCase {
    const char* name;
    TButton* TForm1::*button;
    TFontDialog* TForm1::*dialog;
    std::function<const TFont*(const lx::TLXGauge&)> gauge;
    String drawn;  // the text drawn in that font at start
};

TEST_F(Dialogs, AConfirmedFontIsCopiedIntoTheGaugeACancelledOneChangesNothing) {
    const QString family = OtherFamily();
    ASSERT_FALSE(family.isEmpty());
    const FontCase cases[] = {
        {"caption font", &TForm1::btnCaptionFont, &TForm1::fdgCaptionFont,
         [](const lx::TLXGauge& g) { return g.LXCaptionFont(); }, "Completed:"},
        {"percent font", &TForm1::btnPercentFont, &TForm1::fdgPercentFont,
         [](const lx::TLXGauge& g) { return g.LXPercentFont(); }, "0%"},
    };
    const std::string chosen = "clRed " + family.toStdString() + " 14pt/-19 bold italic";
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.name);
        TButton* button = form->*c.button;
        TFontDialog* dialog = form->*c.dialog;
        const std::string start = "clBlack Arial 10pt/-13 bold";
        ASSERT_EQ(FontText(c.gauge(*form->lxgDemo)), start);

        // Cancelled after changing everything: nothing changes.
        TSeen seen = RunFontChooser(
            button,
            [](TFontChooser* ch) {
                ch->FontPage()->setCurrentFont(QFont(QStringLiteral("DejaVu Sans Mono"), 30));
                ch->SetChosenColor(clLime);
            },
            false);
        EXPECT_EQ(PointsOf(seen.Font), 10);
        EXPECT_TRUE(seen.Font.bold());
        EXPECT_EQ(seen.Color, clBlack);
        EXPECT_EQ(FontText(dialog->Font()), start);
        EXPECT_EQ(FontText(c.gauge(*form->lxgDemo)), start);

        // Confirmed: name, size, style and colour reach the gauge and what it draws.
        RunFontChooser(
            button,
            [&family](TFontChooser* ch) {
                QFont f(family);
                f.setPointSize(14);
                f.setBold(true);
                f.setItalic(true);
                ch->FontPage()->setCurrentFont(f);
                ch->SetChosenColor(clRed);
            },
            true);
        EXPECT_EQ(FontText(dialog->Font()), chosen);
        EXPECT_EQ(FontText(c.gauge(*form->lxgDemo)), chosen);
        bool drawnInIt = false;
        for (const auto& call : RecordGauge())
            if (call.Op == TCanvasOp::TextOut && call.Text == c.drawn) drawnInIt = call.Font == dialog->Font()->Data();
        EXPECT_TRUE(drawnInIt) << c.drawn;

        // The gauge holds a copy: the dialog's font object can change without it.
        const TFontData choice = dialog->Font()->Data();
        dialog->Font()->SetName("Courier New");
        dialog->Font()->SetSize(30);
        dialog->Font()->SetStyle({});
        dialog->Font()->SetColor(clLime);
        EXPECT_EQ(FontText(c.gauge(*form->lxgDemo)), chosen);
        dialog->Font()->SetData(choice);

        // The next start is the choice.
        seen = RunFontChooser(button, nullptr, false);
        EXPECT_EQ(seen.Font.family(), family);
        EXPECT_EQ(PointsOf(seen.Font), 14);
        EXPECT_TRUE(seen.Font.bold());
        EXPECT_TRUE(seen.Font.italic());
        EXPECT_EQ(seen.Color, clRed);
        EXPECT_EQ(FontText(c.gauge(*form->lxgDemo)), chosen);
    }
}

// ---- After a preset ----------------------------------------------------------------------------

TEST_F(Dialogs, AfterAPresetEveryChooserOpensAtThePresetsChoice) {
    ClickOn(form->combo2);
    const struct {
        TPanel* TForm1::*swatch;
        TColor colour;
    } colours[] = {
        {&TForm1::pnlOnLight, clLime},
        {&TForm1::pnlOffLight, clRed},
        {&TForm1::pnlBackgroundColor, clBlack},
    };
    for (const auto& c : colours) {
        TPanel* swatch = form->*c.swatch;
        SCOPED_TRACE(swatch->Name());
        EXPECT_EQ(RunColorChooser(swatch, QColor(), false), QColorOf(c.colour));
    }
    const struct {
        TButton* TForm1::*button;
        TColor colour;
    } fonts[] = {
        {&TForm1::btnCaptionFont, clYellow},
        {&TForm1::btnPercentFont, clWhite},
    };
    for (const auto& f : fonts) {
        TButton* button = form->*f.button;
        SCOPED_TRACE(button->Name());
        const TSeen seen = RunFontChooser(button, nullptr, false);
        EXPECT_EQ(PointsOf(seen.Font), 10);
        EXPECT_TRUE(seen.Font.bold());
        EXPECT_FALSE(seen.Font.italic());
        EXPECT_EQ(seen.Color, f.colour);
    }
    // Cancelling them all kept the preset's state.
    EXPECT_EQ(form->lxgDemo->Color(), clBlack);
    EXPECT_EQ(FontText(form->lxgDemo->LXCaptionFont()), "clYellow Arial 10pt/-13 bold");
    EXPECT_EQ(FontText(form->lxgDemo->LXPercentFont()), "clWhite Arial 10pt/-13 bold");
}

}  // namespace
