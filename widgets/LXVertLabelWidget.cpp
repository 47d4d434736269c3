// SPDX-License-Identifier: MIT
#include "LXGauge/LXVertLabelWidget.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>

#include "Accessible.h"
#include "Convert.h"
#include "LXVertLabelWidget_p.h"
#include "Sizing.h"
#include "platform/qt/kit/QtWidgetSet.h"

using namespace vcl;
using lxw::ApplyAndNotify;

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

W::Direction DirectionOf(lx::TLXDirection d) {
    switch (d) {
        case lx::drBackward: return W::Backward;
        case lx::drUp: return W::Up;
        case lx::drDown: return W::Down;
        default: return W::Forward;
    }
}
lx::TLXDirection DirectionOf(W::Direction d) {
    switch (d) {
        case W::Backward: return lx::drBackward;
        case W::Up: return lx::drUp;
        case W::Down: return lx::drDown;
        default: return lx::drForward;
    }
}
W::ShadowSide SideOf(lx::TLXShadowDirection s) { return s == lx::sdLeft ? W::Left : W::Right; }
lx::TLXShadowDirection SideOf(W::ShadowSide s) { return s == W::Left ? lx::sdLeft : lx::sdRight; }
W::Effect EffectOf(lx::TLX3DEffect e) {
    return e == lx::efRaised ? W::Raised : e == lx::efLowered ? W::Lowered : W::NoEffect;
}
lx::TLX3DEffect EffectOf(W::Effect e) {
    return e == W::Raised ? lx::efRaised : e == W::Lowered ? lx::efLowered : lx::efNormal;
}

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
    label->SetBounds(0, 0, Clamp16(Hint().width()), Clamp16(Hint().height()));
}

void LXVertLabelWidgetPrivate::Resized() {
    hint.reset();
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

QString LXVertLabelWidget::text() const { return lxw::ToQString(d->label->Caption()); }
W::Direction LXVertLabelWidget::direction() const { return DirectionOf(d->label->LXDirection()); }
bool LXVertLabelWidget::hasShadow() const { return d->label->LXShadow(); }
QColor LXVertLabelWidget::shadowColor() const { return ToQColor(d->label->LXShadowColor()); }
int LXVertLabelWidget::shadowOffset() const { return d->label->LXShadowOffset(); }
W::ShadowSide LXVertLabelWidget::shadowSide() const { return SideOf(d->label->LXShadowDirection()); }
W::Effect LXVertLabelWidget::effect() const { return EffectOf(d->label->LX3DEffect()); }
int LXVertLabelWidget::squeeze() const { return d->label->LXSqueeze(); }
QColor LXVertLabelWidget::textColor() const { return d->textColor ? *d->textColor : palette().color(foregroundRole()); }
bool LXVertLabelWidget::isTransparent() const { return d->label->Transparent(); }

QSize LXVertLabelWidget::sizeHint() const { return d->Hint(); }
QSize LXVertLabelWidget::minimumSizeHint() const { return d->Hint(); }

void LXVertLabelWidget::setText(const QString& text) {
    if (ApplyAndNotify(
            this, &W::text, [&] { d->label->SetCaption(lxw::FromQString(text)); }, &W::textChanged))
        d->Resized();
}

void LXVertLabelWidget::setDirection(Direction v) {
    if (ApplyAndNotify(
            this, &W::direction, [&] { d->label->SetLXDirection(DirectionOf(v)); }, &W::directionChanged))
        d->Resized();
}

void LXVertLabelWidget::setShadow(bool on) {
    ApplyAndNotify(
        this, &W::hasShadow, [&] { d->label->SetLXShadow(on); }, &W::shadowChanged);
}

void LXVertLabelWidget::setShadowColor(const QColor& c) {
    if (!c.isValid()) return;
    ApplyAndNotify(
        this, &W::shadowColor, [&] { d->label->SetLXShadowColor(FromQColor(c)); }, &W::shadowColorChanged);
}

void LXVertLabelWidget::setShadowOffset(int v) {
    ApplyAndNotify(
        this, &W::shadowOffset, [&] { d->label->SetLXShadowOffset(Clamp16(v)); }, &W::shadowOffsetChanged);
}

void LXVertLabelWidget::setShadowSide(ShadowSide v) {
    ApplyAndNotify(
        this, &W::shadowSide, [&] { d->label->SetLXShadowDirection(SideOf(v)); }, &W::shadowSideChanged);
}

void LXVertLabelWidget::setEffect(Effect v) {
    ApplyAndNotify(
        this, &W::effect, [&] { d->label->SetLX3DEffect(EffectOf(v)); }, &W::effectChanged);
}

void LXVertLabelWidget::setSqueeze(int v) {
    if (ApplyAndNotify(
            this, &W::squeeze, [&] { d->label->SetLXSqueeze(Clamp16(v)); }, &W::squeezeChanged))
        d->Resized();
}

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

void LXVertLabelWidget::setTransparent(bool on) {
    ApplyAndNotify(
        this, &W::isTransparent, [&] { d->label->SetTransparent(on); }, &W::transparentChanged);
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

void LXVertLabelWidget::paintEvent(QPaintEvent* event) {
    d->Fit();
    if (d->smooth && !isTransparent()) {
        // A smoothed label keeps no image of what it drew: an opaque one starts from its
        // background, as its image starts from the area it erased.
        QPainter p(this);
        const QSize size = d->Hint();
        p.fillRect(event->rect() & QRect(QPoint(), size),
                   palette().color(THostPalette::GroupOf(*this), backgroundRole()));
    }
    PaintHosted(*this, *d->label, event->rect(), d->smooth);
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
