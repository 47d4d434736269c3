// SPDX-License-Identifier: MIT
// A part of a gauge painted alone (an update rectangle, or the part a window leaves
// visible) holds the same device pixels as the whole gauge painted at once, for every lamp
// shape and style at ratios 1, 1.25, 1.5 and 2; and the visible part of an opaque vertical
// label holds its colour where the whole label does.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <tuple>

#include "RatioScreens.h"
#include "SurfaceCompare.h"
#include "components/Lxgauge.h"
#include "components/Lxverlbl.h"
#include "platform/qt/kit/Peer.h"

using namespace vcl;
using lxratio::Edge;
using lxratio::ScreenOfRatio;
using namespace lx;

namespace {

// A logical rectangle's device pixels.
QRect DeviceRect(const QRect& logical, double r) {
    const int l = Edge(logical.left(), r), t = Edge(logical.top(), r);
    return QRect(l, t, Edge(static_cast<long long>(logical.left()) + logical.width(), r) - l,
                 Edge(static_cast<long long>(logical.top()) + logical.height(), r) - t);
}

// Ratio, shape, style, and lamps: the demonstration's (ten of 10 pixels, 4 apart, in a gauge
// 21 high) or odd sizes that fall on every fraction of a device pixel.
using TPartCase = std::tuple<double, int, int, bool>;

class PartOfAGauge : public ::testing::TestWithParam<TPartCase> {
protected:
    void SetUp() override {
        r = std::get<0>(GetParam());
        QScreen* screen = ScreenOfRatio(r);
        ASSERT_NE(screen, nullptr) << "QT_QPA_PLATFORM must name screens.json";
        window = std::make_unique<TWinControl>(nullptr);
        const QPoint at = screen->geometry().topLeft() + QPoint(30, 30);
        window->SetBounds(Clamp16(at.x()), Clamp16(at.y()), 420, 100);
        window->SetColor(clWhite);
        gauge = new TLXGauge(window.get());
        gauge->SetParent(window.get());
        gauge->SetLXLightShape(static_cast<TLightShape>(std::get<1>(GetParam())));
        gauge->SetLXLightStyle(static_cast<TLightStyle>(std::get<2>(GetParam())));
        const bool odd = std::get<3>(GetParam());
        gauge->SetLXNumLights(odd ? 9 : 10);
        gauge->SetLXLightLength(odd ? 13 : 10);
        gauge->SetLXLightSpace(odd ? 3 : 4);
        gauge->SetHeight(odd ? 27 : 21);
        gauge->SetLXValue(56);
        gauge->SetLXCaption("Done:");
        gauge->SetBevelInner(bvLowered);
        gauge->SetBounds(7, 9, gauge->Width(), gauge->Height());
        window->HandleNeeded();
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(PeerWidget(window.get())));
        QTest::qWait(5);
        for (int i = 0; i < 2; ++i) {  // it sizes itself, and its widget follows after the paint
            PeerWidget(gauge)->repaint();
            QTest::qWait(5);
        }
        whole = *TControlPeer::BackingImage(gauge);
        ASSERT_EQ(whole.size(), QSize(Edge(gauge->Width(), r), Edge(gauge->Height(), r)));
    }

    double r = 1;
    std::unique_ptr<TWinControl> window;
    TLXGauge* gauge = nullptr;
    QImage whole;
};

TEST_P(PartOfAGauge, AnUpdateRectanglePaintsWhatTheWholePaintHasThere) {
    std::mt19937 random(static_cast<unsigned>(std::get<1>(GetParam()) * 31 + std::get<2>(GetParam()) * 7 + int(r * 4) +
                                              (std::get<3>(GetParam()) ? 1000 : 0)));
    const int w = gauge->Width(), h = gauge->Height();
    for (int i = 0; i < 12; ++i) {
        const int left = int(random() % unsigned(w - 1)), top = int(random() % unsigned(h - 1));
        const QRect part(left, top, 1 + int(random() % unsigned(w - left)), 1 + int(random() % unsigned(h - top)));
        SCOPED_TRACE("update rectangle " + std::to_string(part.x()) + "," + std::to_string(part.y()) + " " +
                     std::to_string(part.width()) + "x" + std::to_string(part.height()));
        // What the image held there is spoilt first, so that only the part's paint can
        // have put the right pixels back.
        auto* image = const_cast<QImage*>(TControlPeer::BackingImage(gauge));
        const QRect device = DeviceRect(part, r) & image->rect();
        for (int y = device.top(); y <= device.bottom(); ++y)
            for (int x = device.left(); x <= device.right(); ++x) image->setPixel(x, y, 0xFFFF00FFu);
        PeerWidget(gauge)->repaint(part);
        image = const_cast<QImage*>(TControlPeer::BackingImage(gauge));
        ASSERT_EQ(image->size(), whole.size());
        const QImage got = image->copy(device), expected = whole.copy(device);
        EXPECT_TRUE(got == expected) << lxtest::FirstDifference(got, expected);
    }
}

