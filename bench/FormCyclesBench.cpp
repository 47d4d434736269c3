// SPDX-License-Identifier: MIT
// The demonstration window built from its description, shown, painted and freed, 10,000
// (or 20,000) times over, beside the plain Qt window of the same widgets doing the same:
// the resident memory at the start and at the end, in MB, and at the cycles in between
// that the counters name (rss_1k_MB: after 1,000 cycles), the heap in use at both ends,
// and what each cycle left behind on average (goal for the demo's form: flat, within 1 MB
// over the run).
//
// The start is taken after two cycles. The first sets up what a program sets up once
// (fonts, styles, caches). The second is the first to find the allocator's threshold for
// mapping large blocks raised: freeing the first window's backing store (a mapped block
// of the window's size, 1.1 MB) raised it, so from then on that image comes from the heap,
// which keeps its pages for the next window (rss_one_cycle_MB is the resident memory
// after the first cycle alone). The plain window takes the same step; with the threshold
// fixed (GLIBC_TUNABLES=glibc.malloc.mmap_threshold=131072) neither does.
#include <QApplication>
#include <QFile>
#include <QWidget>
#include <malloc.h>

#include <functional>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "PlainWindow.h"
#include "demo/Unit1.h"

namespace {

double ResidentMB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

double InUseMB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

void ShowAndFreeForm() {
    vcl::Application->CreateForm(Form1);
    Form1->Show();
    lxbench::ProcessUntilPainted();
    delete Form1;
    Form1 = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ShowAndFreePlain() {
    std::unique_ptr<QWidget> window = lxbench::BuildPlainWindow();
    window->show();
    lxbench::ProcessUntilPainted();
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_ShowAndFree(benchmark::State& state, const std::function<void()>& cycle, int cycles) {
    cycle();
    const double afterOne = ResidentMB();
    cycle();
    const double start = ResidentMB();
    const double heapStart = InUseMB();
    double end = start;
    lxbench::Measure(state, [&] {
        for (int i = 1; i <= cycles; ++i) {
            cycle();
            if (i % 1000 == 0 && (i <= 1000 || i % 5000 == 0))
                state.counters["rss_" + std::to_string(i / 1000) + "k_MB"] = ResidentMB();
        }
        end = ResidentMB();
    });
    state.counters["rss_one_cycle_MB"] = afterOne;
    state.counters["rss_start_MB"] = start;
    state.counters["rss_end_MB"] = end;
    state.counters["kB_per_cycle"] = (end - start) * 1024.0 / cycles;
    state.counters["heap_start_MB"] = heapStart;
    state.counters["heap_end_MB"] = InUseMB();
}

int RegisterCycles(int cycles) {
    const std::string suffix = "/ShowAndFree/" + std::to_string(cycles);
    lxbench::RegisterOnce("DemoForm" + suffix,
                          [cycles](benchmark::State& s) { BM_ShowAndFree(s, ShowAndFreeForm, cycles); });
    return lxbench::RegisterOnce("PlainWindow" + suffix,
                                 [cycles](benchmark::State& s) { BM_ShowAndFree(s, ShowAndFreePlain, cycles); });
}

[[maybe_unused]] const int kRegistered[] = {RegisterCycles(1000), RegisterCycles(10000), RegisterCycles(20000)};

}  // namespace
