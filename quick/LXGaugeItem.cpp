// SPDX-License-Identifier: MIT
#include "LXGaugeItem.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPalette>
#include <climits>
#include <functional>

#include "QuickAccessible.h"
#include "QuickPaint.h"
#include "components/Lxgauge.h"
#include "platform/qt/kit/QtConvert.h"
#include "platform/qt/kit/QtWidgetSet.h"
#include "widgets/Convert.h"
#include "widgets/Sizing.h"

using namespace vcl;
using lxw::ApplyAndNotify;
using G = LXGaugeItem;

namespace {

// The gauge shown by an item: it tells the item when its value changed.
class TItemGauge : public lx::TLXGauge {
public:
    TItemGauge() : TLXGauge(nullptr) {}
    std::function<void()> Changed;

protected:
    void Change() override {
        TLXGauge::Change();
        if (Changed) Changed();
    }
};

// The item's enums name the component's values one for one.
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

// Values outside an enum (a number written from QML) become its nearest end.
template <class To, class From>
To Mapped(From v, To last) {
    return static_cast<To>(std::clamp(static_cast<int>(v), 0, static_cast<int>(last)));
}

QColor Greyed(const QColor& c, const QColor& panel) {
    const int g = qGray(c.rgb());
    return QColor((g + panel.red()) / 2, (g + panel.green()) / 2, (g + panel.blue()) / 2);
}

}  // namespace

LXGaugeItem::LXGaugeItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // The gauge measures its texts through the Qt widget set (a QML program registers none).
    RegisterQtWidgetSet();
    auto gauge = std::make_unique<TItemGauge>();
    gauge->Changed = [this] { Sync(); };
    FGauge = std::move(gauge);
    FDefaultHeight = FGauge->Height();
    FLastValue = FGauge->LXValue();
    FLastLit = FGauge->LitCount();
    FLastPercent = FGauge->PercentDone();
    lxq::InstallQuickAccessibility();
    FollowColors();
    FollowFonts();
}

LXGaugeItem::~LXGaugeItem() = default;

void LXGaugeItem::Sync() {
    if (!FGauge) return;
    const int v = FGauge->LXValue(), lit = FGauge->LitCount(), percent = FGauge->PercentDone();
    if (v != FLastValue) {
        FLastValue = v;
        Q_EMIT valueChanged(v);
        QAccessibleValueChangeEvent event(this, v);
        QAccessible::updateAccessibility(&event);
    }
    if (percent != FLastPercent) {
        FLastPercent = percent;
        Q_EMIT textChanged();
    }
    if (lit != FLastLit) {
        FLastLit = lit;
        Q_EMIT litCountChanged();
    }
    update();
}

void LXGaugeItem::Resized() {
    const QSize size = lxw::GaugeSize(*FGauge, FDefaultHeight);
    setImplicitSize(size.width(), size.height());
    Sync();
}

void LXGaugeItem::FollowColors() {
    const QPalette palette = QGuiApplication::palette();
    const bool enabled = isEnabled();
    const QColor panel = FBackground ? *FBackground : palette.color(QPalette::Disabled, QPalette::Button);
    FGauge->SetLXLightOnColor(FromQColor(enabled ? FOnColor : Greyed(FOnColor, panel)));
    FGauge->SetLXLightOffColor(FromQColor(enabled ? FOffColor : Greyed(FOffColor, panel)));
    FGauge->SetColor(FBackground ? FromQColor(*FBackground) : clBtnFace);
    FGauge->SetEnabled(enabled);
    update();
}

void LXGaugeItem::FollowFonts() {
    const QFont base = QGuiApplication::font();
    auto give = [&](TFont* own, const std::optional<QFont>& set, bool caption) {
        const TFontData data = lxw::FromQFont(set ? set->resolve(base) : base, own->Data());
        if (data == own->Data()) return;
        TFont next;
        next.SetData(data);
        caption ? FGauge->SetLXCaptionFont(&next) : FGauge->SetLXPercentFont(&next);
    };
    give(FGauge->LXCaptionFont(), FCaptionFont, true);
    give(FGauge->LXPercentFont(), FPercentFont, false);
    Resized();
}

