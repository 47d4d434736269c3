// SPDX-License-Identifier: MIT
// A gauge standing up, on screens of device pixel ratios 1 and 2, read from its pixels:
// every shape in every style. Beside it, a row of lamps of the same size: each lamp of the
// column is the row's lamp turned a quarter counterclockwise (its ink lies where the row's,
// turned, lies), its 3D fringes keep their light from the upper left, and the lamps light
// from the bottom (from the top when inverted).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "RatioScreens.h"
#include "components/Lxgauge.h"
#include "platform/qt/kit/Peer.h"
#include "platform/qt/kit/QtConvert.h"

using namespace vcl;
using lxratio::Edge;
using lxratio::ScreenOfRatio;
using namespace lx;

namespace {

// The pixels of one colour inside a box of the image: how many, where their middle lies
// and the middle of the box they fill.
struct Ink {
    long long count = 0;
    double x = 0, y = 0;  // the mean of the pixels' centres
    int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
    double Dx() const { return x - (left + right + 1) / 2.0; }
    double Dy() const { return y - (top + bottom + 1) / 2.0; }
};

Ink InkOf(const QImage& image, QRect box, QRgb colour) {
    Ink ink;
    box &= image.rect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixel(x, y) == colour) {
                ++ink.count;
                ink.x += x + 0.5;
                ink.y += y + 0.5;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    if (ink.count) ink.x /= static_cast<double>(ink.count), ink.y /= static_cast<double>(ink.count);
    return ink;
}

constexpr int kLamps = 5, kLength = 18, kSpace = 4, kAcross = 20;  // a square lamp inside the bevel

using Param = std::tuple<double, TLightShape, TLightStyle>;

class ColumnOnScreen : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        const double r = std::get<0>(GetParam());
        QScreen* screen = ScreenOfRatio(r);
        ASSERT_NE(screen, nullptr) << "the offscreen platform has no screen of ratio " << r
                                   << " (QT_QPA_PLATFORM must name screens.json)";
        window = std::make_unique<TWinControl>(nullptr);
        const QPoint at = screen->geometry().topLeft() + QPoint(40, 40);
        window->SetBounds(Clamp16(at.x()), Clamp16(at.y()), 400, 300);
        window->SetColor(clWhite);
        const auto make = [&](TLXOrientation orientation, bool invert, Integer left) {
            auto* g = new TLXGauge(window.get());
            g->SetParent(window.get());
            g->SetLXPercentOn(false);
            g->SetLXLightShape(std::get<1>(GetParam()));
            g->SetLXLightStyle(std::get<2>(GetParam()));
            g->SetLXNumLights(kLamps);
            g->SetLXLightLength(kLength);
            g->SetLXLightSpace(kSpace);
            g->SetLXValue(60);  // three of five lit
            g->SetLXOrientation(orientation);
            g->SetLXInverted(invert);
            if (orientation == loVertical)
                g->SetBounds(left, 8, kAcross, g->Height());
            else
                g->SetBounds(left, 200, g->Width(), kAcross);
            return g;
        };
        row = make(loHorizontal, false, 8);
        column = make(loVertical, false, 8);
        inverted = make(loVertical, true, 40);
        window->HandleNeeded();
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(PeerWidget(window.get())));
        QTest::qWait(5);
        for (TLXGauge* g : {row, column, inverted}) PeerWidget(g)->repaint();
    }

    // The device box of the lamp at a place along the gauge's run, with the pixel a
    // figure's outline reaches past it.
    static QRect PlaceBox(const TLXGauge& g, int place, double r) {
        const int inset = g.BevelInset();
        const int lead = inset + place * (kLength + kSpace);
        if (g.Vertical())
            return QRect(QPoint(Edge(inset, r), Edge(lead, r)),
                         QPoint(Edge(g.Width() - inset, r) - 1, Edge(lead + kLength + 1, r) - 1));
        return QRect(QPoint(Edge(lead, r), Edge(inset, r)),
                     QPoint(Edge(lead + kLength + 1, r) - 1, Edge(g.Height() - inset, r) - 1));
    }

    std::unique_ptr<TWinControl> window;
    TLXGauge *row = nullptr, *column = nullptr, *inverted = nullptr;
};

}  // namespace

