#include "FormPeer.h"
#include "QtApplication.h"

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QDialog>
#include <QMouseEvent>
#include <QAbstractButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "WindowManager.h"
#include "StdPeers.h"

namespace vcl {

// ---- TFormWindow ---------------------------------------------------------------------------

TFormWindow::TFormWindow(TFormPeer* peer, QWidget* content) : QScrollArea(nullptr), FPeer(peer) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);  // Tab goes to the form's controls
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWidget(content);
    content->installEventFilter(this);
    viewport()->installEventFilter(this);
}

void TFormWindow::Detach() {
    FPeer = nullptr;
    if (widget()) widget()->removeEventFilter(this);
    viewport()->removeEventFilter(this);
}

void TFormWindow::Relayout() {
    FRelayoutQueued = false;
    QWidget* content = widget();
    if (!content) return;
    const QSize area = viewport()->size();
    const QRect used = content->childrenRect();
    int w = area.width();
    int h = area.height();
    // Only an axis that may scroll grows beyond the visible area; the other clips.
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) w = std::max(w, used.right() + 1);
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) h = std::max(h, used.bottom() + 1);
    if (content->size() != QSize(w, h)) content->resize(w, h);
}

void TFormWindow::QueueRelayout() {
    if (FRelayoutQueued) return;
    FRelayoutQueued = true;
    QMetaObject::invokeMethod(this, [this] { Relayout(); }, Qt::QueuedConnection);
}

void TFormWindow::changeEvent(QEvent* event) {
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && FPeer) FPeer->WindowGeometryChanged();
}

void TFormWindow::closeEvent(QCloseEvent* event) {
    // The form decides (OnCloseQuery, OnClose) and hides the window itself.
    event->ignore();
    if (FPeer) FPeer->WindowCloseRequested();
}

void TFormWindow::moveEvent(QMoveEvent* event) {
    QScrollArea::moveEvent(event);
    if (FPeer) FPeer->WindowGeometryChanged();
}

void TFormWindow::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    Relayout();
    if (FPeer) FPeer->WindowGeometryChanged();
}

