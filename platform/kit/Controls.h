// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// Controls: the control, the windowed control, the graphic and the custom control (both
// drawn by their own code on a canvas), the custom panel and the custom label.
//
// The platform object is the truth: it stores every property and applies the rules. A
// control gets a toolkit peer (a widget) once it sits in a window that has one; the peer
// then mirrors the control's state.
#pragma once

#include <memory>
#include <vector>

#include "Classes.h"
#include "Graphics.h"
#include "WidgetSet.h"

namespace vcl {

class TWinControl;
class TContextMenu;
struct TControlPrivate;

enum TAlign : Byte { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TDragMode : Byte { dmManual, dmAutomatic };
enum TAlignment : Byte { taLeftJustify, taRightJustify, taCenter };
enum TMouseButton : Byte { mbLeft, mbRight, mbMiddle };
enum TShiftStateValue : Byte { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateValue>;
enum TDragState : Byte { dsDragEnter, dsDragLeave, dsDragMove };

// What assistive technology (a screen reader) is told about a control drawn by its own
// code: its role, its name, the text it shows and, for a control that shows a quantity,
// the value, its range and the value as the control shows it.
enum class TAccessibleRole : Byte { Client, Label, ProgressBar };
struct TAccessibleInfo {
    TAccessibleRole Role = TAccessibleRole::Client;
    String Name;
    String Text;
    bool HasValue = false;
    Longint Value = 0, Minimum = 0, Maximum = 0;
    String ValueText;
    // What the control is called when nothing names it (never its component name).
    String KindName;
};

using TCursor = Integer;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crDrag = -12;

using TMouseEvent = TMethodEvent<TObject*, TMouseButton, TShiftState, Integer, Integer>;
using TMouseMoveEvent = TMethodEvent<TObject*, TShiftState, Integer, Integer>;
using TDragDropEvent = TMethodEvent<TObject*, TObject*, Integer, Integer>;
using TDragOverEvent = TMethodEvent<TObject*, TObject*, Integer, Integer, TDragState, bool&>;
using TEndDragEvent = TMethodEvent<TObject*, TObject*, Integer, Integer>;

// Declares a stored event with its reader and writer: OnClick() and SetOnClick().
#define VCL_EVENT(Type, Name) \
public: \
    const Type& Name() const { return F##Name; } \
    void Set##Name(Type handler) { F##Name = std::move(handler); } \
\
private: \
    Type F##Name;

// The events of the kit's controls, kept apart from the control until one of them is set:
// most controls have none, and each costs the control nothing then but one pointer.
struct TControlEvents {
    TNotifyEvent OnClick, OnDblClick;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TDragDropEvent OnDragDrop;
    TDragOverEvent OnDragOver;
    TEndDragEvent OnEndDrag;
    TNotifyEvent OnEnter, OnExit;  // windowed controls
    TNotifyEvent OnResize;         // panels
};

// Declares an event of TControlEvents with its reader and writer, as VCL_EVENT does (and,
// as it does, leaves what follows private).
#define VCL_CONTROL_EVENT(Type, Name) \
public: \
    const Type& Name() const { return Events() ? Events()->Name : NoEvent<Type>(); } \
    void Set##Name(Type handler) { \
        if (!Events() && !handler.Assigned() && !handler.Data() && handler.MethodName().empty()) return; \
        MakeEvents().Name = std::move(handler); \
    } \
\
private:

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    String ClassName() const override { return "TControl"; }
    // The class a widget set serves the control as (see VCL_CONTROL_CLASS).
    static const TControlClass& StaticControlClass();
    virtual const TControlClass& ControlClass() const { return StaticControlClass(); }

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);

    Integer Left() const { return FLeft; }
    Integer Top() const { return FTop; }
    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    void SetLeft(Integer v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(Integer v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(Integer v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(Integer v) { SetBounds(FLeft, FTop, FWidth, v); }
    // Stores the new position and size; a change of size requests a repaint.
    virtual void SetBounds(Integer left, Integer top, Integer width, Integer height);
    // (0, 0, Width, Height).
    virtual TRect ClientRect() const;

    bool Visible() const { return FVisible; }
    void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);

    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool v);
    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* font) { FFont->Assign(font); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool v);

