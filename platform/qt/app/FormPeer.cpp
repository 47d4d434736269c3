// SPDX-License-Identifier: MIT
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
#include <cmath>

#include "DialogPeer.h"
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
    QMetaObject::invokeMethod(
        this, [this] { Relayout(); }, Qt::QueuedConnection);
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
        FreeWidget(FWindow.data());  // takes the content widget with it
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

QMarginsF TFormPeer::CurrentFrameMargins(bool* known) const { return WindowFrameExtents(FWindow.data(), known); }

namespace {

// The frame a form's size is made for: the old platform's sizeable frame (one pixel at
// the sides, a 20-pixel caption, a 5-pixel bottom edge), which the desktop's own frames
// replace. Under a thicker frame the window grows, so the client area stays whole.
constexpr int kReferenceFrameWidth = 1 + 1;
constexpr int kReferenceFrameHeight = 20 + 5;

TForm::TFrameMargins Rounded(const QMarginsF& m) {
    auto side = [](double v) { return int(std::lround(v)); };
    return {side(m.left()), side(m.top()), side(m.right()), side(m.bottom())};
}

// What the form's outer size must add to keep the reference client area under frame m.
QSize GrowthFor(const QMarginsF& m) {
    // A frame that is a hair over whole logical pixels (a scaled device frame) rounds
    // down: a device pixel less is no pixel of content lost.
    auto grow = [](double frame, int reference) { return std::max(0, int(std::ceil(frame - reference - 0.01))); };
    return {grow(m.left() + m.right(), kReferenceFrameWidth), grow(m.top() + m.bottom(), kReferenceFrameHeight)};
}

// The client area, in logical pixels, that puts the window's device pixels nearest to
// the outer rectangle outer less the frame m. The manager's frame is whole device pixels,
// so at a fractional scale the frame is worked out there and only the result is logical.
//
// The toolkit rounds a logical size to device pixels, and at a scale other than 1 it asks
// the manager to size the window in steps of one logical pixel rounded to device pixels
// (2 at 1.5 and above) from a base of minus one; a manager that keeps to those steps cuts
// an odd width. Of the logical sizes around the exact one, the one the manager leaves
// nearest to it is taken, the larger where two are as near.
QRect ClientRectFor(const QRect& outer, const QMarginsF& m, double ratio) {
    if (ratio <= 0) ratio = 1;
    auto device = [ratio](double logical) { return std::lround(logical * ratio); };
    const long left = device(outer.x()) + device(m.left());
    const long top = device(outer.y()) + device(m.top());
    const long right = device(double(outer.x()) + outer.width()) - device(m.right());
    const long bottom = device(double(outer.y()) + outer.height()) - device(m.bottom());
    const int x = int(std::lround(double(left) / ratio));
    const int y = int(std::lround(double(top) / ratio));
    const long step = ratio == 1 ? 1 : std::max(1L, std::lround(ratio));
    const long base = -std::lround(ratio);
    auto kept = [&](int logical) {
        const long d = device(logical);
        return step <= 1 ? d : d - (((d - base) % step) + step) % step;
    };
    auto nearest = [&](long wanted) {
        const int exact = int(std::lround(double(wanted) / ratio));
        int best = exact;
        for (int candidate : {exact + 1, exact, exact - 1})
            if (std::abs(kept(candidate) - wanted) < std::abs(kept(best) - wanted)) best = candidate;
        return std::max(1, best);
    };
    return {x, y, nearest(right - device(x)), nearest(bottom - device(y))};
}

}  // namespace

void TFormPeer::ApplyGeometry() {
    if (!FWindow) return;
    // Some window systems settle the frame only once the window is resized (after a
    // change of border, say): then the size is worked out once more.
    for (int pass = 0; pass < 2; ++pass) {
        ApplyGeometryOnce();
        if (CurrentFrameMargins() == FAppliedMargins) break;
    }
}

