// SPDX-License-Identifier: MIT
// Controls larger than their window: the backing image holds only the part that can be
// seen, and that part shows exactly what a full-size image of the control has there,
// wherever the control is moved (scrolled) to, beyond 8192 pixels too.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "components/Lxgauge.h"
#include "components/Lxverlbl.h"
#include "platform/qt/kit/Peer.h"
#include "platform/qt/kit/QtSurface.h"

using namespace vcl;
using namespace lx;

namespace {

constexpr QSize kWindow(240, 180);

std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first at " + std::to_string(x) + "," + std::to_string(y) +
                       " of the part: " + std::to_string(a.pixel(x, y)) + " against " + std::to_string(b.pixel(x, y));
    return "none";
}

// The whole control drawn by the same paint on an image of its full size that starts
// with what the control's own image holds before the paint.
QImage FullImage(TControl& control, QColor background) {
    QImage full(control.Width(), control.Height(), QImage::Format_ARGB32_Premultiplied);
    full.fill(background);
    TQtSurface surface;
    surface.Begin(&full);
    control.SetDrawSurface(&surface);
    control.PaintNow();
    control.SetDrawSurface(nullptr);
    surface.End();
    return full;
}

// A window of kWindow's size holding one control that is larger than it.
class LargeControl : public ::testing::Test {
protected:
    LargeControl() : window(std::make_unique<TWinControl>(nullptr)) {
        window->SetBounds(0, 0, kWindow.width(), kWindow.height());
    }

    void Open() {
        window->HandleNeeded();
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(PeerWidget(window.get())));
    }

    // Places the control at (left, top) of the window, lets it paint on screen, and checks
    // that its image holds exactly its visible part, drawn as the full image has it.
    void ExpectVisiblePartAt(TControl& control, const QImage& full, int left, int top) {
        SCOPED_TRACE("at " + std::to_string(left) + "," + std::to_string(top));
        control.SetBounds(Clamp16(left), Clamp16(top), control.Width(), control.Height());
        QWidget* widget = PeerWidget(&control);
        QTest::qWait(5);
        widget->repaint();
        const QRect visible = QRect(0, 0, control.Width(), control.Height()) & QRect(QPoint(-left, -top), windowSize);
        ASSERT_FALSE(visible.isEmpty());
        EXPECT_EQ(TControlPeer::BackingPart(&control), visible);
        const QImage* image = TControlPeer::BackingImage(&control);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(*image == full.copy(visible)) << FirstDifference(*image, full.copy(visible));
        // And what the window shows there.
        const QImage shown = PeerWidget(window.get())->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage expected = full.copy(visible).convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(shown.copy(visible.translated(left, top)) == expected)
            << "on screen: " << FirstDifference(shown.copy(visible.translated(left, top)), expected);
        // A paint that exposes a strip paints that strip only: the rest of the image keeps
        // what it held (here, for the time of the check, a colour no paint draws).
        const QRect strip(visible.left(), visible.top() + visible.height() / 3, visible.width(), 7);
        const QRect inImage = (strip & visible).translated(-visible.topLeft());
        QImage& held = *const_cast<QImage*>(TControlPeer::BackingImage(&control));
        const QImage saved = held.copy();
        QImage marked = held.copy();
        marked.fill(Qt::magenta);
        for (int y = inImage.top(); y <= inImage.bottom(); ++y)
            for (int x = inImage.left(); x <= inImage.right(); ++x) marked.setPixel(x, y, held.pixel(x, y));
        held = marked;
        widget->repaint(strip);
        EXPECT_EQ(TControlPeer::BackingPart(&control), visible);
        const QImage after = TControlPeer::BackingImage(&control)->copy();
        EXPECT_TRUE(after.copy(inImage) == full.copy(strip & visible)) << "strip";
        EXPECT_TRUE(after == marked) << "painted outside the strip: " << FirstDifference(after, marked);
        held = saved;
    }

    std::unique_ptr<TWinControl> window;
    QSize windowSize = kWindow;
};

}  // namespace

