// SPDX-License-Identifier: MIT
// The Qt surface: its pixel conventions (rectangles exclude their right and bottom edge,
// figures are outlined with the pen and filled with the brush, polygons fill even-odd),
// its fast path of sprites and direct pixel writes, which must come out pixel for pixel
// as QPainter draws, and its metrics.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <optional>
#include <vector>

#include "SurfaceCompare.h"
#include "platform/qt/kit/PieceCache.h"
#include "platform/qt/kit/QtSurface.h"

using namespace vcl;
using lxtest::ExpectSame;
using lxtest::FirstDifference;

namespace {

QRgb Rgb(TColor color) {
    const Longint v = ColorToRGB(color);
    return qRgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

// A small white image with a canvas drawing on it through the Qt surface.
struct PixelCanvas {
    explicit PixelCanvas(int w, int h) : image(w, h, QImage::Format_RGB32) {
        image.fill(Qt::white);
        surface.Begin(&image);
        canvas.SetSurface(&surface);
        canvas.Pen()->SetColor(vcl::clBlue);
        canvas.Pen()->SetWidth(1);
        canvas.Brush()->SetColor(vcl::clRed);
    }
    const QImage& Done() {
        surface.End();
        return image;
    }
    QImage image;
    vcl::TQtSurface surface;
    vcl::TCanvas canvas;
};

// The box of every pixel that is not white.
QRect PaintedBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (At(image, x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

// ---- Qt surface pixel conventions -------------------------------------------------------

TEST(QtSurfacePixels, FillRectExcludesRightAndBottomEdges) {
    PixelCanvas p(12, 12);
    p.canvas.FillRect({2, 3, 7, 5});
    p.canvas.FillRect({8, 8, 8, 11});   // empty: nothing
    p.canvas.FillRect({11, 11, 9, 9});  // inverted: nothing
    const QImage& img = p.Done();
    EXPECT_EQ(PaintedBox(img), QRect(2, 3, 5, 2));
    for (int y = 3; y < 5; ++y)
        for (int x = 2; x < 7; ++x) EXPECT_EQ(At(img, x, y), Rgb(vcl::clRed)) << x << "," << y;
}

TEST(QtSurfacePixels, EllipseAndRoundRectStayInsideTheirBox) {
    struct Case {
        const char* name;
        bool round;
    };
    for (const Case c : {Case{"Ellipse", false}, Case{"RoundRect", true}}) {
        PixelCanvas p(20, 26);
        if (c.round)
            p.canvas.RoundRect(2, 2, 12, 19, 7, 7);
        else
            p.canvas.Ellipse(2, 2, 12, 19);
        const QImage& img = p.Done();
        EXPECT_EQ(PaintedBox(img), QRect(2, 2, 10, 17)) << c.name;
        // Outlined with the pen, filled with the brush.
        EXPECT_EQ(At(img, 2, 10), Rgb(vcl::clBlue)) << c.name;
        EXPECT_EQ(At(img, 11, 10), Rgb(vcl::clBlue)) << c.name;
        EXPECT_EQ(At(img, 7, 2), Rgb(vcl::clBlue)) << c.name;
        EXPECT_EQ(At(img, 7, 18), Rgb(vcl::clBlue)) << c.name;
        EXPECT_EQ(At(img, 7, 10), Rgb(vcl::clRed)) << c.name;
        // An ellipse leaves its box's corners; a 7 x 7 rounding leaves the very corner.
        EXPECT_EQ(At(img, 2, 2), qRgb(255, 255, 255)) << c.name;
        EXPECT_EQ(At(img, 11, 18), qRgb(255, 255, 255)) << c.name;
    }
}

TEST(QtSurfacePixels, PolygonOutlineCoversItsVertices) {
    // The lamp triangles rely on this: drawn to B - 1 they stay inside rows T .. B - 1.
    PixelCanvas p(16, 22);
    const std::vector<vcl::TPoint> triangle{{2, 18}, {12, 18}, {7, 2}};
    p.canvas.Polygon(triangle);
    const QImage& img = p.Done();
    EXPECT_EQ(PaintedBox(img), QRect(2, 2, 11, 17));
    for (const auto& v : triangle) EXPECT_EQ(At(img, v.X, v.Y), Rgb(vcl::clBlue)) << v.X << "," << v.Y;
    EXPECT_EQ(At(img, 7, 14), Rgb(vcl::clRed));
}

TEST(QtSurfacePixels, PolygonFillsEvenOdd) {
    PixelCanvas p(41, 41);
    const std::vector<vcl::TPoint> star{{0, 40}, {20, 0}, {40, 40}, {0, 20}, {40, 20}};
    p.canvas.Polygon(star);
    const QImage& img = p.Done();
    EXPECT_EQ(At(img, 20, 10), Rgb(vcl::clRed));      // enclosed once
    EXPECT_EQ(At(img, 20, 26), qRgb(255, 255, 255));  // enclosed twice: left open
    EXPECT_EQ(At(img, 4, 37), Rgb(vcl::clRed));       // the lower-left point
    EXPECT_EQ(PaintedBox(img), QRect(0, 0, 41, 41));
}

// ---- The fast path ---------------------------------------------------------------------

// Pens of other widths and styles, a clear brush and a clear pen, on each image format
// the surface writes directly.
TEST(QtSurfaceSprites, PensBrushesAndFormats) {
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
TEST(QtSurfaceSprites, TextsAreIdentical) {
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
            ExpectSame(170, 80, draw,
                       std::string(f.name) + " " + std::to_string(f.height) + (solid ? " solid" : " clear"));
        }
    }
}

// A painter that clips is drawn by QPainter itself: the direct writes would ignore it.
TEST(QtSurfaceSprites, ClippedPainterIsRespected) {
    const auto draw = [](vcl::TCanvas& c) {
        static_cast<vcl::TQtSurface*>(c.Surface())->Painter().setClipRect(QRect(10, 5, 30, 20));
        c.Brush()->SetColor(vcl::clRed);
        c.FillRect({0, 0, 60, 40});
        c.Ellipse(5, 5, 30, 30);
        c.Font()->SetName("Arial");
        c.TextOut(2, 2, "Clip");
    };
    const QImage cached = lxtest::DrawThrough(60, 40, true, draw);
    const QImage direct = lxtest::DrawThrough(60, 40, false, draw);
    EXPECT_TRUE(cached == direct) << FirstDifference(cached, direct);
    const auto pattern = lxtest::Pattern;
    EXPECT_EQ(cached.pixel(5, 20), pattern(5, 20)) << "left of the clip";
    EXPECT_EQ(cached.pixel(45, 10), pattern(45, 10)) << "right of the clip";
    EXPECT_EQ(cached.pixel(38, 22), 0xFFFF0000u) << "inside the clip";
}
// The fast path is taken where it may be: plain fills become direct pixel writes and a
// repeated figure or text is copied from the sprite its first drawing made. Where it may
// not (sprites off, a clipping painter, a wide pen) the painter draws and nothing counts.
TEST(QtSurfaceSprites, CountsWhatTookTheFastPath) {
    struct Case {
        const char* name;
        std::function<void(TCanvas&)> draw;
        TQtSurfaceCounters expected;
    };
    const auto twice = [](std::function<void(TCanvas&, int)> figure) {
        return [figure](TCanvas& c) {
            c.Pen()->SetColor(clNavy);
            c.Brush()->SetColor(clYellow);
            figure(c, 2);
            figure(c, 30);
        };
    };
    const std::vector<Case> cases{
        {"FillRect",
         [](TCanvas& c) {
             c.Brush()->SetColor(clRed);
             c.FillRect({1, 1, 20, 10});
         },
         {1, 0, 0, 0}},
        {"ClearBrushFillsNothing",
         [](TCanvas& c) {
             c.Brush()->SetStyle(bsClear);
             c.FillRect({1, 1, 20, 10});
         },
         {0, 0, 0, 0}},
        {"Ellipses", twice([](TCanvas& c, int x) { c.Ellipse(x, 2, x + 12, 20); }), {0, 2, 0, 1}},
        {"RoundRects", twice([](TCanvas& c, int x) { c.RoundRect(x, 2, x + 12, 20, 7, 7); }), {0, 2, 0, 1}},
        {"Polygons",
         twice([](TCanvas& c, int x) {
             const std::vector<TPoint> diamond{{x + 5, 2}, {x + 10, 10}, {x + 5, 18}, {x, 10}};
             c.Polygon(diamond);
         }),
         {0, 2, 0, 1}},
        {"DifferentFiguresMakeTwoSprites",
         [](TCanvas& c) {
             c.Ellipse(2, 2, 14, 20);
             c.Ellipse(30, 2, 40, 20);
         },
         {0, 2, 0, 2}},
        {"WidePenIsPainted",
         twice([](TCanvas& c, int x) {
             c.Pen()->SetWidth(3);
             c.Ellipse(x, 2, x + 12, 20);
         }),
         {0, 0, 0, 0}},
        {"ClearTexts",
         [](TCanvas& c) {
             c.Font()->SetName("Arial");
             c.Brush()->SetStyle(bsClear);
             c.TextOut(2, 2, "53%");
             c.TextOut(30, 2, "53%");
         },
         {0, 0, 2, 1}},
        {"SolidTextFillsItsCell",
         [](TCanvas& c) {
             c.Font()->SetName("Arial");
             c.Brush()->SetColor(clAqua);
             c.TextOut(2, 2, "53%");
         },
         {1, 0, 1, 1}},
        {"ClippingPainterIsPainted",
         [](TCanvas& c) {
             static_cast<TQtSurface*>(c.Surface())->Painter().setClipRect(QRect(0, 0, 30, 20));
             c.Brush()->SetColor(clRed);
             c.FillRect({1, 1, 20, 10});
             c.Ellipse(2, 2, 14, 20);
             c.TextOut(2, 2, "53%");
         },
         {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TQtSurfaceCounters got = ExpectSame(60, 24, c.draw, c.name);
        EXPECT_EQ(got.DirectFills, c.expected.DirectFills);
        EXPECT_EQ(got.FigureSprites, c.expected.FigureSprites);
        EXPECT_EQ(got.TextSprites, c.expected.TextSprites);
        EXPECT_EQ(got.SpritesMade, c.expected.SpritesMade);
        TQtSurfaceCounters off;
        lxtest::DrawThrough(60, 24, false, c.draw, QImage::Format_ARGB32_Premultiplied, &off);
        EXPECT_EQ(off.DirectFills + off.FigureSprites + off.TextSprites + off.SpritesMade, 0) << "sprites off";
    }
}

TEST(QtSurfaceSprites, ResetCountersStartsAgain) {
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    TQtSurface surface;
    surface.Begin(&image);
    TCanvas canvas;
    canvas.SetSurface(&surface);
    canvas.FillRect({0, 0, 5, 5});
    EXPECT_EQ(surface.Counters().DirectFills, 1);
    surface.ResetCounters();
    EXPECT_EQ(surface.Counters().DirectFills, 0);
    canvas.FillRect({0, 0, 5, 5});
    EXPECT_EQ(surface.Counters().DirectFills, 1);
    surface.End();
}

// ---- Metrics ---------------------------------------------------------------------------

TEST(QtSurfaceMetrics, NoFontMeasuresANegativeSize) {
    TQtSurface surface;
    TCanvas canvas;
    canvas.SetSurface(&surface);
    canvas.Font()->SetName("Arial");
    for (int height : {-13, -16384, -20000, -32767, 32767}) {
        SCOPED_TRACE(height);
        canvas.Font()->SetHeight(height);
        const TPoint size = canvas.TextExtent("WWW");
        EXPECT_GE(size.X, 0);
        EXPECT_GE(size.Y, 0);
    }
}

// ---- Kept pictures and their overlays ---------------------------------------------------

namespace {

// A piece of 40 x 20 filled with one colour, and white where blank is given.
std::function<void(TDrawSurface&)> FilledPiece(TColor fill, std::optional<TRect> blank = std::nullopt) {
    return [fill, blank](TDrawSurface& on) {
        TCanvas c;
        c.SetSurface(&on);
        c.Brush()->SetColor(fill);
        c.FillRect(TRect{0, 0, 40, 20});
        if (!blank) return;
        c.Brush()->SetColor(clWhite);
        c.FillRect(*blank);
    };
}

}  // namespace

// An overlay is kept in the pieces from the second paint in a row that asks for it, and only
// when all it draws lies inside its rectangle and the pieces look alike there; otherwise the
// pieces stay as they were made and the caller draws it. Each case paints twice, composing
// the image from piece 0 left of column 20 and piece 1 from there on.
TEST(QtSurfacePieces, OverlaysKeepOnlyWhatFitsTheirRectangle) {
    static constexpr TRect rect{2, 1, 18, 19};
    struct Case {
        const char* name;
        std::function<void(TCanvas&)> overlay;
        TColor secondPiece;  // the fill of piece 1 (piece 0 is clYellow)
        bool kept;
    };
    const Case cases[] = {
        {"a fill inside",
         [](TCanvas& c) {
             c.FillRect(TRect{6, 6, 12, 10});
         },
         clYellow, true},
        {"a fill on its edges", [](TCanvas& c) { c.FillRect(rect); }, clYellow, true},
        {"a fill a pixel beyond",
         [](TCanvas& c) {
             c.FillRect(TRect{6, 6, 12, rect.Bottom + 1});
         },
         clYellow, false},
        {"a text inside",
         [](TCanvas& c) {
             c.Brush()->SetStyle(bsClear);
             c.TextOut(5, 2, "1");
         },
         clYellow, true},
        {"a text whose ink crosses its edge",
         [](TCanvas& c) {
             c.Brush()->SetStyle(bsClear);
             c.TextOut(12, 2, "100%");
         },
         clYellow, false},
        {"pieces that differ beneath",
         [](TCanvas& c) {
             c.FillRect(TRect{6, 6, 12, 10});
         },
         clLime, false},
    };
    for (const Case& k : cases) {
        QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
        TQtSurface surface;
        TCanvas canvas;
        canvas.Brush()->SetColor(clBlue);
        canvas.Font()->SetName("Arial");
        canvas.Font()->SetColor(clRed);
        std::vector<bool> keptByPaint;
        for (int paint = 0; paint < 2; ++paint) {
            image.fill(Qt::black);
            surface.Begin(&image);
            canvas.SetSurface(&surface);
            ASSERT_TRUE(surface.KeepPiece(7, 0, FilledPiece(clYellow))) << k.name;
            ASSERT_TRUE(surface.KeepPiece(7, 1, FilledPiece(k.secondPiece))) << k.name;
            keptByPaint.push_back(surface.KeepOverlay(1, rect, [&](TDrawSurface& on) {
                canvas.SetSurface(&on);
                k.overlay(canvas);
                canvas.SetSurface(&surface);
            }));
            surface.CopyPiece(0, -100, 20);
            surface.CopyPiece(1, 20, 100);
            surface.End();
        }
        EXPECT_FALSE(keptByPaint[0]) << k.name << ": kept at its first paint";
        EXPECT_EQ(keptByPaint[1], k.kept) << k.name;
        // Kept, the overlay is in both pieces; refused, neither piece shows any of it.
        const auto expected = lxtest::DrawThrough(40, 20, false, [&](TCanvas& c) {
            c.Brush()->SetColor(clYellow);
            c.FillRect(TRect{0, 0, 20, 20});
            c.Brush()->SetColor(k.secondPiece);
            c.FillRect(TRect{20, 0, 40, 20});
            if (!k.kept) return;
            c.Brush()->SetColor(clBlue);
            c.Font()->SetName("Arial");
            c.Font()->SetColor(clRed);
            k.overlay(c);
        });
        EXPECT_TRUE(image == expected) << k.name << ": " << FirstDifference(image, expected);
    }
}

// Two surfaces that keep pieces of one key share them, the overlay one of them keeps
// included. The other, asking for another overlay, gets the pieces as they were made
// beneath it in every copied pixel up to the rectangle's edges (the split between the
// pieces falls inside it), and the shared pieces keep what the first one drew.
TEST(QtSurfacePieces, SharedPiecesShowTheOverlayOfNeitherSurfaceThatDoesNotAsk) {
    static constexpr TRect rect{2, 1, 18, 19};
    const auto fills = [](TDrawSurface& on) {
        TCanvas c;
        c.SetSurface(&on);
        c.Brush()->SetColor(clBlue);
        c.FillRect(rect);
    };
    const auto paint = [&](TQtSurface& surface, QImage& image, std::uint64_t variant) {
        image.fill(Qt::black);
        surface.Begin(&image);
        // The pieces look alike beneath the overlay.
        EXPECT_TRUE(surface.KeepPiece(7, 0, FilledPiece(clYellow, rect)));
        EXPECT_TRUE(surface.KeepPiece(7, 1, FilledPiece(clLime, rect)));
        const bool kept = surface.KeepOverlay(variant, rect, fills);
        surface.CopyPiece(0, -100, 10);
        surface.CopyPiece(1, 10, 100);
        surface.End();
        return kept;
    };
    const auto expected = [](bool overlay) {
        return lxtest::DrawThrough(40, 20, false, [&](TCanvas& c) {
            c.Brush()->SetColor(clYellow);
            c.FillRect(TRect{0, 0, 10, 20});
            c.Brush()->SetColor(clLime);
            c.FillRect(TRect{10, 0, 40, 20});
            c.Brush()->SetColor(overlay ? clBlue : clWhite);
            c.FillRect(rect);
        });
    };
    QImage first(40, 20, QImage::Format_ARGB32_Premultiplied), second = first;
    TQtSurface a, b;
    paint(a, first, 1);
    ASSERT_TRUE(paint(a, first, 1));  // kept from its second paint
    EXPECT_FALSE(paint(b, second, 2));
    EXPECT_EQ(b.Counters().PiecesShared, 1);
    EXPECT_EQ(b.Counters().PiecesMade, 0);
    EXPECT_TRUE(second == expected(false)) << FirstDifference(second, expected(false));
    EXPECT_TRUE(paint(a, first, 1));
    EXPECT_TRUE(first == expected(true)) << FirstDifference(first, expected(true));
}

// The copies a composed paint is made of: every width (the moves of eight pixels, the
// overlapping last one, the narrow rows), exactly the box asked for, nothing beside it.
TEST(QtSurfacePieces, PixelRowsCopyExactlyTheirBox) {
    constexpr int kStride = 100, kRows = 3;
    for (int width = 0; width <= 80; ++width) {
        std::vector<std::uint32_t> from(kStride * kRows), to(kStride * kRows, 0xDEADBEEFu);
        for (size_t i = 0; i < from.size(); ++i) from[i] = static_cast<std::uint32_t>(i * 2654435761u);
        // From the third pixel of the source's rows into the fifth of the target's.
        CopyPixelRows(to.data() + 5, kStride, from.data() + 2, kStride, kRows, width);
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kStride; ++x) {
                const bool inside = x >= 5 && x < 5 + width;
                const std::uint32_t expected = inside ? from[y * kStride + x - 3] : 0xDEADBEEFu;
                ASSERT_EQ(to[y * kStride + x], expected) << "width " << width << ", at " << x << "," << y;
            }
    }
}
