// SPDX-License-Identifier: MIT
// The Qt surface on an image that holds only a part of the drawing: every pixel of the
// part comes out as the whole drawing has it there, and what lies wholly outside the clip
// is skipped (and counted) before it is rasterised.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/kit/QtSurface.h"

using namespace vcl;

namespace {

using TDraw = std::function<void(TCanvas&)>;

// Draws on an image of part's size that shows part of a drawing of that size.
QImage DrawPart(const QRect& part, QSize drawing, const TDraw& draw, TQtSurface::TCounters* counters = nullptr,
                bool sprites = true) {
    QImage image(part.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgb(10, 20, 30));
    TQtSurface surface;
    surface.SetSpritesEnabled(sprites);
    surface.Begin(&image, part.topLeft(), drawing);
    TCanvas canvas;
    canvas.SetSurface(&surface);
    draw(canvas);
    surface.End();
    if (counters) *counters = surface.Counters();
    return image;
}

std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return "first at " + std::to_string(x) + "," + std::to_string(y);
    return "none";
}

void Style(TCanvas& c, TColor pen, TColor brush) {
    c.Pen()->SetColor(pen);
    c.Brush()->SetColor(brush);
    c.Brush()->SetStyle(bsSolid);
}

// Figures of every kind, small ones (drawn from sprites) and large ones (drawn by the
// painter), many of them crossing the edges of the parts below.
void Scene(TCanvas& c) {
    Style(c, clBlack, clRed);
    c.FillRect(TRect{5, 5, 300, 40});
    for (int i = 0; i < 12; ++i) {
        const int x = 3 + i * 23, y = 30 + (i % 4) * 37;
        c.Ellipse(x, y, x + 19, y + 33);
        c.RoundRect(x + 5, y + 50, x + 27, y + 71, 7, 7);
        const TPoint arrow[] = {{x + 8, y},  {x + 16, y + 8}, {x + 8, y + 16}, {x + 8, y + 11},
                                {x, y + 11}, {x, y + 5},      {x + 8, y + 5}};
        c.Polygon(arrow);
        c.Brush()->SetColor(i % 2 ? clLime : clBlue);
    }
    c.Ellipse(20, 20, 260, 190);  // large: the painter draws it
    c.RoundRect(40, 10, 250, 230, 7, 7);
    c.Font()->SetName("Liberation Sans");
    c.Font()->SetHeight(-17);
    c.Brush()->SetStyle(bsClear);
    c.TextOut(12, 100, "Visible part");
    c.Brush()->SetStyle(bsSolid);
    c.Brush()->SetColor(clYellow);
    c.TextOut(150, 180, "cell filled");
}

}  // namespace

// The part's pixels equal the whole drawing's there, wherever the part's edges cut the
// figures, with sprites and without.
TEST(QtSurfacePart, DrawsWhatTheWholeDrawingHasThere) {
    const QSize drawing(300, 240);
    const QImage whole = DrawPart(QRect(QPoint(0, 0), drawing), drawing, Scene);
    for (bool sprites : {true, false}) {
        for (const QRect part : {QRect(0, 0, 300, 240), QRect(37, 41, 101, 77), QRect(0, 150, 300, 90),
                                 QRect(211, 0, 89, 240), QRect(1, 1, 13, 200), QRect(120, 119, 1, 1)}) {
            SCOPED_TRACE(sprites ? "sprites" : "painter");
            const QImage image = DrawPart(part, drawing, Scene, nullptr, sprites);
            const QImage expected =
                sprites ? whole.copy(part)
                        : DrawPart(QRect(QPoint(0, 0), drawing), drawing, Scene, nullptr, false).copy(part);
            EXPECT_TRUE(image == expected) << part.x() << "," << part.y() << " " << part.width() << "x" << part.height()
                                           << ": " << FirstDifference(image, expected);
        }
    }
}

