// SPDX-License-Identifier: MIT
// What the vertical label draws and how it sizes itself, read from the recording
// surface. Its fixed metrics for a font of height h: TextHeight = h, or h + h/4 for a
// text with a descender ("g", "j", "p", "q", "y"); "W" and "M" are 3h/4 wide, narrow
// ones ("i", "I", "l", "j", ...) h/4, every other character h/2, and "L" followed by "T"
// is kerned by h/4 (so "ALT" is narrower than "TLA").
#include <gtest/gtest.h>

#include <functional>

#include "VertLabelTestSupport.h"
#include "components/Factor13.h"
#include "platform/kit/SysUtils.h"

using namespace vcl;
using namespace lx;
using vertlabel_test::Drawn;
using vertlabel_test::TextOuts;

namespace {

constexpr TColor kFace = clBlue;

class VertLabelPaint : public ::testing::Test {
protected:
    void SetUp() override {
        SetMeasuringSurface(&rec);
        label.SetDrawSurface(&rec);
        SetFontHeight(16);
        label.Font()->SetColor(kFace);
    }
    void TearDown() override { SetMeasuringSurface(nullptr); }

    void SetFontHeight(int h) { label.Font()->SetHeight(-h); }
    std::vector<Drawn> Paint() {
        rec.Clear();
        label.PaintNow();
        return TextOuts(rec);
    }

    TRecordingSurface rec;
    TLXVertLabel label{nullptr};
};

Drawn Face(int x, int y, const char* text) { return Drawn{x, y, text, kFace, bsClear}; }

}  // namespace

TEST_F(VertLabelPaint, FourDirections) {
    struct Case {
        const char* name;
        TLXDirection direction;
        std::vector<Drawn> drawn;
        int width, height;
    };
    // h = 16: "W" is 12 wide, each letter 8, so column letters sit at 6 - 4 = 2 and step
    // by 16 - LXSqueeze(2) = 14.
    const Case cases[] = {
        {"forward", drForward, {Face(1, 1, "ABC")}, 31, 20},
        {"backward", drBackward, {Face(1, 1, "CBA")}, 31, 20},
        {"down", drDown, {Face(2, 1, "A"), Face(2, 15, "B"), Face(2, 29, "C")}, 15, 53},
        {"up", drUp, {Face(2, 1, "C"), Face(2, 15, "B"), Face(2, 29, "A")}, 15, 53},
    };
    label.SetCaption("ABC");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label.SetLXDirection(c.direction);
        EXPECT_EQ(Paint(), c.drawn);
        EXPECT_EQ(label.Width(), c.width);
        EXPECT_EQ(label.Height(), c.height);
    }
}

