// SPDX-License-Identifier: MIT
// The real program under a real window manager: its size and place at every start, under a
// thin and a thick frame and at every scale, the manager's maximize and restore, a held spin
// arrow over a value out of range, and the ways the program can be ended while a message
// box is open.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cmath>
#include <csignal>
#include <memory>
#include <tuple>

#include "Desktop.h"

using lxtest::Desktop;
using lxtest::WaitFor;

namespace {

// Where the window is centred on the desktop's screen (no panels: the work area is the
// whole screen).
const QRect Centred((Desktop::ScreenWidth - 645) / 2, (Desktop::ScreenHeight - 460) / 2, 645, 460);

// Points on the Height spin edit, from the window's client origin: the page of the
// notebook starts at (31, 31) of the client area (notebook at 27, 3; its page inside the
// tab row and the frame), the group box "Other Attributes" at 184, 76 of the page, the
// spin edit at 68, 20 of the box, 45 x 26 with its arrows in the 15 pixels at its right.
const QPoint HeightText(31 + 184 + 68 + 15, 31 + 76 + 20 + 13);
const QPoint HeightUpArrow(31 + 184 + 68 + 45 - 7, 31 + 76 + 20 + 6);

class ProgramOnDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        desktop = MakeDesktop();
        ASSERT_TRUE(desktop->Ok()) << desktop->Error();
    }
    virtual std::unique_ptr<Desktop> MakeDesktop() { return std::make_unique<Desktop>(); }
    void TearDown() override {
        if (program && program->state() != QProcess::NotRunning) {
            program->kill();
            program->waitForFinished(5000);
        }
        program.reset();
        desktop.reset();
    }

    // Starts the program (LX_DEMO_PROGRAM names another build of it to try) and waits for
    // its main window to be framed by the manager. Returns the window's id, or an empty
    // string.
    QString Start() {
        program = std::make_unique<QProcess>();
        program->setProcessEnvironment(desktop->Environment());
        program->setProcessChannelMode(QProcess::MergedChannels);
        program->start(qEnvironmentVariable("LX_DEMO_PROGRAM", QStringLiteral(LXDEMO_PATH)), QStringList());
        if (!program->waitForStarted(10000)) return {};
        QString window;
        WaitFor(
            [&] {
                const QStringList found = desktop->Windows("^Form1$");
                if (found.size() == 1 && desktop->FrameExtents(found[0])) window = found[0];
                return !window.isEmpty() || program->state() != QProcess::Running;
            },
            30000);
        return window;
    }

    // What the program has written so far, on a line of its own.
    std::string Output() {
        if (!program) return {};
        program->waitForReadyRead(200);
        const QString output = QString::fromLocal8Bit(program->readAll()).trimmed();
        return output.isEmpty() ? std::string() : "\nits output:\n" + output.toStdString();
    }

    // Why Start() found no framed window: the program's state and output, and what became
    // of its window (never made, made but not mapped, mapped but not framed).
    std::string NotStarted() {
        std::string why = program->state() == QProcess::Running ? "program running" : "program ended";
        return why + "; " + desktop->Describe(desktop->Windows("^Form1$", false)).toStdString() + Output();
    }

    // Waits until the window's outer rectangle is the expected one (each edge within
    // slack device pixels), then checks that it stays so (a late correction would undo it).
    ::testing::AssertionResult SettlesAt(const QString& window, const QRect& expected, int timeoutMs = 5000,
                                         int slack = 0) {
        QRect seen;
        auto near = [slack](int a, int b) { return std::abs(a - b) <= slack; };
        auto at = [&] {
            const auto outer = desktop->OuterRect(window);
            if (outer) seen = *outer;
            return outer && near(outer->left(), expected.left()) && near(outer->top(), expected.top()) &&
                   near(outer->x() + outer->width(), expected.x() + expected.width()) &&
                   near(outer->y() + outer->height(), expected.y() + expected.height());
        };
        QElapsedTimer took;
        took.start();
        const bool reached = WaitFor(at, timeoutMs);
        if (reached && (QThread::msleep(250), at())) return ::testing::AssertionSuccess();
        // What the outer rectangle was made of, and what the manager thought of the window:
        // a window that was never right differs from one that was corrected away from it.
        const QRect client = desktop->ClientRect(window).value_or(QRect());
        const QMargins frame = desktop->FrameExtents(window).value_or(QMargins());
        return ::testing::AssertionFailure()
               << (reached ? "left the expected place; " : "never at the expected place; ") << "outer " << seen.width()
               << " x " << seen.height() << " at " << seen.x() << ", " << seen.y() << "; expected " << expected.width()
               << " x " << expected.height() << " at " << expected.x() << ", " << expected.y() << "; client "
               << client.width() << " x " << client.height() << " at " << client.x() << ", " << client.y() << ", frame "
               << frame.left() << ", " << frame.top() << ", " << frame.right() << ", " << frame.bottom()
               << " (left, top, right, bottom), state " << desktop->WindowState(window).trimmed().toStdString()
               << ", program " << (program ? program->processId() : 0) << ", after " << took.elapsed() << " ms"
               << Output();
    }

    // Ends the program with a terminate request and returns its exit code (-1 when it
    // did not end normally).
    int Terminate() {
        program->terminate();
        if (!program->waitForFinished(20000) || program->exitStatus() != QProcess::NormalExit) return -1;
        return program->exitCode();
    }

    int Boxes() const { return static_cast<int>(desktop->Windows("^lxdemo$").size()); }

    // Types a value into the Height spin edit over its whole text.
    bool TypeIntoHeight(const QString& window, const QString& text) {
        const auto client = desktop->ClientRect(window);
        if (!client) return false;
        const QPoint at = client->topLeft() + HeightText;
        return desktop
            ->Tool("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1", "key",
                               "ctrl+a", "type", "--delay", "20", text})
            .has_value();
    }

    std::unique_ptr<Desktop> desktop;
    std::unique_ptr<QProcess> program;
};

}  // namespace

