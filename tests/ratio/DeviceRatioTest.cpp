// SPDX-License-Identifier: MIT
// Self-drawn controls on screens of device pixel ratios 1, 1.25, 1.5 and 2 (Qt's offscreen
// platform with four screens side by side, screens.json): the backing image holds device
// pixels, every fill's edge falls on the device pixel nearest to it, neighbours meet
// without gaps or overlaps, texts are rasterised at the device's resolution without
// antialiasing, and a window moved to a screen of another ratio is drawn anew at it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "RatioScreens.h"
#include "SurfaceCompare.h"
#include "components/Lxgauge.h"
#include "components/Lxverlbl.h"
#include "platform/kit/Recording.h"
#include "platform/qt/kit/Peer.h"
#include "platform/qt/kit/QtSurface.h"

using namespace vcl;
using lxratio::Edge;
using lxratio::ScreenOfRatio;
using namespace lx;

namespace {

std::string Hex(QRgb c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08X", c);
    return buffer;
}

// A window on the screen of a ratio with a gauge of plain rectangular lamps and no texts:
// everything it draws is a fill.
class OnScreen : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        screen = ScreenOfRatio(GetParam());
        ASSERT_NE(screen, nullptr) << "the offscreen platform has no screen of ratio " << GetParam()
                                   << " (QT_QPA_PLATFORM must name screens.json)";
        window = std::make_unique<TWinControl>(nullptr);
        const QPoint at = screen->geometry().topLeft() + QPoint(40, 40);
        window->SetBounds(Clamp16(at.x()), Clamp16(at.y()), 400, 120);
        window->SetColor(clWhite);
        gauge = new TLXGauge(window.get());
        gauge->SetParent(window.get());
        gauge->SetBounds(8, 8, gauge->Width(), gauge->Height());
        gauge->SetLXCaptionOn(false);
        gauge->SetLXPercentOn(false);
        gauge->SetLXLightShape(lspRectangle);
        gauge->SetLXLightStyle(lsNormal);
        gauge->SetLXNumLights(23);
        gauge->SetLXLightLength(9);  // odd lengths and spaces fall on every fraction
        gauge->SetLXLightSpace(3);
        gauge->SetLXValue(40);
        gauge->SetBevelInner(bvLowered);
        gauge->SetBevelOuter(bvRaised);
        window->HandleNeeded();
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(PeerWidget(window.get())));
        QTest::qWait(5);
        PeerWidget(gauge)->repaint();
    }

    QScreen* screen = nullptr;
    std::unique_ptr<TWinControl> window;
    TLXGauge* gauge = nullptr;
};

}  // namespace

// The image is at the screen's ratio and as many device pixels as the gauge covers; each
// pixel holds the colour of the last fill whose snapped box covers it, so lamps, spaces
// and bevels meet exactly, with no pixel left out (none stays transparent) and none of a
// lamp painted by its neighbour. The window shows the image one to one.
TEST_P(OnScreen, FillsFallOnTheNearestDevicePixels) {
    const double r = GetParam();
    ASSERT_EQ(PeerWidget(window.get())->devicePixelRatioF(), r);
    const QImage* image = TControlPeer::BackingImage(gauge);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->devicePixelRatio(), r);
    ASSERT_EQ(image->size(), QSize(Edge(gauge->Width(), r), Edge(gauge->Height(), r)));

    TRecordingSurface rec;
    gauge->SetDrawSurface(&rec);
    gauge->PaintNow();
    gauge->SetDrawSurface(nullptr);
    QImage expected(image->size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    std::set<int> lampLefts;
    for (const TCanvasCall& call : rec.Calls) {
        ASSERT_EQ(call.Op, TCanvasOp::FillRect) << "a gauge of rectangles without texts draws fills only";
        const int l = Edge(call.Rect.Left, r), t = Edge(call.Rect.Top, r);
        const int w = Edge(call.Rect.Right, r) - l, h = Edge(call.Rect.Bottom, r) - t;
        // A fill's device size is its logical size times the ratio, to within a pixel.
        EXPECT_LT(std::abs(w - (call.Rect.Right - call.Rect.Left) * r), 1.0);
        EXPECT_LT(std::abs(h - (call.Rect.Bottom - call.Rect.Top) * r), 1.0);
        const QRgb c = ToQColor(call.Brush.Color).rgb();
        for (int y = t; y < t + h; ++y)
            for (int x = l; x < l + w; ++x)
                if (expected.rect().contains(x, y)) expected.setPixel(x, y, c);
        if (call.Rect.Right - call.Rect.Left == 9) lampLefts.insert(l);
    }
    EXPECT_EQ(lampLefts.size(), 23u);
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x) {
            ASSERT_EQ(qAlpha(image->pixel(x, y)), 255) << "a gap at device pixel " << x << "," << y;
            ASSERT_EQ(Hex(image->pixel(x, y)), Hex(expected.pixel(x, y))) << "at device pixel " << x << "," << y;
        }

    // The window's pixels are the image's, one to one, at the gauge's place.
    const QImage shown =
        PeerWidget(window.get())->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(shown.devicePixelRatio(), r);
    const QImage part = shown.copy(QRect(QPoint(Edge(8, r), Edge(8, r)), image->size()));
    QImage own = image->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    own.setDevicePixelRatio(part.devicePixelRatio());
    EXPECT_TRUE(part == own) << lxtest::FirstDifference(part, own);
}

