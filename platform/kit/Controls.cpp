// SPDX-License-Identifier: MIT
#include "Controls.h"

#include <algorithm>

#include "Recording.h"
#include "SysUtils.h"
#include "WidgetSet.h"

namespace vcl {

// What a control drawn by its own code paints on: the toolkit's backing store, or without
// a toolkit a recording surface (the model's paints run and measure all the same).
struct TControlPrivate {
    // Null when no widget set was in place as the canvas was enabled; each call below then falls
    // back to Recording.
    std::unique_ptr<TWSBackingStore> Backing;
    TRecordingSurface Recording;
    // For drawing outside a paint: CanvasNeeded calls this and never calls End after it.
    // BeginPaint, used by PaintNow, is the one that End closes.
    TDrawSurface* BeginDrawing(const TControl& c, bool opaque) {
        return Backing ? Backing->BeginDrawing(c, opaque) : &Recording;
    }
    TDrawSurface* BeginPaint(const TControl& c, bool opaque) {
        return Backing ? Backing->BeginPaint(c, opaque) : &Recording;
    }
    void End() {
        if (Backing) Backing->End();
    }
};

// A control's canvas checks before every operation that the control may draw.
class TControlCanvas : public TCanvas {
public:
    explicit TControlCanvas(TControl* control) : FControl(control) {}

protected:
    // Also runs for operations inside Paint, where CanvasNeeded returns at once because PaintNow
    // has already set the surface.
    void RequireSurface() override { FControl->CanvasNeeded(); }

private:
    TControl* FControl;
};

namespace {
// While set, it wins over both the peer's own surface and the screen's. Not owned here, so it must
// outlive its use or be reset to nullptr.
TDrawSurface* gMeasuringSurface = nullptr;

TDrawSurface* DefaultMeasuringSurface() {
    if (TWidgetSet* ws = WidgetSet())
        if (TDrawSurface* screen = ws->ScreenSurface()) return screen;
    static TRecordingSurface fixed;  // no toolkit: fixed metrics
    return &fixed;
}
}  // namespace

TDrawSurface* MeasuringSurface() { return gMeasuringSurface ? gMeasuringSurface : DefaultMeasuringSurface(); }

// Falls through in order: the replacement, the surface of the control's peer, then the screen or
// the fixed metrics. A peer may answer nullptr, and a null control is accepted.
TDrawSurface* MeasuringSurface(const TControl* control) {
    if (gMeasuringSurface) return gMeasuringSurface;
    if (control && control->Peer())
        if (TDrawSurface* own = control->Peer()->MeasuringSurface()) return own;
    return DefaultMeasuringSurface();
}
void SetMeasuringSurface(TDrawSurface* surface) { gMeasuringSurface = surface; }

// ---- TControl ---------------------------------------------------------------------------

TControl::TControl(TComponent* owner) : TComponent(owner), FFont(std::make_unique<TFont>()) {
    // The lambda holds a bare this, so the destructor has to clear it before the control goes.
    FFont->OnChange = [this] { FontAttributesChanged(); };
}

TControl::~TControl() {
    // Cut first, so that no font change can call into a control that is half destroyed. The peer
    // goes next, while the fields it mirrors still exist.
    FFont->OnChange = nullptr;
    FPeer.reset();
    if (FParent) FParent->RemoveControl(this);
    FParent = nullptr;
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    // Walks from the new parent up to the root before anything is changed. With A holding B and B
    // holding C, A.SetParent(C) visits C, B, then A itself and throws, leaving the tree as it was.
    for (TControl* p = parent; p; p = p->FParent)
        if (p == this) throw EInvalidOperation("A control cannot have itself or its child as its parent");
    if (FParent) FParent->RemoveControl(this);
    FParent = parent;
    // Leaving a parent drops only the peer. Colour, font and hint setting keep the values last
    // taken from the old parent.
    if (!parent) {
        DestroyHandle();
        return;
    }
    parent->InsertControl(this);
    // Inherited attributes are taken before a peer is made below, so that a new peer's SyncAll
    // already sees them.
    ParentFontChanged();
    ParentColorChanged();
    ParentShowHintChanged();
    // A peer may exist only along with the parent's: an existing one moves over or a missing one
    // is made. Under a parent without a peer it is dropped, to be made again when the parent's
    // handles are.
    if (parent->HandleAllocated()) {
        if (FPeer)
            FPeer->SyncParent();
        else
            HandleNeeded();
    } else if (FPeer) {
        DestroyHandle();
    }
}

void TControl::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    // Worked out before the fields are overwritten. A mere move, say from (0, 0, 65, 17) to (10,
    // 0, 65, 17), reaches the peer but neither repaints nor calls BoundsChanged.
    const bool resized = width != FWidth || height != FHeight;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    if (FPeer) FPeer->SyncBounds();
    if (resized) {
        Invalidate();
        BoundsChanged();
    }
}

