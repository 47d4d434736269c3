// SPDX-License-Identifier: MIT
#include "LXVertLabelItem.h"

#include <QGuiApplication>
#include <QPalette>

#include "QuickAccessible.h"
#include "QuickPaint.h"
#include "components/Lxverlbl.h"
#include "platform/qt/kit/QtConvert.h"
#include "platform/qt/kit/QtWidgetSet.h"
#include "widgets/Convert.h"
#include "widgets/Sizing.h"

using namespace vcl;
using lxw::ApplyAndNotify;
using L = LXVertLabelItem;

namespace {
L::Direction DirectionOf(lx::TLXDirection d) {
    switch (d) {
        case lx::drBackward: return L::Backward;
        case lx::drUp: return L::Up;
        case lx::drDown: return L::Down;
        default: return L::Forward;
    }
}
lx::TLXDirection DirectionOf(L::Direction d) {
    switch (d) {
        case L::Backward: return lx::drBackward;
        case L::Up: return lx::drUp;
        case L::Down: return lx::drDown;
        default: return lx::drForward;
    }
}
L::ShadowSide SideOf(lx::TLXShadowDirection s) { return s == lx::sdLeft ? L::Left : L::Right; }
lx::TLXShadowDirection SideOf(L::ShadowSide s) { return s == L::Left ? lx::sdLeft : lx::sdRight; }
L::Effect EffectOf(lx::TLX3DEffect e) {
    return e == lx::efRaised ? L::Raised : e == lx::efLowered ? L::Lowered : L::NoEffect;
}
lx::TLX3DEffect EffectOf(L::Effect e) {
    return e == L::Raised ? lx::efRaised : e == L::Lowered ? lx::efLowered : lx::efNormal;
}
// The label, made once the Qt widget set is the toolkit, through which it measures its
// text (a QML program registers none).
std::unique_ptr<lx::TLXVertLabel> NewLabel() {
    RegisterQtWidgetSet();
    return std::make_unique<lx::TLXVertLabel>(nullptr);
}

}  // namespace

LXVertLabelItem::LXVertLabelItem(QQuickItem* parent)
    : QQuickPaintedItem(parent), FLabel(NewLabel()), FFont(QGuiApplication::font()) {
    lxq::InstallQuickAccessibility();
    // Behind an opaque label lies the palette's window colour; its text is the window text.
    FLabel->SetColor(FromQColor(QGuiApplication::palette().color(QPalette::Window)));
    FLabel->Font()->SetColor(FromQColor(textColor()));
    FLabel->Font()->SetData(lxw::FromQFont(FFont, FLabel->Font()->Data()));
    Resized();
}

LXVertLabelItem::~LXVertLabelItem() = default;

void L::Resized() {
    const QSize size = lxw::VertLabelSize(*FLabel);
    setImplicitSize(size.width(), size.height());
    update();
}

QString L::text() const { return lxw::ToQString(FLabel->Caption()); }
L::Direction L::direction() const { return DirectionOf(FLabel->LXDirection()); }
bool L::hasShadow() const { return FLabel->LXShadow(); }
QColor L::shadowColor() const { return ToQColor(FLabel->LXShadowColor()); }
int L::shadowOffset() const { return FLabel->LXShadowOffset(); }
L::ShadowSide L::shadowSide() const { return SideOf(FLabel->LXShadowDirection()); }
L::Effect L::effect() const { return EffectOf(FLabel->LX3DEffect()); }
int L::squeeze() const { return FLabel->LXSqueeze(); }
QColor L::textColor() const {
    return FTextColor ? *FTextColor : QGuiApplication::palette().color(QPalette::WindowText);
}
bool L::isTransparent() const { return FLabel->Transparent(); }
QFont L::font() const { return FFont; }
bool L::isSmooth() const { return FSmooth; }

