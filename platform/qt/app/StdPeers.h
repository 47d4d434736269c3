// SPDX-License-Identifier: MIT
// Backend side (Qt; depends on the core, never the other way).
// The peers of the standard and extra controls: Qt widgets that show the control's state
// and pass the user's actions back to it.
//
// Whatever the control sets is pushed with the widget's signals blocked, so that only a
// real user action comes back as a signal; every call from a signal into the control is
// guarded, so no handler's exception crosses Qt's event loop.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <vector>

#include "platform/qt/kit/Peer.h"

namespace vcl {

class TCustomEdit;
class TSpinEdit;
class TCheckBox;
class TScrollBar;
class TCustomComboBox;
class TCustomRadioGroup;
class TTabbedNotebook;

// Reports focus arriving at and leaving a widget to its windowed control. A window
// losing or regaining activation, or a context menu opening, is no change of focus
// between controls and is not reported.
class TFocusRelay : public QObject {
public:
    TFocusRelay(TWinControl* control, QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TWinControl* FControl;
};

// Common to the peers here: the control-specific state, the font colour and the
// control's tab stop.
class TStdPeer : public TControlPeer {
public:
    // focusWidget is the widget that takes the focus (the widget itself by default).
    TStdPeer(TControl* control, QWidget* widget, QWidget* focusWidget = nullptr);
    // The focus relay goes first: a focused widget reports losing the focus as it is
    // destroyed, when the control is already half gone.
    ~TStdPeer() override;

    void SyncAll() override;
    void SyncPopupMenu() override;
    void SyncFont() override;
    // Pushes the state of the control that the base peer does not know about.
    void SyncState() override {}
    QWidget* FocusWidget() const { return FFocusWidget.data(); }

protected:
    // Whether the control takes the focus from the keyboard at all.
    virtual bool Focusable() const { return true; }
    void ApplyFocusPolicy();

    QPointer<QWidget> FFocusWidget;
    QPointer<TFocusRelay> FRelay;
};

// ---- Edit and spin edit ------------------------------------------------------------------

class TEditPeer : public TStdPeer {
public:
    explicit TEditPeer(TCustomEdit* edit);
    void SyncText() override;
    void SyncColor() override;
    void SyncState() override;
    QLineEdit* LineEdit() const { return FEdit; }

protected:
    TEditPeer(TCustomEdit* edit, QWidget* widget, QLineEdit* lineEdit);
    void Connect();
    TCustomEdit* FCustomEdit;
    QLineEdit* FEdit;
};

// The line edit of a spin edit: the up and down keys step the value, and only digits
// and signs can be typed.
class TSpinLineEdit : public QLineEdit {
public:
    explicit TSpinLineEdit(QWidget* parent);
    void Attach(TControlRef<TSpinEdit> spin) { FSpin = std::move(spin); }
    // The width the text can take without scrolling, in the current geometry.
    int TextRoom() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TControlRef<TSpinEdit> FSpin;
};

// The line edit with a pair of arrow buttons at its right.
class TSpinWidget : public QWidget {
public:
    TSpinWidget();
    void Attach(const TControlRef<TSpinEdit>& spin);
    TSpinLineEdit* Edit() const { return FEdit; }
    QToolButton* UpButton() const { return FUp; }
    QToolButton* DownButton() const { return FDown; }
    // The widest text the field is made to show whole: its bounds' texts, or those of
    // the 16-bit range's largest number when it has no bounds.
    QString WidestText() const;
    // Tightens the text's letter spacing just enough for WidestText to show whole.
    void FitText();

