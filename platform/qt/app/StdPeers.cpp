// SPDX-License-Identifier: MIT
#include "StdPeers.h"

#include "MenuPeer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QStyleOptionSlider>
#include <QStyleOptionTabWidgetFrame>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/app/ExtCtrls.h"
#include "platform/app/Spin.h"
#include "platform/app/StdCtrls.h"
#include "platform/app/TabNotBk.h"
#include "platform/qt/kit/Accessibility.h"
#include "AppAccessibility.h"
#include "platform/qt/kit/QtSurface.h"

namespace vcl {

namespace {
// QLineEdit's own default: no limit that text of 255 characters could reach.
constexpr int kNoWidgetLimit = 32767;
QString ToQString(const String& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
String FromQString(const QString& s) { return s.toStdString(); }
}  // namespace

// ---- TFocusRelay ------------------------------------------------------------------------

TFocusRelay::TFocusRelay(TWinControl* control, QWidget* widget) : QObject(widget), FControl(control) {
    widget->installEventFilter(this);
}

bool TFocusRelay::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
    TWinControl* control = FControl;
    if (event->type() == QEvent::FocusIn)
        Guarded([control] { control->DoEnter(); });
    else
        Guarded([control] { control->DoExit(); });
    return false;
}

// ---- TStdPeer ---------------------------------------------------------------------------

TStdPeer::TStdPeer(TControl* control, QWidget* widget, QWidget* focusWidget)
    : TControlPeer(control, widget), FFocusWidget(focusWidget ? focusWidget : widget) {
    if (auto* win = dynamic_cast<TWinControl*>(control)) FRelay = new TFocusRelay(win, FFocusWidget);
}

void TStdPeer::SyncPopupMenu() {
    TControlPeer::SyncPopupMenu();
    // The inner widget that takes focus and the mouse (an edit inside a spin edit) asks
    // for the control's menu too.
    if (FControl->PopupMenu()) WatchContextMenu(FFocusWidget.data());
}

TStdPeer::~TStdPeer() { delete FRelay.data(); }

void TStdPeer::SyncAll() {
    SyncState();
    TControlPeer::SyncAll();
    ApplyFocusPolicy();
    if (auto* win = dynamic_cast<TWinControl*>(FControl)) vcl::SyncAccessibleName(win);
}

void TStdPeer::SyncFont() {
    TControlPeer::SyncFont();
    if (!FWidget) return;
    const QColor text = ToQColor(FControl->Font()->Color());
    SetWidgetColors(FWidget, {{QPalette::WindowText, text}, {QPalette::Text, text}, {QPalette::ButtonText, text}});
}

void TStdPeer::ApplyFocusPolicy() {
    if (!FFocusWidget) return;
    if (!Focusable()) {
        FFocusWidget->setFocusPolicy(Qt::NoFocus);
        return;
    }
    auto* win = dynamic_cast<TWinControl*>(FControl);
    FFocusWidget->setFocusPolicy(win && win->TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
}

// ---- TEditPeer --------------------------------------------------------------------------

TEditPeer::TEditPeer(TCustomEdit* edit) : TEditPeer(edit, new QLineEdit, nullptr) {}

TEditPeer::TEditPeer(TCustomEdit* edit, QWidget* widget, QLineEdit* lineEdit)
    : TStdPeer(edit, widget, lineEdit ? lineEdit : static_cast<QLineEdit*>(widget)),
      FCustomEdit(edit),
      FEdit(lineEdit ? lineEdit : static_cast<QLineEdit*>(widget)) {
    Connect();
}

void TEditPeer::Connect() {
    QObject::connect(FEdit, &QLineEdit::textChanged, FEdit,
                     [edit = Ref(FCustomEdit), line = QPointer<QLineEdit>(FEdit)](const QString& text) {
                         const int cursor = line->cursorPosition();
                         Dispatch(edit, [&text](TCustomEdit* e) { e->UserChangedText(FromQString(text)); });
                         // Text cut to the edit's limit leaves the cursor where the user was, within the text.
                         if (line && edit.Get() && line->text() != text)
                             line->setCursorPosition(std::min<int>(cursor, static_cast<int>(line->text().size())));
                     });
}

void TEditPeer::SyncText() {
    const QString text = ToQString(FControl->Text());
    if (FEdit->text() == text) return;
    const QSignalBlocker block(FEdit);
    FEdit->setText(text);
    // Text set by code shows from its start, as the classic edit control does.
    FEdit->setCursorPosition(0);
}

// An edit's colour is its text field's; the widget's own window colour stays the style's
// (it draws the frame with it).
void TEditPeer::SyncColor() { SetWidgetColors(FEdit, {{QPalette::Base, ToQColor(FControl->Color())}}); }

void TEditPeer::SyncState() {
    const QSignalBlocker block(FEdit);
    FEdit->setReadOnly(FCustomEdit->ReadOnly());
    // The limit counts characters, which the widget cannot; the edit cuts what the user
    // enters (TCustomEdit::UserChangedText), so the widget's own limit stays at its largest.
    FEdit->setMaxLength(kNoWidgetLimit);
}

// ---- Spin edit --------------------------------------------------------------------------

namespace {
// What a line edit keeps free on each side of its text inside its frame (the toolkit's
// own margin, which text margins add to).
constexpr int LineEditInnerMargin = 2;
// Of that, the spin edit keeps one pixel.
constexpr int SpinTextMargin = 1;
}  // namespace

TSpinLineEdit::TSpinLineEdit(QWidget* parent) : QLineEdit(parent) {
    setTextMargins(SpinTextMargin - LineEditInnerMargin, 0, SpinTextMargin - LineEditInnerMargin, 0);
}

int TSpinLineEdit::TextRoom() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins m = textMargins();
    // The cursor's pixel after the text counts too.
    return contents.width() - m.left() - m.right() - 2 * LineEditInnerMargin - 1;
}

void TSpinLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        const bool up = event->key() == Qt::Key_Up;
        Dispatch(FSpin, [up](TSpinEdit* spin) { up ? spin->UpClick() : spin->DownClick(); });
        event->accept();
        return;
    }
    // Typing is for numbers: printable characters other than digits and signs are
    // refused; editing keys and shortcuts (paste included) pass.
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        for (QChar c : text) {
            if (!(c.isDigit() && c.unicode() < 128) && c != u'+' && c != u'-') {
                event->accept();
                QApplication::beep();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

TSpinWidget::TSpinWidget() : FEdit(new TSpinLineEdit(this)), FUp(new QToolButton(this)), FDown(new QToolButton(this)) {
    setFocusProxy(FEdit);
    for (QToolButton* b : {FUp, FDown}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    FUp->setArrowType(Qt::UpArrow);
    FDown->setArrowType(Qt::DownArrow);
    FUp->setAccessibleName(QStringLiteral("Up"));
    FDown->setAccessibleName(QStringLiteral("Down"));
    // A held button repeats its click until it is let go or its control is gone.
    QObject::connect(FUp, &QToolButton::clicked, this, [this] { Dispatch(FSpin, [](TSpinEdit* s) { s->UpClick(); }); });
    QObject::connect(FDown, &QToolButton::clicked, this,
                     [this] { Dispatch(FSpin, [](TSpinEdit* s) { s->DownClick(); }); });
}

void TSpinWidget::Attach(const TControlRef<TSpinEdit>& spin) {
    FSpin = spin;
    FEdit->Attach(spin);
}

void TSpinWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

void TSpinWidget::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) FitText();
}

void TSpinWidget::Arrange() {
    const int buttonWidth = std::min(ButtonWidth, width() / 2);
    const int upHeight = height() / 2;
    FEdit->setGeometry(0, 0, width() - buttonWidth, height());
    FUp->setGeometry(width() - buttonWidth, 0, buttonWidth, upHeight);
    FDown->setGeometry(width() - buttonWidth, upHeight, buttonWidth, height() - upHeight);
    FitText();
}

QString TSpinWidget::WidestText() const {
    const TSpinEdit* spin = FSpin.Get();
    const bool bounded = spin && spin->MinValue() != spin->MaxValue();
    const QString low = QString::number(bounded ? spin->MinValue() : 0);
    const QString high = QString::number(bounded ? spin->MaxValue() : 32767);
    const QFontMetricsF fm(font());
    return fm.horizontalAdvance(low) > fm.horizontalAdvance(high) ? low : high;
}

void TSpinWidget::FitText() {
    // Starts from the control's own font each time (the line edit's is derived from it).
    QFont f = font();
    const QString widest = WidestText();
    const int room = FEdit->TextRoom();
    const qreal natural = QFontMetricsF(f).horizontalAdvance(widest);
    if (room > 0 && natural > room && widest.size() > 1) {
        // Every gap between characters gives up the same share, at most a third of an
        // average character, so that the digits stay apart.
        const qreal limit = QFontMetricsF(f).averageCharWidth() / 3;
        qreal spacing = std::min((natural - room) / qreal(widest.size()), limit);
        for (int i = 0; i < 8; ++i) {
            f.setLetterSpacing(QFont::AbsoluteSpacing, -spacing);
            if (QFontMetricsF(f).horizontalAdvance(widest) <= room || spacing >= limit) break;
            spacing = std::min(spacing + 0.1, limit);  // hinting rounds some advances up
        }
    }
    if (FEdit->font() != f) FEdit->setFont(f);
}

TSpinEditPeer::TSpinEditPeer(TSpinEdit* spin) : TSpinEditPeer(spin, new TSpinWidget) {}

TSpinEditPeer::TSpinEditPeer(TSpinEdit* spin, TSpinWidget* widget)
    : TEditPeer(spin, widget, widget->Edit()), FSpinEdit(spin), FSpinWidget(widget) {
    widget->Attach(Ref(spin));
}

void TSpinEditPeer::SyncState() {
    TEditPeer::SyncState();
    FEdit->setReadOnly(FSpinEdit->ReadOnly() || !FSpinEdit->EditorEnabled());
    const bool steps = !FSpinEdit->ReadOnly();
    FSpinWidget->UpButton()->setEnabled(steps);
    FSpinWidget->DownButton()->setEnabled(steps);
}

// ---- Button -----------------------------------------------------------------------------

TButtonPeer::TButtonPeer(TWinControl* button) : TStdPeer(button, new QPushButton) {
    auto* push = static_cast<QPushButton*>(FWidget.data());
    push->setAutoDefault(true);  // a focused button answers Enter as well as Space
    QObject::connect(push, &QPushButton::clicked, push,
                     [button = Ref(button)] { Dispatch(button, [](TWinControl* b) { b->Click(); }); });
}

void TButtonPeer::SyncText() { static_cast<QPushButton*>(FWidget.data())->setText(ToQString(FControl->Caption())); }

// ---- Check box --------------------------------------------------------------------------

void TCheckWidget::nextCheckState() {
    Dispatch(FBox, [](TCheckBox* box) { box->Toggle(); });
}

TCheckBoxPeer::TCheckBoxPeer(TCheckBox* box) : TStdPeer(box, new TCheckWidget), FBox(box) {
    static_cast<TCheckWidget*>(FWidget.data())->Attach(Ref(box));
}

void TCheckBoxPeer::SyncText() { static_cast<QCheckBox*>(FWidget.data())->setText(ToQString(FControl->Caption())); }

void TCheckBoxPeer::SyncState() {
    auto* check = static_cast<QCheckBox*>(FWidget.data());
    const QSignalBlocker block(check);
    check->setTristate(FBox->AllowGrayed() || FBox->State() == cbGrayed);
    check->setCheckState(FBox->State() == cbChecked  ? Qt::Checked
                         : FBox->State() == cbGrayed ? Qt::PartiallyChecked
                                                     : Qt::Unchecked);
    check->setLayoutDirection(FBox->Alignment() == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

// ---- Scroll bar -------------------------------------------------------------------------

void TScrollWidget::CancelMode() {
    // The scroll bar's own release: it stops repeating and ends a drag where it is.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1, -1), mapToGlobal(QPointF(-1, -1)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &release);
}

void TScrollWidget::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus()) return;
    // The style draws no focus on a scroll bar: a focus frame inside the thumb shows it.
    QStyleOptionSlider option;
    initStyleOption(&option);
    QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    if (thumb.width() < 6 || thumb.height() < 6) thumb = rect();
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // Shown whichever way the focus came, as the classic scroll bar's blinking thumb.
    focus.state |= QStyle::State_KeyboardFocusChange;
    focus.rect = thumb.adjusted(2, 2, -2, -2);
    focus.backgroundColor = palette().color(QPalette::Button);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void TScrollWidget::keyPressEvent(QKeyEvent* event) {
    SliderAction action = SliderNoAction;
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up: action = SliderSingleStepSub; break;
        case Qt::Key_Right:
        case Qt::Key_Down: action = SliderSingleStepAdd; break;
        case Qt::Key_PageUp: action = SliderPageStepSub; break;
        case Qt::Key_PageDown: action = SliderPageStepAdd; break;
        case Qt::Key_Home: action = SliderToMinimum; break;
        case Qt::Key_End: action = SliderToMaximum; break;
        default: QScrollBar::keyPressEvent(event); return;
    }
    triggerAction(action);
    event->accept();
}

TScrollBarPeer::TScrollBarPeer(TScrollBar* bar) : TStdPeer(bar, new TScrollWidget), FBar(bar) {
    auto* scroll = static_cast<QScrollBar*>(FWidget.data());
    scroll->setTracking(true);  // a dragged thumb reports every step
    QObject::connect(scroll, &QScrollBar::valueChanged, scroll, [bar = Ref(bar)](int value) {
        Dispatch(bar, [value](TScrollBar* b) { b->UserScrolledTo(value); });
    });
}

void TScrollBarPeer::SyncState() {
    auto* scroll = static_cast<QScrollBar*>(FWidget.data());
    const QSignalBlocker block(scroll);
    scroll->setOrientation(FBar->Kind() == sbVertical ? Qt::Vertical : Qt::Horizontal);
    scroll->setRange(FBar->Min(), FBar->Max());
    scroll->setSingleStep(FBar->SmallChange());
    scroll->setPageStep(FBar->LargeChange());
    scroll->setValue(FBar->Position());
}

// ---- Combo box --------------------------------------------------------------------------

// Gives every row of the open list the control's item height.
class TComboBoxPeer::TRowDelegate : public QStyledItemDelegate {
public:
    TRowDelegate(TControlRef<TCustomComboBox> combo, QObject* parent)
        : QStyledItemDelegate(parent), FCombo(std::move(combo)) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (const TCustomComboBox* combo = FCombo.Get()) size.setHeight(combo->ItemHeight());
        return size;
    }

private:
    TControlRef<TCustomComboBox> FCombo;
};