TEST_F(ProgramOnDesktop, EveryStartHasTheOuterSizeCentred) {
    // Some starts meet a window manager that has only just started (its frame comes late,
    // after the window is shown); the others a settled one.
    for (int start = 0; start < 20; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        if (start % 4 == 3) {
            ASSERT_TRUE(desktop->RestartManager()) << desktop->Error();
        }
        const QString window = Start();
        ASSERT_FALSE(window.isEmpty()) << NotStarted();
        EXPECT_TRUE(SettlesAt(window, Centred));
        EXPECT_EQ(Terminate(), 0);
    }
}

TEST_F(ProgramOnDesktop, MaximizeRestoreAndTheUsersResizeWork) {
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty()) << NotStarted();
    ASSERT_TRUE(SettlesAt(window, Centred));
    const QRect screen(0, 0, Desktop::ScreenWidth, Desktop::ScreenHeight);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        ASSERT_TRUE(desktop->Tool("wmctrl", {"-i", "-r", window, "-b", "add,maximized_vert,maximized_horz"}));
        EXPECT_TRUE(SettlesAt(window, screen));
        EXPECT_TRUE(desktop->WindowState(window).contains("_NET_WM_STATE_MAXIMIZED_HORZ"));
        ASSERT_TRUE(desktop->Tool("wmctrl", {"-i", "-r", window, "-b", "remove,maximized_vert,maximized_horz"}));
        EXPECT_TRUE(SettlesAt(window, Centred));
        EXPECT_FALSE(desktop->WindowState(window).contains("MAXIMIZED"));
    }
    // The user's own resize and move stay as the user left them (where exactly the
    // manager puts a moved frame is its own matter).
    ASSERT_TRUE(desktop->Tool("xdotool", {"windowsize", window, "500", "300"}));
    ASSERT_TRUE(WaitFor([&] { return desktop->ClientRect(window).value_or(QRect()).size() == QSize(500, 300); }, 5000));
    const QRect resized = desktop->OuterRect(window).value_or(QRect());
    ASSERT_TRUE(desktop->Tool("wmctrl", {"-i", "-r", window, "-e", "0,40,50,-1,-1"}));
    QRect moved;
    ASSERT_TRUE(WaitFor(
        [&] {
            moved = desktop->OuterRect(window).value_or(QRect());
            return moved.topLeft() != resized.topLeft();
        },
        5000));
    EXPECT_EQ(moved.size(), resized.size());
    EXPECT_LE((moved.topLeft() - QPoint(40, 50)).manhattanLength(), 30);  // no further than the frame
    EXPECT_TRUE(SettlesAt(window, moved));
    EXPECT_EQ(Terminate(), 0);
}