INSTANTIATE_TEST_SUITE_P(Ratios, OnScreen, ::testing::Values(1.0, 1.25, 1.5, 2.0),
                         [](const auto& row) { return "r" + std::to_string(static_cast<int>(row.param * 100)); });

// A window moved to a screen of another ratio is drawn anew at it, without being asked.
TEST(DeviceRatioChange, AWindowMovedToAnotherScreenRepaintsAtItsRatio) {
    QScreen* one = ScreenOfRatio(1.0);
    QScreen* two = ScreenOfRatio(2.0);
    ASSERT_TRUE(one && two) << "QT_QPA_PLATFORM must name screens.json";
    TWinControl window(nullptr);
    window.SetBounds(Clamp16(one->geometry().left() + 30), Clamp16(one->geometry().top() + 30), 300, 80);
    auto* gauge = new TLXGauge(&window);
    gauge->SetParent(&window);
    gauge->SetBounds(4, 4, gauge->Width(), gauge->Height());
    window.HandleNeeded();
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(PeerWidget(&window)));
    QTest::qWait(5);
    PeerWidget(gauge)->repaint();
    ASSERT_EQ(TControlPeer::BackingImage(gauge)->devicePixelRatio(), 1.0);
    const QSize logical = TControlPeer::BackingImage(gauge)->size();

    for (QScreen* screen : {two, one}) {
        const double r = screen->devicePixelRatio();
        window.SetBounds(Clamp16(screen->geometry().left() + 30), Clamp16(screen->geometry().top() + 30), 300, 80);
        EXPECT_TRUE(QTest::qWaitFor([&] { return TControlPeer::BackingImage(gauge)->devicePixelRatio() == r; }, 2000))
            << "not repainted at " << r;
        const QImage* image = TControlPeer::BackingImage(gauge);
        EXPECT_EQ(image->size(), logical * r);
        // What the sprites made at the old ratio drew would show here: the image is what
        // QPainter draws directly at the new one.
        const auto paint = [&](TCanvas& c) {
            gauge->SetDrawSurface(c.Surface());
            gauge->PaintNow();
            gauge->SetDrawSurface(nullptr);
        };
        const QImage direct = lxtest::DrawThrough(gauge->Width(), gauge->Height(), false, paint,
                                                  QImage::Format_ARGB32_Premultiplied, nullptr, r);
        EXPECT_TRUE(*image == direct) << lxtest::FirstDifference(*image, direct);
    }
}

// A text at a ratio is set in a font of the device's size: it is no enlarged copy of the
// text at ratio 1, has about ratio squared as many inked pixels, and stays unsmoothed
// (every pixel either the text's colour or the background).
TEST(DeviceRatioText, TextIsRasterisedAtTheDevicesResolutionWithoutSmoothing) {
    const auto draw = [](TCanvas& c) {
        c.Brush()->SetColor(clWhite);
        c.FillRect(TRect{0, 0, 160, 40});
        c.Brush()->SetStyle(bsClear);
        c.Font()->SetName("Liberation Sans");
        c.Font()->SetHeight(-15);
        c.Font()->SetStyle({fsBold});
        c.Font()->SetColor(clNavy);
        c.TextOut(3, 5, "Completed: 43%");
    };
    const QRgb white = qRgb(255, 255, 255), navy = ToQColor(clNavy).rgb();
    const QImage one = lxtest::DrawThrough(160, 40, true, draw);
    long long inkOne = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x) inkOne += one.pixel(x, y) != white;
    ASSERT_GT(inkOne, 100);
    for (double r : {1.25, 1.5, 2.0}) {
        SCOPED_TRACE("ratio " + std::to_string(r));
        const QImage device = lxtest::DrawThrough(160, 40, true, draw, QImage::Format_ARGB32_Premultiplied, nullptr, r);
        ASSERT_EQ(device.size(), QSize(Edge(160, r), Edge(40, r)));
        QImage enlarged = one.scaled(device.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        long long ink = 0, other = 0, differing = 0;
        int top = device.height(), left = device.width();
        for (int y = 0; y < device.height(); ++y)
            for (int x = 0; x < device.width(); ++x) {
                const QRgb p = device.pixel(x, y);
                ink += p == navy;
                other += p != navy && p != white;
                differing += (p == navy) != (enlarged.pixel(x, y) == navy);
                if (p == navy) top = std::min(top, y), left = std::min(left, x);
            }
        EXPECT_EQ(other, 0) << "smoothed pixels";
        EXPECT_GT(double(ink), double(inkOne) * r * r * 0.6);
        EXPECT_LT(double(ink), double(inkOne) * r * r * 1.6);
        EXPECT_GT(differing, ink / 20) << "the text is an enlarged copy of the one at ratio 1";
        // The cell's corner is at the device pixel of (3, 5): the ink starts right of and below it.
        EXPECT_GE(left, Edge(3, r));
        EXPECT_GE(top, Edge(5, r));
        EXPECT_LT(top, Edge(5 + 8, r));
    }
}

