// SPDX-License-Identifier: MIT
#include "WindowManager.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef LX_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace vcl {

namespace {

// A frame wider than this is no frame but a broken record.
constexpr int MaxFrameWidth = 1000;

// Each side is clamped on its own: left -8 becomes 0 and top 4000 becomes 1000, while the other
// two keep their values.
QMargins Sane(const QMargins& m) {
    auto side = [](int v) { return std::clamp(v, 0, MaxFrameWidth); };
    return {side(m.left()), side(m.top()), side(m.right()), side(m.bottom())};
}

#ifdef LX_HAVE_XCB
// Null before the application object exists and on any platform but X11. Callers take null as "no
// record to read". The connection is Qt's and must not be closed here.
xcb_connection_t* Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// A blocking round trip to the server. The zero argument has the server create the atom if nobody
// has yet, so XCB_ATOM_NONE comes back only when the request fails. The reply is allocated by xcb
// and is freed here.
xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

struct TAtoms {
    xcb_atom_t FrameExtents = XCB_ATOM_NONE;
    xcb_atom_t Protocols = XCB_ATOM_NONE;
    xcb_atom_t DeleteWindow = XCB_ATOM_NONE;
};

// The event filter asks for these on every X event, so the round trips are made once per
// connection and repeated only if the connection changes. Nothing here locks the cache.
const TAtoms& Atoms(xcb_connection_t* c) {
    static xcb_connection_t* cachedFor = nullptr;
    static TAtoms atoms;
    if (cachedFor != c) {
        atoms = {Intern(c, "_NET_FRAME_EXTENTS"), Intern(c, "WM_PROTOCOLS"), Intern(c, "WM_DELETE_WINDOW")};
        cachedFor = c;
    }
    return atoms;
}

xcb_atom_t ExtentsAtom(xcb_connection_t* c) { return Atoms(c).FrameExtents; }

// The manager's record on the window, if it has made one.
bool ReadRecord(QWidget* window, QMargins& out) {
    xcb_connection_t* c = Connection();
    // internalWinId rather than winId, which would create a native window as a side effect of
    // asking.
    const WId id = window->internalWinId();
    if (!c || !id) return false;
    const xcb_atom_t atom = ExtentsAtom(c);
    if (atom == XCB_ATOM_NONE) return false;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(id), atom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    bool found = false;
    // A window without the property still gets a reply, but with format 0. A full record is four
    // 32-bit numbers, 16 bytes; anything shorter is refused, so the copy below stays within the
    // reply.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        uint32_t v[4];
        std::memcpy(v, xcb_get_property_value(reply), sizeof v);
        // Compared while still unsigned: 0xFFFFFFFF becomes 1000, where a cast to int first would
        // make it -1.
        auto side = [](uint32_t x) { return static_cast<int>(std::min<uint32_t>(x, MaxFrameWidth)); };
        // The record's order differs from the QMargins constructor's (left, top, right, bottom),
        // so the middle two are swapped: a record of 1, 2, 30, 4 gives left 1, top 30, right 2,
        // bottom 4.
        out = QMargins(side(v[0]), side(v[2]), side(v[1]), side(v[3]));  // left, right, top, bottom
        found = true;
    }
    std::free(reply);
    return found;
}

// Hears what the manager tells watched windows and passes on what the forms need.
class TManagerFilter : public QObject, public QAbstractNativeEventFilter {
public:
    explicit TManagerFilter(QObject* parent) : QObject(parent) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    // Window turns null when the widget is destroyed, so a forgotten entry is skipped until the
    // next unwatch sweeps it out. Either callback may be empty.
    struct TWatch {
        QPointer<QWidget> Window;
        std::function<void()> FrameChanged;
        std::function<void()> CloseWhileBlocked;
    };
    std::vector<TWatch> Watches;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        xcb_connection_t* c = Connection();
        if (!c) return false;
        const TAtoms& atoms = Atoms(c);
        auto* event = static_cast<xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client, as a manager's close request is: 161
        // & 0x7f gives 33, XCB_CLIENT_MESSAGE. Without the mask it would match neither kind.
        const uint8_t kind = event->response_type & 0x7f;
        if (kind == XCB_PROPERTY_NOTIFY) {
            auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (notify->atom == atoms.FrameExtents) Pass(notify->window, &TWatch::FrameChanged, false);
        } else if (kind == XCB_CLIENT_MESSAGE) {
            auto* client = reinterpret_cast<xcb_client_message_event_t*>(event);
            // Several protocols share this message type; the first data word tells which one is
            // meant, so pings and the like are passed over.
            if (client->format == 32 && client->type == atoms.Protocols && client->data.data32[0] == atoms.DeleteWindow)
                Pass(client->window, &TWatch::CloseWhileBlocked, true);
        }
        return false;  // the toolkit sees every event too
    }