// Each kind of call, wholly outside on each side, is skipped and counted; one that
// crosses the clip or lies inside it is drawn and not counted.
TEST(QtSurfacePart, SkipsAndCountsWhatLiesWhollyOutside) {
    const QRect part(100, 100, 50, 40);  // of a drawing 400 x 400
    struct Place {
        const char* name;
        int x, y;
        bool outside;
    };
    const Place places[] = {{"left", 60, 110, true},     {"right", 152, 110, true},   {"above", 110, 70, true},
                            {"below", 110, 145, true},   {"inside", 110, 110, false}, {"crossing", 90, 95, false},
                            {"far", -30000, 30000, true}};
    struct Kind {
        const char* name;
        std::function<void(TCanvas&, int, int)> draw;
    };
    const Kind kinds[] = {
        {"FillRect",
         [](TCanvas& c, int x, int y) {
             c.FillRect(TRect{x, y, x + 20, y + 20});
         }},
        {"RoundRect", [](TCanvas& c, int x, int y) { c.RoundRect(x, y, x + 20, y + 20, 7, 7); }},
        {"Ellipse", [](TCanvas& c, int x, int y) { c.Ellipse(x, y, x + 20, y + 20); }},
        {"Polygon",
         [](TCanvas& c, int x, int y) {
             const TPoint p[] = {{x, y + 19}, {x + 19, y + 19}, {x + 10, y}};
             c.Polygon(p);
         }},
        {"LongPolygon",
         [](TCanvas& c, int x, int y) {
             std::vector<TPoint> p;
             for (int i = 0; i < 20; ++i) p.push_back({x + (i % 2) * 19, y + i});
             c.Polygon(p);
         }},
        {"TextOut",
         [](TCanvas& c, int x, int y) {
             c.Font()->SetHeight(-8);
             c.TextOut(x, y, "Wg");
         }},
    };
    for (const Kind& kind : kinds) {
        for (const Place& place : places) {
            SCOPED_TRACE(std::string(kind.name) + " " + place.name);
            TQtSurface::TCounters counters;
            const QImage image = DrawPart(
                part, QSize(400, 400),
                [&](TCanvas& c) {
                    Style(c, clBlack, clRed);
                    kind.draw(c, place.x, place.y);
                },
                &counters);
            EXPECT_EQ(counters.SkippedOutsideClip, place.outside ? 1 : 0);
            bool touched = false;
            for (int y = 0; y < image.height() && !touched; ++y)
                for (int x = 0; x < image.width() && !touched; ++x) touched = image.pixel(x, y) != qRgb(10, 20, 30);
            EXPECT_EQ(touched, !place.outside);
        }
    }
}

// A text is skipped by its rows before its width is needed, and a painter's own clip
// counts as the clip; a reset starts the count again.
TEST(QtSurfacePart, ThePaintersClipCountsAndResetClears) {
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    TQtSurface surface;
    surface.Begin(&image);
    surface.Painter().setClipRect(QRect(50, 20, 40, 30));
    TCanvas canvas;
    canvas.SetSurface(&surface);
    Style(canvas, clBlack, clRed);
    canvas.FillRect(TRect{0, 0, 40, 100});     // left of the clip
    canvas.Ellipse(100, 0, 150, 100);          // right of it
    canvas.FillRect(TRect{60, 25, 70, 35});    // inside
    canvas.TextOut(55, 60, "below the clip");  // below
    EXPECT_EQ(surface.Counters().SkippedOutsideClip, 3);
    surface.ResetCounters();
    EXPECT_EQ(surface.Counters().SkippedOutsideClip, 0);
    surface.End();
    EXPECT_EQ(image.pixel(65, 30), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(20, 50), qRgb(255, 255, 255));
}

// Italic glyphs lean out of their cell: a text whose cell lies wholly beside the part
// still draws the ink that reaches into it.
TEST(QtSurfacePart, InkBeyondTheCellStillShows) {
    const QSize drawing(200, 120);
    int cellRight = 0;
    const TDraw draw = [&](TCanvas& c) {
        Style(c, clBlack, clRed);
        c.Brush()->SetStyle(bsClear);
        c.Font()->SetName("Liberation Serif");
        c.Font()->SetHeight(-80);
        c.Font()->SetStyle({fsItalic});
        cellRight = 20 + c.TextWidth("f");
        c.TextOut(20, 10, "f");
    };
    const QImage whole = DrawPart(QRect(QPoint(0, 0), drawing), drawing, draw);
    const QRect part(cellRight, 0, drawing.width() - cellRight, drawing.height());
    const QImage expected = whole.copy(part);
    bool ink = false;
    for (int y = 0; y < expected.height() && !ink; ++y)
        for (int x = 0; x < expected.width() && !ink; ++x) ink = expected.pixel(x, y) != qRgb(10, 20, 30);
    ASSERT_TRUE(ink) << "the glyph does not lean out of its cell in this font";
    for (bool sprites : {true, false}) {
        const QImage image = DrawPart(part, drawing, draw, nullptr, sprites);
        EXPECT_TRUE(image == expected) << (sprites ? "sprites: " : "painter: ") << FirstDifference(image, expected);
    }
}
