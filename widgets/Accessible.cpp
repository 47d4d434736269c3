// SPDX-License-Identifier: MIT
#include "Accessible.h"

#include "LXGauge/LXGaugeWidget.h"
#include "LXGauge/LXVertLabelWidget.h"
#include "platform/qt/kit/Accessibility.h"

namespace lxw {

namespace {
// Gives Qt an accessible interface for the two widgets, once the installer below has registered
// it.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String(LXGaugeWidget::staticMetaObject.className()) ||
        className == QLatin1String(LXVertLabelWidget::staticMetaObject.className()))
        return new vcl::TControlAccessible(static_cast<QWidget*>(object), true);
    // Null makes Qt go on to other factories, then the superclass's name, so subclasses still
    // match.
    return nullptr;
}
}  // namespace

void InstallAccessibleFactory() {
    vcl::InstallAccessibility();
    // Qt ignores a factory it already holds, so repeated calls add nothing.
    QAccessible::installFactory(Factory);
}

}  // namespace lxw
