// SPDX-License-Identifier: MIT
// What a change of a shown widget repaints, as Qt schedules it: nothing when the picture
// stays the same; otherwise one paint event of the widget alone, covering only the
// rectangles that differ, with nothing painted beneath the widget where its paint covers
// it (WA_OpaquePaintEvent). The surface's counters show that a paint ran; the picture on
// the window's backing store shows that the paint left nothing stale.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

#include "GaugeLayoutProbe.h"
#include "PaintSettle.h"
#include "WidgetTestSupport.h"
#include "platform/qt/kit/Peer.h"
#include "platform/qt/kit/QtSurface.h"

using lxtest::TPaintLog;

namespace {

// What the window shows now: its backing store, as the offscreen screen hands it out.
QImage OnScreen(QWidget& window, const QRect& area) {
    const QImage all = window.screen()->grabWindow(window.winId()).toImage();
    return all.copy(area).convertToFormat(QImage::Format_RGB32);
}

// A window of a plain colour of its own with one widget in it, shown, and the paint events
// of both logged from then on.
class ShownWidget : public ::testing::Test {
protected:
    void Show(QWidget* widget, QPoint at) {
        window = std::make_unique<QWidget>();
        QPalette red = window->palette();
        red.setColor(QPalette::Window, QColor(200, 0, 0));
        window->setPalette(red);
        window->setAutoFillBackground(true);
        window->resize(400, 80);
        widget->setParent(window.get());
        widget->move(at);
        widget->resize(widget->sizeHint());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        lxtest::SettlePaints();
        log = std::make_unique<TPaintLog>(widget);
        windowLog = std::make_unique<TPaintLog>(window.get());
    }

    // The widget's picture on screen equals a paint of all of it.
    static void ExpectOnScreenAsPainted(QWidget& widget) {
        const QImage shown = OnScreen(*widget.window(), widget.geometry());
        const QImage whole = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), whole.size());
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                ASSERT_EQ(shown.pixel(x, y), whole.pixel(x, y)) << "at " << x << "," << y;
    }

    std::unique_ptr<QWidget> window;
    std::unique_ptr<TPaintLog> log, windowLog;
};

// ---- LXGaugeWidget ----------------------------------------------------------------------------

class GaugeWidgetRepaint : public ShownWidget {
protected:
    void SetUp() override {
        gauge = new LXGaugeWidget;
        gauge->setInnerBevel(LXGaugeWidget::LoweredBevel);
        gauge->setCaption("Completed:");
        gauge->setCaptionVisible(true);
        gauge->setMaximum(1000);
        gauge->setValue(400);
        Show(gauge, QPoint(10, 10));
        vcl::TControlPeer::Surface(&HostedGauge(*gauge))->ResetCounters();
    }
    LXGaugeWidget* gauge = nullptr;  // the window's
};

// A value that leaves the percentage, and so the read-out and the lamps, as they are
// schedules no paint at all, yet valueChanged reports each value.
TEST_F(GaugeWidgetRepaint, AnEqualPictureSchedulesNoPaint) {
    int reported = 0;
    QObject::connect(gauge, &LXGaugeWidget::valueChanged, [&](int) { ++reported; });
    for (int v : {401, 409, 405}) gauge->setValue(v);  // 40 % throughout
    gauge->setMinimum(1);                              // 405 of 999: still 40 %
    gauge->setOnColor(Qt::green);                      // the colour it has
    lxtest::SettlePaints();
    EXPECT_EQ(reported, 3);
    EXPECT_EQ(gauge->percentDone(), 40);
    EXPECT_TRUE(log->Regions.empty()) << log->Regions.size() << " paint events";
    EXPECT_TRUE(windowLog->Regions.empty()) << windowLog->Regions.size() << " paint events of the window";
    const vcl::TQtSurfaceCounters& n = vcl::TControlPeer::Surface(&HostedGauge(*gauge))->Counters();
    EXPECT_EQ(n.DirectFills + n.FigureSprites + n.TextSprites + n.PiecesCopied + n.SkippedOutsideClip, 0)
        << "a paint ran";
}

