// SPDX-License-Identifier: MIT
// The figure each lamp shape hands to the canvas, checked on the recording surface.
#include <gtest/gtest.h>

#include <vector>

#include "GaugeProbe.h"
#include "platform/kit/Recording.h"

using namespace lx;
using vcl::TCanvasOp;
using vcl::TPoint;
using vcl::TRect;

namespace {

// One row of the shape table. The op decides which expectation counts: a Polygon row leaves rect
// empty and is compared by points, the other rows leave points empty and are compared by rect.
struct ShapeCase {
    const char* name;
    TLightShape shape;
    TRect in;  // the rectangle handed to DrawLightShape
    TCanvasOp op;
    TRect rect;                  // FillRect, RoundRect, Ellipse
    std::vector<TPoint> points;  // Polygon
};

// A lies off the origin and is 10 wide, so its centre column is exact: (2 + 12) / 2 = 7. Z starts
// at the origin and is 9 wide, so 9 / 2 is cut to 4. A shape that forgot to add Left or Top would
// pass with Z but fail with A.
const TRect A{2, 2, 12, 19};
const TRect Z{0, 0, 9, 21};

}  // namespace

class LightShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(LightShape, DrawsOneFigureWithCurrentPenAndBrush) {
    const ShapeCase& c = GetParam();
    TProbeGauge g(nullptr);
    vcl::TRecordingSurface rec;
    g.SetDrawSurface(&rec);
    g.SetLXLightShape(c.shape);
    vcl::TCanvas& canvas = *g.Canvas();
    canvas.Pen()->SetColor(vcl::clBtnFace);
    canvas.Pen()->SetWidth(1);
    canvas.Brush()->SetColor(vcl::clLime);
    // Copied before the draw and compared twice afterwards: with what the recorded call carried,
    // and with the canvas itself. A shape that chose its own pen or brush fails the first
    // comparison, one that left a change behind fails the second.
    const vcl::TPenData pen = canvas.Pen()->Data();
    const vcl::TBrushData brush = canvas.Brush()->Data();

    g.DrawLightShape(vcl::Clamp16(c.in.Left), vcl::Clamp16(c.in.Top), vcl::Clamp16(c.in.Right),
                     vcl::Clamp16(c.in.Bottom));

    // Any other count stops the test here, because Calls[0] is read next.
    ASSERT_EQ(rec.Calls.size(), 1u);
    const vcl::TCanvasCall& call = rec.Calls[0];
    EXPECT_EQ(call.Op, c.op);
    if (c.op == TCanvasOp::Polygon) {
        EXPECT_EQ(call.Points, c.points);
    } else {
        EXPECT_EQ(call.Rect, c.rect);
    }
    // Both rounded rows expect a 7 by 7 corner, though A is 10 by 17 and Z is 9 by 21: the
    // rounding does not scale with the lamp.
    if (c.op == TCanvasOp::RoundRect) {
        EXPECT_EQ(call.EllipseWidth, 7);
        EXPECT_EQ(call.EllipseHeight, 7);
    }
    EXPECT_EQ(call.Pen, pen);
    EXPECT_EQ(call.Brush, brush);
    EXPECT_EQ(canvas.Pen()->Data(), pen);
    EXPECT_EQ(canvas.Brush()->Data(), brush);
}

using P = std::vector<TPoint>;
constexpr TCanvasOp kPoly = TCanvasOp::Polygon;

