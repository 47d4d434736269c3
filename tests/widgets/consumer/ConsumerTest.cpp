// SPDX-License-Identifier: MIT
// What a Qt developer meets using the installed package: a form saved by Designer compiles
// with uic and loads with QUiLoader with every property as set; the widgets take input
// through the window like any widget; they follow a window's palette, a style sheet, the
// disabled state and the application's font. Only the installed headers are used.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QTest>
#include <QUiLoader>
#include <memory>

#include "FormValues.h"
#include "ui_TestForm.h"

namespace {

// Shows the widget and lets every pending paint and layout happen.
void Settle(QWidget& w) {
    w.show();
    // An unexposed window is recorded as a failure but does not end the test, since EXPECT lets
    // the function go on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Reads the properties by name through the meta-object, so one table serves both the form built by
// uic and the one loaded at run time. The ASSERT returns from this helper alone: a missing widget
// skips the remaining values, while the calling test carries on.
void ExpectFormValues(QWidget& form, const char* how) {
    SCOPED_TRACE(how);
    for (const FormValue& v : FormValues()) {
        SCOPED_TRACE(std::string(v.object) + "." + v.property);
        QWidget* widget = form.findChild<QWidget*>(v.object);
        ASSERT_NE(widget, nullptr);
        const QVariant read = widget->property(v.property);
        // SameValue rather than == because an enum may read back as an int, and fonts are compared
        // by the few attributes a form stores.
        EXPECT_TRUE(SameValue(read, v.value)) << read.toString().toStdString();
    }
}

TEST(Consumer, DesignersFormCompiledByUicAndLoadedByQUiLoaderKeepsEveryProperty) {
    QWidget compiled;
    Ui::TestForm ui;
    ui.setupUi(&compiled);
    ExpectFormValues(compiled, "uic");
    EXPECT_EQ(ui.gauge->lightShape(), LXGaugeWidget::Ellipse);
    EXPECT_EQ(ui.wide->value(), 120000);
    // 120000 of 0..200000 is 60%. The value is beyond what 16 bits hold, so a narrowed property
    // would show up here and in the line above.
    EXPECT_EQ(ui.wide->text(), "60%");

    QUiLoader loader;
    ASSERT_TRUE(loader.availableWidgets().contains("LXGaugeWidget")) << "the installed plugin is on QT_PLUGIN_PATH";
    QFile file(LX_FORM);
    ASSERT_TRUE(file.open(QFile::ReadOnly));
    // Loaded without a parent, so nothing else deletes the form; the unique_ptr owns it and its
    // children.
    std::unique_ptr<QWidget> loaded(loader.load(&file));
    ASSERT_NE(loaded, nullptr) << loader.errorString().toStdString();
    ExpectFormValues(*loaded, "QUiLoader");

    // Both ways make the same widgets, pixel for pixel.
    Settle(compiled);
    // Both forms are shown and laid out before either is grabbed, because the image comparison
    // below covers size as well as pixels.
    Settle(*loaded);
    for (const char* name : {"gauge", "wide", "label"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(compiled.findChild<QWidget*>(name)->grab().toImage(),
                  loaded->findChild<QWidget*>(name)->grab().toImage());
    }
}

// A subclass's handler and an event filter see a press sent through the window.
template <class W>
class PressCounting : public W {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        // Passing the event on keeps the widget's own handling of the press; the subclass merely
        // counts it first.
        W::mousePressEvent(event);
    }
};

class PressFilter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) ++presses;
        // False lets the event continue to the widget. Returning true would swallow the press, and
        // the widget's own count would stay at 0.
        return false;
    }
};

TEST(Consumer, AClickThroughTheWindowIsAPressOnTheWidgetWhichHasNoChildWidgets) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* gauge = new PressCounting<LXGaugeWidget>;
    auto* label = new PressCounting<LXVertLabelWidget>;
    label->setText("Level");
    row->addWidget(gauge);
    row->addWidget(label);
    Settle(window);
    PressFilter gaugeFilter, labelFilter;
    gauge->installEventFilter(&gaugeFilter);
    label->installEventFilter(&labelFilter);
    // The click goes to the native window, so Qt itself has to find the widget under the point;
    // sent straight to the widget, it would skip that search. Hence mapTo, which turns the
    // widget's point into window coordinates, and the earlier Settle, without which windowHandle()
    // could still be null.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, gauge->mapTo(&window, QPoint(5, 5)));
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, label->mapTo(&window, QPoint(2, 2)));
    EXPECT_EQ(gauge->presses, 1);
    EXPECT_EQ(gaugeFilter.presses, 1);
    EXPECT_EQ(label->presses, 1);
    EXPECT_EQ(labelFilter.presses, 1);
    // The search is recursive, so an inner widget at any depth, which could take the press in
    // place of the gauge, would be found.
    EXPECT_TRUE(gauge->findChildren<QWidget*>().isEmpty());
    EXPECT_TRUE(label->findChildren<QWidget*>().isEmpty());
}