TRect TControl::ClientRect() const { return TRect{0, 0, FWidth, FHeight}; }

void TControl::SetVisible(bool v) {
    if (v == FVisible) return;
    FVisible = v;
    // Only a control without a parent makes its peer here; a child gets its own through SetParent
    // or the parent's HandleNeeded.
    if (v && !FPeer && !FParent) HandleNeeded();  // showing a window creates it
    if (FPeer) FPeer->SyncVisible();
}

void TControl::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    if (FPeer) FPeer->SyncEnabled();
    Invalidate();
}

void TControl::SetColor(TColor color) {
    // Setting the colour it already has still counts while ParentColor is on: the control must
    // stop following its parent, though nothing needs repainting.
    if (color == FColor && !FParentColor) return;
    FParentColor = false;
    if (color == FColor) return;
    FColor = color;
    ColorChanged();
}

void TControl::SetParentColor(bool v) {
    if (v == FParentColor) return;
    FParentColor = v;
    // Switching on takes the parent's colour at once; switching off keeps the current one.
    if (v) ParentColorChanged();
}

void TControl::ParentColorChanged() {
    // Stops the descent from TWinControl::ColorChanged at a child that has its own colour or
    // already shows the parent's.
    if (!FParentColor || !FParent || FParent->Color() == FColor) return;
    FColor = FParent->Color();
    ColorChanged();
}

void TControl::SetParentFont(bool v) {
    if (v == FParentFont) return;
    FParentFont = v;
    if (v) ParentFontChanged();
}

void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    // Tells FontAttributesChanged that the change comes from the parent. Without it the copy would
    // look like a direct edit and switch ParentFont off. It is cleared on the exception path too,
    // or later direct edits would be taken for inherited ones.
    FFontFromParent = true;
    try {
        FFont->Assign(FParent->Font());
    } catch (...) {
        FFontFromParent = false;
        throw;
    }
    FFontFromParent = false;
}

void TControl::FontAttributesChanged() {
    // Any direct edit of the font, even of one attribute through Font(), ends the following of the
    // parent's font.
    if (!FFontFromParent) FParentFont = false;
    FontChanged();
}

void TControl::SetShowHint(bool v) {
    FParentShowHint = false;
    FShowHint = v;
}

void TControl::SetParentShowHint(bool v) {
    if (v == FParentShowHint) return;
    FParentShowHint = v;
    if (v) ParentShowHintChanged();
}

void TControl::ParentShowHintChanged() {
    if (FParentShowHint && FParent) FShowHint = FParent->ShowHint();
}

void TControl::SetHint(const String& v) { FHint = ValidUtf8(v); }

void TControl::SetCaption(const String& text) {
    String capped = ShortString(text);
    // Compared after the cap, so a text that differs only in the part cut off counts as no change.
    if (capped == FCaption) return;
    FCaption = std::move(capped);
    TextChanged();
}

void TControl::FontChanged() {
    if (FPeer) FPeer->SyncFont();
    Invalidate();
}

void TControl::ColorChanged() {
    if (FPeer) FPeer->SyncColor();
    Invalidate();
}

void TControl::TextChanged() {
    if (FPeer) FPeer->SyncText();
    Invalidate();
}

void TControl::Invalidate() {
    // Without a peer there is nothing on screen to refresh; a peer made later gets the whole state
    // from SyncAll.
    if (FPeer) FPeer->Update();
}

void TControl::InvalidateRect(const TRect& rect) {
    if (FPeer) FPeer->UpdateRect(rect);
}

TAccessibleInfo TControl::AccessibleInfo() const {
    TAccessibleInfo info;
    info.Name = FCaption.empty() ? FHint : FCaption;
    return info;
}

