// SPDX-License-Identifier: MIT
// The gauge's value model: defaults, the rule of every setter with the repaints and change
// notifications it causes, and the owned fonts.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "GaugeProbe.h"
#include "platform/kit/SysUtils.h"

using namespace lx;
using vcl::Integer;
using vcl::Longint;

namespace {

// A gauge with a recorder bound to OnChange.
namespace {
// The handler captures this and compares the sender with the address of the member gauge, so an
// instance must stay where it was built; the tests keep it as a local and never copy it.
struct GaugeWithLog {
    TProbeGauge gauge{nullptr};
    std::vector<Integer> changes;
    GaugeWithLog() {
        gauge.SetOnChange(TValueChangeEvent([this](vcl::TObject* sender, Integer value) {
            EXPECT_EQ(sender, &gauge);
            changes.push_back(value);
        }));
        // Clears whatever construction and binding the handler counted, so the expected numbers
        // cover the case's own calls alone.
        gauge.ResetCounters();
    }
};
}  // namespace

}  // namespace

TEST(GaugeModel, DefaultsBeforeFirstPaint) {
    TLXGauge g(nullptr);
    // This is only the starting size. A paint replaces the length with what the contents need, so
    // the figure holds just until then.
    EXPECT_EQ(g.Width(), 149);
    EXPECT_EQ(g.Height(), 21);
    EXPECT_EQ(g.LXValue(), 0);
    EXPECT_EQ(g.LXMinValue(), 0);
    EXPECT_EQ(g.LXMaxValue(), 100);
    EXPECT_EQ(g.LXNumLights(), 10);
    EXPECT_EQ(g.LXLightLength(), 10);
    EXPECT_EQ(g.LXLightSpace(), 4);
    EXPECT_EQ(g.LXCaptionSpace(), 4);
    EXPECT_EQ(g.LXPercentSpace(), 4);
    EXPECT_EQ(g.LXLightOffColor(), vcl::clRed);
    EXPECT_EQ(g.LXLightOnColor(), vcl::clLime);
    EXPECT_TRUE(g.LXPercentOn());
    EXPECT_FALSE(g.LXCaptionOn());
    EXPECT_EQ(g.LXCaption(), "");
    EXPECT_EQ(g.About(), "");
    EXPECT_EQ(g.LXLightStyle(), lsNormal);
    EXPECT_EQ(g.LXCaptionStyle(), lsNormal);
    EXPECT_EQ(g.LXPercentStyle(), lsNormal);
    EXPECT_EQ(g.LXLightShape(), lspRectangle);
    EXPECT_FALSE(g.OnChange().Assigned());
    // The panel keeps its own defaults.
    EXPECT_EQ(g.BevelOuter(), vcl::bvRaised);
    EXPECT_EQ(g.BevelInner(), vcl::bvNone);
    EXPECT_EQ(g.BevelWidth(), 1);
    EXPECT_EQ(g.Color(), vcl::clBtnFace);
    EXPECT_EQ(g.ClassName(), "TLXGauge");
    // Two distinct fonts, started from the control's font.
    ASSERT_NE(g.LXCaptionFont(), nullptr);
    // Both fonts are dereferenced below, so a null one must end the test here.
    ASSERT_NE(g.LXPercentFont(), nullptr);
    EXPECT_NE(g.LXCaptionFont(), g.LXPercentFont());
    EXPECT_NE(g.LXCaptionFont(), g.Font());
    // The pointers above prove separate objects; comparing Data proves equal attributes. Both
    // matter, because a shared font would let a change to one text alter the other.
    EXPECT_EQ(g.LXCaptionFont()->Data(), g.Font()->Data());
    EXPECT_EQ(g.LXPercentFont()->Data(), g.Font()->Data());
}

// The ordinals pin the order of the enumerators: inserting one ahead of lsNormal or lspArrow would
// shift every later value and fail here.
TEST(GaugeModel, EnumerationsAreOneByte) {
    static_assert(sizeof(TLightStyle) == 1 && sizeof(TLightShape) == 1);
    EXPECT_EQ(int(lsNormal), 2);
    EXPECT_EQ(int(lspArrow), 9);
}