// Pixels of a picture whose lightness is above (light) or below a bound.
int LightPixels(const QImage& picture, int above) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)).lightness() > above) ++count;
    return count;
}

// Counts exact matches, so the blended pixels at smoothed text edges do not count. In RGB32 a
// pixel reads as opaque, as does colour.rgb(), which lets the two be compared whole.
int PixelsOf(const QImage& picture, QColor colour) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour.rgb()) ++count;
    return count;
}

// The caption alone: a gauge without read-out and lamps, as small as they go.
LXGaugeWidget* CaptionOnly() {
    // Has no parent yet; adding it to a window's layout hands it to that window, which then
    // deletes it.
    auto* gauge = new LXGaugeWidget;
    gauge->setCaption("Tank");
    gauge->setCaptionVisible(true);
    gauge->setPercentVisible(false);
    gauge->setLightCount(1);
    gauge->setLightLength(1);
    // Lit and unlit lamp alike are black, so the one lamp left cannot add to the light pixels
    // counted as text.
    gauge->setOnColor(Qt::black);
    gauge->setOffColor(Qt::black);
    gauge->setOuterBevel(LXGaugeWidget::NoBevel);
    return gauge;
}

TEST(Consumer, CaptionsAreLightOnADarkWindowPaletteAndMagentaUnderAStyleSheetColour) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    LXGaugeWidget* gauge = CaptionOnly();
    auto* label = new LXVertLabelWidget("Level");
    row->addWidget(gauge);
    row->addWidget(label);
    QPalette dark;
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        dark.setColor(role, QColor(0x32, 0x32, 0x32));
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(role, QColor(0xee, 0xee, 0xee));
    // Set on the window alone, so the children must inherit it. The background's lightness is 50
    // and the text's 238, so the bound of 200 below separates them.
    window.setPalette(dark);
    Settle(window);
    for (QWidget* w : {static_cast<QWidget*>(gauge), static_cast<QWidget*>(label)}) {
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_GT(LightPixels(w->grab().toImage(), 200), 10) << "the text is light";
    }
    EXPECT_EQ(gauge->backgroundColor(), QColor(0x32, 0x32, 0x32));

    window.setStyleSheet("LXGaugeWidget, LXVertLabelWidget { color: #ff00ff; background-color: #102030; }");
    QApplication::processEvents();
    for (QWidget* w : {static_cast<QWidget*>(gauge), static_cast<QWidget*>(label)}) {
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_GT(PixelsOf(w->grab().toImage(), QColor(0xff, 0x00, 0xff)), 10) << "the text is magenta";
    }
    EXPECT_GT(PixelsOf(gauge->grab().toImage(), QColor(0x10, 0x20, 0x30)), 10) << "the panel is the background colour";
    // A colour set through a property wins.
    label->setTextColor(QColor(0, 200, 0));
    // The style sheet is still in force here, so a count of zero shows that the property has
    // replaced its colour entirely.
    EXPECT_EQ(PixelsOf(label->grab().toImage(), QColor(0xff, 0x00, 0xff)), 0);
    EXPECT_GT(PixelsOf(label->grab().toImage(), QColor(0, 200, 0)), 10);
}

