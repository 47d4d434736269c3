// SPDX-License-Identifier: MIT
// The shared main of lxbench: one application object for every benchmark, the usual
// console output, then the ratios between peers measured in this same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "components/Lxgauge.h"
#include "platform/app/Forms.h"
#include "platform/qt/app/QtApplication.h"

namespace lxbench {

namespace {

// Collects benchmarks and ratio rows from the other files, runs them and prints the ratios.
// Register, RegisterOnce and AddRatio append to two shared lists, which the benchmark files fill
// from static initialisers, so both are complete before main starts. Main passes the benchmarks on
// to Google Benchmark and runs them through TRatioReporter, which stores times by name as results
// arrive. PrintRatios can therefore only follow the run. ProcessUntilPainted and ConfigureDemoLook
// are helpers that the benchmark bodies call.
struct TRegistered {
    std::string Name;
    std::function<void(benchmark::State&)> Body;
    bool Once = false;
};
// Function-local, so the list is built on first use. Static initialisers in other files may run
// before this file's own, and a namespace-scope vector might not exist yet.
std::vector<TRegistered>& Registered() {
    static std::vector<TRegistered> list;
    return list;
}

std::vector<TRatio>& Ratios() {
    static std::vector<TRatio> ratios;
    return ratios;
}

// Keeps the console output and notes each benchmark's median real time (or its only
// run's time) and counters by name.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const std::string name = r.run_name.str();
            // Of the aggregates only the median is kept. Plain runs land in FSingle, where a later
            // repetition overwrites an earlier one.
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") FMedian[name] = r.GetAdjustedRealTime() * Scale(r.time_unit);
            } else {
                FSingle[name] = r.GetAdjustedRealTime() * Scale(r.time_unit);
            }
        }
    }

    // The median wins over a single run. An empty result means that no time was recorded under
    // that name, for example because a filter left the benchmark out.
    std::optional<double> Nanoseconds(const std::string& name) const {
        if (auto it = FMedian.find(name); it != FMedian.end()) return it->second;
        if (auto it = FSingle.find(name); it != FSingle.end()) return it->second;
        return std::nullopt;
    }

    void PrintRatios() const {
        bool any = false;
        for (const TRatio& r : Ratios()) {
            const auto n = Nanoseconds(r.Numerator);
            const auto d = Nanoseconds(r.Denominator);
            // A row needs both times, and a positive denominator to divide by. The heading waits
            // for the first such row, so a run without one prints no table.
            if (!n || !d || *d <= 0) continue;
            if (!any) {
                std::printf("\nRatios of median real times (numerator / denominator)\n");
                std::printf("%-52s %12s %12s %8s  %s\n", "", "numerator", "denominator", "ratio", "goal");
                any = true;
            }
            const double ratio = *n / *d;
            char goal[48] = "";
            // With a goal of 0.07, 300 ns over 5000 ns gives 0.060 and prints "<= 0.07 met".
            // Without a goal the column stays empty.
            if (r.Goal > 0) std::snprintf(goal, sizeof goal, "<= %.2f %s", r.Goal, ratio <= r.Goal ? "met" : "MISSED");
            std::printf("%-52s %12s %12s %7.3fx  %s\n", r.Label.c_str(), Human(*n).c_str(), Human(*d).c_str(), ratio,
                        goal);
        }
        std::fflush(stdout);
    }

private:
    // Nanoseconds per unit, so that times reported in different units can be divided: 2.5 us is
    // stored as 2500.
    static double Scale(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond: return 1;
            case benchmark::kMicrosecond: return 1e3;
            case benchmark::kMillisecond: return 1e6;
            case benchmark::kSecond: return 1e9;
        }
        return 1;
    }
    static std::string Human(double ns) {
        char buf[32];
        if (ns < 1e3)
            std::snprintf(buf, sizeof buf, "%.1f ns", ns);
        else if (ns < 1e6)
            std::snprintf(buf, sizeof buf, "%.2f us", ns / 1e3);
        else
            std::snprintf(buf, sizeof buf, "%.2f ms", ns / 1e6);
        return buf;
    }

    std::map<std::string, double> FMedian;
    std::map<std::string, double> FSingle;
};

// Installed on the application object, it sees the events of every widget. Returning false lets
// each event go on to its receiver.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Paints;
        return false;
    }
};

}  // namespace

// The returned count only gives callers a value to initialise a static constant with, which is
// what makes the call run before main.
int Register(std::string name, std::function<void(benchmark::State&)> body) {
    Registered().push_back({std::move(name), std::move(body)});
    return static_cast<int>(Registered().size());
}

int RegisterOnce(std::string name, std::function<void(benchmark::State&)> body) {
    Registered().push_back({std::move(name), std::move(body), true});
    return static_cast<int>(Registered().size());
}

int AddRatio(TRatio ratio) {
    Ratios().push_back(std::move(ratio));
    return static_cast<int>(Ratios().size());
}

int ProcessUntilPainted() {
    TPaintCounter counter;
    qApp->installEventFilter(&counter);
    int quiet = 0;
    // Three rounds in a row without a paint end the loop: if rounds 0 and 1 paint, it stops after
    // round 4. The cap of 100 ends it for a window that keeps repainting.
    for (int round = 0; round < 100 && quiet < 3; ++round) {
        const int before = counter.Paints;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        quiet = counter.Paints == before ? quiet + 1 : 0;
    }
    qApp->removeEventFilter(&counter);
    return counter.Paints;
}

void ConfigureDemoLook(lx::TLXGauge& g) {
    g.SetBevelInner(vcl::bvLowered);
    g.SetBounds(8, 20, 252, 21);
    g.SetLXCaption("Completed:");
    for (vcl::TFont* f : {g.LXCaptionFont(), g.LXPercentFont()}) {
        f->SetColor(vcl::clBlack);
        f->SetHeight(-13);
        f->SetName("Arial");
        f->SetStyle({vcl::fsBold});
    }
    g.SetLXCaptionOn(true);
}

}  // namespace lxbench

int main(int argc, char** argv) {
    vcl::RegisterQtApplication();
    // Set before the application object exists, because Qt picks its platform plugin while
    // constructing it. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform's application object, as the demonstration program has it; the form
    // benchmarks need it, the others only its QApplication.
    vcl::TApplication application(argc, argv);
    // Our own option, taken out before Google Benchmark reads the rest.
    long iterations = 0;
    // Arguments to keep are moved down over the removed ones, starting after the program name.
    // From "bench --lx_iterations=50 --benchmark_filter=Form", two entries remain.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--lx_iterations=", 0) == 0)
            iterations = std::stol(arg.substr(16));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    for (const auto& r : lxbench::Registered()) {
        auto* b = benchmark::RegisterBenchmark(r.Name.c_str(), r.Body);
        b->Unit(benchmark::kMicrosecond);
        if (iterations > 0) b->Iterations(iterations);
        // Comes after the line above so that its single iteration replaces the count from the
        // command line.
        if (r.Once) b->Iterations(1)->Repetitions(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    lxbench::TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
