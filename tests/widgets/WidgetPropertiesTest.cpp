// SPDX-License-Identifier: MIT
// The widgets' Qt properties: each set through the meta-object reads back, reaches the
// hosted control, and notifies once; setting it again notifies nothing.
#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QSignalSpy>
#include <functional>

#include "WidgetTestSupport.h"

namespace {

// One case of a property test: CheckRow writes value under name through the meta-object, then
// compares the read-back with expected and asks inControl about the hosted control. An empty {}
// for expected is an invalid QVariant and means that value itself must come back.
template <class W>
struct PropertyRow {
    const char* name;
    QVariant value;
    QVariant expected;                  // read back (value when invalid)
    std::function<bool(W&)> inControl;  // the hosted control shows it
};

// Runs one row on a widget that earlier rows have already changed. A failed ASSERT returns from
// this function only, so the caller's loop still goes on to the next row.
template <class W>
void CheckRow(W& w, const PropertyRow<W>& row) {
    SCOPED_TRACE(row.name);
    const QMetaObject* meta = w.metaObject();
    const int index = meta->indexOfProperty(row.name);
    // indexOfProperty gives -1 for an unknown name. Without this check a misspelt name would go on
    // to setProperty, which makes a dynamic property of any name the class does not declare.
    ASSERT_GE(index, 0);
    const QMetaProperty property = meta->property(index);
    ASSERT_TRUE(property.hasNotifySignal());
    ASSERT_TRUE(property.isWritable());
    // The two differ where the setter clamps: lightCount 0 reads back as 1, and bevelWidth 100000
    // as 32767.
    const QVariant expected = row.expected.isValid() ? row.expected : row.value;
    // A row whose expected value is already in place would send no signal, and its read-back would
    // prove nothing.
    ASSERT_NE(w.property(row.name), expected) << "the row must change the property";
    // The spy is new for each row, so its count starts at zero whatever earlier rows sent.
    QSignalSpy spy(&w, property.notifySignal());
    ASSERT_TRUE(w.setProperty(row.name, row.value));
    EXPECT_EQ(w.property(row.name), expected);
    EXPECT_TRUE(row.inControl(w));
    // This has to be an ASSERT, since the next line indexes the first recorded signal and there
    // must be one.
    ASSERT_EQ(spy.count(), 1);
    // The signal's first argument carries the value as stored, so for a clamped row it is the
    // bound and not the number written.
    EXPECT_EQ(spy.at(0).at(0), expected);
    // This repeats the raw value, not expected. A second bevelWidth of 100000 is clamped to 32767
    // again, which equals what is stored and so must stay silent.
    w.setProperty(row.name, row.value);
    EXPECT_EQ(spy.count(), 1) << "an equal value notifies nothing";
}

using G = LXGaugeWidget;

TEST(GaugeWidgetProperties, EachSetReadsBackReachesTheGaugeAndNotifiesOnce) {
    QFont arial("Liberation Serif");
    // A pixel size of 17 shows up in the control as Height -17: a VCL font gives its character
    // height in pixels as a negative number.
    arial.setPixelSize(17);
    arial.setBold(true);
    // The control's colours hold red in the lowest byte, so QColor(200, 100, 50), in hex C8, 64,
    // 32, is expected as 0x3264C8. Text is compared as UTF-8, where the caption's last letter
    // takes two bytes.
    const std::vector<PropertyRow<G>> rows = {
        {"maximum", 200000, {}, [](G& w) { return HostedGauge(w).LXMaxValue() == 200000; }},
        {"minimum", -5, {}, [](G& w) { return HostedGauge(w).LXMinValue() == -5; }},
        {"value", 40, {}, [](G& w) { return HostedGauge(w).LXValue() == 40; }},
        {"lightCount", 25, {}, [](G& w) { return HostedGauge(w).LXNumLights() == 25; }},
        {"lightCount", 0, 1, [](G& w) { return HostedGauge(w).LXNumLights() == 1; }},
        {"lightLength", 7, {}, [](G& w) { return HostedGauge(w).LXLightLength() == 7; }},
        {"lightSpacing", 0, {}, [](G& w) { return HostedGauge(w).LXLightSpace() == 0; }},
        {"lightShape",
         QVariant::fromValue(G::Arrow),
         {},
         [](G& w) { return HostedGauge(w).LXLightShape() == lx::lspArrow; }},
        {"lightShape",
         QVariant::fromValue(G::ThreePoint),
         {},
         [](G& w) { return HostedGauge(w).LXLightShape() == lx::lsp3Point; }},
        {"lightStyle",
         QVariant::fromValue(G::Raised),
         {},
         [](G& w) { return HostedGauge(w).LXLightStyle() == lx::lsRaised; }},
        {"captionStyle",
         QVariant::fromValue(G::Lowered),
         {},
         [](G& w) { return HostedGauge(w).LXCaptionStyle() == lx::lsLowered; }},
        {"percentStyle",
         QVariant::fromValue(G::Raised),
         {},
         [](G& w) { return HostedGauge(w).LXPercentStyle() == lx::lsRaised; }},
        {"onColor", QColor(1, 2, 3), {}, [](G& w) { return HostedGauge(w).LXLightOnColor() == 0x030201; }},
        {"offColor", QColor(200, 100, 50), {}, [](G& w) { return HostedGauge(w).LXLightOffColor() == 0x3264C8; }},
        {"backgroundColor", QColor(10, 20, 30), {}, [](G& w) { return HostedGauge(w).Color() == 0x1E140A; }},
        {"caption", QString("Niveau \u00e9"), {}, [](G& w) { return HostedGauge(w).LXCaption() == "Niveau \xc3\xa9"; }},
        {"captionVisible", true, {}, [](G& w) { return HostedGauge(w).LXCaptionOn(); }},
        {"captionFont",
         arial,
         {},
         [](G& w) {
             const vcl::TFont& f = *HostedGauge(w).LXCaptionFont();
             return f.Name() == "Liberation Serif" && f.Height() == -17 && f.Style().Contains(vcl::fsBold);
         }},
        {"captionSpacing", 9, {}, [](G& w) { return HostedGauge(w).LXCaptionSpace() == 9; }},
        {"percentVisible", false, {}, [](G& w) { return !HostedGauge(w).LXPercentOn(); }},
        {"percentFont", arial, {}, [](G& w) { return HostedGauge(w).LXPercentFont()->Height() == -17; }},
        {"percentSpacing", 0, {}, [](G& w) { return HostedGauge(w).LXPercentSpace() == 0; }},
        {"innerBevel",
         QVariant::fromValue(G::LoweredBevel),
         {},
         [](G& w) { return HostedGauge(w).BevelInner() == vcl::bvLowered; }},
        {"outerBevel",
         QVariant::fromValue(G::NoBevel),
         {},
         [](G& w) { return HostedGauge(w).BevelOuter() == vcl::bvNone; }},
        {"bevelWidth", 3, {}, [](G& w) { return HostedGauge(w).BevelWidth() == 3; }},
        // Beyond the gauge's 16-bit range: clamped, then the rule applies.
        {"bevelWidth", 100000, 32767, [](G& w) { return HostedGauge(w).BevelWidth() == 32767; }},
    };
    // All rows share this widget, so their order matters: the second lightCount row starts from
    // 25, the second lightShape from Arrow, the second bevelWidth from 3. A new or moved row must
    // still differ from what the rows before it leave.
    LXGaugeWidget w;
    for (const auto& row : rows) CheckRow(w, row);
}

// Refusing is not clamping: bevelWidth 0 leaves the old width, while 100000 in the test above is
// cut to 32767. An invalid onColor is refused too, whereas an invalid background colour has a
// meaning of its own, shown in the palette test below.
TEST(GaugeWidgetProperties, RefusedValuesLeaveThePropertyAndNotifyNothing) {
    struct Row {
        const char* name;
        QVariant value;
    };
    const Row rows[] = {
        {"lightLength", 0},
        {"lightSpacing", -1},
        {"captionSpacing", -3},
        {"percentSpacing", -1},
        {"bevelWidth", 0},
        {"onColor", QColor()},
        // A number the enum lacks (setProperty and QML write any int): no shape is made up.
        {"lightShape", 10},
        {"lightStyle", -1},
        {"outerBevel", 3},
    };
    LXGaugeWidget w;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Taken from the widget, so the rows need not state any defaults.
        const QVariant before = w.property(row.name);
        // The names here also appear in the test above, which asserts that each property exists
        // and has a notify signal.
        QSignalSpy spy(&w, w.metaObject()->property(w.metaObject()->indexOfProperty(row.name)).notifySignal());
        w.setProperty(row.name, row.value);
        EXPECT_EQ(w.property(row.name), before);
        EXPECT_EQ(spy.count(), 0);
    }
}

