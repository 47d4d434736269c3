// SPDX-License-Identifier: MIT
// Text by characters: splitting a 255-character caption of mixed scripts into its
// characters, a stacked label painting that caption, a label sized to a caption set to one
// letter under millions of marks, and the window-description reader refusing an overlong
// string (its time, and the process's peak memory after it).
#include <sys/resource.h>

#include <string>

#include "BenchSupport.h"
#include "components/Lxverlbl.h"
#include "platform/app/Forms.h"
#include "platform/app/Streaming.h"
#include "platform/kit/SysUtils.h"

namespace {

// 255 characters: Latin with a combining mark, Devanagari, Thai, emoji with a skin tone,
// a ZWJ family, a flag, CJK, Hangul, Arabic with a mark and Hebrew, repeated.
std::string MixedCaption() {
    const char* const pieces[] = {"A",
                                  "e\u0301",
                                  "\u0928",
                                  "\u0938\u094D\u0924\u0947",
                                  "\u0e01\u0e33",
                                  "\U0001F64F\U0001F3FD",
                                  "\U0001F468\u200D\U0001F469\u200D\U0001F467",
                                  "\U0001F1E9\U0001F1EA",
                                  "\u6F22",
                                  "\uD55C",
                                  "\u0628\u064E",
                                  "\u05E9\u05C1",
                                  " "};
    std::string s;
    for (int i = 0; i < 255; ++i) s += pieces[i % (sizeof pieces / sizeof *pieces)];
    return s;
}

void BM_Split(benchmark::State& state) {
    const std::string caption = MixedCaption();
    lxbench::Measure(state, [&] { benchmark::DoNotOptimize(vcl::Graphemes(caption)); });
    state.counters["characters"] = static_cast<double>(vcl::Graphemes(caption).size());
}

void BM_StackedLabel(benchmark::State& state) {
    lx::TLXVertLabel label(nullptr);
    label.SetBounds(0, 0, 32, 300);
    label.SetCaption(MixedCaption());
    label.Font()->SetName("Arial");
    label.Font()->SetHeight(-13);
    label.SetLXDirection(lx::drDown);
    for (int i = 0; i < 3; ++i) label.PaintNow();
    lxbench::Measure(state, [&] { label.PaintNow(); });
    state.counters["height"] = label.Height();
}

// A label given one letter under five million combining marks (10 MB): the setter keeps
// 255 characters of at most MaxCharBytes, and the label sizes itself to those.
void BM_HugeClusterLabel(benchmark::State& state) {
    std::string caption = "e";
    for (int i = 0; i < 5'000'000; ++i) caption += "\u0301";
    lx::TLXVertLabel label(nullptr);
    label.SetBounds(0, 0, 65, 17);
    label.SetCaption(caption);
    label.Font()->SetName("Arial");
    label.Font()->SetHeight(-13);
    label.PaintNow();
    lxbench::Measure(state, [&] { label.PaintNow(); });
    state.counters["caption_bytes"] = static_cast<double>(label.Caption().size());
}

// A form whose caption is one string token of about megabytes x 1 MB of "é", which the
// reader must refuse as longer than 255 characters.
void BM_OverlongString(benchmark::State& state, int megabytes) {
    std::string text = "object F: TForm\n  Caption = '";
    for (size_t i = 0; i < static_cast<size_t>(megabytes) * 1024 * 512; ++i) text += "\u00E9";
    text += "'\nend\n";
    vcl::TForm form(nullptr);
    bool refused = true;
    lxbench::Measure(state, [&] {
        try {
            vcl::ReadComponent(&form, text);
            refused = false;
        } catch (const vcl::EReadError&) {
        }
    });
    if (!refused) state.SkipWithError("the overlong string was accepted");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

[[maybe_unused]] const int kBenchmarks[] = {
    lxbench::Register("Text/Split/Mixed255", BM_Split),
    lxbench::Register("Label/Stacked/Mixed255", BM_StackedLabel),
    lxbench::Register("Label/AutoSize/OneLetter5MMarks", BM_HugeClusterLabel),
    lxbench::Register("Reader/OverlongString/1MB", [](benchmark::State& s) { BM_OverlongString(s, 1); }),
    lxbench::Register("Reader/OverlongString/10MB", [](benchmark::State& s) { BM_OverlongString(s, 10); }),
};

}  // namespace
