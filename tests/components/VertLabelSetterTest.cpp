// SPDX-License-Identifier: MIT
// Construction, the setters' repaint and erase rules, and the self-sizing lifecycle of
// the vertical label.
#include <gtest/gtest.h>

#include <functional>

#include "VertLabelTestSupport.h"
#include "platform/kit/SysUtils.h"

using namespace vcl;
using namespace lx;
using vertlabel_test::FillRects;
using vertlabel_test::TCountingLabel;

// These defaults are also the starting point of the setter tests below. Apart from Color, each
// setCurrent in kSetters assigns a value listed here, so a changed default must be changed in that
// table too.
TEST(VertLabelCreate, Defaults) {
    TLXVertLabel label(nullptr);
    EXPECT_EQ(label.ClassName(), "TLXVertLabel");
    EXPECT_EQ(label.Width(), 65);
    EXPECT_EQ(label.Height(), 17);
    EXPECT_TRUE(label.Transparent());
    EXPECT_TRUE(label.AutoSize());
    EXPECT_FALSE(label.WordWrap());
    EXPECT_EQ(label.LXDirection(), drForward);
    EXPECT_EQ(label.LXSqueeze(), 2);
    EXPECT_FALSE(label.LXShadow());
    EXPECT_EQ(label.LXShadowOffset(), 3);
    EXPECT_EQ(label.LXShadowColor(), clGray);
    EXPECT_EQ(label.LX3DEffect(), efNormal);
    EXPECT_EQ(label.LXShadowDirection(), sdRight);
    EXPECT_EQ(label.About(), "");
    EXPECT_EQ(label.Caption(), "");
}

// A text that is too long is cut without an error: of the 300 characters given, the first 255
// remain.
TEST(VertLabelCreate, AboutIsStoredAsGivenUpTo255Characters) {
    TLXVertLabel label(nullptr);
    label.SetAbout("Vertical label, version 1");
    EXPECT_EQ(label.About(), "Vertical label, version 1");
    label.SetAbout(String(300, 'x'));
    EXPECT_EQ(label.About(), String(255, 'x'));
}

namespace {

// One row drives two tests: setCurrent must cause no effect at all, and setNew must be stored,
// request one repaint and, where erases is set, fill the label first.
struct SetterCase {
    const char* name;
    // The value must match the label as MakeLabel and shows leave it. If it differed, the
    // assignment would be a real change and the equal-value test would fail.
    std::function<void(TLXVertLabel&)> setCurrent;  // assigns the value it already has
    std::function<void(TLXVertLabel&)> setNew;
    std::function<bool(const TLXVertLabel&)> stored;  // the new value reads back
    // Set for the direction and the squeeze, which move the characters. The other rows expect a
    // repaint request and nothing drawn by the setter itself.
    bool erases;
    // Puts the label where the new value shows (a squeeze shows in a column only).
    std::function<void(TLXVertLabel&)> shows = [](TLXVertLabel&) {};
};

// Rows start from the constructor's defaults, except Color, which MakeLabel sets to clYellow. The
// offset, colour and side rows first switch on a shadow or embossing, because without one the new
// value would be invisible and request no repaint. The top-byte row needs the default clGray to
// equal 0x00808080, or its first assignment would already count as a change.
const SetterCase kSetters[] = {
    {"LXDirection", [](auto& l) { l.SetLXDirection(drForward); }, [](auto& l) { l.SetLXDirection(drUp); },
     [](const auto& l) { return l.LXDirection() == drUp; }, true},
    {"LXSqueeze", [](auto& l) { l.SetLXSqueeze(2); }, [](auto& l) { l.SetLXSqueeze(-5); },
     [](const auto& l) { return l.LXSqueeze() == -5; }, true, [](auto& l) { l.SetLXDirection(drDown); }},
    {"LXShadow", [](auto& l) { l.SetLXShadow(false); }, [](auto& l) { l.SetLXShadow(true); },
     [](const auto& l) { return l.LXShadow(); }, false},
    {"LXShadowOffset", [](auto& l) { l.SetLXShadowOffset(3); }, [](auto& l) { l.SetLXShadowOffset(-3); },
     [](const auto& l) { return l.LXShadowOffset() == -3; }, false, [](auto& l) { l.SetLXShadow(true); }},
    {"LXShadowColor", [](auto& l) { l.SetLXShadowColor(clGray); }, [](auto& l) { l.SetLXShadowColor(clRed); },
     [](const auto& l) { return l.LXShadowColor() == clRed; }, false, [](auto& l) { l.SetLXShadow(true); }},
    // All 32 bits count: a difference in the top byte alone is a new colour.
    {"LXShadowColor top byte", [](auto& l) { l.SetLXShadowColor(0x00808080); },
     [](auto& l) { l.SetLXShadowColor(0x01808080); }, [](const auto& l) { return l.LXShadowColor() == 0x01808080; },
     false, [](auto& l) { l.SetLXShadow(true); }},
    {"LX3DEffect", [](auto& l) { l.SetLX3DEffect(efNormal); }, [](auto& l) { l.SetLX3DEffect(efLowered); },
     [](const auto& l) { return l.LX3DEffect() == efLowered; }, false},
    {"LXShadowDirection", [](auto& l) { l.SetLXShadowDirection(sdRight); },
     [](auto& l) { l.SetLXShadowDirection(sdLeft); }, [](const auto& l) { return l.LXShadowDirection() == sdLeft; },
     false, [](auto& l) { l.SetLXShadow(true); }},
    {"LXShadowDirection with embossing", [](auto& l) { l.SetLXShadowDirection(sdRight); },
     [](auto& l) { l.SetLXShadowDirection(sdLeft); }, [](const auto& l) { return l.LXShadowDirection() == sdLeft; },
     false, [](auto& l) { l.SetLX3DEffect(efRaised); }},
    {"Color", [](auto& l) { l.SetColor(clYellow); }, [](auto& l) { l.SetColor(clRed); },
     [](const auto& l) { return l.Color() == clRed; }, false},
};

// An opaque label with a caption in a window, recording what it draws and each repaint
// request.
class VertLabelSetters : public ::testing::Test {
protected:
    void SetUp() override { MakeLabel(); }