// Triangles end one pixel above Bottom, the diamond on it: TriangleA has its base at 19 - 1 = 18,
// DiamondA reaches 19. The arrow takes its middle from the lowered bottom, so NegativeArrow's tip
// lies at (-5 - 1) / 2 = -3 and NegativeDiamond's at -5 / 2, cut to -2. The arrow's shaft runs
// between the thirds: in ArrowZ from 20 / 3 = 6 to 40 / 3 = 13.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LightShape,
    ::testing::Values(
        ShapeCase{"RectangleA", lspRectangle, A, TCanvasOp::FillRect, {2, 2, 12, 19}, {}},
        ShapeCase{"RectangleZ", lspRectangle, Z, TCanvasOp::FillRect, {0, 0, 9, 21}, {}},
        ShapeCase{"RndRectangleA", lspRndRectangle, A, TCanvasOp::RoundRect, {2, 2, 12, 19}, {}},
        ShapeCase{"RndRectangleZ", lspRndRectangle, Z, TCanvasOp::RoundRect, {0, 0, 9, 21}, {}},
        ShapeCase{"EllipseA", lspEllipse, A, TCanvasOp::Ellipse, {2, 2, 12, 19}, {}},
        ShapeCase{"EllipseZ", lspEllipse, Z, TCanvasOp::Ellipse, {0, 0, 9, 21}, {}},
        ShapeCase{"TriangleA", lspTriangle, A, kPoly, {}, P{{2, 18}, {12, 18}, {7, 2}}},
        ShapeCase{"TriangleZ", lspTriangle, Z, kPoly, {}, P{{0, 20}, {9, 20}, {4, 0}}},
        ShapeCase{"DownTriangleA", lspDownTriangle, A, kPoly, {}, P{{2, 2}, {12, 2}, {7, 18}}},
        ShapeCase{"DownTriangleZ", lspDownTriangle, Z, kPoly, {}, P{{0, 0}, {9, 0}, {4, 20}}},
        ShapeCase{"RightTriangleA", lspRightTriangle, A, kPoly, {}, P{{2, 2}, {2, 18}, {12, 10}}},
        ShapeCase{"RightTriangleZ", lspRightTriangle, Z, kPoly, {}, P{{0, 0}, {0, 20}, {9, 10}}},
        ShapeCase{"LeftTriangleA", lspLeftTriangle, A, kPoly, {}, P{{12, 2}, {12, 18}, {2, 10}}},
        ShapeCase{"LeftTriangleZ", lspLeftTriangle, Z, kPoly, {}, P{{9, 0}, {9, 20}, {0, 10}}},
        ShapeCase{"DiamondA", lspDiamond, A, kPoly, {}, P{{7, 2}, {12, 10}, {7, 19}, {2, 10}}},
        ShapeCase{"DiamondZ", lspDiamond, Z, kPoly, {}, P{{4, 0}, {9, 10}, {4, 21}, {0, 10}}},
        ShapeCase{"ThreePointA", lsp3Point, A, kPoly, {}, P{{2, 18}, {7, 2}, {12, 18}, {2, 10}, {12, 10}}},
        ShapeCase{"ThreePointZ", lsp3Point, Z, kPoly, {}, P{{0, 20}, {4, 0}, {9, 20}, {0, 10}, {9, 10}}},
        ShapeCase{"ArrowA", lspArrow, A, kPoly, {}, P{{7, 2}, {12, 10}, {7, 18}, {7, 12}, {2, 12}, {2, 7}, {7, 7}}},
        ShapeCase{"ArrowZ", lspArrow, Z, kPoly, {}, P{{4, 0}, {9, 10}, {4, 20}, {4, 13}, {0, 13}, {0, 6}, {4, 6}}},
        // A lamp one pixel long still draws: the triangle is a sliver, the rectangle a column.
        ShapeCase{"OnePixelTriangle", lspTriangle, {5, 2, 6, 19}, kPoly, {}, P{{5, 18}, {6, 18}, {5, 2}}},
        ShapeCase{"OnePixelRectangle", lspRectangle, {5, 2, 6, 19}, TCanvasOp::FillRect, {5, 2, 6, 19}, {}},
        // Inverted and negative rectangles are not normalised; centres truncate toward zero.
        ShapeCase{"InvertedEllipse", lspEllipse, {12, 2, 10, 19}, TCanvasOp::Ellipse, {12, 2, 10, 19}, {}},
        ShapeCase{"NegativeDiamond", lspDiamond, {-9, -5, 0, 0}, kPoly, {}, P{{-4, -5}, {0, -2}, {-4, 0}, {-9, -2}}},
        ShapeCase{"NegativeArrow",
                  lspArrow,
                  {-9, -5, 0, 0},
                  kPoly,
                  {},
                  P{{-4, -5}, {0, -3}, {-4, -1}, {-4, -2}, {-9, -2}, {-9, -3}, {-4, -3}}},
        // The bottom adjustment may leave the 16-bit range; it is not wrapped around.
        ShapeCase{
            "LowestBottomTriangle", lspTriangle, {0, 0, 10, -32768}, kPoly, {}, P{{0, -32769}, {10, -32769}, {5, 0}}}),
    [](const ::testing::TestParamInfo<ShapeCase>& row) { return row.param.name; });

// Two routes are checked: 10 goes through the setter and DrawLightShape, 255 goes straight to the
// static LightFigureOf, which needs no gauge and must answer fkNone. Had the setter fallen back to
// a rectangle, the recording would hold a call.
TEST(LightShape, ValueOutsideTheTypeDrawsNothing) {
    TProbeGauge g(nullptr);
    vcl::TRecordingSurface rec;
    g.SetDrawSurface(&rec);
    g.SetLXLightShape(static_cast<TLightShape>(10));
    g.DrawLightShape(2, 2, 12, 19);
    EXPECT_TRUE(rec.Calls.empty());
    EXPECT_EQ(TLXGauge::LightFigureOf(static_cast<TLightShape>(255), 0, 0, 9, 21).Kind, TLightFigure::fkNone);
}