TEST_F(ProgramOnDesktop, AHeldSpinArrowOverAValueOutOfRangeGivesOneBox) {
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty()) << NotStarted();
    ASSERT_TRUE(SettlesAt(window, Centred));
    ASSERT_TRUE(TypeIntoHeight(window, "40000"));
    ASSERT_TRUE(WaitFor([&] { return Boxes() == 1; }, 5000)) << "no \"Range check error\" box";
    ASSERT_TRUE(desktop->Tool("xdotool", {"key", "Return"}));
    ASSERT_TRUE(WaitFor([&] { return Boxes() == 0; }, 5000));

    // Hold the up arrow for half a second, then let go: every step is out of range.
    const QPoint arrow = desktop->ClientRect(window)->topLeft() + HeightUpArrow;
    ASSERT_TRUE(desktop->Tool("xdotool",
                              {"mousemove", QString::number(arrow.x()), QString::number(arrow.y()), "mousedown", "1"}));
    int most = 0;
    QDeadlineTimer held(500);
    while (!held.hasExpired()) most = std::max(most, Boxes());
    ASSERT_TRUE(desktop->Tool("xdotool", {"mouseup", "1"}));
    QDeadlineTimer after(1000);
    while (!after.hasExpired()) most = std::max(most, Boxes());
    EXPECT_EQ(most, 1) << "boxes open at once while and after the arrow was held";
    EXPECT_EQ(Boxes(), 1);
    ASSERT_TRUE(desktop->Tool("xdotool", {"key", "Return"}));
    ASSERT_TRUE(WaitFor([&] { return Boxes() == 0; }, 5000));
    QThread::msleep(500);
    EXPECT_EQ(Boxes(), 0) << "a box came after the last one was closed";
    EXPECT_EQ(Terminate(), 0);
}

TEST_F(ProgramOnDesktop, EndsWithZeroWhenClosedWhileABoxIsOpen) {
    struct TCase {
        const char* Name;
        bool CloseButton;  // otherwise a terminate request
    };
    const TCase cases[] = {{"close button", true}, {"terminate request", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString window = Start();
        ASSERT_FALSE(window.isEmpty()) << NotStarted();
        ASSERT_TRUE(SettlesAt(window, Centred));
        ASSERT_TRUE(TypeIntoHeight(window, "40000"));
        ASSERT_TRUE(WaitFor([&] { return Boxes() == 1; }, 5000)) << "no \"Range check error\" box";
        if (c.CloseButton) {
            ASSERT_TRUE(desktop->Tool("wmctrl", {"-i", "-c", window}));  // as the frame's close button does
        } else {
            program->terminate();
        }
        ASSERT_TRUE(program->waitForFinished(20000)) << "still running with the box open";
        EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program->exitCode(), 0) << program->readAll().toStdString();
    }
}

// ---- Thick frames and scales -------------------------------------------------------------

namespace {

// A thin frame (openbox: 1, 20, 1, 5, the frame the window's size is designed for) and a
// thick one (xfwm4's default theme: a 29-pixel title, 5 pixels elsewhere), at every scale
// Qt takes, on a screen large enough for the window at 2.
using TFrameCase = std::tuple<lxtest::Manager, double>;

class ProgramUnderFrames : public ProgramOnDesktop, public ::testing::WithParamInterface<TFrameCase> {
protected:
    static constexpr int Width = 2048, Height = 1536;
    std::unique_ptr<Desktop> MakeDesktop() override {
        return std::make_unique<Desktop>(std::get<0>(GetParam()), QSize(Width, Height), std::get<1>(GetParam()));
    }
    double Scale() const { return std::get<1>(GetParam()); }
};

// The window's outer size in logical pixels under frame (in device pixels): the designed
// 645 x 460, grown by what the frame is thicker than the designed one, so that the client
// area stays 643 x 435 at least.
QSize OuterUnder(const QMargins& frame, double scale) {
    auto grown = [scale](int designed, int client, int device) {
        return std::max(designed, int(std::ceil(client + device / scale - 0.01)));
    };
    return {grown(645, 643, frame.left() + frame.right()), grown(460, 435, frame.top() + frame.bottom())};
}

}  // namespace