// ---- Value and range -------------------------------------------------------------------

namespace {
// Notifications and repaints are expected separately because they do not run in step: moving a
// bound can repaint without notifying. The changes list holds the values the handler received, in
// order.
struct RangeCase {
    const char* name;
    std::function<void(TLXGauge&)> act;
    Longint value, min, max;
    std::vector<Integer> changes;
    int invalidates;
};
}  // namespace

class GaugeRange : public ::testing::TestWithParam<RangeCase> {};

// Runs the calls on a fresh gauge at 0 in the range 0 to 100, then checks the stored state, the
// values notified and the repaints asked for.
TEST_P(GaugeRange, StoresNotifiesAndRepaints) {
    const RangeCase& c = GetParam();
    GaugeWithLog w;
    c.act(w.gauge);
    EXPECT_EQ(w.gauge.LXValue(), c.value);
    EXPECT_EQ(w.gauge.LXMinValue(), c.min);
    EXPECT_EQ(w.gauge.LXMaxValue(), c.max);
    EXPECT_EQ(w.changes, c.changes);
    EXPECT_EQ(w.gauge.Changes, static_cast<int>(c.changes.size()));  // through the virtual Change
    EXPECT_EQ(w.gauge.Invalidates, c.invalidates);
}

// The rows fix three rules. SetLXValue does nothing when its argument equals the stored value;
// otherwise it clamps, notifies and repaints, even if clamping leads back to the old value, as
// with -5 at 0. A bound that would meet or cross the other one is ignored. An accepted bound drags
// the value along if needed, repaints once and notifies nobody.
INSTANTIATE_TEST_SUITE_P(
    Setters, GaugeRange,
    ::testing::Values(RangeCase{"ValueInside", [](TLXGauge& g) { g.SetLXValue(60); }, 60, 0, 100, {60}, 1},
                      RangeCase{"ValueEqualIsNoop", [](TLXGauge& g) { g.SetLXValue(0); }, 0, 0, 100, {}, 0},
                      RangeCase{"ValueAboveClamps", [](TLXGauge& g) { g.SetLXValue(150); }, 100, 0, 100, {100}, 1},
                      RangeCase{"ValueAboveAgainNotifiesAgain",
                                [](TLXGauge& g) {
                                    g.SetLXValue(150);
                                    // The argument is compared before it is clamped: 150 differs
                                    // from the stored 100, so the same call notifies and repaints
                                    // a second time.
                                    g.SetLXValue(150);
                                },
                                100,
                                0,
                                100,
                                {100, 100},
                                2},
                      RangeCase{"ValueAtBoundThenBoundIsNoop",
                                [](TLXGauge& g) {
                                    g.SetLXValue(150);
                                    // Here the argument equals the value that clamping left
                                    // behind, so the call ends without a notification or a
                                    // repaint.
                                    g.SetLXValue(100);
                                },
                                100,
                                0,
                                100,
                                {100},
                                1},
                      RangeCase{
                          "ValueBelowAtMinStillNotifies", [](TLXGauge& g) { g.SetLXValue(-5); }, 0, 0, 100, {0}, 1},
                      RangeCase{"MinEqualToMaxIgnored", [](TLXGauge& g) { g.SetLXMinValue(100); }, 0, 0, 100, {}, 0},
                      RangeCase{"MinAboveMaxIgnored", [](TLXGauge& g) { g.SetLXMinValue(200); }, 0, 0, 100, {}, 0},
                      RangeCase{"MinPullsValueUpSilently",
                                [](TLXGauge& g) {
                                    g.SetLXValue(50);
                                    // The value moves from 50 to 99 without a notification, so a
                                    // handler that mirrors the value still holds 50. The second
                                    // repaint is this call's.
                                    g.SetLXMinValue(99);
                                },
                                99,
                                99,
                                100,
                                {50},
                                2},
                      RangeCase{"MinEqualIsNoop", [](TLXGauge& g) { g.SetLXMinValue(0); }, 0, 0, 100, {}, 0},
                      RangeCase{"MaxEqualToMinIgnored", [](TLXGauge& g) { g.SetLXMaxValue(0); }, 0, 0, 100, {}, 0},
                      RangeCase{"MaxBelowMinIgnored", [](TLXGauge& g) { g.SetLXMaxValue(-1); }, 0, 0, 100, {}, 0},
                      RangeCase{"MaxPullsValueDownSilently",
                                [](TLXGauge& g) {
                                    g.SetLXValue(50);
                                    // The same rule from above: the value falls from 50 to 10, and
                                    // the log still ends with 50.
                                    g.SetLXMaxValue(10);
                                },
                                10,
                                0,
                                10,
                                {50},
                                2},
                      RangeCase{"WidenMaxFirst",
                                [](TLXGauge& g) {
                                    // To move the range upwards the maximum must go first. Once it
                                    // is 300, a minimum of 200 is accepted, and the value follows
                                    // from 0 to 200 silently.
                                    g.SetLXMaxValue(300);
                                    g.SetLXMinValue(200);
                                },
                                200,
                                200,
                                300,
                                {},
                                2},
                      RangeCase{"WidenMinFirstLosesMin",
                                [](TLXGauge& g) {
                                    // In this order the minimum is lost: 200 lies above the
                                    // current maximum of 100 and is dropped. Nothing remembers it,
                                    // so raising the maximum afterwards leaves the minimum at 0,
                                    // and only one repaint is counted.
                                    g.SetLXMinValue(200);
                                    g.SetLXMaxValue(300);
                                },
                                0,
                                0,
                                300,
                                {},
                                1},
                      RangeCase{"LoadOrderValueBeforeMax",
                                [](TLXGauge& g) {
                                    // The value is clamped against the maximum in force at the
                                    // time, here 100, and the 500 is not kept. Code that restores
                                    // saved properties must set the range before the value.
                                    g.SetLXValue(500);
                                    g.SetLXMaxValue(1000);
                                },
                                100,
                                0,
                                1000,
                                {100},
                                2},
                      RangeCase{"NotifiesLow16BitsSigned",
                                [](TLXGauge& g) {
                                    g.SetLXMaxValue(70000);
                                    g.SetLXMinValue(-10);
                                    // The gauge stores 32 bits but the event carries a 16-bit
                                    // Integer, so the handler gets the low half read as signed:
                                    // 32768 arrives as -32768 and 65536 as 0. A handler that needs
                                    // the true value has to read LXValue. The six repaints are two
                                    // for the bounds and four for the values.
                                    g.SetLXValue(32768);
                                    g.SetLXValue(65536);
                                    g.SetLXValue(-1);
                                    g.SetLXValue(32767);
                                },
                                32767,
                                -10,
                                70000,
                                {-32768, 0, -1, 32767},
                                6},
                      RangeCase{"FullRangeExtremes",
                                [](TLXGauge& g) {
                                    g.SetLXMaxValue(INT32_MAX);
                                    g.SetLXMinValue(INT32_MIN);
                                    // The low 16 bits of INT32_MAX are all ones, which reads as
                                    // -1; those of INT32_MIN are all zeros, which reads as 0.
                                    g.SetLXValue(INT32_MAX);
                                    g.SetLXValue(INT32_MIN);
                                },
                                INT32_MIN,
                                INT32_MIN,
                                INT32_MAX,
                                {-1, 0},
                                4}),
    [](const ::testing::TestParamInfo<RangeCase>& row) { return row.param.name; });