    // Builds a fresh label for each table row, so that no property carries over from the row
    // before. The prepare step runs before both logs are cleared, so the repaints and erases it
    // causes are not counted against the setter under test.
    void MakeLabel(const std::function<void(TLXVertLabel&)>& prepare = [](TLXVertLabel&) {}) {
        // On the first call the pointer is still null, and deleting null does nothing.
        delete label;
        label = new TCountingLabel(&parent);
        label->SetName("VertLabel1");
        // The parent must be in place before prepare runs: some rows change the direction of the
        // opaque label, which erases at once and raises EInvalidOperation if there is no parent
        // window.
        label->SetParent(&parent);
        label->SetDrawSurface(&rec);
        label->Recorder = &rec;
        label->SetCaption("Ab");
        label->SetColor(clYellow);
        label->SetTransparent(false);
        // Set after the caption, because a new caption lets AutoSize refit the label. The erase
        // check relies on this exact size of 40 by 30.
        label->SetBounds(5, 6, 40, 30);
        prepare(*label);
        label->Invalidations.clear();
        rec.Clear();
    }

    // Declared before the parent so that it is destroyed after it: the parent takes the label with
    // it, and the label still points at this surface until then.
    TRecordingSurface rec;
    TWinControl parent{nullptr};
    TCountingLabel* label = nullptr;  // owned by the parent
};

}  // namespace

TEST_F(VertLabelSetters, AnEqualValueNeitherErasesNorRepaints) {
    for (const SetterCase& c : kSetters) {
        SCOPED_TRACE(c.name);
        MakeLabel(c.shows);
        c.setCurrent(*label);
        EXPECT_TRUE(label->Invalidations.empty());
        EXPECT_TRUE(rec.Calls.empty());
    }
}

TEST_F(VertLabelSetters, ANewValueIsStoredAndRepaintsOnceAfterAnyErase) {
    for (const SetterCase& c : kSetters) {
        SCOPED_TRACE(c.name);
        MakeLabel(c.shows);
        c.setNew(*label);
        EXPECT_TRUE(c.stored(*label));
        // This has to be an ASSERT, because the code below reads the first entry, which does not
        // exist in an empty list.
        ASSERT_EQ(label->Invalidations.size(), 1u);
        if (c.erases) {
            // The whole current client area in Color, at once, before the repaint request.
            ASSERT_EQ(rec.Calls.size(), 1u);
            const TCanvasCall& fill = rec.Calls[0];
            EXPECT_EQ(fill.Op, TCanvasOp::FillRect);
            // The rectangle is in the label's own coordinates, so it starts at 0, 0 although the
            // label sits at 5, 6 in its parent.
            EXPECT_EQ(fill.Rect, Rect(0, 0, 40, 30));
            EXPECT_EQ(fill.Brush, (TBrushData{clYellow, bsSolid}));
            // An entry holds how many surface calls had been recorded when the repaint was
            // requested. A 1 means the fill was already there; a 0 would mean the request came
            // before the erase.
            EXPECT_EQ(label->Invalidations[0], 1u);
        } else {
            EXPECT_TRUE(rec.Calls.empty());
        }
        // Setting it again is a no-op.
        c.setNew(*label);
        EXPECT_EQ(label->Invalidations.size(), 1u);
    }
}

