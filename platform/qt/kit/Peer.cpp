#include "Peer.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/qt/app/MenuPeer.h"
#include "Accessibility.h"
#include "QtSurface.h"
#include "Theme.h"

namespace vcl {

TControlPeer::TControlPeer(TControl* control, QWidget* widget) : FControl(control), FWidget(widget) {
    InstallAccessibility();
    WatchTheme(this);
}

void TControlPeer::WatchContextMenu(QWidget* widget) {
    if (!widget || widget->findChild<TContextMenuFilter*>(QString(), Qt::FindDirectChildrenOnly)) return;
    new TContextMenuFilter(FControl, widget);  // owned by the widget, which this peer frees
}

void TControlPeer::SyncAccessibleName() {
    if (auto* control = dynamic_cast<TWinControl*>(FControl)) vcl::SyncAccessibleName(control);
}

void TControlPeer::SyncPopupMenu() {
    if (FControl->PopupMenu()) WatchContextMenu(FWidget.data());
}

TControlPeer::~TControlPeer() {
    UnwatchTheme(this);
    // A widget being destroyed may still report focus or paint; its control is gone.
    if (auto* w = dynamic_cast<TPaintWidget*>(FWidget.data())) w->Detach();
    if (auto* w = dynamic_cast<TContainerWidget*>(FWidget.data())) w->Detach();
    delete FWidget.data();
}

void TControlPeer::SyncAll() {
    SyncParent();
    SyncBounds();
    SyncFont();
    SyncColor();
    SyncText();
    SyncEnabled();
    SyncVisible();
    SyncPopupMenu();
}

void TControlPeer::SyncParent() {
    if (!FWidget) return;
    TWinControl* parent = FControl->Parent();
    QWidget* parentWidget = PeerWidget(parent);
    if (FWidget->parentWidget() != parentWidget) {
        const bool visible = FControl->Visible();
        FWidget->setParent(parentWidget);
        if (parentWidget) FWidget->setVisible(visible);
    }
}

void TControlPeer::ApplyGeometry() {
    if (!FWidget) return;
    const int w = std::max<int>(0, FControl->Width());
    const int h = std::max<int>(0, FControl->Height());
    FWidget->setGeometry(FControl->Left(), FControl->Top(), w, h);
}

void TControlPeer::SyncBounds() {
    if (!FWidget) return;
    if (FControl->Painting()) {
        // A control that sizes itself while painting: resize once the paint is over.
        QMetaObject::invokeMethod(FWidget.data(), [this] { ApplyGeometry(); }, Qt::QueuedConnection);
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
    if (!FWidget) return;
    QPalette pal = FWidget->palette();
    pal.setColor(QPalette::Window, ToQColor(FControl->Color()));
    FWidget->setPalette(pal);
}

void TControlPeer::Update() {
    if (!FWidget) return;
    FWidget->update();
    NotifyAccessibleChange(FControl, FWidget);
}

void TControlPeer::UpdateRect(const TRect& r) {
    if (!FWidget) return;
    const QRect rect = QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1)) & FWidget->rect();
    if (!rect.isEmpty()) FWidget->update(rect);
    NotifyAccessibleChange(FControl, FWidget);
}

// Focus and tab order (from Controls.cpp's TWinControl::Focused, SetFocus, SyncTabOrder).
bool TControlPeer::Focused() const { return FWidget && FWidget->hasFocus(); }

void TControlPeer::SetFocus() {
    if (FWidget) FWidget->setFocus(Qt::OtherFocusReason);
}

void TControlPeer::TabAfter(TWSControl* previous) {
    QWidget* before = previous ? static_cast<TControlPeer*>(previous)->Widget() : nullptr;
    if (before && FWidget) QWidget::setTabOrder(before, FWidget.data());
}

// (from Menus.cpp's TPopupMenu::PopupFor)
TPoint TControlPeer::ClientToScreen(TPoint at) const {
    if (!FWidget) return at;
    const QPoint global = FWidget->mapToGlobal(QPoint(at.X, at.Y));
    return {global.x(), global.y()};
}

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

// ---- TPaintWidget -----------------------------------------------------------------------

TPaintWidget::TPaintWidget(TControl* control) : FControl(control) {
    setMouseTracking(false);
    // A control that covers its whole rectangle needs nothing painted beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent, control && control->PaintsWholeRect());
}

void TPaintWidget::paintEvent(QPaintEvent* event) {
    if (!FControl) return;
    // Only what the event exposes is painted: each of a few rectangles (the read-out and
    // a lamp far from it) on its own, a more scattered region as its bounding rectangle.
    const QRegion& region = event->region();
    Guarded([this, event, &region] {
        if (region.rectCount() > 1 && region.rectCount() <= 4) {
            for (const QRect& r : region)
                if (FControl) TControlPeer::PaintExposed(FControl, r);
        } else {
            TControlPeer::PaintExposed(FControl, event->rect());
        }
    });
    if (!FControl) return;
    const QImage* image = TControlPeer::BackingImage(FControl);
    if (image && !image->isNull()) {
        QPainter p(this);
        // The image holds device pixels from the device pixel its part's corner snaps to.
        const QRect part = TControlPeer::BackingPart(FControl);
        const double ratio = image->devicePixelRatio();
        if (ratio == 1.0)
            p.drawImage(part.topLeft(), *image);
        else
            p.drawImage(QPointF(static_cast<double>(SnapToDevice(part.left(), ratio)) / ratio,
                                static_cast<double>(SnapToDevice(part.top(), ratio)) / ratio),
                        *image);
    }
}

void TPaintWidget::mousePressEvent(QMouseEvent* e) {
    if (!FControl) return;
    if (e->button() == Qt::LeftButton) FClickPending = true;
    Guarded([&] {
        const QPoint pos = e->position().toPoint();
        FControl->MouseDown(MouseButtonOf(e->button()), ShiftStateOf(e->modifiers(), e->buttons()),
                            Clamp16(pos.x()), Clamp16(pos.y()));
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
        FControl->MouseUp(MouseButtonOf(e->button()), ShiftStateOf(e->modifiers(), e->buttons()),
                          Clamp16(pos.x()), Clamp16(pos.y()));
    });
    if (!self || !FControl) return;
    if (click && rect().contains(pos)) Guarded([this] { FControl->Click(); });
}

void TPaintWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!FControl) return;
    // The release after a double click is no second click.
    if (e->button() == Qt::LeftButton) FClickPending = false;
    Guarded([this] { FControl->DblClick(); });
}

void TPaintWidget::mouseMoveEvent(QMouseEvent* e) {
    if (!FControl) return;
    Guarded([&] {
        const QPoint pos = e->position().toPoint();
        FControl->MouseMove(ShiftStateOf(e->modifiers(), e->buttons()), Clamp16(pos.x()), Clamp16(pos.y()));
    });
}

// ---- TContainerWidget -------------------------------------------------------------------

TContainerWidget::TContainerWidget(TControl* control) : FControl(control) { setAutoFillBackground(true); }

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