// The handler sees the stored value before the repaint is asked for: a handler that reads
// the gauge, or paints it at once, finds the new state, and the repaint follows.
TEST(GaugeModel, ValueNotifiesBeforeItRepaints) {
    TProbeGauge g(nullptr);
    std::vector<int> invalidatesSeen;
    g.SetOnChange(TValueChangeEvent([&](vcl::TObject*, Integer value) {
        // The comparison holds because 60 and the clamped 100 both fit in 16 bits; a larger value
        // would reach the handler cut down.
        EXPECT_EQ(g.LXValue(), value);
        invalidatesSeen.push_back(g.Invalidates);
    }));
    g.ResetCounters();
    g.SetLXValue(60);
    g.SetLXValue(150);
    // The first notification sees no repaint yet, and the second sees only the one left by the
    // first call. Repainting before notifying would give 1 and 2.
    EXPECT_EQ(invalidatesSeen, (std::vector<int>{0, 1}));
    EXPECT_EQ(g.Invalidates, 2);
}

// The virtual Change runs whether or not a handler is bound, so a derived class that overrides it
// learns of each change even when OnChange is empty.
TEST(GaugeModel, NoHandlerAssignedIsSilent) {
    TProbeGauge g(nullptr);
    g.SetLXValue(42);
    EXPECT_EQ(g.LXValue(), 42);
    EXPECT_EQ(g.Changes, 1);
}

