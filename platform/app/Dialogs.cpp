#include "Dialogs.h"

#include "platform/kit/WidgetSet.h"

namespace vcl {

namespace {
void RequireWidgets(const TComponent& dialog) {
    if (!WidgetSet() || !WidgetSet()->CanShowWindows())
        throw EInvalidOperation(Format("Dialog '%s' needs the application object", {dialog.Name()}));
}
}  // namespace

bool TColorDialog::Execute() {
    RequireWidgets(*this);
    return WidgetSet()->ExecuteColorDialog(*this);
}

TFontDialog::TFontDialog(TComponent* owner) : TCommonDialog(owner), FFont(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute() {
    RequireWidgets(*this);
    return WidgetSet()->ExecuteFontDialog(*this);
}

}  // namespace vcl
