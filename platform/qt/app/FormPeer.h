// SPDX-License-Identifier: MIT
// Backend side. The toolkit side of forms: the top-level window of a form, the form's peer,
// and the modal loop that dialogs and message boxes run in.
#pragma once

#include <QEventLoop>
#include <QIcon>
#include <QMargins>
#include <QMarginsF>
#include <QPointer>
#include <QScrollArea>
#include <memory>
#include <optional>

#include "platform/app/Forms.h"
#include "platform/qt/kit/Peer.h"

class QApplication;
class QDialog;

namespace vcl {

class TFormPeer;

// The window of a form. The form's controls live on a content widget inside it; the
// window scrolls that widget on the axes whose scroll bar the form shows, and clips it on
// the others.
class TFormWindow : public QScrollArea {
    Q_OBJECT  // its own class name, by which its accessible interface is found

        public : TFormWindow(TFormPeer* peer, QWidget* content);

    // Gives the content widget the size the scroll-bar rules ask for.
    void Relayout();
    // The peer is going away: stop reporting to it.
    void Detach();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void QueueRelayout();

    TFormPeer* FPeer;
    bool FRelayoutQueued = false;
};

// The peer of a form. Widget() is the content widget (where child controls attach);
// Window() is the top-level window around it.
class TFormPeer : public TControlPeer {
public:
    explicit TFormPeer(TForm* form);
    ~TFormPeer() override;

    TForm* Form() const { return FForm; }
    TFormWindow* Window() const { return FWindow.data(); }

    void SyncAll() override;
    void SyncBounds() override;
    void SyncVisible() override;
    void SyncText() override;
    void SyncBorderStyle() override;
    void SyncScrollBars() override;
    void SyncIcon() override;
    void BringToFront() override;
    void Minimize() override;

    // The window calls these.
    void WindowGeometryChanged();
    void WindowCloseRequested();

private:
    void ApplyGeometry();
    void ApplyGeometryOnce();
    QMarginsF CurrentFrameMargins(bool* known = nullptr) const;
    bool Fixed() const;
    void PlaceForFirstShow();
    // Where a window of that outer size is centred in its screen's work area.
    std::optional<QPoint> CentredPlace(QSize outer) const;
    // Grows the designed size by what a frame thicker than the reference frame would take
    // from its client area, centred again while the window is still where the peer first
    // placed it.
    void FitToFrame(const QMarginsF& margins);
    void ReportGeometry(const QMarginsF& margins);

    TForm* FForm;
    QPointer<TFormWindow> FWindow;
    QMarginsF FAppliedMargins;
    // What the form's size holds for a frame thicker than the reference frame, and the
    // size it was given with it: a size the program sets before the first show is a
    // designed one, to be grown in its turn.
    QSize FGrowth;
    QSize FGrownSize;
    bool FDesigned = false;
    QSize FAppliedClientSize;  // what the peer last gave the window
    // The window is still where and as large as the peer put it: no window manager and
    // no user has moved, resized, maximized or minimized it since. Only then does a
    // frame that arrives late change the window, so that its outer size stays the form's.
    bool FOwnsGeometry = false;
    // The frame the window manager first gave the window has been taken into account;
    // later changes of the frame (a maximized window loses its side borders) are the
    // manager's business.
    bool FFrameSettled = false;
    bool FApplying = false;   // the peer itself moves or resizes the window
    bool FReporting = false;  // the window's geometry is being copied into the form
    bool FShownOnce = false;
};

// The window a dialog or message box belongs to (may be nullptr).
QWidget* DialogParent();

// What the old platform did to every control when a modal window opened: a control that
// holds the mouse lets go. Auto-repeat stops (a held spin arrow steps no further), a
// press in progress ends without a click, a dragged thumb stays where it is. Without it
// a control whose handler opened the window would go on repeating inside the modal loop,
// and each repetition could open another window.
void CancelModes();

// Runs a modal dialog or message box in the frame a dialog has (PrepareDialogFrame):
// modes are cancelled first, so that one action of the user opens at most one.
int ExecModal(QDialog& dialog);

// Closes every modal dialog and message box that is open, as cancelled (a terminate
// request ends the program also while one is open).
void CloseModalWindows();

}  // namespace vcl
