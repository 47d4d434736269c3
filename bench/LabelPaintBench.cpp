// SPDX-License-Identifier: MIT
// The demonstration's vertical label painting itself on its backing image, against a
// QLabel showing the same nine characters stacked in the same font, rendered at the
// same size.
#include <QImage>
#include <QLabel>

#include "BenchSupport.h"
#include "components/Lxverlbl.h"

namespace {

// Each case sets up one label fully, paints it before the clock starts, then times nothing but
// repeated repaints. The first paints stay outside the measurement so that one-time work such as
// font loading does not count. Both cases use the same size and font settings, and changing one
// means changing the other.
void BM_Label(benchmark::State& state) {
    lx::TLXVertLabel label(nullptr);
    label.SetBounds(-1, 2, 32, 293);
    label.SetCaption("L&X Gauge");
    label.Font()->SetColor(vcl::clBlack);
    label.Font()->SetHeight(-27);
    label.Font()->SetName("Arial");
    label.Font()->SetStyle({vcl::fsBold, vcl::fsItalic});
    label.SetTransparent(true);
    label.SetLXDirection(lx::drDown);
    label.SetLXSqueeze(6);
    label.SetLXShadow(true);
    label.SetLXShadowColor(vcl::clRed);
    for (int i = 0; i < 3; ++i) label.PaintNow();
    lxbench::Measure(state, [&] { label.PaintNow(); });
    state.counters["width"] = label.Width();
    state.counters["height"] = label.Height();
}

void BM_QLabel(benchmark::State& state) {
    // The caption's space keeps a line of its own, which makes nine lines to match the nine
    // characters of the other label.
    QLabel label(QStringLiteral("L\n&\nX\n \nG\na\nu\ng\ne"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(27);
    font.setBold(true);
    font.setItalic(true);
    label.setFont(font);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label.resize(32, 293);
    QImage image(32, 293, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label.render(&image);
    lxbench::Measure(state, [&] { label.render(&image); });
}

// Filling this array runs the registrations during static initialisation; the ratio finds its two
// cases by the names registered above it.
[[maybe_unused]] const int kBenchmarks[] = {
    lxbench::Register("Label/Demo/32x293", BM_Label),
    lxbench::Register("QLabel/Stacked/32x293", BM_QLabel),
    lxbench::AddRatio(
        {"vertical label / QLabel, 9 stacked characters", "Label/Demo/32x293", "QLabel/Stacked/32x293", 0}),
};

}  // namespace
