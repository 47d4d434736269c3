// SPDX-License-Identifier: MIT
// Heap allocations of a gauge paint on the Qt surface must not grow with the number of
// lamps: the lamp loop allocates nothing.
//
// This program counts allocations with the counter the benchmarks use too (support/),
// which interposes malloc, calloc and realloc (also catching operator new and Qt's
// containers). That replaces the
// allocator entry points of the whole process, which is why these tests live in a program
// of their own. Counting is per thread and only while a measurement runs.
#include <gtest/gtest.h>

#include "support/AllocCounter.h"
#include "components/Lxgauge.h"

using namespace lx;

namespace {

// Allocations of one paint once the gauge has settled: its width is final, its backing
// image has that size and the font caches are warm.
long SteadyPaintAllocations(TLXGauge& g) {
    for (int i = 0; i < 3; ++i) g.PaintNow();
    const lxsupport::TAllocationCount count;
    g.PaintNow();
    return count.Count();
}

namespace {
struct AllocCase {
    const char* name;
    TLightShape shape;
    TLightStyle style;
};
}  // namespace

class GaugeAllocation : public ::testing::TestWithParam<AllocCase> {};

}  // namespace

TEST(GaugeAllocationProbe, CountsAllocations) {
    if (!lxsupport::AllocationCountingAvailable())
        GTEST_SKIP() << "allocation counting needs glibc without a sanitizer";
    // Called as functions, not through new-expressions, so they cannot be elided.
    long allocations = 0;
    void* block = nullptr;
    {
        const lxsupport::TAllocationCount count;
        block = ::operator new(16);
        allocations = count.Count();
    }
    ::operator delete(block);
    EXPECT_EQ(allocations, 1);
}

TEST_P(GaugeAllocation, LampLoopAllocatesNothing) {
    if (!lxsupport::AllocationCountingAvailable())
        GTEST_SKIP() << "allocation counting needs glibc without a sanitizer";
    const AllocCase& c = GetParam();
    TLXGauge g(nullptr);
    g.SetLXCaptionOn(true);
    g.SetLXCaption("Completed:");
    g.SetLXValue(50);
    g.SetLXLightShape(c.shape);
    g.SetLXLightStyle(c.style);
    g.SetLXLightLength(4);
    g.SetLXLightSpace(1);
    g.SetLXNumLights(10);
    const long ten = SteadyPaintAllocations(g);
    g.SetLXNumLights(100);
    const long hundred = SteadyPaintAllocations(g);
    EXPECT_EQ(hundred, ten) << "a paint with 10 lamps allocates " << ten << " times, with 100 lamps " << hundred;
    RecordProperty("AllocationsPerPaint", static_cast<int>(ten));
}

INSTANTIATE_TEST_SUITE_P(Shapes, GaugeAllocation,
                         ::testing::Values(AllocCase{"Rectangle", lspRectangle, lsNormal},
                                           AllocCase{"RectangleRaised", lspRectangle, lsRaised},
                                           AllocCase{"RndRectangle", lspRndRectangle, lsLowered},
                                           AllocCase{"Ellipse", lspEllipse, lsRaised},
                                           AllocCase{"Triangle", lspTriangle, lsNormal},
                                           AllocCase{"ThreePoint", lsp3Point, lsRaised},
                                           AllocCase{"Arrow", lspArrow, lsLowered}),
                         [](const ::testing::TestParamInfo<AllocCase>& row) { return row.param.name; });