void TControl::EnableCanvas() {
    // FCanvas and FPrivate are made together and only here, so code that has seen a canvas may use
    // FPrivate without a check.
    if (FCanvas) return;
    FCanvas = std::make_unique<TControlCanvas>(this);
    FPrivate = std::make_unique<TControlPrivate>();
    // The widget set is asked once. A control built before one is in place keeps drawing on its
    // recording surface.
    if (TWidgetSet* ws = WidgetSet()) FPrivate->Backing = ws->CreateBackingStore();
}

TWSBackingStore* TControl::BackingStore() const { return FPrivate ? FPrivate->Backing.get() : nullptr; }

TCanvas* TControl::Canvas() { return FCanvas.get(); }

void TControl::SetDrawSurface(TDrawSurface* surface) {
    FSurfaceOverride = surface;
    if (FCanvas) FCanvas->SetSurface(surface);
}

void TControl::CanvasNeeded() {
    // During PaintNow the surface is already chosen; opening another here would break the paint in
    // progress.
    if (FPainting) return;
    // Checked before the override, so a graphic control without a parent throws even when a test
    // surface is set.
    if (FNeedsParentToDraw && !FParent) throw EInvalidOperation(Format("Control '%s' has no parent window", {Name()}));
    if (FSurfaceOverride) {
        FCanvas->SetSurface(FSurfaceOverride);
        return;
    }
    FCanvas->SetSurface(FPrivate->BeginDrawing(*this, FOpaque));
    if (FPeer) FPeer->Update();  // what was drawn shows at the next paint of the widget
}

void TControl::PaintNow() {
    // A paint asked for from within Paint is dropped, not nested.
    if (!FCanvas || FPainting) return;
    if (FSurfaceOverride) {
        FCanvas->SetSurface(FSurfaceOverride);
    } else {
        // Done before FPainting is set: if BeginPaint throws, the control is not left marked as
        // painting.
        FCanvas->SetSurface(FPrivate->BeginPaint(*this, FOpaque));
    }
    FPainting = true;
    // A destructor does the closing so that it also happens when Paint throws; otherwise FPainting
    // would stay set and block every later paint.
    struct Reset {
        TControl* c;
        ~Reset() {
            c->FPainting = false;
            // With an override BeginPaint was not called, so there is nothing to end, and the
            // canvas keeps that surface.
            if (c->FSurfaceOverride) return;
            c->FPrivate->End();
            // The backing store may let its surface go between paints.
            c->FCanvas->SetSurface(nullptr);
        }
    } reset{this};
    Paint();
}

// The accessor hands back a shared empty event while none is stored, so these calls need no check
// for missing event storage.
void TControl::Click() { OnClick()(this); }
void TControl::DblClick() { OnDblClick()(this); }
void TControl::MouseDown(TMouseButton b, TShiftState s, Integer x, Integer y) { OnMouseDown()(this, b, s, x, y); }
void TControl::MouseUp(TMouseButton b, TShiftState s, Integer x, Integer y) { OnMouseUp()(this, b, s, x, y); }
void TControl::MouseMove(TShiftState s, Integer x, Integer y) { OnMouseMove()(this, s, x, y); }

void TControl::SetPopupMenu(TContextMenu* menu) {
    if (menu == FPopupMenu) return;
    FPopupMenu = menu;
    // Asks the menu to report its end; Notification then clears the pointer, which would otherwise
    // dangle.
    if (menu) menu->FreeNotification(this);
    if (FPeer) FPeer->SyncPopupMenu();
}

void TControl::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FPopupMenu) FPopupMenu = nullptr;
}

bool TControl::ContextPopup(Integer x, Integer y) {
    // A disabled control shows no menu; false tells the caller that nothing was shown.
    if (!FPopupMenu || !FEnabled) return false;
    FPopupMenu->PopupFor(this, x, y);
    return true;
}

TComponent* TControl::ParentComponent() const { return FParent; }

const TControlClass& TControl::StaticControlClass() {
    static const TControlClass info{"TControl", nullptr};
    return info;
}

// The peer the widget set's class for this control's class makes; none when the widget set
// serves neither the class nor any of its ancestors (the control then runs without one).
TWSControl* TControl::CreatePeer() {
    // Uses WidgetSet() unchecked: callers must have made sure there is one, as HandleNeeded does.
    const TWSControlClass* wsClass = WidgetSet()->ControlClassFor(ControlClass());
    // Gives up ownership; the caller must take the raw pointer, as HandleNeeded does by storing it
    // in FPeer.
    return wsClass ? wsClass->CreatePeer(*this).release() : nullptr;
}

