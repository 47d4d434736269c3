// SPDX-License-Identifier: MIT
// Core side. The seam between the platform's controls and a toolkit: the interfaces the
// core owns and a backend implements (the peer of a control, the backing store a
// self-drawn control paints on, the screen's metrics and palette), and the registration
// through which a backend makes itself known at start-up.
//
// The seam is per class. Each control class has its widget set class (TWSControlClass),
// which makes the peers of its controls; a backend registers, by an explicit call at
// start-up, the one it offers for each control class it serves, and a control class with
// none of its own is served by the nearest ancestor that has one. Adding a backend, or a
// peer for a new control class, is adding its files and registering them.
//
// The core never names a toolkit type or a backend class: it reaches the toolkit only
// through what is declared here. Without a registered backend the model runs alone: no
// control gets a peer, and measuring and painting use the recording surface.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "Classes.h"
#include "Graphics.h"

namespace vcl {

class TControl;
class TWinControl;

// The toolkit peer of a control: it mirrors the control's state. The control is the truth;
// the peer gets the whole state when it is created and every change after.
class TWSControl {
public:
    TWSControl() = default;
    virtual ~TWSControl() = default;
    TWSControl(const TWSControl&) = delete;
    TWSControl& operator=(const TWSControl&) = delete;

    // Pushes the whole state of the control to the toolkit.
    virtual void SyncAll() = 0;
    virtual void SyncBounds() = 0;
    virtual void SyncVisible() = 0;
    virtual void SyncEnabled() = 0;
    virtual void SyncFont() = 0;
    virtual void SyncColor() = 0;
    virtual void SyncText() {}
    virtual void SyncParent() = 0;
    virtual void SyncPopupMenu() = 0;
    // Pushes the control-specific state (an edit's limit, a check box's state ...).
    virtual void SyncState() {}
    // Requests a repaint (the control's Invalidate).
    virtual void Update() = 0;
    // Requests a repaint of a rectangle of the control, in its coordinates (the control's
    // InvalidateRect); an empty one repaints nothing but still tells the toolkit that the
    // control's state changed. A peer that cannot repaint a part repaints the whole.
    virtual void UpdateRect(const TRect& rect) {
        (void)rect;
        Update();
    }
    // Gives assistive technology the control's name again (the label that names it changed).
    virtual void SyncAccessibleName() {}

    // Focus and tab order.
    virtual bool Focused() const = 0;
    virtual void SetFocus() = 0;
    // Whether the peer has a toolkit window that can take part in the tab order.
    virtual bool HasWindow() const = 0;
    // Places this peer right after previous in the keyboard's tab order.
    virtual void TabAfter(TWSControl* previous) = 0;
    // (x, y) in the control's coordinates on the screen.
    virtual TPoint ClientToScreen(TPoint at) const = 0;
    // What measures text outside a paint as the control's window draws it (at its device
    // pixel ratio); nullptr for the screen's measure.
    virtual TDrawSurface* MeasuringSurface() { return nullptr; }

