// SPDX-License-Identifier: MIT
#include "DialogPeer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/qt/kit/QtSurface.h"

namespace vcl {

namespace {

// Value is stored as each colour item's data, so SetChosenColor can find an entry by number and
// ChosenColor can read it back without parsing Name.
struct TNamedColor {
    const char* Name;
    TColor Value;
};

// The colours the old font chooser offered.
constexpr TNamedColor kFontColors[] = {
    {"Black", clBlack},   {"Maroon", clMaroon},   {"Green", clGreen}, {"Olive", clOlive},
    {"Navy", clNavy},     {"Purple", clPurple},   {"Teal", clTeal},   {"Gray", clGray},
    {"Silver", clSilver}, {"Red", clRed},         {"Lime", clLime},   {"Yellow", clYellow},
    {"Blue", clBlue},     {"Fuchsia", clFuchsia}, {"Aqua", clAqua},   {"White", clWhite},
};

QIcon Swatch(TColor color) {
    QPixmap pixmap(16, 12);
    pixmap.fill(ToQColor(color));
    return QIcon(pixmap);
}

// Turns the toolkit's font data into the QFont the page starts with. TFont converts the stored
// height to points; abs drops a sign and max lifts a size of 0 to 1, because Qt refuses point
// sizes of zero or below.
QFont StartingFont(const TFontData& data) {
    TFont font;
    font.SetData(data);
    QFont f(QString::fromStdString(data.Name));
    // The page lists only the families the machine has; given one it lacks it shows some
    // default in its regular style, so it gets the family that stands in for the name.
    f.setFamily(QFontInfo(f).family());
    f.setPointSize(std::max(1, std::abs(font.Size())));
    f.setBold(data.Style.Contains(fsBold));
    f.setItalic(data.Style.Contains(fsItalic));
    f.setUnderline(data.Style.Contains(fsUnderline));
    f.setStrikeOut(data.Style.Contains(fsStrikeOut));
    return f;
}

// Sets or clears one style and leaves the others in the set as they were, which lets Result change
// bold without touching italic.
void SetStyle(TFontStyles& styles, TFontStyle style, bool on) {
    if (on)
        styles.Include(style);
    else
        styles.Exclude(style);
}

}  // namespace

// Rounds to the nearest whole point, so 9.75 gives 10. A font sized in pixels reports a point size
// of -1; for it the size comes from QFontInfo, which resolves the font actually used.
int PointsOf(const QFont& font) {
    if (font.pointSizeF() > 0) return static_cast<int>(std::lround(font.pointSizeF()));
    return QFontInfo(font).pointSize();
}

// ---- TFontPage -------------------------------------------------------------------------------

TFontPage::TFontPage(QWidget* parent) : QFontDialog(parent) {
    setWindowFlags(Qt::Widget);  // a page of the chooser, not a window of its own
}

// Passes the result to the chooser and leaves out the base call, so the page neither hides nor
// finishes on its own, and Enter meets the same size check as the OK button.
void TFontPage::done(int result) {
    if (auto* chooser = dynamic_cast<QDialog*>(parentWidget())) chooser->done(result);
}

// ---- TFontChooser ----------------------------------------------------------------------------

TFontChooser::TFontChooser(const TFontData& start, TFontDialogOptions options, int minSize, int maxSize,
                           QWidget* parent)
    : QDialog(parent),
      FStart(start),
      FEffects(options.Contains(fdEffects)),
      FMinSize(std::max(0, minSize)),
      FMaxSize(std::max(0, maxSize)) {
    setWindowTitle(QStringLiteral("Font"));
    auto* layout = new QVBoxLayout(this);

    FPage = new TFontPage(this);
    // The chooser brings its own OK and Cancel, hence NoButtons. The native dialog is ruled out
    // because the page must be built of Qt widgets to be embedded and to have its check boxes
    // found below.
    QFontDialog::FontDialogOptions pageOptions = QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog;
    if (options.Contains(fdFixedPitchOnly)) pageOptions |= QFontDialog::MonospacedFonts;
    if (options.Contains(fdScalableOnly) || options.Contains(fdTrueTypeOnly)) pageOptions |= QFontDialog::ScalableFonts;
    FPage->setOptions(pageOptions);
    FPage->setCurrentFont(StartingFont(start));
    // Read back from the page instead of kept from StartingFont, since the page may settle on
    // something slightly different. Result compares against this, so such a difference doesn't
    // count as a choice by the user.
    FShown = FPage->currentFont();
    if (!FEffects) {
        // Without effects the underline and strike-out boxes have no say either.
        for (QCheckBox* box : FPage->findChildren<QCheckBox*>())
            if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget())) group->hide();
    }
    layout->addWidget(FPage);

    if (FEffects) {
        auto* row = new QFormLayout;
        FColors = new QComboBox(this);
        for (const TNamedColor& c : kFontColors)
            FColors->addItem(Swatch(c.Value), QString::fromLatin1(c.Name), c.Value);
        // Has to follow the filling loop: on an empty list any starting colour, even a named one,
        // would be added as "Custom".
        SetChosenColor(start.Color);
        row->addRow(QStringLiteral("&Color:"), FColors);
        layout->addLayout(row);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept and reject both end in the virtual done, so the size limits are checked there and
    // need no handling here.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Falls back to the starting colour when there is no colour row or nothing is selected in it.
TColor TFontChooser::ChosenColor() const {
    if (!FColors || FColors->currentIndex() < 0) return FStart.Color;
    return FColors->currentData().toInt();
}

// The match is on the stored number, not on the shade shown. A colour added once as "Custom" is
// found again by a later call; a different unlisted colour gets a further "Custom" entry.
void TFontChooser::SetChosenColor(TColor color) {
    if (!FColors) return;
    int index = FColors->findData(color);
    if (index < 0) {
        FColors->addItem(Swatch(color), QStringLiteral("Custom"), color);
        index = FColors->count() - 1;
    }
    FColors->setCurrentIndex(index);
}

TFontData TFontChooser::Result() const {
    TFontData out = FStart;
    const QFont now = FPage->currentFont();
    if (now.family() != FShown.family()) out.Name = now.family().toStdString();
    const int points = PointsOf(now);
    // Compared in whole points, so an untouched size keeps the exact starting Height instead of
    // one rounded through points. When it did change, TFont converts the points back to a height.
    if (points != PointsOf(FShown)) {
        TFont sized;
        sized.SetSize(points);
        out.Height = sized.Height();
    }
    if (now.bold() != FShown.bold()) SetStyle(out.Style, fsBold, now.bold());
    if (now.italic() != FShown.italic()) SetStyle(out.Style, fsItalic, now.italic());
    if (FEffects) {
        if (now.underline() != FShown.underline()) SetStyle(out.Style, fsUnderline, now.underline());
        if (now.strikeOut() != FShown.strikeOut()) SetStyle(out.Style, fsStrikeOut, now.strikeOut());
        out.Color = ChosenColor();
    }
    return out;
}

// A limit of 0 means no limit on that side, and the constructor turns negative limits into 0. With
// limits 8 and 24, confirming 30 shows the "between 8 and 24" message; cancelling is never
// checked.
void TFontChooser::done(int result) {
    if (result == QDialog::Accepted && (FMinSize > 0 || FMaxSize > 0)) {
        const int points = PointsOf(FPage->currentFont());
        const bool tooSmall = FMinSize > 0 && points < FMinSize;
        const bool tooLarge = FMaxSize > 0 && points > FMaxSize;
        if (tooSmall || tooLarge) {
            QString text;
            if (FMinSize > 0 && FMaxSize > 0)
                text = QStringLiteral("Size must be between %1 and %2 points.").arg(FMinSize).arg(FMaxSize);
            else if (FMinSize > 0)
                text = QStringLiteral("Size must be at least %1 points.").arg(FMinSize);
            else
                text = QStringLiteral("Size must be at most %1 points.").arg(FMaxSize);
            QMessageBox::warning(this, windowTitle(), text);
            return;  // the chooser stays open
        }
    }
    QDialog::done(result);
}

// ---- Dialog frames ---------------------------------------------------------------------------

TDialogTitleBar::TDialogTitleBar(QDialog* dialog) : QWidget(dialog), FDialog(dialog) {
    setObjectName(QStringLiteral("lxDialogTitleBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 3, 3);
    row->setSpacing(6);
    FTitle = new QLabel(dialog->windowTitle(), this);
    FTitle->setTextFormat(Qt::PlainText);  // a title is never markup
    FTitle->setAlignment(Qt::AlignCenter);
    row->addWidget(FTitle, 1);
    FClose = new QToolButton(this);
    FClose->setAutoRaise(true);
    FClose->setFocusPolicy(Qt::NoFocus);  // title bar buttons are not in the tab order
    FClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
    FClose->setAccessibleName(QStringLiteral("Close"));
    FClose->setToolTip(QStringLiteral("Close"));
    row->addWidget(FClose);
    // Goes through close, not done, so the dialog's own close handling decides what the button
    // means.
    connect(FClose, &QToolButton::clicked, dialog, &QWidget::close);
    dialog->installEventFilter(this);
}

// Comes from the row's minimum: the unwrapped title, the button, the spacing and the side margins.
// It changes with the title, so it is asked for anew each time.
int TDialogTitleBar::NeededWidth() const { return layout()->minimumSize().width(); }

// Uses the same height that the Show branch adds to the layout's top margin, so bar and content
// meet without overlap. Raising keeps the bar above sibling widgets created after it.
void TDialogTitleBar::Place() {
    setGeometry(0, 0, FDialog->width(), sizeHint().height());
    raise();
}

// Returns false throughout, so the dialog still handles every event itself after the bar has
// reacted.
bool TDialogTitleBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != FDialog) return false;
    switch (event->type()) {
        case QEvent::WindowTitleChange:
            FTitle->setText(FDialog->windowTitle());
            if (FDialog->width() < NeededWidth()) FDialog->resize(NeededWidth(), FDialog->height());
            break;
        case QEvent::Show:
            // Seen before the dialog's own show handling sizes it: the content moves down by
            // the bar's height. A message box makes a new layout when its parts change, so the
            // margin is added to whichever layout it has now.
            if (QLayout* layout = FDialog->layout()) {
                const QMargins m = layout->contentsMargins();
                // The property marks a layout already moved down. With a margin of 9 and a bar of
                // 30 the first show gives 39; without the mark, hiding and showing again would
                // give 69.
                if (layout->property("lxBarTop").isNull()) {
                    layout->setProperty("lxBarTop", m.top());
                    layout->setContentsMargins(m.left(), m.top() + sizeHint().height(), m.right(), m.bottom());
                }
            }
            if (FDialog->minimumWidth() < NeededWidth()) FDialog->setMinimumWidth(NeededWidth());
            Place();
            break;
        case QEvent::Resize:
            // A message box fixes its size to its text; it is widened to the title's needs.
            if (FDialog->width() < NeededWidth()) {
                // Equal minimum and maximum mean a fixed width, which a plain resize could not
                // exceed. The Resize that follows the widening finds the width sufficient, so this
                // doesn't repeat endlessly.
                if (FDialog->minimumWidth() == FDialog->maximumWidth())
                    FDialog->setFixedWidth(NeededWidth());
                else
                    FDialog->resize(NeededWidth(), FDialog->height());
            }
            Place();
            break;
        default: break;
    }
    return false;
}

void TDialogTitleBar::mousePressEvent(QMouseEvent* event) {
    // The window system carries out the move, since a Wayland client cannot position its own
    // window. The window handle is null until the native window exists.
    if (event->button() == Qt::LeftButton && FDialog->windowHandle()) FDialog->windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

void TDialogTitleBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window).darker(112));
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
}

