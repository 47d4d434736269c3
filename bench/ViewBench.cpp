// SPDX-License-Identifier: MIT
// What a gauge costs in a shown window as its value moves, beside QProgressBar doing the
// same: the paint of the demo gauge during a 0..100 sweep, the CPU of one update (setValue
// and the event loop's paint) over a sweep of 0..10000, the paint events and the area they
// repaint, and the memory of 1,000 of them in a scroll area before and after scrolling
// through them all. The gauge of our own forms (TLXGauge in a window) and the widget for
// Qt programs (LXGaugeWidget) are both measured.
#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionProgressBar>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <malloc.h>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "LXGauge/LXGaugeWidget.h"
#include "components/Lxgauge.h"
#include "platform/qt/kit/Peer.h"

namespace {

using lx::TLXGauge;

QStyle* WindowsStyle() {
    static std::unique_ptr<QStyle> style(QStyleFactory::create("Windows"));
    return style.get();
}

// ---- The paint during a sweep ---------------------------------------------------------------

void BM_DemoSweep(benchmark::State& state) {
    TLXGauge g(nullptr);
    lxbench::ConfigureDemoLook(g);
    for (int v = 0; v <= 100; ++v) {
        g.SetLXValue(v);
        g.PaintNow();
    }
    int v = 0;
    lxbench::Measure(state, [&] {
        v = v == 100 ? 0 : v + 1;
        g.SetLXValue(v);
        g.PaintNow();
    });
}

// QProgressBar's paint event's own work on an image (as in GaugePaintBench.cpp), its
// value moving the same way.
class TSweptBar : public QProgressBar {
public:
    TSweptBar() : FImage(252, 21, QImage::Format_ARGB32_Premultiplied) {
        setStyle(WindowsStyle());
        setRange(0, 100);
        resize(252, 21);
        FImage.fill(Qt::transparent);
    }
    void PaintSelf() {
        QPainter p(&FImage);
        QStyleOptionProgressBar option;
        initStyleOption(&option);
        style()->drawControl(QStyle::CE_ProgressBar, &option, &p, this);
    }

private:
    QImage FImage;
};

void BM_BarSweep(benchmark::State& state) {
    TSweptBar bar;
    int v = 0;
    lxbench::Measure(state, [&] {
        v = v == 100 ? 0 : v + 1;
        bar.setValue(v);
        bar.PaintSelf();
    });
}

// ---- Updates in a shown window --------------------------------------------------------------

// Counts the paint events a widget (and what lies beneath it) receives and the area they
// repaint.
class TPaintLog : public QObject {
public:
    long long Events = 0;
    long long Area = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Events;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                Area += static_cast<long long>(r.width()) * r.height();
        }
        return false;
    }
};

