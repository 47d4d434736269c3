// SPDX-License-Identifier: MIT
// Backend side (Qt; depends on the core, never the other way).
// The toolkit side of the common dialogs. The colour dialog is Qt's own chooser; the font
// chooser is Qt's font page with a colour row beneath it, because a font's colour is part
// of the choice.
#pragma once

#include <QDialog>
#include <QFontDialog>

#include "platform/app/Dialogs.h"

class QComboBox;
class QLabel;
class QToolButton;

namespace vcl {

// The family, style, size and effects part of the font chooser.
class TFontPage : public QFontDialog {
public:
    explicit TFontPage(QWidget* parent);

protected:
    // Enter and Escape inside the page confirm or cancel the whole chooser.
    void done(int result) override;
};

class TFontChooser : public QDialog {
public:
    TFontChooser(const TFontData& start, TFontDialogOptions options, int minSize, int maxSize, QWidget* parent);

    QFontDialog* FontPage() const { return FPage; }
    // The colour row (absent without fdEffects).
    QComboBox* ColorBox() const { return FColors; }
    TColor ChosenColor() const;
    // Selects color in the colour row, adding it as "Custom" when it is none of the 16.
    void SetChosenColor(TColor color);

    // The starting font with every attribute the user changed replaced by the choice.
    TFontData Result() const;

    // Refuses to confirm a size outside the limits.
    void done(int result) override;

private:
    TFontData FStart;
    bool FEffects;
    int FMinSize, FMaxSize;
    QFont FShown;  // what the page showed at the start
    TFontPage* FPage = nullptr;
    QComboBox* FColors = nullptr;
};

// The title bar a dialog draws itself where the window system's decoration would not be
// a dialog's: the whole title and a close button. Dragging it moves the window.
class TDialogTitleBar : public QWidget {
public:
    explicit TDialogTitleBar(QDialog* dialog);

    QLabel* Title() const { return FTitle; }
    QToolButton* CloseButton() const { return FClose; }
    // The width the bar needs to show the whole title and its button.
    int NeededWidth() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Place();

    QDialog* FDialog;
    QLabel* FTitle = nullptr;
    QToolButton* FClose = nullptr;
};

// A dialog's own title bar (nullptr when it has none).
TDialogTitleBar* TitleBarOf(const QDialog& dialog);

// Whether dialogs draw their own title bar: on Wayland, where the toolkit's decoration
// offers minimize and maximize to every window and cuts a title to the width of the
// window's content.
bool DialogsDrawOwnTitleBar();

// Gives a dialog or message box, before it is shown, the frame a dialog has: a title and
// a close button, no minimize or maximize button, no help button. With ownTitleBar the
// window system draws no frame and the dialog carries a TDialogTitleBar, and it is never
// narrower than the bar needs.
void PrepareDialogFrame(QDialog& dialog, bool ownTitleBar = DialogsDrawOwnTitleBar());

// The whole point size of a font as the chooser shows it.
int PointsOf(const QFont& font);

}  // namespace vcl
