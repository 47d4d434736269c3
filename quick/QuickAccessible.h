// SPDX-License-Identifier: MIT
// What assistive technology is told about the Qt Quick items: the gauge is a progress bar
// with its value and range, the vertical label static text named by its text.
#pragma once

#include <QAccessible>

class QQuickItem;

namespace lxq {

// Installs the items' accessible interfaces (once per process).
void InstallQuickAccessibility();
// Makes the item part of its window's accessible tree, as a role set from QML
// (Accessible.role) would.
void ShowToAssistiveTechnology(QQuickItem* item, QAccessible::Role role);

}  // namespace lxq
