// SPDX-License-Identifier: MIT
#include "HostPeer.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <unordered_map>

#include "QtSurface.h"
#include "SmoothSurface.h"

namespace vcl {

namespace {
// Which control each host widget shows (assistive technology asks by widget).
std::unordered_map<const QWidget*, TControl*>& Hosted() {
    static auto* map = new std::unordered_map<const QWidget*, TControl*>;  // peers may outlive statics
    return *map;
}
// The innermost THostPalette alive; the outer ones hang from it through FPrevious.
const THostPalette* gHost = nullptr;
}  // namespace

// ---- THostPeer --------------------------------------------------------------------------

THostPeer::THostPeer(TControl* control, QWidget* widget) : TControlPeer(control, widget) { Hosted()[widget] = control; }

THostPeer::~THostPeer() {
    Hosted().erase(FWidget.data());
    // The widget belongs to the program; the base would free it.
    FWidget = nullptr;
}

// The lookup goes by the pointer alone, so a child or parent of a host widget gives nullptr.
TControl* THostPeer::HostedControl(const QWidget* widget) {
    const auto it = Hosted().find(widget);
    return it == Hosted().end() ? nullptr : it->second;
}

void THostPeer::Update() {
    if (!FQuiet) TControlPeer::Update();
}

void THostPeer::UpdateRect(const TRect& rect) {
    if (!FQuiet) TControlPeer::UpdateRect(rect);
}

// A control whose peer is of another kind, or that has none, leaves FPeer null, and the guard then
// does nothing. The earlier state is kept so that guards nest: the end of an inner one leaves the
// peer quiet for the outer one.
THostPeer::TQuiet::TQuiet(TControl* control) : FPeer(dynamic_cast<THostPeer*>(control->Peer())), FWas(false) {
    if (!FPeer) return;
    FWas = FPeer->FQuiet;
    FPeer->FQuiet = true;
}

THostPeer::TQuiet::~TQuiet() {
    if (FPeer) FPeer->FQuiet = FWas;
}

// ---- THostPalette -----------------------------------------------------------------------

QPalette::ColorGroup THostPalette::GroupOf(const QWidget& widget) {
    // Disabled is tested first, so a disabled widget in the active window still draws as disabled.
    if (!widget.isEnabled()) return QPalette::Disabled;
    return widget.isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

THostPalette::THostPalette(const QWidget& widget)
    : THostPalette(widget.palette(), widget.backgroundRole(), widget.foregroundRole(), GroupOf(widget)) {}

THostPalette::THostPalette(const QPalette& palette, QPalette::ColorRole background, QPalette::ColorRole foreground,
                           QPalette::ColorGroup current)
    : FPalette(palette), FPrevious(gHost) {
    // The palette made below is a new one each time: it is named by what it is made of.
    FKey.Palette = palette.cacheKey();
    // Each value has its own 8 bits, so different combinations give different keys. Window (10)
    // behind ButtonText (8) in the Disabled group (1) gives 10 + 2048 + 65536 = 67594.
    FKey.Host = static_cast<int>(background) | static_cast<int>(foreground) << 8 | static_cast<int>(current) << 16;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Both brushes are read before either is written: with Button as the foreground role,
        // writing the background first would change the text colour too.
        const QBrush back = FPalette.brush(group, background);
        const QBrush fore = FPalette.brush(group, foreground);
        FPalette.setBrush(group, QPalette::Button, back);
        FPalette.setBrush(group, QPalette::WindowText, fore);
    }
    FPalette.setCurrentColorGroup(current);
    gHost = this;
}

// Since this puts back what was in force at construction, palettes must end in the reverse order
// of their making, as locals in nested scopes do.
THostPalette::~THostPalette() { gHost = FPrevious; }

const QPalette* THostPalette::Current() { return gHost ? &gHost->FPalette : nullptr; }

const TPaletteKey* THostPalette::CurrentKey() { return gHost ? &gHost->FKey : nullptr; }

// ---- Painting ---------------------------------------------------------------------------

void PaintHosted(QWidget& widget, TControl& control, const QRegion& exposed, bool smooth) {
    // Declared first, so it covers both ways of painting and ends after everything else here.
    const THostPeer::TQuiet quiet(&control);
    if (smooth) {
        const THostPalette palette(widget);
        QPainter p(&widget);
        p.setClipRegion(exposed);
        TSmoothSurface surface(p);
        TDrawSurface* const before = control.DrawSurface();
        control.SetDrawSurface(&surface);
        Guarded([&] { control.PaintNow(); });
        // The surface lives only in this block, so the control must have its former one back
        // before the block ends.
        control.SetDrawSurface(before);
        return;
    }
    {
        // The host's palette is in force only while the backing image is brought up to date; the
        // finished pixels are drawn after it has ended.
        const THostPalette palette(widget);
        const QRegion rects = PaintedRects(exposed);
        Guarded([&] {
            for (const QRect& r : rects) TControlPeer::PaintExposed(&control, r);
        });
    }
    QPainter p(&widget);
    TControlPeer::DrawBackingImage(p, &control);
}

// ---- THostInput -------------------------------------------------------------------------

namespace {
// Where the event is, in the Integer coordinates the control's handlers take.
struct TMouseAt {
    Integer X;
    Integer Y;
};
TMouseAt At(const QMouseEvent* e) {
    // The position is relative to the widget and rounded to the nearest pixel, so 10.6 becomes 11.
    const QPoint pos = e->position().toPoint();
    return {Clamp16(pos.x()), Clamp16(pos.y())};
}
}  // namespace

void THostInput::Press(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) FClickPending = true;
    const TMouseAt at = At(e);
    Guarded([&] {
        FControl->MouseDown(MouseButtonOf(e->button()), ShiftStateOf(e->modifiers(), e->buttons()), at.X, at.Y);
    });
}

