#include "LXGauge/LXGaugeWidget.h"

#include <QEvent>
#include <QImage>
#include <QResizeEvent>

#include "Accessible.h"
#include "Convert.h"
#include "LXGaugeWidget_p.h"
#include "platform/qt/kit/QtSurface.h"

using namespace vcl;
using lxw::ApplyAndNotify;

namespace {

// The hosted gauge tells its widget when its value or its own width changed.
class THostedGauge : public lx::TLXGauge {
public:
    THostedGauge(TComponent* owner, LXGaugeWidgetPrivate* d) : TLXGauge(owner), FD(d) {}

protected:
    void Change() override {
        TLXGauge::Change();
        FD->SyncValue();
    }
    void BoundsChanged() override {
        TLXGauge::BoundsChanged();
        FD->Resized();
    }

private:
    LXGaugeWidgetPrivate* FD;
};

}  // namespace

// ---- Private ----------------------------------------------------------------------------

LXGaugeWidgetPrivate::LXGaugeWidgetPrivate(LXGaugeWidget* owner) : q(owner), host(new TForeignHost(owner)) {
    gauge = new THostedGauge(host.get(), this);
    gauge->SetParent(host.get());
    lastValue = gauge->LXValue();
    defaultHeight = gauge->Height();
}

LXGaugeWidgetPrivate::~LXGaugeWidgetPrivate() {
    // The gauge reports to this object until it is gone.
    host.reset();
}

void LXGaugeWidgetPrivate::SyncValue() {
    if (!gauge || gauge->LXValue() == lastValue) return;
    lastValue = gauge->LXValue();
    Q_EMIT q->valueChanged(lastValue);
}

int LXGaugeWidgetPrivate::MeasuredWidth() const {
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    TQtSurface surface;
    surface.Begin(&scratch);
    gauge->SetDrawSurface(&surface);
    gauge->PaintNow();
    gauge->SetDrawSurface(nullptr);
    surface.End();
    // A paint queues its change of size for after the paint; this one is over.
    if (gauge->Peer()) gauge->Peer()->SyncBounds();
    return gauge->Width();
}

void LXGaugeWidgetPrivate::FollowPalette() {
    if (backgroundSet) return;
    const TColor before = gauge->Color();
    gauge->SetColor(FromQColor(q->palette().color(QPalette::Button)));
    if (gauge->Color() != before) Q_EMIT q->backgroundColorChanged(q->backgroundColor());
}

void LXGaugeWidgetPrivate::FollowFont() {
    const QFont font = q->font();
    auto follow = [&](TFont* own, bool set, void (LXGaugeWidget::*signal)(const QFont&)) {
        if (set) return;
        const TFontData data = lxw::FromQFont(font, own->Data());
        if (data == own->Data()) return;
        TFont next;
        next.SetData(data);
        own == gauge->LXCaptionFont() ? gauge->SetLXCaptionFont(&next) : gauge->SetLXPercentFont(&next);
        Q_EMIT (q->*signal)(ToQFont(data));
    };
    follow(gauge->LXCaptionFont(), captionFontSet, &LXGaugeWidget::captionFontChanged);
    follow(gauge->LXPercentFont(), percentFontSet, &LXGaugeWidget::percentFontChanged);
    Resized();
}

void LXGaugeWidgetPrivate::Resized() {
    if (gauge) q->updateGeometry();
}

// ---- Widget -----------------------------------------------------------------------------

LXGaugeWidget::LXGaugeWidget(QWidget* parent) : QWidget(parent), d(std::make_unique<LXGaugeWidgetPrivate>(this)) {
    lxw::InstallAccessibleFactory();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    d->FollowPalette();
}

LXGaugeWidget::~LXGaugeWidget() = default;

namespace {
using G = LXGaugeWidget;
G::LightShape ShapeOf(lx::TLightShape s) { return static_cast<G::LightShape>(s); }
lx::TLightShape ShapeOf(G::LightShape s) {
    const int i = std::clamp(static_cast<int>(s), 0, static_cast<int>(lx::lspArrow));
    return static_cast<lx::TLightShape>(i);
}
G::LightStyle StyleOf(lx::TLightStyle s) { return static_cast<G::LightStyle>(s); }
lx::TLightStyle StyleOf(G::LightStyle s) {
    return static_cast<lx::TLightStyle>(std::clamp(static_cast<int>(s), 0, static_cast<int>(lx::lsNormal)));
}
G::Bevel BevelOf(TPanelBevel b) { return static_cast<G::Bevel>(b); }
TPanelBevel BevelOf(G::Bevel b) {
    return static_cast<TPanelBevel>(std::clamp(static_cast<int>(b), 0, static_cast<int>(bvRaised)));
}
}  // namespace