// ---- Properties with a simple rule -----------------------------------------------------

namespace {
// Every getter result is widened to long long, so numbers, flags, enumerations and colours can
// share one table; a flag reads as 0 or 1.
struct PropertyCase {
    const char* name;
    std::function<void(TLXGauge&)> act;
    std::function<long long(const TLXGauge&)> read;
    long long expected;
    int invalidates;
};
}  // namespace

class GaugeProperty : public ::testing::TestWithParam<PropertyCase> {};

// Uses the logging gauge although no notification is expected, so that a setter which wrongly
// called the handler would be caught.
TEST_P(GaugeProperty, FollowsItsRule) {
    const PropertyCase& c = GetParam();
    GaugeWithLog w;
    c.act(w.gauge);
    EXPECT_EQ(c.read(w.gauge), c.expected);
    EXPECT_EQ(w.gauge.Invalidates, c.invalidates);
    EXPECT_TRUE(w.changes.empty());  // only LXValue notifies
}

// The argument may hold several statements joined by semicolons, but a comma outside parentheses
// would split it into two macro arguments.
#define SET(expr) [](TLXGauge& g) { expr; }
#define GET(getter) [](const TLXGauge& g) -> long long { return g.getter(); }

// Values out of range are treated in two ways. A lamp length below 1 or a negative space is
// ignored: the old value stays and nothing repaints. A lamp count below 1 is stored as 1, and the
// argument is compared before that correction: at one lamp, 0 and then -32768 each differ from the
// stored 1 and repaint again, which together with the step from 10 to 1 makes three. A space of 0
// is valid, and 32767 is accepted as it stands.
INSTANTIATE_TEST_SUITE_P(
    Setters, GaugeProperty,
    ::testing::Values(
        PropertyCase{"NumLightsStored", SET(g.SetLXNumLights(20)), GET(LXNumLights), 20, 1},
        PropertyCase{"NumLightsEqualIsNoop", SET(g.SetLXNumLights(10)), GET(LXNumLights), 10, 0},
        PropertyCase{"NumLightsZeroBecomesOne", SET(g.SetLXNumLights(0)), GET(LXNumLights), 1, 1},
        PropertyCase{"NumLightsNegativeBecomesOne", SET(g.SetLXNumLights(-3)), GET(LXNumLights), 1, 1},
        PropertyCase {
            "NumLightsZeroAtOneRepaintsAgain", SET(g.SetLXNumLights(1); g.SetLXNumLights(0); g.SetLXNumLights(-32768)),
                GET(LXNumLights), 1, 3
        },
        PropertyCase{"NumLightsMaximum", SET(g.SetLXNumLights(32767)), GET(LXNumLights), 32767, 1},
        PropertyCase{"LightLengthStored", SET(g.SetLXLightLength(1)), GET(LXLightLength), 1, 1},
        PropertyCase{"LightLengthZeroIgnored", SET(g.SetLXLightLength(0)), GET(LXLightLength), 10, 0},
        PropertyCase{"LightLengthNegativeIgnored", SET(g.SetLXLightLength(-4)), GET(LXLightLength), 10, 0},
        PropertyCase{"LightLengthEqualIsNoop", SET(g.SetLXLightLength(10)), GET(LXLightLength), 10, 0},
        PropertyCase{"LightSpaceNegativeIgnored", SET(g.SetLXLightSpace(-1)), GET(LXLightSpace), 4, 0},
        PropertyCase{"LightSpaceZeroAccepted", SET(g.SetLXLightSpace(0)), GET(LXLightSpace), 0, 1},
        PropertyCase{"LightSpaceEqualIsNoop", SET(g.SetLXLightSpace(4)), GET(LXLightSpace), 4, 0},
        PropertyCase{"CaptionSpaceNegativeIgnored", SET(g.SetLXCaptionSpace(-1)), GET(LXCaptionSpace), 4, 0},
        PropertyCase{"CaptionSpaceZeroAccepted", SET(g.SetLXCaptionSpace(0)), GET(LXCaptionSpace), 0, 1},
        PropertyCase{"CaptionSpaceEqualIsNoop", SET(g.SetLXCaptionSpace(4)), GET(LXCaptionSpace), 4, 0},
        PropertyCase{"PercentSpaceEqualIsNoop", SET(g.SetLXPercentSpace(4)), GET(LXPercentSpace), 4, 0},
        PropertyCase{"PercentSpaceNegativeIgnored", SET(g.SetLXPercentSpace(-32768)), GET(LXPercentSpace), 4, 0},
        PropertyCase{"PercentSpaceMaximum", SET(g.SetLXPercentSpace(32767)), GET(LXPercentSpace), 32767, 1},
        PropertyCase{"OnColorEqualIsNoop", SET(g.SetLXLightOnColor(vcl::clLime)), GET(LXLightOnColor), vcl::clLime, 0},
        PropertyCase{"OnColorStored", SET(g.SetLXLightOnColor(vcl::clYellow)), GET(LXLightOnColor), vcl::clYellow, 1},
        PropertyCase{"OffColorSystemColourStored", SET(g.SetLXLightOffColor(vcl::clBtnShadow)), GET(LXLightOffColor),
                     vcl::clBtnShadow, 1},
        PropertyCase{"OffColorEqualIsNoop", SET(g.SetLXLightOffColor(vcl::clRed)), GET(LXLightOffColor), vcl::clRed, 0},
        PropertyCase{"CaptionOnStored", SET(g.SetLXCaptionOn(true)), GET(LXCaptionOn), 1, 1},
        PropertyCase{"CaptionOnEqualIsNoop", SET(g.SetLXCaptionOn(false)), GET(LXCaptionOn), 0, 0},
        PropertyCase{"PercentOnEqualIsNoop", SET(g.SetLXPercentOn(true)), GET(LXPercentOn), 1, 0},
        PropertyCase{"PercentOnCleared", SET(g.SetLXPercentOn(false)), GET(LXPercentOn), 0, 1},
        PropertyCase{"LightStyleStored", SET(g.SetLXLightStyle(lsRaised)), GET(LXLightStyle), lsRaised, 1},
        PropertyCase{"LightStyleEqualIsNoop", SET(g.SetLXLightStyle(lsNormal)), GET(LXLightStyle), lsNormal, 0},
        PropertyCase{"CaptionStyleStored", SET(g.SetLXCaptionStyle(lsLowered)), GET(LXCaptionStyle), lsLowered, 1},
        PropertyCase{"CaptionStyleEqualIsNoop", SET(g.SetLXCaptionStyle(lsNormal)), GET(LXCaptionStyle), lsNormal, 0},
        PropertyCase{"PercentStyleStored", SET(g.SetLXPercentStyle(lsRaised)), GET(LXPercentStyle), lsRaised, 1},
        PropertyCase{"PercentStyleEqualIsNoop", SET(g.SetLXPercentStyle(lsNormal)), GET(LXPercentStyle), lsNormal, 0},
        PropertyCase{"ShapeStored", SET(g.SetLXLightShape(lspArrow)), GET(LXLightShape), lspArrow, 1},
        PropertyCase{"ShapeEqualIsNoop", SET(g.SetLXLightShape(lspRectangle)), GET(LXLightShape), lspRectangle, 0}),
    [](const ::testing::TestParamInfo<PropertyCase>& row) { return row.param.name; });