namespace {
// The application's style, except that a drop-down list opens below the box as a list of
// at most the control's visible-row count with a scroll bar (the default style opens a
// list of every item around the current one, which ignores the count).
class TComboListStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

QStyle* ComboListStyle() {
    // Belongs to the application object, and is made again for a later one.
    static QPointer<QStyle> style;
    if (!style) {
        style = new TComboListStyle(QStyleFactory::create(QApplication::style()->name()));
        style->setParent(QCoreApplication::instance());
    }
    return style.data();
}
}  // namespace

TComboBoxPeer::TComboBoxPeer(TCustomComboBox* combo) : TStdPeer(combo, new QComboBox), FCombo(combo) {
    auto* box = static_cast<QComboBox*>(FWidget.data());
    box->setStyle(ComboListStyle());
    box->setInsertPolicy(QComboBox::NoInsert);
    FDelegate = new TRowDelegate(Ref(combo), box);
    box->setItemDelegate(FDelegate);
    QObject::connect(box, &QComboBox::activated, box, [combo = Ref(combo)](int index) {
        Dispatch(combo, [index](TCustomComboBox* c) { c->UserPicked(index); });
    });
    QObject::connect(box, &QComboBox::editTextChanged, box, [combo = Ref(combo)](const QString& text) {
        Dispatch(combo, [&text](TCustomComboBox* c) { c->UserChangedText(FromQString(text)); });
    });
}

