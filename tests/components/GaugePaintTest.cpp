// SPDX-License-Identifier: MIT
// What a gauge paint draws, read from the recording surface: the panel underneath, the
// text passes, the lamp passes, and the width the gauge gives itself.
//
// Recording metrics for the default font (height 13): "100%" is 27 pixels wide
// (3 x 6 + 9), "Done:" 27 (4 x 6 + 3), both 13 high; a text with a descender ("gap:")
// is 16 high.
#include <gtest/gtest.h>

#include <limits>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

#include "GaugeProbe.h"
#include "platform/kit/Recording.h"

using namespace lx;
using vcl::TCanvasCall;
using vcl::TCanvasOp;
using vcl::TColor;
using vcl::TRect;

namespace {

// Shared by the whole suite: a probe gauge that paints into a recording surface, plus helpers that
// paint once and filter the recorded calls. Properties are set first, then a helper paints, and
// only after that is Width() worth reading, because the gauge assigns its own width while it
// paints.
class GaugePaintFixture : public ::testing::Test {
protected:
    // The gauge is given the address of rec, so rec has to be declared before g: members are
    // destroyed in reverse order, and the surface is still there while the gauge goes away.
    GaugePaintFixture() { g.SetDrawSurface(&rec); }

    // Clears the recording, paints, and returns a reference to the surface's own list. The next
    // Paint() empties that same list, so a test that wants to keep the calls copies them, as
    // `const auto calls = Paint()` does. LampCalls() and TextCalls() each paint again.
    const std::vector<TCanvasCall>& Paint() {
        rec.Clear();
        g.PaintNow();
        return rec.Calls;
    }

    // The gauge's background and bevels are system colours (negative), lamps and their
    // shadows are RGB: so with the default Color every figure with an RGB brush is a lamp.
    std::vector<TCanvasCall> LampCalls() {
        // Keeps the fringes of raised and lowered lamps as well as their faces, because white and
        // gray are RGB too. A normal lamp therefore gives one call and a shaded one three. With an
        // RGB panel colour such as clSilver the background would pass this filter as well.
        std::vector<TCanvasCall> out;
        for (const TCanvasCall& c : Paint())
            if (c.Op != TCanvasOp::TextOut && c.Brush.Color >= 0) out.push_back(c);
        return out;
    }

    std::vector<TCanvasCall> TextCalls() {
        std::vector<TCanvasCall> out;
        for (const TCanvasCall& c : Paint())
            if (c.Op == TCanvasOp::TextOut) out.push_back(c);
        return out;
    }

    int Faces(TColor color) {
        int n = 0;
        for (const TCanvasCall& c : LampCalls()) n += c.Brush.Color == color;
        return n;
    }

    vcl::TRecordingSurface rec;
    TProbeGauge g{nullptr};
};

using GaugePaint = GaugePaintFixture;

}  // namespace

// The panel is recorded at the size the gauge had before the paint, 149 by 21, while the lamps are
// already laid out for the new one. So the bevels end at 149 although Width() reads 140
// afterwards: 2 + 10 x 10 + 9 x 4 + 2.
TEST_F(GaugePaint, PanelDrawsBevelsThenBackgroundAndLeavesBrushClear) {
    g.SetBevelInner(vcl::bvLowered);
    g.SetLXPercentOn(false);
    const auto calls = Paint();
    struct Expected {
        TRect rect;
        TColor color;
    };
    // Outer raised: light above-left, shadow below-right; inner lowered: the reverse.
    const std::vector<Expected> panel{
        {{0, 0, 1, 20}, vcl::clBtnHighlight},     {{0, 0, 148, 1}, vcl::clBtnHighlight},
        {{148, 0, 149, 21}, vcl::clBtnShadow},    {{0, 20, 149, 21}, vcl::clBtnShadow},
        {{1, 1, 2, 19}, vcl::clBtnShadow},        {{1, 1, 147, 2}, vcl::clBtnShadow},
        {{147, 1, 148, 20}, vcl::clBtnHighlight}, {{1, 19, 148, 20}, vcl::clBtnHighlight},
        {{2, 2, 147, 19}, vcl::clBtnFace},
    };
    // Strictly greater, and an ASSERT, because calls[panel.size()] is read after the loop: at
    // least one call has to follow the panel or the index would run past the end.
    ASSERT_GT(calls.size(), panel.size());
    for (size_t i = 0; i < panel.size(); ++i) {
        EXPECT_EQ(calls[i].Op, TCanvasOp::FillRect) << i;
        EXPECT_EQ(calls[i].Rect, panel[i].rect) << i;
        EXPECT_EQ(calls[i].Brush.Color, panel[i].color) << i;
        EXPECT_EQ(calls[i].Brush.Style, vcl::bsSolid) << i;
    }
    // Lamps follow at once (no caption, no read-out), starting at the bevel margin.
    EXPECT_EQ(calls[panel.size()].Rect, (TRect{2, 2, 12, 19}));
    // Ten default lamps in the normal style, one rectangle each, and nothing after them.
    EXPECT_EQ(calls.size(), panel.size() + 10);
    EXPECT_EQ(g.Width(), 140);
}

