// SPDX-License-Identifier: MIT
// Where the built-in description puts every control: position, size, tab order and text,
// as the window was designed.
#include "DemoFixture.h"

using namespace vcl;
using lxtest::DemoFixture;

namespace {

// Checks that a newly created form has the positions, sizes, tab order, captions, colours and
// fonts it was designed with. A table holds one row per control; the first test looks each name up
// on the form and compares what the control reports with its row, while the second reads the
// dialogs and a few fonts directly. Nothing is clicked or typed, so both see the state the
// fixture's SetUp leaves. A marker in a row, -1 for a size or nullptr for the text, skips that one
// check and keeps the rest of the row.
struct Placed {
    const char* name;
    // Only width and height use -1 as a marker. Left and top are compared in each row, so
    // LXVertLabel1's left of -1 is a real coordinate.
    int left, top, width, height;  // width -1: the control sizes itself (labels, the gauge)
    int tab;                       // -1: no tab order (a windowless control)
    const char* text;              // nullptr: not checked
};

// clang-format off
const Placed kLayout[] = {
    {"TabbedNotebook1", 27, 3, 582, 430, 0, nullptr},
    {"lblValue", 72, 88, -1, -1, -1, "0%"},
    {"Label21", 12, 88, -1, -1, -1, "Percent:"},
    {"GroupBox2", 7, 3, 562, 70, 0, "Demo Area"},
    {"lxgDemo", 8, 20, -1, 21, 0, nullptr},
    {"gbxLight", 152, 168, 277, 177, 1, "Light Attributes"},
    {"Label1", 4, 56, -1, -1, -1, "Length:"},
    {"Label2", 4, 92, -1, -1, -1, "Space:"},
    {"Label3", 44, 140, -1, -1, -1, "On Color"},
    {"Label4", 152, 136, -1, -1, -1, "Off Color"},
    {"Label20", 4, 28, -1, -1, -1, "# Lights:"},
    {"Label24", 120, 20, -1, -1, -1, "Shape:"},
    {"Label25", 120, 72, -1, -1, -1, "Style:"},
    {"speLightLength", 68, 52, 41, 26, 0, "10"},
    {"speLightSpace", 68, 88, 41, 26, 1, "4"},
    {"pnlOnLight", 8, 136, 29, 25, 2, ""},
    {"pnlOffLight", 116, 132, 29, 25, 3, ""},
    {"speNumLights", 68, 20, 41, 26, 4, "10"},
    {"rgbLightShape", 120, 40, 145, 24, 5, nullptr},
    {"rgbStyle", 120, 92, 145, 24, 6, nullptr},
    {"gbxCaption", 432, 172, 137, 221, 2, "Caption"},
    {"Label17", 8, 40, -1, -1, -1, "Text:"},
    {"Label18", 24, 148, -1, -1, -1, "Space:"},
    {"Label27", 8, 92, -1, -1, -1, "Style:"},
    {"edtCaption", 8, 60, 121, 24, 0, "Completed:"},
    {"cbxCaption", 20, 20, 97, 17, 1, "Caption On"},
    {"speCaptionSpace", 76, 144, 37, 26, 2, "4"},
    {"btnCaptionFont", 10, 184, 113, 25, 3, "Change Font"},
    {"rgbCaptionStyle", 10, 112, 117, 24, 4, nullptr},
    {"gbxPercent", 12, 168, 133, 177, 3, "Percent"},
    {"Label19", 24, 109, -1, -1, -1, "Space:"},
    {"Label26", 8, 44, -1, -1, -1, "Style:"},
    {"cbxPercentOn", 18, 20, 97, 17, 0, "Percent On"},
    {"spePercentSpace", 72, 103, 37, 26, 1, "4"},
    {"btnPercentFont", 10, 140, 113, 25, 2, "Change Font"},
    {"rgbPercentStyle", 8, 72, 117, 24, 3, nullptr},
    {"scbValue", 12, 112, 161, 17, 4, nullptr},
    {"GroupBox1", 184, 76, 385, 89, 5, "Other Attributes"},
    {"Label22", 44, 60, -1, -1, -1, "BackGround"},
    {"Label23", 12, 24, -1, -1, -1, "Height:"},
    {"pnlBackgroundColor", 8, 56, 29, 25, 0, ""},
    {"speHeight", 68, 20, 45, 26, 1, "21"},
    {"rgbInnerBevel", 264, 12, 109, 73, 2, "Inner Bevel"},
    {"rgbOuterBevel", 136, 12, 109, 73, 3, "Outer Bevel"},
    {"gbxFavorite", 12, 348, 417, 45, 6, "Interesting Combos"},
    {"combo1", 4, 16, 97, 25, 0, "Combo1"},
    {"combo2", 105, 16, 96, 25, 1, "Combo2"},
    {"combo4", 312, 16, 97, 25, 2, "Combo4"},
    {"combo3", 207, 16, 98, 25, 3, "Combo3"},
    {"LXVertLabel1", -1, 2, -1, -1, -1, "L&X Gauge"},
    {"LXVertLabel2", 610, 190, -1, -1, -1, "L&X Gauge"},
};
// clang-format on

}  // namespace

