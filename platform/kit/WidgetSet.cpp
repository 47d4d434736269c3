// Core side. The registered toolkit backend (see WidgetSet.h).
#include "WidgetSet.h"

#include "Controls.h"

namespace vcl {

namespace {
TWidgetSet* gWidgetSet = nullptr;
}  // namespace

TWidgetSet* WidgetSet() { return gWidgetSet; }

TWidgetSet* SetWidgetSet(TWidgetSet* widgetSet) {
    TWidgetSet* previous = gWidgetSet;
    gWidgetSet = widgetSet;
    return previous;
}

void SyncPeerState(TControl* control) {
    if (TWSControl* peer = control->Peer()) peer->SyncState();
}

}  // namespace vcl
