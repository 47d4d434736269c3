// Backend side. What the application's part of the Qt backend (platform/qt/app/) adds to
// the kit's peers: context menus, the accessible names that labels give and the widget a
// label names. RegisterQtApplication sets them; without them (a Qt program that only
// hosts the controls) the kit's peers do without, and link nothing of the application.
#pragma once

class QWidget;

namespace vcl {

class TControl;
class TWinControl;

struct TQtAppHooks {
    // Shows the control's PopupMenu when the user asks the widget for a context menu.
    void (*WatchContextMenu)(TControl* control, QWidget* widget) = nullptr;
    // Gives a windowed control's widgets the accessible name its label gives it.
    void (*SyncAccessibleName)(TWinControl* control) = nullptr;
    // The widget that a label names (its FocusControl's), or nullptr.
    QWidget* (*LabelledWidget)(const TControl* label) = nullptr;
};

const TQtAppHooks& QtAppHooks();
void SetQtAppHooks(const TQtAppHooks& hooks);

}  // namespace vcl
