// SPDX-License-Identifier: MIT
// Paints whose cost once grew with the size of the control: gauges up to 32767 pixels
// high with many or long lamps, and a vertical label far taller than the screen. Each
// control sits in a shown window of the demonstration window's size at the demo gauge's
// place, so a paint covers its visible part, as on screen; the goal is one frame at
// 60 Hz (16 ms) per paint. The ratios put each beside the demo gauge's paint.
#include <QWidget>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "components/Lxgauge.h"
#include "components/Lxverlbl.h"
#include "platform/qt/kit/Peer.h"
#include "platform/qt/kit/QtSurface.h"

namespace {

using namespace lx;

// The demonstration window's client area holds the control where the demo gauge is.
class TShownWindow {
public:
    TShownWindow() : FWindow(std::make_unique<vcl::TWinControl>(nullptr)) { FWindow->SetBounds(0, 0, 645, 460); }
    vcl::TWinControl* Window() const { return FWindow.get(); }
    void Show() {
        FWindow->HandleNeeded();
        FWindow->Show();
        lxbench::ProcessUntilPainted();
    }

private:
    std::unique_ptr<vcl::TWinControl> FWindow;
};

struct TGaugeCase {
    vcl::Integer Lights, Length, Space, Height;
    TLightShape Shape;
    TLightStyle Style;
};

void BM_Gauge(benchmark::State& state, TGaugeCase c) {
    TShownWindow shown;
    auto* g = new TLXGauge(shown.Window());  // the window frees it
    g->SetParent(shown.Window());
    g->SetBounds(8, 20, 252, c.Height);
    g->SetLXNumLights(c.Lights);
    g->SetLXLightLength(c.Length);
    g->SetLXLightSpace(c.Space);
    g->SetLXLightShape(c.Shape);
    g->SetLXLightStyle(c.Style);
    g->SetLXCaptionOn(true);
    g->SetLXCaption("Completed:");
    g->SetLXValue(50);
    shown.Show();
    for (int i = 0; i < 3; ++i) g->PaintNow();
    lxbench::Measure(state, [&] { g->PaintNow(); });
    state.counters["width"] = g->Width();
    state.counters["image_px"] =
        static_cast<double>(vcl::TControlPeer::BackingPart(g).width()) * vcl::TControlPeer::BackingPart(g).height();
    vcl::TQtSurface* surface = vcl::TControlPeer::Surface(g);
    surface->ResetCounters();
    g->PaintNow();
    state.counters["skipped"] = static_cast<double>(surface->Counters().SkippedOutsideClip);
}

// A label of 255 characters stacked downwards at a large font, about 29,000 pixels
// high, at its top or scrolled to its end.
void BM_TallLabel(benchmark::State& state, bool atEnd) {
    TShownWindow shown;
    auto* label = new TLXVertLabel(shown.Window());
    label->SetParent(shown.Window());
    label->Font()->SetName("Arial");
    label->Font()->SetHeight(-100);
    label->Font()->SetStyle({vcl::fsBold});
    label->SetLXDirection(drDown);
    label->SetLXShadow(true);
    std::string caption;
    for (int i = 0; i < 255; ++i) caption += static_cast<char>('A' + i % 26);
    label->SetCaption(caption);
    for (int i = 0; i < 3; ++i) label->PaintNow();  // it sizes itself
    if (atEnd) label->SetTop(460 - label->Height());
    shown.Show();
    for (int i = 0; i < 3; ++i) label->PaintNow();
    lxbench::Measure(state, [&] { label->PaintNow(); });
    state.counters["height"] = label->Height();
}

std::string ShapeName(TLightShape s) {
    static const char* const names[] = {"Rectangle",     "RndRectangle", "Ellipse", "Triangle", "DownTriangle",
                                        "RightTriangle", "LeftTriangle", "Diamond", "3Point",   "Arrow"};
    return names[s];
}
std::string StyleName(TLightStyle s) {
    static const char* const names[] = {"Raised", "Lowered", "Normal"};
    return names[s];
}

int RegisterAll() {
    using lxbench::AddRatio;
    using lxbench::Register;
    auto gauge = [](const std::string& name, TGaugeCase c) {
        Register(name, [c](benchmark::State& s) { BM_Gauge(s, c); });
        AddRatio({name + " / demo gauge", name, "Gauge/Demo/252x21", 0});
    };
    // Reachable through the window's spin edits within their bounds.
    gauge("Tall/Lamps100xLength100xSpace100/EllipseRaised", {100, 100, 100, 32767, lspEllipse, lsRaised});
    gauge("Tall/Lamps100xLength100xSpace100/ArrowRaised", {100, 100, 100, 32767, lspArrow, lsRaised});
    gauge("Tall/Lamps16383xLength1xSpace1/EllipseRaised", {16383, 1, 1, 32767, lspEllipse, lsRaised});
    gauge("Tall/Lamps16383xLength1xSpace1/ArrowRaised", {16383, 1, 1, 32767, lspArrow, lsRaised});
    gauge("Tall/Lamps32767/RectangleNormal", {32767, 10, 4, 32767, lspRectangle, lsNormal});
    gauge("Tall/Lamps32767/ArrowRaised", {32767, 10, 4, 32767, lspArrow, lsRaised});
    // Every shape in every style: 32767 lamps of length 1, packed, 32767 high.
    for (int shape = lspRectangle; shape <= lspArrow; ++shape)
        for (int style = lsRaised; style <= lsNormal; ++style)
            gauge("Tall/Lamps32767xLength1/" + ShapeName(TLightShape(shape)) + StyleName(TLightStyle(style)),
                  {32767, 1, 0, 32767, TLightShape(shape), TLightStyle(style)});
    for (bool atEnd : {false, true}) {
        const std::string name = atEnd ? "TallLabel/255Characters/AtItsEnd" : "TallLabel/255Characters/AtItsTop";
        Register(name, [atEnd](benchmark::State& s) { BM_TallLabel(s, atEnd); });
        AddRatio({name + " / demo gauge", name, "Gauge/Demo/252x21", 0});
    }
    return 0;
}

[[maybe_unused]] const int kRegistered = RegisterAll();

}  // namespace