TDialogTitleBar* TitleBarOf(const QDialog& dialog) {
    // The class has no meta-object of its own: findChild would take any widget for one.
    for (QObject* child : dialog.children())
        if (auto* bar = dynamic_cast<TDialogTitleBar*>(child)) return bar;
    return nullptr;
}

// The prefix test also accepts variants such as "wayland-egl". The platform name is known only
// once the application object exists.
bool DialogsDrawOwnTitleBar() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

void PrepareDialogFrame(QDialog& dialog, bool ownTitleBar) {
    // The window type is a value within the flags, not a single bit, so the whole mask is cleared
    // before Qt::Dialog is set. Flags not named here stay as they were.
    Qt::WindowFlags flags = dialog.windowFlags() & ~Qt::WindowType_Mask;
    flags &= ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint | Qt::WindowShadeButtonHint |
               Qt::WindowFullscreenButtonHint);
    if (ownTitleBar) {
        // The toolkit drops the frameless hint when any title bar hint comes with it.
        flags &=
            ~(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        flags |= Qt::Dialog | Qt::FramelessWindowHint;
    } else {
        // CustomizeWindowHint: the hints are taken as given, not completed by the toolkit.
        flags |= Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint;
    }
    // setWindowFlags hides a visible widget, so it is skipped when nothing changes.
    if (flags != dialog.windowFlags()) dialog.setWindowFlags(flags);
    // The dialog owns the bar as its child. The TitleBarOf check keeps a second call from adding
    // another bar, and creating it before the dialog is shown lets its filter catch the first
    // Show.
    if (ownTitleBar && !TitleBarOf(dialog)) new TDialogTitleBar(&dialog);
}

}  // namespace vcl
