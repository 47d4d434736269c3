// SPDX-License-Identifier: MIT
#include "Peer.h"

#include <QApplication>
#include <QKeyEvent>
#include <memory>
#include <vector>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "Accessibility.h"
#include "AppHooks.h"
#include "QtSurface.h"
#include "Theme.h"

namespace vcl {

// The widget gets no state here; SyncAll pushes it later. The peer is registered with the theme by
// its address, so the destructor has to take it off again before the object goes.
TControlPeer::TControlPeer(TControl* control, QWidget* widget) : FControl(control), FWidget(widget) {
    InstallAccessibility();
    WatchTheme(this);
}

namespace {
// Members left empty are allowed: each call through a hook tests it first, and without the hook
// the feature stays off.
TQtAppHooks gAppHooks;
}  // namespace

const TQtAppHooks& QtAppHooks() { return gAppHooks; }
// Replaces the whole table at once. Filters already installed stay as they are, and a peer that
// found no hook before tries again at its next SyncPopupMenu.
void SetQtAppHooks(const TQtAppHooks& hooks) { gAppHooks = hooks; }

void TControlPeer::WatchContextMenu(QWidget* widget) {
    if (!widget || !gAppHooks.NewContextMenuFilter) return;
    // Found among those this peer made: the widget may hold other objects of its own.
    for (const QPointer<QObject>& filter : FMenuFilters)
        if (filter && filter->parent() == widget) return;
    // Held by QPointer because the widget, as the filter's parent, may delete it first. The entry
    // then reads null: the search above skips it and the destructor's delete does nothing.
    FMenuFilters.emplace_back(gAppHooks.NewContextMenuFilter(FControl, widget));  // a child of the widget
}

void TControlPeer::SyncAccessibleName() {
    // A control that is no TWinControl is passed over, as the hook takes only windowed ones.
    if (auto* control = dynamic_cast<TWinControl*>(FControl); control && gAppHooks.SyncAccessibleName)
        gAppHooks.SyncAccessibleName(control);
}

void TControlPeer::SyncPopupMenu() {
    if (FControl->PopupMenu()) WatchContextMenu(FWidget.data());
}

// FAlive turns false before anything is torn down, so every TControlRef this peer handed out
// yields null from here on, the one in the queued resize of SyncBounds included.
TControlPeer::~TControlPeer() {
    *FAlive = false;
    UnwatchTheme(this);
    // Deleted here and not left to the widget: FreeWidget may keep the widget until the event loop
    // runs again, and a filter living on with it was made with the control's pointer.
    for (const QPointer<QObject>& filter : FMenuFilters) delete filter.data();
    // A widget being destroyed may still report focus or paint; its control is gone.
    if (auto* w = dynamic_cast<TPaintWidget*>(FWidget.data())) w->Detach();
    if (auto* w = dynamic_cast<TContainerWidget*>(FWidget.data())) w->Detach();
    FreeWidget(FWidget.data());
}

void FreeWidget(QWidget* widget) {
    if (!widget) return;
    // Outside a callback no event handler of the widget is on the stack, so it goes at once, and
    // its child widgets with it.
    if (!InCallback()) {
        delete widget;
        return;
    }
    // Hiding a widget that holds the focus would hand the focus to the next control, as
    // deleting it does not.
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == widget || widget->isAncestorOf(focus))) focus->clearFocus();
    widget->hide();
    // Until the event loop deletes it, a QPointer to the widget stays set. Being detached from its
    // control is what marks it as finished, not a null pointer.
    widget->deleteLater();
}

// The parent comes first. Qt's setParent hides a widget and moves it to its new parent's corner,
// so bounds and visibility must follow it, and SyncColor compares with the palette of the parent.
// The accessible name is not part of this; it has its own call.
void TControlPeer::SyncAll() {
    SyncParent();
    SyncBounds();
    SyncFont();
    SyncColor();
    SyncText();
    SyncEnabled();
    SyncVisible();
    SyncPopupMenu();
    SyncFocusPolicy();
}

void TControlPeer::SyncFocusPolicy() {
    // A self-drawn windowed control is reached with Tab when it is a tab stop; a click
    // leaves the focus where it is, as the old platform's panels did.
    auto* paint = qobject_cast<TPaintWidget*>(FWidget.data());
    // Widgets of other classes keep the focus policy they came with.
    if (!paint) return;
    auto* win = dynamic_cast<TWinControl*>(FControl);
    paint->setFocusPolicy(win && win->TabStop() ? Qt::TabFocus : Qt::NoFocus);
}

