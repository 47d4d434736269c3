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
#include "widgets/Faces.h"
#include "widgets/Sizing.h"

using namespace vcl;
using lxw::ApplyAndNotify;
using G = LXGaugeItem;

namespace {

// The gauge shown by an item: it tells the item when its value changed.
class TItemGauge : public lx::TLXGauge {
public:
    TItemGauge() : TLXGauge(nullptr) {}
    // Empty until the item assigns it, so a change made before then reaches nobody.
    std::function<void()> Changed;

protected:
    void Change() override {
        // The base class goes first, so the item reads the gauge after its own handling of the
        // change.
        TLXGauge::Change();
        // Calling an empty std::function throws, hence the test.
        if (Changed) Changed();
    }
};

using F = LXGaugeItem;
LX_GAUGE_ENUMS(LX_ENUM_CONVERSIONS)
using lxw::FromModel;
using lxw::ToModel;

// Averages the colour's grey level with each panel channel, so a disabled lamp fades towards the
// panel. On a (240, 240, 240) panel, green (0, 255, 0) has grey level 127 and becomes 183 in each
// channel, while red (255, 0, 0) has 87 and becomes 163, so lit and unlit lamps still differ. The
// result is opaque, whatever the alpha of c.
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
    // Taken before any property can alter the gauge; Resized passes it to GaugeSize on each later
    // measurement.
    FDefaultHeight = FGauge->Height();
    // The three snapshots must be filled before FollowFonts, which ends in Sync: that compares
    // against them and would otherwise report the gauge's starting state as a change.
    FLastValue = FGauge->LXValue();
    FLastLit = FGauge->LitCount();
    FLastPercent = FGauge->PercentDone();
    lxq::InstallQuickAccessibility();
    // FollowColors compares with this, and the invalid colour it starts with would count as a
    // change.
    FReportedBackground = backgroundColor();
    FollowColors();
    FollowFonts();
    // The item's palette follows its parent's, its window's and the application's.
    connect(this, &QQuickItem::paletteChanged, this, &LXGaugeItem::FollowColors);
    lxq::FollowApplicationPalette(this);
}

LXGaugeItem::~LXGaugeItem() {
    // QQuickItem's destructor leaves its window and may announce a new palette then, when
    // this item is no longer one.
    disconnect(this, &QQuickItem::paletteChanged, this, &LXGaugeItem::FollowColors);
}

// Compares the gauge with the last reported state and signals only the differences. A setter may
// arrive here twice, through the gauge's Changed hook and by its own call; the second pass finds
// nothing new to report.
void LXGaugeItem::Sync() {
    if (!FGauge) return;
    const int v = FGauge->LXValue(), lit = FGauge->LitCount(), percent = FGauge->PercentDone();
    if (v != FLastValue) {
        FLastValue = v;
        Q_EMIT valueChanged(v);
        QAccessibleValueChangeEvent event(this, v);
        QAccessible::updateAccessibility(&event);
    }
    // Tested apart from the value, because a new range can move the percentage while the value
    // stays put.
    if (percent != FLastPercent) {
        FLastPercent = percent;
        Q_EMIT textChanged();
    }
    if (lit != FLastLit) {
        FLastLit = lit;
        Q_EMIT litCountChanged();
    }
    // Unconditional, since callers also come here after changes that leave all three numbers
    // alone.
    update();
}

void LXGaugeItem::Resized() {
    const QSize size = lxw::GaugeSize(*FGauge, FDefaultHeight);
    setImplicitSize(size.width(), size.height());
    // Sync instead of a plain update(), as a property that alters the size may alter the lit count
    // too.
    Sync();
}

// Derives the gauge's colours from the item's settings, palette and enabled state. FOnColor and
// FOffColor keep what the caller gave; only the gauge receives greyed versions, so enabling the
// item again restores the lamps and onColor() never reports a grey.
void LXGaugeItem::FollowColors() {
    const QPalette palette = lxq::ItemPalette(*this);
    const bool enabled = isEnabled();
    const QColor panel = FBackground ? *FBackground : palette.color(QPalette::Disabled, QPalette::Button);
    FGauge->SetLXLightOnColor(FromQColor(enabled ? FOnColor : Greyed(FOnColor, panel)));
    FGauge->SetLXLightOffColor(FromQColor(enabled ? FOffColor : Greyed(FOffColor, panel)));
    // clBtnFace resolves from the item's palette as the gauge paints.
    FGauge->SetColor(FBackground ? FromQColor(*FBackground) : clBtnFace);
    FGauge->SetEnabled(enabled);
    update();
    const QColor now = backgroundColor();
    // A background that was set hides palette changes here, so only a visible difference is
    // signalled.
    if (now == FReportedBackground) return;
    FReportedBackground = now;
    Q_EMIT backgroundColorChanged(now);
}

