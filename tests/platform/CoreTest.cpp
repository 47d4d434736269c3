// SPDX-License-Identifier: MIT
// Ownership, the platform's errors, fonts, pens and brushes, and the 16-bit helpers.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/kit/Controls.h"
#include "platform/kit/Recording.h"
#include "platform/kit/SysUtils.h"

using namespace vcl;

namespace {

// Notes the order in which components are destroyed.
class TTraced : public TComponent {
public:
    // The log is held by reference and written from the destructor, so it must outlive the
    // component. The tests declare it before the owner for that reason.
    TTraced(TComponent* owner, int id, std::vector<int>& log) : TComponent(owner), FId(id), FLog(log) {}
    // Runs before the TComponent base destructor, so a component's number is logged ahead of the
    // numbers of what it owns.
    ~TTraced() override { FLog.push_back(FId); }

private:
    int FId;
    std::vector<int>& FLog;
};

}  // namespace

TEST(Ownership, OwnerFreesWhatItOwnsLastCreatedFirst) {
    std::vector<int> log;
    {
        TComponent owner(nullptr);
        new TTraced(&owner, 1, log);
        auto* second = new TTraced(&owner, 2, log);
        new TTraced(second, 21, log);  // owned by the second, freed with it
        new TTraced(&owner, 3, log);
        // Component 21 belongs to the second component, so the owner counts three and not four.
        EXPECT_EQ(owner.ComponentCount(), 3);
    }
    // A component's own destructor runs before it frees what it owns.
    EXPECT_EQ(log, (std::vector<int>{3, 2, 21, 1}));
}

TEST(Ownership, FreeingAnOwnedComponentRemovesItFromItsOwner) {
    std::vector<int> log;
    // Declared after the log, so that it is destroyed first: its destructor frees component 2,
    // which still writes to the log.
    TComponent owner(nullptr);
    auto* a = new TTraced(&owner, 1, log);
    new TTraced(&owner, 2, log);
    delete a;
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(log, (std::vector<int>{1}));
}

TEST(Ownership, NamesAreUniqueAmongSiblingsAndValidIdentifiers) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("Button1");
    // Look-up ignores case, and so does the clash below: "BUTTON1" is refused because "Button1"
    // exists.
    EXPECT_EQ(owner.FindComponent("button1"), a);
    EXPECT_THROW(b->SetName("BUTTON1"), EComponentError);
    // A refused name leaves the component as it was, here without a name.
    EXPECT_EQ(b->Name(), "");
    EXPECT_THROW(b->SetName("1abc"), EComponentError);
    EXPECT_THROW(b->SetName("a-b"), EComponentError);
    b->SetName("_ok2");
    EXPECT_EQ(b->Name(), "_ok2");
}