// Figures are outlined inside their snapped box, with a pen the ratio widens.
TEST(DeviceRatioFigures, EllipsesAndRoundRectanglesFillTheirSnappedBox) {
    for (double r : {1.25, 1.5, 2.0}) {
        for (int kind = 0; kind < 2; ++kind) {
            SCOPED_TRACE("ratio " + std::to_string(r) + (kind ? ", round rectangle" : ", ellipse"));
            const auto draw = [&](TCanvas& c) {
                c.Brush()->SetColor(clWhite);
                c.FillRect(TRect{0, 0, 60, 40});
                c.Brush()->SetColor(clRed);
                c.Pen()->SetColor(clBlack);
                if (kind)
                    c.RoundRect(7, 5, 30, 26, 7, 7);
                else
                    c.Ellipse(7, 5, 30, 26);
            };
            const QImage image =
                lxtest::DrawThrough(60, 40, true, draw, QImage::Format_ARGB32_Premultiplied, nullptr, r);
            QRect ink;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
            EXPECT_EQ(ink, QRect(QPoint(Edge(7, r), Edge(5, r)), QPoint(Edge(30, r) - 1, Edge(26, r) - 1)));
            // Across the middle row: the outline, then the brush.
            const int y = (ink.top() + ink.bottom()) / 2;
            int pen = 0;
            while (image.pixel(ink.left() + pen, y) == qRgb(0, 0, 0)) ++pen;
            EXPECT_EQ(pen, std::max(1, static_cast<int>(std::lround(r))));
            EXPECT_EQ(image.pixel(ink.left() + pen, y), qRgb(255, 0, 0));
        }
    }
}

// A control taller than its window at ratio 1.5: the image holds the device pixels of the
// visible part, from the device pixel its corner snaps to, exactly as an image of the whole
// control at that ratio has them there, wherever it is scrolled to.
TEST(DeviceRatioVisiblePart, ThePartIsWhatTheWholeImageHoldsThere) {
    const double r = 1.5;
    QScreen* screen = ScreenOfRatio(r);
    ASSERT_NE(screen, nullptr) << "QT_QPA_PLATFORM must name screens.json";
    TWinControl window(nullptr);
    window.SetBounds(Clamp16(screen->geometry().left() + 20), Clamp16(screen->geometry().top() + 20), 240, 180);
    auto* label = new TLXVertLabel(&window);
    label->SetParent(&window);
    label->SetTransparent(false);
    label->SetColor(clWhite);
    label->Font()->SetName("Liberation Sans");
    label->Font()->SetHeight(-40);
    label->Font()->SetColor(clNavy);
    label->SetLXShadow(true);
    label->SetLXDirection(drDown);
    label->SetCaption("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // It sizes itself to its text as drawn at the ratio (a size of its own at each ratio).
    for (int i = 0; i < 3; ++i) {
        QImage scratch(Edge(label->Width(), r), Edge(label->Height(), r), QImage::Format_ARGB32_Premultiplied);
        scratch.setDevicePixelRatio(r);
        TQtSurface surface;
        surface.Begin(&scratch, QPoint(), QSize(label->Width(), label->Height()));
        label->SetDrawSurface(&surface);
        label->PaintNow();
        label->SetDrawSurface(nullptr);
    }
    ASSERT_GT(label->Height(), 600);
    // A change of layout erases the whole label in its colour, the part not on screen too.
    label->SetLXDirection(drUp);
    label->SetLXDirection(drDown);
    QImage full(Edge(label->Width(), r), Edge(label->Height(), r), QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::white);
    full.setDevicePixelRatio(r);
    {
        TQtSurface surface;
        surface.Begin(&full, QPoint(), QSize(label->Width(), label->Height()));
        label->SetDrawSurface(&surface);
        label->PaintNow();
        label->SetDrawSurface(nullptr);
    }
    window.HandleNeeded();
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(PeerWidget(&window)));
    for (int top : {0, -137, -label->Height() / 2 - 1, 180 - label->Height()}) {
        SCOPED_TRACE("at " + std::to_string(top));
        label->SetBounds(3, Clamp16(top), label->Width(), label->Height());
        QTest::qWait(5);
        PeerWidget(label)->repaint();
        const QRect visible = QRect(0, 0, label->Width(), label->Height()) & QRect(-3, -top, 240, 180);
        ASSERT_EQ(TControlPeer::BackingPart(label), visible);
        const QImage* image = TControlPeer::BackingImage(label);
        const QRect device(QPoint(Edge(visible.left(), r), Edge(visible.top(), r)),
                           QPoint(Edge(static_cast<long long>(visible.left()) + visible.width(), r) - 1,
                                  Edge(static_cast<long long>(visible.top()) + visible.height(), r) - 1));
        QImage expected = full.copy(device);
        expected.setDevicePixelRatio(r);
        EXPECT_EQ(image->size(), device.size());
        EXPECT_TRUE(*image == expected) << lxtest::FirstDifference(*image, expected);
    }
}
