// SPDX-License-Identifier: MIT
// The arithmetic a gauge paint rests on, without painting: percentage, lit lamps, the
// bevel margin and the fills of one lamp in each style.
#include <gtest/gtest.h>

#include <climits>

#include "components/Lxgauge.h"

using namespace lx;
using vcl::Integer;
using vcl::Longint;

namespace {
// Each row is handed straight to the static PercentOf, so no setter clamps the value or refuses
// the range on the way. That lets a row use any bounds, including a span wider than 32 bits.
struct PercentCase {
    const char* name;
    Longint value, min, max;
    Integer percent;
};
}  // namespace

class GaugePercent : public ::testing::TestWithParam<PercentCase> {};

// The share is cut, not rounded: 2 of 3 is 66.67 % and must read 66. So 100 % appears only when
// the value has reached the maximum.
TEST_P(GaugePercent, TruncatesExactly) {
    const PercentCase& c = GetParam();
    EXPECT_EQ(TLXGauge::PercentOf(c.value, c.min, c.max), c.percent);
}

// The expected figures follow from 100 * (value - min) / (max - min), cut to a whole number.
// 21474836 gives 2147483600, just under the span of 2147483647, hence 0; one more gives
// 2147483700, hence 1. In the widest range 1073741823 lies 3221225471 above the minimum, while
// three quarters of 4294967295 is 3221225471.25, hence 74 and not 75.
INSTANTIATE_TEST_SUITE_P(
    Layout, GaugePercent,
    ::testing::Values(PercentCase{"AtMin", 0, 0, 100, 0}, PercentCase{"Inside", 53, 0, 100, 53},
                      PercentCase{"AtMax", 100, 0, 100, 100}, PercentCase{"OneThird", 1, 0, 3, 33},
                      PercentCase{"TwoThirds", 2, 0, 3, 66}, PercentCase{"OffsetRange", 250, 200, 300, 50},
                      PercentCase{"NegativeRange", -75, -100, 0, 25},
                      // 100 * A overflows 32 bits although A and D fit.
                      PercentCase{"ProductNeedsMoreThan32Bits", 1073741824, 0, INT32_MAX, 50},
                      PercentCase{"JustBelowOnePercent", 21474836, 0, INT32_MAX, 0},
                      PercentCase{"JustOnePercent", 21474837, 0, INT32_MAX, 1},
                      PercentCase{"WidestRangeAtMin", INT32_MIN, INT32_MIN, INT32_MAX, 0},
                      PercentCase{"WidestRangeAtMax", INT32_MAX, INT32_MIN, INT32_MAX, 100},
                      // The span 4294967295 does not fit 32 bits; the true share is shown.
                      PercentCase{"WidestRangeMiddle", 0, INT32_MIN, INT32_MAX, 50},
                      PercentCase{"WidestRangeJustBelowMiddle", -1, INT32_MIN, INT32_MAX, 49},
                      PercentCase{"WidestRangeThreeQuarters", 1073741823, INT32_MIN, INT32_MAX, 74},
                      PercentCase{"WideRangeJustBelowMax", 0, INT32_MIN, 1, 99}),
    [](const ::testing::TestParamInfo<PercentCase>& row) { return row.param.name; });

TEST(GaugeLayout, PercentDoneFollowsTheProperties) {
    TLXGauge g(nullptr);
    g.SetLXMaxValue(INT32_MAX);
    g.SetLXMinValue(INT32_MIN);
    // The value has to come after the maximum: against the default maximum of 100 it would be
    // clamped to 100.
    g.SetLXValue(1073741823);
    EXPECT_EQ(g.PercentDone(), 74);
    g.SetLXNumLights(75);
    // 75 lamps at 74 % make 55.5, and a lamp that is only half reached stays dark.
    EXPECT_EQ(g.LitCount(), 55);
}

namespace {
struct LitCase {
    Integer lights, percent, lit;
};
}  // namespace

class GaugeLitCount : public ::testing::TestWithParam<LitCase> {};

// The lamp count starts from the percentage, which is already cut, so two truncations add up. One
// of three is 33 %, and 3 * 33 / 100 = 0.99 lights nothing; the first of three lamps needs 34 %.
TEST_P(GaugeLitCount, FollowsTruncatedPercentage) {
    const LitCase& c = GetParam();
    EXPECT_EQ(TLXGauge::LitCountOf(c.lights, c.percent), c.lit) << c.lights << " lamps at " << c.percent << "%";
}

// With 32767 lamps at 99 % the product is 3243933, far beyond 16 bits, so it must be formed in a
// wider type before the division gives 32439.
INSTANTIATE_TEST_SUITE_P(Layout, GaugeLitCount,
                         ::testing::Values(LitCase{10, 53, 5}, LitCase{100, 53, 53}, LitCase{75, 84, 63},
                                           LitCase{10, 0, 0}, LitCase{10, 100, 10}, LitCase{10, 9, 0},
                                           LitCase{10, 10, 1}, LitCase{3, 33, 0}, LitCase{3, 34, 1}, LitCase{3, 66, 1},
                                           LitCase{3, 67, 2}, LitCase{3, 99, 2}, LitCase{3, 100, 3}, LitCase{1, 99, 0},
                                           LitCase{32767, 100, 32767}, LitCase{32767, 99, 32439}));

namespace {
struct InsetCase {
    vcl::TPanelBevel inner, outer;
    Integer width;
    int inset;
};
}  // namespace