TEST_P(PartOfAGauge, AVisiblePartHoldsWhatTheWholeHasThere) {
    for (QPoint at : {QPoint(-37, 9), QPoint(-101, -5), QPoint(420 - gauge->Width() + 53, 100 - gauge->Height() + 11),
                      QPoint(-3, 100 - gauge->Height() + 7)}) {
        SCOPED_TRACE("at " + std::to_string(at.x()) + "," + std::to_string(at.y()));
        gauge->SetBounds(Clamp16(at.x()), Clamp16(at.y()), gauge->Width(), gauge->Height());
        QTest::qWait(5);
        PeerWidget(gauge)->repaint();
        const QRect visible = QRect(0, 0, gauge->Width(), gauge->Height()) & QRect(-at, QSize(420, 100));
        ASSERT_EQ(TControlPeer::BackingPart(gauge), visible);
        const QImage* image = TControlPeer::BackingImage(gauge);
        const QRect device = DeviceRect(visible, r);
        QImage expected = whole.copy(device);
        expected.setDevicePixelRatio(r);
        ASSERT_EQ(image->size(), device.size());
        EXPECT_TRUE(*image == expected) << lxtest::FirstDifference(*image, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(ShapesStylesRatios, PartOfAGauge,
                         ::testing::Combine(::testing::Values(1.0, 1.25, 1.5, 2.0), ::testing::Range(0, 10),
                                            ::testing::Range(0, 3), ::testing::Bool()),
                         [](const auto& row) {
                             return "Ratio" + std::to_string(int(std::get<0>(row.param) * 100)) + "Shape" +
                                    std::to_string(std::get<1>(row.param)) + "Style" +
                                    std::to_string(std::get<2>(row.param)) +
                                    (std::get<3>(row.param) ? "OddLamps" : "DemoLamps");
                         });

// An opaque vertical label moved partly out of its window: the part it shows holds the
// label's colour wherever the whole label painted at once does, text cells or not.
TEST(PartOfALabel, AnOpaqueLabelKeepsItsColourWhenPartlyVisible) {
    for (double r : {1.0, 1.5}) {
        SCOPED_TRACE("ratio " + std::to_string(r));
        QScreen* screen = ScreenOfRatio(r);
        ASSERT_NE(screen, nullptr);
        TWinControl window(nullptr);
        window.SetBounds(Clamp16(screen->geometry().left() + 20), Clamp16(screen->geometry().top() + 20), 200, 260);
        window.SetColor(clWhite);
        auto* label = new TLXVertLabel(&window);
        label->SetParent(&window);
        label->SetTransparent(false);
        label->SetColor(clYellow);
        label->Font()->SetName("Liberation Sans");
        label->Font()->SetHeight(-24);
        label->SetLXDirection(drDown);
        label->SetCaption("Partly");
        label->SetBounds(10, 10, label->Width(), label->Height());
        window.HandleNeeded();
        window.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(PeerWidget(&window)));
        for (int i = 0; i < 3; ++i) {  // it sizes itself, and its widget follows after the paint
            PeerWidget(label)->repaint();
            QTest::qWait(5);
        }
        const QImage full = *TControlPeer::BackingImage(label);
        ASSERT_EQ(full.size(), QSize(Edge(label->Width(), r), Edge(label->Height(), r)));
        for (QPoint at : {QPoint(-9, 10), QPoint(10, 260 - label->Height() / 2), QPoint(-5, -17)}) {
            SCOPED_TRACE("at " + std::to_string(at.x()) + "," + std::to_string(at.y()));
            label->SetBounds(Clamp16(at.x()), Clamp16(at.y()), label->Width(), label->Height());
            QTest::qWait(5);
            PeerWidget(label)->repaint();
            const QRect visible = QRect(0, 0, label->Width(), label->Height()) & QRect(-at, QSize(200, 260));
            ASSERT_EQ(TControlPeer::BackingPart(label), visible);
            const QImage* image = TControlPeer::BackingImage(label);
            QImage expected = full.copy(DeviceRect(visible, r));
            expected.setDevicePixelRatio(r);
            ASSERT_EQ(image->size(), expected.size());
            EXPECT_TRUE(*image == expected) << lxtest::FirstDifference(*image, expected);
        }
    }
}

}  // namespace
