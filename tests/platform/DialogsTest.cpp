// SPDX-License-Identifier: MIT
// The colour and font dialogs, driven through the real choosers while Execute runs.
#include <gtest/gtest.h>

#include "ModalWatch.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/app/Dialogs.h"
#include "platform/qt/app/DialogPeer.h"

using namespace vcl;
using lxtest::WhenModal;

namespace {

// Drives the colour and font dialogs through the real choosers that Execute opens. Execute runs a
// modal loop and does not return until the chooser closes, so each test first registers a callback
// with WhenModal; the callback reads what the chooser opened with, may change it, then accepts or
// rejects. The test checks the dialog object once Execute is back. The watches are kept in named
// locals that live past that call. RGB puts red in the low byte, so RGB(0x12, 0x34, 0x56) is
// 0x563412.
constexpr TColor RGB(int r, int g, int b) { return r | (g << 8) | (b << 16); }

}  // namespace

// ---- Colour dialog -------------------------------------------------------------------------

TEST(ColorDialog, ConfirmKeepsTheChoiceAndTheNextExecuteStartsThere) {
    TColorDialog dialog(nullptr);
    dialog.SetColor(clRed);

    // Written by the callbacks while Execute runs. They capture it by reference, so it is declared
    // outside them and read after Execute has returned.
    QColor opened;
    const auto watch = WhenModal<QColorDialog>([&](QColorDialog* d) {
        opened = d->currentColor();
        d->setCurrentColor(QColor(0x12, 0x34, 0x56));
        d->accept();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(opened, QColor(255, 0, 0));
    EXPECT_EQ(dialog.Color(), RGB(0x12, 0x34, 0x56));

    // Cancelled: the chooser opened at the last choice, and nothing changes.
    const auto again = WhenModal<QColorDialog>([&](QColorDialog* d) {
        opened = d->currentColor();
        // Yellow differs from the confirmed colour, so a Color that followed the cancelled chooser
        // would fail the last check.
        d->setCurrentColor(Qt::yellow);
        d->reject();
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(opened, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(dialog.Color(), RGB(0x12, 0x34, 0x56));
}

TEST(ColorDialog, ConfirmingTheStartingColourKeepsASystemColour) {
    TColorDialog dialog(nullptr);
    dialog.SetColor(clBtnFace);
    const auto watch = WhenModal<QColorDialog>([](QColorDialog* d) { d->accept(); });
    EXPECT_TRUE(dialog.Execute());
    // The chooser works with a concrete QColor. Accepting it untouched must leave the symbolic
    // value in place, not the red, green and blue it was shown as.
    EXPECT_EQ(dialog.Color(), clBtnFace);
}

// ---- Font dialog ---------------------------------------------------------------------------

namespace {

TFontData ArialBold10() {
    TFontData f;
    f.Name = "Arial";
    // A negative height counts pixels of the letters: at 96 pixels per inch 10 points are 10 * 96
    // / 72 = 13.3, rounded to 13.
    f.Height = -13;
    f.Style = TFontStyles{fsBold};
    f.Color = clBlack;
    return f;
}

// A family the machine has in regular and italic, other than what "Arial" becomes.
QString OtherFamily() {
    for (const char* name : {"Liberation Serif", "DejaVu Serif", "DejaVu Sans"})
        if (QFontDatabase::hasFamily(QString::fromLatin1(name))) return QString::fromLatin1(name);
    // With none of the three installed, the first family of the system serves. value(0) gives an
    // empty string on an empty list, which the caller asserts against.
    return QFontDatabase::families().value(0);
}

// What the chooser showed on opening, before the test changed anything in it.
struct TSeen {
    QFont Font;
    TColor Color = 0;
    bool HasColorRow = false;
};

// Notes what the chooser shows, applies change, and confirms or cancels.
[[nodiscard]] lxtest::ModalWatch DriveFontChooser(TSeen& seen, std::function<void(TFontChooser*)> change,
                                                  bool confirm) {
    // The callback runs after DriveFontChooser has returned, so change and confirm are captured by
    // value. seen is a reference to the caller's object, which must outlive Execute.
    return WhenModal<TFontChooser>([&seen, change, confirm](TFontChooser* c) {
        seen.Font = c->FontPage()->currentFont();
        seen.HasColorRow = c->ColorBox() != nullptr;
        seen.Color = c->ChosenColor();
        if (change) change(c);
        if (confirm)
            c->accept();
        else
            c->reject();
    });
}

}  // namespace

TEST(FontDialog, ConfirmKeepsEveryAttributeOfTheChoiceAndCancelChangesNothing) {
    const QString family = OtherFamily();
    ASSERT_FALSE(family.isEmpty());
    TFontDialog dialog(nullptr);
    EXPECT_TRUE(dialog.Options().Contains(fdEffects));
    dialog.Font()->SetData(ArialBold10());

    TSeen seen;
    const auto chooser1 = DriveFontChooser(
        seen,
        [&](TFontChooser* c) {
            // Built from the family alone, not from the current font, so the starting bold is
            // dropped and the expected style is just italic and underline.
            QFont f(family);
            f.setPointSize(14);
            f.setItalic(true);
            f.setUnderline(true);
            c->FontPage()->setCurrentFont(f);
            c->SetChosenColor(clRed);
        },
        true);
    EXPECT_TRUE(dialog.Execute());
    // It opened at the dialog's font.
    EXPECT_EQ(PointsOf(seen.Font), 10);
    EXPECT_TRUE(seen.Font.bold());
    EXPECT_TRUE(seen.HasColorRow);
    EXPECT_EQ(seen.Color, clBlack);
    // The choice: name, size, style and colour.
    EXPECT_EQ(dialog.Font()->Name(), family.toStdString());
    EXPECT_EQ(dialog.Font()->Size(), 14);
    // 14 points at 96 pixels per inch are 14 * 96 / 72 = 18.67 pixels, rounded to 19 and stored as
    // negative.
    EXPECT_EQ(dialog.Font()->Height(), -19);
    EXPECT_EQ(dialog.Font()->Style(), (TFontStyles{fsItalic, fsUnderline}));
    EXPECT_EQ(dialog.Font()->Color(), clRed);

    // Cancelled after changing everything: the next Execute started at the choice, and
    // the font stays as it was.
    const TFontData before = dialog.Font()->Data();
    int changes = 0;
    // Attached after the confirmed run, so the count covers the cancelled run alone and must stay
    // at zero.
    dialog.Font()->OnChange = [&] { ++changes; };
    const auto chooser2 = DriveFontChooser(
        seen,
        [](TFontChooser* c) {
            c->FontPage()->setCurrentFont(QFont(QStringLiteral("DejaVu Sans Mono"), 30));
            c->SetChosenColor(clLime);
        },
        false);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(seen.Font.family(), family);
    EXPECT_EQ(PointsOf(seen.Font), 14);
    EXPECT_TRUE(seen.Font.italic());
    EXPECT_TRUE(seen.Font.underline());
    EXPECT_EQ(seen.Color, clRed);
    EXPECT_EQ(dialog.Font()->Data(), before);
    EXPECT_EQ(changes, 0);
}

TEST(FontDialog, ConfirmingWithoutChangesKeepsTheExactFont) {
    // "Arial" may be shown as the family that substitutes it, a positive height as the
    // nearest point size, a system colour as "Custom": confirmed untouched, none changes.
    TFontData start = ArialBold10();
    start.Height = 17;
    start.Color = clWindowText;
    TFontDialog dialog(nullptr);
    dialog.Font()->SetData(start);
    TSeen seen;
    // A null change becomes an empty std::function, which the driver skips: the chooser is
    // accepted exactly as it opened.
    const auto chooser3 = DriveFontChooser(seen, nullptr, true);
    EXPECT_TRUE(dialog.Execute());
    // Compares the whole record, so a height of 17 rewritten from the point size, or clWindowText
    // replaced by a plain colour, would show here.
    EXPECT_EQ(dialog.Font()->Data(), start);
}

TEST(FontDialog, ASizeOutsideTheLimitsIsRefusedAndTheChooserStaysOpen) {
    TFontDialog dialog(nullptr);
    dialog.Font()->SetData(ArialBold10());
    dialog.SetMinFontSize(8);
    dialog.SetMaxFontSize(12);
    QString refusal;
    bool stayedOpen = false;
    const auto watch = WhenModal<TFontChooser>([&](TFontChooser* c) {
        QFont big = c->FontPage()->currentFont();
        big.setPointSize(20);
        c->FontPage()->setCurrentFont(big);
        // The watch for the message box must exist before accept is called, because that call does
        // not return until the box is closed.
        const auto inner = WhenModal<QMessageBox>([&](QMessageBox* box) {
            refusal = box->text();
            box->accept();
        });
        c->accept();  // refused: the message box runs inside this call
        stayedOpen = c->isVisible();
        QFont fine = big;
        // 11 lies within 8 to 12, so the second accept goes through and ends Execute.
        fine.setPointSize(11);
        c->FontPage()->setCurrentFont(fine);
        c->accept();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(refusal, QStringLiteral("Size must be between 8 and 12 points."));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialog.Font()->Size(), 11);
}

TEST(FontDialog, WithoutEffectsColourUnderlineAndStrikeOutStay) {
    TFontDialog dialog(nullptr);
    TFontData start = ArialBold10();
    start.Style.Include(fsStrikeOut);
    start.Color = clBlue;
    dialog.Font()->SetData(start);
    // An empty option set takes out fdEffects, and with it the chooser's colour row.
    dialog.SetOptions({});
    TSeen seen;
    const auto chooser4 = DriveFontChooser(
        seen,
        [](TFontChooser* c) {
            QFont f = c->FontPage()->currentFont();
            f.setStrikeOut(false);
            f.setUnderline(true);
            f.setPointSize(12);
            c->FontPage()->setCurrentFont(f);
        },
        true);
    EXPECT_TRUE(dialog.Execute());
    EXPECT_FALSE(seen.HasColorRow);
    EXPECT_EQ(dialog.Font()->Size(), 12);
    // The callback cleared strike-out and set underline, yet both stay as they started. The new
    // size of 12 is taken, so the choice as a whole was not ignored.
    EXPECT_EQ(dialog.Font()->Style(), (TFontStyles{fsBold, fsStrikeOut}));
    EXPECT_EQ(dialog.Font()->Color(), clBlue);
}
