// The two controls on the Qt surface's fast path: it draws repeated figures and texts from
// sprites and writes plain fills straight into the image. Every pixel must come out as
// QPainter draws it directly (the reference is the same surface with sprites switched
// off), and a settled paint must draw every lamp and text from the fast path.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <vector>

#include "SurfaceCompare.h"
#include "components/Lxgauge.h"
#include "components/Lxverlbl.h"
#include "platform/kit/Recording.h"
#include "platform/qt/kit/QtSurface.h"
#include "platform/qt/kit/Sprites.h"

using namespace lx;
using lxtest::ExpectSame;

namespace {

constexpr TLightShape kShapes[] = {lspRectangle,    lspRndRectangle, lspEllipse, lspTriangle, lspDownTriangle,
                                   lspRightTriangle, lspLeftTriangle, lspDiamond, lsp3Point,   lspArrow};
constexpr TLightStyle kStyles[] = {lsRaised, lsLowered, lsNormal};
// Device pixel ratios: the sprites hold device pixels, and must match direct drawing at each.
constexpr double kRatios[] = {1.0, 2.0};

}  // namespace

// Whole gauges: every shape in every style, lamps lit and unlit, with both texts.
TEST(SurfaceSprites, GaugePaintsAreIdentical) {
    for (double ratio : kRatios)
    for (TLightShape shape : kShapes) {
        for (TLightStyle style : kStyles) {
            TLXGauge g(nullptr);
            g.SetLXLightShape(shape);
            g.SetLXLightStyle(style);
            g.SetLXCaptionOn(true);
            g.SetLXCaption("Completed:");
            g.SetLXCaptionStyle(style);
            g.SetLXPercentStyle(style);
            g.SetLXValue(50);
            g.SetLXNumLights(20);
            g.SetLXLightLength(9);  // odd lengths put the midpoints on half pixels
            g.SetLXLightSpace(3);
            g.SetBevelInner(vcl::bvLowered);
            g.PaintNow();  // let it size itself
            const auto paint = [&](vcl::TCanvas& c) {
                g.SetDrawSurface(c.Surface());
                g.PaintNow();
                static_cast<vcl::TQtSurface*>(c.Surface())->ResetCounters();
                g.PaintNow();  // the second paint draws from the sprites the first one made
                g.SetDrawSurface(nullptr);
            };
            const std::string name = "shape " + std::to_string(shape) + ", style " + std::to_string(style) +
                                     ", ratio " + std::to_string(ratio);
            const vcl::TQtSurfaceCounters settled =
                ExpectSame(g.Width(), g.Height(), paint, name, QImage::Format_ARGB32_Premultiplied, ratio);
            // Every pass of every lamp and text comes from the fast path, and nothing new is
            // rasterised: the panel's nine fills (two bevels of four, the background), the
            // lamps as fills or sprites, the caption and the read-out as text sprites.
            const int passes = style == lsNormal ? 1 : 3;
            const int lampFills = shape == lspRectangle ? 20 * passes : 0;
            EXPECT_EQ(settled.DirectFills, 9 + lampFills) << name;
            EXPECT_EQ(settled.FigureSprites, 20 * passes - lampFills) << name;
            EXPECT_EQ(settled.TextSprites, 2 * passes) << name;
            EXPECT_EQ(settled.SpritesMade, 0) << name;
        }
    }
}

// Single figures moved by many whole-pixel offsets, some reaching over the image's edges,
// with lamp sizes from tiny to large, odd and even.
TEST(SurfaceSprites, FiguresAreIdenticalAtEveryOffset) {
    struct Size {
        int w, h;
    };
    for (double ratio : kRatios)
    for (TLightShape shape : kShapes) {
        for (const Size s : {Size{3, 3}, Size{8, 17}, Size{9, 16}, Size{25, 40}}) {
            for (TLightStyle style : kStyles) {
                const auto draw = [&](vcl::TCanvas& c) {
                    c.Pen()->SetColor(vcl::clBtnFace);
                    // From half outside the top-left edges, through touching them, to half
                    // outside the bottom-right ones.
                    std::vector<int> xs{-s.w / 2, 0, 110 - s.w, 110 - s.w / 2}, ys{-s.h / 2, 0, 55 - s.h, 55 - s.h / 2};
                    for (int x = 1; x < 110; x += 11) xs.push_back(x);
                    for (int y = 1; y < 55; y += 13) ys.push_back(y);
                    for (int y : ys) {
                        for (int x : xs) {
                            const TLampPasses passes = TLXGauge::LampPassesOf(
                                style, x, 0, static_cast<vcl::Integer>(s.h), static_cast<vcl::Integer>(s.w),
                                ((x + y) & 1) ? vcl::clLime : vcl::clRed);
                            for (int k = 0; k < passes.Count; ++k) {
                                const TLampPass& p = passes.Pass[static_cast<size_t>(k)];
                                c.Brush()->SetColor(p.Color);
                                TLXGauge::DrawFigure(c, TLXGauge::LightFigureOf(shape, p.L, static_cast<vcl::Integer>(p.T + y),
                                                                     p.R, static_cast<vcl::Integer>(p.B + y)));
                            }
                        }
                    }
                };
                ExpectSame(110, 55, draw,
                           "shape " + std::to_string(shape) + ", style " + std::to_string(style) + ", " +
                               std::to_string(s.w) + " x " + std::to_string(s.h) + ", ratio " + std::to_string(ratio),
                           QImage::Format_ARGB32_Premultiplied, ratio);
            }
        }
    }
}

