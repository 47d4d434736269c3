// SPDX-License-Identifier: MIT
// What the benchmark files share: ratios between benchmarks of one run, printed after
// the run from the medians (or the single runs when there is one repetition).
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define LXBENCH_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define LXBENCH_TOGGLE_COLLECT() ((void)0)
#endif

namespace lx {
class TLXGauge;
}

namespace lxbench {

// A row of the ratio table: numerator and denominator are full benchmark names as
// Google Benchmark prints them (without the aggregate suffix). A goal of 0 reports the
// ratio without judging it.
struct TRatio {
    std::string Label;
    std::string Numerator;
    std::string Denominator;
    double Goal = 0;
};

// Registers a benchmark under its full name; main hands it to Google Benchmark with the
// iteration count of --lx_iterations=N when that is given (for instruction counts).
int Register(std::string name, std::function<void(benchmark::State&)> body);
// The same for a run long enough to be its own measure (thousands of cycles whose
// counters are the result): one iteration and one repetition, whatever the options ask.
int RegisterOnce(std::string name, std::function<void(benchmark::State&)> body);

// The timed loop. Under callgrind started with --collect-atstart=no only this loop is
// counted, so instructions per iteration are the total over the iteration count.
template <class F>
void Measure(benchmark::State& state, F&& body) {
    LXBENCH_TOGGLE_COLLECT();
    for (auto _ : state) body();
    LXBENCH_TOGGLE_COLLECT();
}

// Registers rows at static initialisation time: `static const int r = AddRatio({...});`
int AddRatio(TRatio ratio);

// Lets paints, resizes and posted events run until a few rounds in a row paint nothing.
// Returns how many paint events were delivered meanwhile.
int ProcessUntilPainted();

// The demonstration window's gauge as it looks: caption "Completed:", read-out and ten
// lamps, both texts in Arial bold of height -13, the inner bevel lowered, 252 x 21.
void ConfigureDemoLook(lx::TLXGauge& g);

}  // namespace lxbench