namespace {
// The counterpart of SetterCase: prepare brings the label into a state in which the change cannot
// be seen.
struct HiddenChange {
    const char* name;
    std::function<void(TLXVertLabel&)> prepare;
    std::function<void(TLXVertLabel&)> change;
    std::function<bool(const TLXVertLabel&)> stored;
};
// Several rows make the same change as kSetters but leave out the state that makes it visible. In
// the row with offset 0, both sides put the shadow at the same x: text at 1 gets its shadow at 1 +
// 0 or 1 - 0, whereas an offset of 3 would give 4 or -2.
const HiddenChange kHiddenChanges[] = {
    {"squeeze of a row", [](auto&) {}, [](auto& l) { l.SetLXSqueeze(-5); },
     [](const auto& l) { return l.LXSqueeze() == -5; }},
    {"squeeze of an empty column", [](auto& l) { l.SetCaption(""), l.SetLXDirection(drUp); },
     [](auto& l) { l.SetLXSqueeze(9); }, [](const auto& l) { return l.LXSqueeze() == 9; }},
    {"shadow offset without the shadow", [](auto&) {}, [](auto& l) { l.SetLXShadowOffset(-3); },
     [](const auto& l) { return l.LXShadowOffset() == -3; }},
    {"shadow colour without the shadow", [](auto&) {}, [](auto& l) { l.SetLXShadowColor(clRed); },
     [](const auto& l) { return l.LXShadowColor() == clRed; }},
    {"shadow side without shadow or embossing", [](auto&) {}, [](auto& l) { l.SetLXShadowDirection(sdLeft); },
     [](const auto& l) { return l.LXShadowDirection() == sdLeft; }},
    {"shadow side of a shadow right beneath the face", [](auto& l) { l.SetLXShadow(true), l.SetLXShadowOffset(0); },
     [](auto& l) { l.SetLXShadowDirection(sdLeft); }, [](const auto& l) { return l.LXShadowDirection() == sdLeft; }},
    {"shadow without a caption", [](auto& l) { l.SetCaption(""); }, [](auto& l) { l.SetLXShadow(true); },
     [](const auto& l) { return l.LXShadow(); }},
    {"shadow colour without a caption", [](auto& l) { l.SetCaption(""), l.SetLXShadow(true); },
     [](auto& l) { l.SetLXShadowColor(clRed); }, [](const auto& l) { return l.LXShadowColor() == clRed; }},
    {"embossing without a caption", [](auto& l) { l.SetCaption(""); }, [](auto& l) { l.SetLX3DEffect(efRaised); },
     [](const auto& l) { return l.LX3DEffect() == efRaised; }},
    {"colour of a transparent label", [](auto& l) { l.SetTransparent(true); }, [](auto& l) { l.SetColor(clRed); },
     [](const auto& l) { return l.Color() == clRed; }},
};
}  // namespace

// A new value that changes nothing the label draws is stored, and neither erases nor
// repaints.
TEST_F(VertLabelSetters, ANewValueThatShowsNowhereAsksForNothing) {
    for (const HiddenChange& c : kHiddenChanges) {
        SCOPED_TRACE(c.name);
        MakeLabel(c.prepare);
        c.change(*label);
        EXPECT_TRUE(c.stored(*label));
        EXPECT_TRUE(label->Invalidations.empty());
        // Except in the transparent row the label is opaque here, so a needless erase would show
        // up as a recorded fill.
        EXPECT_TRUE(rec.Calls.empty());
    }
}

TEST_F(VertLabelSetters, ATransparentLabelIsNotErased) {
    label->SetTransparent(true);
    // Only the repaint log is emptied. The surface log is kept, so the fill count below also
    // covers the switch to transparent.
    label->Invalidations.clear();
    label->SetLXDirection(drDown);
    // This must follow the change to drDown. In a row the squeeze shows nowhere, and only one
    // repaint would be counted instead of two.
    label->SetLXSqueeze(7);
    EXPECT_EQ(FillRects(rec), 0);
    EXPECT_EQ(label->Invalidations.size(), 2u);
}

