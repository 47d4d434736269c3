// SPDX-License-Identifier: MIT
// Extreme values typed into the window: the gauge takes them, paints without fault and
// settles at a documented size.
#include <QLineEdit>

#include "DemoFixture.h"

using namespace vcl;
using lxtest::DemoFixture;

namespace {

// Types text over the whole field, as a user selecting it and typing would.
void TypeOver(QLineEdit* line, const QString& text) {
    line->selectAll();
    QTest::keyClicks(line, text);
}

}  // namespace

TEST_F(DemoFixture, ExtremeLampCountsLengthsAndHeightsPaintAndSettle) {
    struct Case {
        const char* name;
        TSpinEdit* TForm1::*spin;
        const char* typed;
        std::function<int(lx::TLXGauge&)> read;
        int stored;
        int width;  // after painting; -1 when not checked
    };
    const Case cases[] = {
        // Typed past the spin edit's bounds, the value reaches the gauge as typed.
        {"32767 lamps", &TForm1::speNumLights, "32767", [](lx::TLXGauge& g) { return int(g.LXNumLights()); }, 32767,
         32767},
        {"lamps 32767 long", &TForm1::speLightLength, "32767", [](lx::TLXGauge& g) { return int(g.LXLightLength()); },
         32767, 32767},
        {"height 0", &TForm1::speHeight, "0", [](lx::TLXGauge& g) { return int(g.Height()); }, 0, -1},
        {"height -5", &TForm1::speHeight, "-5", [](lx::TLXGauge& g) { return int(g.Height()); }, -5, -1},
        {"height 32767", &TForm1::speHeight, "32767", [](lx::TLXGauge& g) { return int(g.Height()); }, 32767, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* line = FocusedLine(form->*c.spin);
        ASSERT_NE(line, nullptr);
        TypeOver(line, c.typed);
        EXPECT_EQ(c.read(*form->lxgDemo), c.stored);
        Settle();
        if (c.width >= 0) {
            EXPECT_EQ(form->lxgDemo->Width(), c.width);
        }
        // Painting again changes nothing: the size has settled.
        const Integer width = form->lxgDemo->Width();
        form->lxgDemo->Invalidate();
        Settle();
        EXPECT_EQ(form->lxgDemo->Width(), width);
    }
}

TEST_F(DemoFixture, OverlongCaptionIsCappedAt255Characters) {
    QLineEdit* line = FocusedLine(form->edtCaption);
    ASSERT_NE(line, nullptr);
    line->selectAll();
    for (int i = 0; i < 300; ++i)  // an accented letter: two bytes each in UTF-8
        QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(QChar(0x00E9)), Qt::NoModifier);
    EXPECT_EQ(form->lxgDemo->LXCaption(), form->edtCaption->Text());
    EXPECT_EQ(form->lxgDemo->LXCaption().size(), 255u * 2);
    Settle();
    EXPECT_GT(form->lxgDemo->Width(), 1000);
}
