// SPDX-License-Identifier: MIT
// The gauge on the Qt side: a gauge painting itself in an offscreen window and into its
// backing image. The Qt surface's own pixel conventions are tested with the platform.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "GaugeProbe.h"
#include "platform/qt/kit/Peer.h"
#include "platform/qt/kit/QtSurface.h"

using namespace lx;
using vcl::TColor;

namespace {

QRgb Rgb(TColor color) {
    const vcl::Longint v = vcl::ColorToRGB(color);
    return qRgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

class GaugeWindow : public ::testing::Test {
protected:
    GaugeWindow() {
        form = std::make_unique<vcl::TWinControl>(nullptr);
        form->SetBounds(0, 0, 400, 60);
        gauge = new TProbeGauge(form.get());  // owned and freed by the form
        gauge->SetParent(form.get());
        gauge->SetBounds(10, 10, 149, 21);
    }

    void Open() {
        form->HandleNeeded();
        form->Show();
        ASSERT_NE(form->Peer(), nullptr);
        ASSERT_NE(gauge->Peer(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(PeerWidget(form.get())));
    }

    QWidget* Widget() const { return PeerWidget(gauge); }

    // Lets the paints and the resize they request run until the widget has width w.
    bool SettlesAt(int w) {
        for (int i = 0; i < 200 && !(Widget()->width() == w && gauge->Width() == w); ++i) QTest::qWait(10);
        QTest::qWait(20);
        return Widget()->width() == w && gauge->Width() == w;
    }

    QImage Grab() const { return Widget()->grab().toImage(); }

    std::unique_ptr<vcl::TWinControl> form;
    TProbeGauge* gauge = nullptr;
};

}  // namespace

TEST_F(GaugeWindow, PaintsLampsBevelsAndSizesItself) {
    gauge->SetLXPercentOn(false);
    gauge->SetLXValue(50);
    Open();
    ASSERT_TRUE(SettlesAt(138)) << "width " << Widget()->width();

    const QImage img = Grab();
    ASSERT_EQ(img.width(), 138);
    ASSERT_EQ(img.height(), 21);
    for (int k = 0; k < 10; ++k) {
        const int left = 1 + 14 * k;
        EXPECT_EQ(At(img, left + 5, 10), Rgb(k < 5 ? vcl::clLime : vcl::clRed)) << "lamp " << k + 1;
        // Flat fills: the lamp's own corners carry its colour, no outline.
        EXPECT_EQ(At(img, left, 1), Rgb(k < 5 ? vcl::clLime : vcl::clRed)) << "lamp " << k + 1;
        EXPECT_EQ(At(img, left + 9, 19), Rgb(k < 5 ? vcl::clLime : vcl::clRed)) << "lamp " << k + 1;
        if (k < 9) {
            EXPECT_EQ(At(img, left + 10, 10), Rgb(vcl::clBtnFace)) << "gap after lamp " << k + 1;
            EXPECT_EQ(At(img, left + 13, 10), Rgb(vcl::clBtnFace)) << "gap after lamp " << k + 1;
        }
    }
    // Raised outer bevel.
    EXPECT_EQ(At(img, 0, 10), Rgb(vcl::clBtnHighlight));
    EXPECT_EQ(At(img, 60, 0), Rgb(vcl::clBtnHighlight));
    EXPECT_EQ(At(img, 137, 10), Rgb(vcl::clBtnShadow));
    EXPECT_EQ(At(img, 60, 20), Rgb(vcl::clBtnShadow));

    // Settled: a further paint assigns nothing and draws the same.
    gauge->ResetCounters();
    Widget()->repaint();
    EXPECT_EQ(gauge->BoundsCalls, 0);
    EXPECT_EQ(Widget()->width(), 138);
    EXPECT_EQ(Grab(), img);
}

TEST_F(GaugeWindow, GrowsToFitTheReadOutAndRaisedLamps) {
    gauge->SetLXValue(100);
    gauge->SetLXLightStyle(lsRaised);
    gauge->SetLXLightShape(lspEllipse);
    gauge->SetBevelInner(vcl::bvLowered);
    vcl::TQtSurface measure;
    vcl::TCanvas canvas;
    canvas.SetSurface(&measure);
    canvas.SetFont(gauge->LXPercentFont());
    const int readOut = canvas.TextWidth("100%");
    ASSERT_GT(readOut, 0);
    const int width = 2 + readOut + 4 + 136 + 2;
    Open();
    ASSERT_TRUE(SettlesAt(width)) << "width " << Widget()->width() << ", expected " << width;

    const QImage img = Grab();
    ASSERT_EQ(img.width(), width);
    const int first = 2 + readOut + 4;
    for (int k = 0; k < 10; ++k) {
        const int left = first + 14 * k;
        EXPECT_EQ(At(img, left + 5, 10), Rgb(vcl::clLime)) << "lamp " << k + 1;
        // The face's outline is the background colour; the corner outside the ellipse
        // shows the shadow passes' background too.
        EXPECT_EQ(At(img, left + 1, 2), Rgb(vcl::clBtnFace)) << "lamp " << k + 1;
    }
    // Inner lowered bevel inside the outer raised one.
    EXPECT_EQ(At(img, 1, 10), Rgb(vcl::clBtnShadow));
    EXPECT_EQ(At(img, width - 2, 10), Rgb(vcl::clBtnHighlight));

    gauge->ResetCounters();
    Widget()->repaint();
    EXPECT_EQ(gauge->BoundsCalls, 0);
}

TEST(GaugeBackingImage, ExtremesPaintWithoutAWindow) {
    struct Case {
        const char* name;
        vcl::Integer lights, length, height;
        int width;
    };
    for (const Case c : {Case{"MostLamps", 32767, 10, 21, 32767}, Case{"LongestLamp", 10, 32767, 21, 32767},
                         Case{"ZeroHeight", 10, 10, 0, 138}, Case{"NegativeHeight", 10, 10, -5, 138},
                         Case{"TallestControl", 3, 10, 32767, 40}}) {
        TLXGauge g(nullptr);
        g.SetLXPercentOn(false);
        g.SetLXLightShape(lspArrow);
        g.SetLXLightStyle(lsLowered);
        g.SetLXNumLights(c.lights);
        g.SetLXLightLength(c.length);
        g.SetHeight(c.height);
        g.PaintNow();
        g.PaintNow();
        EXPECT_EQ(g.Width(), c.width) << c.name;
    }
}
