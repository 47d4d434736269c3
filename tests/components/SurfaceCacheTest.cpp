// SPDX-License-Identifier: MIT
// The two controls on the Qt surface's fast path: it draws repeated figures and texts from
// sprites and writes plain fills straight into the image. Every pixel must come out as
// QPainter draws it directly (the reference is the same surface with sprites switched
// off), and a settled paint must draw every lamp and text from the fast path.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "SurfaceCompare.h"
#include "components/Lxgauge.h"
#include "components/Lxverlbl.h"
#include "platform/kit/Recording.h"
#include "platform/qt/kit/HostPeer.h"
#include "platform/qt/kit/PieceCache.h"
#include "platform/qt/kit/QtSurface.h"
#include "platform/qt/kit/Sprites.h"

using namespace lx;
using lxtest::ExpectSame;

namespace {

constexpr TLightShape kShapes[] = {lspRectangle,     lspRndRectangle, lspEllipse, lspTriangle, lspDownTriangle,
                                   lspRightTriangle, lspLeftTriangle, lspDiamond, lsp3Point,   lspArrow};
constexpr TLightStyle kStyles[] = {lsRaised, lsLowered, lsNormal};
// Device pixel ratios: the sprites hold device pixels, and must match direct drawing at each.
constexpr double kRatios[] = {1.0, 2.0};
// The ratios of the screens the ratio tests run on.
constexpr double kAllRatios[] = {1.0, 1.25, 1.5, 2.0};

}  // namespace