// valueChanged carries the whole 32-bit value, once per change, whoever changes it.
TEST(GaugeWidgetProperties, ValueChangedCarriesTheFullValueOncePerChange) {
    LXGaugeWidget w;
    QSignalSpy spy(&w, &LXGaugeWidget::valueChanged);
    // The starting value lies inside the new range too, so widening it sends no valueChanged.
    w.setRange(0, 200000);
    EXPECT_EQ(spy.count(), 0);
    w.setValue(100000);
    ASSERT_EQ(spy.count(), 1);
    // takeFirst also empties the spy, so each later count covers only the step just made. The
    // value 100000 does not fit in 16 bits, so a signal that cut it down would fail here.
    EXPECT_EQ(spy.takeFirst().at(0).toInt(), 100000);
    EXPECT_EQ(w.percentDone(), 50);
    // 100000 of 200000 is 50 %, which lights 5 of the 10 lamps a gauge starts with.
    EXPECT_EQ(w.litCount(), 5);
    w.setValue(100000);
    EXPECT_EQ(spy.count(), 0);
    // Beyond the range: clamped, one signal with the bound.
    w.setValue(500000);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.takeFirst().at(0).toInt(), 200000);
    w.setValue(600000);  // still the bound: no change
    EXPECT_EQ(spy.count(), 0);
    // The range moving the value is a change too.
    w.setMaximum(150000);
    // The value stood at 200000, above the new maximum, and is pulled down to 150000.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.takeFirst().at(0).toInt(), 150000);
    // A value set on the gauge itself reaches the widget's signal.
    HostedGauge(w).SetLXValue(-7);
    // The gauge clamps -7 to the minimum 0, and that bound is what the signal carries.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.takeFirst().at(0).toInt(), 0);
    // The whole 32-bit range, as one call.
    w.setRange(INT_MIN, INT_MAX);
    w.setValue(INT_MAX);
    // A count of one also shows that setRange sent nothing: the value 0 lies within the new range.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.takeFirst().at(0).toInt(), INT_MAX);
    EXPECT_EQ(w.minimum(), INT_MIN);
    // The span from INT_MIN to INT_MAX is 4294967295, more than an int can hold, so a percentage
    // worked out in int would overflow.
    EXPECT_EQ(w.percentDone(), 100);
}