void TComboBoxPeer::SyncText() {
    auto* box = static_cast<QComboBox*>(FWidget.data());
    if (!box->isEditable()) return;
    const QString text = ToQString(FControl->Text());
    if (box->currentText() == text) return;
    const QSignalBlocker block(box);
    box->setEditText(text);
}

void TComboBoxPeer::SyncColor() { SetWidgetColors(FWidget, {{QPalette::Base, ToQColor(FControl->Color())}}); }

void TComboBoxPeer::SyncState() {
    auto* box = static_cast<QComboBox*>(FWidget.data());
    const QSignalBlocker block(box);
    if (box->isEditable() != FCombo->Editable()) {
        box->setEditable(FCombo->Editable());
        if (box->lineEdit()) box->lineEdit()->setMaxLength(kNoWidgetLimit);  // cut by characters in the object
        if (box->isEditable()) box->setCompleter(nullptr);                   // typing is not completed from the list
    }
    const TStrings* items = FCombo->Items();
    bool same = box->count() == items->Count();
    for (int i = 0; same && i < items->Count(); ++i) same = box->itemText(i) == ToQString(items->Strings(i));
    if (!same) {
        box->clear();
        for (int i = 0; i < items->Count(); ++i) box->addItem(ToQString(items->Strings(i)));
    }
    box->setMaxVisibleItems(FCombo->DropDownCount());
    // Only what differs: setting the text again would move the cursor of a user typing.
    if (box->currentIndex() != FCombo->ItemIndex()) box->setCurrentIndex(FCombo->ItemIndex());
    if (box->isEditable() && box->currentText() != ToQString(FCombo->Text()))
        box->setEditText(ToQString(FCombo->Text()));
    if (auto* view = box->view()) view->doItemsLayout();  // rows follow the item height
}

