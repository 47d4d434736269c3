// Core side. The one seam between the platform core and a toolkit: the interfaces the core
// owns and a backend implements (the peer of a control, the peer of a popup menu, the
// backing store a self-drawn control paints on, and the application's services), and the
// registration through which a backend makes itself known at start-up.
//
// The core never names a toolkit type or a backend class: it reaches the toolkit only
// through what is declared here. Without a registered backend the model runs alone: no
// control gets a peer, and measuring and painting use the recording surface.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

#include "Classes.h"
#include "Graphics.h"

namespace vcl {

class TControl;
class TWinControl;
class TPopupMenu;
class TColorDialog;
class TFontDialog;

// The kinds of peer the core asks a backend for (LCL keeps one widgetset class per control
// class; here one factory answers for each kind).
enum class TPeerClass : Byte {
    Paint,      // a control drawn by its own Paint
    Label,      // a label: drawn by its own Paint, with an accelerator that moves the focus
    Container,  // a plain windowed container
    Form,
    Edit,
    SpinEdit,
    Button,
    CheckBox,
    ScrollBar,
    ComboBox,
    GroupBox,
    RadioGroup,
    Notebook,
};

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

// The toolkit peer of a popup menu.
class TWSMenu {
public:
    virtual ~TWSMenu() = default;
    // The menu's items were added, removed or changed.
    virtual void ItemsChanged() = 0;
    // Shows the menu at a point on the screen and returns when it closed.
    virtual void Popup(TPoint screen) = 0;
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

// The decoded images of an icon (a file may carry several sizes).
class TWSIcon {
public:
    virtual ~TWSIcon() = default;
    // The largest image's size.
    virtual TPoint Size() const = 0;
};

// The toolkit as the core reaches it: peers, the application's services (event loop,
// modal loop, message box, timers, system colours, terminate requests) and the dialogs.
class TWidgetSet {
public:
    virtual ~TWidgetSet() = default;

    // ---- Peers ----
    virtual TWSControl* CreatePeer(TPeerClass kind, TControl* control) = 0;
    virtual std::unique_ptr<TWSMenu> CreateMenuPeer(TPopupMenu* menu) = 0;
    virtual std::unique_ptr<TWSBackingStore> CreateBackingStore() = 0;
    // The surface that measures text outside a paint (the screen's metrics); nullptr for
    // none (then the recording surface measures).
    virtual TDrawSurface* ScreenSurface() = 0;

    // ---- Application services ----
    // Whether windows can be shown (the toolkit's application object runs).
    virtual bool CanShowWindows() const = 0;
    // Starts the toolkit's application object unless one runs; terminate is what a
    // request to terminate (a signal) does, for an application object started here.
    // Throws when an application object that cannot show windows already runs. Letting
    // the returned session go undoes it all (the forms are gone by then).
    virtual std::shared_ptr<void> InitApplication(int* argc, char** argv, std::function<void()> terminate) = 0;
    virtual String ApplicationName() const = 0;
    virtual void SetApplicationIcon(const TWSIcon* icon) = 0;
    // Runs the event loop until QuitEventLoop.
    virtual void RunEventLoop() = 0;
    virtual void QuitEventLoop() = 0;
    virtual void ProcessMessages() = 0;
    // Runs action once the event loop is back (never when there is no event loop).
    virtual void QueueCall(std::function<void()> action) = 0;
    // Shows an error message in a modal box titled title.
    virtual void ShowErrorMessage(const String& title, const String& text) = 0;
    // Closes the modal windows that are open, as cancelled.
    virtual void CloseModalWindows() = 0;
    // The system colour (a clXXX value of the system range) from the current palette;
    // false when the toolkit has no palette (then the fixed defaults apply).
    virtual bool SystemColor(TColor color, TColor& rgb) const = 0;

    // ---- Icons and dialogs ----
    virtual std::shared_ptr<TWSIcon> ReadIconFile(const String& path) = 0;
    virtual std::shared_ptr<TWSIcon> ReadIconData(const Byte* data, std::size_t size) = 0;
    virtual bool ExecuteColorDialog(TColorDialog& dialog) = 0;
    virtual bool ExecuteFontDialog(TFontDialog& dialog) = 0;
};

// The registered backend, or nullptr when the model runs alone.
TWidgetSet* WidgetSet();
// A backend registers itself at start-up; nullptr unregisters. Returns the previous one.
TWidgetSet* SetWidgetSet(TWidgetSet* widgetSet);

}  // namespace vcl
