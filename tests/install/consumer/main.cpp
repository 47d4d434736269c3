// SPDX-License-Identifier: MIT
// A program that uses the installed widgets and nothing else of the project: it makes a
// gauge and a label, checks what it set, and that the version header matches the package
// it was built against (LX_EXPECTED_VERSION). Exits 0 when all holds.
#include <LXGauge/LXGaugeWidget.h>
#include <LXGauge/LXVertLabelWidget.h>
#include <LXGauge/Version.h>

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <cstring>

static_assert(LXGAUGE_VERSION ==
              LXGAUGE_VERSION_CHECK(LXGAUGE_VERSION_MAJOR, LXGAUGE_VERSION_MINOR, LXGAUGE_VERSION_PATCH));

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failures = 0;
    auto check = [&](bool ok, const char* what) {
        if (!ok) {
            std::fprintf(stderr, "failed: %s\n", what);
            ++failures;
        }
    };
    check(std::strcmp(LXGAUGE_VERSION_STRING, LX_EXPECTED_VERSION) == 0,
          "the version header names the package's version");
    LXGaugeWidget gauge;
    gauge.setValue(60);
    check(gauge.value() == 60, "the gauge keeps its value");
    gauge.resize(gauge.sizeHint());
    const QImage image = gauge.grab().toImage();
    check(!image.isNull() && image.width() > 0, "the gauge paints");
    LXVertLabelWidget label(QStringLiteral("Level"));
    check(label.text() == QStringLiteral("Level"), "the label keeps its text");
    check(label.sizeHint().isValid(), "the label sizes itself");
    std::printf("%s\n", failures == 0 ? "ok" : "FAILED");
    return failures == 0 ? 0 : 1;
}