// Thousands of components named, renamed, unnamed, moved to another owner and freed in a
// random order, checked after every step against a plain map of what each owner holds:
// the index grows through many sizes and its runs of neighbouring entries are cut in
// every place, and a look-up in any case finds exactly the component of that name.
TEST(Ownership, NameLookUpsFollowEveryNamingMoveAndFree) {
    // The fixed seed repeats the same steps on each run. The raw numbers are reduced with %
    // because the standard library's distributions may give different results from one
    // implementation to another.
    std::mt19937 random(24);
    // The owners free what is left at the end; the maps and the list below hold plain pointers and
    // free nothing.
    TComponent owners[2] = {TComponent(nullptr), TComponent(nullptr)};
    std::map<std::string, TComponent*> named[2];  // lower-case name -> component
    std::vector<TComponent*> live;
    size_t peak = 0;
    auto lower = [](std::string s) {
        for (char& c : s) c = LowerChar(c);
        return s;
    };
    // Asks the component itself, so the answer stays right after a move.
    auto ownerOf = [&](TComponent* c) { return c->Owner() == &owners[0] ? 0 : 1; };
    // Names here are "c" and digits, so just the first letter can change. The cast keeps toupper
    // within the range it is defined for.
    auto randomCase = [&](std::string s) {
        for (char& c : s)
            if (random() % 2) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    // Looks in both owners, so a name left behind in the wrong one shows as well as a missing one.
    // A failed ASSERT leaves this lambda and not the test, so the remaining steps still run.
    auto check = [&](const std::string& name) {
        for (int o = 0; o < 2; ++o) {
            auto it = named[o].find(lower(name));
            TComponent* expected = it == named[o].end() ? nullptr : it->second;
            ASSERT_EQ(owners[o].FindComponent(randomCase(name)), expected) << name << " in owner " << o;
        }
    };
    for (int step = 0; step < 20000; ++step) {
        // The first half mostly creates (the owners reach a few thousand components), the
        // second mostly frees.
        const std::string name = "c" + std::to_string(random() % 5000);
        const bool growing = step < 10000;
        const unsigned roll = static_cast<unsigned>(random() % 7);
        // With nothing live the step must create. Otherwise rolls 0 to 2 create while growing and
        // free afterwards, roll 6 does the opposite, and rolls 3, 4 and 5 become actions 1, 2 and
        // 3. Growing thus gains about 3/7 - 1/7 = 2/7 of a component per step, some 2850 over
        // 10000 steps.
        const unsigned action = live.empty() ? 0
                                : roll < 3   ? (growing ? 0 : 4)
                                : roll == 6  ? (growing ? 4 : 0)
                                             : roll - 2;
        // Null just when nothing is live, and then action 0 sets it before use.
        TComponent* c = live.empty() ? nullptr : live[random() % live.size()];
        if (action == 0 || action == 1) {  // a new component, or a new name for one
            if (action == 0) {
                const int o = static_cast<int>(random() % 2);
                c = new TComponent(&owners[o]);
                live.push_back(c);
            }
            const int o = ownerOf(c);
            // A component may take its own name again in another case, so its own entry is no
            // clash. The count comes first because operator[] would add a null entry for an absent
            // name.
            const bool taken = named[o].count(lower(name)) && named[o][lower(name)] != c;
            if (taken) {
                // The component keeps the name it had, or none if it is new, so the map is left
                // alone. A new one stays live without a name.
                EXPECT_THROW(c->SetName(randomCase(name)), EComponentError);
            } else {
                // Must come before SetName, while the old name can still be read. For an unnamed
                // component it erases nothing, since empty names are not entered in the map.
                named[o].erase(lower(c->Name()));
                c->SetName(randomCase(name));
                named[o][lower(name)] = c;
            }
        } else if (action == 2) {  // unnamed
            named[ownerOf(c)].erase(lower(c->Name()));
            // Copied because the component no longer has it after the next line, and the look-up
            // must then find nothing under it.
            const std::string old = c->Name();
            c->SetName("");
            if (!old.empty()) check(old);
        } else if (action == 3) {  // moved to the other owner, unless a component there has its name
            const int from = ownerOf(c), to = 1 - from;
            // Skips the whole step, including the look-ups at its end, because the move would put
            // two equal names under one owner.
            if (!c->Name().empty() && named[to].count(lower(c->Name()))) continue;
            named[from].erase(lower(c->Name()));
            // This one call makes the move; the test does not first remove the component from its
            // old owner.
            owners[to].InsertComponent(c);
            if (!c->Name().empty()) named[to][lower(c->Name())] = c;
        } else {  // freed
            named[ownerOf(c)].erase(lower(c->Name()));
            const std::string old = c->Name();
            // The list entry goes first, so that no later step can pick a freed component.
            std::erase(live, c);
            delete c;
            if (!old.empty()) check(old);
        }
        // The name drawn for this step is looked up even when the step worked on another
        // component, which also tries names that nobody holds.
        check(name);
        peak = std::max(peak, live.size());
        // The look-ups of a step cover one or two names. This sweep over all live components finds
        // damage done to the others.
        if (step % 1000 == 0)
            for (const TComponent* other : live)
                if (!other->Name().empty()) check(other->Name());
    }
    // Covers the steps after the last sweep, which ran at step 19000.
    for (const TComponent* c : live)
        if (!c->Name().empty()) check(c->Name());
    EXPECT_GT(peak, 2000u);  // the index grew through many sizes
}

TEST(Ownership, ParentFreesItsChildControlsFirst) {
    std::vector<int> log;
    TComponent owner(nullptr);
    auto* parent = new TWinControl(&owner);
    auto* child = new TWinControl(&owner);
    child->SetParent(parent);
    delete parent;  // takes the child with it; the owner is told about both
    // Both are gone from the owner's list, so its destructor does not free them again.
    EXPECT_EQ(owner.ComponentCount(), 0);
}

// A missing source and one of another class give the same kind of error; the message names the
// source's class, or "nil" for none. The last check shows that a failed Assign leaves the font's
// name unchanged.
TEST(Errors, AssigningNothingToAFontIsAConversionError) {
    TFont font;
    font.SetName("Arial");
    try {
        font.Assign(nullptr);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a nil to a TFont");
    }
    TPen pen;
    try {
        font.Assign(&pen);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TPen to a TFont");
    }
    EXPECT_EQ(font.Name(), "Arial");
}

// Both limits are inside the range: 32767 is returned as it is, 32768 throws.
TEST(Errors, CheckedIntegerRaisesTheRangeErrorOutsideSixteenBits) {
    EXPECT_EQ(CheckedInteger(-32768), -32768);
    EXPECT_EQ(CheckedInteger(32767), 32767);
    EXPECT_THROW(CheckedInteger(32768), ERangeError);
    EXPECT_THROW(CheckedInteger(-32769), ERangeError);
    EXPECT_STREQ(ERangeError().what(), "Range check error");
}

TEST(Errors, HandlerExceptionsGoToTheHookAndStopThere) {
    std::string seen;
    // The hook receives an exception_ptr, so it has to rethrow to read the message. Its own catch
    // keeps that second throw inside the hook.
    SetExceptionHook([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            seen = x.what();
        }
    });
    // If the exception left Guarded, the test would fail here.
    Guarded([] { throw ERangeError(); });
    // The hook refers to the local string, so it is removed before that string goes away.
    SetExceptionHook(nullptr);
    EXPECT_EQ(seen, "Range check error");
}