struct WidgetChange {
    const char* name;
    std::function<void(LXGaugeWidget&)> change;
    bool readOut;            // the read-out's cell is repainted
    std::vector<int> lamps;  // the lamps (0-based) that are repainted
};
void PrintTo(const WidgetChange& c, std::ostream* os) { *os << c.name; }

class GaugeWidgetRepaintCases : public GaugeWidgetRepaint, public ::testing::WithParamInterface<WidgetChange> {};

// Each change repaints exactly the cells that differ, in one paint event of the widget
// alone, and draws only there; what the window shows afterwards is the whole picture.
TEST_P(GaugeWidgetRepaintCases, RepaintsOnlyWhatDiffers) {
    const WidgetChange& c = GetParam();
    ASSERT_TRUE(gauge->testAttribute(Qt::WA_OpaquePaintEvent));
    lx::TLXGauge& model = HostedGauge(*gauge);
    const lxtest::TGaugeLayout layout = lxtest::GaugeLayoutOf(model);
    ASSERT_EQ(layout.Lamps.size(), 10u);
    ASSERT_FALSE(layout.ReadOut.isEmpty());
    // Marked in a colour no paint draws: what is still marked afterwards was not drawn.
    const_cast<QImage*>(vcl::TControlPeer::BackingImage(&model))->fill(Qt::magenta);
    c.change(*gauge);
    lxtest::SettlePaints();
    ASSERT_EQ(log->Regions.size(), 1u) << "one paint for one change";
    EXPECT_TRUE(windowLog->Regions.empty()) << "the window painted beneath the gauge";
    const QRegion painted = log->Painted();
    EXPECT_EQ(painted.intersects(layout.ReadOut), c.readOut);
    if (c.readOut) {
        EXPECT_TRUE((QRegion(layout.ReadOut) - painted).isEmpty()) << "the whole read-out";
    }
    for (int k = 0; k < 10; ++k) {
        const QRect lamp = layout.Lamps[static_cast<size_t>(k)];
        if (std::find(c.lamps.begin(), c.lamps.end(), k) != c.lamps.end())
            EXPECT_TRUE((QRegion(lamp) - painted).isEmpty()) << "lamp " << k;
        else
            EXPECT_FALSE(painted.intersects(lamp)) << "lamp " << k;
    }
    // Each rectangle of the event was drawn on its own: between the read-out and a lamp
    // far from it the image still holds the mark.
    const QImage image = vcl::TControlPeer::BackingImage(&model)->copy();
    const QRegion inImage = painted.translated(-vcl::TControlPeer::BackingPart(&model).topLeft());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!inImage.contains(QPoint(x, y))) {
                ASSERT_EQ(image.pixel(x, y), QColor(Qt::magenta).rgba()) << "drawn outside, at " << x << "," << y;
            }
        }
    ExpectOnScreenAsPainted(*gauge);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GaugeWidgetRepaintCases,
    ::testing::Values(
        WidgetChange{"ReadOutOnly", [](LXGaugeWidget& g) { g.setValue(410); }, true, {}},
        WidgetChange{"ReadOutAndOneLamp", [](LXGaugeWidget& g) { g.setValue(500); }, true, {4}},
        WidgetChange{"ReadOutAndTheLastLamp", [](LXGaugeWidget& g) { g.setValue(1000); }, true, {4, 5, 6, 7, 8, 9}},
        WidgetChange{"RangeMovesThePercentage", [](LXGaugeWidget& g) { g.setMaximum(500); }, true, {4, 5, 6, 7}},
        WidgetChange{
            "OnColourRepaintsTheLitLamps", [](LXGaugeWidget& g) { g.setOnColor(Qt::blue); }, false, {0, 1, 2, 3}}),
    [](const ::testing::TestParamInfo<WidgetChange>& row) { return row.param.name; });