void TControl::HandleNeeded() {
    if (FPeer || !WidgetSet()) return;  // without a toolkit the model runs alone
    // A parent that is making its children's peers now (its own class unserved, so it has
    // none) is not asked again.
    if (FParent && !FParent->HandleAllocated() && !FParent->FMakingHandles) {
        FParent->HandleNeeded();  // creates the peers of its children, this one among them
        if (FPeer) return;
    }
    FPeer.reset(CreatePeer());
    // Setters that ran without a peer only stored their values; this hands them all over.
    if (FPeer) FPeer->SyncAll();
}

void TControl::DestroyHandle() { FPeer.reset(); }

// ---- TWinControl ------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// Each deleted child takes itself out of FControls through ~TControl, and that is what ends the
// loop. Children are deleted here whoever their owner is.
TWinControl::~TWinControl() {
    // Children go before the window that holds them; those this control owns leave
    // without a search of its names.
    BeginDestroying();
    while (!FControls.empty()) delete FControls.back();
}

void TWinControl::InsertControl(TControl* control) {
    FControls.push_back(control);
    if (auto* win = dynamic_cast<TWinControl*>(control)) {
        FTabList.push_back(win);
        // RemoveControl goes by this flag because it may be called from ~TControl, where the
        // windowed part is gone and a dynamic_cast to TWinControl would fail.
        control->FInTabList = true;
        // A control without a widget takes no part in the widgets' tab chain yet.
        if (win->Peer()) SyncTabOrder();
    }
}

namespace {
// Controls mostly leave the last first (a window frees its children so): the search
// starts at the end.
template <class List, class T>
void EraseFromEnd(List& list, T* item) {
    auto it = std::find(list.rbegin(), list.rend(), item);
    // A reverse iterator's base() lies one past its element, hence the extra step. In {a, b, c}
    // with b found, it.base() is at c and std::next(it).base() is at b. An item not in the list is
    // ignored.
    if (it != list.rend()) list.erase(std::next(it).base());
}
}  // namespace

void TWinControl::RemoveControl(TControl* control) {
    EraseFromEnd(FControls, control);
    if (control->FInTabList) EraseFromEnd(FTabList, control);
    control->FInTabList = false;
}

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    const auto& list = Parent()->FTabList;
    // The place it had when last asked is tried first, so that asking every child of a
    // window in turn does not search the list for each.
    if (FTabHint >= 0 && FTabHint < static_cast<int>(list.size()) && list[static_cast<size_t>(FTabHint)] == this)
        return FTabHint;
    auto it = std::find(list.begin(), list.end(), this);
    // A stale hint does no harm: it is used only after the list confirms that this control stands
    // there, and otherwise costs one search.
    FTabHint = it == list.end() ? -1 : static_cast<int>(it - list.begin());
    return FTabHint;
}

void TWinControl::SetTabOrder(int order) {
    if (!Parent()) return;
    auto& list = Parent()->FTabList;
    const int count = static_cast<int>(list.size());
    // Anything out of range means last: among four children both -1 and 9 become 3. An empty list
    // gives -1, which the next check must not use as an index.
    if (order < 0 || order >= count) order = count - 1;
    if (order >= 0 && list[static_cast<size_t>(order)] == this) return;  // already there
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The order is the final place, counted after the removal. Moving A to 2 in A, B, C, D gives
    // B, C, D and then B, C, A, D; the last place is the end of the shortened list, which insert
    // accepts.
    list.insert(list.begin() + order, this);
    Parent()->SyncTabOrder();
}

void TWinControl::SetTabStop(bool v) {
    if (v == FTabStop) return;
    FTabStop = v;
    if (Peer()) Peer()->SyncAll();
}

void TWinControl::SyncTabOrder() {
    TWSControl* previous = nullptr;
    for (TWinControl* c : FTabList) {
        // Children without a window are passed over without breaking the chain: with A, B, C and
        // no window for B, C is placed after A.
        if (!c->Peer() || !c->Peer()->HasWindow()) continue;
        if (previous) c->Peer()->TabAfter(previous);
        previous = c->Peer();
    }
}