// The panel's BorderWidth frame lies between the bevels in the background colour; the
// gauge's margin counts the bevels only, so the lamps cover the frame.
TEST_F(GaugePaint, BorderWidthFrameLiesBetweenTheBevels) {
    // A border of 2 shows up as two one-pixel rings of four strips each, starting at 1 and at 2,
    // and the background fill shrinks to {3, 3, 146, 18}. With no inner bevel the inset stays 1,
    // hence a first lamp at 1 and a width of 1 + 136 + 1 = 138.
    g.SetBorderWidth(2);
    g.SetLXPercentOn(false);
    const auto calls = Paint();
    const std::vector<std::pair<TRect, TColor>> panel{
        {{0, 0, 1, 20}, vcl::clBtnHighlight},  {{0, 0, 148, 1}, vcl::clBtnHighlight},
        {{148, 0, 149, 21}, vcl::clBtnShadow}, {{0, 20, 149, 21}, vcl::clBtnShadow},
        {{1, 1, 2, 19}, vcl::clBtnFace},       {{1, 1, 147, 2}, vcl::clBtnFace},
        {{147, 1, 148, 20}, vcl::clBtnFace},   {{1, 19, 148, 20}, vcl::clBtnFace},
        {{2, 2, 3, 18}, vcl::clBtnFace},       {{2, 2, 146, 3}, vcl::clBtnFace},
        {{146, 2, 147, 19}, vcl::clBtnFace},   {{2, 18, 147, 19}, vcl::clBtnFace},
        {{3, 3, 146, 18}, vcl::clBtnFace},
    };
    ASSERT_EQ(calls.size(), panel.size() + 10);
    for (size_t i = 0; i < panel.size(); ++i) {
        EXPECT_EQ(calls[i].Rect, panel[i].first) << i;
        EXPECT_EQ(calls[i].Brush.Color, panel[i].second) << i;
    }
    EXPECT_EQ(calls[panel.size()].Rect, (TRect{1, 1, 11, 20}));
    EXPECT_EQ(g.Width(), 138);
}

// Both texts have the normal style, so each is a single pass and two calls are expected. A solid
// brush would paint a box behind the letters and cover the panel.
TEST_F(GaugePaint, TextsArePaintedTransparently) {
    g.SetLXCaptionOn(true);
    g.SetLXCaption("Done:");
    const auto texts = TextCalls();
    ASSERT_EQ(texts.size(), 2u);
    for (const auto& t : texts) EXPECT_EQ(t.Brush.Style, vcl::bsClear);
}

// The read-out is switched off because it would otherwise be a text call of its own, and an empty
// list could not show that the panel caption stays undrawn.
TEST_F(GaugePaint, PanelCaptionIsEmptiedAndNeverDrawn) {
    g.SetCaption("Panel text");
    g.SetLXPercentOn(false);
    EXPECT_TRUE(TextCalls().empty());
    EXPECT_EQ(g.Caption(), "");
}

// ---- Width and positions ---------------------------------------------------------------

namespace {
// One layout row. The name becomes the suffix of the generated test's name, so it must be unique
// in the table and made of letters, digits or underscores. The setup runs on a gauge with default
// properties and changes just what the row is about.
struct WidthCase {
    const char* name;
    std::function<void(TLXGauge&)> setup;
    int width;
    int firstLampLeft;  // left edge of the first lamp's first pass
};
}  // namespace

class GaugeWidth : public GaugePaintFixture, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(GaugeWidth, FitsTheContent) {
    const WidthCase& c = GetParam();
    c.setup(g);
    // This paint has to come before the width is checked, since it is the paint that assigns it.
    const auto lamps = LampCalls();
    ASSERT_FALSE(lamps.empty());
    EXPECT_EQ(lamps.front().Rect.Left, c.firstLampLeft);
    EXPECT_EQ(g.Width(), c.width);
    // The last lamp (its lower-right shadow, when it has one) ends the bevel margin
    // before the right edge.
    int right = 0;
    for (const auto& l : lamps) right = std::max(right, l.Rect.Right);
    EXPECT_EQ(right + g.BevelInset(), c.width);
}

// Wraps statements in a lambda without captures. The macro takes one argument, so a comma in the
// body is fine inside parentheses but would split the argument anywhere else. It is undefined
// again after its last table.
#define SETUP(body) [](TLXGauge& g) { body; }