// ---- Group box and radio group ----------------------------------------------------------

namespace {
// The group box frame of the classic look: an etched line around the box and nothing
// filled inside it, so the box shows its own Color and the labels on it blend in. (The
// default style shades the inside of the frame, which the controls' Color cannot match.)
QStyle* GroupBoxStyle() {
    // Belongs to the application object, and is made again for a later one.
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create("Windows");
        if (style) style->setParent(QCoreApplication::instance());
    }
    return style.data();
}
}  // namespace

TGroupBoxPeer::TGroupBoxPeer(TWinControl* box, QGroupBox* widget) : TStdPeer(box, widget ? widget : new QGroupBox) {
    FWidget->setAutoFillBackground(true);
    if (QStyle* style = GroupBoxStyle()) FWidget->setStyle(style);
}

void TGroupBoxPeer::SyncText() {
    static_cast<QGroupBox*>(FWidget.data())->setTitle(ToQString(FControl->Caption()));
    vcl::SyncAccessibleName(dynamic_cast<TWinControl*>(FControl));  // named by its own caption
}

TRadioItemButton::TRadioItemButton(TControlRef<TCustomRadioGroup> group, int index, QWidget* parent)
    : QRadioButton(parent), FGroup(std::move(group)), FIndex(index) {}

void TRadioItemButton::keyPressEvent(QKeyEvent* event) {
    // The arrows pick the next or previous item, round the group, and the focus goes
    // with the selection.
    int step = 0;
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left: step = -1; break;
        case Qt::Key_Down:
        case Qt::Key_Right: step = 1; break;
        default: QRadioButton::keyPressEvent(event); return;
    }
    event->accept();
    const TCustomRadioGroup* group = FGroup.Get();
    if (!group) return;
    const int count = group->Items()->Count();
    if (count <= 0 || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return;
    const int index = ((FIndex + step) % count + count) % count;
    Dispatch(FGroup, [index](TCustomRadioGroup* g) { g->UserPicked(index); });
    // The handler may have freed the group, or changed its items.
    QWidget* box = parentWidget();
    if (!FGroup.Get() || !box) return;
    for (QObject* child : box->children()) {
        auto* button = dynamic_cast<TRadioItemButton*>(child);
        if (button && button->FIndex == index && !button->isHidden()) button->setFocus(Qt::TabFocusReason);
    }
}

