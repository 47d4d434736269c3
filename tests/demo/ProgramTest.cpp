// SPDX-License-Identifier: MIT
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
    while (!CatchesTerminate(program.processId()) && !deadline.hasExpired() && program.state() == QProcess::Running)
        QThread::msleep(20);
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAll().toStdString();
    ASSERT_TRUE(CatchesTerminate(program.processId()));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
}

namespace {

// The program started as its main block starts it, held in a mode (see
// signals/SignalChild.cpp), once it has printed that it is there.
bool StartHeld(QProcess& program, const char* mode) {
    program.setProcessEnvironment(Offscreen());
    program.start(LXDEMO_SIGNAL_CHILD_PATH, QStringList{mode});
    if (!program.waitForStarted(10000)) return false;
    const QDeadlineTimer deadline(60000);
    QByteArray out;
    while (!out.contains(mode) && !deadline.hasExpired() && program.state() == QProcess::Running) {
        program.waitForReadyRead(100);
        out += program.readAllStandardOutput();
    }
    return out.contains(mode) && CatchesTerminate(program.processId());
}

}  // namespace

// A terminate request, from the session (SIGTERM) or the terminal (SIGINT), closes the
// message box that is open and then the window: the program ends with exit code 0.
TEST(Program, EndsWithExitCodeZeroOnATerminateRequestWithAMessageBoxOpen) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        QProcess program;
        ASSERT_TRUE(StartHeld(program, "box")) << program.readAllStandardError().toStdString();
        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), signal), 0);
        ASSERT_TRUE(program.waitForFinished(30000)) << "the program went on";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    }
}

// A program busy outside its event loop cannot answer a request yet; a second one while
// the first still waits ends it at once, with the signal's default action.
TEST(Program, ASecondTerminateRequestEndsABusyProgram) {
    QProcess program;
    ASSERT_TRUE(StartHeld(program, "busy")) << program.readAllStandardError().toStdString();
    const auto pid = static_cast<pid_t>(program.processId());
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    EXPECT_FALSE(program.waitForFinished(500)) << "the first request ended the busy program";
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_TRUE(program.waitForFinished(10000)) << "the second request did not end the busy program";
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
}