namespace {

// The ways a gauge lays out its lamps: a row from the left, a row from the right, a column
// from the bottom, a column from the top.
struct Turn {
    TLXOrientation orientation;
    bool inverted;
    std::string Name() const {
        return std::string(orientation == loVertical ? "column" : "row") + (inverted ? " inverted" : "");
    }
};
constexpr Turn kRow{loHorizontal, false};
constexpr Turn kTurns[] = {{loHorizontal, true}, {loVertical, false}, {loVertical, true}};

// A gauge of the given shape and style with both texts in that style, a lowered inner
// bevel and lamps of an odd length, turned as asked and sized by a first paint.
void SetUpTextsAndLamps(TLXGauge& g, TLightShape shape, TLightStyle style, Turn turn, vcl::Integer lights,
                        vcl::Integer space) {
    g.SetLXLightShape(shape);
    g.SetLXLightStyle(style);
    g.SetLXCaptionOn(true);
    g.SetLXCaption("Completed:");
    g.SetLXCaptionStyle(style);
    g.SetLXPercentStyle(style);
    g.SetLXNumLights(lights);
    g.SetLXLightLength(9);  // odd lengths put the midpoints on half pixels
    g.SetLXLightSpace(space);
    g.SetBevelInner(vcl::bvLowered);
    g.SetLXOrientation(turn.orientation);
    g.SetLXInverted(turn.inverted);
    if (turn.orientation == loVertical) g.SetWidth(83);  // as wide as the caption, odd
    g.PaintNow();                                        // let it size itself
}

// The gauge as a paint drawn afresh draws it, QPainter drawing everything directly.
QImage DrawnAfresh(TLXGauge& g, double ratio = 1.0) {
    return lxtest::DrawThrough(
        g.Width(), g.Height(), false,
        [&](vcl::TCanvas& c) {
            g.SetDrawSurface(c.Surface());
            g.PaintNow();
            g.SetDrawSurface(nullptr);
        },
        QImage::Format_ARGB32_Premultiplied, nullptr, ratio);
}

// Whole gauges: every shape in every style, lamps lit and unlit, with both texts.
void ExpectGaugePaintsIdentical(double ratio, TLightShape shape, TLightStyle style, Turn turn) {
    TLXGauge g(nullptr);
    g.SetLXValue(50);
    SetUpTextsAndLamps(g, shape, style, turn, 20, 3);
    const auto paint = [&](vcl::TCanvas& c) {
        // The sprites alone: no kept pictures of the whole face.
        static_cast<vcl::TQtSurface*>(c.Surface())->SetPiecesEnabled(false);
        g.SetDrawSurface(c.Surface());
        g.PaintNow();
        static_cast<vcl::TQtSurface*>(c.Surface())->ResetCounters();
        g.PaintNow();  // the second paint draws from the sprites the first one made
        g.SetDrawSurface(nullptr);
    };
    const std::string name = "shape " + std::to_string(shape) + ", style " + std::to_string(style) + ", ratio " +
                             std::to_string(ratio) + ", " + turn.Name();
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

}  // namespace

TEST(SurfaceSprites, GaugePaintsAreIdentical) {
    for (double ratio : kRatios)
        for (TLightShape shape : kShapes)
            for (TLightStyle style : kStyles) ExpectGaugePaintsIdentical(ratio, shape, style, kRow);
}

// The same in a row lit from the right and in a column (every figure turned), lit from
// either end.
TEST(SurfaceSprites, TurnedGaugePaintsAreIdentical) {
    for (double ratio : kRatios)
        for (TLightShape shape : kShapes)
            for (TLightStyle style : kStyles)
                for (const Turn& turn : kTurns) ExpectGaugePaintsIdentical(ratio, shape, style, turn);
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
                        std::vector<int> xs{-s.w / 2, 0, 110 - s.w, 110 - s.w / 2},
                            ys{-s.h / 2, 0, 55 - s.h, 55 - s.h / 2};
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
                                    TLXGauge::DrawFigure(
                                        c, TLXGauge::LightFigureOf(shape, p.L, static_cast<vcl::Integer>(p.T + y), p.R,
                                                                   static_cast<vcl::Integer>(p.B + y)));
                                }
                            }
                        }
                    };
                    ExpectSame(110, 55, draw,
                               "shape " + std::to_string(shape) + ", style " + std::to_string(style) + ", " +
                                   std::to_string(s.w) + " x " + std::to_string(s.h) + ", ratio " +
                                   std::to_string(ratio),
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
            const vcl::TQtSurfaceCounters settled = ExpectSame(
                200, 300, paint, "direction " + std::to_string(direction) + ", ratio " + std::to_string(ratio),
                QImage::Format_ARGB32_Premultiplied, ratio);
            // Shadow, embossing edges and face: every text the label draws is a copied sprite.
            vcl::TRecordingSurface rec;
            label.SetDrawSurface(&rec);
            label.PaintNow();
            label.SetDrawSurface(nullptr);
            long long texts = 0;
            for (const vcl::TCanvasCall& call : rec.Calls)
                texts += call.Op == vcl::TCanvasOp::TextOut && !call.Text.empty();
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
        surface.SetPiecesEnabled(false);  // every text through the sprites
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

namespace {

// A paint composed of the kept faces (all lit, all unlit) and the read-out is the paint
// QPainter draws, for every shape and style, at every ratio, for values that light none,
// some and all of the lamps, whole and through exposed parts chosen at random. The first
// paints keep the faces at another value; the last composes (a row from columns of the
// faces, a column from rows of them), with a new read-out drawn over the copies. Settled,
// two more paints of that value follow: the first draws the read-out into the faces, the
// second copies them and draws nothing.
void ExpectComposedPaintsIdentical(Turn turn, std::mt19937& random) {
    for (double ratio : kAllRatios)
        for (TLightShape shape : kShapes)
            for (TLightStyle style : kStyles) {
                TLXGauge g(nullptr);
                SetUpTextsAndLamps(g, shape, style, turn, 12, shape == lspRectangle ? 0 : 2);
                for (vcl::Longint value : {0, 8, 33, 50, 99, 100})
                    for (bool settled : {false, true}) {
                        // Settled: with none, half and all of the lamps lit.
                        if (settled && value % 50 != 0) continue;
                        const auto paint = [&](vcl::TCanvas& c) {
                            auto* surface = static_cast<vcl::TQtSurface*>(c.Surface());
                            g.SetDrawSurface(surface);
                            g.SetLXValue(value == 50 ? 0 : 50);
                            g.PaintNow();  // texts measure at the ratio: the gauge may resize
                            g.PaintNow();
                            surface->ResetCounters();
                            g.SetLXValue(value);
                            g.PaintNow();
                            if (settled) {
                                surface->ResetCounters();
                                g.PaintNow();
                                const vcl::TQtSurfaceCounters drawn = surface->Counters();
                                g.PaintNow();
                                EXPECT_EQ(surface->Counters().TextSprites, drawn.TextSprites) << "drawn again";
                                EXPECT_EQ(surface->Counters().PiecesCopied, 2 * drawn.PiecesCopied);
                            }
                            g.SetDrawSurface(nullptr);
                        };
                        const std::string name = "shape " + std::to_string(shape) + ", style " + std::to_string(style) +
                                                 ", ratio " + std::to_string(ratio) + ", value " +
                                                 std::to_string(value) + ", " + turn.Name() +
                                                 (settled ? ", settled" : "");
                        const vcl::TQtSurfaceCounters composed =
                            ExpectSame(g.Width(), g.Height(), paint, name, QImage::Format_ARGB32_Premultiplied, ratio);
                        // Composed from the kept faces, made by the first paint: nothing drawn
                        // but the read-out, over the copies or into the faces.
                        EXPECT_GE(composed.PiecesCopied, 1) << name;
                        EXPECT_EQ(composed.PiecesMade + composed.FigureSprites + composed.DirectFills, 0) << name;
                        EXPECT_EQ(composed.TextSprites, style == lsNormal ? 1 : 3) << name;
                        EXPECT_EQ(composed.OverlaysDrawn, settled ? 1 : 0) << name;
                        for (int part = 0; part < 3; ++part) {
                            const int l = std::uniform_int_distribution<int>(-3, g.Width() - 1)(random);
                            const int t = std::uniform_int_distribution<int>(-3, g.Height() - 1)(random);
                            const int w = std::uniform_int_distribution<int>(1, g.Width())(random);
                            const int h = std::uniform_int_distribution<int>(1, g.Height())(random);
                            const QRect exposed(l, t, w, h);
                            ExpectSame(g.Width(), g.Height(), paint,
                                       name + ", exposed " + std::to_string(l) + "," + std::to_string(t) + " " +
                                           std::to_string(w) + "x" + std::to_string(h),
                                       QImage::Format_ARGB32_Premultiplied, ratio, exposed);
                        }
                    }
            }
}

}  // namespace

TEST(SurfacePieces, ComposedPaintsAreIdentical) {
    std::mt19937 random(23);
    ExpectComposedPaintsIdentical(kRow, random);
}

TEST(SurfacePieces, TurnedComposedPaintsAreIdentical) {
    std::mt19937 random(27);
    for (const Turn& turn : kTurns) ExpectComposedPaintsIdentical(turn, random);
}

// Where the faces cannot be split between two lamps (figures that touch their neighbour)
// or the read-out could reach a lamp (an italic font, no space after it), the gauge paints
// as usual, and still the same pixels.
TEST(SurfacePieces, LayoutsThatCannotBeComposedPaintAsUsual) {
    struct Case {
        const char* name;
        std::function<void(TLXGauge&)> set;
    };
    const Case cases[] = {
        {"TouchingArrows",
         [](TLXGauge& g) {
             g.SetLXLightShape(lspArrow);
             g.SetLXLightSpace(1);
         }},
        {"ItalicReadOut", [](TLXGauge& g) { g.LXPercentFont()->SetStyle({vcl::fsItalic}); }},
        {"NoSpaceAfterTheReadOut", [](TLXGauge& g) { g.SetLXPercentSpace(1); }},
    };
    for (const Case& c : cases) {
        TLXGauge g(nullptr);
        c.set(g);
        g.SetLXValue(40);
        g.PaintNow();
        const auto paint = [&](vcl::TCanvas& canvas) {
            g.SetDrawSurface(canvas.Surface());
            g.PaintNow();
            g.PaintNow();
            g.SetDrawSurface(nullptr);
        };
        const vcl::TQtSurfaceCounters n = ExpectSame(g.Width(), g.Height(), paint, c.name);
        EXPECT_EQ(n.PiecesCopied, 0) << c.name;
        EXPECT_GT(n.DirectFills, 0) << c.name;
    }
}

// The faces are made again when what they show changes, also through a font object the
// gauge hands out, and not when only the value changes.
TEST(SurfacePieces, FacesFollowTheirAttributes) {
    TLXGauge g(nullptr);
    g.SetLXValue(40);
    g.PaintNow();
    QImage image(g.Width(), g.Height(), QImage::Format_ARGB32_Premultiplied);
    vcl::TQtSurface surface;
    g.SetDrawSurface(&surface);
    const auto paint = [&] {
        surface.Begin(&image, QPoint(), QSize(g.Width(), g.Height()));
        g.PaintNow();
        surface.End();
    };
    paint();
    EXPECT_EQ(surface.Counters().PiecesMade, 2);
    const std::vector<std::function<void()>> changes{
        [&] { g.SetLXValue(90); },
        [&] { g.SetLXLightOnColor(vcl::clBlue); },
        [&] { g.LXCaptionFont()->SetColor(vcl::clRed); },  // the caption is off: still a new key
        [&] { g.SetBevelOuter(vcl::bvLowered); },
    };
    const long long made[] = {0, 2, 2, 2};
    for (size_t i = 0; i < changes.size(); ++i) {
        surface.ResetCounters();
        changes[i]();
        paint();
        EXPECT_EQ(surface.Counters().PiecesMade, made[i]) << "change " << i;
        EXPECT_GE(surface.Counters().PiecesCopied, 1) << "change " << i;
    }
    g.SetDrawSurface(nullptr);
    EXPECT_GT(surface.PieceBytes(), 0u);
    surface.ReleasePieces();
    EXPECT_EQ(surface.PieceBytes(), 0u);
}

// The faces show the palette's system colours (the panel is clBtnFace, the read-out kept in
// them clWindowText): a paint after the application's palette changes, or while a host
// paints in a palette of its own, shows the new colours, pixel for pixel as a paint drawn
// afresh; a new palette with the same colours keeps the faces.
TEST(SurfacePieces, FacesFollowThePalette) {
    const QPalette original = QApplication::palette();
    TLXGauge g(nullptr);
    g.SetLXValue(40);
    g.PaintNow();
    QImage image(g.Width(), g.Height(), QImage::Format_ARGB32_Premultiplied);
    vcl::TQtSurface surface;
    const auto composed = [&] {
        surface.ResetCounters();
        g.SetDrawSurface(&surface);
        surface.Begin(&image, QPoint(), QSize(g.Width(), g.Height()));
        g.PaintNow();
        surface.End();
        g.SetDrawSurface(nullptr);
        return surface.Counters();
    };
    const auto drawn = [&] { return DrawnAfresh(g); };
    const auto withButton = [](QPalette p, const QColor& c) {
        p.setColor(QPalette::Button, c);
        return p;
    };
    EXPECT_EQ(composed().PiecesMade, 2);
    EXPECT_EQ(composed().OverlaysDrawn, 1);  // the read-out, kept from its second paint
    struct Step {
        const char* what;
        std::function<void()> apply;
        long long made;  // faces drawn again
    };
    std::optional<vcl::THostPalette> host;
    QPalette hostPalette = withButton(original, QColor(200, 40, 90));
    hostPalette.setColor(QPalette::Disabled, QPalette::Button, QColor(90, 90, 20));
    const Step steps[] = {
        {"the same palette again", [] {}, 0},
        {"another button colour", [&] { QApplication::setPalette(withButton(original, QColor(10, 120, 30))); }, 2},
        {"a new palette of the same colours",
         [&] { QApplication::setPalette(withButton(original, QColor(10, 120, 30))); }, 0},
        {"another text colour (the read-out's, kept in the faces)",
         [&] {
             QPalette p = withButton(original, QColor(10, 120, 30));
             p.setColor(QPalette::WindowText, QColor(250, 20, 20));
             QApplication::setPalette(p);
         },
         2},
        {"a host's palette",
         [&] { host.emplace(hostPalette, QPalette::Button, QPalette::WindowText, QPalette::Active); }, 2},
        {"the same host palette in another colour group",
         [&] {
             host.reset();
             host.emplace(hostPalette, QPalette::Button, QPalette::WindowText, QPalette::Disabled);
         },
         2},
        {"the application's again", [&] { host.reset(); }, 2},
    };
    for (const Step& s : steps) {
        s.apply();
        const vcl::TQtSurfaceCounters n = composed();
        EXPECT_EQ(n.PiecesMade, s.made) << s.what;
        EXPECT_GE(n.PiecesCopied, 1) << s.what;
        const QImage expected = drawn();
        EXPECT_TRUE(image == expected) << s.what << ": " << lxtest::FirstDifference(image, expected);
    }
    QApplication::setPalette(original);
}

// One gauge painted again and again on one surface, one change between paints: every
// paint equals a paint drawn afresh, so what the composed paint keeps (the faces, the
// read-out drawn into them, the layout it measured) follows what the gauge shows. The
// third paint of each step copies the faces and draws nothing.
TEST(SurfacePieces, ComposedPaintsFollowEveryChange) {
    TLXGauge g(nullptr);
    g.SetLXCaptionOn(true);
    g.SetLXCaption("Completed:");
    g.SetBevelInner(vcl::bvLowered);
    g.SetLXValue(40);
    vcl::TQtSurface surface;
    double ratio = 1.0;
    const auto paintOnce = [&] {
        // As a backing image does: the gauge sizes itself as it paints, the image follows.
        QImage image;
        for (int i = 0; i < 3; ++i) {
            const QSize size(g.Width(), g.Height());
            image =
                QImage(static_cast<int>(vcl::SnapToDevice(size.width(), ratio)),
                       static_cast<int>(vcl::SnapToDevice(size.height(), ratio)), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            image.setDevicePixelRatio(ratio);
            g.SetDrawSurface(&surface);
            surface.Begin(&image, QPoint(), size);
            g.PaintNow();
            surface.End();
            g.SetDrawSurface(nullptr);
            if (size == QSize(g.Width(), g.Height())) break;
        }
        return image;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"nothing", [] {}},
        {"the value", [&] { g.SetLXValue(75); }},
        {"the read-out's font, through its object", [&] { g.LXPercentFont()->SetHeight(-17); }},
        {"the caption", [&] { g.SetLXCaption("Done"); }},
        {"the caption's font, through its object", [&] { g.LXCaptionFont()->SetStyle({vcl::fsBold}); }},
        {"the bevel width", [&] { g.SetBevelWidth(3); }},
        {"the space after the read-out", [&] { g.SetLXPercentSpace(8); }},
        {"the number of lamps", [&] { g.SetLXNumLights(14); }},
        {"the device pixel ratio", [&] { ratio = 1.25; }},
        {"another ratio", [&] { ratio = 2.0; }},
        {"the read-out's style", [&] { g.SetLXPercentStyle(lsRaised); }},
        {"the value again", [&] { g.SetLXValue(3); }},
        {"standing up",
         [&] {
             g.SetLXOrientation(loVertical);
             g.SetWidth(61);
         }},
        {"the ratio back to 1", [&] { ratio = 1.0; }},
        {"the value once more", [&] { g.SetLXValue(100); }},
    };
    for (const Step& s : steps) {
        s.change();
        for (int paint = 1; paint <= 3; ++paint) {
            surface.ResetCounters();
            const QImage composed = paintOnce();
            const vcl::TQtSurfaceCounters n = surface.Counters();
            const QImage expected = DrawnAfresh(g, ratio);
            const std::string name = std::string(s.what) + ", paint " + std::to_string(paint);
            EXPECT_TRUE(composed == expected) << name << ": " << lxtest::FirstDifference(composed, expected);
            EXPECT_GE(n.PiecesCopied, 1) << name;
            if (paint == 3) {
                EXPECT_EQ(n.PiecesMade + n.OverlaysDrawn + n.TextSprites + n.DirectFills, 0) << name;
            }
        }
    }
}

namespace {

// A gauge painted whole onto an image through a surface of its own, as a host widget's
// backing image shows it.
struct ShownGauge {
    TLXGauge g{nullptr};
    vcl::TQtSurface surface;
    QImage image;
    double ratio = 1.0;

    explicit ShownGauge(const std::function<void(TLXGauge&)>& set = {}) {
        g.SetLXCaptionOn(true);
        g.SetLXCaption("Completed:");
        g.SetLXValue(40);
        if (set) set(g);
    }
    // Lets the gauge size itself at the ratio, on a surface that keeps nothing after.
    void Settle() {
        vcl::TQtSurface sizing;
        for (int i = 0; i < 3; ++i) PaintOn(sizing);
    }
    vcl::TQtSurfaceCounters Paint() {
        surface.ResetCounters();
        PaintOn(surface);
        return surface.Counters();
    }
    QImage Expected() { return DrawnAfresh(g, ratio); }
    const uchar* FacePixels() const { return surface.Pieces()->Pieces[0].constBits(); }

private:
    void PaintOn(vcl::TQtSurface& on) {
        image = QImage(static_cast<int>(vcl::SnapToDevice(g.Width(), ratio)),
                       static_cast<int>(vcl::SnapToDevice(g.Height(), ratio)), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        image.setDevicePixelRatio(ratio);
        g.SetDrawSurface(&on);
        on.Begin(&image, QPoint(), QSize(g.Width(), g.Height()));
        g.PaintNow();
        on.End();
        g.SetDrawSurface(nullptr);
    }
};

#define EXPECT_SHOWN_AS_DRAWN(shown, what) \
    do { \
        const QImage expected = (shown).Expected(); \
        EXPECT_TRUE((shown).image == expected) << (what) << ": " << lxtest::FirstDifference((shown).image, expected); \
    } while (false)

}  // namespace

// Equal gauges on surfaces of their own hold one copy of their faces: the second takes the
// first's, read-out included, and draws nothing. One that then shows another value draws
// its read-out over the copies, with what the faces show beneath theirs put back, and
// leaves the shared faces as they were; a gauge that holds its faces alone again keeps its
// read-out in them.
TEST(SurfacePieces, EqualGaugesShareTheirFaces) {
    ShownGauge a;
    a.Settle();
    EXPECT_EQ(a.Paint().PiecesMade, 2);
    EXPECT_EQ(a.Paint().OverlaysDrawn, 1);  // the read-out, kept from its second paint
    {
        ShownGauge b, c;
        b.Settle();
        const vcl::TQtSurfaceCounters first = b.Paint();
        EXPECT_EQ(first.PiecesShared, 1);
        EXPECT_EQ(first.PiecesMade + first.OverlaysDrawn + first.TextSprites + first.DirectFills, 0);
        EXPECT_SHOWN_AS_DRAWN(b, "the equal gauge");
        EXPECT_EQ(b.FacePixels(), a.FacePixels());

        b.g.SetLXValue(75);
        for (int paint = 1; paint <= 2; ++paint) {
            const vcl::TQtSurfaceCounters n = b.Paint();
            EXPECT_EQ(n.OverlaysDrawn, 0) << paint;
            EXPECT_GT(n.TextSprites, 0) << paint;
            EXPECT_SHOWN_AS_DRAWN(b, "the equal gauge at another value, paint " + std::to_string(paint));
        }
        EXPECT_EQ(b.FacePixels(), a.FacePixels());
        const vcl::TQtSurfaceCounters again = a.Paint();
        EXPECT_EQ(again.PiecesMade + again.OverlaysDrawn + again.TextSprites, 0);
        EXPECT_SHOWN_AS_DRAWN(a, "the first gauge, after the other painted another value");

        c.g.SetLXValue(0);  // every lamp unlit: the copies come from one face alone
        c.Settle();
        c.Paint();
        EXPECT_EQ(c.Paint().PiecesShared, 0);  // shared once, by the first paint
        EXPECT_SHOWN_AS_DRAWN(c, "a third equal gauge, all unlit");
        EXPECT_EQ(c.FacePixels(), a.FacePixels());
    }
    a.g.SetLXValue(60);
    a.Paint();
    EXPECT_EQ(a.Paint().OverlaysDrawn, 1);
    EXPECT_SHOWN_AS_DRAWN(a, "the first gauge alone again");
}

// A gauge that differs in anything its faces show, or is shown at another ratio or in
// other colours, draws faces of its own, pixel for pixel as drawn afresh; a palette that
// differs only where the faces do not look still shares them.
TEST(SurfacePieces, GaugesThatDifferDrawTheirOwnFaces) {
    const QPalette original = QApplication::palette();
    struct Case {
        const char* what;
        std::function<void(ShownGauge&)> set;
        bool shares;
    };
    const auto palette = [](QPalette::ColorRole role, const QColor& colour) {
        return [role, colour](ShownGauge&) {
            QPalette p = QApplication::palette();
            p.setColor(role, colour);
            QApplication::setPalette(p);
        };
    };
    const Case cases[] = {
        {"another lamp colour", [](ShownGauge& s) { s.g.SetLXLightOnColor(vcl::clBlue); }, false},
        {"another caption", [](ShownGauge& s) { s.g.SetLXCaption("Complete:"); }, false},
        {"the caption's font, through its object", [](ShownGauge& s) { s.g.LXCaptionFont()->SetStyle({vcl::fsBold}); },
         false},
        {"another lamp shape", [](ShownGauge& s) { s.g.SetLXLightShape(lspEllipse); }, false},
        {"another ratio", [](ShownGauge& s) { s.ratio = 1.5; }, false},
        {"another button colour", palette(QPalette::Button, QColor(10, 120, 30)), false},
        {"another text colour (the read-out's)", palette(QPalette::WindowText, QColor(250, 20, 20)), false},
        {"another colour the faces do not show", palette(QPalette::Link, QColor(1, 2, 3)), true},
    };
    for (const Case& c : cases) {
        ShownGauge first;
        first.Settle();
        first.Paint();
        first.Paint();
        ShownGauge other;
        c.set(other);
        other.Settle();
        const vcl::TQtSurfaceCounters n = other.Paint();
        EXPECT_EQ(n.PiecesShared, c.shares ? 1 : 0) << c.what;
        EXPECT_EQ(n.PiecesMade, c.shares ? 0 : 2) << c.what;
        EXPECT_SHOWN_AS_DRAWN(other, c.what);
        QApplication::setPalette(original);
        first.Paint();
        EXPECT_SHOWN_AS_DRAWN(first, std::string(c.what) + ", the first gauge after");
    }
}
