// SPDX-License-Identifier: MIT
// Scroll bar: OnChange exactly when the position changes, for code and for every way the
// user moves the real widget.
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <functional>

#include "ScrollBarParts.h"
#include "StdCtrlsFixture.h"
#include "platform/app/StdCtrls.h"
#include "platform/kit/SysUtils.h"

using namespace vcl;

namespace {

// Moves a scroll bar through its setters and through keys, clicks and drags on the Qt widget
// behind it, and checks that an event is logged exactly when the position changes. The fixture
// attaches the recorder after its own set-up, and each entry is the position seen inside the
// handler. Tests compare the log with the control's position and often the widget's value, so a
// change that reaches only one side is noticed.
class ScrollTest : public lxtest::StdCtrlsFixture {
public:
    void SetUp() override {
        StdCtrlsFixture::SetUp();
        bar = Make<TScrollBar>(12, 112, 161, 17);
        // A page of 5 differs from the default small step of 1, so a result shows which of the two
        // a key or click used.
        bar->SetLargeChange(5);
        bar->SetOnChange(log.Recorder([this] { return IntToStr(bar->Position()); }));
    }
    QScrollBar* Widget() const { return qobject_cast<QScrollBar*>(WidgetOf(bar)); }
    // Asks for the place of a part of the bar, such as an arrow or the thumb, so that clicks do
    // not depend on fixed pixel positions.
    QRect Part(QStyle::SubControl part) const { return lxtest::ScrollBarPart(Widget(), part); }

    TScrollBar* bar = nullptr;
    lxtest::EventLog log;
};

TEST(ScrollBarDefaults, AreThePlatformsOnes) {
    TScrollBar bar(nullptr);
    EXPECT_EQ(bar.Kind(), sbHorizontal);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(bar.SmallChange(), 1);
    EXPECT_EQ(bar.LargeChange(), 1);
}

struct ScrollCase {
    const char* name;
    int start;
    std::function<void(ScrollTest*)> act;
    std::vector<std::string> events;
    int position;
};

TEST_F(ScrollTest, ChangeIsRaisedIffThePositionChanges) {
    // Positions are limited to the range before they are compared: 500 from 43 logs "100", but 101
    // from 100 logs nothing. Narrowing the range follows the same rule, so Max = 50 moves 60 to 50
    // with an event and leaves 20 alone in silence.
    const ScrollCase cases[] = {
        {"code moves it", 0, [](ScrollTest* t) { t->bar->SetPosition(43); }, {"43"}, 43},
        {"code sets the present position", 43, [](ScrollTest* t) { t->bar->SetPosition(43); }, {}, 43},
        {"code above Max is limited", 43, [](ScrollTest* t) { t->bar->SetPosition(500); }, {"100"}, 100},
        {"code below Min is limited", 43, [](ScrollTest* t) { t->bar->SetPosition(-3); }, {"0"}, 0},
        {"code limited to the present position", 100, [](ScrollTest* t) { t->bar->SetPosition(101); }, {}, 100},
        {"a new range that excludes the position moves it", 60, [](ScrollTest* t) { t->bar->SetMax(50); }, {"50"}, 50},
        {"a new range that keeps the position raises nothing", 20, [](ScrollTest* t) { t->bar->SetMax(50); }, {}, 20},
        {"right arrow key", 10, [](ScrollTest* t) { QTest::keyClick(t->Widget(), Qt::Key_Right); }, {"11"}, 11},
        {"page down key steps by LargeChange",
         10,
         [](ScrollTest* t) { QTest::keyClick(t->Widget(), Qt::Key_PageDown); },
         {"15"},
         15},
        {"end key", 10, [](ScrollTest* t) { QTest::keyClick(t->Widget(), Qt::Key_End); }, {"100"}, 100},
        {"left key at Min changes nothing",
         0,
         [](ScrollTest* t) { QTest::keyClick(t->Widget(), Qt::Key_Left); },
         {},
         0},
        {"click on the right arrow button",
         10,
         [](ScrollTest* t) {
             QTest::mouseClick(t->Widget(), Qt::LeftButton, {}, t->Part(QStyle::SC_ScrollBarAddLine).center());
         },
         {"11"},
         11},
        {"click in the track right of the thumb",
         10,
         [](ScrollTest* t) {
             const QRect track = t->Part(QStyle::SC_ScrollBarAddPage);
             // The click lands near the far end of the track, yet moves one page from 10 to 15 and
             // does not jump to the pointer.
             QTest::mouseClick(t->Widget(), Qt::LeftButton, {}, QPoint(track.right() - 2, track.center().y()));
         },
         {"15"},
         15},
    };
    Activate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Two rows leave Max at 50. Without this reset the end key would stop there and not at
        // 100. It comes before the start position, which the smaller range could limit.
        bar->SetMax(100);
        bar->SetPosition(Integer(c.start));
        // The two setters above may have logged changes of their own.
        log.entries.clear();
        bar->SetFocus();
        c.act(this);
        EXPECT_EQ(log.entries, c.events);
        EXPECT_EQ(bar->Position(), c.position);
        EXPECT_EQ(Widget()->value(), c.position);
    }
}

