// Cost of one gauge paint on its backing image (the Qt surface), by lamp count. The
// 32767-lamp cases show that lamps beyond the 16-bit coordinate range cost nothing.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "components/Lxgauge.h"

namespace {

void PaintGauge(benchmark::State& state, vcl::Integer lights, vcl::Integer length, vcl::Integer space,
                lx::TLightShape shape, lx::TLightStyle style) {
    lx::TLXGauge g(nullptr);
    g.SetLXNumLights(lights);
    g.SetLXLightLength(length);
    g.SetLXLightSpace(space);
    g.SetLXLightShape(shape);
    g.SetLXLightStyle(style);
    g.SetLXValue(50);
    for (int i = 0; i < 3; ++i) g.PaintNow();  // settle the width and the backing image
    for (auto _ : state) g.PaintNow();
    state.counters["width"] = g.Width();
}

}  // namespace

BENCHMARK_CAPTURE(PaintGauge, Lamps10, 10, 10, 4, lx::lspRectangle, lx::lsNormal);
BENCHMARK_CAPTURE(PaintGauge, Lamps100, 100, 10, 4, lx::lspRectangle, lx::lsNormal);
BENCHMARK_CAPTURE(PaintGauge, Lamps100ArrowRaised, 100, 10, 4, lx::lspArrow, lx::lsRaised);
BENCHMARK_CAPTURE(PaintGauge, Lamps32767, 32767, 10, 4, lx::lspRectangle, lx::lsNormal);
BENCHMARK_CAPTURE(PaintGauge, Lamps32767ArrowRaised, 32767, 10, 4, lx::lspArrow, lx::lsRaised);
BENCHMARK_CAPTURE(PaintGauge, Lamps32767Packed, 32767, 1, 0, lx::lspRectangle, lx::lsNormal);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