#undef SET
#undef GET

// Captions are cut first and compared afterwards, the reverse of SetLXValue, where a value out of
// range notifies each time. Setting the same overlong text twice therefore repaints once.
TEST(GaugeModel, CaptionComparesExactlyAndCapsAt255) {
    TProbeGauge g(nullptr);
    g.SetLXCaption("Done:");
    EXPECT_EQ(g.Invalidates, 1);
    g.SetLXCaption("Done:");
    EXPECT_EQ(g.Invalidates, 1);
    g.SetLXCaption("DONE:");  // case matters
    EXPECT_EQ(g.Invalidates, 2);
    EXPECT_EQ(g.LXCaption(), "DONE:");

    const vcl::String longText(300, 'x');
    g.SetLXCaption(longText);
    EXPECT_EQ(g.LXCaption(), vcl::String(255, 'x'));
    EXPECT_EQ(g.Invalidates, 3);
    g.SetLXCaption(longText);  // caps to what is stored already
    EXPECT_EQ(g.Invalidates, 3);

    // Characters, not bytes: 300 two-byte letters keep 255 whole letters.
    vcl::String umlauts;
    // The letter is two bytes in UTF-8, so 255 of them take 510 bytes. A limit counted in bytes
    // would stop after 127 letters and split the next one.
    for (int i = 0; i < 300; ++i) umlauts += "\xC3\xA4";
    g.SetLXCaption(umlauts);
    EXPECT_EQ(vcl::CharCount(g.LXCaption()), 255);
    EXPECT_EQ(g.LXCaption().size(), 510u);
}

