// SPDX-License-Identifier: MIT
#include "RecordingWidgetSet.h"

#include <algorithm>

#include "Controls.h"

namespace vcl {

TRecordingPeer::TRecordingPeer(TRecordingWidgetSet& widgetSet, TControl& control, std::string kind)
    : FWidgetSet(widgetSet), FControl(control), FKind(std::move(kind)) {
    // The widget set holds a plain pointer that the destructor takes out again, so it must outlive
    // its peers.
    FWidgetSet.Peers.push_back(this);
}

TRecordingPeer::~TRecordingPeer() {
    auto& peers = FWidgetSet.Peers;
    peers.erase(std::remove(peers.begin(), peers.end(), this), peers.end());
}

void TRecordingPeer::Note(const char* call) const { FWidgetSet.Log.push_back(FControl.Name() + " " + call); }

void TRecordingPeer::SetFocus() {
    // Clears the flag on all other living peers, so at most one per widget set reports focus.
    for (TRecordingPeer* peer : FWidgetSet.Peers) peer->FFocused = peer == this;
    Note("SetFocus");
}

void TRecordingPeer::TabAfter(TWSControl* previous) {
    auto* peer = dynamic_cast<TRecordingPeer*>(previous);
    // A null previous, or a peer of another widget set, fails the cast and is logged as "-".
    FWidgetSet.Log.push_back(FControl.Name() + " TabAfter " + (peer ? peer->FControl.Name() : String("-")));
}

TRecordingWidgetSet::TRecordingWidgetSet() { RegisterKind<TControl>("TControl"); }

TRecordingPeer* RecordingPeer(const TControl* control) {
    return control ? dynamic_cast<TRecordingPeer*>(control->Peer()) : nullptr;
}

}  // namespace vcl
