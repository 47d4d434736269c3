// SPDX-License-Identifier: MIT
// Core side. The registered toolkit backend (see WidgetSet.h).
#include "WidgetSet.h"

#include "Controls.h"

namespace vcl {

namespace {
// A plain pointer that owns nothing: replacing a backend does not delete it, so the code that
// registered it must keep it alive while it is set.
TWidgetSet* gWidgetSet = nullptr;
}  // namespace

TWidgetSet* WidgetSet() { return gWidgetSet; }

TWidgetSet* SetWidgetSet(TWidgetSet* widgetSet) {
    TWidgetSet* previous = gWidgetSet;
    gWidgetSet = widgetSet;
    return previous;
}

// Descriptors are matched by address, not by Name, and a class counts as its own ancestor.
bool InheritsFrom(const TControlClass& controlClass, const TControlClass& ancestor) {
    for (const TControlClass* c = &controlClass; c; c = c->Parent)
        if (c == &ancestor) return true;
    return false;
}

TWidgetSet::~TWidgetSet() = default;

// A null wsClass throws before the map is touched, so an earlier entry survives; a successful
// replacement destroys the old one.
void TWidgetSet::RegisterControlClass(const TControlClass& controlClass, std::unique_ptr<TWSControlClass> wsClass) {
    if (!wsClass) throw EInvalidOperation(Format("No widget set class given for %s", {controlClass.Name}));
    FClasses[&controlClass] = std::move(wsClass);
}

const TWSControlClass* TWidgetSet::ControlClassFor(const TControlClass& controlClass) const {
    for (const TControlClass* c = &controlClass; c; c = c->Parent)
        if (auto it = FClasses.find(c); it != FClasses.end()) return it->second.get();
    return nullptr;
}

void SyncPeerState(TControl* control) {
    if (TWSControl* peer = control->Peer()) peer->SyncState();
}

}  // namespace vcl