TEST_P(ProgramUnderFrames, TheClientAreaIsWholeAndTheWindowCentredAtEveryScale) {
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty()) << NotStarted();
    const QMargins frame = desktop->FrameExtents(window).value_or(QMargins());
    if (desktop->Kind() == lxtest::Manager::Openbox) {
        EXPECT_EQ(frame, QMargins(1, 20, 1, 5));
    }
    if (desktop->Kind() == lxtest::Manager::Xfwm4) {
        EXPECT_GT(frame.top(), 20);
    }
    // In device pixels: the logical outer size scaled, centred on the screen. Away from a
    // scale of 1 the window's logical coordinates land within a device pixel or two of it.
    const double s = Scale();
    const QSize logical = OuterUnder(frame, s);
    const QSize outer(int(std::lround(logical.width() * s)), int(std::lround(logical.height() * s)));
    const QRect expected(QPoint((Width - outer.width()) / 2, (Height - outer.height()) / 2), outer);
    const int slack = s == 1 ? 0 : 2;
    EXPECT_TRUE(SettlesAt(window, expected, 5000, slack));
    const QRect client = desktop->ClientRect(window).value_or(QRect());
    EXPECT_GE(client.width(), int(643 * s) - slack);
    EXPECT_GE(client.height(), int(435 * s) - slack);
    if (s == 1 && desktop->Kind() == lxtest::Manager::Xfwm4) {
        EXPECT_EQ(client.size(), QSize(643, 435));
    }
    if (s == 1) {
        // The notebook's bottom edge is on the screen: its frame's dark outline, one row
        // above the notebook's last (3 + 430 - 1 down the client area), along its width.
        const QImage shot = desktop->Grab(window);
        ASSERT_GE(shot.height(), 435) << "no screenshot, or a cut one";
        const int below = qGray(shot.pixel(320, 434));
        int edge = 0;
        for (int x = 40; x < 600; ++x) edge += qGray(shot.pixel(x, 431)) < below - 40;
        EXPECT_GE(edge, 550) << "of 560 pixels; the window shows " << below << " below the notebook";
    }
    if (desktop->Kind() == lxtest::Manager::Openbox) {
        // Where the frame is the designed one nothing grows.
        EXPECT_EQ(logical, QSize(645, 460));
    }
    EXPECT_EQ(Terminate(), 0);
}

INSTANTIATE_TEST_SUITE_P(ManagersAndScales, ProgramUnderFrames,
                         ::testing::Combine(::testing::Values(lxtest::Manager::Openbox, lxtest::Manager::Xfwm4),
                                            ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0)),
                         [](const auto& row) {
                             const int percent = int(std::lround(std::get<1>(row.param) * 100));
                             return std::string(lxtest::NameOf(std::get<0>(row.param))) + "At" +
                                    std::to_string(percent);
                         });

// ---- The accessibility bus ------------------------------------------------------------------

#ifdef LX_HAVE_QTDBUS
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDBusVariant>
#include <set>