// A vertical label far taller than 8192 pixels, stacked downwards, shown at its top, in
// its middle and scrolled to its end.
TEST_F(LargeControl, TallLabelDrawsWhereverItIsScrolledTo) {
    auto* label = new TLXVertLabel(window.get());
    label->SetParent(window.get());
    label->SetTransparent(false);
    label->SetColor(clWhite);
    label->Font()->SetName("Liberation Sans");
    label->Font()->SetHeight(-100);
    label->Font()->SetColor(clNavy);
    label->SetLXShadow(true);
    label->SetLXDirection(drDown);
    std::string caption;
    for (int i = 0; i < 255; ++i) caption += static_cast<char>('A' + i % 26);
    label->SetCaption(caption);
    for (int i = 0; i < 3; ++i) label->PaintNow();  // it sizes itself
    ASSERT_GT(label->Height(), 3 * 8192);
    // A change of layout erases the whole label in its colour, the part not on screen too.
    label->SetLXDirection(drUp);
    label->SetLXDirection(drDown);
    const QImage full = FullImage(*label, Qt::white);
    Open();
    const int end = kWindow.height() - label->Height();
    for (int top : {0, -label->Height() / 2 - 37, end + 5, end}) ExpectVisiblePartAt(*label, full, 3, top);
    // A taller window shows more of it.
    windowSize = QSize(kWindow.width(), kWindow.height() + 150);
    window->SetBounds(0, 0, Clamp16(windowSize.width()), Clamp16(windowSize.height()));
    QTest::qWait(20);
    ExpectVisiblePartAt(*label, full, 3, end + 150);
}

// Gauges of every lamp shape at the greatest height, and one wider than 8192 pixels,
// moved across the window: each shows what its full image has there, and the lamps that
// lie outside the window are skipped before they are drawn.
TEST_F(LargeControl, TallAndWideGaugesDrawTheirVisiblePart) {
    struct Case {
        const char* name;
        TLightShape shape;
        TLightStyle style;
        Integer lights, length, height;
    };
    const Case cases[] = {
        {"TallRectangles", lspRectangle, lsRaised, 6, 10, 32767},
        {"TallRoundRects", lspRndRectangle, lsRaised, 6, 10, 32767},
        {"TallEllipses", lspEllipse, lsLowered, 6, 10, 32767},
        {"TallArrows", lspArrow, lsNormal, 6, 10, 32767},
        {"WideEllipses", lspEllipse, lsRaised, 900, 10, 40},
        {"WideTriangles", lspTriangle, lsNormal, 900, 10, 40},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* gauge = new TLXGauge(window.get());
        gauge->SetParent(window.get());
        gauge->SetLXLightShape(c.shape);
        gauge->SetLXLightStyle(c.style);
        gauge->SetLXNumLights(c.lights);
        gauge->SetLXLightLength(c.length);
        gauge->SetLXCaptionOn(true);
        gauge->SetLXCaption("Tall");
        gauge->SetLXValue(40);
        gauge->SetBounds(0, 0, 10, c.height);
        for (int i = 0; i < 3; ++i) gauge->PaintNow();  // it sizes itself
        const QImage full = FullImage(*gauge, Qt::transparent);
        ExpectVisiblePartAt(*gauge, full, 4, 0);
        ExpectVisiblePartAt(*gauge, full, -(gauge->Width() / 2), -(gauge->Height() / 2));
        ExpectVisiblePartAt(*gauge, full, kWindow.width() - gauge->Width(), kWindow.height() - gauge->Height());

        // Shown at its start, the lamps beyond the window's right edge are each skipped.
        gauge->SetBounds(0, 0, gauge->Width(), gauge->Height());
        QTest::qWait(5);
        TQtSurface* surface = TControlPeer::Surface(gauge);
        surface->ResetCounters();
        PeerWidget(gauge)->repaint();
        const int passes = c.style == lsNormal ? 1 : 3;
        const int lampsBeyond = c.lights - (kWindow.width() / (c.length + 4) + 1);
        if (lampsBeyond > 0) {
            EXPECT_GE(surface->Counters().SkippedOutsideClip, static_cast<long long>(lampsBeyond) * passes);
        }
        delete gauge;
    }
}