TEST_F(ScrollTest, DraggingTheThumbRaisesChangeAtEachStep) {
    const QRect thumb = Part(QStyle::SC_ScrollBarSlider);
    const QPoint grip = thumb.center();
    QTest::mousePress(Widget(), Qt::LeftButton, {}, grip);
    // Each move is measured from the point first gripped, so the pointer travels 40 pixels in four
    // steps.
    for (int dx = 10; dx <= 40; dx += 10) QTest::mouseMove(Widget(), grip + QPoint(dx, 0));
    QTest::mouseRelease(Widget(), Qt::LeftButton, {}, grip + QPoint(40, 0));
    ASSERT_GE(log.entries.size(), 4u);
    // Strictly rising values mean that no position was reported twice, not even by the release at
    // the place of the last move.
    for (size_t i = 1; i < log.entries.size(); ++i) EXPECT_LT(std::stoi(log.entries[i - 1]), std::stoi(log.entries[i]));
    EXPECT_EQ(log.entries.back(), IntToStr(bar->Position()));
    EXPECT_GT(bar->Position(), 0);
}

TEST_F(ScrollTest, TrackedSliderMovesReachTheControl) {
    // With tracking on, Qt turns each slider position into a value at once, without waiting for a
    // release.
    for (int v : {5, 20, 43}) Widget()->setSliderPosition(v);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"5", "20", "43"}));
    EXPECT_EQ(bar->Position(), 43);
}

TEST_F(ScrollTest, InvertedRangeIsRefusedAndChangesNothing) {
    bar->SetPosition(30);
    log.entries.clear();
    // The arguments are position, minimum and maximum, so this asks for 50..10. The three are
    // refused together, and the valid position among them is not applied either.
    EXPECT_THROW(bar->SetParams(30, 50, 10), EInvalidOperation);
    EXPECT_THROW(bar->SetMin(101), EInvalidOperation);
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 100);
    EXPECT_EQ(bar->Position(), 30);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(ScrollTest, StepsBelowOneAreIgnoredAndTheWidgetFollows) {
    // Neither value is taken: the small step keeps its default 1 and the large one the 5 from
    // SetUp.
    bar->SetSmallChange(0);
    bar->SetLargeChange(-5);
    EXPECT_EQ(bar->SmallChange(), 1);
    EXPECT_EQ(bar->LargeChange(), 5);
    bar->SetSmallChange(3);
    EXPECT_EQ(Widget()->singleStep(), 3);
    EXPECT_EQ(Widget()->pageStep(), 5);
}

TEST_F(ScrollTest, ChangingTheKindTurnsTheBar) {
    bar->SetKind(sbVertical);
    // Turning the bar swaps its sides, from 161 x 17 to 17 x 161.
    EXPECT_EQ(bar->Width(), 17);
    EXPECT_EQ(bar->Height(), 161);
    EXPECT_EQ(Widget()->orientation(), Qt::Vertical);
}

}  // namespace