bool TWinControl::Focused() const { return Peer() && Peer()->Focused(); }

void TWinControl::SetFocus() {
    // The peer may still be missing afterwards, without a toolkit or with an unserved class, and
    // the focus request is then dropped.
    HandleNeeded();
    if (Peer()) Peer()->SetFocus();
}

void TWinControl::DoEnter() { OnEnter()(this); }
void TWinControl::DoExit() { OnExit()(this); }

void TWinControl::HandleNeeded() {
    // The flag stops recursion. Asking the parent for its handle makes the parent go through its
    // children, this one included; that inner call returns here, and this control makes its own
    // peer once the parent's call is over.
    if (Peer() || !WidgetSet() || FMakingHandles) return;
    FMakingHandles = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{FMakingHandles};
    // Its own peer comes first so that the children find a parent to attach to. If the class is
    // unserved, the flag keeps them from asking this control again.
    TControl::HandleNeeded();
    for (TControl* c : FControls) c->HandleNeeded();
    // Has to wait for the loop: a child without a peer has no place in the chain.
    SyncTabOrder();
}

void TWinControl::DestroyHandle() {
    // Children's peers go before the one that holds them, each windowed child clearing its own
    // subtree first.
    for (TControl* c : FControls) c->DestroyHandle();
    TControl::DestroyHandle();
}

void TWinControl::FontChanged() {
    TControl::FontChanged();
    // Reaches grandchildren too: a child's font reports the change, which runs that child's own
    // FontChanged. Children with ParentFont off return at once.
    for (TControl* c : FControls) c->ParentFontChanged();
}

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    for (TControl* c : FControls) c->ParentColorChanged();
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) { EnableCanvas(); }

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {
    EnableCanvas();
    // Makes CanvasNeeded throw while there is no parent; a custom control has its own window and
    // may draw without one.
    FNeedsParentToDraw = true;
}

// ---- TCustomPanel -----------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 185, 41);
    // Also turns ParentColor off, so a panel does not take its parent's colour unless told to.
    SetColor(clBtnFace);
}

void TCustomPanel::SetBevelInner(TPanelBevel v) {
    if (v == FBevelInner) return;
    FBevelInner = v;
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TPanelBevel v) {
    if (v == FBevelOuter) return;
    FBevelOuter = v;
    Invalidate();
}

void TCustomPanel::SetBevelWidth(Integer v) {
    if (v == FBevelWidth || v < 1) return;
    FBevelWidth = v;
    Invalidate();
}

void TCustomPanel::SetBorderWidth(Integer v) {
    if (v == FBorderWidth || v < 0) return;
    FBorderWidth = v;
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle v) {
    if (v == FBorderStyle) return;
    FBorderStyle = v;
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment v) {
    if (v == FAlignment) return;
    FAlignment = v;
    Invalidate();
}

// Called by SetBounds only when the size changed, after the new bounds are stored and the peer has
// them.
void TCustomPanel::BoundsChanged() { OnResize()(this); }

void TCustomPanel::Paint() {
    TCanvas& c = *Canvas();
    // Works from the outside in: each Frame3D draws one ring and shrinks this rectangle by its
    // width. A default panel of 185 by 41 with one raised bevel of 1 is left with (1, 1, 184, 40)
    // for background and caption.
    TRect rect = ClientRect();
    // Raised is light above and dark below; lowered swaps the two.
    auto bevel = [&](TPanelBevel b) {
        const TColor top = b == bvLowered ? clBtnShadow : clBtnHighlight;
        const TColor bottom = b == bvLowered ? clBtnHighlight : clBtnShadow;
        Frame3D(c, rect, top, bottom, BevelWidth());
    };
    if (FBorderStyle == bsSingle) Frame3D(c, rect, clBlack, clBlack, 1);
    if (FBevelOuter != bvNone) bevel(FBevelOuter);
    Frame3D(c, rect, Color(), Color(), FBorderWidth);
    if (FBevelInner != bvNone) bevel(FBevelInner);
    c.Brush()->SetColor(Color());
    c.FillRect(rect);
    // A clear brush keeps the text from painting a background box of its own.
    c.Brush()->SetStyle(bsClear);
    c.SetFont(Font());
    if (!Caption().empty()) {
        const TPoint size = c.TextExtent(Caption());
        int x = rect.Left;
        // In the default panel a caption 60 wide starts at 1 + (183 - 60) / 2 = 62. A caption
        // wider than the rectangle gets an offset below zero and sticks out on both sides.
        if (FAlignment == taCenter) x = rect.Left + (rect.Width() - size.X) / 2;
        if (FAlignment == taRightJustify) x = rect.Right - size.X;
        c.TextOut(x, rect.Top + (rect.Height() - size.Y) / 2, Caption());
    }
}

