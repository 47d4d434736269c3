#include "LXGauge/LXVertLabelWidget.h"

#include <QEvent>
#include <QImage>

#include "Accessible.h"
#include "Convert.h"
#include "LXVertLabelWidget_p.h"

using namespace vcl;
using lxw::ApplyAndNotify;

namespace {

// The hosted label tells its widget when it sized itself.
class THostedLabel : public lx::TLXVertLabel {
public:
    THostedLabel(TComponent* owner, LXVertLabelWidget* q) : TLXVertLabel(owner), FQ(q) {}

protected:
    void BoundsChanged() override {
        TLXVertLabel::BoundsChanged();
        FQ->updateGeometry();
    }

private:
    LXVertLabelWidget* FQ;
};

using W = LXVertLabelWidget;

W::Direction DirectionOf(lx::TLXDirection d) {
    switch (d) {
        case lx::drBackward: return W::Direction::Backward;
        case lx::drUp: return W::Direction::Up;
        case lx::drDown: return W::Direction::Down;
        default: return W::Direction::Forward;
    }
}
lx::TLXDirection DirectionOf(W::Direction d) {
    switch (d) {
        case W::Direction::Backward: return lx::drBackward;
        case W::Direction::Up: return lx::drUp;
        case W::Direction::Down: return lx::drDown;
        default: return lx::drForward;
    }
}
W::ShadowSide SideOf(lx::TLXShadowDirection s) { return s == lx::sdLeft ? W::ShadowSide::Left : W::ShadowSide::Right; }
lx::TLXShadowDirection SideOf(W::ShadowSide s) { return s == W::ShadowSide::Left ? lx::sdLeft : lx::sdRight; }
W::Effect EffectOf(lx::TLX3DEffect e) {
    return e == lx::efRaised ? W::Effect::Raised : e == lx::efLowered ? W::Effect::Lowered : W::Effect::None;
}
lx::TLX3DEffect EffectOf(W::Effect e) {
    return e == W::Effect::Raised ? lx::efRaised : e == W::Effect::Lowered ? lx::efLowered : lx::efNormal;
}

}  // namespace

// ---- Private ----------------------------------------------------------------------------

LXVertLabelWidgetPrivate::LXVertLabelWidgetPrivate(LXVertLabelWidget* owner)
    : q(owner), host(new TForeignHost(owner)) {
    label = new THostedLabel(host.get(), owner);
    label->SetParent(host.get());
}

LXVertLabelWidgetPrivate::~LXVertLabelWidgetPrivate() { host.reset(); }

QSize LXVertLabelWidgetPrivate::MeasuredSize() const {
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    TQtSurface surface;
    surface.Begin(&scratch);
    label->SetDrawSurface(&surface);
    label->PaintNow();
    label->SetDrawSurface(nullptr);
    surface.End();
    // A paint queues its change of size for after the paint; this one is over.
    if (label->Peer()) label->Peer()->SyncBounds();
    return QSize(std::max<int>(label->Width(), 0), std::max<int>(label->Height(), 0));
}

void LXVertLabelWidgetPrivate::FollowPalette() {
    // Behind an opaque label's text lies the window colour, as behind any widget's.
    label->SetColor(FromQColor(q->palette().color(QPalette::Window)));
    if (textColorSet) return;
    const TColor before = label->Font()->Color();
    label->Font()->SetColor(FromQColor(q->palette().color(QPalette::WindowText)));
    if (label->Font()->Color() != before) Q_EMIT q->textColorChanged(q->textColor());
}

void LXVertLabelWidgetPrivate::FollowFont() {
    const TFontData data = lxw::FromQFont(q->font(), label->Font()->Data());
    if (data != label->Font()->Data()) label->Font()->SetData(data);
    q->updateGeometry();
}

// ---- Widget -----------------------------------------------------------------------------

LXVertLabelWidget::LXVertLabelWidget(QWidget* parent)
    : QWidget(parent), d(std::make_unique<LXVertLabelWidgetPrivate>(this)) {
    lxw::InstallAccessibleFactory();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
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
QColor LXVertLabelWidget::textColor() const { return ToQColor(d->label->Font()->Color()); }
bool LXVertLabelWidget::isTransparent() const { return d->label->Transparent(); }

QSize LXVertLabelWidget::sizeHint() const { return d->MeasuredSize(); }
QSize LXVertLabelWidget::minimumSizeHint() const { return d->MeasuredSize(); }

void LXVertLabelWidget::setText(const QString& text) {
    if (ApplyAndNotify(this, &W::text, [&] { d->label->SetCaption(lxw::FromQString(text)); }, &W::textChanged))
        updateGeometry();
}

void LXVertLabelWidget::setDirection(Direction v) {
    if (ApplyAndNotify(this, &W::direction, [&] { d->label->SetLXDirection(DirectionOf(v)); }, &W::directionChanged))
        updateGeometry();
}

void LXVertLabelWidget::setShadow(bool on) {
    ApplyAndNotify(this, &W::hasShadow, [&] { d->label->SetLXShadow(on); }, &W::shadowChanged);
}

void LXVertLabelWidget::setShadowColor(const QColor& c) {
    if (!c.isValid()) return;
    ApplyAndNotify(this, &W::shadowColor, [&] { d->label->SetLXShadowColor(FromQColor(c)); },
                   &W::shadowColorChanged);
}

void LXVertLabelWidget::setShadowOffset(int v) {
    ApplyAndNotify(this, &W::shadowOffset, [&] { d->label->SetLXShadowOffset(Clamp16(v)); },
                   &W::shadowOffsetChanged);
}

void LXVertLabelWidget::setShadowSide(ShadowSide v) {
    ApplyAndNotify(this, &W::shadowSide, [&] { d->label->SetLXShadowDirection(SideOf(v)); },
                   &W::shadowSideChanged);
}

void LXVertLabelWidget::setEffect(Effect v) {
    ApplyAndNotify(this, &W::effect, [&] { d->label->SetLX3DEffect(EffectOf(v)); }, &W::effectChanged);
}

void LXVertLabelWidget::setSqueeze(int v) {
    if (ApplyAndNotify(this, &W::squeeze, [&] { d->label->SetLXSqueeze(Clamp16(v)); }, &W::squeezeChanged))
        updateGeometry();
}

void LXVertLabelWidget::setTextColor(const QColor& c) {
    if (!c.isValid()) {
        d->textColorSet = false;
        d->FollowPalette();
        return;
    }
    d->textColorSet = true;
    ApplyAndNotify(this, &W::textColor, [&] { d->label->Font()->SetColor(FromQColor(c)); }, &W::textColorChanged);
}

void LXVertLabelWidget::setTransparent(bool on) {
    ApplyAndNotify(this, &W::isTransparent, [&] { d->label->SetTransparent(on); }, &W::transparentChanged);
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