void TControlPeer::SyncParent() {
    if (!FWidget) return;
    TWinControl* parent = FControl->Parent();
    QWidget* parentWidget = PeerWidget(parent);
    // Setting the same parent again would still hide the widget and reset its position, so an
    // unchanged parent is left alone.
    if (FWidget->parentWidget() != parentWidget) {
        const bool visible = FControl->Visible();
        FWidget->setParent(parentWidget);
        // Makes up for the hiding done by setParent. Without a parent the widget would open as a
        // window of its own here, so it stays hidden until SyncVisible.
        if (parentWidget) FWidget->setVisible(visible);
    }
}

void TControlPeer::ApplyGeometry() {
    if (!FWidget) return;
    // A control may hold a negative size for a while; a width of -5 becomes an empty widget of
    // width 0.
    const int w = std::max<int>(0, FControl->Width());
    const int h = std::max<int>(0, FControl->Height());
    FWidget->setGeometry(FControl->Left(), FControl->Top(), w, h);
}

void TControlPeer::SyncBounds() {
    if (!FWidget) return;
    if (FControl->Painting()) {
        // A control that sizes itself while painting: resize once the paint is over.
        QMetaObject::invokeMethod(
            FWidget.data(),
            [this, alive = Ref(FControl)] {
                // The call is tied to the widget, which can outlive this peer when its deletion is
                // deferred; the ref covers that case. ApplyGeometry reads the bounds only now, so
                // several resizes during one paint all end at the last size.
                if (alive.Get()) ApplyGeometry();
            },
            Qt::QueuedConnection);
        return;
    }
    ApplyGeometry();
}

void TControlPeer::SyncVisible() {
    if (!FWidget) return;
    // A child shows with its parent; a window shows when asked.
    if (FWidget->parentWidget() || !FControl->Visible())
        FWidget->setVisible(FControl->Visible());
    else
        FWidget->show();
}

void TControlPeer::SyncEnabled() {
    if (FWidget) FWidget->setEnabled(FControl->Enabled());
}

void TControlPeer::SyncFont() {
    if (FWidget) FWidget->setFont(ToQFont(FControl->Font()->Data()));
}

void TControlPeer::SyncColor() {
    if (FWidget) SetWidgetColors(FWidget, {{QPalette::Window, ToQColor(FControl->Color())}});
}

// Works out the palette the widget should show, then compares it with the one it would inherit. It
// sets a palette only where they differ, and removes one that is no longer needed.
void SetWidgetColors(QWidget* widget, std::initializer_list<std::pair<QPalette::ColorRole, QColor>> roles) {
    // Starts from the current palette, so roles set by earlier calls and not named now keep their
    // colours.
    QPalette wanted = widget->palette();
    for (const auto& [role, color] : roles) {
        wanted.setColor(QPalette::Active, role, color);
        wanted.setColor(QPalette::Inactive, role, color);
    }
    // A window takes no colours from its parent widget, so it is compared with the application's
    // palette for its class.
    const QWidget* parent = widget->isWindow() ? nullptr : widget->parentWidget();
    const QPalette inherited = parent ? parent->palette() : QApplication::palette(widget);
    if (wanted == inherited) {
        // An empty palette clears WA_SetPalette, and the widget follows its parent again.
        if (widget->testAttribute(Qt::WA_SetPalette)) widget->setPalette(QPalette());
        return;
    }
    // A repeated call with the same colours ends here without a palette change event.
    if (wanted != widget->palette() || !widget->testAttribute(Qt::WA_SetPalette)) widget->setPalette(wanted);
}

void TControlPeer::Update() {
    if (!FWidget) return;
    FWidget->update();
    NotifyAccessibleChange(FControl, FWidget);
}

void TControlPeer::UpdateRect(const TRect& r) {
    if (!FWidget) return;
    // TRect leaves out its right and bottom edge while QRect's corner points belong to it: (0, 0,
    // 10, 5) becomes the corners (0, 0) and (9, 4), which is 10 by 5 pixels. The result is clipped
    // to the widget.
    const QRect rect = QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)) & FWidget->rect();
    if (!rect.isEmpty()) FWidget->update(rect);
    // Reported even if the rectangle lies out of sight, since the control's content may have
    // changed all the same.
    NotifyAccessibleChange(FControl, FWidget);
}

// Focus and tab order.
bool TControlPeer::Focused() const { return FWidget && FWidget->hasFocus(); }

void TControlPeer::SetFocus() {
    if (FWidget) FWidget->setFocus(Qt::OtherFocusReason);
}