// The base is 10 lamps x 10 + 9 gaps x 4 = 136, plus the bevel inset on both sides: 138. A shown
// text adds its width and its space, 27 + 4 = 31, so 169 with one text and 200 with two; a raised
// or lowered text adds one more pixel. An empty caption that is switched on still adds its space
// of 4. Lamp style and shape add nothing, because shaded lamps shrink inside their own box.
INSTANTIATE_TEST_SUITE_P(
    Layout, GaugeWidth,
    ::testing::Values(
        WidthCase{"PercentOff", SETUP(g.SetLXPercentOn(false)), 138, 1},
        WidthCase{"PercentOn", [](TLXGauge&) {}, 169, 32},
        WidthCase{"PercentRaised", SETUP(g.SetLXPercentStyle(lsRaised)), 170, 33},
        WidthCase{"PercentLowered", SETUP(g.SetLXPercentStyle(lsLowered)), 170, 33},
        WidthCase { "PercentLargerFont", SETUP(vcl::TFont f; f.SetHeight(-20); g.SetLXPercentFont(&f)), 187, 50 },
        WidthCase {
            "CaptionOnly", SETUP(g.SetLXPercentOn(false); g.SetLXCaptionOn(true); g.SetLXCaption("Done:")), 169, 32
        },
        WidthCase { "CaptionAndPercent", SETUP(g.SetLXCaptionOn(true); g.SetLXCaption("Done:")), 200, 63 },
        WidthCase {
            "CaptionRaisedPercentLowered",
                SETUP(g.SetLXCaptionOn(true); g.SetLXCaption("Done:"); g.SetLXCaptionStyle(lsRaised);
                      g.SetLXPercentStyle(lsLowered)),
                202, 65
        },
        WidthCase { "CaptionTextWithoutCaptionOn", SETUP(g.SetLXPercentOn(false); g.SetLXCaption("Done:")), 138, 1 },
        WidthCase { "EmptyCaptionKeepsItsSpace", SETUP(g.SetLXPercentOn(false); g.SetLXCaptionOn(true)), 142, 5 },
        WidthCase {
            "EmptyCaptionLowered",
                SETUP(g.SetLXPercentOn(false); g.SetLXCaptionOn(true); g.SetLXCaptionStyle(lsLowered)), 143, 6
        },
        WidthCase {
            "Spaces",
                SETUP(g.SetLXCaptionOn(true); g.SetLXCaption("Done:"); g.SetLXCaptionSpace(0); g.SetLXPercentSpace(10)),
                202, 65
        },
        WidthCase { "DemoBevels", SETUP(g.SetLXPercentOn(false); g.SetBevelInner(vcl::bvLowered)), 140, 2 },
        WidthCase {
            "WideBevels", SETUP(g.SetLXPercentOn(false); g.SetBevelInner(vcl::bvRaised); g.SetBevelWidth(3)), 148, 6
        },
        WidthCase { "NoBevels", SETUP(g.SetLXPercentOn(false); g.SetBevelOuter(vcl::bvNone)), 136, 0 },
        WidthCase { "OneLamp", SETUP(g.SetLXPercentOn(false); g.SetLXNumLights(1)), 12, 1 },
        WidthCase { "NoLightSpace", SETUP(g.SetLXPercentOn(false); g.SetLXLightSpace(0)), 102, 1 },
        WidthCase { "RaisedLampsSameWidth", SETUP(g.SetLXPercentOn(false); g.SetLXLightStyle(lsRaised)), 138, 1 },
        WidthCase {
            "ShapedLampsSameWidth",
                SETUP(g.SetLXPercentOn(false); g.SetLXLightShape(lspEllipse); g.SetLXLightStyle(lsLowered)), 138, 1
        }),
    [](const ::testing::TestParamInfo<WidthCase>& row) { return row.param.name; });

// ---- Text passes ------------------------------------------------------------------------

