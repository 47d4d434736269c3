// SPDX-License-Identifier: MIT
// The gauge's paint on its backing image (the Qt surface) against QProgressBar painting
// itself at the same size, and QImage::fill of that area as the floor. Each benchmark
// also reports the heap allocations of one settled paint.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QProgressBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionProgressBar>
#include <malloc.h>
#include <map>
#include <memory>

#include "support/AllocCounter.h"
#include "BenchSupport.h"
#include "components/Lxgauge.h"
#include "platform/qt/kit/Peer.h"
#include "platform/qt/kit/QtSurface.h"

namespace {

using lx::TLXGauge;

// QProgressBar::paintEvent's own work, done on an image of the widget's size: a painter,
// the style option, the style's CE_ProgressBar.
class TPaintableBar : public QProgressBar {
public:
    // At a device pixel ratio the image has that many more pixels a side and the painter
    // draws on them at the device's resolution, as on a screen of that ratio.
    TPaintableBar(QStyle* style, int w, int h, double ratio = 1.0)
        : FImage(static_cast<int>(vcl::SnapToDevice(w, ratio)), static_cast<int>(vcl::SnapToDevice(h, ratio)),
                 QImage::Format_ARGB32_Premultiplied) {
        setStyle(style);
        setRange(0, 100);
        setValue(50);
        resize(w, h);
        FImage.fill(Qt::transparent);
        FImage.setDevicePixelRatio(ratio);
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

QStyle* Style(const char* name) {
    static std::map<std::string, std::unique_ptr<QStyle>> styles;
    auto& s = styles[name];
    if (!s) s.reset(QStyleFactory::create(name));
    return s.get();
}

long PaintAllocations(TLXGauge& g) {
    lxsupport::TAllocationCount count;
    g.PaintNow();
    return count.Count();
}

void Settle(TLXGauge& g) {
    for (int i = 0; i < 3; ++i) g.PaintNow();  // the width, the backing image, the caches
}

void Report(benchmark::State& state, TLXGauge& g) {
    state.counters["width"] = g.Width();
    // Whether the paint was composed of the kept faces.
    if (vcl::TQtSurface* surface = vcl::TControlPeer::Surface(&g)) {
        surface->ResetCounters();
        g.PaintNow();
        state.counters["pieces_copied"] = static_cast<double>(surface->Counters().PiecesCopied);
    }
    if (lxsupport::AllocationCountingAvailable())
        state.counters["allocs_per_paint"] = static_cast<double>(PaintAllocations(g));
}

// The demonstration window's gauge at half.
void ConfigureDemoGauge(TLXGauge& g) {
    lxbench::ConfigureDemoLook(g);
    g.SetLXValue(50);
}

void BM_DemoGauge(benchmark::State& state) {
    TLXGauge g(nullptr);
    ConfigureDemoGauge(g);
    Settle(g);
    lxbench::Measure(state, [&] { g.PaintNow(); });
    Report(state, g);
}

void BM_Bar(benchmark::State& state, const char* style, int w) {
    TPaintableBar bar(Style(style), w, 21);
    bar.PaintSelf();
    lxbench::Measure(state, [&] { bar.PaintSelf(); });
}

// The heap in use (malloc's count of bytes handed out), for the memory a control holds.
long long HeapInUse() { return static_cast<long long>(mallinfo2().uordblks); }

// The demo gauge painting its backing image at a device pixel ratio: the image holds the
// device pixels, the surface maps the gauge's logical coordinates onto them. Reports the
// memory the control holds once it has painted (the control, its image, the surface and
// its sprites).
void BM_DemoGaugeAt(benchmark::State& state, double ratio) {
    const long long before = HeapInUse();
    auto g = std::make_unique<TLXGauge>(nullptr);
    ConfigureDemoGauge(*g);
    Settle(*g);  // its own width
    std::unique_ptr<QImage> image;
    const auto fit = [&] {
        const QSize device(static_cast<int>(vcl::SnapToDevice(g->Width(), ratio)),
                           static_cast<int>(vcl::SnapToDevice(g->Height(), ratio)));
        if (image && image->size() == device) return false;
        image = std::make_unique<QImage>(device, QImage::Format_ARGB32_Premultiplied);
        image->setDevicePixelRatio(ratio);
        return true;
    };
    fit();
    auto surface = std::make_unique<vcl::TQtSurface>();
    const auto paint = [&] {
        surface->Begin(image.get(), QPoint(), QSize(g->Width(), g->Height()));
        g->PaintNow();
        surface->End();
    };
    g->SetDrawSurface(surface.get());
    // Measured on this surface the gauge may size itself again (its texts at the ratio):
    // the image follows it, as a backing image follows its control.
    do {
        for (int i = 0; i < 3; ++i) paint();
    } while (fit());
    state.counters["bytes_per_control"] = static_cast<double>(HeapInUse() - before);
    state.counters["image_bytes"] = static_cast<double>(image->sizeInBytes());
    lxbench::Measure(state, paint);
    state.counters["width"] = g->Width();
    g->SetDrawSurface(nullptr);
}

// QProgressBar painting itself on a screen of that ratio.
void BM_BarAt(benchmark::State& state, const char* style, int w, double ratio) {
    TPaintableBar paintable(Style(style), w, 21, ratio);
    paintable.PaintSelf();
    lxbench::Measure(state, [&] { paintable.PaintSelf(); });
}

void BM_Fill(benchmark::State& state) {
    QImage image(252, 21, QImage::Format_ARGB32_Premultiplied);
    lxbench::Measure(state, [&] {
        image.fill(Qt::lightGray);
        benchmark::DoNotOptimize(image.constBits());
    });
}

// 100 raised lamps of 8 + 2 pixels in the default bevels, without the read-out: exactly
// 1000 x 21.
void BM_HundredRaised(benchmark::State& state, lx::TLightShape shape) {
    TLXGauge g(nullptr);
    g.SetLXNumLights(100);
    g.SetLXLightLength(8);
    g.SetLXLightSpace(2);
    g.SetLXLightShape(shape);
    g.SetLXLightStyle(lx::lsRaised);
    g.SetLXPercentOn(false);
    g.SetLXValue(50);
    Settle(g);
    lxbench::Measure(state, [&] { g.PaintNow(); });
    Report(state, g);
    // What the lamp loop allocates: a paint of 100 lamps against one of a single lamp.
    if (lxsupport::AllocationCountingAvailable()) {
        TLXGauge one(nullptr);
        one.SetLXNumLights(1);
        one.SetLXLightLength(8);
        one.SetLXLightShape(shape);
        one.SetLXLightStyle(lx::lsRaised);
        one.SetLXPercentOn(false);
        Settle(one);
        state.counters["allocs_lamp_loop"] =
            state.counters["allocs_per_paint"].value - static_cast<double>(PaintAllocations(one));
    }
}

// Lamps beyond the 16-bit coordinate range cost nothing: 32767 lamps paint in the time
// of those that fit.
void BM_Scaling(benchmark::State& state, vcl::Integer lights, vcl::Integer length, vcl::Integer space,
                lx::TLightShape shape, lx::TLightStyle style) {
    TLXGauge g(nullptr);
    g.SetLXNumLights(lights);
    g.SetLXLightLength(length);
    g.SetLXLightSpace(space);
    g.SetLXLightShape(shape);
    g.SetLXLightStyle(style);
    g.SetLXValue(50);
    Settle(g);
    lxbench::Measure(state, [&] { g.PaintNow(); });
    Report(state, g);
}

using lxbench::AddRatio;
using lxbench::Register;
[[maybe_unused]] const int kBenchmarks[] = {
    Register("Gauge/Demo/252x21", BM_DemoGauge),
    Register("QProgressBar/Windows/252x21", [](benchmark::State& s) { BM_Bar(s, "Windows", 252); }),
    Register("QProgressBar/Fusion/252x21", [](benchmark::State& s) { BM_Bar(s, "Fusion", 252); }),
    Register("QImageFill/252x21", BM_Fill),
    Register("Gauge/Demo/252x21/Ratio1", [](benchmark::State& s) { BM_DemoGaugeAt(s, 1.0); }),
    Register("Gauge/Demo/252x21/Ratio2", [](benchmark::State& s) { BM_DemoGaugeAt(s, 2.0); }),
    Register("QProgressBar/Windows/252x21/Ratio2", [](benchmark::State& s) { BM_BarAt(s, "Windows", 252, 2.0); }),
    Register("QProgressBar/Fusion/252x21/Ratio2", [](benchmark::State& s) { BM_BarAt(s, "Fusion", 252, 2.0); }),
    Register("Gauge/Lamps100Raised/Rectangle/1000x21",
             [](benchmark::State& s) { BM_HundredRaised(s, lx::lspRectangle); }),
    Register("Gauge/Lamps100Raised/Ellipse/1000x21", [](benchmark::State& s) { BM_HundredRaised(s, lx::lspEllipse); }),
    Register("Gauge/Lamps100Raised/Arrow/1000x21", [](benchmark::State& s) { BM_HundredRaised(s, lx::lspArrow); }),
    Register("QProgressBar/Windows/1000x21", [](benchmark::State& s) { BM_Bar(s, "Windows", 1000); }),
    Register("QProgressBar/Fusion/1000x21", [](benchmark::State& s) { BM_Bar(s, "Fusion", 1000); }),
    Register("GaugeScaling/Lamps32767",
             [](benchmark::State& s) { BM_Scaling(s, 32767, 10, 4, lx::lspRectangle, lx::lsNormal); }),
    Register("GaugeScaling/Lamps32767ArrowRaised",
             [](benchmark::State& s) { BM_Scaling(s, 32767, 10, 4, lx::lspArrow, lx::lsRaised); }),
    Register("GaugeScaling/Lamps32767Packed",
             [](benchmark::State& s) { BM_Scaling(s, 32767, 1, 0, lx::lspRectangle, lx::lsNormal); }),
};

[[maybe_unused]] const int kRatios[] = {
    AddRatio({"demo gauge / Windows bar, 252 x 21", "Gauge/Demo/252x21", "QProgressBar/Windows/252x21", 0.07}),
    AddRatio({"demo gauge / Fusion bar, 252 x 21", "Gauge/Demo/252x21", "QProgressBar/Fusion/252x21", 0}),
    AddRatio({"demo gauge / Windows bar, 252 x 21, ratio 2", "Gauge/Demo/252x21/Ratio2",
              "QProgressBar/Windows/252x21/Ratio2", 0.5}),
    AddRatio({"demo gauge / Fusion bar, 252 x 21, ratio 2", "Gauge/Demo/252x21/Ratio2",
              "QProgressBar/Fusion/252x21/Ratio2", 0}),
    AddRatio({"demo gauge at ratio 2 / at ratio 1", "Gauge/Demo/252x21/Ratio2", "Gauge/Demo/252x21/Ratio1", 0}),
    AddRatio({"QImage::fill / Windows bar, 252 x 21 (floor)", "QImageFill/252x21", "QProgressBar/Windows/252x21", 0}),
    AddRatio({"demo gauge / QImage::fill, 252 x 21", "Gauge/Demo/252x21", "QImageFill/252x21", 4}),
    AddRatio({"100 raised rectangles / Fusion bar, 1000 x 21", "Gauge/Lamps100Raised/Rectangle/1000x21",
              "QProgressBar/Fusion/1000x21", 0}),
    AddRatio({"100 raised ellipses / Fusion bar, 1000 x 21", "Gauge/Lamps100Raised/Ellipse/1000x21",
              "QProgressBar/Fusion/1000x21", 0}),
    AddRatio({"100 raised arrows / Fusion bar, 1000 x 21", "Gauge/Lamps100Raised/Arrow/1000x21",
              "QProgressBar/Fusion/1000x21", 0.1}),
    AddRatio({"100 raised arrows / Windows bar, 1000 x 21", "Gauge/Lamps100Raised/Arrow/1000x21",
              "QProgressBar/Windows/1000x21", 0}),
};

}  // namespace