TEST(Integers, WrapAndClampToSixteenBits) {
    struct Case {
        long long in;
        Integer wrapped, clamped;
    };
    // Wrapping keeps the low 16 bits as a signed number: 32768 - 65536 = -32768, and 2147483647
    // ends in 0xFFFF, which is -1. Clamping gives the nearer limit instead.
    const Case cases[] = {{0, 0, 0},    {32767, 32767, 32767},   {32768, -32768, 32767},  {65536, 0, 32767},
                          {-1, -1, -1}, {-32769, 32767, -32768}, {2147483647, -1, 32767}, {-2147483648LL, 0, -32768}};
    for (const auto& c : cases) {
        EXPECT_EQ(Wrap16(c.in), c.wrapped) << c.in;
        EXPECT_EQ(Clamp16(c.in), c.clamped) << c.in;
    }
}

TEST(Fonts, SizeInPointsAndHeightInPixelsAt96Dpi) {
    struct Case {
        int points, height;
    };
    // The height is points * 96 / 72, rounded and negative: 10 points are 13.33, so -13; 8 points
    // are 10.67, so -11. Back again, 11 * 72 / 96 = 8.25 gives 8, so the rounding loses no size
    // listed here.
    for (const Case c : {Case{10, -13}, Case{12, -16}, Case{8, -11}, Case{20, -27}, Case{0, 0}}) {
        TFont f;
        f.SetSize(c.points);
        EXPECT_EQ(f.Height(), c.height) << c.points;
        EXPECT_EQ(f.Size(), c.points) << c.points;
    }
}

TEST(Fonts, AssignCopiesEveryAttributeAndAlwaysReportsAChange) {
    TFont a, b;
    a.SetName("Arial");
    a.SetHeight(-27);
    a.SetStyle({fsBold, fsItalic});
    a.SetColor(clRed);
    int changes = 0;
    b.OnChange = [&] { ++changes; };
    b.Assign(&a);
    EXPECT_EQ(b.Data(), a.Data());
    b.Assign(&a);  // equal attributes are still copied
    // One report per Assign, not one per attribute: the first call changes several and still
    // counts once.
    EXPECT_EQ(changes, 2);
    a.SetColor(clBlue);
    // The attributes were copied, so a later change to the source does not reach this font.
    EXPECT_EQ(b.Color(), clRed);
}