// Pins the order inside the two setters: store the value, erase, then request the repaint. The
// erase raises, so the new value stays while the request is never reached.
TEST(VertLabelNoParent, AnOpaqueLabelRaisesAfterStoringTheValue) {
    struct Case {
        const char* name;
        std::function<void(TLXVertLabel&)> set;
        std::function<bool(const TLXVertLabel&)> stored;
    };
    // Both values differ from the column state prepared below, drDown with the default squeeze of
    // 2, so neither setter can return early as a no-op.
    const Case cases[] = {
        {"LXDirection", [](auto& l) { l.SetLXDirection(drUp); }, [](const auto& l) { return l.LXDirection() == drUp; }},
        {"LXSqueeze", [](auto& l) { l.SetLXSqueeze(0); }, [](const auto& l) { return l.LXSqueeze() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRecordingSurface rec;
        TCountingLabel label(nullptr);
        label.SetName("VertLabel1");
        label.SetDrawSurface(&rec);
        label.SetCaption("Ab");
        label.SetLXDirection(drDown);  // while transparent: nothing is erased
        label.SetTransparent(false);
        label.Invalidations.clear();
        rec.Clear();
        try {
            c.set(label);
            // Without this line, a setter that stopped raising would skip the catch block and its
            // message check unnoticed.
            ADD_FAILURE() << "no error raised";
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message(), "Control 'VertLabel1' has no parent window");
        }
        EXPECT_TRUE(c.stored(label));
        EXPECT_TRUE(label.Invalidations.empty());  // the error came first
        EXPECT_TRUE(rec.Calls.empty());
    }
}

// The error belongs to the erase, not to the repaint request: without a parent, a transparent
// label still makes both requests.
TEST(VertLabelNoParent, ATransparentLabelDrawsNothingAndRaisesNothing) {
    TRecordingSurface rec;
    TCountingLabel label(nullptr);
    label.SetDrawSurface(&rec);
    label.SetCaption("Ab");
    label.Invalidations.clear();
    rec.Clear();
    EXPECT_NO_THROW(label.SetLXDirection(drDown));
    EXPECT_NO_THROW(label.SetLXSqueeze(-4));
    EXPECT_EQ(label.Invalidations.size(), 2u);
    EXPECT_TRUE(rec.Calls.empty());
}

namespace {

// The label has no parent here, which works because it stays transparent and its setters therefore
// never erase.
class VertLabelLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        // The base label's AutoSize measures the caption before any paint. With this surface it
        // gets the fixed metrics, in which a plain letter of the 16-pixel font is 8 wide.
        SetMeasuringSurface(&rec);
        label.SetDrawSurface(&rec);
        label.Recorder = &rec;
        label.Font()->SetHeight(-16);
    }
    // The measuring surface is shared beyond this fixture and must be reset before rec is
    // destroyed, or later tests would measure through a dangling pointer.
    void TearDown() override { SetMeasuringSurface(nullptr); }

    TRecordingSurface rec;
    TCountingLabel label{nullptr};
};

}  // namespace

TEST_F(VertLabelLifecycle, OwnPropertiesDoNotSizeTheLabelBeforeThePaint) {
    label.SetCaption("ABC");
    const int w = label.Width(), h = label.Height();  // the base label's fit
    label.SetLXDirection(drDown);
    label.SetLXShadow(true);
    label.SetLXSqueeze(-3);
    EXPECT_EQ(label.Width(), w);
    EXPECT_EQ(label.Height(), h);
    EXPECT_TRUE(rec.Calls.empty());
    label.PaintNow();
    // Three characters of 16 plus 5 give 53. The squeeze of -3 moves the characters but does not
    // enter the height.
    EXPECT_EQ(label.Height(), 3 * 16 + 5);
}

TEST_F(VertLabelLifecycle, BaseAutoSizeFitsFirstThenThePaintSetsTheLabelsOwnSize) {
    label.SetCaption("AB&C");
    // The base label fits the caption as it would show it ("ABC", the "&" an accelerator
    // mark): 3 x 8 by 16.
    EXPECT_EQ(label.Width(), 24);
    EXPECT_EQ(label.Height(), 16);
    label.Invalidations.clear();

    label.PaintNow();  // draws into the base's size, then takes its own: 32 x 1.3 by 16 x 1.3
    // The label's own size counts the "&" as a character: 4 x 8 = 32, and 41.6 is cut to 41. The
    // height of 20.8 is cut to 20 in the same way.
    EXPECT_EQ(label.Width(), 41);
    EXPECT_EQ(label.Height(), 20);
    EXPECT_FALSE(label.Invalidations.empty());  // one more paint follows

    label.Invalidations.clear();
    label.PaintNow();  // the size is stable now
    EXPECT_EQ(label.Width(), 41);
    EXPECT_EQ(label.Height(), 20);
    // A paint that finds the size already right must not request another, or the label would
    // repaint itself endlessly.
    EXPECT_TRUE(label.Invalidations.empty());
}

TEST_F(VertLabelLifecycle, WordWrapDoesNotWrapTheLabelsText) {
    label.SetCaption("AB CD");
    label.SetWordWrap(true);
    // Narrower than the 40 pixels the text needs, so a label that wrapped would break at the space
    // and draw two texts.
    label.SetWidth(20);
    label.PaintNow();
    EXPECT_EQ(vertlabel_test::TextOuts(rec).size(), 1u);
    EXPECT_EQ(label.Width(), 52);  // "AB CD" on one line: 40 x 1.3
}