TEST_F(VertLabelPaint, PassesOrderColoursAndPositions) {
    struct Case {
        const char* name;
        bool shadow;
        Integer offset;
        TLX3DEffect effect;
        TLXShadowDirection side;
        TLXDirection direction;
        const char* caption;
        std::vector<Drawn> drawn;
    };
    const TColor sh = clGray;
    auto at = [](int x, int y, TColor color, const char* text = "AB") { return Drawn{x, y, text, color, bsClear}; };
    const Case cases[] = {
        {"shadow right", true, 3, efNormal, sdRight, drForward, "AB", {at(4, 4, sh), Face(1, 1, "AB")}},
        {"shadow left", true, 3, efNormal, sdLeft, drForward, "AB", {at(-2, 4, sh), Face(1, 1, "AB")}},
        {"shadow offset -3 right", true, -3, efNormal, sdRight, drForward, "AB", {at(-2, -2, sh), Face(1, 1, "AB")}},
        {"shadow offset -3 left", true, -3, efNormal, sdLeft, drForward, "AB", {at(4, -2, sh), Face(1, 1, "AB")}},
        {"raised right",
         false,
         3,
         efRaised,
         sdRight,
         drForward,
         "AB",
         {at(2, 2, clBlack), at(0, 0, clWhite), Face(1, 1, "AB")}},
        {"lowered right",
         false,
         3,
         efLowered,
         sdRight,
         drForward,
         "AB",
         {at(0, 0, clBlack), at(2, 2, clWhite), Face(1, 1, "AB")}},
        {"raised left",
         false,
         3,
         efRaised,
         sdLeft,
         drForward,
         "AB",
         {at(0, 2, clBlack), at(2, 0, clWhite), Face(1, 1, "AB")}},
        {"lowered left",
         false,
         3,
         efLowered,
         sdLeft,
         drForward,
         "AB",
         {at(2, 0, clBlack), at(0, 2, clWhite), Face(1, 1, "AB")}},
        {"shadow and raised right",
         true,
         3,
         efRaised,
         sdRight,
         drForward,
         "AB",
         {at(4, 4, sh), at(2, 2, clBlack), at(0, 0, clWhite), Face(1, 1, "AB")}},
        {"shadow and lowered left",
         true,
         5,
         efLowered,
         sdLeft,
         drBackward,
         "AB",
         {at(-4, 6, sh, "BA"), at(2, 0, clBlack, "BA"), at(0, 2, clWhite, "BA"), Face(1, 1, "BA")}},
        // A "W" fills its column from x = 0, so its left shadow starts left of the control.
        {"column shadow left", true, 3, efNormal, sdLeft, drDown, "W", {at(-3, 4, sh, "W"), Face(0, 1, "W")}},
        {"column raised left",
         false,
         3,
         efRaised,
         sdLeft,
         drDown,
         "W",
         {at(-1, 2, clBlack, "W"), at(1, 0, clWhite, "W"), Face(0, 1, "W")}},
        // Upwards, every pass draws the whole column, last character at the top.
        {"column up shadow right",
         true,
         3,
         efNormal,
         sdRight,
         drUp,
         "AB",
         {at(5, 4, sh, "B"), at(5, 18, sh, "A"), Face(2, 1, "B"), Face(2, 15, "A")}},
        {"column up raised right",
         false,
         3,
         efRaised,
         sdRight,
         drUp,
         "AB",
         {at(3, 2, clBlack, "B"), at(3, 16, clBlack, "A"), at(1, 0, clWhite, "B"), at(1, 14, clWhite, "A"),
          Face(2, 1, "B"), Face(2, 15, "A")}},
        {"column down lowered right",
         false,
         3,
         efLowered,
         sdRight,
         drDown,
         "AB",
         {at(1, 0, clBlack, "A"), at(1, 14, clBlack, "B"), at(3, 2, clWhite, "A"), at(3, 16, clWhite, "B"),
          Face(2, 1, "A"), Face(2, 15, "B")}},
        {"column up shadow and lowered right",
         true,
         2,
         efLowered,
         sdRight,
         drUp,
         "AB",
         {at(4, 3, sh, "B"), at(4, 17, sh, "A"), at(1, 0, clBlack, "B"), at(1, 14, clBlack, "A"),
          at(3, 2, clWhite, "B"), at(3, 16, clWhite, "A"), Face(2, 1, "B"), Face(2, 15, "A")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label.SetCaption(c.caption);
        label.SetLXDirection(c.direction);
        label.SetLXShadow(c.shadow);
        label.SetLXShadowOffset(c.offset);
        label.SetLX3DEffect(c.effect);
        label.SetLXShadowDirection(c.side);
        EXPECT_EQ(Paint(), c.drawn);
        // The passes recolour the canvas font only; the face colour is back afterwards.
        EXPECT_EQ(label.Canvas()->Font()->Color(), kFace);
        EXPECT_EQ(label.Font()->Color(), kFace);
    }
}

TEST_F(VertLabelPaint, ShadowTakesItsOwnColour) {
    label.SetCaption("AB");
    label.SetLXShadow(true);
    label.SetLXShadowColor(clLime);
    const auto drawn = Paint();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].Color, clLime);
    EXPECT_EQ(drawn[1].Color, kFace);
}

TEST_F(VertLabelPaint, OnlyTheFirstPassOfAnOpaqueLabelFillsItsCells) {
    struct Case {
        const char* name;
        bool shadow;
        TLX3DEffect effect;
        size_t passes;
    };
    const Case cases[] = {
        {"face only", false, efNormal, 1},
        {"shadow first", true, efNormal, 2},
        {"black embossing first", false, efRaised, 3},
        {"shadow before embossing", true, efLowered, 4},
    };
    label.SetCaption("AB");
    label.SetColor(clYellow);
    // On one line a pass is one text; in a column it is one text per character, and all
    // the characters of the first pass fill their cells.
    for (const auto& [direction, perPass] :
         {std::pair{drForward, size_t(1)}, std::pair{drDown, size_t(2)}, std::pair{drUp, size_t(2)}}) {
        label.SetLXDirection(direction);
        for (bool transparent : {false, true}) {
            label.SetTransparent(transparent);
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (transparent ? ", transparent" : ", opaque") + ", direction " +
                             std::to_string(direction));
                label.SetLXShadow(c.shadow);
                label.SetLX3DEffect(c.effect);
                const auto drawn = Paint();
                ASSERT_EQ(drawn.size(), c.passes * perPass);
                for (size_t i = 0; i < drawn.size(); ++i)
                    EXPECT_EQ(drawn[i].Brush, !transparent && i < perPass ? bsSolid : bsClear) << "text " << i;
                if (!transparent) {
                    EXPECT_EQ(rec.Calls.front().Brush.Color, clYellow);
                }
                // The label never fills its client area while painting.
                EXPECT_EQ(vertlabel_test::FillRects(rec), 0);
            }
        }
    }
}