// Nullptr stands for ratio 1, and for a peer without a widget. Any other result belongs to the
// static list and stays valid: when the vector grows it moves the owning pointers, not the
// surfaces.
TDrawSurface* TControlPeer::MeasuringSurface() {
    const double ratio = FWidget ? FWidget->devicePixelRatioF() : 1.0;
    if (ratio == 1.0) return nullptr;
    // One surface per ratio in use; screens come in few ratios.
    static std::vector<std::pair<double, std::unique_ptr<TQtSurface>>> surfaces;
    for (auto& [r, surface] : surfaces)
        if (r == ratio) return surface.get();
    auto surface = std::make_unique<TQtSurface>();
    surface->MeasureAt(ratio);
    surfaces.emplace_back(ratio, std::move(surface));
    return surfaces.back().second.get();
}

void TControlPeer::TabAfter(TWSControl* previous) {
    auto* peer = dynamic_cast<TControlPeer*>(previous);
    QWidget* before = peer ? peer->Widget() : nullptr;
    // Qt orders only widgets of the same window, so both need their parents before this call.
    if (before && FWidget) QWidget::setTabOrder(before, FWidget.data());
}

TPoint TControlPeer::ClientToScreen(TPoint at) const {
    if (!FWidget) return at;
    const QPoint global = FWidget->mapToGlobal(QPoint(at.X, at.Y));
    return {global.x(), global.y()};
}

// Qt leaves the button just released out of buttons(), so a MouseUp for the left button arrives
// without ssLeft, while its MouseDown has it.
TShiftState ShiftStateOf(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
    TShiftState s;
    if (m & Qt::ShiftModifier) s.Include(ssShift);
    if (m & Qt::AltModifier) s.Include(ssAlt);
    if (m & Qt::ControlModifier) s.Include(ssCtrl);
    if (b & Qt::LeftButton) s.Include(ssLeft);
    if (b & Qt::RightButton) s.Include(ssRight);
    if (b & Qt::MiddleButton) s.Include(ssMiddle);
    return s;
}

TMouseButton MouseButtonOf(Qt::MouseButton b) {
    if (b == Qt::RightButton) return mbRight;
    if (b == Qt::MiddleButton) return mbMiddle;
    return mbLeft;
}

QRegion PaintedRects(const QRegion& exposed) {
    // Four rectangles are still painted one by one; five become one bounding rectangle, which may
    // cover pixels that were not exposed.
    if (exposed.rectCount() <= 4) return exposed;
    return QRegion(exposed.boundingRect());
}

void TControlPeer::DrawBackingImage(QPainter& p, const TControl* control) {
    const QImage* image = BackingImage(control);
    if (!image || image->isNull()) return;
    // The image holds device pixels from the device pixel its part's corner snaps to.
    const QRect part = BackingPart(control);
    // At ratio 1.5 a corner at 3 falls on device pixel 4.5. The snapped whole pixel divided by 1.5
    // is a point the painter scales back onto that very pixel, so the image is not resampled.
    const double ratio = image->devicePixelRatio();
    if (ratio == 1.0)
        p.drawImage(part.topLeft(), *image);
    else
        p.drawImage(QPointF(static_cast<double>(SnapToDevice(part.left(), ratio)) / ratio,
                            static_cast<double>(SnapToDevice(part.top(), ratio)) / ratio),
                    *image);
}

// ---- TPaintWidget -----------------------------------------------------------------------

TPaintWidget::TPaintWidget(TControl* control) : FRatio(devicePixelRatioF()), FControl(control) {
    // Moves therefore arrive only while a button is held.
    setMouseTracking(false);
    // A control that covers its whole rectangle needs nothing painted beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent, control && control->PaintsWholeRect());
}

void TPaintWidget::paintEvent(QPaintEvent* event) {
    if (!FControl) return;
    const QRegion rects = PaintedRects(event->region());
    Guarded([this, &rects] {
        for (const QRect& r : rects)
            if (FControl) TControlPeer::PaintExposed(FControl, r);
    });
    // Painting runs the control's own code, which may have freed the control and detached this
    // widget.
    if (!FControl) return;
    {
        // The braces end this painter before PaintFocus opens its own: Qt allows one active
        // painter on a widget.
        QPainter p(this);
        TControlPeer::DrawBackingImage(p, FControl);
    }
    if (hasFocus()) PaintFocus();
}