bool TFormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (FPeer) {
        QWidget* content = widget();
        if (watched == content) {
            if (event->type() == QEvent::ChildAdded) {
                QObject* child = static_cast<QChildEvent*>(event)->child();
                if (child->isWidgetType()) child->installEventFilter(this);
                QueueRelayout();
            } else if (event->type() == QEvent::ChildRemoved) {
                QueueRelayout();
            }
        } else if (watched == viewport()) {
            if (event->type() == QEvent::Resize) Relayout();
        } else if (content && watched->parent() == content) {
            switch (event->type()) {
                case QEvent::Move:
                case QEvent::Resize:
                case QEvent::Show:
                case QEvent::Hide: QueueRelayout(); break;
                default: break;
            }
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

// ---- TFormPeer -----------------------------------------------------------------------------

TFormPeer::TFormPeer(TForm* form) : TControlPeer(form, new TContainerWidget(form)), FForm(form) {
    FWindow = new TFormWindow(this, Widget());
    WatchWindowManager(
        FWindow, [this] { WindowGeometryChanged(); },
        [this] {
            // The user asks to close the window while a message box or dialog blocks it:
            // that one goes first, as cancelled, and the form closes as it would.
            CloseModalWindows();
            WindowCloseRequested();
        });
}

TFormPeer::~TFormPeer() {
    if (FWindow) {
        UnwatchWindowManager(FWindow);
        FWindow->Detach();
        delete FWindow.data();  // takes the content widget with it
    }
}

void TFormPeer::SyncAll() {
    SyncBorderStyle();
    SyncScrollBars();
    SyncIcon();
    SyncText();
    SyncFont();
    SyncColor();
    SyncEnabled();
    SyncPopupMenu();
    // Where the window system reports its frame before the window is shown, the size
    // is right from the start.
    if (FWindow) FWindow->winId();
    ApplyGeometry();
    // Visibility follows once the children are in place (TForm::HandleNeeded).
}

bool TFormPeer::Fixed() const { return FForm->BorderStyle() != TFormBorderStyle::bsSizeable; }

QMargins TFormPeer::CurrentFrameMargins(bool* known) const {
    return WindowFrameExtents(FWindow.data(), known);
}

void TFormPeer::ApplyGeometry() {
    if (!FWindow) return;
    // Some window systems settle the frame only once the window is resized (after a
    // change of border, say): then the size is worked out once more.
    for (int pass = 0; pass < 2; ++pass) {
        ApplyGeometryOnce();
        if (CurrentFrameMargins() == FAppliedMargins) break;
    }
}

void TFormPeer::ApplyGeometryOnce() {
    FApplying = true;
    const QMargins m = CurrentFrameMargins();
    FAppliedMargins = m;
    FForm->SetFrameMargins({m.left(), m.top(), m.right(), m.bottom()});
    const int w = std::max(1, FForm->Width() - m.left() - m.right());
    const int h = std::max(1, FForm->Height() - m.top() - m.bottom());
    if (Fixed()) {
        FWindow->setFixedSize(w, h);
    } else {
        FWindow->setMinimumSize(0, 0);
        FWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    FAppliedClientSize = QSize(w, h);
    FOwnsGeometry = true;
    const TPosition pos = FForm->Position();
    const bool systemPlaces = !FShownOnce && (pos == poDefault || pos == poDefaultPosOnly);
    if (systemPlaces) {
        FWindow->resize(w, h);
    } else {
        // The client area goes inside the frame the manager has recorded, in one request
        // in client coordinates. Asking for the frame's place instead leaves the sum to
        // the toolkit, whose idea of the frame lags behind the record, and to the manager,
        // which reads such a request with the gravity hint it has read last and drops one
        // that names the client's own current place as a confused client's.
        FWindow->setGeometry(QRect(QPoint(FForm->Left() + m.left(), FForm->Top() + m.top()), QSize(w, h)));
    }
    FApplying = false;
}

void TFormPeer::SyncBounds() {
    if (FReporting) return;
    ApplyGeometry();
}

void TFormPeer::PlaceForFirstShow() {
    if (FForm->Position() != poScreenCenter) return;
    QScreen* screen = FWindow->screen() ? FWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const int left = area.x() + (area.width() - FForm->Width()) / 2;
    const int top = area.y() + (area.height() - FForm->Height()) / 2;
    FForm->SetBounds(Clamp16(left), Clamp16(top), FForm->Width(), FForm->Height());
}

void TFormPeer::SyncVisible() {
    if (!FWindow) return;
    if (!FForm->Visible()) {
        FWindow->hide();
        return;
    }
    if (FWindow->isVisible()) return;
    if (!FShownOnce) PlaceForFirstShow();
    ApplyGeometry();
    FShownOnce = true;
    FWindow->show();
    FWindow->Relayout();
}

void TFormPeer::SyncText() {
    if (!FWindow) return;
    // "[*]" marks where a window title shows its modified state; doubled it is literal.
    QString title = QString::fromStdString(FForm->Caption());
    title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    FWindow->setWindowTitle(title);
}

void TFormPeer::SyncBorderStyle() {
    if (!FWindow) return;
    Qt::WindowFlags flags;
    switch (FForm->BorderStyle()) {
        case TFormBorderStyle::bsNone: flags = Qt::Window | Qt::FramelessWindowHint; break;
        case TFormBorderStyle::bsSingle:
            flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
            break;
        case TFormBorderStyle::bsDialog:
            flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                    Qt::WindowCloseButtonHint;
            break;
        case TFormBorderStyle::bsSizeable: flags = Qt::Window; break;
    }
    if (FWindow->windowFlags() != flags) {
        // Changing the flags recreates the window hidden.
        const bool visible = FWindow->isVisible();
        FWindow->setWindowFlags(flags);
        if (visible) FWindow->show();
    }
    ApplyGeometry();
}

void TFormPeer::SyncScrollBars() {
    if (!FWindow) return;
    auto policy = [](const TControlScrollBar* bar) {
        return bar->Visible() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    };
    FWindow->setHorizontalScrollBarPolicy(policy(FForm->HorzScrollBar()));
    FWindow->setVerticalScrollBarPolicy(policy(FForm->VertScrollBar()));
    FWindow->Relayout();
}

void TFormPeer::SyncIcon() {
    if (!FWindow) return;
    // Without an icon of its own the window shows the application's. A window that has
    // been given one keeps whatever it was given, so an emptied icon falls back to the
    // application's by being set to it.
    const QIcon own = QtIconOf(*FForm->Icon());
    if (!own.isNull())
        FWindow->setWindowIcon(own);
    else if (FWindow->windowIcon().cacheKey() != QApplication::windowIcon().cacheKey())
        FWindow->setWindowIcon(QApplication::windowIcon());
}

void TFormPeer::BringToFront() {
    if (!FWindow || !FWindow->isVisible()) return;
    FWindow->raise();
    FWindow->activateWindow();
}

void TFormPeer::Minimize() {
    if (FWindow) FWindow->showMinimized();
}

void TFormPeer::WindowGeometryChanged() {
    if (!FWindow || FApplying || !FWindow->isVisible()) return;
    const Qt::WindowStates others = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if ((FWindow->windowState() & others) || FWindow->size() != FAppliedClientSize) FOwnsGeometry = false;
    bool known = false;
    const QMargins m = CurrentFrameMargins(&known);
    if (FOwnsGeometry && !FFrameSettled) {
        if (m != FAppliedMargins) {
            // The frame arrived after the window was sized and placed: keep the outer
            // size and the place the form has.
            ApplyGeometry();
        }
        // Until then the window's place is the frame's to come, and the form keeps its own.
        if (known) FFrameSettled = true;
        return;
    }
    if (known) FFrameSettled = true;
    ReportGeometry(m);
}

void TFormPeer::ReportGeometry(const QMargins& m) {
    // The outer bounds are the client area's with the frame around it.
    FAppliedMargins = m;
    FForm->SetFrameMargins({m.left(), m.top(), m.right(), m.bottom()});
    const QRect client = FWindow->geometry();
    const QRect frame = client.marginsAdded(m);
    FReporting = true;
    Guarded([&] { FForm->SetBounds(Clamp16(frame.x()), Clamp16(frame.y()), Clamp16(frame.width()),
                                   Clamp16(frame.height())); });
    FReporting = false;
}

void TFormPeer::WindowCloseRequested() {
    Guarded([this] { FForm->Close(); });
}

// ---- Dialog parents ------------------------------------------------------------------------

QWidget* DialogParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    if (Application && Application->MainForm())
        if (auto* peer = dynamic_cast<TFormPeer*>(Application->MainForm()->Peer()))
            if (peer->Window() && peer->Window()->isVisible()) return peer->Window();
    return nullptr;
}

// ---- Modal windows ---------------------------------------------------------------------------

void CancelModes() {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (!button->isDown()) continue;
            // Up without a click; the release that follows tells the button the press is
            // over, so that the mouse coming back over it does not press it again.
            button->setDown(false);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1, -1), button->mapToGlobal(QPointF(-1, -1)),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(button, &release);
        } else if (auto* bar = dynamic_cast<TScrollWidget*>(w)) {
            bar->CancelMode();
        } else if (auto* paint = dynamic_cast<TPaintWidget*>(w)) {
            paint->CancelMode();
        }
    }
}

int ExecModal(QDialog& dialog) {
    CancelModes();
    return dialog.exec();
}

void CloseModalWindows() {
    // Each one closed leaves the stack of modal windows at once; the bound is for a
    // window that refuses to close.
    for (int i = 0; i < 64; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal) modal->hide();
    }
}

}  // namespace vcl