// As QProgressBar's: an end set beyond the other takes it along, so that a form keeps its
// range whichever end it sets first; the value follows into the range.
TEST(GaugeWidgetProperties, AnEndSetBeyondTheOtherTakesItAlong) {
    // A row sets one end and lists the resulting range and value. The minimum stays below the
    // maximum: setting minimum to 100 on 0..100 moves the maximum to 101. At the limits of int
    // there is no room beyond, so minimum INT_MAX ends as INT_MAX - 1 with the maximum at INT_MAX.
    struct Row {
        const char* name;
        int value;
        int minimum, maximum, current;
    };
    const Row rows[] = {
        {"minimum", 100, 100, 101, 100},
        {"minimum", 150, 150, 151, 150},
        {"maximum", 0, -1, 0, 0},
        {"maximum", -10, -11, -10, -10},
        {"minimum", INT_MAX, INT_MAX - 1, INT_MAX, INT_MAX - 1},
        {"maximum", INT_MIN, INT_MIN, INT_MIN + 1, INT_MIN + 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.value));
        // Each row needs a new widget, because its expected numbers are worked out from this
        // starting range.
        LXGaugeWidget w;  // 0..100 at 50
        w.setValue(50);
        QSignalSpy minimum(&w, &LXGaugeWidget::minimumChanged), maximum(&w, &LXGaugeWidget::maximumChanged);
        w.setProperty(row.name, row.value);
        EXPECT_EQ(w.minimum(), row.minimum);
        EXPECT_EQ(w.maximum(), row.maximum);
        EXPECT_EQ(w.value(), row.current);
        // A signal is expected only from an end that leaves its starting 0 or 100. In the rows
        // above both ends move, so each spy must count one.
        EXPECT_EQ(minimum.count(), row.minimum != 0 ? 1 : 0);
        EXPECT_EQ(maximum.count(), row.maximum != 100 ? 1 : 0);
    }
}