int G::minimum() const { return FGauge->LXMinValue(); }
int G::maximum() const { return FGauge->LXMaxValue(); }
int G::value() const { return FGauge->LXValue(); }
QString G::text() const { return QString::number(percentDone()) + u'%'; }
int G::percentDone() const { return FGauge->PercentDone(); }
int G::litCount() const { return FGauge->LitCount(); }
int G::lightCount() const { return FGauge->LXNumLights(); }
int G::lightLength() const { return FGauge->LXLightLength(); }
int G::lightSpacing() const { return FGauge->LXLightSpace(); }
G::LightShape G::lightShape() const { return static_cast<LightShape>(FGauge->LXLightShape()); }
G::LightStyle G::lightStyle() const { return static_cast<LightStyle>(FGauge->LXLightStyle()); }
G::LightStyle G::captionStyle() const { return static_cast<LightStyle>(FGauge->LXCaptionStyle()); }
G::LightStyle G::percentStyle() const { return static_cast<LightStyle>(FGauge->LXPercentStyle()); }
QColor G::onColor() const { return FOnColor; }
QColor G::offColor() const { return FOffColor; }
QColor G::backgroundColor() const {
    return FBackground ? *FBackground : QGuiApplication::palette().color(QPalette::Button);
}
QString G::caption() const { return lxw::ToQString(FGauge->LXCaption()); }
bool G::isCaptionVisible() const { return FGauge->LXCaptionOn(); }
QFont G::captionFont() const { return FCaptionFont ? *FCaptionFont : QGuiApplication::font(); }
int G::captionSpacing() const { return FGauge->LXCaptionSpace(); }
bool G::isPercentVisible() const { return FGauge->LXPercentOn(); }
QFont G::percentFont() const { return FPercentFont ? *FPercentFont : QGuiApplication::font(); }
int G::percentSpacing() const { return FGauge->LXPercentSpace(); }
G::Bevel G::innerBevel() const { return static_cast<Bevel>(FGauge->BevelInner()); }
G::Bevel G::outerBevel() const { return static_cast<Bevel>(FGauge->BevelOuter()); }
int G::bevelWidth() const { return FGauge->BevelWidth(); }
bool G::isSmooth() const { return FSmooth; }

void G::setMinimum(int v) {
    if (v >= maximum()) {
        if (v == INT_MAX) v = INT_MAX - 1;
        setMaximum(v + 1);
    }
    ApplyAndNotify(
        this, &G::minimum, [&] { FGauge->SetLXMinValue(v); }, &G::minimumChanged);
    Sync();
}

void G::setMaximum(int v) {
    if (v <= minimum()) {
        if (v == INT_MIN) v = INT_MIN + 1;
        setMinimum(v - 1);
    }
    ApplyAndNotify(
        this, &G::maximum, [&] { FGauge->SetLXMaxValue(v); }, &G::maximumChanged);
    Sync();
}

void G::setRange(int lo, int hi) {
    if (lo >= hi) return;
    if (lo < minimum()) {
        setMinimum(lo);
        setMaximum(hi);
    } else {
        setMaximum(hi);
        setMinimum(lo);
    }
}

void G::setValue(int v) {
    FGauge->SetLXValue(v);
    Sync();
}

void G::reset() { setValue(minimum()); }

