// SPDX-License-Identifier: MIT
// The values a test form gives the widgets: every designable property of both widgets set
// to something other than its default, and a gauge with a value of 120000 in 0..200000
// alone. Shared by the test that saves the form through Designer and the consumer that
// compiles it with uic and loads it with QUiLoader; only the installed headers are used.
#pragma once

#include <LXGauge/LXGaugeWidget.h>
#include <LXGauge/LXVertLabelWidget.h>

#include <QColor>
#include <QFont>
#include <QString>
#include <QVariant>
#include <vector>

struct FormValue {
    const char* object;  // the widget's object name in the form
    const char* property;
    QVariant value;
};

inline QFont FormFont(const char* family, int points, bool bold, bool italic) {
    QFont font(QString::fromLatin1(family));
    font.setPointSize(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// In the order Designer lists the properties (their declaration order).
inline std::vector<FormValue> FormValues() {
    using G = LXGaugeWidget;
    using L = LXVertLabelWidget;
    return {
        {"gauge", "minimum", -5},
        {"gauge", "maximum", 200000},
        {"gauge", "value", 120000},
        {"gauge", "lightCount", 12},
        {"gauge", "lightLength", 7},
        {"gauge", "lightSpacing", 2},
        {"gauge", "lightShape", QVariant::fromValue(G::Ellipse)},
        {"gauge", "lightStyle", QVariant::fromValue(G::Raised)},
        {"gauge", "captionStyle", QVariant::fromValue(G::Lowered)},
        {"gauge", "percentStyle", QVariant::fromValue(G::Raised)},
        {"gauge", "onColor", QColor(0, 0, 255)},
        {"gauge", "offColor", QColor(128, 0, 64)},
        {"gauge", "backgroundColor", QColor(10, 20, 30)},
        {"gauge", "caption", QString::fromUtf8("Tank \xc3\xa9")},
        {"gauge", "captionVisible", true},
        {"gauge", "captionFont", FormFont("DejaVu Serif", 17, true, true)},
        {"gauge", "captionSpacing", 6},
        {"gauge", "percentVisible", false},
        {"gauge", "percentFont", FormFont("Liberation Mono", 11, false, true)},
        {"gauge", "percentSpacing", 3},
        {"gauge", "innerBevel", QVariant::fromValue(G::LoweredBevel)},
        {"gauge", "outerBevel", QVariant::fromValue(G::NoBevel)},
        {"gauge", "bevelWidth", 2},
        {"gauge", "orientation", QVariant::fromValue(Qt::Vertical)},
        {"gauge", "invertedAppearance", true},
        {"gauge", "smooth", true},
        {"wide", "maximum", 200000},
        {"wide", "value", 120000},
        {"label", "text", QString("Level")},
        {"label", "direction", QVariant::fromValue(L::Up)},
        {"label", "shadow", true},
        {"label", "shadowColor", QColor(0, 128, 0)},
        {"label", "shadowOffset", -2},
        {"label", "shadowSide", QVariant::fromValue(L::Left)},
        {"label", "effect", QVariant::fromValue(L::Raised)},
        {"label", "squeeze", 5},
        {"label", "textColor", QColor(200, 0, 0)},
        {"label", "transparent", false},
        {"label", "smooth", true},
    };
}

// The form the values are set in, before Designer saves it.
inline QString EmptyForm() {
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>TestForm</class>
 <widget class="QWidget" name="TestForm">
  <layout class="QHBoxLayout" name="row">
   <item><widget class="LXVertLabelWidget" name="label"/></item>
   <item><widget class="LXGaugeWidget" name="gauge"/></item>
   <item><widget class="LXGaugeWidget" name="wide"/></item>
  </layout>
 </widget>
</ui>
)");
}

// Whether a property read back is the value set: fonts by family, point size, weight and
// style (what a form stores of them), everything else exactly.
inline bool SameValue(const QVariant& read, const QVariant& set) {
    if (set.metaType().id() == QMetaType::QFont) {
        const QFont a = read.value<QFont>(), b = set.value<QFont>();
        return a.family() == b.family() && a.pointSize() == b.pointSize() && a.weight() == b.weight() &&
               a.italic() == b.italic();
    }
    // Enums come back from a form as their own type or as int.
    if (set.metaType().flags() & QMetaType::IsEnumeration) return read.toInt() == set.toInt();
    return read == set;
}
