// SPDX-License-Identifier: MIT
#include "AppAccessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>

#include "FormPeer.h"
#include "StdPeers.h"
#include "platform/app/StdCtrls.h"
#include "platform/qt/kit/AppHooks.h"
#include "platform/qt/kit/Peer.h"

namespace vcl {

namespace {

QString ToQString(const String& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The caption without its accelerator marks ("&&" stays one "&").
QString WithoutAccelMarks(const String& caption) {
    QString out;
    const QString s = ToQString(caption);
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'&') {
            if (i + 1 < s.size() && s[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

// Marks the widgets that show a control of ours (set as their names are given).
const char* const kControlWidget = "_lx_control_widget";

// The label whose FocusControl shows its keyboard focus in widget, looked for among the
// self-drawn controls of widget's window (the label keeps no link back).
QAccessibleInterface* LabelOf(const QWidget* widget) {
    if (!widget) return nullptr;
    for (TPaintWidget* w : widget->window()->findChildren<TPaintWidget*>()) {
        const auto* label = dynamic_cast<const TLabel*>(w->Control());
        const TWinControl* target = label ? label->FocusControl() : nullptr;
        if (!target || !target->Peer()) continue;
        auto* peer = dynamic_cast<TStdPeer*>(target->Peer());
        QWidget* focus = peer && peer->FocusWidget() ? peer->FocusWidget() : PeerWidget(target);
        if (focus == widget) return QAccessible::queryAccessibleInterface(w);
    }
    return nullptr;
}

// A combo box of a form. Qt's own interface names a combo box by its current item on
// this desktop, so a screen reader would announce "lsNormal" for the style list; this one
// is named by the label beside it and reads the item as its value.
class TComboAccessible : public QAccessibleWidget {
public:
    explicit TComboAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::ComboBox) {}
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
            case QAccessible::Name:
                if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
                return Box()->currentText();
            case QAccessible::Value: return Box()->currentText();
            default: return QAccessibleWidget::text(t);
        }
    }
    // The open list is the one child, as in Qt's own interface.
    int childCount() const override { return Box()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && Box()->view() ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && Box()->view() && child->object() == Box()->view() ? 0 : -1;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override {
        auto out = QAccessibleWidget::relations(match);
        if (!(match & QAccessible::Label)) return out;
        if (QAccessibleInterface* label = LabelOf(widget())) {
            // The label beside it, not the group box around it that Qt offers.
            out.removeIf([](const auto& r) { return r.second == QAccessible::Label; });
            out.append({label, QAccessible::Label});
        }
        return out;
    }
    // Its actions (QAccessibleWidget is the action interface).
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    QString localizedActionDescription(const QString& action) const override {
        if (action == showMenuAction() || action == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return QString();
    }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) return;
        if (Box()->view() && Box()->view()->isVisible())
            Box()->hidePopup();
        else
            Box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(QComboBox::staticMetaObject.className()) &&
        widget->property(kControlWidget).toBool())
        return new TComboAccessible(widget);
    // A form's window is a frame, named by its caption (the window title).
    if (className == QLatin1String(TFormWindow::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

// The widget a label names: its FocusControl's focus widget, else that control's widget.
QWidget* LabelledWidget(const TControl* control) {
    const auto* label = dynamic_cast<const TLabel*>(control);
    const TWinControl* target = label ? label->FocusControl() : nullptr;
    if (!target || !target->Peer()) return nullptr;
    auto* peer = dynamic_cast<TStdPeer*>(target->Peer());
    return peer && peer->FocusWidget() ? peer->FocusWidget() : PeerWidget(target);
}

QString LabelText(const TWinControl* control) {
    const TLabel* label = FocusLabelOf(control);
    return label ? ToQString(label->DisplayText()) : QString();
}

}  // namespace

void SyncAccessibleName(TWinControl* control) {
    if (!control || !control->Peer()) return;
    QWidget* widget = PeerWidget(control);
    // A self-drawn control asks for its label itself, after its own caption and hint.
    if (qobject_cast<TPaintWidget*>(widget)) return;
    QString name;
    if (const TLabel* label = FocusLabelOf(control))
        name = ToQString(label->DisplayText());
    else if (dynamic_cast<TCustomGroupBox*>(control))
        name = WithoutAccelMarks(control->Caption());
    auto* peer = dynamic_cast<TStdPeer*>(control->Peer());
    QWidget* focus = peer ? peer->FocusWidget() : nullptr;
    for (QWidget* w : {widget, focus}) {
        if (!w) continue;
        if (!w->property(kControlWidget).toBool()) {
            w->setProperty(kControlWidget, true);
            // An interface Qt made before the widget was known as ours (any event of the
            // widget's makes one) gives way to ours.
            if (qobject_cast<QComboBox*>(w))
                if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(w))
                    if (!dynamic_cast<TComboAccessible*>(old))
                        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
        }
        if (w->accessibleName() != name) w->setAccessibleName(name);
    }
}

void InstallAppAccessibility() {
    TQtAppHooks hooks = QtAppHooks();
    hooks.AccessibleFactory = &Factory;  // installed with the kit's (InstallAccessibility)
    hooks.SyncAccessibleName = &SyncAccessibleName;
    hooks.LabelOf = &LabelOf;
    hooks.LabelText = &LabelText;
    hooks.LabelledWidget = &LabelledWidget;
    SetQtAppHooks(hooks);
}

}  // namespace vcl