void TRadioItemButton::nextCheckState() {
    const int index = FIndex;
    Dispatch(FGroup, [index](TCustomRadioGroup* g) { g->UserPicked(index); });
}

TRadioGroupPeer::TRadioGroupPeer(TCustomRadioGroup* group) : TGroupBoxPeer(group), FGroup(group) {}

void TRadioGroupPeer::SyncState() {
    const TStrings* items = FGroup->Items();
    const int count = items->Count();
    while (static_cast<int>(FButtons.size()) > count) {
        // A handler of the group's click may have removed the very item clicked.
        FreeWidget(FButtons.back());
        FButtons.pop_back();
    }
    while (static_cast<int>(FButtons.size()) < count) {
        auto* button = new TRadioItemButton(Ref(FGroup), static_cast<int>(FButtons.size()), FWidget);
        button->show();
        FButtons.push_back(button);
    }
    for (int i = 0; i < count; ++i) {
        TRadioItemButton* button = FButtons[static_cast<size_t>(i)];
        const QSignalBlocker block(button);
        button->setText(ToQString(items->Strings(i)));
        // Tab reaches the group at its checked item (the first when none is).
        const int tabItem = FGroup->ItemIndex() >= 0 ? FGroup->ItemIndex() : 0;
        const bool tabStop = FGroup->TabStop() && i == tabItem;
        button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
        if (i == FGroup->ItemIndex()) {
            button->setChecked(true);  // unchecks the others of the group
        } else if (button->isChecked()) {
            // An auto-exclusive button refuses to be unchecked while it is the checked one.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
    Arrange();
}

void TRadioGroupPeer::SyncBounds() {
    TGroupBoxPeer::SyncBounds();
    Arrange();
}

void TRadioGroupPeer::SyncFont() {
    TGroupBoxPeer::SyncFont();
    Arrange();
}

void TRadioGroupPeer::Arrange() {
    if (!FWidget) return;
    const int textHeight = QFontMetrics(FWidget->font()).height();
    const int count = static_cast<int>(FButtons.size());
    for (int i = 0; i < count; ++i) {
        const TRect r = RadioButtonCell(FGroup->Width(), FGroup->Height(), textHeight, count, FGroup->Columns(), i);
        FButtons[static_cast<size_t>(i)]->setGeometry(r.Left, r.Top, r.Width(), r.Height());
    }
}

// ---- Tabbed notebook ----------------------------------------------------------------------

TNotebookWidget::TNotebookWidget() : FTabBar(new QTabBar(this)) {
    setAutoFillBackground(true);
    FTabBar->setDrawBase(false);
    FTabBar->setExpanding(false);
    // Clicks, the keyboard and the accelerators all arrive as a change of the current tab.
    QObject::connect(FTabBar, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0) Dispatch(FNotebook, [index](TTabbedNotebook* n) { n->UserSelectedTab(index); });
    });
}

