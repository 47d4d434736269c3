// SPDX-License-Identifier: MIT
// The application's error box as Qt's Wayland platform shows it under a real compositor:
// a dialog's buttons only (no minimize or maximize, which the toolkit's own decoration
// would draw on every window) and the whole title, however long, however short the text.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMap>
#include <QProcess>

#include "tests/wayland/Compositor.h"

namespace {

struct BoxCase {
    const char* Name;
    const char* Title;
    const char* Text;
};

// What the probe printed, by key; empty when it gave up before the box was shown.
QMap<QString, QString> RunProbe(const lxtest::Compositor& desktop, const BoxCase& c, QString& log) {
    QProcess probe;
    probe.setProcessEnvironment(desktop.Environment());
    probe.start(LXBOXPROBE_PATH, {c.Title, c.Text});
    QMap<QString, QString> seen;
    QByteArray out;
    const QDeadlineTimer deadline(20000);
    while (!out.contains("ready\n") && !deadline.hasExpired() && probe.state() != QProcess::NotRunning) {
        probe.waitForReadyRead(100);
        out += probe.readAllStandardOutput();
    }
    probe.write("close\n");
    probe.closeWriteChannel();
    if (!probe.waitForFinished(10000)) probe.kill();
    log = QString::fromLocal8Bit(out + probe.readAllStandardError());
    if (!out.contains("ready\n")) return seen;
    for (const QByteArray& line : out.split('\n'))
        if (const qsizetype eq = line.indexOf('='); eq > 0)
            seen.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    seen.insert("exit", QString::number(probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1));
    return seen;
}

class BoxOnWayland : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxOnWayland, CarriesTheWholeTitleAndOnlyADialogsButtons) {
    const BoxCase& c = GetParam();
    lxtest::Compositor desktop;
    ASSERT_TRUE(desktop.Ok()) << desktop.Error();
    QString log;
    const auto seen = RunProbe(desktop, c, log);
    ASSERT_FALSE(seen.isEmpty()) << "the box was never shown: " << log.toStdString();
    EXPECT_EQ(seen["exit"], "0") << log.toStdString();
    ASSERT_TRUE(seen["platform"].startsWith("wayland")) << log.toStdString();

    const Qt::WindowFlags flags(seen["flags"].toUInt(nullptr, 16));
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // The toolkit's decoration (which offers minimize and maximize to every window and
    // cuts the title to the content's width) is not drawn: Qt reports no frame.
    EXPECT_EQ(seen["frame"], "0,0,0,0") << log.toStdString();

    // The box's own title bar: the whole title, a close button alone, all of it inside.
    EXPECT_EQ(seen["bartitle"], c.Title);
    EXPECT_EQ(seen["buttons"], "Close");
    const int width = seen["width"].toInt();
    EXPECT_EQ(seen["windowwidth"].toInt(), width);
    EXPECT_GE(width, seen["barneeds"].toInt());
    EXPECT_EQ(seen["barwidth"].toInt(), width);
    EXPECT_GE(seen["titlewidth"].toInt(), seen["titletext"].toInt()) << "the title is cut";
    EXPECT_GT(seen["titletext"].toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Titles, BoxOnWayland,
    ::testing::Values(BoxCase{"ShortTitle", "lxdemo", "Range check error"},
                      BoxCase{"TitleWiderThanText", "Lamp gauge demonstration with a long title", "Range check error"},
                      BoxCase{"TextWiderThanTitle", "lxdemo",
                              "A message that is a good deal wider than the title of the box it is shown in"}),
    [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
