// SPDX-License-Identifier: MIT
// Backend side. What the application's part of the Qt backend (platform/qt/app/) adds to
// the kit's peers: context menus, the accessible names that labels give and the widget a
// label names. RegisterQtApplication sets them; without them (a Qt program that only
// hosts the controls) the kit's peers do without, and link nothing of the application.
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;
class QWidget;

namespace vcl {

class TControl;
class TWinControl;

struct TQtAppHooks {
    // A new child of widget that shows the control's PopupMenu when the user asks the
    // widget for a context menu.
    QObject* (*NewContextMenuFilter)(TControl* control, QWidget* widget) = nullptr;
    // Gives a windowed control's widgets the accessible name its label gives it.
    void (*SyncAccessibleName)(TWinControl* control) = nullptr;
    // The widget that a label names (its FocusControl's), or nullptr.
    QWidget* (*LabelledWidget)(const TControl* label) = nullptr;
    // The text of the label that names the control (its FocusControl), empty for none.
    QString (*LabelText)(const TWinControl* control) = nullptr;
    // The interfaces of the application's widgets (forms' windows, combo boxes).
    QAccessibleInterface* (*AccessibleFactory)(const QString& className, QObject* object) = nullptr;
    // The interface of the label that names the control shown in widget, or nullptr.
    QAccessibleInterface* (*LabelOf)(const QWidget* widget) = nullptr;
};

const TQtAppHooks& QtAppHooks();
void SetQtAppHooks(const TQtAppHooks& hooks);

}  // namespace vcl