void THostInput::Release(QWidget& widget, QMouseEvent* e) {
    // The pending click is read and cleared before any handler runs, because after MouseUp this
    // object may no longer be there to ask.
    const bool click = e->button() == Qt::LeftButton && FClickPending;
    if (e->button() == Qt::LeftButton) FClickPending = false;
    const TMouseAt at = At(e);
    // A handler may free the widget, and the control with it.
    const QPointer<QWidget> alive(&widget);
    Guarded(
        [&] { FControl->MouseUp(MouseButtonOf(e->button()), ShiftStateOf(e->modifiers(), e->buttons()), at.X, at.Y); });
    if (!alive) return;
    // Click follows MouseUp, and only for a release inside the widget: in one 100 wide, a release
    // at x = 120 gives MouseUp alone.
    if (click && widget.rect().contains(e->position().toPoint())) Guarded([this] { FControl->Click(); });
}

// The handlers see MouseDown, MouseUp, Click, DblClick, MouseUp when the widget passes on Qt's
// usual press, release, double click and release.
void THostInput::DoubleClick(QMouseEvent* e) {
    // The release after a double click is no second click.
    if (e->button() == Qt::LeftButton) FClickPending = false;
    Guarded([this] { FControl->DblClick(); });
}

void THostInput::Move(QMouseEvent* e) {
    const TMouseAt at = At(e);
    Guarded([&] { FControl->MouseMove(ShiftStateOf(e->modifiers(), e->buttons()), at.X, at.Y); });
}

// Without a PopupMenu the request is refused at once, so the widget can pass it on.
bool THostInput::ContextMenu(QWidget& widget, QContextMenuEvent* e) {
    if (!FControl->PopupMenu()) return false;
    // Set before the menu opens, so that it already holds if the key press arrives while
    // ContextPopup is still running.
    FKeyMenuShown = e->reason() == QContextMenuEvent::Keyboard;
    // A keyboard request points at the widget's middle rather than the mouse.
    const QPoint at = e->reason() == QContextMenuEvent::Keyboard ? widget.rect().center() : e->pos();
    // Stays false unless ContextPopup returns true, so a call that does not complete counts as not
    // taken.
    bool shown = false;
    Guarded([&] { shown = FControl->ContextPopup(Clamp16(at.x()), Clamp16(at.y())); });
    return shown;
}

bool THostInput::Key(QWidget& widget, QKeyEvent* e) {
    if (!FControl->PopupMenu()) return false;
    // The keypad flag says only where the key sits, so it must not keep a menu key or Shift+F10
    // from matching.
    const auto modifiers = e->modifiers() & ~Qt::KeypadModifier;
    const bool menuKey = e->key() == Qt::Key_Menu && !modifiers;
    const bool shiftF10 = e->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier;
    // Any other key ends the wait for a menu key press, so a later one opens the menu again.
    if (!menuKey && !shiftF10) {
        FKeyMenuShown = false;
        return false;
    }
    // The context menu event has already shown the menu for this key. The press is taken without a
    // second menu, and clearing the flag lets the next press open one.
    if (menuKey && FKeyMenuShown) {
        FKeyMenuShown = false;
        return true;
    }
    const QPoint at = widget.rect().center();
    bool shown = false;
    Guarded([&] { shown = FControl->ContextPopup(Clamp16(at.x()), Clamp16(at.y())); });
    return shown;
}

}  // namespace vcl