TEST(GaugeWidgetProperties, SetRangeNarrowsAndWidensInOneCall) {
    LXGaugeWidget w;       // 0..100
    w.setRange(200, 300);  // entirely above the old range
    EXPECT_EQ(w.minimum(), 200);
    EXPECT_EQ(w.maximum(), 300);
    w.setRange(-50, -10);  // entirely below
    EXPECT_EQ(w.minimum(), -50);
    EXPECT_EQ(w.maximum(), -10);
    // Equal ends given together are refused and the old range stays, unlike a single end set onto
    // the other, which pushes the other one away.
    w.setRange(5, 5);  // refused
    EXPECT_EQ(w.minimum(), -50);
    EXPECT_EQ(w.maximum(), -10);
}

using L = LXVertLabelWidget;

TEST(VertLabelWidgetProperties, EachSetReadsBackReachesTheLabelAndNotifiesOnce) {
    // The three direction rows each differ from the one before, as CheckRow demands. Negative
    // shadowOffset and squeeze are accepted, unlike the gauge's spacings, and squeeze 70000 is
    // clamped to the 16-bit bound 32767.
    const std::vector<PropertyRow<L>> rows = {
        {"text", QString("Tiefe"), {}, [](L& w) { return HostedLabel(w).Caption() == "Tiefe"; }},
        {"direction",
         QVariant::fromValue(L::Down),
         {},
         [](L& w) { return HostedLabel(w).LXDirection() == lx::drDown; }},
        {"direction", QVariant::fromValue(L::Up), {}, [](L& w) { return HostedLabel(w).LXDirection() == lx::drUp; }},
        {"direction",
         QVariant::fromValue(L::Backward),
         {},
         [](L& w) { return HostedLabel(w).LXDirection() == lx::drBackward; }},
        {"shadow", true, {}, [](L& w) { return HostedLabel(w).LXShadow(); }},
        {"shadowColor", QColor(0, 0, 255), {}, [](L& w) { return HostedLabel(w).LXShadowColor() == 0xFF0000; }},
        {"shadowOffset", -4, {}, [](L& w) { return HostedLabel(w).LXShadowOffset() == -4; }},
        {"shadowSide",
         QVariant::fromValue(L::Left),
         {},
         [](L& w) { return HostedLabel(w).LXShadowDirection() == lx::sdLeft; }},
        {"effect",
         QVariant::fromValue(L::Lowered),
         {},
         [](L& w) { return HostedLabel(w).LX3DEffect() == lx::efLowered; }},
        {"squeeze", -3, {}, [](L& w) { return HostedLabel(w).LXSqueeze() == -3; }},
        {"squeeze", 70000, 32767, [](L& w) { return HostedLabel(w).LXSqueeze() == 32767; }},
        {"textColor", QColor(255, 0, 0), {}, [](L& w) { return HostedLabel(w).Font()->Color() == 0x0000FF; }},
        {"transparent", false, {}, [](L& w) { return !HostedLabel(w).Transparent(); }},
    };
    LXVertLabelWidget w;
    for (const auto& row : rows) CheckRow(w, row);
}