class GaugeBevelInset : public ::testing::TestWithParam<InsetCase> {};

// The inset is the bevel width times the number of bevels that are not bvNone; raised and lowered
// count alike. Two bevels of width 5 give 10.
TEST_P(GaugeBevelInset, CountsEachBevelOnce) {
    const InsetCase& c = GetParam();
    EXPECT_EQ(TLXGauge::BevelInsetOf(c.inner, c.outer, c.width), c.inset);
}

INSTANTIATE_TEST_SUITE_P(Layout, GaugeBevelInset,
                         ::testing::Values(InsetCase{vcl::bvNone, vcl::bvNone, 1, 0},
                                           InsetCase{vcl::bvNone, vcl::bvRaised, 1, 1},
                                           InsetCase{vcl::bvLowered, vcl::bvRaised, 1, 2},
                                           InsetCase{vcl::bvRaised, vcl::bvNone, 3, 3},
                                           InsetCase{vcl::bvRaised, vcl::bvLowered, 5, 10},
                                           // Beyond 16 bits: kept exact rather than wrapped.
                                           InsetCase{vcl::bvRaised, vcl::bvRaised, 32767, 65534}));

// The expected 2 is the default raised outer bevel plus the inner one set here, each 1 wide. The
// border width of 5 would show at once if it were added.
TEST(GaugeLayout, BevelInsetIgnoresBorders) {
    TLXGauge g(nullptr);
    g.SetBevelInner(vcl::bvLowered);
    g.SetBorderWidth(5);
    g.SetBorderStyle(vcl::bsSingle);
    EXPECT_EQ(g.BevelInset(), 2);
}

// ---- Lamp passes ---------------------------------------------------------------------------

namespace {
// The position is 64 bits wide because a long run of lamps can pass the coordinate range; clamping
// is left to LampPassesOf. The passes are listed in the order they are returned.
struct PassCase {
    const char* name;
    TLightStyle style;
    std::int64_t x;
    int inset;
    Integer height, length;
    std::vector<TLampPass> passes;
};
}  // namespace

class GaugeLampPasses : public ::testing::TestWithParam<PassCase> {};

TEST_P(GaugeLampPasses, Rectangles) {
    const PassCase& c = GetParam();
    const TLampPasses got = TLXGauge::LampPassesOf(c.style, c.x, c.inset, c.height, c.length, vcl::clLime);
    // This has to stop the test on a mismatch, since the loop below indexes the expected list up
    // to the returned count.
    ASSERT_EQ(got.Count, static_cast<int>(c.passes.size()));
    for (int i = 0; i < got.Count; ++i) EXPECT_EQ(got.Pass[size_t(i)], c.passes[size_t(i)]) << "pass " << i;
}

// F is the colour the test passes in, so its rectangle is the lamp's face. W and G are the two
// fringes, which swap places between raised and lowered.
constexpr vcl::TColor W = vcl::clWhite, G = vcl::clGray, F = vcl::clLime;

// A lamp spans x to x + length across and inset to height - inset down. For "Raised" that is
// 15..25 and 2..19: the first fringe gives up two pixels at the right and bottom, the second two
// at the left and top, and the face, last in the list, one on each side. Near the limit, 32761 +
// 10 = 32771 becomes 32767.
INSTANTIATE_TEST_SUITE_P(
    Layout, GaugeLampPasses,
    ::testing::Values(
        PassCase{"Normal", lsNormal, 15, 1, 21, 10, {{F, 15, 1, 25, 20}}},
        PassCase{"Raised", lsRaised, 15, 2, 21, 10, {{W, 15, 2, 23, 17}, {G, 17, 4, 25, 19}, {F, 16, 3, 24, 18}}},
        PassCase{"Lowered", lsLowered, 15, 2, 21, 10, {{G, 15, 2, 23, 17}, {W, 17, 4, 25, 19}, {F, 16, 3, 24, 18}}},
        // Two pixels long: every rectangle is empty (R = L) and is still handed on.
        PassCase{"RaisedEmpty", lsRaised, 1, 1, 21, 2, {{W, 1, 1, 1, 18}, {G, 3, 3, 3, 20}, {F, 2, 2, 2, 19}}},
        // One pixel long: inverted rectangles (R below L).
        PassCase{"LoweredInverted", lsLowered, 1, 1, 21, 1, {{G, 1, 1, 0, 18}, {W, 3, 3, 2, 20}, {F, 2, 2, 1, 19}}},
        PassCase{"NegativeHeight", lsNormal, 1, 1, -5, 10, {{F, 1, 1, 11, -6}}},
        // Beyond the coordinate range every edge saturates instead of wrapping.
        PassCase{"RightEdgeSaturates",
                 lsRaised,
                 32761,
                 1,
                 21,
                 10,
                 {{W, 32761, 1, 32767, 18}, {G, 32763, 3, 32767, 20}, {F, 32762, 2, 32767, 19}}},
        PassCase{"HugeInsetSaturates", lsNormal, 65534, 65534, 21, 10, {{F, 32767, 32767, 32767, -32768}}},
        PassCase{"LowestHeightSaturates",
                 lsRaised,
                 0,
                 2,
                 -32768,
                 10,
                 {{W, 0, 2, 8, -32768}, {G, 2, 4, 10, -32768}, {F, 1, 3, 9, -32768}}}),
    [](const ::testing::TestParamInfo<PassCase>& row) { return row.param.name; });
