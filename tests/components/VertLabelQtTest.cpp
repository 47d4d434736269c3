// SPDX-License-Identifier: MIT
// The vertical label on the Qt surface: pixels of a real window, and the erase that
// draws into the label's backing image at once.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include "components/Factor13.h"
#include "components/Lxverlbl.h"
#include "platform/qt/kit/Peer.h"

using namespace vcl;
using namespace lx;

namespace {

constexpr QRgb kBackground = qRgb(255, 255, 0);  // clYellow
constexpr QRgb kFace = qRgb(0, 0, 255);          // clBlue
constexpr QRgb kShadow = qRgb(255, 0, 0);        // clRed

// Waits until the label has taken the size it gives itself and its widget shows it.
bool SettleAt(TLXVertLabel& label, int width, int height) {
    for (int i = 0; i < 100; ++i) {
        QTest::qWait(10);
        const QWidget* w = PeerWidget(&label);
        if (w && label.Width() == width && label.Height() == height && w->width() == width && w->height() == height) {
            QTest::qWait(20);  // the paint at the final size
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(VertLabelOnScreen, ShadowBeneathTheFaceOverTheParentsBackground) {
    TWinControl window(nullptr);
    window.SetBounds(0, 0, 160, 90);
    window.SetColor(clYellow);
    auto* label = new TLXVertLabel(&window);
    label->SetParent(&window);
    label->SetBounds(10, 10, 65, 17);
    label->Font()->SetName("Liberation Sans");
    label->Font()->SetHeight(-27);
    label->Font()->SetStyle({fsBold});
    label->Font()->SetColor(clBlue);
    label->SetLXShadow(true);
    label->SetLXShadowColor(clRed);
    label->SetCaption("HT");
    ASSERT_TRUE(label->Transparent());

    // The size the label will give itself, measured with the same fonts.
    TCanvas measure;
    measure.SetSurface(MeasuringSurface());
    measure.SetFont(label->Font());
    const TPoint extent = measure.TextExtent("HT");
    const int width = static_cast<int>(Factor13(extent.X));
    const int height = static_cast<int>(Factor13(extent.Y));

    window.HandleNeeded();
    window.Show();
    ASSERT_TRUE(SettleAt(*label, width, height));
    QWidget* top = PeerWidget(label)->parentWidget();
    ASSERT_NE(top, nullptr);
    const QImage image = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_GE(image.width(), 10 + width);
    ASSERT_GE(image.height(), 10 + height);

    const QRect area(10, 10, width, height);
    int face = 0, shadow = 0, background = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xFF000000u;
            if (!area.contains(x, y)) {
                ASSERT_EQ(p, kBackground) << "outside the label at " << x << ", " << y;
                continue;
            }
            // No antialiasing: every pixel is one of the three colours.
            ASSERT_TRUE(p == kBackground || p == kFace || p == kShadow) << "at " << x << ", " << y;
            if (p == kFace) {
                ++face;
                // The shadow lies beneath: 3 right and 3 down from the face there is
                // shadow, or more face covering it.
                if (area.contains(x + 3, y + 3)) {
                    const QRgb below = image.pixel(x + 3, y + 3) | 0xFF000000u;
                    EXPECT_TRUE(below == kFace || below == kShadow) << "no shadow below " << x << ", " << y;
                }
            } else if (p == kShadow) {
                ++shadow;
                // Every visible bit of shadow is the displaced face shape.
                EXPECT_EQ(image.pixel(x - 3, y - 3) | 0xFF000000u, kFace) << "stray shadow at " << x << ", " << y;
            } else {
                ++background;
            }
        }
    }
    // Bold 27-pixel capitals: solid stems, a visible shadow edge, and the parent's colour
    // through the transparent label around the glyphs.
    EXPECT_GT(face, 150);
    EXPECT_GT(shadow, 40);
    EXPECT_GT(background, width * height / 3);
    EXPECT_EQ(image.pixel(10, 10) | 0xFF000000u, kBackground);
}

TEST(VertLabelOnScreen, AnOpaqueLabelIsErasedAtOnceWhenItsLayoutChanges) {
    TWinControl window(nullptr);
    auto* label = new TLXVertLabel(&window);
    label->SetParent(&window);
    label->SetTransparent(false);
    label->SetColor(clRed);
    label->SetBounds(0, 0, 30, 12);
    label->SetLXDirection(drDown);  // before any paint
    const QImage* image = TControlPeer::BackingImage(label);
    ASSERT_EQ(image->size(), QSize(30, 12));
    for (QPoint p : {QPoint(0, 0), QPoint(29, 11), QPoint(15, 6)}) EXPECT_EQ(image->pixel(p), qRgb(255, 0, 0));

    label->SetTransparent(true);
    label->SetColor(clLime);
    label->SetLXSqueeze(5);  // a transparent label leaves its image alone
    EXPECT_EQ(TControlPeer::BackingImage(label)->pixel(15, 6), qRgb(255, 0, 0));
}
