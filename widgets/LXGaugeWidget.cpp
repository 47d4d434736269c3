// SPDX-License-Identifier: MIT
#include "LXGauge/LXGaugeWidget.h"

#include <QEvent>
#include <climits>
#include <QPaintEvent>
#include <QResizeEvent>

#include "Accessible.h"
#include "Convert.h"
#include "LXGaugeWidget_p.h"
#include "Sizing.h"
#include "platform/qt/kit/QtSurface.h"
#include "platform/qt/kit/QtWidgetSet.h"

using namespace vcl;
using lxw::ApplyAndNotify;

namespace {

// The gauge shown by a widget: its peer is that widget, and it tells the widget when its
// value changed.
class THostedGauge : public lx::TLXGauge {
public:
    explicit THostedGauge(LXGaugeWidgetPrivate* d) : TLXGauge(nullptr), FD(d) {}

protected:
    TWSControl* CreatePeer() override { return new THostPeer(this, FD->q); }
    void Change() override {
        TLXGauge::Change();
        FD->SyncValue();
    }

private:
    LXGaugeWidgetPrivate* FD;
};

// The gauge, made once the Qt widget set is the toolkit (a Qt program registers none).
std::unique_ptr<THostedGauge> NewGauge(LXGaugeWidgetPrivate* d) {
    vcl::RegisterQtWidgetSet();
    return std::make_unique<THostedGauge>(d);
}

}  // namespace

// ---- Private ----------------------------------------------------------------------------

LXGaugeWidgetPrivate::LXGaugeWidgetPrivate(LXGaugeWidget* owner) : q(owner), gauge(NewGauge(this)), input(gauge.get()) {
    gauge->HandleNeeded();
    lastValue = gauge->LXValue();
    defaultHeight = gauge->Height();
}

LXGaugeWidgetPrivate::~LXGaugeWidgetPrivate() {
    // The gauge reports to this object until it is gone.
    gauge.reset();
}

void LXGaugeWidgetPrivate::SyncValue() {
    if (!gauge || gauge->LXValue() == lastValue) return;
    lastValue = gauge->LXValue();
    Q_EMIT q->valueChanged(lastValue);
}

QSize LXGaugeWidgetPrivate::Hint() const {
    if (hint) return *hint;
    hint = lxw::GaugeSize(*gauge, defaultHeight);
    // The gauge takes the width it gives itself at once, painted or not.
    const_cast<LXGaugeWidgetPrivate*>(this)->Fit();
    return *hint;
}

void LXGaugeWidgetPrivate::Fit() {
    const THostPeer::TQuiet quiet(gauge.get());
    gauge->SetBounds(0, 0, Clamp16(Hint().width()), Clamp16(q->height()));
}

namespace {
// A lamp colour as a disabled widget shows it: its grey, halfway to the disabled panel's
// colour, so that lit and unlit lamps still differ and neither stands out.
QColor Greyed(const QColor& c, const QColor& panel) {
    const int g = qGray(c.rgb());
    return QColor((g + panel.red()) / 2, (g + panel.green()) / 2, (g + panel.blue()) / 2);
}
}  // namespace

void LXGaugeWidgetPrivate::FollowPalette() {
    const bool enabled = q->isEnabled();
    const QColor panel = background ? *background : q->palette().color(QPalette::Disabled, q->backgroundRole());
    gauge->SetLXLightOnColor(FromQColor(enabled ? onColor : Greyed(onColor, panel)));
    gauge->SetLXLightOffColor(FromQColor(enabled ? offColor : Greyed(offColor, panel)));
    if (background) return;
    // The gauge's clBtnFace resolves from the widget's palette as it paints.
    gauge->SetColor(clBtnFace);
    const QColor now = q->backgroundColor();
    if (now == reportedBackground) return;
    reportedBackground = now;
    Q_EMIT q->backgroundColorChanged(now);
}

void LXGaugeWidgetPrivate::FollowFont() {
    const QFont widgetFont = q->font();
    auto give = [&](TFont* own, const std::optional<QFont>& set) {
        const TFontData data = lxw::FromQFont(set ? set->resolve(widgetFont) : widgetFont, own->Data());
        if (data == own->Data()) return;
        TFont next;
        next.SetData(data);
        own == gauge->LXCaptionFont() ? gauge->SetLXCaptionFont(&next) : gauge->SetLXPercentFont(&next);
    };
    give(gauge->LXCaptionFont(), captionFont);
    give(gauge->LXPercentFont(), percentFont);
    Resized();
    if (widgetFont == reportedFont) return;
    reportedFont = widgetFont;
    if (!captionFont) Q_EMIT q->captionFontChanged(widgetFont);
    if (!percentFont) Q_EMIT q->percentFontChanged(widgetFont);
}

