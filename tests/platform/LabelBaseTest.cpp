// SPDX-License-Identifier: MIT
// The base label: its fit to the caption, the backing image it draws into, and the
// parent window its canvas needs outside a paint.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "platform/kit/Controls.h"
#include "platform/kit/Recording.h"
#include "platform/qt/kit/Peer.h"

using namespace vcl;

namespace {

// Measures with the recording surface's fixed metrics: for a font h pixels high a
// letter is h/2 wide, "w" and "W" 3h/4, "i" and "l" h/4, and a line is h high (h + h/4
// with a descender: "g", "j", "p", "q", "y").
class LabelAutoSize : public ::testing::Test {
protected:
    void SetUp() override { SetMeasuringSurface(&rec); }
    void TearDown() override { SetMeasuringSurface(nullptr); }
    TRecordingSurface rec;
};

}  // namespace

TEST_F(LabelAutoSize, FitsTheCaptionWhenCaptionFontAutoSizeOrWordWrapChange) {
    struct Step {
        const char* name;
        std::function<void(TCustomLabel&)> action;
        int width, height;
    };
    const Step steps[] = {
        {"font of an empty caption: one blank", [](auto& l) { l.Font()->SetHeight(-16); }, 8, 16},
        {"caption", [](auto& l) { l.SetCaption("Hello"); }, 32, 16},
        {"font", [](auto& l) { l.Font()->SetHeight(-20); }, 40, 20},
        {"no fit without AutoSize",
         [](auto& l) {
             l.SetAutoSize(false);
             l.SetCaption("Hello world");
         },
         40, 20},
        {"AutoSize on", [](auto& l) { l.SetAutoSize(true); }, 100, 20},
        {"a width of its own stays until the next fit", [](auto& l) { l.SetWidth(50); }, 50, 20},
        {"WordWrap wraps at the current width", [](auto& l) { l.SetWordWrap(true); }, 50, 40},
        {"WordWrap off", [](auto& l) { l.SetWordWrap(false); }, 100, 20},
        {"an accelerator mark takes no room", [](auto& l) { l.SetCaption("&File"); }, 30, 20},
        {"colour is no reason to fit",
         [](auto& l) {
             l.SetWidth(7);
             l.SetColor(clRed);
         },
         7, 20},
    };
    TCustomLabel label(nullptr);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.action(label);
        EXPECT_EQ(label.Width(), s.width);
        EXPECT_EQ(label.Height(), s.height);
    }
}

TEST_F(LabelAutoSize, FitsOnceAWindowDescriptionHasBeenRead) {
    TCustomLabel label(nullptr);
    label.BeginLoading();
    label.SetCaption("Hello");
    EXPECT_EQ(label.Width(), 65);  // no fit halfway through reading
    label.EndLoading();
    EXPECT_EQ(label.Width(), 24);  // 6 + 6 + 3 + 3 + 6 in the default 13-pixel font
    EXPECT_EQ(label.Height(), 13);
}

namespace {

// Paints one 10 x 10 stamp per paint, each further to the right, so that a test sees
// whether earlier paints survive.
class TStampLabel : public TCustomLabel {
public:
    using TCustomLabel::TCustomLabel;
    int Paints = 0;

protected:
    void Paint() override {
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(Rect(10 * Paints, 0, 10 * Paints + 10, 10));
        ++Paints;
    }
};

QRgb PixelAt(const TControl& c, int x, int y) { return TControlPeer::BackingImage(&c)->pixel(x, y); }

}  // namespace

TEST(LabelBackingImage, TransparentClearsBeforeEachPaintOpaqueKeepsWhatItDrew) {
    struct Case {
        const char* name;
        bool transparent;
        bool firstStampSurvives;
    };
    const Case cases[] = {{"opaque", false, true}, {"transparent", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStampLabel label(nullptr);
        label.SetTransparent(c.transparent);
        label.SetBounds(0, 0, 30, 10);
        label.PaintNow();
        label.PaintNow();
        const QImage* image = TControlPeer::BackingImage(&label);
        ASSERT_EQ(image->size(), QSize(30, 10));
        EXPECT_EQ(PixelAt(label, 15, 5), qRgb(255, 0, 0));  // the second stamp
        EXPECT_EQ(PixelAt(label, 5, 5), c.firstStampSurvives ? qRgb(255, 0, 0) : qRgba(0, 0, 0, 0));
        EXPECT_EQ(qAlpha(PixelAt(label, 25, 5)), 0);  // never drawn: the parent shows there
    }
}

TEST(LabelBackingImage, DrawingOutsideAPaintGoesIntoTheImageAtOnce) {
    TWinControl parent(nullptr);
    auto* label = new TStampLabel(&parent);
    label->SetParent(&parent);
    label->SetBounds(0, 0, 20, 10);
    label->Canvas()->Brush()->SetColor(clBlue);
    label->Canvas()->FillRect(Rect(0, 0, 20, 10));
    EXPECT_EQ(PixelAt(*label, 19, 9), qRgb(0, 0, 255));
    // An opaque label's next paint draws over it and keeps the rest.
    label->PaintNow();
    EXPECT_EQ(PixelAt(*label, 0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(PixelAt(*label, 19, 9), qRgb(0, 0, 255));
}

TEST(LabelParentWindow, DrawingOutsideAPaintWithoutAParentRaisesNamingTheControl) {
    struct Case {
        const char* name;
        std::function<void(TCanvas&)> draw;
    };
    const Case cases[] = {
        {"FillRect", [](TCanvas& c) { c.FillRect(Rect(0, 0, 5, 5)); }},
        {"TextOut", [](TCanvas& c) { c.TextOut(0, 0, "x"); }},
        {"TextWidth", [](TCanvas& c) { c.TextWidth("x"); }},
    };
    TCustomLabel label(nullptr);
    label.SetName("Label7");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.draw(*label.Canvas());
            ADD_FAILURE() << "no error raised";
        } catch (const EInvalidOperation& e) {
            EXPECT_EQ(e.Message(), "Control 'Label7' has no parent window");
        }
    }
    // A paint has its surface and needs no parent; a parent makes drawing outside work.
    EXPECT_NO_THROW(label.PaintNow());
    TWinControl parent(nullptr);
    label.SetParent(&parent);
    EXPECT_NO_THROW(label.Canvas()->FillRect(Rect(0, 0, 5, 5)));
    label.SetParent(nullptr);
}