    // The control's text; Caption and Text are the same value, capped at 255 characters.
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& text);
    const String& Text() const { return FCaption; }
    void SetText(const String& text) { SetCaption(text); }

    const String& Hint() const { return FHint; }
    void SetHint(const String& v);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v);
    bool ParentShowHint() const { return FParentShowHint; }
    void SetParentShowHint(bool v);
    TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor v) { FCursor = v; }
    TCursor DragCursor() const { return FDragCursor; }
    void SetDragCursor(TCursor v) { FDragCursor = v; }
    TDragMode DragMode() const { return FDragMode; }
    void SetDragMode(TDragMode v) { FDragMode = v; }
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign v) { FAlign = v; }
    Longint HelpContext() const { return FHelpContext; }
    void SetHelpContext(Longint v) { FHelpContext = v; }
    // The menu shown when the user asks for the control's context menu (right click, the
    // menu key, Shift+F10); nullptr for none (the widget's own menu, if it has one). The
    // reference is dropped when the menu is freed.
    TContextMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TContextMenu* menu);

    // Requests a repaint; the paint happens later, when the toolkit asks for it.
    virtual void Invalidate();
    // Requests a repaint of a rectangle of the control only (its coordinates), for a change
    // known to stay inside it; an empty rectangle repaints nothing, for a change of state
    // that alters nothing drawn (what a screen reader reads is asked for again).
    void InvalidateRect(const TRect& rect);

    // What a screen reader is told about the control (read when it asks, so always the
    // current state). The base: a client area named by its caption, else its hint.
    virtual TAccessibleInfo AccessibleInfo() const;

    // Whether every paint covers every pixel of the control's rectangle with opaque
    // colour, so that nothing beneath it need be painted first (a panel). False by default.
    virtual bool PaintsWholeRect() const { return false; }

    // Lets go of what the control's own code keeps from one paint to the next to paint or
    // repaint faster (layouts, keys of kept pictures): called when the toolkit lets go of
    // the control's paint memory (out of view, hidden), never during one of its paints. The
    // next paint makes it again. Nothing by default.
    virtual void ReleasePaintCaches() const {}

    // The drawing surface of a control drawn by its own code (nullptr for others).
    // Outside a paint, drawing on it needs a parent window for a graphic control.
    TCanvas* Canvas();
    // Runs one paint now against the control's surface: its backing image, or the
    // surface set with SetDrawSurface (tests record the calls that way).
    void PaintNow();
    void SetDrawSurface(TDrawSurface* surface);
    TDrawSurface* DrawSurface() const { return FSurfaceOverride; }
    bool Painting() const { return FPainting; }
    // The backing store the toolkit gave a control drawn by its own code (nullptr for
    // others and without a toolkit).
    TWSBackingStore* BackingStore() const;

    // User actions; the peer calls these, and so may tests.
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y);
    virtual void MouseMove(TShiftState shift, Integer x, Integer y);
    // The user asked for the context menu at (x, y), in the control's coordinates; true
    // when the control's PopupMenu was shown there.
    virtual bool ContextPopup(Integer x, Integer y);
    // The peer's window now shows on a device of another pixel ratio: what the control
    // measured for its size is measured again.
    virtual void DeviceRatioChanged() {}

    TComponent* ParentComponent() const override;

    // Toolkit peer.
    bool HandleAllocated() const { return FPeer != nullptr; }
    virtual void HandleNeeded();
    TWSControl* Peer() const { return FPeer.get(); }
    // Frees the peer (and those of children) without touching the control's state.
    virtual void DestroyHandle();

    VCL_CONTROL_EVENT(TNotifyEvent, OnClick)
    VCL_CONTROL_EVENT(TNotifyEvent, OnDblClick)
    VCL_CONTROL_EVENT(TMouseEvent, OnMouseDown)
    VCL_CONTROL_EVENT(TMouseMoveEvent, OnMouseMove)
    VCL_CONTROL_EVENT(TMouseEvent, OnMouseUp)
    VCL_CONTROL_EVENT(TDragDropEvent, OnDragDrop)
    VCL_CONTROL_EVENT(TDragOverEvent, OnDragOver)
    VCL_CONTROL_EVENT(TEndDragEvent, OnEndDrag)