TEST_F(DemoFixture, EveryControlSitsWhereTheWindowWasDesigned) {
    for (const Placed& p : kLayout) {
        SCOPED_TRACE(p.name);
        // The cast gives null both for an unknown name and for a component that is not a control.
        // The assertion then ends the whole test, so later rows go unchecked, while a failed
        // EXPECT below lets the loop go on.
        auto* control = dynamic_cast<TControl*>(form->FindComponent(p.name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Left(), p.left);
        EXPECT_EQ(control->Top(), p.top);
        if (p.width >= 0) {
            EXPECT_EQ(control->Width(), p.width);
        }
        if (p.height >= 0) {
            EXPECT_EQ(control->Height(), p.height);
        }
        auto* windowed = dynamic_cast<TWinControl*>(control);
        // A control without a window has no TabOrder to ask for and counts as -1, which is what
        // the label rows expect.
        EXPECT_EQ(windowed ? windowed->TabOrder() : -1, p.tab);
        // This tests the pointer, not the length: the "" of pnlOnLight still demands an empty
        // caption.
        if (p.text) {
            EXPECT_EQ(control->Caption(), p.text);
        }
    }
}

TEST_F(DemoFixture, DialogsStartWhereTheWindowWasDesigned) {
    EXPECT_EQ(form->cdgOnLightColor->Color(), clLime);
    EXPECT_EQ(form->cdgOffLightColor->Color(), clRed);
    EXPECT_EQ(form->cdgBackgroundColor->Color(), clGray);
    for (TFontDialog* d : {form->fdgCaptionFont, form->fdgPercentFont}) {
        // The fields are name, height, style and colour. The height of -13 is in pixels and
        // belongs to a 10 point font at 96 dpi: 10 * 96 / 72 = 13.3.
        EXPECT_EQ(d->Font()->Data(), (TFontData{"Arial", -13, {fsBold}, clBlack}));
        EXPECT_EQ(d->MinFontSize(), 0);
        EXPECT_EQ(d->MaxFontSize(), 0);
    }
    // The gauge's percent font has to start with the same data as fdgPercentFont above, so that
    // dialog and gauge agree before anything is chosen.
    EXPECT_EQ(form->lxgDemo->LXPercentFont()->Data(), (TFontData{"Arial", -13, {fsBold}, clBlack}));
    EXPECT_EQ(form->LXVertLabel1->Font()->Data(), (TFontData{"Arial", -27, {fsBold, fsItalic}, clBlack}));
    EXPECT_EQ(form->TabbedNotebook1->TabFont()->Data(), (TFontData{"MS Sans Serif", -13, {}, clBtnText}));
    EXPECT_EQ(form->Font()->Data(), (TFontData{"System", -13, {}, clWindowText}));
}