namespace {
// One recorded text call cut down to what the rows compare. The defaulted equality lets whole
// vectors be compared, so a missing, extra or reordered pass fails too.
struct TextPass {
    int x, y;
    TColor color;
    std::string text;
    friend bool operator==(const TextPass&, const TextPass&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextPass. Without it a mismatch would be reported as raw bytes.
void PrintTo(const TextPass& p, std::ostream* os) {
    *os << "(" << p.x << "," << p.y << " " << p.color << " '" << p.text << "')";
}

struct TextCase {
    const char* name;
    TLightStyle style;
    vcl::Integer height;
    std::vector<TextPass> passes;
    std::optional<TLightStyle> percentStyle;  // the read-out's, when it differs
};
}  // namespace

class GaugeTextPasses : public GaugePaintFixture, public ::testing::WithParamInterface<TextCase> {};

// Caption and read-out get different colours so that a pass in the wrong font shows up. W and G
// are the two fringe colours, which the lamp tables use as well.
constexpr TColor kCap = vcl::clBlue, kPct = vcl::clMaroon, W = vcl::clWhite, G = vcl::clGray;

TEST_P(GaugeTextPasses, FringesAndFaceAtTheCursor) {
    const TextCase& c = GetParam();
    vcl::TFont f;
    f.SetColor(kCap);
    g.SetLXCaptionFont(&f);
    // The same local font is recoloured and passed on a second time. The later check that the
    // caption font is still kCap holds only if the gauge took a copy instead of keeping this
    // object.
    f.SetColor(kPct);
    g.SetLXPercentFont(&f);
    g.SetLXCaptionOn(true);
    g.SetLXCaption("Done:");
    g.SetLXCaptionStyle(c.style);
    g.SetLXPercentStyle(c.percentStyle.value_or(c.style));
    // "53%" is narrower than the "100%" its column is sized for, so these rows also show that the
    // read-out is drawn at the left of the column.
    g.SetLXValue(53);
    g.SetHeight(c.height);
    std::vector<TextPass> got;
    for (const auto& t : TextCalls()) got.push_back({t.X, t.Y, t.Font.Color, t.Text});
    EXPECT_EQ(got, c.passes);
    // The owned fonts keep their colour; only the canvas font was recoloured.
    EXPECT_EQ(g.LXCaptionFont()->Color(), kCap);
    EXPECT_EQ(g.LXPercentFont()->Color(), kPct);
}

// A text 13 high in a gauge of 21 gets y = (21 - 13) / 2 = 4; at height 4, -9 / 2 gives -4. The
// shaded styles draw three passes: a fringe one pixel up and left of the face, one a pixel down
// and right, then the face on top. The face moves in by one, from x = 1 to 2, so the first fringe
// still starts at the margin, and the read-out's first pass moves from 32 to 33.
INSTANTIATE_TEST_SUITE_P(
    Layout, GaugeTextPasses,
    ::testing::Values(
        TextCase{"Normal", lsNormal, 21, {{1, 4, kCap, "Done:"}, {32, 4, kPct, "53%"}}, std::nullopt},
        TextCase{"Raised",
                 lsRaised,
                 21,
                 {{1, 3, W, "Done:"},
                  {3, 5, G, "Done:"},
                  {2, 4, kCap, "Done:"},
                  {33, 3, W, "53%"},
                  {35, 5, G, "53%"},
                  {34, 4, kPct, "53%"}},
                 std::nullopt},
        TextCase{"Lowered",
                 lsLowered,
                 21,
                 {{1, 3, G, "Done:"},
                  {3, 5, W, "Done:"},
                  {2, 4, kCap, "Done:"},
                  {33, 3, G, "53%"},
                  {35, 5, W, "53%"},
                  {34, 4, kPct, "53%"}},
                 std::nullopt},
        // Centred on the whole height; a negative half truncates toward zero.
        TextCase{"TallControl", lsNormal, 30, {{1, 8, kCap, "Done:"}, {32, 8, kPct, "53%"}}, std::nullopt},
        TextCase{"ShortControl", lsNormal, 4, {{1, -4, kCap, "Done:"}, {32, -4, kPct, "53%"}}, std::nullopt},
        // Each text keeps its own style.
        TextCase{"CaptionRaisedReadOutLowered",
                 lsRaised,
                 20,
                 {{1, 2, W, "Done:"},
                  {3, 4, G, "Done:"},
                  {2, 3, kCap, "Done:"},
                  {33, 2, G, "53%"},
                  {35, 4, W, "53%"},
                  {34, 3, kPct, "53%"}},
                 lsLowered},
        TextCase{"CaptionNormalReadOutRaised",
                 lsNormal,
                 21,
                 {{1, 4, kCap, "Done:"}, {32, 3, W, "53%"}, {34, 5, G, "53%"}, {33, 4, kPct, "53%"}},
                 lsRaised}),
    [](const ::testing::TestParamInfo<TextCase>& row) { return row.param.name; });

// Each text is centred on its own measured height: a caption with a descender sits higher
// than the read-out beside it.
TEST_F(GaugePaint, EachTextIsCentredOnItsOwnHeight) {
    // With both texts normal, the caption's y is (21 - 16) / 2 = 2 and the read-out's (21 - 13) /
    // 2 = 4. The read-out starts at 1 + 21 + 4 = 26.
    g.SetLXCaptionOn(true);
    g.SetLXCaption("gap:");  // 6 + 6 + 6 + 3 = 21 wide, 16 high
    g.SetLXValue(53);
    std::vector<std::tuple<int, int, std::string>> got;
    for (const auto& t : TextCalls()) got.emplace_back(t.X, t.Y, t.Text);
    EXPECT_EQ(got, (std::vector<std::tuple<int, int, std::string>>{{1, 2, "gap:"}, {26, 4, "53%"}}));
}

TEST_F(GaugePaint, ReadOutShowsTheValueInAFixedColumn) {
    // The values go up to the widest text and back down, so a column that followed the text would
    // move the lamps. "7%" is 15 pixels wide, yet the lamps stay at 1 + 27 + 4 = 32.
    for (auto [value, text] : {std::pair{0, "0%"}, std::pair{100, "100%"}, std::pair{7, "7%"}}) {
        g.SetLXValue(value);
        const auto texts = TextCalls();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].Text, text);
        EXPECT_EQ(g.Width(), 169) << text;
        EXPECT_EQ(LampCalls().front().Rect.Left, 32) << text;
    }
}

