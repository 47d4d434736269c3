// SPDX-License-Identifier: MIT
#include "LXGauge/LXVertLabelWidget.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>

#include "Accessible.h"
#include "Convert.h"
#include "Faces.h"
#include "LXVertLabelWidget_p.h"
#include "Sizing.h"
#include "platform/qt/kit/QtWidgetSet.h"

using namespace vcl;

namespace {

// The label shown by a widget: its peer is that widget.
class THostedLabel : public lx::TLXVertLabel {
public:
    explicit THostedLabel(LXVertLabelWidget* q) : TLXVertLabel(nullptr), FQ(q) {}

protected:
    TWSControl* CreatePeer() override { return new THostPeer(this, FQ); }

private:
    LXVertLabelWidget* FQ;
};

using W = LXVertLabelWidget;
using F = LXVertLabelWidget;
LX_VERTLABEL_ENUMS(LX_ENUM_CONVERSIONS)
using lxw::FromModel;
using lxw::ToModel;

// The label, made once the Qt widget set is the toolkit (a Qt program registers none).
std::unique_ptr<THostedLabel> NewLabel(LXVertLabelWidget* owner) {
    vcl::RegisterQtWidgetSet();
    return std::make_unique<THostedLabel>(owner);
}

}  // namespace

// ---- Private ----------------------------------------------------------------------------

LXVertLabelWidgetPrivate::LXVertLabelWidgetPrivate(LXVertLabelWidget* owner)
    : q(owner), label(NewLabel(owner)), input(label.get()) {
    label->HandleNeeded();
}

LXVertLabelWidgetPrivate::~LXVertLabelWidgetPrivate() { label.reset(); }

QSize LXVertLabelWidgetPrivate::Hint() const {
    if (hint) return *hint;
    hint = lxw::VertLabelSize(*label);
    // The label takes the size it gives itself at once, painted or not.
    const_cast<LXVertLabelWidgetPrivate*>(this)->Fit();
    return *hint;
}

void LXVertLabelWidgetPrivate::Fit() {
    const THostPeer::TQuiet quiet(label.get());
    const QSize size = Hint();
    label->SetBounds(0, 0, Clamp16(size.width()), Clamp16(size.height()));
    // The widget fills an opaque label's area before the label draws (paintEvent); beyond
    // it the parent shows.
    q->setAttribute(Qt::WA_OpaquePaintEvent,
                    !label->Transparent() && q->width() <= size.width() && q->height() <= size.height());
}

void LXVertLabelWidgetPrivate::Resized() {
    hint.reset();
    // At once rather than at the next paint (Hint fits the label): whether the widget is
    // opaque must be known before Qt composes that paint.
    Hint();
    q->updateGeometry();
}

void LXVertLabelWidgetPrivate::FollowPalette() {
    // Behind an opaque label's text lies the colour of the widget's background role, as
    // behind any widget's; it and the text's clWindowText resolve from the widget's
    // palette as the label paints.
    label->SetColor(clBtnFace);
    if (textColor) return;
    label->Font()->SetColor(clWindowText);
    const QColor now = q->textColor();
    if (now == reportedTextColor) return;
    reportedTextColor = now;
    Q_EMIT q->textColorChanged(now);
}

void LXVertLabelWidgetPrivate::FollowFont() {
    const TFontData data = lxw::FromQFont(q->font(), label->Font()->Data());
    if (data != label->Font()->Data()) label->Font()->SetData(data);
    Resized();
}

#define LX_MODEL (*d->label)
#define LX_AFTER_Resize d->Resized();
// Whether the widget paints opaquely follows the label's transparency (Fit).
#define LX_AFTER_Repaint d->Fit();
LX_VERTLABEL_PROPERTIES(LX_CHECK_ROW)
LX_VERTLABEL_PROPERTIES(LX_DEFINE_ROW)

// ---- Widget -----------------------------------------------------------------------------

LXVertLabelWidget::LXVertLabelWidget(QWidget* parent)
    : QWidget(parent), d(std::make_unique<LXVertLabelWidgetPrivate>(this)) {
    lxw::InstallAccessibleFactory();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    d->reportedTextColor = textColor();
    d->FollowFont();
    d->FollowPalette();
}

LXVertLabelWidget::LXVertLabelWidget(const QString& text, QWidget* parent) : LXVertLabelWidget(parent) {
    setText(text);
}

LXVertLabelWidget::~LXVertLabelWidget() = default;

QColor LXVertLabelWidget::textColor() const { return d->textColor ? *d->textColor : palette().color(foregroundRole()); }

QSize LXVertLabelWidget::sizeHint() const { return d->Hint(); }
QSize LXVertLabelWidget::minimumSizeHint() const { return d->Hint(); }

void LXVertLabelWidget::setTextColor(const QColor& c) {
    if (!c.isValid()) return resetTextColor();
    if (d->textColor == c) return;
    d->textColor = c;
    d->label->Font()->SetColor(FromQColor(c));
    if (c == d->reportedTextColor) return;
    d->reportedTextColor = c;
    Q_EMIT textColorChanged(c);
}

void LXVertLabelWidget::resetTextColor() {
    if (!d->textColor) return;
    d->textColor.reset();
    d->FollowPalette();
}

void LXVertLabelWidget::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::EnabledChange: d->label->SetEnabled(isEnabled()); break;
        case QEvent::FontChange: d->FollowFont(); break;
        case QEvent::PaletteChange: d->FollowPalette(); break;
        default: break;
    }
    QWidget::changeEvent(event);
}

void LXVertLabelWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    TControlPeer::ReleasePaintMemory(d->label.get());
}

void LXVertLabelWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    d->Fit();
}

void LXVertLabelWidget::paintEvent(QPaintEvent* event) {
    d->Fit();
    if (!isTransparent()) {
        // An opaque label starts from its background, over its whole area, as its image
        // starts from the area it erased; the label's image (or, smoothed, its drawing)
        // goes over it.
        QPainter p(this);
        p.fillRect(event->rect() & QRect(QPoint(), d->Hint()),
                   palette().color(THostPalette::GroupOf(*this), backgroundRole()));
    }
    PaintHosted(*this, *d->label, event->region(), d->smooth);
}

void LXVertLabelWidget::mousePressEvent(QMouseEvent* event) { d->input.Press(event); }
void LXVertLabelWidget::mouseReleaseEvent(QMouseEvent* event) { d->input.Release(*this, event); }
void LXVertLabelWidget::mouseDoubleClickEvent(QMouseEvent* event) { d->input.DoubleClick(event); }
void LXVertLabelWidget::mouseMoveEvent(QMouseEvent* event) { d->input.Move(event); }

void LXVertLabelWidget::contextMenuEvent(QContextMenuEvent* event) {
    if (!d->input.ContextMenu(*this, event)) QWidget::contextMenuEvent(event);
}

void LXVertLabelWidget::keyPressEvent(QKeyEvent* event) {
    if (!d->input.Key(*this, event)) QWidget::keyPressEvent(event);
}

bool LXVertLabelWidget::isSmooth() const { return d->smooth; }

void LXVertLabelWidget::setSmooth(bool on) {
    if (on == d->smooth) return;
    d->smooth = on;
    update();
    Q_EMIT smoothChanged(on);
}
