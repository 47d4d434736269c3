// SPDX-License-Identifier: MIT
// The gauge's paint in its two faces, in the same run: the widget rendering itself into
// an image (its paintEvent, through its backing image) and the Qt Quick item's paint()
// onto an image's painter (the control's paint through the Qt surface into the item's
// image), both at ratio 1, at 60 % of ten lamps, with a caption.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "LXGauge/LXGaugeWidget.h"
#include "LXGaugeItem.h"

namespace {

template <class Face>
void Configure(Face& face) {
    face.setValue(60);
    face.setCaption("Level");
    face.setCaptionVisible(true);
    face.setLightShape(Face::Ellipse);
    face.setLightStyle(Face::Raised);
}

void BM_GaugeWidgetPaint(benchmark::State& state) {
    LXGaugeWidget widget;
    Configure(widget);
    widget.resize(widget.sizeHint());
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A new value each time, so that nothing painted before can be reused.
        widget.setValue(state.iterations() % 2 ? 60 : 61);
        widget.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GaugeWidgetPaint);

void BM_GaugeQuickItemPaint(benchmark::State& state) {
    LXGaugeItem item;
    Configure(item);
    item.setSize(QSizeF(item.implicitWidth(), item.implicitHeight()));
    QImage image(item.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        item.setValue(state.iterations() % 2 ? 60 : 61);
        QPainter painter(&image);
        item.paint(&painter);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_GaugeQuickItemPaint);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
