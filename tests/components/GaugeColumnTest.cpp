// SPDX-License-Identifier: MIT
// A gauge standing up (LXOrientation loVertical) and one lit from the other end
// (LXInverted), read from the recording surface: where the texts and the lamps go, which
// lamps are lit, and the length the gauge gives itself.
//
// Recording metrics for the default font (height 13): "100%" is 27 pixels wide and 13
// high, "Done:" 27 wide and 13 high.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GaugeProbe.h"
#include "platform/kit/Recording.h"

using namespace lx;
using vcl::TCanvasCall;
using vcl::TCanvasOp;
using vcl::TRect;

namespace {

struct Text {
    vcl::String text;
    int x, y;
    vcl::TColor color;
    friend bool operator==(const Text&, const Text&) = default;
};

std::ostream& operator<<(std::ostream& out, const Text& t) {
    return out << "'" << t.text << "' at " << t.x << "," << t.y << " in " << t.color;
}

struct ColumnCase {
    const char* name;
    std::function<void(TLXGauge&)> setup;
    std::vector<Text> texts;
    TRect firstFace;  // the face of the lamp at the first place along the run
    int step;         // from one place to the next
    const char* lit;  // the places along the run, '#' for a lit face, '-' for an unlit one
    int width, height;
};

class GaugeColumn : public ::testing::TestWithParam<ColumnCase> {};

}  // namespace

TEST_P(GaugeColumn, LaysOutTextsAndLampsAndSizesItself) {
    const ColumnCase& c = GetParam();
    TProbeGauge g(nullptr);
    vcl::TRecordingSurface rec;
    g.SetDrawSurface(&rec);
    g.SetWidth(31);
    g.SetLXValue(60);
    c.setup(g);
    // What a host measures without painting is what the paint gives itself.
    vcl::TCanvas measure;
    measure.SetSurface(&rec);
    const int measured = g.ContentLength(measure);
    g.PaintNow();

    std::vector<Text> texts;
    std::vector<TCanvasCall> faces;
    for (const TCanvasCall& call : rec.Calls) {
        if (call.Op == TCanvasOp::TextOut) texts.push_back({call.Text, call.X, call.Y, call.Font.Color});
        if (call.Brush.Color == g.LXLightOnColor() || call.Brush.Color == g.LXLightOffColor()) faces.push_back(call);
    }
    EXPECT_EQ(texts, c.texts);
    const std::string lit(c.lit);
    ASSERT_EQ(faces.size(), lit.size());
    for (size_t i = 0; i < faces.size(); ++i) {
        const int at = c.step * static_cast<int>(i);
        const TRect expected =
            g.Vertical() ? TRect{c.firstFace.Left, c.firstFace.Top + at, c.firstFace.Right, c.firstFace.Bottom + at}
                         : TRect{c.firstFace.Left + at, c.firstFace.Top, c.firstFace.Right + at, c.firstFace.Bottom};
        EXPECT_EQ(faces[i].Rect, expected) << "place " << i;
        EXPECT_EQ(faces[i].Brush.Color, lit[i] == '#' ? g.LXLightOnColor() : g.LXLightOffColor()) << "place " << i;
    }
    EXPECT_EQ(g.Width(), c.width);
    EXPECT_EQ(g.Height(), c.height);
    EXPECT_EQ(measured, g.Vertical() ? c.height : c.width);
    // A second paint finds its size right and assigns none.
    g.ResetCounters();
    g.PaintNow();
    EXPECT_EQ(g.BoundsCalls, 0);
}

#define SETUP(body) [](TLXGauge& g) { body; }
constexpr vcl::TColor kFont = vcl::clWindowText;

