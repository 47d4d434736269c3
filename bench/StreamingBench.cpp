// SPDX-License-Identifier: MIT
// Window descriptions of 1, 3 and 10 MB: reading named components, freeing the form they
// were read into, undoing a read that fails on its last line, and reading a notebook of
// many pages. Each must grow in step with the size: the ratios 3 MB / 1 MB and 10 MB /
// 1 MB are printed against goals of 3 and 10 with a fifth to spare.
#include <map>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "BenchSupport.h"
#include "platform/app/Forms.h"
#include "platform/app/StdCtrls.h"
#include "platform/app/Streaming.h"

namespace {

class TBenchForm : public vcl::TForm {
public:
    explicit TBenchForm(vcl::TComponent* owner) : vcl::TForm(owner) {}
    vcl::String ClassName() const override { return "TBenchForm"; }
};

void RegisterBenchForm() {
    static const bool done = [] {
        vcl::RegisterClass<TBenchForm>("TBenchForm").Inherit(vcl::RequireClassInfo("TForm"));
        return true;
    }();
    (void)done;
}

enum class TShape { Named, Pages };

// About megabytes MB of description: named buttons and labels in panels (each panel
// holding a hundred), or a notebook of pages.
const std::string& Description(TShape shape, int megabytes, bool failAtEnd) {
    static std::map<std::tuple<TShape, int, bool>, std::string> cache;
    std::string& text = cache[{shape, megabytes, failAtEnd}];
    if (!text.empty()) return text;
    const size_t target = static_cast<size_t>(megabytes) << 20;
    text = "object BenchForm: TBenchForm\n";
    if (shape == TShape::Named) {
        for (int i = 0; text.size() < target; ++i) {
            if (i % 100 == 0) {
                if (i) text += "  end\n";
                text += "  object Panel" + std::to_string(i / 100) + ": TPanel\n";
            }
            const bool button = i % 2 == 0;
            text += "    object " + std::string(button ? "Button" : "Label") + std::to_string(i) + ": " +
                    (button ? "TButton" : "TLabel") + "\n      Left = " + std::to_string(i % 500) +
                    "\n      Caption = 'C" + std::to_string(i) + "'\n    end\n";
        }
        text += "  end\n";
    } else {
        text += "  object Notebook1: TTabbedNotebook\n";
        for (int i = 0; text.size() < target; ++i)
            text += "    object TTabPage\n      Caption = 'Page " + std::to_string(i) + "'\n    end\n";
        text += "  end\n";
    }
    if (failAtEnd) text += "  Bogus = 1\n";
    text += "end\n";
    return text;
}

void BM_Read(benchmark::State& state, TShape shape, int megabytes) {
    RegisterBenchForm();
    const std::string& text = Description(shape, megabytes, false);
    lxbench::Measure(state, [&] {
        auto form = std::make_unique<TBenchForm>(nullptr);
        vcl::ReadComponent(form.get(), text);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Free(benchmark::State& state, int megabytes) {
    RegisterBenchForm();
    const std::string& text = Description(TShape::Named, megabytes, false);
    lxbench::Measure(state, [&] {
        state.PauseTiming();
        auto form = std::make_unique<TBenchForm>(nullptr);
        vcl::ReadComponent(form.get(), text);
        state.ResumeTiming();
        form.reset();
    });
}

// The read up to its last line, then the undoing of all of it.
void BM_Undo(benchmark::State& state, int megabytes) {
    RegisterBenchForm();
    const std::string& text = Description(TShape::Named, megabytes, true);
    lxbench::Measure(state, [&] {
        TBenchForm form(nullptr);
        try {
            vcl::ReadComponent(&form, text);
            state.SkipWithError("the description read without an error");
        } catch (const vcl::EReadError&) {
        }
    });
}

using lxbench::Register;

int RegisterSizes(const std::string& name, const std::function<void(benchmark::State&, int)>& body) {
    for (int mb : {1, 3, 10})
        Register(name + "/" + std::to_string(mb) + "MB", [body, mb](benchmark::State& s) { body(s, mb); });
    lxbench::AddRatio({name + " 3 MB / 1 MB", name + "/3MB", name + "/1MB", 3.6});
    return lxbench::AddRatio({name + " 10 MB / 1 MB", name + "/10MB", name + "/1MB", 12});
}

[[maybe_unused]] const int kBenchmarks[] = {
    RegisterSizes("Description/ReadNamed", [](benchmark::State& s, int mb) { BM_Read(s, TShape::Named, mb); }),
    RegisterSizes("Description/Free", BM_Free),
    RegisterSizes("Description/UndoFailedRead", BM_Undo),
    RegisterSizes("Description/ReadPages", [](benchmark::State& s, int mb) { BM_Read(s, TShape::Pages, mb); }),
};

}  // namespace
