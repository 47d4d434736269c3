// SPDX-License-Identifier: MIT
// A Wayland desktop of its own for tests: weston on its headless backend (drawing in
// memory with its CPU renderer, so that screenshots show what a user would see), with its
// desktop shell, on a socket and runtime folder of the test's own; started for the test
// and stopped after it.
#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <string>

namespace lxtest {

class Compositor {
public:
    Compositor() {
        if (!FRuntime.isValid()) {
            FError = "no temporary folder for the compositor";
            return;
        }
        FServer.setProgram("weston");
        FServer.setArguments({"--backend=headless-backend.so", "--use-pixman", "--no-config", "--idle-time=0",
                              "--width=1024", "--height=768", "--socket=" + Socket()});
        FServer.setProcessEnvironment(Base());
        FServer.setProcessChannelMode(QProcess::MergedChannels);
        FServer.start();
        if (!FServer.waitForStarted(10000)) {
            FError = "weston could not be started (is the weston package installed?)";
            return;
        }
        // The compositor listens once its socket exists.
        const QString socket = QDir(FRuntime.path()).filePath(Socket());
        const QDeadlineTimer deadline(20000);
        while (!QFileInfo::exists(socket) && !deadline.hasExpired() && FServer.state() == QProcess::Running)
            QThread::msleep(20);
        if (!QFileInfo::exists(socket)) {
            FServer.waitForReadyRead(200);
            FError = "weston did not open its socket: " + FServer.readAll().toStdString();
            return;
        }
        FOk = true;
    }
    ~Compositor() {
        if (FServer.state() == QProcess::NotRunning) return;
        FServer.terminate();
        if (!FServer.waitForFinished(5000)) {
            FServer.kill();
            FServer.waitForFinished(2000);
        }
    }
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    bool Ok() const { return FOk; }
    const std::string& Error() const { return FError; }

    // The environment of a program on this desktop, on Qt's Wayland platform.
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = Base();
        env.insert("WAYLAND_DISPLAY", Socket());
        env.insert("QT_QPA_PLATFORM", "wayland");
        env.remove("DISPLAY");
        env.remove("QT_SCALE_FACTOR");
        env.remove("QT_WAYLAND_DISABLE_WINDOWDECORATION");
        env.remove("QT_WAYLAND_DECORATION");
        // In the sanitizer build, leaks are told apart by the libraries they come from; Mesa's
        // EGL driver, which Qt's Wayland plugin loads, is unloaded before the report, and
        // only the full unwinder reaches past its frames to the library that loaded it.
        const QString leaks = env.value("LSAN_OPTIONS");
        env.insert("LSAN_OPTIONS", leaks + (leaks.isEmpty() ? "" : ":") + "fast_unwind_on_malloc=0");
        return env;
    }

private:
    static QString Socket() { return QStringLiteral("lxtest-wayland"); }
    QProcessEnvironment Base() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", FRuntime.path());
        return env;
    }

    QTemporaryDir FRuntime;
    QProcess FServer;
    bool FOk = false;
    std::string FError;
};

}  // namespace lxtest
