// SPDX-License-Identifier: MIT
// The demonstration window on screens of fractional device pixel ratios: every label sized
// to its text holds all of its text's ink, and the gauge keeps the gap between its caption
// and its read-out (texts drawn at a ratio are set in the device's font, whose advances are
// not the logical ones times the ratio).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <optional>
#include <string>

#include "RatioScreens.h"
#include "demo/Unit1.h"
#include "platform/app/StdCtrls.h"
#include "platform/qt/kit/Peer.h"
#include "platform/qt/kit/QtSurface.h"

using namespace vcl;
using lxratio::ScreenOfRatio;

namespace {

int Device(double logical, double ratio) { return static_cast<int>(std::floor(logical * ratio + 0.5)); }

bool Ink(QRgb c) { return qGray(c) < 80; }

// The device columns a text's dark ink covers when drawn at (0, 0) at the ratio, on white.
std::optional<std::pair<int, int>> InkColumns(const TFont* font, const String& text, double ratio) {
    QImage image(Device(40 + 20.0 * static_cast<double>(text.size()), ratio), Device(80, ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    image.setDevicePixelRatio(ratio);
    TQtSurface surface;
    surface.Begin(&image);
    TCanvas canvas;
    canvas.SetSurface(&surface);
    canvas.SetFont(font);
    canvas.Font()->SetColor(clBlack);
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextOut(0, 0, text);
    surface.End();
    std::optional<std::pair<int, int>> columns;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (Ink(image.pixel(x, y))) {
                if (!columns) columns = std::pair{x, x};
                columns->second = x;
                break;
            }
    return columns;
}

// The widest run of inkless device columns between the first and the last inked one, in
// the rows of image between top and bottom.
int WidestGap(const QImage& image, int top, int bottom) {
    int first = -1, last = -1;
    std::vector<bool> inked(static_cast<size_t>(image.width()));
    for (int x = 0; x < image.width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (Ink(image.pixel(x, y))) {
                inked[static_cast<size_t>(x)] = true;
                if (first < 0) first = x;
                last = x;
                break;
            }
    int widest = 0, run = 0;
    for (int x = first; x >= 0 && x <= last; ++x) {
        run = inked[static_cast<size_t>(x)] ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return widest;
}

class DemoAtRatio : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        if (!Application) new TApplication();
        Application->CreateForm(Form1);
        ASSERT_NE(Form1, nullptr);
        Form1->Show();
        Settle();
    }
    void TearDown() override {
        delete Form1;
        Form1 = nullptr;
    }
    static void Settle() {
        for (int i = 0; i < 4; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(5);
        }
    }
    // Moves the window onto the screen of the ratio.
    void MoveTo(double ratio) {
        QScreen* screen = ScreenOfRatio(ratio);
        ASSERT_NE(screen, nullptr) << "QT_QPA_PLATFORM must name screens.json";
        QWidget* window = PeerWidget(Form1)->window();
        window->setScreen(screen);
        window->move(screen->geometry().topLeft() + QPoint(10, 10));
        Settle();
        ASSERT_EQ(PeerWidget(Form1)->devicePixelRatioF(), ratio);
    }
    // The gap between the gauge's caption and its read-out, in device pixels.
    static int GaugeGap() {
        lx::TLXGauge* gauge = Form1->lxgDemo;
        PeerWidget(gauge)->repaint();
        const QImage* image = TControlPeer::BackingImage(gauge);
        if (!image || image->isNull()) return -1;
        // Only the texts are black; the lamps are to the right of both.
        const double r = image->devicePixelRatio();
        const int lamps = Device(gauge->Width() - 10.0 * 14 - 4, r);  // left of the ten lamps
        return WidestGap(image->copy(0, 0, lamps, image->height()), Device(3, r), image->height() - Device(3, r));
    }
};

TEST_P(DemoAtRatio, EveryLabelHoldsItsTextsInkAndTheGaugeItsGap) {
    const double r = GetParam();
    const int gapAtOne = GaugeGap();
    ASSERT_GT(gapAtOne, 2);
    MoveTo(r);
    int labels = 0;
    for (int i = 0; i < Form1->ComponentCount(); ++i) {
        const auto* label = dynamic_cast<const TLabel*>(Form1->Components(i));
        if (!label || label->DisplayText().empty()) continue;
        ++labels;
        SCOPED_TRACE(label->Name() + " \"" + label->DisplayText() + "\"");
        const auto ink = InkColumns(label->Font(), label->DisplayText(), r);
        ASSERT_TRUE(ink.has_value());
        EXPECT_GE(ink->first, 0);
        EXPECT_LT(ink->second, Device(label->Width(), r)) << "the last inked column is outside the label";
    }
    EXPECT_EQ(labels, 16);  // every label of the window was looked at
    // The gap was worked out on logical pixels; at the ratio it is that many logical pixels
    // to within a device pixel.
    EXPECT_LE(std::abs(GaugeGap() - gapAtOne * r), 1.0) << "gap at ratio 1: " << gapAtOne;
}

INSTANTIATE_TEST_SUITE_P(Ratios, DemoAtRatio, ::testing::Values(1.25, 1.5, 2.0),
                         [](const auto& row) { return "Ratio" + std::to_string(int(row.param * 100)); });

}  // namespace
