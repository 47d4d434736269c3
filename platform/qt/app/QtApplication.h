// Backend side. The Qt peers of the standard controls, labels and forms, registered with
// the Qt widget set for their control classes.
#pragma once

namespace vcl {

// Makes the Qt widget set the platform's toolkit (RegisterQtWidgetSet) and registers the
// peer classes of the standard controls and forms with it. A program that builds windows
// of the platform calls it once at start-up, before it makes its first control.
void RegisterQtApplication();

}  // namespace vcl
