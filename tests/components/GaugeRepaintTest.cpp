// SPDX-License-Identifier: MIT
// What a change of a shown gauge repaints: nothing when the picture stays the same, the
// read-out's cell when only its text changes, and the lamps whose state changed. The paint
// events that reach the gauge's widget are what Qt schedules; the surface's counters show
// what the paint that follows drew.
#include <gtest/gtest.h>

#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "GaugeLayoutProbe.h"
#include "PaintSettle.h"
#include "components/Lxgauge.h"
#include "platform/qt/kit/Peer.h"
#include "platform/qt/kit/QtSurface.h"

using namespace lx;
using namespace vcl;

namespace {

using lxtest::TPaintLog;

class GaugeRepaint : public ::testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TWinControl>(nullptr);
        form->SetBounds(0, 0, 400, 60);
        gauge = new TLXGauge(form.get());
        gauge->SetParent(form.get());
        gauge->SetBounds(10, 10, 252, 21);
        gauge->SetBevelInner(bvLowered);
        gauge->SetLXCaption("Completed:");
        gauge->SetLXCaptionOn(true);
        gauge->SetLXMaxValue(1000);
        gauge->SetLXValue(400);
        form->HandleNeeded();
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(PeerWidget(form.get())));
        Settle();
        log = std::make_unique<TPaintLog>(PeerWidget(gauge));
        parentLog = std::make_unique<TPaintLog>(PeerWidget(form.get()));
        TControlPeer::Surface(gauge)->ResetCounters();
    }

    // Runs the event loop until no paint is pending.
    static void Settle() { lxtest::SettlePaints(); }

    QRegion Painted() const { return log->Painted(); }

    std::unique_ptr<TWinControl> form;
    TLXGauge* gauge = nullptr;
    std::unique_ptr<TPaintLog> log, parentLog;
};

}  // namespace

// A value that leaves the percentage, and so the read-out and the lamps, as they are
// schedules no paint at all; the notification still comes.
TEST_F(GaugeRepaint, AnEqualPictureSchedulesNoPaint) {
    int changes = 0;
    gauge->SetOnChange(TValueChangeEvent([&](TObject*, Integer) { ++changes; }));
    for (Longint v : {401, 409, 405}) gauge->SetLXValue(v);  // 40 % throughout
    gauge->SetLXMinValue(1);                                 // 404 of 999: still 40 %
    gauge->SetLXLightOnColor(clLime);                        // the colour it has
    Settle();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(gauge->PercentDone(), 40);
    EXPECT_TRUE(log->Regions.empty()) << log->Regions.size() << " paint events";
    const TQtSurfaceCounters& n = TControlPeer::Surface(gauge)->Counters();
    EXPECT_EQ(n.DirectFills + n.FigureSprites + n.TextSprites + n.SkippedOutsideClip, 0) << "a paint ran";
}

