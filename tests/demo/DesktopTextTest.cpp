// SPDX-License-Identifier: MIT
// Text in the window: the standard widgets draw it the desktop's way, while the canvas
// of a self-drawn control keeps its crisp, unsmoothed text.
#include <QRadioButton>
#include <QSet>
#include <QTabBar>

#include "DemoDriver.h"
#include "DemoFixture.h"

using namespace vcl;
using namespace lxtest;

using DesktopText = DemoFixture;

TEST_F(DesktopText, StandardWidgetsShowTheControlsFontWithTheDesktopsRendering) {
    struct Row {
        const char* what;
        QWidget* widget;
        int pixelSize;
    };
    const Row rows[] = {
        {"button", WidgetOf(form->combo1), 13},
        {"edit", WidgetOf(form->edtCaption), 13},
        {"combo box", WidgetOf(form->rgbStyle), 13},
        {"group box", WidgetOf(form->gbxLight), 13},
        {"check box", WidgetOf(form->cbxCaption), 13},
        {"radio button", RadioButtonOf(form->rgbInnerBevel, 0), 13},
        {"tab row", WidgetOf(form->TabbedNotebook1)->findChild<QTabBar*>(), 13},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.widget, nullptr);
        EXPECT_FALSE(r.widget->font().styleStrategy() & QFont::NoAntialias);
        EXPECT_EQ(r.widget->font().pixelSize(), r.pixelSize);  // still the control's font
    }
}

TEST_F(DesktopText, ALabelsCanvasTextStaysUnsmoothed) {
    // Black text on the face colour: without smoothing no pixel lies in between.
    const QImage image = WidgetOf(form->Label21)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    EXPECT_EQ(colours.size(), 2);
}