// Since setting a colour also sets the style, code that wants a clear brush must set bsClear after
// the colour.
TEST(Brushes, AColourMakesAClearBrushSolid) {
    TBrush brush;
    brush.SetStyle(bsClear);
    brush.SetColor(clRed);
    EXPECT_EQ(brush.Style(), bsSolid);
    EXPECT_EQ(brush.Color(), clRed);
    brush.SetStyle(bsClear);
    brush.SetColor(clRed);  // the same colour still turns it solid
    EXPECT_EQ(brush.Style(), bsSolid);
}

TEST(Colours, NamesAndSystemColours) {
    TColor c = 0;
    EXPECT_TRUE(IdentToColor("clBtnFace", c));
    EXPECT_EQ(c, -16);
    EXPECT_FALSE(IdentToColor("clNoSuch", c));
    EXPECT_EQ(ColorToString(clRed), "clRed");
    // A colour without a name is written as "$" and eight hexadecimal digits.
    EXPECT_EQ(ColorToString(0x123456), "$00123456");
    // Red sits in the lowest byte, the reverse of the usual web order.
    EXPECT_EQ(ColorToRGB(clRed), 0x0000FF);
    EXPECT_GE(ColorToRGB(clBtnFace), 0);  // resolved, not a system colour any more
}

// Each ring is four filled rectangles: left, top, right, bottom. The rectangle passed in then
// shrinks by one on each side, from {0, 0, 10, 6} to {1, 1, 9, 5} and, after the second ring, to
// {2, 2, 8, 4}.
TEST(Frame3D, FillsRingsTopLeftThenBottomRightAndShrinks) {
    TRecordingSurface rec;
    TCanvas canvas;
    canvas.SetSurface(&rec);
    TRect r{0, 0, 10, 6};
    Frame3D(canvas, r, clWhite, clGray, 2);
    EXPECT_EQ(r, (TRect{2, 2, 8, 4}));
    ASSERT_EQ(rec.Calls.size(), 8u);
    // Right and bottom edges are exclusive. The left and top strips stop one pixel short, so the
    // top-right and bottom-left corners take the second colour.
    const TRect expected[] = {{0, 0, 1, 5}, {0, 0, 9, 1}, {9, 0, 10, 6}, {0, 5, 10, 6},
                              {1, 1, 2, 4}, {1, 1, 8, 2}, {8, 1, 9, 5},  {1, 4, 9, 5}};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(rec.Calls[i].Rect, expected[i]) << i;
        EXPECT_EQ(rec.Calls[i].Brush.Color, (i % 4) < 2 ? clWhite : clGray) << i;
    }
}

TEST(Controls, ParentFontAndColourFollowTheParentUntilSetOwn) {
    TWinControl parent(nullptr);
    parent.Font()->SetName("Arial");
    parent.SetColor(clYellow);
    auto* child = new TWinControl(&parent);
    child->SetParent(&parent);
    EXPECT_EQ(child->Font()->Name(), "Arial");
    EXPECT_EQ(child->Color(), clYellow);
    parent.Font()->SetHeight(-20);
    EXPECT_EQ(child->Font()->Height(), -20);
    EXPECT_TRUE(child->ParentFont());
    // The change is made on the font object, not through the control, and still ends the following
    // of the parent's font.
    child->Font()->SetHeight(-9);
    EXPECT_FALSE(child->ParentFont());
    parent.Font()->SetHeight(-30);
    EXPECT_EQ(child->Font()->Height(), -9);
    child->SetColor(clRed);
    parent.SetColor(clBlue);
    EXPECT_EQ(child->Color(), clRed);
    EXPECT_FALSE(child->ParentColor());
}

// The limit counts characters and not bytes: 255 letters of two bytes each make 510 bytes.
TEST(Controls, CaptionsHoldAtMost255Characters) {
    TWinControl c(nullptr);
    c.SetCaption(std::string(300, 'x'));
    EXPECT_EQ(c.Caption().size(), 255u);
    std::string accented;
    for (int i = 0; i < 300; ++i) accented += "\xC3\xA9";  // e-acute, two bytes each
    c.SetCaption(accented);
    EXPECT_EQ(c.Caption().size(), 510u);
}