TEST_F(VertLabelPaint, ColumnPositions) {
    struct Case {
        const char* name;
        int fontHeight;
        const char* caption;
        Integer squeeze;
        std::vector<int> xs, ys;
        int height;
    };
    const Case cases[] = {
        // A 32-pixel font: "W" is 24 wide, a letter 16, so letters sit at 12 - 8 = 4.
        {"squeeze 6", 32, "ABCDEFGHK", 6, {4, 4, 4, 4, 4, 4, 4, 4, 4}, {1, 27, 53, 79, 105, 131, 157, 183, 209}, 293},
        // The last character starts at 265 and loses its bottom 4 pixels below 293.
        {"squeeze -1",
         32,
         "ABCDEFGHK",
         -1,
         {4, 4, 4, 4, 4, 4, 4, 4, 4},
         {1, 34, 67, 100, 133, 166, 199, 232, 265},
         293},
        // A 14-pixel font: "W" is 10, a letter 7, an "i" 3; halves truncate separately
        // (5 - 3 = 2, not (10 - 7) / 2 = 1).
        {"centring", 14, "Ai", 2, {2, 4}, {1, 13}, 33},
        // Squeezed by more than a character's height, each one starts above the last.
        {"squeeze beyond height", 16, "ABC", 20, {2, 2, 2}, {1, -3, -7}, 53},
        // Each step is the height of its own character (16, then 20 for the descender);
        // the size takes the caption's height (20) for every character.
        {"heights by character", 16, "Agy", 2, {2, 2, 2}, {1, 15, 33}, 65},
    };
    label.SetLXDirection(drDown);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFontHeight(c.fontHeight);
        label.SetCaption(c.caption);
        label.SetLXSqueeze(c.squeeze);
        const auto drawn = Paint();
        std::vector<int> xs, ys;
        for (const Drawn& d : drawn) {
            xs.push_back(d.X);
            ys.push_back(d.Y);
        }
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(ys, c.ys);
        EXPECT_EQ(label.Height(), c.height);
    }
}