// ---- TCustomLabel -----------------------------------------------------------------------

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 17);
    SetOpaque(true);
}

void TCustomLabel::SetAutoSize(bool v) {
    if (v == FAutoSize) return;
    FAutoSize = v;
    AdjustBounds();
}

void TCustomLabel::SetWordWrap(bool v) {
    if (v == FWordWrap) return;
    FWordWrap = v;
    AdjustBounds();
    // Needed besides AdjustBounds, which repaints only when the size changes and does nothing with
    // AutoSize off.
    Invalidate();
}

void TCustomLabel::SetTransparent(bool v) {
    if (v == Transparent()) return;
    SetOpaque(!v);
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool v) {
    if (v == FShowAccelChar) return;
    FShowAccelChar = v;
    if (Peer()) Peer()->SyncText();  // the accelerator comes or goes
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetAlignment(TAlignment v) {
    if (v == FAlignment) return;
    FAlignment = v;
    Invalidate();
}

String TCustomLabel::DisplayText() const {
    if (!FShowAccelChar) return Caption();
    String out;
    const String& s = Caption();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            // "A&&B &C" comes out as "A&B C"; a lone "&" at the very end simply disappears. Going
            // byte by byte is sound in UTF-8, where "&" never occurs inside a longer character.
            if (i + 1 < s.size() && s[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

String TCustomLabel::AccelChar(size_t* at) const {
    if (!FShowAccelChar) return {};
    const String& s = Caption();
    size_t shown = 0;  // bytes of the display text before position i
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') {
            ++shown;
            continue;
        }
        // Must count as DisplayText does, or the offset drifts. In "A&&B &C" the pair counts as
        // one byte, so C is reported at 4, its place in "A&B C".
        if (i + 1 < s.size() && s[i + 1] == '&') {
            ++shown;
            ++i;
            continue;
        }
        if (i + 1 >= s.size()) break;
        // Takes a whole visible character, which can be several bytes long, and not just the next
        // byte.
        const std::vector<String> rest = Graphemes(s.substr(i + 1));
        if (rest.empty()) break;
        // Written only when an accelerator is found; otherwise the caller's value stays. The first
        // single "&" wins.
        if (at) *at = shown;
        return rest.front();
    }
    return {};
}

TAccessibleInfo TCustomLabel::AccessibleInfo() const {
    TAccessibleInfo info;
    info.Role = TAccessibleRole::Label;
    info.Text = DisplayText();
    info.Name = info.Text;
    return info;
}

void TCustomLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
}

void TCustomLabel::TextChanged() {
    TGraphicControl::TextChanged();
    AdjustBounds();
}

void TCustomLabel::Loaded() {
    // The base call comes first because AdjustBounds does nothing while the control still counts
    // as loading.
    TGraphicControl::Loaded();
    AdjustBounds();
}

namespace {
// Splits text into the lines the label shows: at line breaks, and with wrap at word
// boundaries so that each line fits into width where a word allows it.
std::vector<String> LabelLines(TCanvas& c, const String& text, bool wrap, int width) {
    std::vector<String> lines;
    String line;
    auto flushWords = [&](const String& para) {
        if (!wrap) {
            lines.push_back(para);
            return;
        }
        String current;
        size_t i = 0;
        // The test includes the end, so an empty paragraph still gives one empty line and a
        // trailing space is kept as an empty last word.
        while (i <= para.size()) {
            size_t j = para.find(' ', i);
            if (j == String::npos) j = para.size();
            String word = para.substr(i, j - i);
            String candidate = current.empty() ? word : current + " " + word;
            // A word too wide on its own is kept whole on its line. At width 8 and one unit per
            // character, "one two three" gives "one two" (7) and then "three", as all three words
            // would take 13.
            if (!current.empty() && c.TextWidth(candidate) > width) {
                lines.push_back(current);
                current = word;
            } else {
                current = candidate;
            }
            i = j + 1;
        }
        lines.push_back(current);
    };
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        String para = text.substr(start, nl == String::npos ? String::npos : nl - start);
        // Text with CR LF line ends would otherwise keep the CR in the measured and drawn line.
        if (!para.empty() && para.back() == '\r') para.pop_back();
        flushWords(para);
        // Tested after the paragraph is added, so text that ends in a line break gets a last empty
        // line.
        if (nl == String::npos) break;
        start = nl + 1;
    }
    return lines;
}
}  // namespace

