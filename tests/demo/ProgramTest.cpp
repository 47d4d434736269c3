// The real program: started offscreen, its window closed, it ends with exit code 0.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <csignal>

namespace {

QProcessEnvironment Offscreen() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

}  // namespace

TEST(Program, EndsWithExitCodeZeroWhenItsWindowIsClosed) {
    QProcess program;
    program.setProcessEnvironment(Offscreen());
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(LXDEMO_PATH, QStringList());
    ASSERT_TRUE(program.waitForStarted(10000));
    // Let the program start up; a terminate request then closes the main window the way
    // the window system's close would (one that comes early is answered once the event
    // loop runs).
    ASSERT_FALSE(program.waitForFinished(2500)) << program.readAll().toStdString();
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAll().toStdString();
}
