// SPDX-License-Identifier: MIT
// A form made and saved by Designer's own form editor keeps every property of both widgets:
// Designer writes enums as Qt's own widgets' (LXGaugeWidget::Ellipse) and the range before
// the value, and QUiLoader reads back exactly what was set. (uic's code of the same form is
// compiled against the installed package by the package test.)
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QMetaProperty>
#include <QUiLoader>
#include <algorithm>

#include "DesignerForms.h"
#include "WidgetTestSupport.h"

namespace {

std::unique_ptr<QWidget> Load(const QString& ui) {
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(LX_PLUGIN_DIR);
    QByteArray bytes = ui.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> form(loader.load(&buffer));
    EXPECT_NE(form, nullptr) << loader.errorString().toStdString();
    return form;
}

TEST(DesignerRoundTrip, EveryPropertySavedByDesignerLoadsBackAsSet) {
    const QString saved = SavedTestForm();
    ASSERT_FALSE(saved.isEmpty());
    // Qt's own spelling of enum values, which uic copies into C++.
    EXPECT_TRUE(saved.contains("<enum>LXGaugeWidget::Ellipse</enum>")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("<enum>LXGaugeWidget::LoweredBevel</enum>"));
    EXPECT_TRUE(saved.contains("<enum>LXVertLabelWidget::Up</enum>"));
    EXPECT_LT(saved.indexOf("name=\"maximum\""), saved.indexOf("name=\"value\"")) << "the range comes first";

    const std::unique_ptr<QWidget> form = Load(saved);
    ASSERT_NE(form, nullptr);
    for (const FormValue& v : FormValues()) {
        SCOPED_TRACE(std::string(v.object) + "." + v.property);
        QWidget* widget = form->findChild<QWidget*>(v.object);
        ASSERT_NE(widget, nullptr);
        const QVariant read = widget->property(v.property);
        EXPECT_TRUE(SameValue(read, v.value))
            << read.toString().toStdString() << " for " << v.value.toString().toStdString();
    }
    // Every designable property of the widgets' own has a row.
    for (const char* object : {"gauge", "label"}) {
        const QMetaObject* meta = form->findChild<QWidget*>(object)->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (!p.isWritable() || !p.isDesignable()) continue;
            const auto values = FormValues();
            EXPECT_TRUE(std::any_of(values.begin(), values.end(),
                                    [&](const FormValue& v) {
                                        return QByteArray(v.object) == object && QByteArray(v.property) == p.name();
                                    }))
                << object << "." << p.name() << " has no value in the form";
        }
    }
}

// The example's form is what Designer saves for it; LX_REMAKE_FORMS=1 writes it anew.
TEST(DesignerRoundTrip, TheExamplesFormIsDesignersOwn) {
    const QString saved = SaveThroughDesigner(
        QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>GaugePanel</class>
 <widget class="QWidget" name="GaugePanel">
  <layout class="QHBoxLayout" name="row">
   <item><widget class="LXVertLabelWidget" name="label"/></item>
   <item><widget class="LXGaugeWidget" name="gauge"/></item>
  </layout>
 </widget>
</ui>
)"),
        [](QDesignerFormWindowInterface& window) {
            auto set = [&](const char* object, const char* property, const QVariant& value) {
                QWidget* main = window.mainContainer();
                QWidget* widget = main->objectName() == object ? main : main->findChild<QWidget*>(object);
                ASSERT_NE(widget, nullptr) << object;
                window.cursor()->setWidgetProperty(widget, property, value);
            };
            set("GaugePanel", "windowTitle", QString("Gauge panel"));
            set("label", "text", QString("Level"));
            set("label", "direction", QVariant::fromValue(LXVertLabelWidget::Up));
            set("label", "shadow", true);
            set("gauge", "maximum", 200000);
            set("gauge", "value", 120000);
            set("gauge", "lightCount", 12);
            set("gauge", "lightShape", QVariant::fromValue(LXGaugeWidget::Diamond));
            set("gauge", "onColor", QColor(0, 0, 255));
        });
    ASSERT_FALSE(saved.isEmpty());
    const QString path = LX_EXAMPLE_DIR "/GaugePanel.ui";
    if (qEnvironmentVariableIntValue("LX_REMAKE_FORMS")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QFile::WriteOnly | QFile::Truncate));
        out.write(saved.toUtf8());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QFile::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), saved.toStdString());
}

}  // namespace
