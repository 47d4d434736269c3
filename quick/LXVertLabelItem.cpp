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
#include "widgets/Faces.h"
#include "widgets/Sizing.h"

using namespace vcl;
using lxw::ApplyAndNotify;
using L = LXVertLabelItem;

namespace {
using F = LXVertLabelItem;
LX_VERTLABEL_ENUMS(LX_ENUM_CONVERSIONS)
using lxw::FromModel;
using lxw::ToModel;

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
    // Behind an opaque label lies the palette's window colour, which it paints in as its
    // clBtnFace; its text is the window text. Both resolve from the item's palette as the
    // label paints.
    FLabel->SetColor(clBtnFace);
    FLabel->Font()->SetColor(clWindowText);
    FLabel->Font()->SetData(lxw::FromQFont(FFont, FLabel->Font()->Data()));
    FReportedTextColor = textColor();
    Resized();
    connect(this, &QQuickItem::paletteChanged, this, &LXVertLabelItem::FollowPalette);
    lxq::FollowApplicationPalette(this);
}

void LXVertLabelItem::FollowPalette() {
    update();
    if (FTextColor) return;
    const QColor now = textColor();
    if (now == FReportedTextColor) return;
    FReportedTextColor = now;
    Q_EMIT textColorChanged(now);
}

LXVertLabelItem::~LXVertLabelItem() {
    // QQuickItem's destructor leaves its window and may announce a new palette then, when
    // this item is no longer one.
    disconnect(this, &QQuickItem::paletteChanged, this, &LXVertLabelItem::FollowPalette);
}

void L::Resized() {
    const QSize size = lxw::VertLabelSize(*FLabel);
    setImplicitSize(size.width(), size.height());
    update();
}

#define LX_MODEL (*FLabel)
#define LX_AFTER_Resize Resized();
#define LX_AFTER_Repaint update();
LX_VERTLABEL_PROPERTIES(LX_CHECK_ROW)
LX_VERTLABEL_PROPERTIES(LX_DEFINE_ROW)

QColor L::textColor() const { return FTextColor ? *FTextColor : lxq::ItemPalette(*this).color(QPalette::WindowText); }
QFont L::font() const { return FFont; }
bool L::isSmooth() const { return FSmooth; }

void L::setTextColor(const QColor& c) {
    if (!c.isValid()) return resetTextColor();
    if (FTextColor == c) return;
    FTextColor = c;
    FLabel->Font()->SetColor(FromQColor(c));
    update();
    if (c == FReportedTextColor) return;
    FReportedTextColor = c;
    Q_EMIT textColorChanged(c);
}
void L::resetTextColor() {
    if (!FTextColor) return;
    FTextColor.reset();
    FLabel->Font()->SetColor(clWindowText);
    FollowPalette();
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
    if (!isTransparent())
        painter->fillRect(QRect(QPoint(), size),
                          lxq::ItemPalette(*this).color(lxq::ItemGroup(*this), QPalette::Window));
    lxq::PaintControl(*this, *FLabel, *painter, FSmooth, QPalette::Window, QPalette::WindowText);
}
