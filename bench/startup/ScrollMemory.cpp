// SPDX-License-Identifier: MIT
// The memory of 1,000 rows in a scroll area, each a vertical label beside a gauge (the
// shipped widget library, LXGauge::Widgets, used as any Qt program uses it), against the
// same rows of QLabel and QProgressBar. Without arguments it runs each kind in a fresh
// process of its own (offscreen) and prints a table; with --kind=gauge|progress it builds
// the window, shows it, and prints what the rows cost once shown and once the user has
// scrolled through all of them, a page at a time, to the end and back to the top.
//
// Per row: the heap in use (glibc's mallinfo2, what the widgets, their images and caches
// hold) and the resident set (VmRSS), each as the difference to the process before the
// rows were made, divided by the number of rows.
#include <LXGauge/LXGaugeWidget.h>
#include <LXGauge/LXVertLabelWidget.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>

namespace {

constexpr int kRows = 1000;

void Settle() {
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

long RssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmRSS:") == 0) return std::atol(line.c_str() + 6);
    return -1;
}

long HeapBytes() { return static_cast<long>(mallinfo2().uordblks); }

QWidget* Row(bool gauge, int i) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(2, 1, 2, 1);
    const int value = (i * 37) % 101;
    if (gauge) {
        auto* label = new LXVertLabelWidget(QStringLiteral("Tank %1").arg(i));
        auto* g = new LXGaugeWidget;
        g->setValue(value);
        layout->addWidget(label);
        layout->addWidget(g);
    } else {
        auto* label = new QLabel(QStringLiteral("Tank %1").arg(i));
        auto* bar = new QProgressBar;
        bar->setValue(value);
        layout->addWidget(label);
        layout->addWidget(bar);
    }
    layout->addStretch();
    return row;
}

int RunKind(int argc, char** argv, bool gauge) {
    QApplication app(argc, argv);
    QScrollArea area;
    area.resize(480, 360);
    area.show();
    Settle();
    // What the process holds before the rows: the application, the style, the fonts.
    malloc_trim(0);
    const long heap0 = HeapBytes(), rss0 = RssKb();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(0);
    for (int i = 0; i < kRows; ++i) column->addWidget(Row(gauge, i));
    area.setWidget(content);
    Settle();
    const long heapShown = HeapBytes(), rssShown = RssKb();
    QScrollBar* bar = area.verticalScrollBar();
    for (int v = 0; v <= bar->maximum(); v += bar->pageStep()) {
        bar->setValue(v);
        Settle();
    }
    bar->setValue(bar->maximum());
    Settle();
    bar->setValue(0);
    Settle();
    const long heapScrolled = HeapBytes(), rssScrolled = RssKb();
    std::printf("%ld %ld %ld %ld\n", heapShown - heap0, (rssShown - rss0) * 1024, heapScrolled - heap0,
                (rssScrolled - rss0) * 1024);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--kind=", 7) == 0)
            return RunKind(argc, argv, std::strcmp(argv[i] + 7, "gauge") == 0);
    std::printf("per row of %d in a scroll area     %12s %12s %14s %14s\n", kRows, "heap shown", "RSS shown",
                "heap scrolled", "RSS scrolled");
    int status = 0;
    for (const char* kind : {"gauge", "progress"}) {
        const std::string command = std::string("\"") + argv[0] + "\" --kind=" + kind;
        FILE* child = popen(command.c_str(), "r");
        long v[4] = {};
        if (!child || std::fscanf(child, "%ld %ld %ld %ld", &v[0], &v[1], &v[2], &v[3]) != 4) status = 1;
        if (child) pclose(child);
        std::printf("%-34s %9.1f kB %9.1f kB %11.1f kB %11.1f kB\n",
                    std::strcmp(kind, "gauge") == 0 ? "LXVertLabelWidget + LXGaugeWidget" : "QLabel + QProgressBar",
                    double(v[0]) / 1024.0 / kRows, double(v[1]) / 1024.0 / kRows, double(v[2]) / 1024.0 / kRows,
                    double(v[3]) / 1024.0 / kRows);
    }
    return status;
}
