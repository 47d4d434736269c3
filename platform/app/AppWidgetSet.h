// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// The seam between the platform's application (forms, dialogs, menus, icons) and a
// toolkit: what a backend's application widget set offers besides the controls' widget
// set (platform/kit/WidgetSet.h), and its registration. Without one registered the model
// runs alone: menus get no peer and what needs windows says so.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/kit/Graphics.h"

namespace vcl {

class TPopupMenu;
class TColorDialog;
class TFontDialog;

// The toolkit peer of a popup menu.
class TWSMenu {
public:
    virtual ~TWSMenu() = default;
    // The menu's items were added, removed or changed.
    virtual void ItemsChanged() = 0;
    // Shows the menu at a point on the screen and returns when it closed.
    virtual void Popup(TPoint screen) = 0;
};

// The decoded images of an icon (a file may carry several sizes).
class TWSIcon {
public:
    virtual ~TWSIcon() = default;
    // The largest image's size.
    virtual TPoint Size() const = 0;
};

// The toolkit's application: the event loop, modal loops, message boxes, icons, the
// dialogs and the peers of popup menus.
class TAppWidgetSet {
public:
    virtual ~TAppWidgetSet() = default;

    virtual std::unique_ptr<TWSMenu> CreateMenuPeer(TPopupMenu* menu) = 0;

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

    // ---- Icons and dialogs ----
    virtual std::shared_ptr<TWSIcon> ReadIconFile(const String& path) = 0;
    virtual std::shared_ptr<TWSIcon> ReadIconData(const Byte* data, std::size_t size) = 0;
    virtual bool ExecuteColorDialog(TColorDialog& dialog) = 0;
    virtual bool ExecuteFontDialog(TFontDialog& dialog) = 0;
};

// The registered application widget set, or nullptr when the model runs alone.
TAppWidgetSet* AppWidgetSet();
// A backend registers it at start-up, by an explicit call of the program; nullptr
// unregisters. Returns the previous one.
TAppWidgetSet* SetAppWidgetSet(TAppWidgetSet* widgetSet);

}  // namespace vcl
