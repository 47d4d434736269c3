// SPDX-License-Identifier: MIT
// The demonstration program's peak resident memory while its gauge (or its vertical
// label) is set to a case that once cost memory in proportion to the control's size,
// against its resting memory. Without arguments it runs every case in a fresh process of
// its own (offscreen) and prints a table; with --case=N it starts the program as
// demo/Main.cpp does, waits until the window is painted, notes the peak so far (rest),
// applies case N as a user's edits would, lets the window repaint, and prints both peaks.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "demo/Resources.h"
#include "demo/Unit1.h"
#include "platform/qt/app/QtApplication.h"

namespace {

// Lets the paints, resizes and posted events that a change queued run.
void Settle() {
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// VmHWM (peak resident set) and VmRSS of this process, in KiB.
long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(status, line))
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
    return -1;
}

struct TCase {
    const char* Name;
    std::function<void(TForm1&)> Apply;
};

void Gauge(TForm1& f, vcl::Integer lights, vcl::Integer length, vcl::Integer space, lx::TLightShape shape,
           lx::TLightStyle style) {
    // Height goes as typed, one digit at a time, each a paint of its own.
    const vcl::Integer heights[] = {3, 32, 327, 3276, 32767};
    for (vcl::Integer h : heights) {
        f.lxgDemo->SetHeight(h);
        Settle();
    }
    f.lxgDemo->SetLXNumLights(lights);
    f.lxgDemo->SetLXLightLength(length);
    f.lxgDemo->SetLXLightSpace(space);
    f.lxgDemo->SetLXLightShape(shape);
    f.lxgDemo->SetLXLightStyle(style);
}

const std::vector<TCase>& Cases() {
    using namespace lx;
    static const std::vector<TCase> cases{
        {"100 lamps, length 100, spacing 100, height 32767, raised ellipses",
         [](TForm1& f) { Gauge(f, 100, 100, 100, lspEllipse, lsRaised); }},
        {"16383 lamps, length 1, spacing 1, height 32767, raised arrows",
         [](TForm1& f) { Gauge(f, 16383, 1, 1, lspArrow, lsRaised); }},
        {"32767 lamps, height 32767, raised arrows", [](TForm1& f) { Gauge(f, 32767, 10, 4, lspArrow, lsRaised); }},
        {"32767 lamps of length 1, height 32767, lowered 3-points",
         [](TForm1& f) { Gauge(f, 32767, 1, 0, lsp3Point, lsLowered); }},
        {"vertical label of 255 characters at height -100, stacked down",
         [](TForm1& f) {
             std::string caption;
             for (int i = 0; i < 255; ++i) caption += static_cast<char>('A' + i % 26);
             f.LXVertLabel1->Font()->SetHeight(-100);
             f.LXVertLabel1->SetCaption(caption);
         }},
    };
    return cases;
}

int RunCase(int argc, char** argv, size_t index) {
    vcl::TApplication application(argc, argv);
    InstallMainIcon(application);
    application.CreateForm(Form1);
    QTimer::singleShot(0, [index] {
        Settle();
        const long rest = StatusKb("VmHWM:");
        const long restRss = StatusKb("VmRSS:");
        Cases()[index].Apply(*Form1);
        Settle();
        std::printf("%ld %ld %ld\n", restRss, rest, StatusKb("VmHWM:"));
        std::fprintf(stderr, "gauge %d x %d, label %d x %d\n", int(Form1->lxgDemo->Width()),
                     int(Form1->lxgDemo->Height()), int(Form1->LXVertLabel1->Width()),
                     int(Form1->LXVertLabel1->Height()));
        std::fflush(stdout);
        vcl::Application->Terminate();
    });
    return application.Run();
}

}  // namespace

int main(int argc, char** argv) {
    vcl::RegisterQtApplication();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--case=", 7) == 0)
            return RunCase(argc, argv, std::strtoul(argv[i] + 7, nullptr, 10));
    std::printf("%-66s %9s %9s %9s %6s\n", "case", "rest RSS", "rest peak", "peak", "ratio");
    int status = 0;
    for (size_t i = 0; i < Cases().size(); ++i) {
        const std::string command = std::string("\"") + argv[0] + "\" --case=" + std::to_string(i);
        FILE* child = popen(command.c_str(), "r");
        long restRss = 0, rest = 0, peak = 0;
        if (!child || std::fscanf(child, "%ld %ld %ld", &restRss, &rest, &peak) != 3) status = 1;
        if (child) pclose(child);
        std::printf("%-66s %6.1f MB %6.1f MB %6.1f MB %5.2fx\n", Cases()[i].Name, double(restRss) / 1024.0,
                    double(rest) / 1024.0, double(peak) / 1024.0, rest > 0 ? double(peak) / double(rest) : 0.0);
    }
    return status;
}