void LXGaugeWidgetPrivate::Resized() {
    hint.reset();
    if (gauge) q->updateGeometry();
}

// ---- Widget -----------------------------------------------------------------------------

LXGaugeWidget::LXGaugeWidget(QWidget* parent) : QWidget(parent), d(std::make_unique<LXGaugeWidgetPrivate>(this)) {
    lxw::InstallAccessibleFactory();
    // The panel is the button colour, its texts the button text's, as a push button's.
    setBackgroundRole(QPalette::Button);
    // The lamps keep their height unless a program asks otherwise.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    d->reportedBackground = backgroundColor();
    d->reportedFont = font();
    d->FollowPalette();
    d->FollowFont();
}

LXGaugeWidget::~LXGaugeWidget() = default;

namespace {
using G = LXGaugeWidget;
// The widget's enums name the component's values one for one, so that the casts below
// keep every value (a shape added to the component must be added here too).
// Compared as numbers: the two enums are different types.
template <class A, class B>
constexpr bool Same(A a, B b) {
    return static_cast<int>(a) == static_cast<int>(b);
}
static_assert(Same(G::Rectangle, lx::lspRectangle) && Same(G::RoundRectangle, lx::lspRndRectangle) &&
              Same(G::Ellipse, lx::lspEllipse) && Same(G::Triangle, lx::lspTriangle) &&
              Same(G::DownTriangle, lx::lspDownTriangle) && Same(G::RightTriangle, lx::lspRightTriangle) &&
              Same(G::LeftTriangle, lx::lspLeftTriangle) && Same(G::Diamond, lx::lspDiamond) &&
              Same(G::ThreePoint, lx::lsp3Point) && Same(G::Arrow, lx::lspArrow));
static_assert(Same(G::Raised, lx::lsRaised) && Same(G::Lowered, lx::lsLowered) && Same(G::Flat, lx::lsNormal));
static_assert(Same(G::NoBevel, bvNone) && Same(G::LoweredBevel, bvLowered) && Same(G::RaisedBevel, bvRaised));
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

int LXGaugeWidget::minimum() const { return d->gauge->LXMinValue(); }
int LXGaugeWidget::maximum() const { return d->gauge->LXMaxValue(); }
int LXGaugeWidget::value() const { return d->gauge->LXValue(); }
QString LXGaugeWidget::text() const { return QString::number(percentDone()) + u'%'; }
int LXGaugeWidget::lightCount() const { return d->gauge->LXNumLights(); }
int LXGaugeWidget::lightLength() const { return d->gauge->LXLightLength(); }
int LXGaugeWidget::lightSpacing() const { return d->gauge->LXLightSpace(); }
G::LightShape LXGaugeWidget::lightShape() const { return ShapeOf(d->gauge->LXLightShape()); }
G::LightStyle LXGaugeWidget::lightStyle() const { return StyleOf(d->gauge->LXLightStyle()); }
G::LightStyle LXGaugeWidget::captionStyle() const { return StyleOf(d->gauge->LXCaptionStyle()); }
G::LightStyle LXGaugeWidget::percentStyle() const { return StyleOf(d->gauge->LXPercentStyle()); }
QColor LXGaugeWidget::onColor() const { return d->onColor; }
QColor LXGaugeWidget::offColor() const { return d->offColor; }
QColor LXGaugeWidget::backgroundColor() const {
    return d->background ? *d->background : palette().color(backgroundRole());
}
QString LXGaugeWidget::caption() const { return lxw::ToQString(d->gauge->LXCaption()); }
bool LXGaugeWidget::isCaptionVisible() const { return d->gauge->LXCaptionOn(); }
QFont LXGaugeWidget::captionFont() const { return d->captionFont ? *d->captionFont : font(); }
int LXGaugeWidget::captionSpacing() const { return d->gauge->LXCaptionSpace(); }
bool LXGaugeWidget::isPercentVisible() const { return d->gauge->LXPercentOn(); }
QFont LXGaugeWidget::percentFont() const { return d->percentFont ? *d->percentFont : font(); }
int LXGaugeWidget::percentSpacing() const { return d->gauge->LXPercentSpace(); }
G::Bevel LXGaugeWidget::innerBevel() const { return BevelOf(d->gauge->BevelInner()); }
G::Bevel LXGaugeWidget::outerBevel() const { return BevelOf(d->gauge->BevelOuter()); }
int LXGaugeWidget::bevelWidth() const { return d->gauge->BevelWidth(); }
int LXGaugeWidget::percentDone() const { return d->gauge->PercentDone(); }
int LXGaugeWidget::litCount() const { return d->gauge->LitCount(); }

QSize LXGaugeWidget::sizeHint() const { return d->Hint(); }

QSize LXGaugeWidget::minimumSizeHint() const { return QSize(d->Hint().width(), 1); }

void LXGaugeWidget::setMinimum(int v) {
    // As QProgressBar's: the other end makes room, so that a form's range survives
    // whichever end it sets first.
    if (v >= maximum()) {
        if (v == INT_MAX) v = INT_MAX - 1;
        setMaximum(v + 1);
    }
    ApplyAndNotify(
        this, &G::minimum, [&] { d->gauge->SetLXMinValue(v); }, &G::minimumChanged);
    d->SyncValue();
}

void LXGaugeWidget::setMaximum(int v) {
    if (v <= minimum()) {
        if (v == INT_MIN) v = INT_MIN + 1;
        setMinimum(v - 1);
    }
    ApplyAndNotify(
        this, &G::maximum, [&] { d->gauge->SetLXMaxValue(v); }, &G::maximumChanged);
    d->SyncValue();
}

void LXGaugeWidget::setRange(int minimum, int maximum) {
    if (minimum >= maximum) return;
    // Widen first, so that neither step moves the other end.
    if (minimum < this->minimum()) {
        setMinimum(minimum);
        setMaximum(maximum);
    } else {
        setMaximum(maximum);
        setMinimum(minimum);
    }
}

void LXGaugeWidget::setValue(int v) {
    d->gauge->SetLXValue(v);
    d->SyncValue();
}

void LXGaugeWidget::reset() { setValue(minimum()); }

void LXGaugeWidget::setLightCount(int v) {
    if (ApplyAndNotify(
            this, &G::lightCount, [&] { d->gauge->SetLXNumLights(Clamp16(v)); }, &G::lightCountChanged))
        d->Resized();
}

void LXGaugeWidget::setLightLength(int v) {
    if (ApplyAndNotify(
            this, &G::lightLength, [&] { d->gauge->SetLXLightLength(Clamp16(v)); }, &G::lightLengthChanged))
        d->Resized();
}

void LXGaugeWidget::setLightSpacing(int v) {
    if (ApplyAndNotify(
            this, &G::lightSpacing, [&] { d->gauge->SetLXLightSpace(Clamp16(v)); }, &G::lightSpacingChanged))
        d->Resized();
}

void LXGaugeWidget::setLightShape(LightShape v) {
    ApplyAndNotify(
        this, &G::lightShape, [&] { d->gauge->SetLXLightShape(ShapeOf(v)); }, &G::lightShapeChanged);
}

void LXGaugeWidget::setLightStyle(LightStyle v) {
    ApplyAndNotify(
        this, &G::lightStyle, [&] { d->gauge->SetLXLightStyle(StyleOf(v)); }, &G::lightStyleChanged);
}

void LXGaugeWidget::setCaptionStyle(LightStyle v) {
    if (ApplyAndNotify(
            this, &G::captionStyle, [&] { d->gauge->SetLXCaptionStyle(StyleOf(v)); }, &G::captionStyleChanged))
        d->Resized();
}

void LXGaugeWidget::setPercentStyle(LightStyle v) {
    if (ApplyAndNotify(
            this, &G::percentStyle, [&] { d->gauge->SetLXPercentStyle(StyleOf(v)); }, &G::percentStyleChanged))
        d->Resized();
}

void LXGaugeWidget::setOnColor(const QColor& c) {
    if (!c.isValid() || c == d->onColor) return;
    d->onColor = c;
    d->FollowPalette();
    Q_EMIT onColorChanged(c);
}

void LXGaugeWidget::setOffColor(const QColor& c) {
    if (!c.isValid() || c == d->offColor) return;
    d->offColor = c;
    d->FollowPalette();
    Q_EMIT offColorChanged(c);
}

void LXGaugeWidget::setBackgroundColor(const QColor& c) {
    if (!c.isValid()) return resetBackgroundColor();
    if (d->background == c) return;
    d->background = c;
    d->gauge->SetColor(FromQColor(c));
    d->FollowPalette();  // disabled lamps grey towards the panel
    if (c == d->reportedBackground) return;
    d->reportedBackground = c;
    Q_EMIT backgroundColorChanged(c);
}

void LXGaugeWidget::resetBackgroundColor() {
    if (!d->background) return;
    d->background.reset();
    d->FollowPalette();
}

void LXGaugeWidget::setCaption(const QString& text) {
    if (ApplyAndNotify(
            this, &G::caption, [&] { d->gauge->SetLXCaption(lxw::FromQString(text)); }, &G::captionChanged))
        d->Resized();
}

void LXGaugeWidget::setCaptionVisible(bool on) {
    if (ApplyAndNotify(
            this, &G::isCaptionVisible, [&] { d->gauge->SetLXCaptionOn(on); }, &G::captionVisibleChanged))
        d->Resized();
}

void LXGaugeWidget::setCaptionFont(const QFont& font) {
    if (d->captionFont && *d->captionFont == font) return;
    const QFont before = captionFont();
    d->captionFont = font;
    d->FollowFont();
    if (font != before) Q_EMIT captionFontChanged(font);
}

void LXGaugeWidget::resetCaptionFont() {
    if (!d->captionFont) return;
    const QFont before = *d->captionFont;
    d->captionFont.reset();
    d->FollowFont();
    if (font() != before) Q_EMIT captionFontChanged(font());
}

void LXGaugeWidget::setCaptionSpacing(int v) {
    if (ApplyAndNotify(
            this, &G::captionSpacing, [&] { d->gauge->SetLXCaptionSpace(Clamp16(v)); }, &G::captionSpacingChanged))
        d->Resized();
}

void LXGaugeWidget::setPercentVisible(bool on) {
    if (ApplyAndNotify(
            this, &G::isPercentVisible, [&] { d->gauge->SetLXPercentOn(on); }, &G::percentVisibleChanged))
        d->Resized();
}

void LXGaugeWidget::setPercentFont(const QFont& font) {
    if (d->percentFont && *d->percentFont == font) return;
    const QFont before = percentFont();
    d->percentFont = font;
    d->FollowFont();
    if (font != before) Q_EMIT percentFontChanged(font);
}

void LXGaugeWidget::resetPercentFont() {
    if (!d->percentFont) return;
    const QFont before = *d->percentFont;
    d->percentFont.reset();
    d->FollowFont();
    if (font() != before) Q_EMIT percentFontChanged(font());
}

void LXGaugeWidget::setPercentSpacing(int v) {
    if (ApplyAndNotify(
            this, &G::percentSpacing, [&] { d->gauge->SetLXPercentSpace(Clamp16(v)); }, &G::percentSpacingChanged))
        d->Resized();
}

void LXGaugeWidget::setInnerBevel(Bevel v) {
    if (ApplyAndNotify(
            this, &G::innerBevel, [&] { d->gauge->SetBevelInner(BevelOf(v)); }, &G::innerBevelChanged))
        d->Resized();
}

void LXGaugeWidget::setOuterBevel(Bevel v) {
    if (ApplyAndNotify(
            this, &G::outerBevel, [&] { d->gauge->SetBevelOuter(BevelOf(v)); }, &G::outerBevelChanged))
        d->Resized();
}

void LXGaugeWidget::setBevelWidth(int v) {
    if (ApplyAndNotify(
            this, &G::bevelWidth, [&] { d->gauge->SetBevelWidth(Clamp16(v)); }, &G::bevelWidthChanged))
        d->Resized();
}

void LXGaugeWidget::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::EnabledChange:
            d->gauge->SetEnabled(isEnabled());
            d->FollowPalette();
            break;
        case QEvent::FontChange: d->FollowFont(); break;
        case QEvent::PaletteChange: d->FollowPalette(); break;
        default: break;
    }
    QWidget::changeEvent(event);
}

void LXGaugeWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The height is the layout's; the width stays the gauge's own.
    d->Fit();
}

void LXGaugeWidget::paintEvent(QPaintEvent* event) {
    d->Fit();
    PaintHosted(*this, *d->gauge, event->rect(), d->smooth);
}

void LXGaugeWidget::mousePressEvent(QMouseEvent* event) { d->input.Press(event); }
void LXGaugeWidget::mouseReleaseEvent(QMouseEvent* event) { d->input.Release(*this, event); }
void LXGaugeWidget::mouseDoubleClickEvent(QMouseEvent* event) { d->input.DoubleClick(event); }
void LXGaugeWidget::mouseMoveEvent(QMouseEvent* event) { d->input.Move(event); }

void LXGaugeWidget::contextMenuEvent(QContextMenuEvent* event) {
    if (!d->input.ContextMenu(*this, event)) QWidget::contextMenuEvent(event);
}

void LXGaugeWidget::keyPressEvent(QKeyEvent* event) {
    if (!d->input.Key(*this, event)) QWidget::keyPressEvent(event);
}

bool LXGaugeWidget::isSmooth() const { return d->smooth; }

void LXGaugeWidget::setSmooth(bool on) {
    if (on == d->smooth) return;
    d->smooth = on;
    update();
    Q_EMIT smoothChanged(on);
}