// A widget wider than its gauge shows its window beside the gauge: it is not opaque then,
// and a paint of it lets the window paint beneath.
TEST_F(GaugeWidgetRepaint, AWiderWidgetThanItsGaugeLetsTheWindowShowBeside) {
    const QSize own = gauge->sizeHint();
    gauge->resize(own.width() + 30, own.height());
    EXPECT_FALSE(gauge->testAttribute(Qt::WA_OpaquePaintEvent));
    lxtest::SettlePaints();
    const QImage shown = OnScreen(*window, gauge->geometry());
    EXPECT_EQ(QColor(shown.pixel(own.width() + 10, own.height() / 2)), QColor(200, 0, 0));
    gauge->resize(own);
    EXPECT_TRUE(gauge->testAttribute(Qt::WA_OpaquePaintEvent));
    // A property that narrows the gauge makes the widget transparent before its next paint.
    gauge->setLightCount(5);
    EXPECT_FALSE(gauge->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_LT(gauge->sizeHint().width(), gauge->width());
    lxtest::SettlePaints();
    const QImage narrowed = OnScreen(*window, gauge->geometry());
    EXPECT_EQ(QColor(narrowed.pixel(gauge->width() - 1, gauge->height() / 2)), QColor(200, 0, 0));
}

// ---- LXVertLabelWidget ------------------------------------------------------------------------

struct LabelChange {
    const char* name;
    bool transparent;
    std::function<void(LXVertLabelWidget&)> change;
    bool shows;  // the picture changes
};
void PrintTo(const LabelChange& c, std::ostream* os) { *os << c.name; }

class LabelWidgetRepaint : public ShownWidget, public ::testing::WithParamInterface<LabelChange> {};

// A change that shows repaints the label; one that shows nowhere schedules nothing. An
// opaque label covers its area with its background and is painted alone; beneath a
// transparent one the window paints first, within the label's area only.
TEST_P(LabelWidgetRepaint, RepaintsOnlyWhenThePictureChanges) {
    const LabelChange& c = GetParam();
    auto* label = new LXVertLabelWidget("Level");
    label->setDirection(LXVertLabelWidget::Down);
    label->setTransparent(c.transparent);
    Show(label, QPoint(20, 4));
    EXPECT_EQ(label->testAttribute(Qt::WA_OpaquePaintEvent), !c.transparent);
    c.change(*label);
    lxtest::SettlePaints();
    EXPECT_EQ(log->Regions.size(), c.shows ? 1u : 0u);
    if (c.transparent && c.shows) {
        EXPECT_EQ(windowLog->Regions.size(), 1u);
        EXPECT_TRUE((windowLog->Painted() - QRegion(label->geometry())).isEmpty()) << "beyond the label";
    } else {
        EXPECT_TRUE(windowLog->Regions.empty()) << "the window painted beneath the label";
    }
    ExpectOnScreenAsPainted(*label);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LabelWidgetRepaint,
    ::testing::Values(LabelChange{"OpaqueShadow", false, [](LXVertLabelWidget& l) { l.setShadow(true); }, true},
                      LabelChange{"OpaqueShadowColourWithoutShadow", false,
                                  [](LXVertLabelWidget& l) { l.setShadowColor(Qt::blue); }, false},
                      LabelChange{"OpaqueShadowSideWithoutShadow", false,
                                  [](LXVertLabelWidget& l) { l.setShadowSide(LXVertLabelWidget::Left); }, false},
                      LabelChange{"OpaqueTextColour", false, [](LXVertLabelWidget& l) { l.setTextColor(Qt::blue); },
                                  true},
                      LabelChange{"TransparentEffect", true,
                                  [](LXVertLabelWidget& l) { l.setEffect(LXVertLabelWidget::Raised); }, true},
                      LabelChange{"TransparentShadowOffsetWithoutShadow", true,
                                  [](LXVertLabelWidget& l) { l.setShadowOffset(-4); }, false}),
    [](const ::testing::TestParamInfo<LabelChange>& row) { return row.param.name; });

}  // namespace