void TNotebookWidget::Arrange() {
    const TTabbedNotebook* notebook = FNotebook.Get();
    if (!notebook) return;
    const int tabHeight = notebook->TabHeight();
    const int barHeight = std::min(tabHeight, FTabBar->sizeHint().height());
    FTabBar->setGeometry(2, tabHeight - barHeight, std::max(0, width() - 4), barHeight);
}

void TNotebookWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

void TNotebookWidget::paintEvent(QPaintEvent*) {
    const TTabbedNotebook* notebook = FNotebook.Get();
    if (!notebook) return;
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    const int top = notebook->TabHeight();
    frame.rect = QRect(0, top, width(), height() - top);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = FTabBar->size();
    frame.tabBarRect = FTabBar->geometry();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

TNotebookPeer::TNotebookPeer(TTabbedNotebook* notebook) : TNotebookPeer(notebook, new TNotebookWidget) {}

TNotebookPeer::TNotebookPeer(TTabbedNotebook* notebook, TNotebookWidget* widget)
    : TStdPeer(notebook, widget, widget->TabBar()), FNotebook(notebook), FNotebookWidget(widget) {
    widget->Attach(Ref(notebook));
}

void TNotebookPeer::SyncState() {
    QTabBar* bar = TabBar();
    const QSignalBlocker block(bar);
    const TStrings* pages = FNotebook->Pages();
    while (bar->count() > pages->Count()) bar->removeTab(bar->count() - 1);
    while (bar->count() < pages->Count()) bar->addTab(QString());
    for (int i = 0; i < pages->Count(); ++i) bar->setTabText(i, ToQString(pages->Strings(i)));
    bar->setFont(ToQFont(FNotebook->TabFont()->Data()));
    const QColor tabText = ToQColor(FNotebook->TabFont()->Color());
    SetWidgetColors(bar, {{QPalette::WindowText, tabText}, {QPalette::ButtonText, tabText}});
    if (FNotebook->PageIndex() >= 0 && FNotebook->PageIndex() < bar->count())
        bar->setCurrentIndex(FNotebook->PageIndex());
    FNotebookWidget->Arrange();
    FNotebookWidget->update();
}

}  // namespace vcl
