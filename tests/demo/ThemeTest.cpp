// SPDX-License-Identifier: MIT
// A theme switched at run time: the application's palette turned dark and back reaches
// the window, a group box, the gauge and a label at once; colours of their own stay.
#include <QPalette>

#include "DemoFixture.h"

using namespace vcl;
using namespace lxtest;

namespace {

QPalette DarkPalette() {
    QPalette dark(QColor(53, 53, 53), QColor(40, 40, 40));  // button, window
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    return dark;
}

int PixelsOf(const TControl* control, const QColor& colour) {
    const QImage image = WidgetOfControl(control)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour.rgb();
    return n;
}

class DemoTheme : public DemoFixture {
protected:
    void TearDown() override {
        QApplication::setPalette(original);
        DemoFixture::TearDown();
    }
    const QPalette original = QApplication::palette();
};

}  // namespace

TEST_F(DemoTheme, ADarkPaletteAndBackReachTheFormAGroupBoxTheGaugeAndALabel) {
    struct Step {
        const char* what;
        QPalette palette;
        QPalette before;
    };
    const Step steps[] = {{"dark", DarkPalette(), original}, {"light again", original, DarkPalette()}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        QApplication::setPalette(s.palette);
        Settle();
        const QColor face = s.palette.color(QPalette::Button);
        const QColor oldFace = s.before.color(QPalette::Button);
        ASSERT_NE(face, oldFace);
        EXPECT_EQ(WidgetOf(form)->palette().color(QPalette::Window), face);
        QWidget* group = WidgetOf(form->GroupBox2);
        EXPECT_EQ(group->palette().color(QPalette::Window), face);
        EXPECT_EQ(group->palette().color(QPalette::WindowText), s.palette.color(QPalette::WindowText));
        for (const TControl* drawn :
             {static_cast<const TControl*>(form->lxgDemo), static_cast<const TControl*>(form->Label21)}) {
            SCOPED_TRACE(drawn->Name());
            EXPECT_GT(PixelsOf(drawn, face), 0);
            EXPECT_EQ(PixelsOf(drawn, oldFace), 0);
        }
        // A colour of its own is no system colour and stays.
        EXPECT_GT(PixelsOf(form->pnlOnLight, Qt::green), 0);
    }
}
