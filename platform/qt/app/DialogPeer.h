// Backend side (Qt; depends on the core, never the other way).
// The toolkit side of the common dialogs. The colour dialog is Qt's own chooser; the font
// chooser is Qt's font page with a colour row beneath it, because a font's colour is part
// of the choice.
#pragma once

#include <QDialog>
#include <QFontDialog>

#include "platform/app/Dialogs.h"

class QComboBox;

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

// The whole point size of a font as the chooser shows it.
int PointsOf(const QFont& font);

}  // namespace vcl