int LXGaugeWidget::value() const { return d->gauge->LXValue(); }
int LXGaugeWidget::minimum() const { return d->gauge->LXMinValue(); }
int LXGaugeWidget::maximum() const { return d->gauge->LXMaxValue(); }
int LXGaugeWidget::lightCount() const { return d->gauge->LXNumLights(); }
int LXGaugeWidget::lightLength() const { return d->gauge->LXLightLength(); }
int LXGaugeWidget::lightSpacing() const { return d->gauge->LXLightSpace(); }
G::LightShape LXGaugeWidget::lightShape() const { return ShapeOf(d->gauge->LXLightShape()); }
G::LightStyle LXGaugeWidget::lightStyle() const { return StyleOf(d->gauge->LXLightStyle()); }
G::LightStyle LXGaugeWidget::captionStyle() const { return StyleOf(d->gauge->LXCaptionStyle()); }
G::LightStyle LXGaugeWidget::percentStyle() const { return StyleOf(d->gauge->LXPercentStyle()); }
QColor LXGaugeWidget::onColor() const { return ToQColor(d->gauge->LXLightOnColor()); }
QColor LXGaugeWidget::offColor() const { return ToQColor(d->gauge->LXLightOffColor()); }
QColor LXGaugeWidget::backgroundColor() const { return ToQColor(d->gauge->Color()); }
QString LXGaugeWidget::caption() const { return lxw::ToQString(d->gauge->LXCaption()); }
bool LXGaugeWidget::isCaptionVisible() const { return d->gauge->LXCaptionOn(); }
QFont LXGaugeWidget::captionFont() const { return ToQFont(d->gauge->LXCaptionFont()->Data()); }
int LXGaugeWidget::captionSpacing() const { return d->gauge->LXCaptionSpace(); }
bool LXGaugeWidget::isPercentVisible() const { return d->gauge->LXPercentOn(); }
QFont LXGaugeWidget::percentFont() const { return ToQFont(d->gauge->LXPercentFont()->Data()); }
int LXGaugeWidget::percentSpacing() const { return d->gauge->LXPercentSpace(); }
G::Bevel LXGaugeWidget::innerBevel() const { return BevelOf(d->gauge->BevelInner()); }
G::Bevel LXGaugeWidget::outerBevel() const { return BevelOf(d->gauge->BevelOuter()); }
int LXGaugeWidget::bevelWidth() const { return d->gauge->BevelWidth(); }
int LXGaugeWidget::percentDone() const { return d->gauge->PercentDone(); }
int LXGaugeWidget::litCount() const { return d->gauge->LitCount(); }

QSize LXGaugeWidget::sizeHint() const { return QSize(d->MeasuredWidth(), d->defaultHeight); }

QSize LXGaugeWidget::minimumSizeHint() const { return QSize(d->MeasuredWidth(), 1); }

void LXGaugeWidget::setValue(int v) {
    d->gauge->SetLXValue(v);
    d->SyncValue();
}

void LXGaugeWidget::setMinimum(int v) {
    ApplyAndNotify(this, &G::minimum, [&] { d->gauge->SetLXMinValue(v); }, &G::minimumChanged);
    d->SyncValue();
}

void LXGaugeWidget::setMaximum(int v) {
    ApplyAndNotify(this, &G::maximum, [&] { d->gauge->SetLXMaxValue(v); }, &G::maximumChanged);
    d->SyncValue();
}

void LXGaugeWidget::setRange(int minimum, int maximum) {
    if (minimum >= maximum) return;
    // Widen first, so that neither step is refused on the way.
    if (minimum < this->minimum()) {
        setMinimum(minimum);
        setMaximum(maximum);
    } else {
        setMaximum(maximum);
        setMinimum(minimum);
    }
}

void LXGaugeWidget::setLightCount(int v) {
    if (ApplyAndNotify(this, &G::lightCount, [&] { d->gauge->SetLXNumLights(Clamp16(v)); }, &G::lightCountChanged))
        d->Resized();
}

void LXGaugeWidget::setLightLength(int v) {
    if (ApplyAndNotify(this, &G::lightLength, [&] { d->gauge->SetLXLightLength(Clamp16(v)); },
                       &G::lightLengthChanged))
        d->Resized();
}

void LXGaugeWidget::setLightSpacing(int v) {
    if (ApplyAndNotify(this, &G::lightSpacing, [&] { d->gauge->SetLXLightSpace(Clamp16(v)); },
                       &G::lightSpacingChanged))
        d->Resized();
}

void LXGaugeWidget::setLightShape(LightShape v) {
    ApplyAndNotify(this, &G::lightShape, [&] { d->gauge->SetLXLightShape(ShapeOf(v)); }, &G::lightShapeChanged);
}

void LXGaugeWidget::setLightStyle(LightStyle v) {
    ApplyAndNotify(this, &G::lightStyle, [&] { d->gauge->SetLXLightStyle(StyleOf(v)); }, &G::lightStyleChanged);
}

