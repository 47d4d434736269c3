#include "Accessibility.h"

#include <QAbstractItemView>
#include <QAccessibleValueChangeEvent>
#include <QComboBox>

#include "platform/app/StdCtrls.h"
#include "platform/qt/app/FormPeer.h"
#include "HostPeer.h"
#include "platform/qt/app/StdPeers.h"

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

// The self-drawn control a widget shows: its own, or the one a host widget shows.
TControl* ControlOf(QWidget* widget, bool hosted) {
    if (!widget) return nullptr;
    if (hosted) return THostPeer::HostedControl(widget);
    auto* paint = qobject_cast<TPaintWidget*>(widget);
    return paint ? paint->Control() : nullptr;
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
        if (action == showMenuAction() || action == pressAction()) return QComboBox::tr("Open the combo box selection popup");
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
    if (className == QLatin1String(TPaintWidget::staticMetaObject.className())) return new TControlAccessible(widget);
    if (className == QLatin1String(QComboBox::staticMetaObject.className()) && widget->property(kControlWidget).toBool())
        return new TComboAccessible(widget);
    // A form's window is a frame, named by its caption (the window title).
    if (className == QLatin1String(TFormWindow::staticMetaObject.className()))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

const char* const kReportedValue = "_lx_accessible_value";
TAccessibleEventSink gSink = nullptr;

}  // namespace

void InstallAccessibility() { QAccessible::installFactory(Factory); }

// ---- TControlAccessible -------------------------------------------------------------------

TControlAccessible::TControlAccessible(QWidget* widget, bool hosted)
    : QAccessibleWidget(widget, QAccessible::Client), FHosted(hosted) {}

TControl* TControlAccessible::Control() const { return ControlOf(widget(), FHosted); }

TAccessibleInfo TControlAccessible::Info() const {
    const TControl* control = Control();
    return control ? control->AccessibleInfo() : TAccessibleInfo{};
}

QAccessible::Role TControlAccessible::role() const {
    switch (Info().Role) {
        case TAccessibleRole::Label: return QAccessible::StaticText;
        case TAccessibleRole::ProgressBar: return QAccessible::ProgressBar;
        case TAccessibleRole::Client: break;
    }
    return QAccessible::Client;
}

QString TControlAccessible::text(QAccessible::Text t) const {
    // A name the program gave the widget wins; otherwise the control's own, never the
    // caption of the group box around it (Qt's fallback for unnamed widgets).
    switch (t) {
        case QAccessible::Name: {
            // Then the label whose FocusControl it is, then what kind of control it is.
            if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
            const TAccessibleInfo info = Info();
            if (!info.Name.empty()) return ToQString(info.Name);
            if (const auto* control = dynamic_cast<const TWinControl*>(Control()))
                if (const TLabel* label = FocusLabelOf(control))
                    if (!label->DisplayText().empty()) return ToQString(label->DisplayText());
            return ToQString(info.KindName);
        }
        case QAccessible::Value: {
            const TAccessibleInfo info = Info();
            return ToQString(info.HasValue ? info.ValueText : info.Text);
        }
        default: return QAccessibleWidget::text(t);
    }
}

int TControlAccessible::childCount() const { return FHosted ? 0 : QAccessibleWidget::childCount(); }

QAccessibleInterface* TControlAccessible::child(int index) const {
    return FHosted ? nullptr : QAccessibleWidget::child(index);
}

int TControlAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return FHosted ? -1 : QAccessibleWidget::indexOfChild(child);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> TControlAccessible::relations(
    QAccessible::Relation match) const {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> out;
    if (match & QAccessible::Label)
        if (QAccessibleInterface* label = LabelOf(widget())) out.append({label, QAccessible::Label});
    if (!(match & QAccessible::Labelled)) return out;
    const auto* label = dynamic_cast<const TLabel*>(Control());
    const TWinControl* target = label ? label->FocusControl() : nullptr;
    if (!target || !target->Peer()) return out;
    auto* peer = dynamic_cast<TStdPeer*>(target->Peer());
    QWidget* w = peer && peer->FocusWidget() ? peer->FocusWidget() : PeerWidget(target);
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w)) out.append({iface, QAccessible::Labelled});
    return out;
}

void* TControlAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface) return Info().HasValue ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    return QAccessibleWidget::interface_cast(t);
}

QVariant TControlAccessible::currentValue() const { return QVariant(int(Info().Value)); }
QVariant TControlAccessible::maximumValue() const { return QVariant(int(Info().Maximum)); }
QVariant TControlAccessible::minimumValue() const { return QVariant(int(Info().Minimum)); }

// ---- Changes and names ------------------------------------------------------------------

void SetAccessibleEventSink(TAccessibleEventSink sink) { gSink = sink; }

void NotifyAccessibleChange(TControl* control, QWidget* widget) {
    if (!widget || !control || (!gSink && !QAccessible::isActive())) return;
    const TAccessibleInfo info = control->AccessibleInfo();
    if (!info.HasValue) return;
    const QVariant reported = widget->property(kReportedValue);
    if (reported.isValid() && reported.toInt() == info.Value) return;
    widget->setProperty(kReportedValue, int(info.Value));
    QAccessibleValueChangeEvent event(widget, QVariant(int(info.Value)));
    if (gSink)
        gSink(&event);
    else
        QAccessible::updateAccessibility(&event);
}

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

}  // namespace vcl