// ---- Lamp passes -------------------------------------------------------------------------

namespace {
struct LampPaintCase {
    const char* name;
    TLightStyle style;
    std::vector<std::pair<TColor, TRect>> calls;
};
}  // namespace

class GaugeLampPaint : public GaugePaintFixture, public ::testing::WithParamInterface<LampPaintCase> {};

// The gauge's default lamp colours, as no test sets them. The lamp helpers and tables rely on both
// being RGB and different from W and G.
constexpr TColor kOn = vcl::clLime, kOff = vcl::clRed;

TEST_P(GaugeLampPaint, PassesInOrderWithBackgroundPen) {
    const LampPaintCase& c = GetParam();
    g.SetLXPercentOn(false);
    g.SetLXNumLights(3);
    // 34 percent of three lamps is 1.02, cut to one lit lamp, so each row covers both face
    // colours.
    g.SetLXValue(34);  // one lamp of three
    g.SetLXLightStyle(c.style);
    // An earlier call left the canvas's pen wide and dotted; the lamps draw with their own.
    g.Canvas()->Pen()->SetWidth(3);
    g.Canvas()->Pen()->SetStyle(vcl::psDot);
    const auto lamps = LampCalls();
    ASSERT_EQ(lamps.size(), c.calls.size());
    for (size_t i = 0; i < lamps.size(); ++i) {
        EXPECT_EQ(lamps[i].Op, TCanvasOp::FillRect) << i;
        EXPECT_EQ(lamps[i].Brush.Color, c.calls[i].first) << i;
        EXPECT_EQ(lamps[i].Brush.Style, vcl::bsSolid) << i;
        EXPECT_EQ(lamps[i].Rect, c.calls[i].second) << i;
        EXPECT_EQ(lamps[i].Pen, (vcl::TPenData{vcl::clBtnFace, vcl::psSolid, 1})) << i;
    }
}

// A normal lamp fills its 10 by 19 box, and the next one starts 10 + 4 = 14 further right. A
// shaded lamp draws three 8 by 17 rectangles inside the same box: the fringes at its upper-left
// and lower-right corners, the face in the middle. The face comes last because it overlaps both
// fringes.
INSTANTIATE_TEST_SUITE_P(
    Layout, GaugeLampPaint,
    ::testing::Values(
        LampPaintCase{"Normal", lsNormal, {{kOn, {1, 1, 11, 20}}, {kOff, {15, 1, 25, 20}}, {kOff, {29, 1, 39, 20}}}},
        LampPaintCase{"Raised",
                      lsRaised,
                      {{W, {1, 1, 9, 18}},
                       {G, {3, 3, 11, 20}},
                       {kOn, {2, 2, 10, 19}},
                       {W, {15, 1, 23, 18}},
                       {G, {17, 3, 25, 20}},
                       {kOff, {16, 2, 24, 19}},
                       {W, {29, 1, 37, 18}},
                       {G, {31, 3, 39, 20}},
                       {kOff, {30, 2, 38, 19}}}},
        LampPaintCase{"Lowered",
                      lsLowered,
                      {{G, {1, 1, 9, 18}},
                       {W, {3, 3, 11, 20}},
                       {kOn, {2, 2, 10, 19}},
                       {G, {15, 1, 23, 18}},
                       {W, {17, 3, 25, 20}},
                       {kOff, {16, 2, 24, 19}},
                       {G, {29, 1, 37, 18}},
                       {W, {31, 3, 39, 20}},
                       {kOff, {30, 2, 38, 19}}}}),
    [](const ::testing::TestParamInfo<LampPaintCase>& row) { return row.param.name; });

// Shaped lamps inside a whole paint: every pass of every lamp is placed, in order, with
// the lamp's pen. Three lamps, the first lit; the table gives the first lamp's passes, and
// the others lie 14 pixels apart.
namespace {
struct ShapedLampCase {
    const char* name;
    TLightShape shape;
    TLightStyle style;
    vcl::Integer height;
    std::vector<std::pair<TColor, std::vector<vcl::TPoint>>> firstLamp;  // the face's colour is kOn
};
}  // namespace

class GaugeShapedLampPaint : public GaugePaintFixture, public ::testing::WithParamInterface<ShapedLampCase> {};

