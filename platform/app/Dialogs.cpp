// SPDX-License-Identifier: MIT
#include "Dialogs.h"

#include "AppWidgetSet.h"

namespace vcl {

namespace {
// Execute calls this first, so it can then use AppWidgetSet() without a null test of its own.
void RequireWidgets(const TComponent& dialog) {
    if (!AppWidgetSet() || !AppWidgetSet()->CanShowWindows())
        throw EInvalidOperation(Format("Dialog '%s' needs the application object", {dialog.Name()}));
}
}  // namespace

bool TColorDialog::Execute() {
    RequireWidgets(*this);
    return AppWidgetSet()->ExecuteColorDialog(*this);
}

// The dialog owns its font from construction on, so SetFont copies into an existing object.
TFontDialog::TFontDialog(TComponent* owner) : TCommonDialog(owner), FFont(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute() {
    RequireWidgets(*this);
    return AppWidgetSet()->ExecuteFontDialog(*this);
}

}  // namespace vcl
