// SPDX-License-Identifier: MIT
#include "LXGauge/LXGaugeWidget.h"

#include <QEvent>
#include <climits>
#include <QPaintEvent>
#include <QResizeEvent>

#include "Accessible.h"
#include "Convert.h"
#include "Faces.h"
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
    // The length along the lamps is the gauge's own, the other the layout's.
    if (gauge->Vertical())
        gauge->SetBounds(0, 0, Clamp16(q->width()), Clamp16(Hint().height()));
    else
        gauge->SetBounds(0, 0, Clamp16(Hint().width()), Clamp16(q->height()));
    // A widget larger than its gauge shows its parent beside it.
    const TControl& control = *gauge;
    q->setAttribute(Qt::WA_OpaquePaintEvent,
                    control.PaintsWholeRect() && q->width() <= gauge->Width() && q->height() <= gauge->Height());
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
    if (!gauge) return;
    // At once rather than at the next paint (Hint fits the gauge): whether the widget is
    // opaque must be known before Qt composes that paint.
    Hint();
    q->updateGeometry();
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

using G = LXGaugeWidget;
using F = LXGaugeWidget;
#define LX_MODEL (*d->gauge)
#define LX_AFTER_Resize d->Resized();
#define LX_AFTER_Repaint
namespace {
LX_GAUGE_ENUMS(LX_ENUM_CONVERSIONS)
using lxw::FromModel;
using lxw::ToModel;
}  // namespace
LX_GAUGE_PROPERTIES(LX_CHECK_ROW)
LX_GAUGE_PROPERTIES(LX_DEFINE_ROW)

int LXGaugeWidget::minimum() const { return d->gauge->LXMinValue(); }
int LXGaugeWidget::maximum() const { return d->gauge->LXMaxValue(); }
int LXGaugeWidget::value() const { return d->gauge->LXValue(); }
QString LXGaugeWidget::text() const { return QString::number(percentDone()) + u'%'; }
QColor LXGaugeWidget::onColor() const { return d->onColor; }
QColor LXGaugeWidget::offColor() const { return d->offColor; }
QColor LXGaugeWidget::backgroundColor() const {
    return d->background ? *d->background : palette().color(backgroundRole());
}
QFont LXGaugeWidget::captionFont() const { return d->captionFont ? *d->captionFont : font(); }
QFont LXGaugeWidget::percentFont() const { return d->percentFont ? *d->percentFont : font(); }
int LXGaugeWidget::percentDone() const { return d->gauge->PercentDone(); }
int LXGaugeWidget::litCount() const { return d->gauge->LitCount(); }

QSize LXGaugeWidget::sizeHint() const { return d->Hint(); }

QSize LXGaugeWidget::minimumSizeHint() const {
    const QSize hint = d->Hint();
    return d->gauge->Vertical() ? QSize(1, hint.height()) : QSize(hint.width(), 1);
}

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

void LXGaugeWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    TControlPeer::ReleasePaintMemory(d->gauge.get());
}

void LXGaugeWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Across the lamps the size is the layout's; along them it stays the gauge's own.
    d->Fit();
}

void LXGaugeWidget::paintEvent(QPaintEvent* event) {
    d->Fit();
    PaintHosted(*this, *d->gauge, event->region(), d->smooth);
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
