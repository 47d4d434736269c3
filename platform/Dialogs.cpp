/*
 * Runs the colour and font choosers as modal Qt dialogs. Each Execute first checks for the
 * application object, seeds the chooser from the stored value and writes the choice back only if
 * it was accepted and differs. A true result therefore means accepted, not changed, and cancelling
 * leaves the stored value as it was.
 */
#include "Dialogs.h"

#include <QApplication>
#include <QColorDialog>

#include "qt/DialogPeer.h"
#include "qt/FormPeer.h"
#include "qt/QtSurface.h"

namespace vcl {

namespace {
void RequireWidgets(const TComponent& dialog) {
    // The cast fails for a null instance and also for a plain QCoreApplication, which cannot show
    // widgets.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw EInvalidOperation(Format("Dialog '%s' needs the application object", {dialog.Name()}));
}
}  // namespace

bool TColorDialog::Execute() {
    RequireWidgets(*this);
    const QColor start = ToQColor(FColor);
    QColorDialog dialog(start, DialogParent());
    dialog.setOption(QColorDialog::DontUseNativeDialog);  // the same chooser everywhere
    dialog.setWindowTitle(QStringLiteral("Color"));
    if (ExecModal(dialog) != QDialog::Accepted) return false;
    const QColor chosen = dialog.selectedColor();
    // Confirming the colour it opened with keeps a system colour a system colour.
    if (chosen.isValid() && chosen.rgb() != start.rgb())
        FColor = FromQColor(chosen);
    return true;
}

TFontDialog::TFontDialog(TComponent* owner) : TCommonDialog(owner), FFont(std::make_unique<TFont>()) {}

TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute() {
    RequireWidgets(*this);
    TFontChooser chooser(FFont->Data(), FOptions, FMinFontSize, FMaxFontSize, DialogParent());
    if (ExecModal(chooser) != QDialog::Accepted) return false;
    const TFontData chosen = chooser.Result();
    if (!(chosen == FFont->Data())) FFont->SetData(chosen);
    return true;
}

}  // namespace vcl