    // Top-level windows only (a form's peer).
    virtual void SyncScrollBars() {}
    virtual void SyncIcon() {}
    virtual void SyncBorderStyle() {}
    virtual void BringToFront() {}
    virtual void Minimize() {}
};

// Asks the control's peer, if it has one, to push the control-specific state.
void SyncPeerState(TControl* control);

// The class of a control as a widget set sees it: its name and the class it derives from
// (nullptr for TControl). A control class declares its own with VCL_CONTROL_CLASS; one
// that does not is seen as its nearest ancestor that does.
struct TControlClass {
    const char* Name;
    const TControlClass* Parent;
};

// Declares Class's TControlClass, derived from Parent's, and makes it the one its objects
// report. Leaves the class's declarations public.
#define VCL_CONTROL_CLASS(Class, Parent) \
public: \
    static const ::vcl::TControlClass& StaticControlClass() { \
        static const ::vcl::TControlClass info{#Class, &Parent::StaticControlClass()}; \
        return info; \
    } \
    const ::vcl::TControlClass& ControlClass() const override { return StaticControlClass(); }

// Whether ancestor is controlClass or one of the classes it derives from.
bool InheritsFrom(const TControlClass& controlClass, const TControlClass& ancestor);

// The widget set class of a control class: it makes the peers of that class's controls.
class TWSControlClass {
public:
    virtual ~TWSControlClass() = default;
    // The peer of control, an object of the class this was registered for or of one
    // derived from it; nullptr for a control of another class.
    virtual std::unique_ptr<TWSControl> CreatePeer(TControl& control) const = 0;
};

// A widget set class whose peers make(C&) makes; the control is checked to be a C, so a
// peer never sees a control of a class it was not written for.
template <class C, class Make>
class TWSControlClassOf final : public TWSControlClass {
public:
    explicit TWSControlClassOf(Make make) : FMake(std::move(make)) {}
    std::unique_ptr<TWSControl> CreatePeer(TControl& control) const override {
        C* typed = dynamic_cast<C*>(&control);
        if (!typed) return nullptr;
        return std::unique_ptr<TWSControl>(FMake(*typed));
    }

private:
    Make FMake;
};

// What a control drawn by its own code paints on: its backing image (the part of the
// control that can be seen) and the surface that paints there.
class TWSBackingStore {
public:
    virtual ~TWSBackingStore() = default;
    // The surface for drawing outside a paint; the image is fitted to the control first
    // (an opaque control keeps what it had drawn as far as the part still covers it).
    virtual TDrawSurface* BeginDrawing(const TControl& control, bool opaque) = 0;
    // The surface for a whole paint; a transparent control starts from a clear image.
    virtual TDrawSurface* BeginPaint(const TControl& control, bool opaque) = 0;
    // Ends what the surface is doing (a paint, or drawing outside one).
    virtual void End() = 0;
};

// The toolkit as the controls reach it: the peers of controls, the backing store, the
// screen's text metrics and the palette. What an application needs besides (its event
// loop, message boxes, dialogs, menus, icons) is the application's widget set
// (platform/app/AppWidgetSet.h).
class TWidgetSet {
public:
    TWidgetSet() = default;
    virtual ~TWidgetSet();
    TWidgetSet(const TWidgetSet&) = delete;
    TWidgetSet& operator=(const TWidgetSet&) = delete;

    // ---- Peers ----
    // Makes wsClass the widget set class of controlClass (and of the classes derived from
    // it that have none of their own); registering a class again replaces its entry.
    void RegisterControlClass(const TControlClass& controlClass, std::unique_ptr<TWSControlClass> wsClass);
    // Registers make (a callable taking a C& and returning a new peer) for the class C.
    template <class C, class Make>
    void RegisterPeer(Make make) {
        RegisterControlClass(C::StaticControlClass(), std::make_unique<TWSControlClassOf<C, Make>>(std::move(make)));
    }
    // The widget set class registered for controlClass or else for its nearest ancestor
    // that has one; nullptr when neither it nor any ancestor is registered.
    const TWSControlClass* ControlClassFor(const TControlClass& controlClass) const;

    // ---- Drawing ----
    virtual std::unique_ptr<TWSBackingStore> CreateBackingStore() = 0;
    // The surface that measures text outside a paint (the screen's metrics); nullptr for
    // none (then the recording surface measures).
    virtual TDrawSurface* ScreenSurface() = 0;

    // ---- Colours ----
    // The system colour (a clXXX value of the system range) from the current palette;
    // false when the toolkit has no palette (then the fixed defaults apply).
    virtual bool SystemColor(TColor color, TColor& rgb) const = 0;

private:
    std::unordered_map<const TControlClass*, std::unique_ptr<TWSControlClass>> FClasses;
};

// The registered backend, or nullptr when the model runs alone.
TWidgetSet* WidgetSet();
// A backend registers itself at start-up, by an explicit call of the program (or of the
// library that uses it); nullptr unregisters. Returns the previous one.
TWidgetSet* SetWidgetSet(TWidgetSet* widgetSet);

}  // namespace vcl