// The widgets follow setFont, setPalette and setEnabled as Qt's own do.
TEST(WidgetsFollowQt, FontPaletteAndEnabledReachTheControls) {
    QWidget parent;
    LXGaugeWidget gauge;
    LXVertLabelWidget label("Abc");
    QFont font("Liberation Sans");
    font.setPixelSize(19);
    // No caption font has been set yet, so the one signal expected below comes from setFont alone.
    QSignalSpy captionFont(&gauge, &LXGaugeWidget::captionFontChanged);
    gauge.setFont(font);
    label.setFont(font);
    EXPECT_EQ(HostedGauge(gauge).LXCaptionFont()->Height(), -19);
    EXPECT_EQ(HostedGauge(gauge).LXPercentFont()->Height(), -19);
    EXPECT_EQ(captionFont.count(), 1);
    EXPECT_EQ(HostedLabel(label).Font()->Name(), "Liberation Sans");
    EXPECT_EQ(HostedLabel(label).Font()->Height(), -19);
    // An explicit caption font is kept when the widget's font changes.
    QFont small = font;
    small.setPixelSize(9);
    gauge.setCaptionFont(small);
    font.setPixelSize(23);
    gauge.setFont(font);
    // The caption keeps its own 9 pixels while the percentage, which was never given a font,
    // follows the widget to 23.
    EXPECT_EQ(HostedGauge(gauge).LXCaptionFont()->Height(), -9);
    EXPECT_EQ(HostedGauge(gauge).LXPercentFont()->Height(), -23);

    QPalette palette = gauge.palette();
    // The gauge takes its background from the Button role and the label its text colour from
    // WindowText.
    palette.setColor(QPalette::Button, QColor(0, 128, 255));
    palette.setColor(QPalette::WindowText, QColor(9, 8, 7));
    QSignalSpy background(&gauge, &LXGaugeWidget::backgroundColorChanged);
    gauge.setPalette(palette);
    label.setPalette(palette);
    EXPECT_EQ(gauge.backgroundColor(), QColor(0, 128, 255));
    EXPECT_EQ(gauge.grab().toImage().pixelColor(3, 3), QColor(0, 128, 255)) << "the panel is painted in it";
    EXPECT_EQ(background.count(), 1);
    EXPECT_EQ(label.textColor(), QColor(9, 8, 7));
    // Once set, the background stays when the palette changes; an invalid colour returns
    // it to the palette.
    gauge.setBackgroundColor(Qt::yellow);
    palette.setColor(QPalette::Button, QColor(1, 1, 1));
    gauge.setPalette(palette);
    EXPECT_EQ(gauge.backgroundColor(), QColor(Qt::yellow));
    gauge.setBackgroundColor(QColor());
    // The colour returned to is the palette's present one, set while yellow hid it, not the blue
    // in force before yellow.
    EXPECT_EQ(gauge.backgroundColor(), QColor(1, 1, 1));

    gauge.setParent(&parent);
    label.setParent(&parent);
    // Only the parent is disabled. Qt passes the state on to child widgets, and each must hand it
    // to its control.
    parent.setEnabled(false);
    EXPECT_FALSE(HostedGauge(gauge).Enabled());
    EXPECT_FALSE(HostedLabel(label).Enabled());
    parent.setEnabled(true);
    EXPECT_TRUE(HostedGauge(gauge).Enabled());
    EXPECT_TRUE(HostedLabel(label).Enabled());
    // A QWidget deletes the children it still has, and these two live on the stack. Taking them
    // out leaves the parent nothing to delete, whatever the order of the declarations.
    gauge.setParent(nullptr);
    label.setParent(nullptr);
}

}  // namespace
