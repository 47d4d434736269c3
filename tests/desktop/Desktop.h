// SPDX-License-Identifier: MIT
// A desktop of its own for tests that need a real window manager: an X server in memory
// (Xvfb) with a window manager (openbox, light and thin-framed, or xfwm4, with a thick
// title bar, on a session bus of its own), started for the test and stopped after it,
// and the command-line tools that act as the user and read what the manager shows.
#pragma once

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <xcb/xcb.h>

namespace lxtest {

// Polls cond every 20 ms until it holds or timeoutMs has passed; returns whether it held.
template <class F>
bool WaitFor(F cond, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (true) {
        if (cond()) return true;
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
}

// The window managers a desktop can run.
enum class Manager { Openbox, Xfwm4 };

inline const char* NameOf(Manager m) { return m == Manager::Openbox ? "openbox" : "xfwm4"; }

class Desktop {
public:
    static constexpr int ScreenWidth = 1024;
    static constexpr int ScreenHeight = 768;

    // Starts the X server on a free display with a screen of that size (in device
    // pixels) and the window manager on it; programs started on it scale their windows by
    // scale (Qt's scale factor); with accessibility, programs started on it join the
    // desktop's accessibility bus (started on demand from a session bus of the desktop's
    // own). Ok() says whether both run; Error() says what failed.
    explicit Desktop(Manager manager = Manager::Openbox, QSize screen = QSize(ScreenWidth, ScreenHeight),
                     double scale = 1, bool accessibility = false)
        : FKind(manager), FScreen(screen), FScale(scale), FAccessibility(accessibility) {
        FServer.setProgram("Xvfb");
        // -displayfd 1: the server picks a free display and writes its number to stdout.
        // -noreset: a server left without clients (the manager stopped before the next
        // starts) would otherwise reset itself, wiping the root window's properties and
        // refusing or stalling the clients that connect meanwhile.
        FServer.setArguments({"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0",
                              QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
        FServer.start();
        if (!FServer.waitForStarted(10000)) {
            FError = "Xvfb could not be started (is the xvfb package installed?)";
            return;
        }
        QByteArray number;
        const QDeadlineTimer deadline(20000);
        while (!number.contains('\n') && !deadline.hasExpired() && FServer.state() == QProcess::Running) {
            FServer.waitForReadyRead(100);
            number += FServer.readAllStandardOutput();
        }
        if (!number.contains('\n')) {
            FError = "Xvfb did not report its display: " + FServer.readAllStandardError().toStdString();
            return;
        }
        FDisplay = ":" + QString::fromLatin1(number.trimmed());
        if ((FKind == Manager::Xfwm4 || FAccessibility) && !StartBus()) return;
        if (!StartManager()) return;
        FOk = true;
    }
    ~Desktop() {
        Stop(FManager);
        Stop(FBus);
        Stop(FServer);
    }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    bool Ok() const { return FOk; }
    const std::string& Error() const { return FError; }
    QString Display() const { return FDisplay; }
    // The address of the desktop's session bus (empty without one).
    QString BusAddress() const { return FBusAddress; }
    Manager Kind() const { return FKind; }
    QSize Screen() const { return FScreen; }
    double Scale() const { return FScale; }

    // Stops the window manager and starts a new one, so that a program started next
    // meets a manager that has only just taken over the display.
    bool RestartManager() {
        Stop(FManager);
        return StartManager();
    }

    // The environment of a program on this desktop, on Qt's X11 platform.
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", FDisplay);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.remove("WAYLAND_DISPLAY");
        env.remove("QT_SCALE_FACTOR");
        env.remove("QT_SCREEN_SCALE_FACTORS");
        env.remove("QT_AUTO_SCREEN_SCALE_FACTOR");
        if (FScale != 1) env.insert("QT_SCALE_FACTOR", QString::number(FScale));
        if (!FBusAddress.isEmpty()) env.insert("DBUS_SESSION_BUS_ADDRESS", FBusAddress);
        // Qt joins the accessibility bus only when told that assistive technology runs.
        if (FAccessibility) env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        if (FState.isValid()) {
            env.insert("XDG_CONFIG_HOME", FState.filePath("config"));
            env.insert("XDG_CACHE_HOME", FState.filePath("cache"));
            env.insert("XDG_RUNTIME_DIR", FState.path());
        }
        return env;
    }

    // What the X server shows of a window's client area now (a screenshot).
    QImage Grab(const QString& window) const {
        const QByteArray display = FDisplay.toLatin1();
        xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
        QImage image;
        if (c && !xcb_connection_has_error(c)) {
            const auto id = static_cast<xcb_window_t>(window.toULong());
            xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
            if (g) {
                xcb_get_image_reply_t* r = xcb_get_image_reply(
                    c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, id, 0, 0, g->width, g->height, ~0u), nullptr);
                // A 24-bit visual comes as 32-bit pixels, blue first.
                if (r && g->depth >= 24 && xcb_get_image_data_length(r) >= 4 * g->width * g->height)
                    image =
                        QImage(xcb_get_image_data(r), g->width, g->height, 4 * g->width, QImage::Format_RGB32).copy();
                std::free(r);
                std::free(g);
            }
        }
        if (c) xcb_disconnect(c);
        return image;
    }

    // Runs a tool on this desktop and returns what it printed; nullopt when it failed.
    std::optional<QString> Tool(const QString& program, const QStringList& args, int timeoutMs = 10000) const {
        QProcess p;
        p.setProcessEnvironment(Environment());
        p.start(program, args);
        if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            p.kill();
            p.waitForFinished(1000);
            return std::nullopt;
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

    // The top-level windows whose name matches the pattern (xdotool's search): the
    // visible ones, or with mappedOnly false every one, mapped or not.
    QStringList Windows(const QString& pattern, bool mappedOnly = true) const {
        QStringList args{"search"};
        if (mappedOnly) args << "--onlyvisible";
        args << "--name" << pattern;
        // xdotool exits with 1 when nothing matches.
        const auto out = Tool("xdotool", args);
        return out ? out->split('\n', Qt::SkipEmptyParts) : QStringList();
    }

    // What the manager and the X server say of some windows: whether the manager still
    // runs, and for each window its map state, place and frame record.
    QString Describe(const QStringList& windows) const {
        QString text = FManager.state() == QProcess::Running ? "manager running" : "manager ended";
        if (windows.isEmpty()) return text + "; no such window";
        for (const QString& w : windows) {
            const QString info = Tool("xwininfo", {"-id", w}).value_or(QString());
            QString state;
            for (const QString& line : info.split('\n'))
                if (line.trimmed().startsWith("Map State:")) state = line.section(':', 1).trimmed();
            const auto client = ClientRect(w);
            const auto frame = FrameExtents(w);
            text += QStringLiteral("; window %1: %2").arg(w, state.isEmpty() ? "gone" : state);
            if (client)
                text += QStringLiteral(", client %1 x %2 at %3, %4")
                            .arg(client->width())
                            .arg(client->height())
                            .arg(client->x())
                            .arg(client->y());
            text += frame ? QStringLiteral(", framed") : QStringLiteral(", no frame record");
        }
        return text;
    }

    // The client area of a window in screen coordinates.
    std::optional<QRect> ClientRect(const QString& window) const {
        const auto out = Tool("xwininfo", {"-id", window});
        if (!out) return std::nullopt;
        auto field = [&](const QString& name) {
            for (const QString& line : out->split('\n'))
                if (line.trimmed().startsWith(name)) return line.section(':', 1).trimmed().toInt();
            return -1;
        };
        return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
    }

    // The frame widths the manager recorded on a window (left, top, right, bottom).
    std::optional<QMargins> FrameExtents(const QString& window) const {
        const auto out = Tool("xprop", {"-id", window, "_NET_FRAME_EXTENTS"});
        if (!out || !out->contains('=')) return std::nullopt;
        const QStringList v = out->section('=', 1).split(',', Qt::SkipEmptyParts);
        if (v.size() != 4) return std::nullopt;
        return QMargins(v[0].trimmed().toInt(), v[2].trimmed().toInt(), v[1].trimmed().toInt(), v[3].trimmed().toInt());
    }

    // The outer rectangle (frame included) of a window the manager has framed.
    std::optional<QRect> OuterRect(const QString& window) const {
        const auto client = ClientRect(window);
        const auto frame = FrameExtents(window);
        if (!client || !frame) return std::nullopt;
        return client->marginsAdded(*frame);
    }

    // The manager's state atoms of a window (_NET_WM_STATE), as text.
    QString WindowState(const QString& window) const {
        return Tool("xprop", {"-id", window, "_NET_WM_STATE"}).value_or(QString());
    }

private:
    // A loaded machine may keep a new manager from taking over in time, or see it give up
    // (it then exits): it is tried again, from a fresh start, a few times.
    bool StartManager() {
        std::string errors;
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (TryStartManager()) return true;
            Stop(FManager);
            errors += (errors.empty() ? "" : "; then ") + FError;
        }
        FError = errors;
        return false;
    }
    // xfwm4 keeps its settings behind a settings service on the session bus: a bus of the
    // desktop's own, with the service's files in a folder of its own too.
    bool StartBus() {
        if (!FState.isValid()) {
            FError = "no temporary folder for the session bus";
            return false;
        }
        FBus.setProgram("dbus-daemon");
        FBus.setArguments({"--session", "--nofork", "--nopidfile", "--print-address=1"});
        FBus.start();
        if (!FBus.waitForStarted(10000)) {
            FError = "dbus-daemon could not be started (is the dbus package installed?)";
            return false;
        }
        QByteArray address;
        const QDeadlineTimer deadline(20000);
        while (!address.contains('\n') && !deadline.hasExpired() && FBus.state() == QProcess::Running) {
            FBus.waitForReadyRead(100);
            address += FBus.readAllStandardOutput();
        }
        if (!address.contains('\n')) {
            FError = "dbus-daemon did not report its address: " + FBus.readAllStandardError().toStdString();
            return false;
        }
        FBusAddress = QString::fromLatin1(address.trimmed());
        return true;
    }
    bool TryStartManager() {
        FManager.setProcessEnvironment(Environment());
        const QString name = NameOf(FKind);
        FManager.setProgram(name);
        // --replace: a manager stopped just before may still hold the display for a moment.
        if (FKind == Manager::Openbox)
            FManager.setArguments({"--sm-disable", "--replace"});
        else
            FManager.setArguments({"--compositor=off", "--sm-client-disable", "--replace"});
        FManager.setProcessChannelMode(QProcess::MergedChannels);
        FManager.start();
        if (!FManager.waitForStarted(10000)) {
            FError =
                name.toStdString() + " could not be started (is the " + name.toStdString() + " package installed?)";
            return false;
        }
        // The manager has announced itself once the root window names a window of its own
        // that exists (a manager stopped before leaves its record).
        const QDeadlineTimer deadline(20000);
        QString seen = "no record on the root window";
        while (!deadline.hasExpired()) {
            const auto out = Tool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
            const QString id = out ? out->section('#', 1).trimmed() : QString();
            if (!id.isEmpty()) {
                const auto announced = Tool("xprop", {"-id", id, "_NET_WM_NAME"});
                if (announced && announced->contains(FKind == Manager::Openbox ? "Openbox" : "Xfwm4"))
                    return FramesAProbe();
                seen = "the root window names " + id + ", " +
                       (announced ? announced->trimmed() : QString("which is gone"));
            }
            if (FManager.state() == QProcess::NotRunning) break;
            QThread::msleep(20);
        }
        const bool running = FManager.state() != QProcess::NotRunning;
        if (running) FManager.waitForReadyRead(200);
        FError = name.toStdString() + " did not take over the display (" + seen.toStdString() + "; " +
                 name.toStdString() + " " + (running ? "still running" : "ended") +
                 "): " + FManager.readAll().toStdString();
        return false;
    }
    // A manager that has announced itself may still be taking the display over, and a
    // window mapped meanwhile can stay unmapped for good. It has taken over once it frames
    // a window: a small one is shown (again, if it is lost) until the manager frames it.
    bool FramesAProbe() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            QProcess probe;
            probe.setProcessEnvironment(Environment());
            probe.start("xmessage", {"-title", "lxprobe", "-timeout", "60", "probe"});
            if (!probe.waitForStarted(10000)) {
                FError = "xmessage could not be started (is the x11-utils package installed?)";
                return false;
            }
            const bool framed = WaitFor(
                [&] {
                    const QStringList found = Windows("^lxprobe$");
                    return found.size() == 1 && FrameExtents(found[0]).has_value();
                },
                5000);
            Stop(probe);
            if (framed) return true;
        }
        FError = std::string(NameOf(FKind)) + " announced itself but framed no window";
        return false;
    }
    static void Stop(QProcess& p) {
        if (p.state() == QProcess::NotRunning) return;
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(2000);
        }
    }

    Manager FKind;
    QSize FScreen;
    double FScale;
    bool FAccessibility;
    QProcess FServer;
    QProcess FBus;
    QProcess FManager;
    QTemporaryDir FState;
    QString FBusAddress;
    QString FDisplay;
    bool FOk = false;
    std::string FError;
};

}  // namespace lxtest