TEST_P(GaugeShapedLampPaint, PassesPlacedInOrder) {
    const ShapedLampCase& c = GetParam();
    // An RGB panel colour shows that the lamp's pen follows Color and is not fixed to the default.
    // LampCalls() would now let the background through, so this test picks out the polygons from
    // Paint() itself.
    g.SetColor(vcl::clSilver);
    g.SetLXPercentOn(false);
    g.SetLXNumLights(3);
    g.SetLXValue(34);
    g.SetLXLightShape(c.shape);
    g.SetLXLightStyle(c.style);
    g.SetHeight(c.height);
    std::vector<TCanvasCall> polygons;
    for (const TCanvasCall& call : Paint())
        if (call.Op == TCanvasOp::Polygon) polygons.push_back(call);
    const size_t passes = c.firstLamp.size();
    ASSERT_EQ(polygons.size(), 3 * passes);
    for (size_t lamp = 0; lamp < 3; ++lamp) {
        for (size_t k = 0; k < passes; ++k) {
            const TCanvasCall& got = polygons[lamp * passes + k];
            TColor color = c.firstLamp[k].first;
            // The table lists a lit lamp, so the face is swapped to kOff for the second and third
            // lamps while the fringe passes keep their colours.
            if (color == kOn && lamp > 0) color = kOff;
            std::vector<vcl::TPoint> points;
            for (vcl::TPoint p : c.firstLamp[k].second) points.push_back({p.X + 14 * int(lamp), p.Y});
            EXPECT_EQ(got.Brush.Color, color) << "lamp " << lamp + 1 << ", pass " << k;
            EXPECT_EQ(got.Points, points) << "lamp " << lamp + 1 << ", pass " << k;
            EXPECT_EQ(got.Pen, (vcl::TPenData{vcl::clSilver, vcl::psSolid, 1})) << "lamp " << lamp + 1;
        }
    }
}

// The points come from the same pass rectangles as for plain lamps. The raised diamond's first
// pass has the box {1, 1, 9, 18}, so its middles are (1 + 9) / 2 = 5 and (1 + 18) / 2 = 9, cut
// from 9.5. A triangle's base lies one row above the bottom of its box: at height 20 the box ends
// at 19 and the base is at 18.
INSTANTIATE_TEST_SUITE_P(
    Layout, GaugeShapedLampPaint,
    ::testing::Values(
        // Odd height: the passes' middles (T + B) / 2 truncate.
        ShapedLampCase{"DiamondRaised",
                       lspDiamond,
                       lsRaised,
                       21,
                       {{W, {{5, 1}, {9, 9}, {5, 18}, {1, 9}}},
                        {G, {{7, 3}, {11, 11}, {7, 20}, {3, 11}}},
                        {kOn, {{6, 2}, {10, 10}, {6, 19}, {2, 10}}}}},
        ShapedLampCase{"DiamondLowered",
                       lspDiamond,
                       lsLowered,
                       21,
                       {{G, {{5, 1}, {9, 9}, {5, 18}, {1, 9}}},
                        {W, {{7, 3}, {11, 11}, {7, 20}, {3, 11}}},
                        {kOn, {{6, 2}, {10, 10}, {6, 19}, {2, 10}}}}},
        // Even height: every middle is exact, and the bottoms move up a row.
        ShapedLampCase{"DiamondRaisedEvenHeight",
                       lspDiamond,
                       lsRaised,
                       20,
                       {{W, {{5, 1}, {9, 9}, {5, 17}, {1, 9}}},
                        {G, {{7, 3}, {11, 11}, {7, 19}, {3, 11}}},
                        {kOn, {{6, 2}, {10, 10}, {6, 18}, {2, 10}}}}},
        // Pointed shapes stop one row higher.
        ShapedLampCase{"TriangleNormalEvenHeight", lspTriangle, lsNormal, 20, {{kOn, {{1, 18}, {11, 18}, {6, 1}}}}},
        ShapedLampCase{
            "DownTriangleLowered",
            lspDownTriangle,
            lsLowered,
            21,
            {{G, {{1, 1}, {9, 1}, {5, 17}}}, {W, {{3, 3}, {11, 3}, {7, 19}}}, {kOn, {{2, 2}, {10, 2}, {6, 18}}}}}),
    [](const ::testing::TestParamInfo<ShapedLampCase>& row) { return row.param.name; });

TEST_F(GaugePaint, ShapedLampsAreOutlinedInTheBackgroundColour) {
    g.SetColor(vcl::clSilver);
    g.SetLXPercentOn(false);
    g.SetLXLightShape(lspDiamond);
    g.SetLXLightStyle(lsRaised);
    int polygons = 0;
    for (const auto& c : Paint()) {
        if (c.Op != TCanvasOp::Polygon) continue;
        ++polygons;
        EXPECT_EQ(c.Pen, (vcl::TPenData{vcl::clSilver, vcl::psSolid, 1}));
    }
    // Ten lamps with three passes each. The count also keeps the test from passing when no polygon
    // was drawn at all.
    EXPECT_EQ(polygons, 30);
}