TEST_F(VertLabelPaint, SizesItselfFromTheMeasuredText) {
    struct Case {
        const char* name;
        int fontHeight;
        String caption;
        TLXDirection direction;
        std::function<void(TLXVertLabel&)> extras;
        int width, height;
        size_t textOuts;
    };
    const auto none = [](TLXVertLabel&) {};
    const auto everything = [](TLXVertLabel& l) {
        l.SetLXSqueeze(9);
        l.SetLXShadow(true);
        l.SetLXShadowOffset(-7);
        l.SetLXShadowDirection(sdLeft);
        l.SetLX3DEffect(efRaised);
        l.SetWordWrap(true);
        l.SetAutoSize(false);
    };
    const Case cases[] = {
        {"empty line", 16, "", drForward, none, 0, 20, 0},
        {"empty column", 16, "", drUp, none, 15, 5, 0},
        {"one character line", 16, "A", drBackward, none, 10, 20, 1},
        {"one character column", 16, "A", drUp, none, 15, 21, 1},
        // 9 letters of 10 pixels measure 90; the extended product gives 116, not 117.
        {"line 90 wide", 20, "ABCDEFGHK", drForward, none, 116, 26, 1},
        // 19 letters of 10 measure 190 -> 246, not 247.
        {"line 190 wide", 20, "ABCDEFGHJKLNOPQRSTU", drBackward, none, 246, 26, 1},
        // Two narrow letters of 5 and a wide one of 15 with four of 10: 65 -> 84.
        {"mixed widths", 20, "iAlBMCD", drForward, none, 84, 26, 1},
        {"column of a 32-pixel font", 32, "ABCDEFGHK", drDown, none, 31, 293, 9},
        {"size ignores squeeze, passes, wrap and autosize", 16, "ABC", drDown, everything, 15, 53, 12},
        {"line ignores them too", 16, "ABC", drForward, everything, 31, 20, 4},
        {"column at the 16-bit limit", 128, String(255, 'A'), drDown, none, 124, 255 * 128 + 5, 255},
        // 255 x 129 + 5 = 32900 does not fit Height: saturated, not wrapped.
        {"column beyond the 16-bit limit", 129, String(255, 'A'), drDown, none, 124, 32767, 255},
        // Steps of 198: characters from the 167th on would start below 32767 and cannot
        // show in any control, so they are not drawn (nor wrapped back to the top).
        {"column far beyond the 16-bit limit", 200, String(255, 'A'), drDown, none, 195, 32767, 166},
        // 255 letters of 100 measure 25500; 1.3 times that is 33150.
        {"line beyond the 16-bit limit", 200, String(255, 'A'), drForward, none, 32767, 260, 1},
        // "ALTA" measures 4 x 8 - 4 = 28 -> 36; drawn backwards as "ATLA" (32), it is still
        // measured on the caption.
        {"kerned line forward", 16, "ALTA", drForward, none, 36, 20, 1},
        {"kerned line backward", 16, "ALTA", drBackward, none, 36, 20, 1},
        // A descender makes the whole line 20 high -> 26.
        {"line with a descender", 16, "gap", drBackward, none, 31, 26, 1},
        // A column is as many caption heights as it has characters.
        {"column with a descender", 16, "Ag", drUp, none, 15, 2 * 20 + 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLXVertLabel fresh(nullptr);
        fresh.SetDrawSurface(&rec);
        fresh.Font()->SetHeight(-c.fontHeight);
        fresh.SetCaption(c.caption);
        fresh.SetLXDirection(c.direction);
        c.extras(fresh);
        rec.Clear();
        fresh.PaintNow();
        EXPECT_EQ(fresh.Width(), c.width);
        EXPECT_EQ(fresh.Height(), c.height);
        // An empty caption goes through the one-line pass as an empty text: nothing shows.
        size_t visible = 0;
        for (const Drawn& d : TextOuts(rec)) visible += !d.Text.empty();
        EXPECT_EQ(visible, c.textOuts);
    }
}

TEST_F(VertLabelPaint, OneCharacterReadsTheSameBothWays) {
    label.SetCaption("Q");
    label.SetLXShadow(true);
    label.SetLX3DEffect(efLowered);
    const std::pair<TLXDirection, TLXDirection> pairs[] = {{drDown, drUp}, {drForward, drBackward}};
    for (auto [a, b] : pairs) {
        label.SetLXDirection(a);
        const auto first = Paint();
        const int w = label.Width(), h = label.Height();
        label.SetLXDirection(b);
        EXPECT_EQ(Paint(), first);
        EXPECT_EQ(label.Width(), w);
        EXPECT_EQ(label.Height(), h);
        EXPECT_EQ(first.size(), 4u);
    }
}

TEST_F(VertLabelPaint, AmpersandsAreOrdinaryCharacters) {
    label.SetCaption("A&B&&C");
    EXPECT_EQ(Paint(), (std::vector<Drawn>{Face(1, 1, "A&B&&C")}));
    EXPECT_EQ(label.Width(), 62);  // six characters of 8, not the four the base label shows
    label.SetLXDirection(drUp);
    std::vector<String> texts;
    for (const Drawn& d : Paint()) texts.push_back(d.Text);
    EXPECT_EQ(texts, (std::vector<String>{"C", "&", "&", "B", "&", "A"}));
    EXPECT_EQ(label.Height(), 6 * 16 + 5);
}

TEST_F(VertLabelPaint, UnicodeCharactersStayWhole) {
    const String precomposed = "\xC3\xA9";    // é
    const String decomposed = "e\xCC\x81";    // e + combining acute
    const String emoji = "\xF0\x9F\x98\x80";  // grinning face
    const String family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";  // ZWJ
    const String flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";  // regional indicators D E
    const std::vector<String> chars{"K", precomposed, decomposed, emoji, family, flag};
    String caption;
    for (const String& c : chars) caption += c;
    label.SetCaption(caption);

    String reversed;
    for (auto it = chars.rbegin(); it != chars.rend(); ++it) reversed += *it;
    label.SetLXDirection(drBackward);
    EXPECT_EQ(Paint(), (std::vector<Drawn>{Face(1, 1, reversed.c_str())}));
    EXPECT_EQ(label.Width(), Factor13(6 * 8));

    for (TLXDirection d : {drDown, drUp}) {
        label.SetLXDirection(d);
        std::vector<String> texts;
        for (const Drawn& drawn : Paint()) texts.push_back(drawn.Text);
        std::vector<String> expected = chars;
        if (d == drUp) std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(label.Height(), 6 * 16 + 5);
    }
}

TEST_F(VertLabelPaint, CaptionHoldsAtMost255Characters) {
    String decomposedE;
    for (int i = 0; i < 300; ++i) decomposedE += "e\xCC\x81";
    label.SetCaption(decomposedE);
    EXPECT_EQ(CharCount(label.Caption()), 255);
    label.SetLXDirection(drDown);
    Paint();
    EXPECT_EQ(label.Height(), 255 * 16 + 5);
}
