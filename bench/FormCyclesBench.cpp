// SPDX-License-Identifier: MIT
// The demonstration window built from its description, shown, painted and freed, 10,000
// times over: the resident memory at the start (after a first cycle) and at the end, in
// MB, the heap in use at both ends, and what each cycle left behind on average (goal: flat,
// within 1 MB over the run).
#include <QApplication>
#include <QFile>
#include <malloc.h>

#include "BenchSupport.h"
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

void ShowAndFree() {
    vcl::Application->CreateForm(Form1);
    Form1->Show();
    lxbench::ProcessUntilPainted();
    delete Form1;
    Form1 = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_ShowAndFree(benchmark::State& state, int cycles) {
    ShowAndFree();  // what the first window sets up once (fonts, styles, caches) is not a leak
    const double start = ResidentMB();
    const double heapStart = InUseMB();
    double end = start;
    lxbench::Measure(state, [&] {
        for (int i = 0; i < cycles; ++i) ShowAndFree();
        end = ResidentMB();
    });
    state.counters["rss_start_MB"] = start;
    state.counters["rss_end_MB"] = end;
    state.counters["kB_per_cycle"] = (end - start) * 1024.0 / cycles;
    state.counters["heap_start_MB"] = heapStart;
    state.counters["heap_end_MB"] = InUseMB();
}

[[maybe_unused]] const int kRegistered =
    lxbench::Register("DemoForm/ShowAndFree/10000", [](benchmark::State& s) { BM_ShowAndFree(s, 10000); });
[[maybe_unused]] const int kRegisteredShort =
    lxbench::Register("DemoForm/ShowAndFree/1000", [](benchmark::State& s) { BM_ShowAndFree(s, 1000); });

}  // namespace