    // The arrow buttons' width: narrow, as the classic spin buttons, so that the
    // numbers keep the room.
    static constexpr int ButtonWidth = 9;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Arrange();
    TControlRef<TSpinEdit> FSpin;
    TSpinLineEdit* FEdit;
    QToolButton* FUp;
    QToolButton* FDown;
};

class TSpinEditPeer : public TEditPeer {
public:
    explicit TSpinEditPeer(TSpinEdit* spin);
    void SyncState() override;
    TSpinWidget* Spin() const { return FSpinWidget; }

private:
    TSpinEditPeer(TSpinEdit* spin, TSpinWidget* widget);
    TSpinEdit* FSpinEdit;
    TSpinWidget* FSpinWidget;
};

// ---- Button and check box ----------------------------------------------------------------

class TButtonPeer : public TStdPeer {
public:
    explicit TButtonPeer(TWinControl* button);
    void SyncText() override;
};

// A check box whose clicks go to the control, which decides the next state.
class TCheckWidget : public QCheckBox {
public:
    void Attach(TControlRef<TCheckBox> box) { FBox = std::move(box); }

protected:
    void nextCheckState() override;

private:
    TControlRef<TCheckBox> FBox;
};

class TCheckBoxPeer : public TStdPeer {
public:
    explicit TCheckBoxPeer(TCheckBox* box);
    void SyncText() override;
    void SyncState() override;

private:
    TCheckBox* FBox;
};

// ---- Scroll bar ------------------------------------------------------------------------

// A scroll bar whose keys move it the platform's way on both orientations: left and up
// towards Min, right and down towards Max.
class TScrollWidget : public QScrollBar {
public:
    // Ends a press on an arrow or the track (and its auto-repeat) or a drag of the thumb.
    void CancelMode();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

class TScrollBarPeer : public TStdPeer {
public:
    explicit TScrollBarPeer(TScrollBar* bar);
    void SyncState() override;
    // A scroll bar has no colour of its own: it is drawn in the style's.
    void SyncColor() override {}

private:
    TScrollBar* FBar;
};

// ---- Combo box -------------------------------------------------------------------------

class TComboBoxPeer : public TStdPeer {
public:
    explicit TComboBoxPeer(TCustomComboBox* combo);
    void SyncText() override;
    void SyncColor() override;
    void SyncState() override;

private:
    TCustomComboBox* FCombo;
    class TRowDelegate;
    TRowDelegate* FDelegate;
};

// ---- Group box and radio group -----------------------------------------------------------

class TGroupBoxPeer : public TStdPeer {
public:
    explicit TGroupBoxPeer(TWinControl* box, QGroupBox* widget = nullptr);
    void SyncText() override;

protected:
    bool Focusable() const override { return false; }
};

// A radio button of a radio group: a click asks the group to select the button's item.
class TRadioItemButton : public QRadioButton {
public:
    TRadioItemButton(TControlRef<TCustomRadioGroup> group, int index, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override;

private:
    TControlRef<TCustomRadioGroup> FGroup;
    int FIndex;
};

class TRadioGroupPeer : public TGroupBoxPeer {
public:
    explicit TRadioGroupPeer(TCustomRadioGroup* group);
    void SyncState() override;
    void SyncBounds() override;
    void SyncFont() override;
    const std::vector<TRadioItemButton*>& Buttons() const { return FButtons; }

private:
    void Arrange();
    TCustomRadioGroup* FGroup;
    std::vector<TRadioItemButton*> FButtons;
};

// ---- Tabbed notebook -------------------------------------------------------------------

// The tab row at the top and the frame of the page area below it; the pages are the
// notebook's children and sit inside the frame.
class TNotebookWidget : public QWidget {
public:
    TNotebookWidget();
    void Attach(TControlRef<TTabbedNotebook> notebook) { FNotebook = std::move(notebook); }
    QTabBar* TabBar() const { return FTabBar; }
    void Arrange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TControlRef<TTabbedNotebook> FNotebook;
    QTabBar* FTabBar;
};

class TNotebookPeer : public TStdPeer {
public:
    explicit TNotebookPeer(TTabbedNotebook* notebook);
    void SyncState() override;
    QTabBar* TabBar() const { return FNotebookWidget->TabBar(); }

private:
    TNotebookPeer(TTabbedNotebook* notebook, TNotebookWidget* widget);
    TTabbedNotebook* FNotebook;
    TNotebookWidget* FNotebookWidget;
};

}  // namespace vcl
