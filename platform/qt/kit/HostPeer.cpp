#include "HostPeer.h"

#include "QtWidgetSet.h"

namespace vcl {

TForeignHost::TForeignHost(QWidget* host) : TWinControl(nullptr), FHost(host) {
    // A Qt program that hosts controls has not registered a toolkit of its own.
    RegisterQtWidgetSet();
    HandleNeeded();
}

TForeignHost::~TForeignHost() {
    // Children go first, while their widgets' parent still exists.
    while (ControlCount() > 0) delete Controls(ControlCount() - 1);
}

TControlPeer* TForeignHost::CreatePeer() { return new THostPeer(this, FHost.data()); }

THostPeer::THostPeer(TControl* control, QWidget* host) : TControlPeer(control, host) {}

THostPeer::~THostPeer() {
    // The widget belongs to the program; the base would delete it.
    FWidget = nullptr;
}

}  // namespace vcl