void TFormPeer::FitToFrame(const QMarginsF& m) {
    const QSize size(FForm->Width(), FForm->Height());
    // A size the program set: before the window is first shown it is the designed one,
    // made for the reference frame; afterwards the program sees the real frame (its
    // client size counts it) and means the size as it is.
    if (size != FGrownSize) {
        FDesigned = !FShownOnce;
        FGrowth = QSize(0, 0);
    }
    const QSize growth = GrowthFor(m);
    if (FDesigned && growth != FGrowth) {
        const QSize grown = size - FGrowth + growth;
        QPoint at(FForm->Left(), FForm->Top());
        // The window the peer centred is centred again around its new size.
        if (FShownOnce && FOwnsGeometry && !FFrameSettled && FForm->Position() == poScreenCenter)
            at = CentredPlace(grown).value_or(at);
        const int left = at.x(), top = at.y();
        FGrowth = growth;
        FReporting = true;
        Guarded(
            [&] { FForm->SetBounds(Clamp16(left), Clamp16(top), Clamp16(grown.width()), Clamp16(grown.height())); });
        FReporting = false;
    }
    FGrownSize = QSize(FForm->Width(), FForm->Height());
}

void TFormPeer::ApplyGeometryOnce() {
    FApplying = true;
    const QMarginsF m = CurrentFrameMargins();
    FAppliedMargins = m;
    FForm->SetFrameMargins(Rounded(m));
    FitToFrame(m);
    const QRect client = ClientRectFor(QRect(FForm->Left(), FForm->Top(), FForm->Width(), FForm->Height()), m,
                                       FWindow->devicePixelRatioF());
    const int w = client.width();
    const int h = client.height();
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
        FWindow->setGeometry(client);
    }
    FApplying = false;
}

void TFormPeer::SyncBounds() {
    if (FReporting) return;
    ApplyGeometry();
}

std::optional<QPoint> TFormPeer::CentredPlace(QSize outer) const {
    QScreen* screen = FWindow->screen() ? FWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    const QRect area = screen->availableGeometry();
    return QPoint(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

void TFormPeer::PlaceForFirstShow() {
    if (FForm->Position() != poScreenCenter) return;
    const auto at = CentredPlace(QSize(FForm->Width(), FForm->Height()));
    if (!at) return;
    FForm->SetBounds(Clamp16(at->x()), Clamp16(at->y()), FForm->Width(), FForm->Height());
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
    // At a fractional scale the size comes back through device pixels and may be a
    // logical pixel off what was asked for; that is still the peer's size.
    const double ratio = FWindow->devicePixelRatioF();
    const int slack = ratio == std::floor(ratio) ? 0 : 1;
    const QSize off = FWindow->size() - FAppliedClientSize;
    const bool resized = std::abs(off.width()) > slack || std::abs(off.height()) > slack;
    if ((FWindow->windowState() & others) || resized) FOwnsGeometry = false;
    bool known = false;
    const QMarginsF m = CurrentFrameMargins(&known);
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

void TFormPeer::ReportGeometry(const QMarginsF& m) {
    // The outer bounds are the client area's with the frame around it; a frame thicker
    // than the reference one is counted as grown into, so that the size stays.
    FAppliedMargins = m;
    FForm->SetFrameMargins(Rounded(m));
    const QRectF outer = QRectF(FWindow->geometry()).marginsAdded(m);
    const QRect frame(int(std::lround(outer.x())), int(std::lround(outer.y())), int(std::lround(outer.width())),
                      int(std::lround(outer.height())));
    FDesigned = false;  // the size is the window system's now
    FGrownSize = frame.size();
    FReporting = true;
    Guarded([&] {
        FForm->SetBounds(Clamp16(frame.x()), Clamp16(frame.y()), Clamp16(frame.width()), Clamp16(frame.height()));
    });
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
    PrepareDialogFrame(dialog);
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