namespace {
struct LitCase {
    const char* name;
    vcl::Integer lights;
    vcl::Longint value, min, max;
    int lit;
};
}  // namespace

class GaugeLitPaint : public GaugePaintFixture, public ::testing::WithParamInterface<LitCase> {};

TEST_P(GaugeLitPaint, LightsFromTheLeft) {
    const LitCase& c = GetParam();
    g.SetLXNumLights(c.lights);
    // The limits go in before the value, so the value already lies inside the row's range when it
    // is set.
    g.SetLXMaxValue(c.max);
    g.SetLXMinValue(c.min);
    g.SetLXValue(c.value);
    const auto lamps = LampCalls();
    ASSERT_EQ(lamps.size(), static_cast<size_t>(c.lights));
    for (int i = 0; i < c.lights; ++i)
        EXPECT_EQ(lamps[size_t(i)].Brush.Color, i < c.lit ? kOn : kOff) << "lamp " << i + 1;
}

// The lit count comes from the whole percentage, not from the raw value, and both steps cut down.
// One third of the range reads 33, and 33 x 3 / 100 = 0.99 lights nothing; two thirds reads 66,
// and 1.98 lights one lamp. In the widest range the distance from the minimum to 0 is 2147483648,
// which no longer fits in 32 signed bits.
INSTANTIATE_TEST_SUITE_P(Layout, GaugeLitPaint,
                         ::testing::Values(LitCase{"TenAt53", 10, 53, 0, 100, 5},
                                           LitCase{"HundredAt53", 100, 53, 0, 100, 53},
                                           LitCase{"SeventyFiveAt84", 75, 84, 0, 100, 63},
                                           LitCase{"ThreeAtOneThird", 3, 1, 0, 3, 0},
                                           LitCase{"ThreeAtTwoThirds", 3, 2, 0, 3, 1},
                                           LitCase{"AtMin", 10, -50, -50, 50, 0}, LitCase{"AtMax", 10, 50, -50, 50, 10},
                                           LitCase{"WidestRangeMiddle", 10, 0, INT32_MIN, INT32_MAX, 5}),
                         [](const ::testing::TestParamInfo<LitCase>& row) { return row.param.name; });

// The value lies 3221225471 above the minimum in a range of 4294967295, a hair under three
// quarters, so the percentage is cut to 74. Rounding would give 75, and a difference taken in 32
// signed bits would overflow.
TEST_F(GaugePaint, WidestRangeReadsItsTruePercentage) {
    g.SetLXMaxValue(INT32_MAX);
    g.SetLXMinValue(INT32_MIN);
    g.SetLXValue(1073741823);
    const auto texts = TextCalls();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].Text, "74%");
}

// ---- Self-sizing ---------------------------------------------------------------------------

TEST_F(GaugePaint, SecondPaintAssignsNoWidth) {
    g.ResetCounters();
    Paint();
    // One assignment takes the gauge from its starting width to 169. The paints after it must find
    // the width already right: a paint that resized or invalidated the gauge again could keep
    // asking for the next one.
    EXPECT_EQ(g.BoundsCalls, 1);
    EXPECT_EQ(g.Width(), 169);
    EXPECT_EQ(g.Height(), 21);
    g.ResetCounters();
    Paint();
    EXPECT_EQ(g.BoundsCalls, 0);
    EXPECT_EQ(g.Invalidates, 0);
    // A value change repaints, but the lamps and the width stay where they were.
    g.SetLXValue(100);
    // Drops what SetLXValue itself counted, so that the check below sees the paint alone.
    g.ResetCounters();
    Paint();
    EXPECT_EQ(g.BoundsCalls, 0);
}

TEST_F(GaugePaint, PaintChangesNoProperty) {
    g.SetLXCaptionOn(true);
    g.SetLXCaption("Done:");
    g.SetLXCaptionStyle(lsRaised);
    vcl::TFont f;
    f.SetColor(vcl::clNavy);
    g.SetLXCaptionFont(&f);
    g.SetLXValue(40);
    Paint();  // settles the width
    // Copies of the font data, taken after the width has settled. The raised caption makes the
    // paint go through the fringe colours, and a change leaking into the owned fonts would show up
    // in the comparison.
    const vcl::TFontData caption = g.LXCaptionFont()->Data();
    const vcl::TFontData percent = g.LXPercentFont()->Data();
    g.ResetCounters();
    Paint();
    EXPECT_EQ(g.LXCaptionFont()->Data(), caption);
    EXPECT_EQ(g.LXPercentFont()->Data(), percent);
    EXPECT_EQ(g.LXValue(), 40);
    EXPECT_EQ(g.LXCaption(), "Done:");
    EXPECT_EQ(g.Changes, 0);
    EXPECT_EQ(g.Invalidates, 0);
}

// ---- Beyond the coordinate range -----------------------------------------------------------