// The text has the same limit of 255 characters as the caption, but setting it asks for no
// repaint. With one-byte letters the size in bytes equals the number of characters.
TEST(GaugeModel, AboutIsFreeTextWithoutRepaint) {
    TProbeGauge g(nullptr);
    g.SetAbout("Light gauge, any text");
    EXPECT_EQ(g.About(), "Light gauge, any text");
    EXPECT_EQ(g.Invalidates, 0);
    g.SetAbout(vcl::String(400, 'a'));
    EXPECT_EQ(g.About().size(), 255u);
}

// ---- Fonts --------------------------------------------------------------------------------

namespace {
// Pointers to the getter and the setter let each font test run on the caption font and the
// percentage font alike. The getter also tells a test which of the two it is working on.
struct FontSlot {
    const char* name;
    vcl::TFont* (TLXGauge::*get)() const;
    void (TLXGauge::*set)(const vcl::TFont*);
};
}  // namespace

class GaugeFont : public ::testing::TestWithParam<FontSlot> {};

TEST_P(GaugeFont, NilRaisesAndChangesNothing) {
    const FontSlot& s = GetParam();
    TProbeGauge g(nullptr);
    vcl::TFont* own = (g.*s.get)();
    // Moves the font away from its defaults, so that a setter which reset it before raising would
    // be noticed.
    own->SetName("Arial");
    const vcl::TFontData before = own->Data();
    // Changing the font directly may count as a repaint, so the counter is cleared before the call
    // under test.
    g.ResetCounters();
    try {
        (g.*s.set)(nullptr);
        // Reached only when the setter returned without raising.
        FAIL() << "expected EConvertError";
    } catch (const vcl::EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a nil to a TFont");
    }
    // The exception must leave everything as it was: the same font object, the same attributes and
    // no repaint.
    EXPECT_EQ((g.*s.get)(), own);
    EXPECT_EQ(own->Data(), before);
    EXPECT_EQ(g.Invalidates, 0);
}