void LXGaugeItem::FollowFonts() {
    const QFont base = QGuiApplication::font();
    auto give = [&](TFont* own, const std::optional<QFont>& set, bool caption) {
        // resolve() fills the attributes the caller's font leaves open from the application's
        // font, so a font with only a size set keeps the application's family.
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

// These macros must precede the table expansions below, which supply the accessors not written out
// in this file. LX_MODEL is the gauge they work on; the LX_AFTER_ macros are the follow-ups, where
// Resized() measures again and syncs, and update() only repaints.
#define LX_MODEL (*FGauge)
#define LX_AFTER_Resize Resized();
#define LX_AFTER_Repaint update();
LX_GAUGE_PROPERTIES(LX_CHECK_ROW)
LX_GAUGE_PROPERTIES(LX_DEFINE_ROW)

int G::minimum() const { return FGauge->LXMinValue(); }
int G::maximum() const { return FGauge->LXMaxValue(); }
int G::value() const { return FGauge->LXValue(); }
QString G::text() const { return QString::number(percentDone()) + u'%'; }
int G::percentDone() const { return FGauge->PercentDone(); }
int G::litCount() const { return FGauge->LitCount(); }
QColor G::onColor() const { return FOnColor; }
QColor G::offColor() const { return FOffColor; }
QColor G::backgroundColor() const {
    // Without a colour of its own the item answers from the palette at each call, so the result
    // can change with no setter involved.
    return FBackground ? *FBackground : lxq::ItemPalette(*this).color(QPalette::Button);
}
QFont G::captionFont() const { return FCaptionFont ? *FCaptionFont : QGuiApplication::font(); }
QFont G::percentFont() const { return FPercentFont ? *FPercentFont : QGuiApplication::font(); }
bool G::isSmooth() const { return FSmooth; }

void G::setMinimum(int v) {
    // Moves the maximum first, so the range is never empty. With 0..100, setMinimum(100) makes the
    // maximum 101 and then the minimum 100; the nested setMaximum sees 101 above the old minimum
    // and does not call back.
    if (v >= maximum()) {
        // v + 1 would overflow, so the highest possible minimum is INT_MAX - 1.
        if (v == INT_MAX) v = INT_MAX - 1;
        setMaximum(v + 1);
    }
    ApplyAndNotify(
        this, &G::minimum, [&] { FGauge->SetLXMinValue(v); }, &G::minimumChanged);
    // A new end can clamp the value and shift the percentage.
    Sync();
}

void G::setMaximum(int v) {
    // The mirror of setMinimum: with 50..100, setMaximum(20) first makes the minimum 19.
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
    // The order keeps either setter from pushing the other end. Going from 0..100 to 200..300, the
    // maximum moves first; starting with the minimum would drag the maximum to 201 and signal that
    // passing value.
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

void G::setOnColor(const QColor& c) {
    if (!c.isValid() || c == FOnColor) return;
    FOnColor = c;
    // Goes through FollowColors so that a colour set on a disabled item is greyed as well.
    FollowColors();
    Q_EMIT onColorChanged(c);
}
void G::setOffColor(const QColor& c) {
    if (!c.isValid() || c == FOffColor) return;
    FOffColor = c;
    FollowColors();
    Q_EMIT offColorChanged(c);
}
// FollowColors reports the colour when it changed.
void G::setBackgroundColor(const QColor& c) {
    if (!c.isValid()) return resetBackgroundColor();
    // An unset background equals no colour, so setting the palette's current colour still pins it,
    // though FollowColors then has no change to signal.
    if (FBackground == c) return;
    FBackground = c;
    FollowColors();
}
void G::resetBackgroundColor() {
    if (!FBackground) return;
    FBackground.reset();
    FollowColors();
}
void G::setCaptionFont(const QFont& font) {
    if (FCaptionFont && *FCaptionFont == font) return;
    // What observers saw so far, which is the application's font if none was set. Setting that
    // same font pins it without a signal.
    const QFont before = captionFont();
    FCaptionFont = font;
    FollowFonts();
    if (font != before) Q_EMIT captionFontChanged(font);
}
void G::resetCaptionFont() {
    if (!FCaptionFont) return;
    // A copy, because the reset destroys the stored font.
    const QFont before = *FCaptionFont;
    FCaptionFont.reset();
    FollowFonts();
    if (captionFont() != before) Q_EMIT captionFontChanged(captionFont());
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
void G::setSmooth(bool on) {
    if (on == FSmooth) return;
    FSmooth = on;
    setAntialiasing(on);
    update();
    Q_EMIT smoothChanged(on);
}

void G::componentComplete() {
    QQuickPaintedItem::componentComplete();
    // Done here because QML calls componentComplete once the item's initial properties are set.
    lxq::ShowToAssistiveTechnology(this, QAccessible::ProgressBar);
}

void G::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickPaintedItem::itemChange(change, data);
    // The enabled state also changes with a parent item's, and the lamp colours depend on it.
    if (change == ItemEnabledHasChanged) FollowColors();
    // Unless smooth, the gauge is drawn into an image sized by this ratio.
    if (change == ItemDevicePixelRatioHasChanged) update();
}

// The bounds are set at each paint, which is where the item's height reaches the gauge. An item
// stretched wider than its implicit width shows the gauge at its left edge.
void G::paint(QPainter* painter) {
    // The gauge takes its own width; its height is the item's.
    FGauge->SetBounds(0, 0, Clamp16(static_cast<long long>(implicitWidth())),
                      Clamp16(static_cast<long long>(height())));
    lxq::PaintControl(*this, *FGauge, *painter, FSmooth, QPalette::Button, QPalette::ButtonText);
}