TEST_P(ColumnOnScreen, LampsAreTheRowsTurnedAndLightFromTheBottom) {
    const double r = std::get<0>(GetParam());
    const TLightStyle style = std::get<2>(GetParam());
    ASSERT_EQ(column->Height(), 1 + kLamps * (kLength + kSpace) - kSpace + 1) << "sized to its lamps";
    ASSERT_EQ(column->Width(), kAcross);
    const QRgb on = ToQColor(clLime).rgb(), off = ToQColor(clRed).rgb();
    const QImage rowImage = TControlPeer::BackingImage(row)->convertToFormat(QImage::Format_RGB32);
    const QImage columnImage = TControlPeer::BackingImage(column)->convertToFormat(QImage::Format_RGB32);
    const QImage invertedImage = TControlPeer::BackingImage(inverted)->convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(columnImage.size(), QSize(Edge(column->Width(), r), Edge(column->Height(), r)));

    // Lamp 1 at the bottom of the column, at the top of the inverted one: places 2..4 lit
    // and 0..1 unlit, or the reverse; no lamp shows the other colour.
    for (int place = 0; place < kLamps; ++place) {
        const bool lit = place >= 2, litInverted = place < 3;
        const Ink onInk = InkOf(columnImage, PlaceBox(*column, place, r), on);
        const Ink offInk = InkOf(columnImage, PlaceBox(*column, place, r), off);
        EXPECT_EQ(onInk.count > 0, lit) << "place " << place;
        EXPECT_EQ(offInk.count > 0, !lit) << "place " << place;
        const Ink invertedOn = InkOf(invertedImage, PlaceBox(*inverted, place, r), on);
        const Ink invertedOff = InkOf(invertedImage, PlaceBox(*inverted, place, r), off);
        EXPECT_EQ(invertedOn.count > 0, litInverted) << "inverted, place " << place;
        EXPECT_EQ(invertedOff.count > 0, !litInverted) << "inverted, place " << place;
    }

    // The first lit lamp of the row (place 0) against the column's (place 4): the
    // column's face is the row's turned a quarter counterclockwise (right becomes up, down
    // becomes right), but for the rasteriser's rounding along the edges.
    const QRect rowBox = PlaceBox(*row, 0, r), columnBox = PlaceBox(*column, kLamps - 1, r);
    const Ink flat = InkOf(rowImage, rowBox, on);
    const Ink turned = InkOf(columnImage, columnBox, on);
    ASSERT_GT(flat.count, 0);
    ASSERT_GT(turned.count, 0);
    EXPECT_NEAR(turned.right - turned.left, flat.bottom - flat.top, 1);
    EXPECT_NEAR(turned.bottom - turned.top, flat.right - flat.left, 1);
    // Compared at the bounding boxes' corners, and a pixel either way, where the rounding of
    // an edge moves a figure's face by one; and, to show what a wrong turn looks like, with
    // the row's face turned clockwise.
    const auto differingFrom = [&](bool clockwise) {
        const int w = flat.right - flat.left + 1, h = flat.bottom - flat.top + 1;
        long long fewest = LLONG_MAX;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                long long n = 0;
                for (int y = columnBox.top(); y <= columnBox.bottom(); ++y)
                    for (int x = columnBox.left(); x <= columnBox.right(); ++x) {
                        // The row's pixel that this one is, turned back.
                        const int u = y - turned.top - dy, v = x - turned.left - dx;
                        const int fx = flat.left + (clockwise ? u : w - 1 - u);
                        const int fy = flat.top + (clockwise ? h - 1 - v : v);
                        const bool inFlat = rowBox.contains(fx, fy) && rowImage.pixel(fx, fy) == on;
                        n += (columnImage.pixel(x, y) == on) != inFlat;
                    }
                fewest = std::min(fewest, n);
            }
        return fewest;
    };
    const long long differing = differingFrom(false), wrong = differingFrom(true);
    // At ratio 2 exactly; at ratio 1 the thin slivers of the star differ most (12 of 38).
    if (r == 2.0) {
        EXPECT_EQ(differing, 0);
    }
    EXPECT_LE(differing, flat.count / 3) << "of " << flat.count << " pixels of face";
    // Where a wrong turn would show (not the figures that are the same both ways round),
    // it differs far more.
    if (wrong != differing) {
        EXPECT_LT(3 * differing, wrong) << "of " << flat.count << " pixels of face";
    }

    // The fringes are not turned: white above-left of the face when raised, gray when
    // lowered, in the column as in the row.
    if (style != lsNormal) {
        const QRgb upperLeft = ToQColor(style == lsRaised ? clWhite : clGray).rgb();
        const QRgb lowerRight = ToQColor(style == lsRaised ? clGray : clWhite).rgb();
        for (const auto& [image, gauge, place] :
             {std::tuple{&rowImage, row, 0}, std::tuple{&columnImage, column, kLamps - 1}}) {
            const QRect box = PlaceBox(*gauge, place, r);
            const Ink face = InkOf(*image, box, on);
            const Ink light = InkOf(*image, box, upperLeft), shade = InkOf(*image, box, lowerRight);
            // A shaped lamp's outline hides the fringes along some of its edges.
            if (light.count) {
                EXPECT_LT(light.x + light.y, face.x + face.y) << (gauge == row ? "row" : "column");
            }
            if (shade.count) {
                EXPECT_GT(shade.x + shade.y, face.x + face.y) << (gauge == row ? "row" : "column");
            }
            EXPECT_GT(light.count + shade.count, 0) << (gauge == row ? "row" : "column");
        }
    }
}

namespace {
std::string NameOf(const ::testing::TestParamInfo<Param>& row) {
    static const char* const shapes[] = {"Rectangle",     "RndRectangle", "Ellipse", "Triangle",   "DownTriangle",
                                         "RightTriangle", "LeftTriangle", "Diamond", "ThreePoint", "Arrow"};
    static const char* const styles[] = {"Raised", "Lowered", "Normal"};
    return "r" + std::to_string(static_cast<int>(std::get<0>(row.param))) + "_" + shapes[std::get<1>(row.param)] + "_" +
           styles[std::get<2>(row.param)];
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Ratios, ColumnOnScreen,
                         ::testing::Combine(::testing::Values(1.0, 2.0),
                                            ::testing::Values(lspRectangle, lspRndRectangle, lspEllipse, lspTriangle,
                                                              lspDownTriangle, lspRightTriangle, lspLeftTriangle,
                                                              lspDiamond, lsp3Point, lspArrow),
                                            ::testing::Values(lsRaised, lsLowered, lsNormal)),
                         NameOf);