namespace {
struct ChangeCase {
    const char* name;
    std::function<void(TLXGauge&)> change;
    bool readOut;            // the read-out's cell is repainted
    std::vector<int> lamps;  // the lamps (0-based) that are repainted
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

class GaugeRepaintCases : public GaugeRepaint, public ::testing::WithParamInterface<ChangeCase> {};

// Each change repaints exactly the cells that differ, in one paint event, and nothing
// beneath the gauge (it fills its whole rectangle).
TEST_P(GaugeRepaintCases, RepaintsOnlyWhatDiffers) {
    const ChangeCase& c = GetParam();
    const lxtest::TGaugeLayout layout = lxtest::GaugeLayoutOf(*gauge);
    ASSERT_EQ(layout.Lamps.size(), 10u);
    ASSERT_FALSE(layout.ReadOut.isEmpty());
    const_cast<QImage*>(TControlPeer::BackingImage(gauge))->fill(Qt::magenta);
    c.change(*gauge);
    Settle();
    ASSERT_EQ(log->Regions.size(), 1u) << "one paint for one change";
    const QRegion painted = Painted();
    EXPECT_EQ(painted.contains(layout.ReadOut), c.readOut) << painted.boundingRect().x();
    if (c.readOut) {
        EXPECT_TRUE((QRegion(layout.ReadOut) - painted).isEmpty()) << "the whole read-out";
    }
    for (int k = 0; k < 10; ++k) {
        const bool expected = std::find(c.lamps.begin(), c.lamps.end(), k) != c.lamps.end();
        if (expected)
            EXPECT_TRUE((QRegion(layout.Lamps[static_cast<size_t>(k)]) - painted).isEmpty())
                << "lamp " << k << " at " << layout.Lamps[static_cast<size_t>(k)].x() << ", painted "
                << painted.boundingRect().x() << ".." << painted.boundingRect().right();
        else
            EXPECT_FALSE(painted.intersects(layout.Lamps[static_cast<size_t>(k)])) << "lamp " << k;
    }
    EXPECT_TRUE(parentLog->Regions.empty()) << "the window painted beneath the gauge";
    // The paint drew only there (the image was marked beforehand in a colour no paint
    // draws), and what it drew there is what a whole paint draws.
    const QImage after = TControlPeer::BackingImage(gauge)->copy();
    PeerWidget(gauge)->repaint();
    const QImage whole = TControlPeer::BackingImage(gauge)->copy();
    ASSERT_EQ(after.size(), whole.size());
    const QRegion inImage = painted.translated(-TControlPeer::BackingPart(gauge).topLeft());
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (inImage.contains(QPoint(x, y)))
                ASSERT_EQ(after.pixel(x, y), whole.pixel(x, y)) << "at " << x << "," << y;
            else
                ASSERT_EQ(after.pixel(x, y), QColor(Qt::magenta).rgba()) << "painted outside, at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GaugeRepaintCases,
    ::testing::Values(
        ChangeCase{"ReadOutOnly", [](TLXGauge& g) { g.SetLXValue(410); }, true, {}},
        ChangeCase{"ReadOutAndOneLamp", [](TLXGauge& g) { g.SetLXValue(500); }, true, {4}},
        ChangeCase{"ReadOutAndThreeLamps", [](TLXGauge& g) { g.SetLXValue(100); }, true, {1, 2, 3}},
        ChangeCase{"RangeMovesThePercentage", [](TLXGauge& g) { g.SetLXMaxValue(500); }, true, {4, 5, 6, 7}},
        ChangeCase{
            "OnColourRepaintsTheLitLamps", [](TLXGauge& g) { g.SetLXLightOnColor(clBlue); }, false, {0, 1, 2, 3}},
        ChangeCase{"OffColourRepaintsTheUnlitLamps",
                   [](TLXGauge& g) { g.SetLXLightOffColor(clBlue); },
                   false,
                   {4, 5, 6, 7, 8, 9}},
        ChangeCase{"ShapeRepaintsTheWhole",
                   [](TLXGauge& g) { g.SetLXLightShape(lspEllipse); },
                   true,
                   {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}),
    [](const ::testing::TestParamInfo<ChangeCase>& row) { return row.param.name; });

// A font changed through the object the gauge hands out moves the lamps without the
// gauge being told: the next change of value repaints the whole.
TEST_F(GaugeRepaint, AFontChangedBehindItsBackRepaintsTheWhole) {
    gauge->LXPercentFont()->SetHeight(-20);
    gauge->SetLXValue(410);
    Settle();
    ASSERT_FALSE(log->Regions.empty());
    EXPECT_TRUE(Painted().contains(QRect(0, 0, 252, 21)));
}

// A sweep paints once per change of the picture, and never the window beneath.
TEST_F(GaugeRepaint, ASweepPaintsOncePerChangeOfThePicture) {
    gauge->SetLXValue(0);
    Settle();
    log->Regions.clear();
    for (Longint v = 0; v <= 1000; ++v) {
        gauge->SetLXValue(v);
        QCoreApplication::processEvents();
    }
    Settle();
    // 100 changes of the read-out (1 % .. 100 %), each with or without a lamp.
    EXPECT_LE(log->Regions.size(), 100u);
    EXPECT_GE(log->Regions.size(), 90u);
    EXPECT_TRUE(parentLog->Regions.empty());
}