// A column 31 wide (inset 1) at 60 %: the read-out "100%" is centred, (31 - 27) / 2 = 2;
// the lamps span 1..30 and follow the read-out's 13 rows and the gap of 4, 14 apart; the
// height ends one pixel below the last lamp.
INSTANTIATE_TEST_SUITE_P(
    Orientation, GaugeColumn,
    ::testing::Values(
        ColumnCase{"Column",
                   SETUP(g.SetLXOrientation(loVertical)),
                   {{"60%", 2, 1, kFont}},
                   {1, 18, 30, 28},
                   14,
                   "----######",
                   31,
                   155},
        ColumnCase {
            "ColumnInverted", SETUP(g.SetLXOrientation(loVertical); g.SetLXInverted(true)), {{"60%", 2, 1, kFont}},
                {1, 18, 30, 28}, 14, "######----", 31, 155
        },
        ColumnCase {
            "ColumnPercentOff", SETUP(g.SetLXOrientation(loVertical); g.SetLXPercentOn(false)), {}, {1, 1, 30, 11}, 14,
                "----######", 31, 138
        },
        // The fringes keep their light from the upper left; the face moves one row down,
        // and the cursor with it.
        ColumnCase {
            "ColumnCaptionRaised",
                SETUP(g.SetLXOrientation(loVertical); g.SetLXCaptionOn(true); g.SetLXCaption("Done:");
                      g.SetLXCaptionStyle(lsRaised)),
                {{"Done:", 1, 1, vcl::clWhite},
                 {"Done:", 3, 3, vcl::clGray},
                 {"Done:", 2, 2, kFont},
                 {"60%", 2, 19, kFont}},
                {1, 36, 30, 46}, 14, "----######", 31, 173
        },
        ColumnCase {
            "ColumnPercentLowered", SETUP(g.SetLXOrientation(loVertical); g.SetLXPercentStyle(lsLowered)),
                {{"60%", 1, 1, vcl::clGray}, {"60%", 3, 3, vcl::clWhite}, {"60%", 2, 2, kFont}}, {1, 19, 30, 29}, 14,
                "----######", 31, 156
        },
        // A raised lamp's face shrinks by a pixel on every side, as in a row.
        ColumnCase {
            "ColumnLampsRaised",
                SETUP(g.SetLXOrientation(loVertical); g.SetLXPercentOn(false); g.SetLXLightStyle(lsRaised)), {},
                {2, 2, 29, 10}, 14, "----######", 31, 138
        },
        ColumnCase {
            "ColumnInTheDemosBevels",
                SETUP(g.SetLXOrientation(loVertical); g.SetLXPercentOn(false); g.SetBevelInner(vcl::bvLowered)), {},
                {2, 2, 29, 12}, 14, "----######", 31, 140
        },
        // A wide read-out stands left of the centre of a narrow column; it is not cut.
        ColumnCase {
            "ColumnNarrowerThanTheReadOut", SETUP(g.SetLXOrientation(loVertical); g.SetWidth(21)),
                {{"60%", -3, 1, kFont}}, {1, 18, 20, 28}, 14, "----######", 21, 155
        },
        // Three lamps at 34 %: one lit, the bottom one.
        ColumnCase {
            "ColumnOneOfThree",
                SETUP(g.SetLXOrientation(loVertical); g.SetLXPercentOn(false); g.SetLXNumLights(3); g.SetLXValue(34)),
                {}, {1, 1, 30, 11}, 14, "--#", 31, 40
        },
        ColumnCase {
            "ColumnOneOfThreeInverted",
                SETUP(g.SetLXOrientation(loVertical); g.SetLXInverted(true); g.SetLXPercentOn(false);
                      g.SetLXNumLights(3); g.SetLXValue(34)),
                {}, {1, 1, 30, 11}, 14, "#--", 31, 40
        },
        // A row lit from the right; its height stays, its width is the row's.
        ColumnCase{"RowInverted",
                   SETUP(g.SetLXInverted(true)),
                   {{"60%", 1, 4, kFont}},
                   {32, 1, 42, 20},
                   14,
                   "----######",
                   169,
                   21},
        ColumnCase {
            "RowInvertedAllLit", SETUP(g.SetLXInverted(true); g.SetLXValue(100)), {{"100%", 1, 4, kFont}},
                {32, 1, 42, 20}, 14, "##########", 169, 21
        },
        ColumnCase{"Row", [](TLXGauge&) {}, {{"60%", 1, 4, kFont}}, {32, 1, 42, 20}, 14, "######----", 169, 21}),
    [](const ::testing::TestParamInfo<ColumnCase>& row) { return row.param.name; });

// A column taller than the coordinates reach stops at 32767, draws only the lamps that
// start inside them (the unlit ones at the top, then the lit ones up from the bottom end
// that lies out of reach), and keeps its width.
TEST(GaugeColumnExtremes, TallColumnStopsAtTheCoordinateLimit) {
    TProbeGauge g(nullptr);
    vcl::TRecordingSurface rec;
    g.SetDrawSurface(&rec);
    g.SetWidth(31);
    g.SetLXOrientation(loVertical);
    g.SetLXNumLights(3000);
    g.SetLXValue(60);
    g.PaintNow();
    EXPECT_EQ(g.Height(), 32767);
    EXPECT_EQ(g.Width(), 31);
    int on = 0, off = 0, last = 0;
    for (const TCanvasCall& call : rec.Calls) {
        if (call.Brush.Color == vcl::clLime) ++on;
        if (call.Brush.Color == vcl::clRed) {
            ++off;
            EXPECT_EQ(on, 0) << "an unlit lamp below a lit one";
        }
        if (call.Brush.Color == vcl::clLime || call.Brush.Color == vcl::clRed) last = call.Rect.Top;
    }
    // Places 0..2339 start at 18 + 14 i <= 32767; lamps 1..1800 (from the bottom, places
    // 1200..2999) are lit.
    EXPECT_EQ(off, 1200);
    EXPECT_EQ(on, 1140);
    EXPECT_EQ(last, 18 + 14 * 2339);
    // And the size a host asks for says the same.
    vcl::TCanvas measure;
    measure.SetSurface(&rec);
    EXPECT_EQ(g.ContentLength(measure), 32767);
}

// The two properties follow the setters' pattern: an equal value does nothing, a new one
// repaints, a value outside the type is ignored.
TEST(GaugeColumnSetters, EqualAndInvalidValuesDoNothing) {
    TProbeGauge g(nullptr);
    EXPECT_EQ(g.LXOrientation(), loHorizontal);
    EXPECT_FALSE(g.LXInverted());
    g.ResetCounters();
    g.SetLXOrientation(loHorizontal);
    g.SetLXInverted(false);
    g.SetLXOrientation(static_cast<TLXOrientation>(2));
    g.SetLXOrientation(static_cast<TLXOrientation>(255));
    EXPECT_EQ(g.Invalidates, 0);
    EXPECT_EQ(g.LXOrientation(), loHorizontal);
    g.SetLXOrientation(loVertical);
    g.SetLXInverted(true);
    EXPECT_EQ(g.Invalidates, 2);
    EXPECT_EQ(g.LXOrientation(), loVertical);
    EXPECT_TRUE(g.LXInverted());
    // Nothing is measured or resized in a setter: the size changes at the next paint.
    EXPECT_EQ(g.BoundsCalls, 0);
    EXPECT_EQ(g.Height(), 21);
}
