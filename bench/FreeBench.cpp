// SPDX-License-Identifier: MIT
// Reading and freeing 1, 10 and 30 MB of named components: all of them on the form
// itself, or in panels of a hundred. Both must grow in step with the size: the ratios
// 10 MB / 1 MB and 30 MB / 1 MB are printed against goals of 12 and 36.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "BenchSupport.h"
#include "platform/app/Forms.h"
#include "platform/app/Streaming.h"

namespace {

// Generates form descriptions as text and times either reading them into a form or destroying that
// form. BM_Read and BM_Free do the same work in each iteration and differ in which half runs with
// the timer paused. Both call RegisterForm before the first read and take their text from
// Description, which builds it outside the timed loop. RegisterSizes enters each body at three
// sizes, along with the ratios that compare them.
class TFreeBenchForm : public vcl::TForm {
public:
    explicit TFreeBenchForm(vcl::TComponent* owner) : vcl::TForm(owner) {}
    // The same name is used in RegisterForm and in the first line that Description writes, so a
    // rename has to touch all three.
    vcl::String ClassName() const override { return "TFreeBenchForm"; }
};

void RegisterForm() {
    // The static's initialiser runs once, however many benchmarks call this.
    static const bool done = [] {
        vcl::RegisterClass<TFreeBenchForm>("TFreeBenchForm").Inherit(vcl::RequireClassInfo("TForm"));
        return true;
    }();
    (void)done;
}

// About megabytes MB of named buttons, edits and labels; with panels, a hundred to a panel.
const std::string& Description(bool panels, int megabytes) {
    // References to map elements survive later insertions, so a returned text stays valid while
    // other sizes are added.
    static std::map<std::pair<bool, int>, std::string> cache;
    std::string& text = cache[{panels, megabytes}];
    if (!text.empty()) return text;
    static const char* const kClasses[] = {"TButton", "TEdit", "TLabel"};
    const size_t target = static_cast<size_t>(megabytes) << 20;
    const std::string indent = panels ? "    " : "  ";
    text = "object FreeBenchForm: TFreeBenchForm\n";
    // The size is checked before each control, so the text ends slightly above the target.
    // Control501, for example, is a TButton with Left = 1.
    for (int i = 0; text.size() < target; ++i) {
        if (panels && i % 100 == 0) {
            // At i = 0 no panel is open yet. At i = 100 this closes Panel0 before Panel1 begins,
            // and the last panel is closed after the loop.
            if (i) text += "  end\n";
            text += "  object Panel" + std::to_string(i / 100) + ": TPanel\n";
        }
        text += indent + "object Control" + std::to_string(i) + ": " + kClasses[i % 3] + "\n" + indent +
                "  Left = " + std::to_string(i % 500) + "\n" + indent + "end\n";
    }
    if (panels) text += "  end\n";
    text += "end\n";
    return text;
}

void BM_Read(benchmark::State& state, bool panels, int megabytes) {
    RegisterForm();
    const std::string& text = Description(panels, megabytes);
    lxbench::Measure(state, [&] {
        auto form = std::make_unique<TFreeBenchForm>(nullptr);
        vcl::ReadComponent(form.get(), text);
        // Each iteration needs a fresh form, so the old one is destroyed here with the timer
        // stopped.
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Free(benchmark::State& state, bool panels, int megabytes) {
    RegisterForm();
    const std::string& text = Description(panels, megabytes);
    lxbench::Measure(state, [&] {
        state.PauseTiming();
        auto form = std::make_unique<TFreeBenchForm>(nullptr);
        vcl::ReadComponent(form.get(), text);
        state.ResumeTiming();
        // The only timed step; building and filling the form happen while the timer is paused.
        form.reset();
    });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

int RegisterSizes(const std::string& name, void (*body)(benchmark::State&, bool, int), bool panels) {
    for (int mb : {1, 10, 30})
        lxbench::Register(name + "/" + std::to_string(mb) + "MB",
                          [body, panels, mb](benchmark::State& s) { body(s, panels, mb); });
    // The names must match those registered above exactly, or the row is left out. The goals allow
    // a fifth over linear growth: 5 ms at 1 MB and 55 ms at 10 MB give 11, within 12.
    lxbench::AddRatio({name + " 10 MB / 1 MB", name + "/10MB", name + "/1MB", 12});
    return lxbench::AddRatio({name + " 30 MB / 1 MB", name + "/30MB", name + "/1MB", 36});
}

[[maybe_unused]] const int kBenchmarks[] = {
    RegisterSizes("Components/ReadOnForm", BM_Read, false),
    RegisterSizes("Components/FreeOnForm", BM_Free, false),
    RegisterSizes("Components/ReadInPanels", BM_Read, true),
    RegisterSizes("Components/FreeInPanels", BM_Free, true),
};

}  // namespace