protected:
    friend class TWinControl;
    // The control's events: nullptr while none was set; made at the first.
    const TControlEvents* Events() const { return FEvents.get(); }
    TControlEvents& MakeEvents() {
        if (!FEvents) FEvents = std::make_unique<TControlEvents>();
        return *FEvents;
    }
    template <class T>
    static const T& NoEvent() {
        static const T none;
        return none;
    }

    virtual void Paint() {}
    virtual TWSControl* CreatePeer();
    // Reactions to changes, for subclasses (each base version must be called).
    virtual void FontChanged();
    virtual void ColorChanged();
    virtual void TextChanged();
    virtual void BoundsChanged() {}
    // Gives the control a canvas and a backing image (controls drawn by their own code).
    void EnableCanvas();
    // Transparent controls clear their image before each paint; opaque ones keep it.
    bool Opaque() const { return FOpaque; }
    void SetOpaque(bool v) { FOpaque = v; }
    // Graphic controls need a parent to draw outside a paint.
    bool FNeedsParentToDraw = false;
    // Set while the parent's tab list holds the control (windowed controls), so that a
    // graphic control leaving does not search that list.
    bool FInTabList = false;

    void ParentFontChanged();
    void ParentColorChanged();
    void ParentShowHintChanged();
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TControlCanvas;
    void CanvasNeeded();
    void FontAttributesChanged();

    TWinControl* FParent = nullptr;
    Integer FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    bool FFontFromParent = false;  // the font is being copied from the parent
    String FCaption;
    String FHint;
    bool FShowHint = false;
    bool FParentShowHint = true;
    TCursor FCursor = crDefault;
    TCursor FDragCursor = crDrag;
    TDragMode FDragMode = dmManual;
    TAlign FAlign = alNone;
    Longint FHelpContext = 0;
    TContextMenu* FPopupMenu = nullptr;
    bool FOpaque = true;
    bool FPainting = false;

    std::unique_ptr<TCanvas> FCanvas;
    TDrawSurface* FSurfaceOverride = nullptr;
    std::unique_ptr<TControlPrivate> FPrivate;
    std::unique_ptr<TWSControl> FPeer;
    std::unique_ptr<TControlEvents> FEvents;
};

class TWinControl : public TControl {
public:
    VCL_CONTROL_CLASS(TWinControl, TControl)
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    String ClassName() const override { return "TWinControl"; }

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int index) const { return FControls.at(static_cast<size_t>(index)); }

    // Position among the parent's windowed children in tab order; -1 until placed.
    int TabOrder() const;
    void SetTabOrder(int order);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v);
    // The windowed children in tab order.
    const std::vector<TWinControl*>& TabList() const { return FTabList; }

    bool Focused() const;
    void SetFocus();

    void HandleNeeded() override;
    void DestroyHandle() override;

    VCL_CONTROL_EVENT(TNotifyEvent, OnEnter)
    VCL_CONTROL_EVENT(TNotifyEvent, OnExit)

public:
    // Called by the peer when focus arrives or leaves.
    virtual void DoEnter();
    virtual void DoExit();

protected:
    friend class TControl;
    void FontChanged() override;
    void ColorChanged() override;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    // Re-applies the tab order to the peers.
    void SyncTabOrder();

private:
    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    mutable int FTabHint = -1;  // where TabOrder last found this in its parent's list
    bool FTabStop = false;
    bool FMakingHandles = false;  // HandleNeeded is making this control's and its children's peers
};

// A windowed control drawn by its own Paint.
class TCustomControl : public TWinControl {
public:
    VCL_CONTROL_CLASS(TCustomControl, TWinControl)
    explicit TCustomControl(TComponent* owner);
    String ClassName() const override { return "TCustomControl"; }
};

