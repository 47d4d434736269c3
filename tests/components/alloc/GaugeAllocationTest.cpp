// Heap allocations of a gauge paint on the Qt surface must not grow with the number of
// lamps: the lamp loop allocates nothing.
//
// This program counts allocations by interposing malloc, calloc and realloc (which also
// catches operator new and Qt's containers). That replaces the allocator entry points of
// the whole process, which is why these tests live in a program of their own. Counting is
// per thread and only while a measurement runs.
#include <gtest/gtest.h>

#include <cstddef>

#include "components/Lxgauge.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LX_NO_MALLOC_INTERPOSE 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
#define LX_NO_MALLOC_INTERPOSE 1
#endif

namespace {
thread_local bool tCounting = false;
thread_local long tAllocations = 0;
}  // namespace

#ifndef LX_NO_MALLOC_INTERPOSE
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);

void* malloc(std::size_t size) {
    if (tCounting) ++tAllocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    if (tCounting) ++tAllocations;
    return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) {
    if (tCounting) ++tAllocations;
    return __libc_realloc(block, size);
}
}
#endif

using namespace lx;

namespace {

// Allocations of one paint once the gauge has settled: its width is final, its backing
// image has that size and the font caches are warm.
long SteadyPaintAllocations(TLXGauge& g) {
    for (int i = 0; i < 3; ++i) g.PaintNow();
    tAllocations = 0;
    tCounting = true;
    g.PaintNow();
    tCounting = false;
    return tAllocations;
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
#ifdef LX_NO_MALLOC_INTERPOSE
    GTEST_SKIP() << "allocation counting needs glibc without a sanitizer";
#endif
    // Called as functions, not through new-expressions, so they cannot be elided.
    tAllocations = 0;
    tCounting = true;
    void* block = ::operator new(16);
    tCounting = false;
    ::operator delete(block);
    EXPECT_EQ(tAllocations, 1);
}

TEST_P(GaugeAllocation, LampLoopAllocatesNothing) {
#ifdef LX_NO_MALLOC_INTERPOSE
    GTEST_SKIP() << "allocation counting needs glibc without a sanitizer";
#endif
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
                         [](const ::testing::TestParamInfo<AllocCase>& info) { return info.param.name; });
