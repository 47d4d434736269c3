// SPDX-License-Identifier: MIT
// Forms made and saved by Qt Designer's own form editor library, as the designer program
// runs it: a form window opened from a .ui text, its widgets' properties set through the
// window's cursor (what the property editor does), and the window's contents(), which is
// what File > Save writes.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerWidgetBoxInterface>
#include <functional>

#include "consumer/FormValues.h"

// The form editor, made once per process with the plugins of the build tree's
// plugin folder (LX_PLUGIN_DIR) and Qt's own.
inline QDesignerFormEditorInterface* DesignerCore() {
    static QDesignerFormEditorInterface* core = [] {
        QDir plugins(LX_PLUGIN_DIR);
        plugins.cdUp();
        QCoreApplication::addLibraryPath(plugins.absolutePath());
        QDesignerComponents::initializeResources();
        QDesignerFormEditorInterface* made = QDesignerComponents::createFormEditor(nullptr);
        made->setWidgetBox(QDesignerComponents::createWidgetBox(made, nullptr));
        made->setPropertyEditor(QDesignerComponents::createPropertyEditor(made, nullptr));
        QDesignerComponents::initializePlugins(made);
        // What ties the parts together in the designer program (it registers itself).
        new QDesignerIntegration(made, made);
        return made;
    }();
    return core;
}

// Opens ui in a new form window, lets edit change it, and returns what Designer saves.
inline QString SaveThroughDesigner(const QString& ui, const std::function<void(QDesignerFormWindowInterface&)>& edit) {
    QDesignerFormEditorInterface* core = DesignerCore();
    QDesignerFormWindowInterface* window = core->formWindowManager()->createFormWindow(nullptr);
    core->formWindowManager()->addFormWindow(window);
    QString saved;
    if (window->setContents(ui)) {
        edit(*window);
        saved = window->contents();
    }
    core->formWindowManager()->removeFormWindow(window);
    delete window;
    return saved;
}

// The test form (consumer/FormValues.h) with every value set through Designer's cursor, as
// Designer saves it; empty when Designer could not open it.
inline QString SavedTestForm() {
    return SaveThroughDesigner(EmptyForm(), [](QDesignerFormWindowInterface& window) {
        for (const FormValue& v : FormValues()) {
            if (QWidget* widget = window.mainContainer()->findChild<QWidget*>(v.object))
                window.cursor()->setWidgetProperty(widget, v.property, v.value);
        }
    });
}