void L::setText(const QString& v) {
    if (ApplyAndNotify(
            this, &L::text, [&] { FLabel->SetCaption(lxw::FromQString(v)); }, &L::textChanged))
        Resized();
}
void L::setDirection(Direction v) {
    if (ApplyAndNotify(
            this, &L::direction, [&] { FLabel->SetLXDirection(DirectionOf(v)); }, &L::directionChanged))
        Resized();
}
void L::setShadow(bool on) {
    if (ApplyAndNotify(
            this, &L::hasShadow, [&] { FLabel->SetLXShadow(on); }, &L::shadowChanged))
        update();
}
void L::setShadowColor(const QColor& c) {
    if (!c.isValid()) return;
    if (ApplyAndNotify(
            this, &L::shadowColor, [&] { FLabel->SetLXShadowColor(FromQColor(c)); }, &L::shadowColorChanged))
        update();
}
void L::setShadowOffset(int v) {
    if (ApplyAndNotify(
            this, &L::shadowOffset, [&] { FLabel->SetLXShadowOffset(Clamp16(v)); }, &L::shadowOffsetChanged))
        update();
}
void L::setShadowSide(ShadowSide v) {
    if (ApplyAndNotify(
            this, &L::shadowSide, [&] { FLabel->SetLXShadowDirection(SideOf(v)); }, &L::shadowSideChanged))
        update();
}
void L::setEffect(Effect v) {
    if (ApplyAndNotify(
            this, &L::effect, [&] { FLabel->SetLX3DEffect(EffectOf(v)); }, &L::effectChanged))
        update();
}
void L::setSqueeze(int v) {
    if (ApplyAndNotify(
            this, &L::squeeze, [&] { FLabel->SetLXSqueeze(Clamp16(v)); }, &L::squeezeChanged))
        Resized();
}
void L::setTextColor(const QColor& c) {
    if (!c.isValid()) return resetTextColor();
    if (FTextColor == c) return;
    const QColor before = textColor();
    FTextColor = c;
    FLabel->Font()->SetColor(FromQColor(c));
    update();
    if (c != before) Q_EMIT textColorChanged(c);
}
void L::resetTextColor() {
    if (!FTextColor) return;
    const QColor before = *FTextColor;
    FTextColor.reset();
    FLabel->Font()->SetColor(FromQColor(textColor()));
    update();
    if (textColor() != before) Q_EMIT textColorChanged(textColor());
}
void L::setTransparent(bool on) {
    if (ApplyAndNotify(
            this, &L::isTransparent, [&] { FLabel->SetTransparent(on); }, &L::transparentChanged))
        update();
}
void L::setFont(const QFont& f) {
    if (f == FFont) return;
    FFont = f;
    FLabel->Font()->SetData(lxw::FromQFont(f.resolve(QGuiApplication::font()), FLabel->Font()->Data()));
    Resized();
    Q_EMIT fontChanged(f);
}
void L::setSmooth(bool on) {
    if (on == FSmooth) return;
    FSmooth = on;
    setAntialiasing(on);
    update();
    Q_EMIT smoothChanged(on);
}

void L::componentComplete() {
    QQuickPaintedItem::componentComplete();
    lxq::ShowToAssistiveTechnology(this, QAccessible::StaticText);
}

void L::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemEnabledHasChanged) {
        FLabel->SetEnabled(isEnabled());
        update();
    }
    if (change == ItemDevicePixelRatioHasChanged) update();
}

void L::paint(QPainter* painter) {
    const QSize size = lxw::VertLabelSize(*FLabel);
    FLabel->SetBounds(0, 0, Clamp16(size.width()), Clamp16(size.height()));
    // An opaque label's paint starts from its background, as the widget's image starts
    // from the area it erased.
    if (!isTransparent()) painter->fillRect(QRect(QPoint(), size), QGuiApplication::palette().color(QPalette::Window));
    lxq::PaintControl(*this, *FLabel, *painter, FSmooth);
}