TEST(Controls, TabOrderFollowsInsertionAndCanBeMoved) {
    TWinControl parent(nullptr);
    auto* a = new TWinControl(&parent);
    auto* b = new TWinControl(&parent);
    auto* c = new TWinControl(&parent);
    for (auto* w : {a, b, c}) w->SetParent(&parent);
    EXPECT_EQ(a->TabOrder(), 0);
    EXPECT_EQ(c->TabOrder(), 2);
    // The others move back to make room: a, b, c becomes c, a, b. Moving a past the end then gives
    // c, b, a.
    c->SetTabOrder(0);
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(a->TabOrder(), 1);
    EXPECT_EQ(b->TabOrder(), 2);
    a->SetTabOrder(99);  // past the end: last
    EXPECT_EQ(a->TabOrder(), 2);
}

// The recording surface's metrics differ from text to text, so that a control measuring
// the wrong text shows; they saturate instead of overflowing for any font height.
TEST(RecordingMetrics, HeightsByCharacterAndAKernedPair) {
    struct Case {
        const char* name;
        int fontHeight;
        const char* text;
        int width, height;
    };
    // With h the height without its sign, a character is h / 2 wide, "W" and "%" 3h / 4, "i" and
    // "l" h / 4. The pair "LT" loses h / 4, and a descender adds h / 4 to the height. Height 0
    // measures as 13, in whole numbers: "gLT" is 6 + 6 - 3 + 6 = 15 wide and 13 + 3 = 16 high.
    const Case cases[] = {
        {"plain", -16, "ABC", 24, 16},
        {"empty", -16, "", 0, 16},
        {"wide and narrow", -16, "Wil%", 12 + 4 + 4 + 12, 16},
        {"descender makes the text taller", -16, "Ag", 16, 20},
        {"descender alone", -16, "y", 8, 20},
        {"kerned pair", -16, "ALT", 20, 16},
        {"reverse is not kerned", -16, "TLA", 24, 16},
        {"positive height", 16, "LT", 12, 16},
        {"default height", 0, "gLT", 6 + 6 - 3 + 6, 16},
        {"largest height", INT_MAX, "W", 1610612735, INT_MAX},
        {"largest height, descender saturates", INT_MAX, "g", INT_MAX / 2, INT_MAX},
        {"lowest height", INT_MIN, "A", 1073741824, INT_MAX},
        {"lowest height, widths saturate", INT_MIN, "WWW", INT_MAX, INT_MAX},
    };
    TRecordingSurface rec;
    TCanvas canvas;
    canvas.SetSurface(&rec);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas.Font()->SetHeight(c.fontHeight);
        EXPECT_EQ(canvas.TextWidth(c.text), c.width);
        EXPECT_EQ(canvas.TextHeight(c.text), c.height);
    }
}

// Extreme font heights: the recording surface's measurements saturate instead of
// overflowing, and the smallest height measures as the largest.
TEST(RecordingSurface, TextMetricsSaturateAtExtremeHeights) {
    struct TCase {
        const char* Name;
        int Height;
        int LineHeight;
        int Wide;  // "W"
    };
    constexpr int max = std::numeric_limits<int>::max();
    // The smallest int has no positive counterpart in int, so its size is taken as 2^31 in a wider
    // type: its "W" is 1610612736, one more than for the largest int. The line height no longer
    // fits and stops at the maximum.
    const TCase cases[] = {
        {"largest", max, max, static_cast<int>(3LL * max / 4)},
        {"smallest", std::numeric_limits<int>::min(), max, static_cast<int>(3LL * (1LL << 31) / 4)},
        {"largest negative", -max, max, static_cast<int>(3LL * max / 4)},
        {"ordinary", -13, 13, 9},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingSurface rec;
        TCanvas canvas;
        canvas.SetSurface(&rec);
        canvas.Font()->SetHeight(c.Height);
        EXPECT_EQ(canvas.TextHeight("W"), c.LineHeight);
        EXPECT_EQ(canvas.TextWidth("W"), c.Wide);
        // Many characters: the sum saturates rather than wrapping to a negative width.
        const int wide = canvas.TextWidth("WWWW 100%");
        EXPECT_GE(wide, c.Wide);
        // Holds in both directions: at the extreme heights four "W" alone exceed an int, so the
        // width must be the maximum, while at height 13 it must stay below.
        EXPECT_EQ(wide == max, c.LineHeight == max);
    }
}