// One update: the value set, then the event loop runs until the paint it asked for is done.
void Update(const std::function<void(int)>& set, int& v) {
    v = v == 10000 ? 0 : v + 1;
    set(v);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void Report(benchmark::State& state, const TPaintLog& log, long long updates) {
    if (updates == 0) return;
    state.counters["paints_per_update"] = static_cast<double>(log.Events) / static_cast<double>(updates);
    state.counters["area_per_update"] = static_cast<double>(log.Area) / static_cast<double>(updates);
}

void RunShown(benchmark::State& state, QWidget& window, QWidget& target, const std::function<void(int)>& set) {
    window.show();
    lxbench::ProcessUntilPainted();
    TPaintLog log;
    target.installEventFilter(&log);
    window.installEventFilter(&log);  // what is painted beneath the target
    int v = 0;
    long long updates = 0;
    lxbench::Measure(state, [&] {
        Update(set, v);
        ++updates;
    });
    Report(state, log, updates);
}

// The gauge of our own forms: a TLXGauge in a window, range 0..10000.
void BM_FormGaugeUpdate(benchmark::State& state) {
    vcl::TWinControl window(nullptr);
    window.SetBounds(0, 0, 300, 60);
    auto* g = new TLXGauge(&window);
    g->SetParent(&window);
    lxbench::ConfigureDemoLook(*g);
    g->SetLXMaxValue(10000);
    window.HandleNeeded();
    RunShown(state, *vcl::PeerWidget(&window), *vcl::PeerWidget(g), [&](int v) { g->SetLXValue(v); });
}

// The widget for Qt programs, the same way.
void BM_WidgetGaugeUpdate(benchmark::State& state) {
    QWidget window;
    window.resize(300, 60);
    auto* gauge = new LXGaugeWidget(&window);
    gauge->setMaximum(10000);
    gauge->move(8, 20);
    gauge->resize(gauge->sizeHint());
    RunShown(state, window, *gauge, [&](int v) { gauge->setValue(v); });
}

void BM_BarUpdate(benchmark::State& state) {
    QWidget window;
    window.resize(300, 60);
    auto* bar = new QProgressBar(&window);
    bar->setStyle(WindowsStyle());
    bar->setRange(0, 10000);
    bar->setGeometry(8, 20, 252, 21);
    RunShown(state, window, *bar, [&](int v) { bar->setValue(v); });
}

// ---- Memory of 1,000 in a scroll area -------------------------------------------------------

long long HeapInUse() { return static_cast<long long>(mallinfo2().uordblks); }

// Builds 1,000 widgets in a scroll area of a small window, shows it, and reports the heap
// each holds once shown and once the view has been scrolled through all of them.
void Memory(benchmark::State& state, const std::function<QWidget*()> make) {
    for (auto _ : state) {
        const long long before = HeapInUse();
        auto window = std::make_unique<QWidget>();
        window->resize(320, 240);
        auto* area = new QScrollArea(window.get());
        area->setGeometry(0, 0, 320, 240);
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        for (int i = 0; i < 1000; ++i) layout->addWidget(make());
        area->setWidget(column);
        window->show();
        lxbench::ProcessUntilPainted();
        const long long shown = HeapInUse();
        QScrollBar* bar = area->verticalScrollBar();
        for (int at = 0; at <= bar->maximum(); at += area->viewport()->height()) {
            bar->setValue(at);
            lxbench::ProcessUntilPainted();
        }
        bar->setValue(bar->maximum());
        lxbench::ProcessUntilPainted();
        const long long scrolled = HeapInUse();
        // The widgets in view painted twice more (a window passing over them): a gauge keeps
        // its read-out in its faces from the second paint of the same value.
        for (int paint = 0; paint < 2; ++paint) {
            column->update();
            lxbench::ProcessUntilPainted();
        }
        const long long repainted = HeapInUse();
        state.counters["bytes_per_widget_shown"] = static_cast<double>(shown - before) / 1000.0;
        state.counters["bytes_per_widget_scrolled"] = static_cast<double>(scrolled - before) / 1000.0;
        state.counters["bytes_per_widget_repainted"] = static_cast<double>(repainted - before) / 1000.0;
        window.reset();
        QCoreApplication::processEvents();
    }
}

void BM_WidgetMemory(benchmark::State& state) {
    Memory(state, [] {
        auto* g = new LXGaugeWidget;
        g->setCaption(QStringLiteral("Completed:"));
        g->setCaptionVisible(true);
        g->setValue(40);
        return g;
    });
}

void BM_BarMemory(benchmark::State& state) {
    Memory(state, [] {
        auto* bar = new QProgressBar;
        bar->setStyle(WindowsStyle());
        bar->setValue(40);
        return bar;
    });
}

// The same with every value from 0 to 100 in turn: equal gauges no longer look alike.
void BM_WidgetMemoryValues(benchmark::State& state) {
    int next = 0;
    Memory(state, [&next] {
        auto* g = new LXGaugeWidget;
        g->setCaption(QStringLiteral("Completed:"));
        g->setCaptionVisible(true);
        g->setValue(next++ % 101);
        return g;
    });
}

void BM_BarMemoryValues(benchmark::State& state) {
    int next = 0;
    Memory(state, [&next] {
        auto* bar = new QProgressBar;
        bar->setStyle(WindowsStyle());
        bar->setValue(next++ % 101);
        return bar;
    });
}

using lxbench::AddRatio;
using lxbench::Register;
[[maybe_unused]] const int kBenchmarks[] = {
    Register("Sweep/Gauge/Demo/252x21", BM_DemoSweep),
    Register("Sweep/QProgressBar/Windows/252x21", BM_BarSweep),
    Register("Shown/FormGauge/0..10000", BM_FormGaugeUpdate),
    Register("Shown/LXGaugeWidget/0..10000", BM_WidgetGaugeUpdate),
    Register("Shown/QProgressBar/Windows/0..10000", BM_BarUpdate),
};

[[maybe_unused]] const int kRatios[] = {
    AddRatio({"demo gauge / Windows bar, value moving 0..100", "Sweep/Gauge/Demo/252x21",
              "Sweep/QProgressBar/Windows/252x21", 0.1}),
    AddRatio({"form gauge update / bar update, shown, 0..10000", "Shown/FormGauge/0..10000",
              "Shown/QProgressBar/Windows/0..10000", 0.5}),
    AddRatio({"gauge widget update / bar update, shown, 0..10000", "Shown/LXGaugeWidget/0..10000",
              "Shown/QProgressBar/Windows/0..10000", 0.5}),
};

// Memory is measured once (the heap does not repeat within a run); it is run by name.
[[maybe_unused]] const int kMemory[] = {
    Register("Memory/LXGaugeWidget/1000InScrollArea", BM_WidgetMemory),
    Register("Memory/QProgressBar/1000InScrollArea", BM_BarMemory),
    Register("Memory/LXGaugeWidget/1000InScrollArea/Values0..100", BM_WidgetMemoryValues),
    Register("Memory/QProgressBar/1000InScrollArea/Values0..100", BM_BarMemoryValues),
};

}  // namespace
