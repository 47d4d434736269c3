// The Qt surface draws repeated figures and texts from sprites and writes plain fills
// straight into the image. Every pixel must come out as QPainter draws it directly: the
// reference is the same surface with sprites switched off.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <vector>

#include "components/Lxgauge.h"
#include "components/Lxverlbl.h"
#include "platform/qt/QtSurface.h"

using namespace lx;

namespace {

// Runs draw on a canvas over a fresh image of that size and format, through a surface
// with or without sprites. The image starts with a pattern, so that a figure that leaves
// pixels untouched shows it.
QImage Draw(int w, int h, bool sprites, const std::function<void(vcl::TCanvas&)>& draw,
            QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    QImage image(w, h, format);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, ((x ^ y) & 1) ? 0xFF204060u : 0xFFC0C0C0u);
    vcl::TQtSurface surface;
    surface.SetSpritesEnabled(sprites);
    surface.Begin(&image);
    vcl::TCanvas canvas;
    canvas.SetSurface(&surface);
    draw(canvas);
    surface.End();
    return image;
}

// The first differing pixel, for the failure message.
std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                       std::to_string(a.pixel(x, y)) + " drawn, " + std::to_string(b.pixel(x, y)) + " expected";
    return "none";
}

void ExpectSame(int w, int h, const std::function<void(vcl::TCanvas&)>& draw, const std::string& what,
                QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
    const QImage cached = Draw(w, h, true, draw, format);
    const QImage direct = Draw(w, h, false, draw, format);
    EXPECT_TRUE(cached == direct) << what << ": " << FirstDifference(cached, direct);
}

constexpr TLightShape kShapes[] = {lspRectangle,    lspRndRectangle, lspEllipse, lspTriangle, lspDownTriangle,
                                   lspRightTriangle, lspLeftTriangle, lspDiamond, lsp3Point,   lspArrow};
constexpr TLightStyle kStyles[] = {lsRaised, lsLowered, lsNormal};

}  // namespace

// Whole gauges: every shape in every style, lamps lit and unlit, with both texts.
TEST(SurfaceSprites, GaugePaintsAreIdentical) {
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
                g.PaintNow();  // the second paint draws from the sprites the first one made
                g.SetDrawSurface(nullptr);
            };
            ExpectSame(g.Width(), g.Height(), paint,
                       "shape " + std::to_string(shape) + ", style " + std::to_string(style));
        }
    }
}

// Single figures moved by many whole-pixel offsets, some reaching over the image's edges,
// with lamp sizes from tiny to large, odd and even.
TEST(SurfaceSprites, FiguresAreIdenticalAtEveryOffset) {
    struct Size {
        int w, h;
    };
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
                               std::to_string(s.w) + " x " + std::to_string(s.h));
            }
        }
    }
}

// Pens of other widths and styles, a clear brush and a clear pen, on each image format
// the surface writes directly.
TEST(SurfaceSprites, PensBrushesAndFormats) {
    struct Case {
        const char* name;
        int width;
        vcl::TPenStyle pen;
        bool clearBrush;
    };
    const std::vector<vcl::TPoint> star{{0, 20}, {10, 0}, {20, 20}, {0, 8}, {20, 8}};
    for (const Case c : {Case{"Wide", 3, vcl::psSolid, false}, Case{"Dashed", 1, vcl::psDash, false},
                         Case{"ClearPen", 1, vcl::psClear, false}, Case{"ClearBrush", 2, vcl::psSolid, true}}) {
        for (QImage::Format format :
             {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32, QImage::Format_ARGB32}) {
            const auto draw = [&](vcl::TCanvas& canvas) {
                canvas.Pen()->SetColor(vcl::clNavy);
                canvas.Pen()->SetWidth(c.width);
                canvas.Pen()->SetStyle(c.pen);
                canvas.Brush()->SetColor(vcl::clYellow);
                if (c.clearBrush) canvas.Brush()->SetStyle(vcl::bsClear);
                for (int x = -7; x < 90; x += 23) {
                    std::vector<vcl::TPoint> moved;
                    for (const vcl::TPoint& p : star) moved.push_back({p.X + x, p.Y + x / 3});
                    canvas.Polygon(moved);
                    canvas.Ellipse(x, 30, x + 17, 44);
                    canvas.RoundRect(x, 46, x + 19, 60, 9, 5);
                }
            };
            ExpectSame(96, 64, draw, std::string(c.name) + ", format " + std::to_string(format), format);
        }
    }
}

// Texts in the fonts the window uses, repeated at many positions, over the edges too,
// with a clear brush and with a solid one that fills the text cell.
TEST(SurfaceSprites, TextsAreIdentical) {
    struct Font {
        const char* name;
        int height;
        vcl::TFontStyles style;
    };
    for (const Font f : {Font{"Arial", -13, {vcl::fsBold}}, Font{"Arial", -27, {vcl::fsBold, vcl::fsItalic}},
                         Font{"System", -13, {}}, Font{"Arial", -13, {vcl::fsUnderline, vcl::fsStrikeOut}}}) {
        for (bool solid : {false, true}) {
            const auto draw = [&](vcl::TCanvas& c) {
                c.Font()->SetName(f.name);
                c.Font()->SetHeight(f.height);
                c.Font()->SetStyle(f.style);
                c.Brush()->SetColor(vcl::clAqua);
                if (!solid) c.Brush()->SetStyle(vcl::bsClear);
                for (int y = -10; y < 80; y += 17) {
                    for (int x = -15; x < 160; x += 37) {
                        c.Font()->SetColor((x + y) & 1 ? vcl::clRed : vcl::clBlack);
                        c.TextOut(x, y, "Completed:");
                        c.TextOut(x + 5, y + 3, "g");
                        c.TextOut(x + 9, y + 7, "100%");
                    }
                }
            };
            ExpectSame(170, 80, draw, std::string(f.name) + " " + std::to_string(f.height) + (solid ? " solid" : " clear"));
        }
    }
}

// The vertical label's stacked, shadowed caption as the window shows it.
TEST(SurfaceSprites, LabelPaintsAreIdentical) {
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
            label.PaintNow();
            label.SetDrawSurface(nullptr);
        };
        label.SetDrawSurface(nullptr);
        ExpectSame(200, 300, paint, "direction " + std::to_string(direction));
    }
}

// A painter that clips is drawn by QPainter itself: the direct writes would ignore it.
TEST(SurfaceSprites, ClippedPainterIsRespected) {
    const auto draw = [](vcl::TCanvas& c) {
        static_cast<vcl::TQtSurface*>(c.Surface())->Painter().setClipRect(QRect(10, 5, 30, 20));
        c.Brush()->SetColor(vcl::clRed);
        c.FillRect({0, 0, 60, 40});
        c.Ellipse(5, 5, 30, 30);
        c.Font()->SetName("Arial");
        c.TextOut(2, 2, "Clip");
    };
    const QImage cached = Draw(60, 40, true, draw);
    const QImage direct = Draw(60, 40, false, draw);
    EXPECT_TRUE(cached == direct) << FirstDifference(cached, direct);
    const auto pattern = [](int x, int y) { return ((x ^ y) & 1) ? 0xFF204060u : 0xFFC0C0C0u; };
    EXPECT_EQ(cached.pixel(5, 20), pattern(5, 20)) << "left of the clip";
    EXPECT_EQ(cached.pixel(45, 10), pattern(45, 10)) << "right of the clip";
    EXPECT_EQ(cached.pixel(38, 22), 0xFFFF0000u) << "inside the clip";
}