TEST(Consumer, ADisabledGaugeGreysItsLampsAndText) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* gauge = new LXGaugeWidget;
    gauge->setValue(60);
    gauge->setCaption("Tank");
    gauge->setCaptionVisible(true);
    row->addWidget(gauge);
    Settle(window);
    const QImage enabled = gauge->grab().toImage();
    gauge->setEnabled(false);
    const QImage disabled = gauge->grab().toImage();
    // The colour group is named because the gauge is disabled by now, and a lookup without one
    // would give the disabled colour for both.
    const QColor text = gauge->palette().color(QPalette::Active, gauge->foregroundRole());
    const QColor greyText = gauge->palette().color(QPalette::Disabled, gauge->foregroundRole());
    // If the two colours were equal, the text counts below would prove nothing, so the test stops
    // here.
    ASSERT_NE(text, greyText) << "the style's palette greys disabled text";
    // Shows that green was there to lose, which gives the zero below its meaning.
    EXPECT_GT(PixelsOf(enabled, Qt::green), 0);
    EXPECT_EQ(PixelsOf(disabled, Qt::green), 0) << "no lamp keeps its colour";
    EXPECT_EQ(PixelsOf(disabled, Qt::red), 0);
    EXPECT_GT(PixelsOf(enabled, text), 0);
    // Compared with the enabled picture rather than with zero, since the same grey may also occur
    // there outside the text.
    EXPECT_GT(PixelsOf(disabled, greyText), PixelsOf(enabled, greyText)) << "the texts are in the disabled colour";
    // Lit and unlit lamps still differ.
    const QImage row2 = disabled.copy(0, disabled.height() / 2, disabled.width(), 1);
    // The strip is one pixel high, so y is 0. The samples lie 3 and 73 columns from the right
    // edge, 14 * 5 = 70 apart.
    EXPECT_NE(row2.pixel(disabled.width() - 3, 0), row2.pixel(disabled.width() - 3 - 14 * 5, 0));
    gauge->setEnabled(true);
    EXPECT_EQ(gauge->grab().toImage(), enabled);
}

TEST(Consumer, FontsFollowTheApplicationAndTheParentUntilSetAndReadBackAsSet) {
    // The application font is shared by all tests in this process, so it is kept here and put back
    // once the gauge has been measured.
    const QFont before = QApplication::font();
    auto made = [] {
        auto* gauge = new LXGaugeWidget;
        gauge->setCaption("Tank");
        gauge->setCaptionVisible(true);
        return gauge;
    };
    // Made before the application's font changes, as the width to compare with.
    const std::unique_ptr<LXGaugeWidget> plain(made());
    QFont serif("DejaVu Serif");
    serif.setPointSize(14);
    QApplication::setFont(serif);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    LXGaugeWidget* gauge = made();
    row->addWidget(gauge);
    EXPECT_EQ(gauge->captionFont().family(), "DejaVu Serif");
    EXPECT_EQ(gauge->percentFont().pointSize(), 14);
    EXPECT_GT(gauge->sizeHint().width(), plain->sizeHint().width()) << "measured in the application's font";
    QApplication::setFont(before);
    // A parent's font, and a style sheet's.
    QFont mono("Liberation Mono");
    mono.setPointSize(12);
    window.setFont(mono);
    EXPECT_EQ(gauge->captionFont().family(), "Liberation Mono");
    window.setStyleSheet("LXGaugeWidget { font: 15pt \"Liberation Serif\"; }");
    // The window is first shown here, which polishes its widgets, so the sheet's font is in force
    // before it is read.
    Settle(window);
    EXPECT_EQ(gauge->percentFont().family(), "Liberation Serif");
    EXPECT_EQ(gauge->percentFont().pointSize(), 15);
    window.setStyleSheet(QString());
    // A font set through the property reads back as set, and stays.
    QFont set("Liberation Sans");
    set.setPointSize(17);
    set.setBold(true);
    set.setItalic(true);
    gauge->setCaptionFont(set);
    // A later parent font tells the two apart: the caption font was set and must stay, while the
    // percent font was not and must follow the window to DejaVu Serif.
    window.setFont(serif);
    EXPECT_EQ(gauge->captionFont().family(), "Liberation Sans");
    EXPECT_EQ(gauge->captionFont().pointSize(), 17);
    EXPECT_EQ(gauge->captionFont().weight(), QFont::Bold);
    EXPECT_TRUE(gauge->captionFont().italic());
    EXPECT_EQ(gauge->percentFont().family(), "DejaVu Serif");
}

// 20 in -100..100 lies 120 steps above the minimum out of 200, hence 60%; after the reset it is 0
// of 200. The text is read once as a property and once through the getter.
TEST(Consumer, TextIsTheReadOutAndResetReturnsToTheMinimum) {
    LXGaugeWidget gauge;
    gauge.setRange(-100, 100);
    gauge.setValue(20);
    EXPECT_EQ(gauge.property("text").toString(), "60%");
    gauge.reset();
    EXPECT_EQ(gauge.value(), -100);
    EXPECT_EQ(gauge.text(), "0%");
}

}  // namespace

int main(int argc, char** argv) {
    // Widgets need a QApplication, so it is built before the tests run and outlives them. It also
    // takes Qt's own options out of argv before the test library reads the rest.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