void LXGaugeWidget::setCaptionStyle(LightStyle v) {
    if (ApplyAndNotify(this, &G::captionStyle, [&] { d->gauge->SetLXCaptionStyle(StyleOf(v)); },
                       &G::captionStyleChanged))
        d->Resized();
}

void LXGaugeWidget::setPercentStyle(LightStyle v) {
    if (ApplyAndNotify(this, &G::percentStyle, [&] { d->gauge->SetLXPercentStyle(StyleOf(v)); },
                       &G::percentStyleChanged))
        d->Resized();
}

void LXGaugeWidget::setOnColor(const QColor& c) {
    if (!c.isValid()) return;
    ApplyAndNotify(this, &G::onColor, [&] { d->gauge->SetLXLightOnColor(FromQColor(c)); }, &G::onColorChanged);
}

void LXGaugeWidget::setOffColor(const QColor& c) {
    if (!c.isValid()) return;
    ApplyAndNotify(this, &G::offColor, [&] { d->gauge->SetLXLightOffColor(FromQColor(c)); }, &G::offColorChanged);
}

void LXGaugeWidget::setBackgroundColor(const QColor& c) {
    if (!c.isValid()) {
        d->backgroundSet = false;
        d->FollowPalette();
        return;
    }
    d->backgroundSet = true;
    ApplyAndNotify(this, &G::backgroundColor, [&] { d->gauge->SetColor(FromQColor(c)); },
                   &G::backgroundColorChanged);
}

void LXGaugeWidget::setCaption(const QString& text) {
    if (ApplyAndNotify(this, &G::caption, [&] { d->gauge->SetLXCaption(lxw::FromQString(text)); },
                       &G::captionChanged))
        d->Resized();
}

void LXGaugeWidget::setCaptionVisible(bool on) {
    if (ApplyAndNotify(this, &G::isCaptionVisible, [&] { d->gauge->SetLXCaptionOn(on); },
                       &G::captionVisibleChanged))
        d->Resized();
}

void LXGaugeWidget::setCaptionFont(const QFont& font) {
    d->captionFontSet = true;
    TFont next;
    next.SetData(lxw::FromQFont(font, d->gauge->LXCaptionFont()->Data()));
    if (ApplyAndNotify(this, &G::captionFont, [&] { d->gauge->SetLXCaptionFont(&next); }, &G::captionFontChanged))
        d->Resized();
}

void LXGaugeWidget::setCaptionSpacing(int v) {
    if (ApplyAndNotify(this, &G::captionSpacing, [&] { d->gauge->SetLXCaptionSpace(Clamp16(v)); },
                       &G::captionSpacingChanged))
        d->Resized();
}

void LXGaugeWidget::setPercentVisible(bool on) {
    if (ApplyAndNotify(this, &G::isPercentVisible, [&] { d->gauge->SetLXPercentOn(on); },
                       &G::percentVisibleChanged))
        d->Resized();
}

void LXGaugeWidget::setPercentFont(const QFont& font) {
    d->percentFontSet = true;
    TFont next;
    next.SetData(lxw::FromQFont(font, d->gauge->LXPercentFont()->Data()));
    if (ApplyAndNotify(this, &G::percentFont, [&] { d->gauge->SetLXPercentFont(&next); }, &G::percentFontChanged))
        d->Resized();
}

void LXGaugeWidget::setPercentSpacing(int v) {
    if (ApplyAndNotify(this, &G::percentSpacing, [&] { d->gauge->SetLXPercentSpace(Clamp16(v)); },
                       &G::percentSpacingChanged))
        d->Resized();
}

void LXGaugeWidget::setInnerBevel(Bevel v) {
    if (ApplyAndNotify(this, &G::innerBevel, [&] { d->gauge->SetBevelInner(BevelOf(v)); }, &G::innerBevelChanged))
        d->Resized();
}

void LXGaugeWidget::setOuterBevel(Bevel v) {
    if (ApplyAndNotify(this, &G::outerBevel, [&] { d->gauge->SetBevelOuter(BevelOf(v)); }, &G::outerBevelChanged))
        d->Resized();
}

void LXGaugeWidget::setBevelWidth(int v) {
    if (ApplyAndNotify(this, &G::bevelWidth, [&] { d->gauge->SetBevelWidth(Clamp16(v)); }, &G::bevelWidthChanged))
        d->Resized();
}

void LXGaugeWidget::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::EnabledChange: d->gauge->SetEnabled(isEnabled()); break;
        case QEvent::FontChange: d->FollowFont(); break;
        case QEvent::PaletteChange: d->FollowPalette(); break;
        default: break;
    }
    QWidget::changeEvent(event);
}

void LXGaugeWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The height is the layout's; the width stays the gauge's own.
    d->gauge->SetHeight(Clamp16(event->size().height()));
}