// The vertical label's stacked, shadowed caption as the window shows it.
TEST(SurfaceSprites, LabelPaintsAreIdentical) {
    for (double ratio : kRatios)
    for (TLXDirection direction : {drDown, drUp, drForward}) {
        TLXVertLabel label(nullptr);
        label.SetCaption("L&X Gauge");
        label.Font()->SetName("Arial");
        label.Font()->SetHeight(-27);
        label.Font()->SetStyle({vcl::fsBold, vcl::fsItalic});
        label.SetLXDirection(direction);
        label.SetLXSqueeze(6);
        label.SetLXShadow(true);
        label.SetLXShadowColor(vcl::clRed);
        label.SetLX3DEffect(efRaised);
        const auto paint = [&](vcl::TCanvas& c) {
            label.SetDrawSurface(c.Surface());
            label.PaintNow();
            static_cast<vcl::TQtSurface*>(c.Surface())->ResetCounters();
            label.PaintNow();
            label.SetDrawSurface(nullptr);
        };
        label.SetDrawSurface(nullptr);
        const vcl::TQtSurfaceCounters settled =
            ExpectSame(200, 300, paint, "direction " + std::to_string(direction) + ", ratio " + std::to_string(ratio),
                       QImage::Format_ARGB32_Premultiplied, ratio);
        // Shadow, embossing edges and face: every text the label draws is a copied sprite.
        vcl::TRecordingSurface rec;
        label.SetDrawSurface(&rec);
        label.PaintNow();
        label.SetDrawSurface(nullptr);
        long long texts = 0;
        for (const vcl::TCanvasCall& call : rec.Calls) texts += call.Op == vcl::TCanvasOp::TextOut && !call.Text.empty();
        ASSERT_GT(texts, 0);
        EXPECT_EQ(settled.TextSprites, texts) << direction;
        EXPECT_EQ(settled.SpritesMade, 0) << direction;
    }
}


// A read-out running through 0..100 % keeps every text it drew, in each of its colours,
// and the caption with them: a second sweep rasterises nothing.
TEST(SurfaceSprites, ASweepOfTheReadOutStaysCached) {
    for (TLightStyle style : {lsNormal, lsRaised}) {
        TLXGauge g(nullptr);
        g.SetLXCaptionOn(true);
        g.SetLXCaption("Completed:");
        g.SetLXCaptionStyle(style);
        g.SetLXPercentStyle(style);
        g.PaintNow();
        QImage image(g.Width(), g.Height(), QImage::Format_ARGB32_Premultiplied);
        vcl::Sprites().Clear();
        vcl::TQtSurface surface;
        g.SetDrawSurface(&surface);
        const auto sweep = [&] {
            for (vcl::Longint v = 0; v <= 100; ++v) {
                g.SetLXValue(v);
                surface.Begin(&image, QPoint(), QSize(g.Width(), g.Height()));
                g.PaintNow();
                surface.End();
            }
        };
        sweep();
        EXPECT_GE(surface.Counters().SpritesMade, 101) << style;
        surface.ResetCounters();
        sweep();
        const int passes = style == lsNormal ? 1 : 3;
        EXPECT_EQ(surface.Counters().SpritesMade, 0) << style;
        EXPECT_EQ(surface.Counters().TextSprites, 101 * 2 * passes) << style;
        g.SetDrawSurface(nullptr);
    }
}