namespace {

// An object on the accessibility bus: the bus name of its program and its path.
struct TAtspiObject {
    QString Service;
    QDBusObjectPath Path;
};

const QDBusArgument& operator>>(const QDBusArgument& in, TAtspiObject& o) {
    in.beginStructure();
    in >> o.Service >> o.Path;
    in.endStructure();
    return in;
}
QDBusArgument& operator<<(QDBusArgument& out, const TAtspiObject& o) {
    out.beginStructure();
    out << o.Service << o.Path;
    out.endStructure();
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(TAtspiObject)
Q_DECLARE_METATYPE(QList<TAtspiObject>)

namespace {

constexpr const char* kAccessible = "org.a11y.atspi.Accessible";
// State bits of AT-SPI's state set (AtspiStateType).
constexpr int kFocusable = 11, kShowing = 25;
constexpr uint kComboBox = 11;  // AtspiRole

// A screen reader's view of the desktop: what it asks of each object over the bus.
class ScreenReader {
public:
    explicit ScreenReader(const QString& sessionAddress) {
        qDBusRegisterMetaType<TAtspiObject>();
        qDBusRegisterMetaType<QList<TAtspiObject>>();
        QDBusConnection session = QDBusConnection::connectToBus(sessionAddress, "lxsession");
        const QDBusMessage ask =
            QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
        const QDBusReply<QString> address = session.call(ask, QDBus::Block, 20000);
        if (address.isValid()) FBus = QDBusConnection::connectToBus(address.value(), "lxa11y");
        FError = address.isValid() ? QString() : address.error().message();
    }
    ~ScreenReader() {
        QDBusConnection::disconnectFromBus("lxa11y");
        QDBusConnection::disconnectFromBus("lxsession");
    }
    bool Ok() const { return FBus && FBus->isConnected(); }
    QString Error() const { return FError; }

    QList<TAtspiObject> Children(const TAtspiObject& o) const {
        const QDBusReply<QList<TAtspiObject>> r = Call(o, kAccessible, "GetChildren");
        return r.isValid() ? r.value() : QList<TAtspiObject>();
    }
    QString Name(const TAtspiObject& o) const {
        const QDBusReply<QDBusVariant> r = Call(o, "org.freedesktop.DBus.Properties", "Get", {kAccessible, "Name"});
        return r.isValid() ? r.value().variant().toString() : QString();
    }
    uint Role(const TAtspiObject& o) const {
        const QDBusReply<uint> r = Call(o, kAccessible, "GetRole");
        return r.isValid() ? r.value() : 0;
    }
    quint64 States(const TAtspiObject& o) const {
        const QDBusReply<QList<uint>> r = Call(o, kAccessible, "GetState");
        if (!r.isValid() || r.value().size() < 2) return 0;
        return quint64(r.value()[0]) | quint64(r.value()[1]) << 32;
    }
    // The desktop's programs.
    QList<TAtspiObject> Programs() const {
        return Children({"org.a11y.atspi.Registry", QDBusObjectPath("/org/a11y/atspi/accessible/root")});
    }

private:
    QDBusMessage Call(const TAtspiObject& o, const char* interface, const char* method,
                      const QVariantList& args = {}) const {
        QDBusMessage m = QDBusMessage::createMethodCall(o.Service, o.Path.path(), interface, method);
        m.setArguments(args);
        return FBus->call(m, QDBus::Block, 10000);
    }
    std::optional<QDBusConnection> FBus;
    QString FError;
};

class ProgramOnTheAccessibilityBus : public ProgramOnDesktop {
protected:
    std::unique_ptr<Desktop> MakeDesktop() override {
        return std::make_unique<Desktop>(lxtest::Manager::Openbox, QSize(Desktop::ScreenWidth, Desktop::ScreenHeight),
                                         1.0, true);
    }
};

}  // namespace

// Over the real accessibility bus, as a screen reader asks: every control the keyboard
// reaches has a name, and the combo boxes, the swatches and the scroll bar are named by the
// labels beside them.
TEST_F(ProgramOnTheAccessibilityBus, EveryFocusableControlIsNamedByItsLabel) {
    const QString window = Start();
    ASSERT_FALSE(window.isEmpty()) << NotStarted();
    ScreenReader reader(desktop->BusAddress());
    ASSERT_TRUE(reader.Ok()) << reader.Error().toStdString();
    // The program joins the bus once it runs.
    QList<TAtspiObject> programs;
    ASSERT_TRUE(WaitFor(
        [&] {
            programs = reader.Programs();
            return !programs.isEmpty();
        },
        20000))
        << "no program on the accessibility bus" << Output();
    std::multiset<std::string> named, combos;
    std::vector<std::string> unnamed;
    int focusable = 0;
    // Depth first through the program's tree; a bound keeps a broken tree from looping.
    std::vector<TAtspiObject> open(programs.begin(), programs.end());
    for (int visited = 0; !open.empty() && visited < 2000; ++visited) {
        const TAtspiObject o = open.back();
        open.pop_back();
        const quint64 states = reader.States(o);
        if ((states >> kFocusable & 1) && (states >> kShowing & 1)) {
            ++focusable;
            const std::string name = reader.Name(o).toStdString();
            (name.empty() ? unnamed.push_back(o.Path.path().toStdString()) : void(named.insert(name)));
            if (reader.Role(o) == kComboBox) combos.insert(name);
        }
        for (const TAtspiObject& c : reader.Children(o)) open.push_back(c);
    }
    EXPECT_GE(focusable, 25);
    EXPECT_TRUE(unnamed.empty()) << unnamed.size() << " focusable objects without a name, the first " << unnamed[0];
    for (const char* name : {"Shape:", "On Color", "Off Color", "BackGround", "Percent:", "Height:", "# Lights:"})
        EXPECT_EQ(named.count(name), 1u) << name;
    EXPECT_EQ(named.count("Style:"), 3u);  // the three style lists
    // The combo boxes by their labels, never by the item they show.
    EXPECT_EQ(combos, (std::multiset<std::string>{"Shape:", "Style:", "Style:", "Style:"}));
    for (const char* name : {"lxgDemo", "pnlOnLight", "scbValue"}) EXPECT_EQ(named.count(name), 0u) << name;
    EXPECT_EQ(Terminate(), 0);
}
#endif