// What makes this call a no-op is the identity of the object, not equal attributes; a different
// font with the same attributes does repaint, as the next test shows.
TEST_P(GaugeFont, OwnFontIsNoop) {
    const FontSlot& s = GetParam();
    TProbeGauge g(nullptr);
    (g.*s.set)((g.*s.get)());
    EXPECT_EQ(g.Invalidates, 0);
}

TEST_P(GaugeFont, CopiesAttributesAndKeepsItsObject) {
    const FontSlot& s = GetParam();
    TProbeGauge g(nullptr);
    // The pointer is kept to show that the setter copies into the gauge's own font. Callers may
    // hold on to what the getter returned, because assigning a font does not replace the object.
    vcl::TFont* own = (g.*s.get)();
    // Takes the attributes of the font that is not under test, to be compared at the end: the two
    // setters must not reach into each other's font.
    const vcl::TFontData otherSlotBefore =
        (s.get == &TLXGauge::LXCaptionFont ? g.LXPercentFont() : g.LXCaptionFont())->Data();

    vcl::TFont given;
    given.SetName("Arial");
    given.SetSize(10);
    given.SetStyle({vcl::fsBold});
    given.SetColor(vcl::clYellow);
    (g.*s.set)(&given);
    EXPECT_EQ((g.*s.get)(), own);
    EXPECT_EQ(own->Data(), given.Data());
    // The height follows from the size: 10 points at 96 pixels per inch are 10 * 96 / 72 = 13.3,
    // cut to 13. It is negative because it measures the characters without the internal leading.
    EXPECT_EQ(own->Height(), -13);
    // The source font had four attributes set, but taking it over costs a single repaint.
    EXPECT_EQ(g.Invalidates, 1);

    given.SetColor(vcl::clBlack);  // the caller's font stays the caller's
    given.SetName("Courier");
    EXPECT_EQ(own->Color(), vcl::clYellow);
    EXPECT_EQ(own->Name(), "Arial");

    vcl::TFont same;
    // Builds a separate object with identical attributes, the case that differs from handing the
    // gauge its own font.
    same.SetData(own->Data());
    (g.*s.set)(&same);  // equal attributes are still copied and repainted
    EXPECT_EQ(g.Invalidates, 2);

    const vcl::TFontData otherSlotAfter =
        (s.get == &TLXGauge::LXCaptionFont ? g.LXPercentFont() : g.LXCaptionFont())->Data();
    EXPECT_EQ(otherSlotAfter, otherSlotBefore);
}

INSTANTIATE_TEST_SUITE_P(Fonts, GaugeFont,
                         ::testing::Values(FontSlot{"Caption", &TLXGauge::LXCaptionFont, &TLXGauge::SetLXCaptionFont},
                                           FontSlot{"Percent", &TLXGauge::LXPercentFont, &TLXGauge::SetLXPercentFont}),
                         [](const ::testing::TestParamInfo<FontSlot>& row) { return row.param.name; });

// The handler frees the gauge that raised it: the setter touches nothing of the gauge after
// the notification (the sanitizer build sees any use of the freed gauge).
TEST(GaugeModel, AnOnChangeHandlerMayFreeItsGauge) {
    vcl::TWinControl parent(nullptr);
    // The gauge has to come from the heap because the handler deletes it; a local one would be
    // destroyed a second time at the end of the test.
    auto* gauge = new TLXGauge(&parent);
    gauge->SetParent(&parent);
    int calls = 0;
    gauge->SetOnChange(TValueChangeEvent([&](vcl::TObject* sender, Integer value) {
        ++calls;
        EXPECT_EQ(value, 50);
        // The delete comes last in the handler, after the counter and the check, so nothing
        // captured is used once the gauge that raised the event is gone.
        delete static_cast<TLXGauge*>(sender);
    }));
    gauge->SetLXValue(50);
    // From here on the gauge pointer dangles, so the checks read only the counter and the parent.
    // A count of 0 shows that the destructor took the gauge off its parent's list, which keeps the
    // parent from reaching a freed control when it is destroyed itself.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(parent.ControlCount(), 0);
}
