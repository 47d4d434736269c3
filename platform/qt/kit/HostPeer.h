// Backend side (Qt; depends on the core, never the other way).
// Hosting controls in a foreign widget: a window of a Qt program, not one of ours.
//
// TForeignHost is a windowed control whose toolkit window is a QWidget it is handed and
// does not own. Controls placed on it get their widgets as children of that QWidget and
// mirror their state as they would on a form, but the host itself is never made a
// top-level window, never shown, moved, resized or restyled by the platform: the Qt
// program's layout owns its geometry, and its owner decides its font and colours.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/kit/Controls.h"
#include "Peer.h"

namespace vcl {

class TForeignHost : public TWinControl {
public:
    // The host takes its peer at once; host must outlive this object.
    explicit TForeignHost(QWidget* host);
    ~TForeignHost() override;
    String ClassName() const override { return "TForeignHost"; }

    QWidget* HostWidget() const { return FHost.data(); }

protected:
    TControlPeer* CreatePeer() override;

private:
    QPointer<QWidget> FHost;
};

// The peer of a foreign host: it hands out the widget and leaves it alone.
class THostPeer : public TControlPeer {
public:
    THostPeer(TControl* control, QWidget* host);
    ~THostPeer() override;

    void SyncAll() override {}
    void SyncBounds() override {}
    void SyncVisible() override {}
    void SyncEnabled() override {}
    void SyncFont() override {}
    void SyncColor() override {}
};

}  // namespace vcl