namespace {
// A row whose layout reaches or passes the largest coordinate, 32767, or whose height is zero,
// negative or extreme. When faces is 0, lastFace is left empty and is not compared.
struct ExtremeCase {
    const char* name;
    std::function<void(TLXGauge&)> setup;
    int width;
    size_t faces;    // lamps actually drawn
    TRect lastFace;  // the rectangle of the last one drawn
};
}  // namespace

class GaugeExtreme : public GaugePaintFixture, public ::testing::WithParamInterface<ExtremeCase> {};

TEST_P(GaugeExtreme, PaintsWithTheDocumentedWidth) {
    const ExtremeCase& c = GetParam();
    g.SetLXPercentOn(false);
    c.setup(g);
    std::vector<TCanvasCall> faces;
    // Picks the face colours, so a shaded lamp counts once and its fringes do not.
    for (const auto& call : LampCalls())
        if (call.Brush.Color == kOn || call.Brush.Color == kOff) faces.push_back(call);
    EXPECT_EQ(g.Width(), c.width);
    ASSERT_EQ(faces.size(), c.faces);
    if (!faces.empty()) {
        EXPECT_EQ(faces.back().Rect, c.lastFace);
    }
    for (const auto& f : faces) EXPECT_LE(f.Rect.Left, 32767);
    // Settled: the next paint keeps the width.
    g.ResetCounters();
    Paint();
    EXPECT_EQ(g.BoundsCalls, 0);
}

// Widths stop at 32767, a lamp is drawn while its left edge is within the range, and its right
// edge is cut there. Packed lamps of length 1 end with one from 32767 to 32767, with no width but
// still drawn. The widest caption space puts the first lamp at 1 + 32767, so none is drawn. The
// bottom is the height less the bevel: -1 at height 0, while -32768 - 1 is held at -32768.
INSTANTIATE_TEST_SUITE_P(
    Layout, GaugeExtreme,
    ::testing::Values(
        // 1 + 2340 x 14 = 32761 is the last left edge inside the range.
        ExtremeCase{"MostLamps", SETUP(g.SetLXNumLights(32767)), 32767, 2341, {32761, 1, 32767, 20}},
        ExtremeCase {
            "MostLampsPacked", SETUP(g.SetLXNumLights(32767); g.SetLXLightLength(1); g.SetLXLightSpace(0)), 32767,
                32767, {
                32767, 1, 32767, 20
            }
        },
        ExtremeCase{"LongestLamp", SETUP(g.SetLXLightLength(32767)), 32767, 1, {1, 1, 32767, 20}},
        ExtremeCase {
            "ExactlyTheWidestControl", SETUP(g.SetLXNumLights(1); g.SetLXLightLength(32765)), 32767, 1, {
                1, 1, 32766, 20
            }
        },
        ExtremeCase{"WidestSpaces", SETUP(g.SetLXLightSpace(32767)), 32767, 1, {1, 1, 11, 20}},
        ExtremeCase {
            "WidestCaptionSpace", SETUP(g.SetLXCaptionOn(true); g.SetLXCaptionSpace(32767)), 32767, 0, {}
        },
        ExtremeCase{"ZeroHeight", SETUP(g.SetHeight(0)), 138, 10, {127, 1, 137, -1}},
        ExtremeCase{"NegativeHeight", SETUP(g.SetHeight(-5)), 138, 10, {127, 1, 137, -6}},
        ExtremeCase{"LowestHeight", SETUP(g.SetHeight(-32768)), 138, 10, {127, 1, 137, -32768}},
        ExtremeCase {
            "TallestControl", SETUP(g.SetHeight(32767); g.SetLXLightStyle(lsRaised)), 138, 10, { 128, 2, 136, 32765 }
        },
        ExtremeCase {
            "WidestBevels", SETUP(g.SetBevelInner(vcl::bvLowered); g.SetBevelWidth(32767)), 32767, 0, {}
        }),
    [](const ::testing::TestParamInfo<ExtremeCase>& row) { return row.param.name; });

#undef SETUP

// A read-out font of an extreme height measures as wide as a text can be: the gauge takes
// the widest width there is instead of one wrapped round to a negative number.
TEST_F(GaugePaint, ExtremeFontHeightsGiveTheWidestWidth) {
    // The smallest int has a case of its own because its absolute value does not fit in an int,
    // unlike that of the other two.
    for (int height :
         {std::numeric_limits<int>::max(), -std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(height);
        // A new gauge for each height, because one that had already reached 32767 would hide a
        // later height that failed to assign it.
        TProbeGauge gauge{nullptr};
        gauge.SetDrawSurface(&rec);
        vcl::TFont font;
        font.SetHeight(height);
        gauge.SetLXPercentFont(&font);
        gauge.PaintNow();
        EXPECT_EQ(gauge.Width(), 32767);
    }
}