void G::setLightCount(int v) {
    if (ApplyAndNotify(
            this, &G::lightCount, [&] { FGauge->SetLXNumLights(Clamp16(v)); }, &G::lightCountChanged))
        Resized();
}
void G::setLightLength(int v) {
    if (ApplyAndNotify(
            this, &G::lightLength, [&] { FGauge->SetLXLightLength(Clamp16(v)); }, &G::lightLengthChanged))
        Resized();
}
void G::setLightSpacing(int v) {
    if (ApplyAndNotify(
            this, &G::lightSpacing, [&] { FGauge->SetLXLightSpace(Clamp16(v)); }, &G::lightSpacingChanged))
        Resized();
}
void G::setLightShape(LightShape v) {
    if (ApplyAndNotify(
            this, &G::lightShape, [&] { FGauge->SetLXLightShape(Mapped(v, lx::lspArrow)); }, &G::lightShapeChanged))
        update();
}
void G::setLightStyle(LightStyle v) {
    if (ApplyAndNotify(
            this, &G::lightStyle, [&] { FGauge->SetLXLightStyle(Mapped(v, lx::lsNormal)); }, &G::lightStyleChanged))
        update();
}
void G::setCaptionStyle(LightStyle v) {
    if (ApplyAndNotify(
            this, &G::captionStyle, [&] { FGauge->SetLXCaptionStyle(Mapped(v, lx::lsNormal)); },
            &G::captionStyleChanged))
        Resized();
}
void G::setPercentStyle(LightStyle v) {
    if (ApplyAndNotify(
            this, &G::percentStyle, [&] { FGauge->SetLXPercentStyle(Mapped(v, lx::lsNormal)); },
            &G::percentStyleChanged))
        Resized();
}
void G::setOnColor(const QColor& c) {
    if (!c.isValid() || c == FOnColor) return;
    FOnColor = c;
    FollowColors();
    Q_EMIT onColorChanged(c);
}
void G::setOffColor(const QColor& c) {
    if (!c.isValid() || c == FOffColor) return;
    FOffColor = c;
    FollowColors();
    Q_EMIT offColorChanged(c);
}
void G::setBackgroundColor(const QColor& c) {
    if (!c.isValid()) return resetBackgroundColor();
    if (FBackground == c) return;
    const QColor before = backgroundColor();
    FBackground = c;
    FollowColors();
    if (c != before) Q_EMIT backgroundColorChanged(c);
}
void G::resetBackgroundColor() {
    if (!FBackground) return;
    const QColor before = *FBackground;
    FBackground.reset();
    FollowColors();
    if (backgroundColor() != before) Q_EMIT backgroundColorChanged(backgroundColor());
}
void G::setCaption(const QString& v) {
    if (ApplyAndNotify(
            this, &G::caption, [&] { FGauge->SetLXCaption(lxw::FromQString(v)); }, &G::captionChanged))
        Resized();
}
void G::setCaptionVisible(bool on) {
    if (ApplyAndNotify(
            this, &G::isCaptionVisible, [&] { FGauge->SetLXCaptionOn(on); }, &G::captionVisibleChanged))
        Resized();
}
void G::setCaptionFont(const QFont& font) {
    if (FCaptionFont && *FCaptionFont == font) return;
    const QFont before = captionFont();
    FCaptionFont = font;
    FollowFonts();
    if (font != before) Q_EMIT captionFontChanged(font);
}
void G::resetCaptionFont() {
    if (!FCaptionFont) return;
    const QFont before = *FCaptionFont;
    FCaptionFont.reset();
    FollowFonts();
    if (captionFont() != before) Q_EMIT captionFontChanged(captionFont());
}
void G::setCaptionSpacing(int v) {
    if (ApplyAndNotify(
            this, &G::captionSpacing, [&] { FGauge->SetLXCaptionSpace(Clamp16(v)); }, &G::captionSpacingChanged))
        Resized();
}
void G::setPercentVisible(bool on) {
    if (ApplyAndNotify(
            this, &G::isPercentVisible, [&] { FGauge->SetLXPercentOn(on); }, &G::percentVisibleChanged))
        Resized();
}
void G::setPercentFont(const QFont& font) {
    if (FPercentFont && *FPercentFont == font) return;
    const QFont before = percentFont();
    FPercentFont = font;
    FollowFonts();
    if (font != before) Q_EMIT percentFontChanged(font);
}
void G::resetPercentFont() {
    if (!FPercentFont) return;
    const QFont before = *FPercentFont;
    FPercentFont.reset();
    FollowFonts();
    if (percentFont() != before) Q_EMIT percentFontChanged(percentFont());
}
void G::setPercentSpacing(int v) {
    if (ApplyAndNotify(
            this, &G::percentSpacing, [&] { FGauge->SetLXPercentSpace(Clamp16(v)); }, &G::percentSpacingChanged))
        Resized();
}
void G::setInnerBevel(Bevel v) {
    if (ApplyAndNotify(
            this, &G::innerBevel, [&] { FGauge->SetBevelInner(Mapped(v, bvRaised)); }, &G::innerBevelChanged))
        Resized();
}
void G::setOuterBevel(Bevel v) {
    if (ApplyAndNotify(
            this, &G::outerBevel, [&] { FGauge->SetBevelOuter(Mapped(v, bvRaised)); }, &G::outerBevelChanged))
        Resized();
}
void G::setBevelWidth(int v) {
    if (ApplyAndNotify(
            this, &G::bevelWidth, [&] { FGauge->SetBevelWidth(Clamp16(v)); }, &G::bevelWidthChanged))
        Resized();
}
void G::setSmooth(bool on) {
    if (on == FSmooth) return;
    FSmooth = on;
    setAntialiasing(on);
    update();
    Q_EMIT smoothChanged(on);
}

void G::componentComplete() {
    QQuickPaintedItem::componentComplete();
    lxq::ShowToAssistiveTechnology(this, QAccessible::ProgressBar);
}

void G::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemEnabledHasChanged) FollowColors();
    if (change == ItemDevicePixelRatioHasChanged) update();
}

void G::paint(QPainter* painter) {
    // The gauge takes its own width; its height is the item's.
    FGauge->SetBounds(0, 0, Clamp16(static_cast<long long>(implicitWidth())),
                      Clamp16(static_cast<long long>(height())));
    lxq::PaintControl(*this, *FGauge, *painter, FSmooth);
}
