// SPDX-License-Identifier: MIT
// Backend side. The Qt peer of a control (the core's TWSControl): a widget that mirrors the
// control's state. The control is the truth; the peer gets the whole state when it is
// created and every change after.
#pragma once

#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/kit/Controls.h"

namespace vcl {

class TQtSurface;

// A control as the toolkit's side holds it (widgets, signal connections, filters): empty
// once the control's peer is gone. A widget whose control a handler freed lives on until
// the toolkit has left the event it was in, and whatever reaches it meanwhile finds no
// control.
template <class T>
class TControlRef {
public:
    TControlRef() = default;
    TControlRef(T* control, std::shared_ptr<const bool> alive) : FControl(control), FAlive(std::move(alive)) {}
    T* Get() const { return FAlive && *FAlive ? FControl : nullptr; }

private:
    T* FControl = nullptr;
    std::shared_ptr<const bool> FAlive;
};

// Calls f with the control when it still exists, guarded (no exception crosses the
// toolkit's event loop).
template <class T, class F>
void Dispatch(const TControlRef<T>& ref, F&& f) {
    if (T* control = ref.Get()) Guarded([&] { f(control); });
}

// Frees a widget of a peer. Inside a callback from the toolkit the widget, or one inside
// it, may be the one the toolkit is handling an event of: it is then hidden, without
// handing its focus on, and deleted once the toolkit is back in its event loop.
void FreeWidget(QWidget* widget);

// Gives a widget the colours of roles (for the active and inactive groups; a disabled
// widget keeps the style's). A widget whose colours come out as those it inherits is left
// with the inherited palette itself: the style caches what it draws under the palette's
// key, and a palette of its own is a new key every time a window is built, which the
// cache keeps for good.
void SetWidgetColors(QWidget* widget, std::initializer_list<std::pair<QPalette::ColorRole, QColor>> roles);

class TControlPeer : public TWSControl {
public:
    TControlPeer(TControl* control, QWidget* widget);
    ~TControlPeer() override;

    TControl* Control() const { return FControl; }
    QWidget* Widget() const { return FWidget.data(); }
    // The control, for the toolkit's side to hold (empty once this peer is gone).
    template <class T>
    TControlRef<T> Ref(T* control) const {
        return TControlRef<T>(control, FAlive);
    }

    // Pushes the whole state of the control to the widget.
    void SyncAll() override;
    void SyncBounds() override;
    void SyncVisible() override;
    void SyncEnabled() override;
    void SyncFont() override;
    void SyncColor() override;
    void SyncText() override {}
    void SyncParent() override;
    // Once the control has a PopupMenu, its widget starts turning context menu requests
    // into ContextPopup (controls without a menu pay nothing for it).
    void SyncPopupMenu() override;
    void Update() override;
    void UpdateRect(const TRect& rect) override;
    void SyncAccessibleName() override;
    // Focus and tab order, on the widget.
    bool Focused() const override;
    void SetFocus() override;
    bool HasWindow() const override { return Widget() != nullptr; }
    void TabAfter(TWSControl* previous) override;
    TPoint ClientToScreen(TPoint at) const override;
    TDrawSurface* MeasuringSurface() override;
    // The backing image of a self-drawn control, ready to be drawn, and where it lies in
    // the control (the part that can be seen).
    static const QImage* BackingImage(const TControl* control);
    static QRect BackingPart(const TControl* control);
    // The surface that paints the backing image (its counters show what it skipped), made
    // now if the control holds none: it goes with the paint memory, and its counters count
    // from when it was made.
    static TQtSurface* Surface(const TControl* control);
    // Lets go of the backing image, the surface and its kept pictures of a control that is
    // not shown, where its next paint makes them again.
    static void ReleasePaintMemory(const TControl* control);
    // Paints the control for a paint event that exposes that rectangle of it.
    static void PaintExposed(TControl* control, const QRect& exposed);
    // Draws the backing image of a self-drawn control where its part lies in the control,
    // one to one onto the device's pixels.
    static void DrawBackingImage(QPainter& painter, const TControl* control);

protected:
    void ApplyGeometry();
    // Whether a self-drawn control takes the focus (a tab stop does).
    void SyncFocusPolicy();
    // Installs the context menu filter on widget once.
    void WatchContextMenu(QWidget* widget);
    TControl* FControl;
    QPointer<QWidget> FWidget;

private:
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
    // The filters this peer installed, one per widget; they go with the peer.
    std::vector<QPointer<QObject>> FMenuFilters;  // context menu filters (TQtAppHooks)
};

// The widget of a control drawn by its own Paint: it paints the control's backing image
// and turns mouse input into the control's mouse events and clicks.
class TPaintWidget : public QWidget {
    Q_OBJECT  // its own class name, by which its accessible interface is found

        public : explicit TPaintWidget(TControl* control);
    // The control is going away: events that still arrive are dropped.
    void Detach() { FControl = nullptr; }
    // A modal window opened while the mouse was pressed here: its release is no click.
    void CancelMode() { FClickPending = false; }
    // nullptr once detached.
    TControl* Control() const { return FControl; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // A windowed control that is a tab stop takes the focus from the keyboard, shows it
    // with a focus rectangle, and is clicked by Space or Return.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // A move to a screen of another device pixel ratio.
    bool event(QEvent* event) override;

private:
    void PaintFocus();
    double FRatio;  // the device pixel ratio last seen
    TControl* FControl;
    // A left press began on this widget (not the second press of a double click): the
    // release that follows is a click.
    bool FClickPending = false;
};

// A plain windowed container (a windowed control with nothing of its own to draw); it
// fills its background with the control's colour.
class TContainerWidget : public QWidget {
public:
    explicit TContainerWidget(TControl* control);
    void Detach() { FControl = nullptr; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TControl* FControl;
};

// The Qt peer of a control (nullptr when it has none, or a peer of another widget set)
// and its widget.
inline TControlPeer* QtPeer(const TControl* control) {
    return control ? dynamic_cast<TControlPeer*>(control->Peer()) : nullptr;
}
inline QWidget* PeerWidget(const TControl* control) {
    TControlPeer* peer = QtPeer(control);
    return peer ? peer->Widget() : nullptr;
}

// The rectangles a paint event's region is painted as, each on its own: a few rectangles
// (the read-out and a lamp far from it) as they are, a more scattered region as its
// bounding rectangle.
QRegion PaintedRects(const QRegion& exposed);

// Mouse state conversion shared by the peers.
TShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
TMouseButton MouseButtonOf(Qt::MouseButton button);

}  // namespace vcl