// A windowless control drawn by its own Paint on its parent's area.
class TGraphicControl : public TControl {
public:
    VCL_CONTROL_CLASS(TGraphicControl, TControl)
    explicit TGraphicControl(TComponent* owner);
    String ClassName() const override { return "TGraphicControl"; }
};

// ---- Panels ----------------------------------------------------------------------------

enum TPanelBevel : Byte { bvNone, bvLowered, bvRaised };
enum TBorderStyle : Byte { bsNone, bsSingle };

class TCustomPanel : public TCustomControl {
public:
    VCL_CONTROL_CLASS(TCustomPanel, TCustomControl)
    explicit TCustomPanel(TComponent* owner);
    String ClassName() const override { return "TCustomPanel"; }

    TPanelBevel BevelInner() const { return FBevelInner; }
    void SetBevelInner(TPanelBevel v);
    TPanelBevel BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TPanelBevel v);
    // 1..32767; other values are ignored.
    Integer BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(Integer v);
    // 0..32767; other values are ignored.
    Integer BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(Integer v);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle v);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);

    VCL_CONTROL_EVENT(TNotifyEvent, OnResize)

    // The bevels, the border and the background cover the whole rectangle.
    bool PaintsWholeRect() const override { return true; }

protected:
    // Bevels, border, background in Color, then the caption; leaves the brush clear.
    void Paint() override;
    void BoundsChanged() override;

private:
    TPanelBevel FBevelInner = bvNone;
    TPanelBevel FBevelOuter = bvRaised;
    Integer FBevelWidth = 1;
    Integer FBorderWidth = 0;
    TBorderStyle FBorderStyle = bsNone;
    TAlignment FAlignment = taCenter;
};

// ---- Labels ----------------------------------------------------------------------------

class TCustomLabel : public TGraphicControl {
public:
    VCL_CONTROL_CLASS(TCustomLabel, TGraphicControl)
    explicit TCustomLabel(TComponent* owner);
    String ClassName() const override { return "TCustomLabel"; }

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    bool Transparent() const { return !Opaque(); }
    void SetTransparent(bool v);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool v);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);

    // The caption as the label shows it: "&&" becomes "&" and a single "&" marks the
    // next character as the accelerator and is not shown (when ShowAccelChar is True).
    String DisplayText() const;
    // The accelerator character (the character after a single "&"), empty when there is
    // none or ShowAccelChar is False; at receives its byte offset in DisplayText().
    String AccelChar(size_t* at = nullptr) const;

    // A label, its text as shown.
    TAccessibleInfo AccessibleInfo() const override;

    // When its window moves to a device of another ratio, the label measures itself again
    // as the window draws there.
    void DeviceRatioChanged() override { AdjustBounds(); }

protected:
    void Paint() override;
    void FontChanged() override;
    void TextChanged() override;
    // The fit skipped while a window description was being read happens here.
    void Loaded() override;
    // With AutoSize, fits the control to the caption as the label lays it out.
    virtual void AdjustBounds();

private:
    bool FAutoSize = true;
    bool FWordWrap = false;
    bool FShowAccelChar = true;
    TAlignment FAlignment = taLeftJustify;
};

// What a control's PopupMenu is to the control: a component that shows itself for the
// user's context menu request (the popup menu of platform/app/Menus.h is the one there is;
// the controls' kit calls it without linking the menus).
class TContextMenu : public TComponent {
public:
    using TComponent::TComponent;
    String ClassName() const override { return "TContextMenu"; }
    // Shows the menu for a control's context menu request at (x, y) in its coordinates.
    virtual void PopupFor(TControl* control, Integer x, Integer y) = 0;
};

// The surface used to measure text outside a paint (the screen's metrics); tests may
// replace it so that measurement follows the recording surface.
TDrawSurface* MeasuringSurface();
// The one that measures as control's window draws (its device pixel ratio).
TDrawSurface* MeasuringSurface(const TControl* control);
void SetMeasuringSurface(TDrawSurface* surface);

}  // namespace vcl
