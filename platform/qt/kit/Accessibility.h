// SPDX-License-Identifier: MIT
// What assistive technology (screen readers, over the desktop's accessibility bus) learns
// about the platform's controls. The standard controls are Qt's own widgets and come with
// Qt's interfaces; they only need names. Controls drawn by their own code and the windows
// of forms get interfaces here, which read the control's AccessibleInfo whenever they are
// asked, so they never hold a stale copy of its state.
#pragma once

#include <QAccessibleWidget>

#include "platform/kit/Controls.h"

namespace vcl {

// Makes Qt ask this platform for the interfaces of its self-drawn controls (the forms'
// windows and combo boxes are added by the application's part, qt/app/AppAccessibility.h).
// Safe to call any number of times; the peers call it as they are made.
void InstallAccessibility();

// The interface of a control drawn by its own code: its role, name, text and value come
// from the control's AccessibleInfo. A hosted interface stands for the one self-drawn
// control placed in a foreign widget (a widget of a Qt program that wraps the control)
// and keeps the control's own widget inside it out of the tree.
class TControlAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TControlAccessible(QWidget* widget, bool hosted = false);

    // The control, or nullptr once it is gone.
    TControl* Control() const;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    // A label that names a control (FocusControl) is the label of that control's widget.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // The value interface (read only, as a progress bar's).
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 0; }

private:
    TAccessibleInfo Info() const;
    bool FHosted;
};

// Tells assistive technology that a self-drawn control's value changed, once per change.
// Every repaint request of a control passes through here; it costs nothing while no
// assistive technology listens.
void NotifyAccessibleChange(TControl* control, QWidget* widget);

// Where those changes go: Qt's accessibility (nullptr, the default), which drops them
// while no assistive technology is active, or a recorder of a test's own.
using TAccessibleEventSink = void (*)(QAccessibleEvent* event);
void SetAccessibleEventSink(TAccessibleEventSink sink);

}  // namespace vcl