void TCustomLabel::AdjustBounds() {
    if (Loading() || !FAutoSize) return;
    // A canvas of its own, because measuring on the control's would open its drawing surface, and
    // that throws for a label without a parent.
    TCanvas measure;
    measure.SetSurface(DrawSurface() ? DrawSurface() : MeasuringSurface(this));
    measure.SetFont(Font());
    String text = DisplayText();
    if (text.empty()) text.assign(1, ' ');  // an empty caption measures one blank
    // Wrapped text is wrapped again at the width it gave, until the lines settle, so that
    // the size reached is one the same text gives again at that width. (A tab's width
    // depends on where it stands, so words that did not fit side by side may fit into
    // the width of the widest line.) Lines only ever merge, so this ends.
    int w = 0, h = 0;
    int wrapAt = Width();
    size_t lineCount = SIZE_MAX;
    while (true) {
        const std::vector<String> lines = LabelLines(measure, text, FWordWrap, wrapAt);
        // No fewer lines than before means the wrapping has settled; w and h keep the previous
        // pass. From width 65 with a widest line of 50, the second pass wraps at 50 and ends here
        // if the count is the same.
        if (lines.size() >= lineCount) break;
        lineCount = lines.size();
        w = h = 0;
        for (const String& line : lines) {
            const TPoint e = measure.TextExtent(line);
            w = std::max(w, e.X);
            h += e.Y;
        }
        if (!FWordWrap || w == wrapAt) break;
        wrapAt = w;
    }
    // The right edge stays where it is, as far as the width the label can take allows.
    const Integer width = Clamp16(w);
    Integer x = Left();
    // A label at 100, 65 wide, that shrinks to 40 moves to 125, so its right edge stays at 165.
    if (FAlignment == taRightJustify) x = Wrap16(x + Width() - width);
    SetBounds(x, Top(), width, Clamp16(h));
}

void TCustomLabel::Paint() {
    TCanvas& c = *Canvas();
    if (!Transparent()) {
        c.Brush()->SetColor(Color());
        c.FillRect(ClientRect());
    }
    c.Brush()->SetStyle(bsClear);
    c.SetFont(Font());
    // Must follow SetFont, which brings in the label's own colour.
    if (!Enabled()) c.Font()->SetColor(clGrayText);
    const String text = DisplayText();
    size_t accelAt = 0;
    const String accel = AccelChar(&accelAt);
    size_t from = 0;  // where the next line is looked for in the text
    int y = 0;
    // Uses the same splitting as AdjustBounds, so the lines drawn are those that were measured for
    // the size.
    for (const String& line : LabelLines(c, text, FWordWrap, Width())) {
        const TPoint e = c.TextExtent(line);
        int x = 0;
        if (FAlignment == taCenter) x = (Width() - e.X) / 2;
        if (FAlignment == taRightJustify) x = Width() - e.X;
        c.TextOut(x, y, line);
        // The accelerator is drawn once more over itself, underlined.
        const size_t start = line.empty() ? String::npos : text.find(line, from);
        if (start != String::npos) {
            from = start + line.size();
            // Only the line that holds the whole accelerator draws it. In "A&B C" on one line,
            // start is 0, accelAt 4 and from 5, so C is drawn after the width of "A&B ".
            if (!accel.empty() && accelAt >= start && accelAt + accel.size() <= from) {
                const TFontStyles plain = c.Font()->Style();
                c.Font()->SetStyle(TFontStyles(plain).Include(fsUnderline));
                c.TextOut(x + c.TextWidth(line.substr(0, accelAt - start)), y, accel);
                // Put back before the next line is measured and drawn with this font.
                c.Font()->SetStyle(plain);
            }
        }
        y += e.Y;
    }
}

}  // namespace vcl
