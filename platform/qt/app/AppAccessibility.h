// SPDX-License-Identifier: MIT
// Backend side. What assistive technology learns of the application's windows: the forms'
// windows as frames, the names that labels give the controls they name (FocusControl) and
// the Labelled relation from a label to that control's widget.
#pragma once

namespace vcl {

class TWinControl;

// Gives the kit's peers the interfaces of forms' windows and combo boxes and the labels'
// names and relations (TQtAppHooks); RegisterQtApplication calls it.
void InstallAppAccessibility();

// Gives a windowed control's widgets their accessible name: the text of the label that
// names the control (the label's FocusControl), else a group box's caption, else none.
void SyncAccessibleName(TWinControl* control);

}  // namespace vcl
