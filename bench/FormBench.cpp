// SPDX-License-Identifier: MIT
// Building the demonstration window from its description (TForm1's constructor reads
// it), against building the same window from Qt's widgets alone; and each preset applied
// to the shown window, with the repaints it causes, counting the gauge's paints.
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "BenchSupport.h"
#include "PlainWindow.h"
#include "demo/Unit1.h"
#include "platform/qt/kit/Peer.h"

namespace {

void BM_FormBuild(benchmark::State& state) {
    lxbench::Measure(state, [] {
        vcl::Application->CreateForm(Form1);
        delete Form1;
        Form1 = nullptr;
    });
}

void BM_PlainBuild(benchmark::State& state) {
    lxbench::Measure(state, [] {
        std::unique_ptr<QWidget> window = lxbench::BuildPlainWindow();
        benchmark::DoNotOptimize(window.get());
    });
}

// Counts the paint events of one widget.
class TPaints : public QObject {
public:
    explicit TPaints(QWidget* widget) : FWidget(widget) { widget->installEventFilter(this); }
    ~TPaints() override {
        if (FWidget) FWidget->removeEventFilter(this);
    }
    long Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++Count;
        return false;
    }

private:
    QPointer<QWidget> FWidget;
};

using TPreset = void (TForm1::*)(vcl::TObject*);
constexpr TPreset kPresets[] = {&TForm1::combo1Click, &TForm1::combo2Click, &TForm1::combo3Click, &TForm1::combo4Click};

// Preset n (0-based) applied after another one, so that it changes what it sets.
void BM_Preset(benchmark::State& state, int n) {
    vcl::Application->CreateForm(Form1);
    TForm1* form = Form1;
    form->Show();
    lxbench::ProcessUntilPainted();
    QWidget* gauge = PeerWidget(form->lxgDemo);
    if (!gauge) {
        state.SkipWithError("the gauge has no widget");
        delete form;
        Form1 = nullptr;
        return;
    }
    TPaints paints(gauge);
    long painted = 0;
    lxbench::Measure(state, [&] {
        state.PauseTiming();
        (form->*kPresets[(n + 1) % 4])(nullptr);
        lxbench::ProcessUntilPainted();
        const long before = paints.Count;
        state.ResumeTiming();
        (form->*kPresets[n])(nullptr);
        lxbench::ProcessUntilPainted();
        painted += paints.Count - before;
    });
    state.counters["gauge_paints"] =
        benchmark::Counter(static_cast<double>(painted), benchmark::Counter::kAvgIterations);
    delete form;
    Form1 = nullptr;
}

using lxbench::Register;
[[maybe_unused]] const int kBenchmarks[] = {
    Register("Form/Build", BM_FormBuild),
    Register("PlainQt/Build", BM_PlainBuild),
    Register("Form/Preset1", [](benchmark::State& s) { BM_Preset(s, 0); }),
    Register("Form/Preset2", [](benchmark::State& s) { BM_Preset(s, 1); }),
    Register("Form/Preset3", [](benchmark::State& s) { BM_Preset(s, 2); }),
    Register("Form/Preset4", [](benchmark::State& s) { BM_Preset(s, 3); }),
    lxbench::AddRatio({"demo form build / plain Qt window build", "Form/Build", "PlainQt/Build", 0}),
};

}  // namespace
