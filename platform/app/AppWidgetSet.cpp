// SPDX-License-Identifier: MIT
// Core side. The registered application widget set (see AppWidgetSet.h).
#include "AppWidgetSet.h"

namespace vcl {

namespace {
TAppWidgetSet* gAppWidgetSet = nullptr;
}  // namespace

TAppWidgetSet* AppWidgetSet() { return gAppWidgetSet; }

TAppWidgetSet* SetAppWidgetSet(TAppWidgetSet* widgetSet) {
    TAppWidgetSet* previous = gAppWidgetSet;
    gAppWidgetSet = widgetSet;
    return previous;
}

}  // namespace vcl
