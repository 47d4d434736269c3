// The real program: started offscreen, its window closed, it ends with exit code 0.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <csignal>

namespace {

QProcessEnvironment Offscreen() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// Whether the process has taken over SIGTERM yet, as the kernel reports it: once it has,
// a terminate request reaches the program's own handling instead of killing it.
bool CatchesTerminate(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("SigCgt:")) continue;
        bool ok = false;
        const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        return ok && (mask & (1ull << (SIGTERM - 1)));
    }
    return false;
}

}  // namespace

TEST(Program, EndsWithExitCodeZeroWhenItsWindowIsClosed) {
    QProcess program;
    program.setProcessEnvironment(Offscreen());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(LXDEMO_PATH, QStringList());
    ASSERT_TRUE(program.waitForStarted(10000));
    // Wait for the program's application object (slow machines and sanitizer builds take
    // a while); a terminate request then closes the main window the way the window
    // system's close would, and one that comes before the loop runs is answered then.
    const QDeadlineTimer deadline(60000);
    while (!CatchesTerminate(program.processId()) && !deadline.hasExpired() &&
           program.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAll().toStdString();
    ASSERT_TRUE(CatchesTerminate(program.processId()));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
}