private:
    // The callback is queued, so it cannot change Watches during this loop, and Qt drops it if the
    // window is destroyed first. Whether the window is blocked is decided now, not when the
    // callback runs.
    void Pass(xcb_window_t id, std::function<void()> TWatch::*what, bool onlyBlocked) {
        for (const TWatch& w : Watches) {
            if (!w.Window || w.Window->internalWinId() != id || !(w.*what)) continue;
            if (onlyBlocked) {
                QWidget* modal = QApplication::activeModalWidget();
                // The active modal window gets its own close request from the toolkit. With two
                // dialogs stacked, the lower one does count as blocked.
                if (!modal || modal->window() == w.Window) continue;
            }
            // Once the toolkit has dealt with the event itself.
            QMetaObject::invokeMethod(w.Window.data(), w.*what, Qt::QueuedConnection);
        }
    }
};

// Watching passes true and may create the filter; unwatching passes false, as without a filter
// there is nothing to remove. The application owns the filter, and the QPointer turns null with
// it.
TManagerFilter* Filter(bool make) {
    static QPointer<TManagerFilter> filter;
    if (!filter && make && Connection()) filter = new TManagerFilter(QCoreApplication::instance());
    return filter.data();
}
#endif

}  // namespace

QMarginsF WindowFrameExtents(QWidget* window, bool* known) {
    if (known) *known = false;
    if (!window || !window->windowHandle()) return {};
#ifdef LX_HAVE_XCB
    QMargins record;
    if (ReadRecord(window, record)) {
        if (known) *known = true;
        // Device pixels to logical ones: a 30 pixel title bar at ratio 1.5 is reported as 20.
        const double ratio = window->devicePixelRatioF() > 0 ? window->devicePixelRatioF() : 1.0;
        return QMarginsF(record) / ratio;
    }
    if (Connection()) {
        // A manager that keeps no record (or none yet): the toolkit's estimate, which
        // may only be trusted when it does not contradict itself.
        const QMargins m = window->windowHandle()->frameMargins();
        // One negative side discards the whole estimate: -5, 30, 5, 5 returns zero margins with
        // known left false, not a clamped 0, 30, 5, 5.
        if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return {};
        // An estimate of all zeros counts as not known, whereas a manager's record of all zeros,
        // handled above, is a real answer.
        if (known) *known = !m.isNull();
        return QMarginsF(Sane(m));
    }
#endif
    // Off X11 a negative side is only clamped, and known is judged after the clamping.
    const QMargins m = Sane(window->windowHandle()->frameMargins());
    if (known) *known = !m.isNull();
    return QMarginsF(m);
}

void WatchWindowManager(QWidget* window, std::function<void()> frameChanged, std::function<void()> closeWhileBlocked) {
#ifdef LX_HAVE_XCB
    if (TManagerFilter* filter = Filter(true)) {
        // Removing the old entry first keeps one per window, so watching again replaces the
        // callbacks instead of doubling the calls.
        UnwatchWindowManager(window);
        filter->Watches.push_back({window, std::move(frameChanged), std::move(closeWhileBlocked)});
    }
#else
    (void)window;
    (void)frameChanged;
    (void)closeWhileBlocked;
#endif
}

void UnwatchWindowManager(QWidget* window) {
#ifdef LX_HAVE_XCB
    if (TManagerFilter* filter = Filter(false)) {
        auto& w = filter->Watches;
        // Also drops the entries of widgets already destroyed. A callback that Pass has already
        // queued still runs after this.
        w.erase(std::remove_if(w.begin(), w.end(), [window](const auto& x) { return !x.Window || x.Window == window; }),
                w.end());
    }
#else
    (void)window;
#endif
}

}  // namespace vcl