// Drawn over the widget and not into the backing image, so a plain repaint removes it once the
// focus is gone.
void TPaintWidget::PaintFocus() {
    QPainter p(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The rectangle is the only sign of the focus such a control has: it shows however
    // the focus came.
    option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    option.rect = rect().adjusted(3, 3, -3, -3);
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
}

void TPaintWidget::keyPressEvent(QKeyEvent* e) {
    const bool press = e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier and still clicks. Shift+Space and other
    // combinations go to the base class, which passes them on to the parent.
    if (!FControl || !press || (e->modifiers() & ~Qt::KeypadModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    // A held key clicks once: each click may open a modal window.
    if (!e->isAutoRepeat()) Guarded([this] { FControl->Click(); });
}

bool TPaintWidget::event(QEvent* e) {
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::ScreenChangeInternal && FControl) {
        const double ratio = devicePixelRatioF();
        // A move between two screens of ratio 1.5 calls nothing; from 1 to 1.5 the control hears
        // of it once.
        if (ratio != FRatio) Guarded([this] { FControl->DeviceRatioChanged(); });
        FRatio = ratio;
    }
    return done;
}

void TPaintWidget::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    update();
    const Qt::FocusReason reason = e->reason();
    // When the window is activated or a popup closes, the focus has not moved between controls, so
    // there is no DoEnter. The repaint above still happens, for the focus rectangle.
    if (!FControl || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    if (auto* w = dynamic_cast<TWinControl*>(FControl)) Guarded([w] { w->DoEnter(); });
}

void TPaintWidget::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    update();
    const Qt::FocusReason reason = e->reason();
    // Must skip the same reasons as focusInEvent, or DoEnter and DoExit would no longer come in
    // pairs.
    if (!FControl || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    if (auto* w = dynamic_cast<TWinControl*>(FControl)) Guarded([w] { w->DoExit(); });
}

void TPaintWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hidden, or its window hidden: nothing of it shows until it is painted again.
    if (FControl) TControlPeer::ReleasePaintMemory(FControl);
}

void TPaintWidget::mousePressEvent(QMouseEvent* e) {
    if (!FControl) return;
    // Set before MouseDown runs: a modal window opened by the handler clears it through
    // CancelMode, and setting it afterwards would undo that.
    if (e->button() == Qt::LeftButton) FClickPending = true;
    Guarded([&] {
        const QPoint pos = e->position().toPoint();
        FControl->MouseDown(MouseButtonOf(e->button()), ShiftStateOf(e->modifiers(), e->buttons()), Clamp16(pos.x()),
                            Clamp16(pos.y()));
    });
}

void TPaintWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (!FControl) return;
    const bool click = e->button() == Qt::LeftButton && FClickPending;
    if (e->button() == Qt::LeftButton) FClickPending = false;
    const QPoint pos = e->position().toPoint();
    // A handler may free the control, and this widget with it.
    const QPointer<TPaintWidget> self(this);
    Guarded([&] {
        FControl->MouseUp(MouseButtonOf(e->button()), ShiftStateOf(e->modifiers(), e->buttons()), Clamp16(pos.x()),
                          Clamp16(pos.y()));
    });
    // The order matters: FControl may be read only once self shows that the widget still exists.
    if (!self || !FControl) return;
    // Dragging out of the widget before letting go gives a MouseUp but no Click.
    if (click && rect().contains(pos)) Guarded([this] { FControl->Click(); });
}

// Qt sends press, release, double click, release. The control sees MouseDown, MouseUp, Click,
// DblClick and a last MouseUp; the second press brings no MouseDown.
void TPaintWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!FControl) return;
    // The release after a double click is no second click.
    if (e->button() == Qt::LeftButton) FClickPending = false;
    Guarded([this] { FControl->DblClick(); });
}

void TPaintWidget::mouseMoveEvent(QMouseEvent* e) {
    if (!FControl) return;
    Guarded([&] {
        // During a drag Qt keeps sending moves from outside the widget, so the position may be
        // negative or beyond its size.
        const QPoint pos = e->position().toPoint();
        FControl->MouseMove(ShiftStateOf(e->modifiers(), e->buttons()), Clamp16(pos.x()), Clamp16(pos.y()));
    });
}

// ---- TContainerWidget -------------------------------------------------------------------

TContainerWidget::TContainerWidget(TControl* control) : FControl(control) { setAutoFillBackground(true); }

// Unlike TPaintWidget, this passes on every focus reason, window activation included.
void TContainerWidget::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    if (!FControl) return;
    if (auto* w = dynamic_cast<TWinControl*>(FControl)) Guarded([w] { w->DoEnter(); });
}

void TContainerWidget::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    if (!FControl) return;
    if (auto* w = dynamic_cast<TWinControl*>(FControl)) Guarded([w] { w->DoExit(); });
}

}  // namespace vcl
