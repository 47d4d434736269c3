// SPDX-License-Identifier: MIT
#include "Accessibility.h"

#include <QAccessibleValueChangeEvent>

#include "AppHooks.h"
#include "HostPeer.h"
#include "Peer.h"

namespace vcl {

namespace {

// The size is passed explicitly, so the text needs no terminator and may contain null characters.
QString ToQString(const String& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The self-drawn control a widget shows: its own, or the one a host widget shows.
TControl* ControlOf(QWidget* widget, bool hosted) {
    // Null is an ordinary answer, for a missing widget or one that is no TPaintWidget; callers
    // have to handle it.
    if (!widget) return nullptr;
    if (hosted) return THostPeer::HostedControl(widget);
    auto* paint = qobject_cast<TPaintWidget*>(widget);
    return paint ? paint->Control() : nullptr;
}

// Qt calls this with the object's class name and then with each base class's in turn, so an exact
// match also serves classes derived from TPaintWidget. Null lets the next factory try. Qt takes
// ownership of the interface returned.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(TPaintWidget::staticMetaObject.className())) return new TControlAccessible(widget);
    return nullptr;
}

// Dynamic property holding the value last announced for a widget, so the memory of it lives and
// dies with the widget.
const char* const kReportedValue = "_lx_accessible_value";
TAccessibleEventSink gSink = nullptr;

}  // namespace

// Qt asks the factory installed last first: these go in after Qt's own, once the peers are
// being made (the application object runs by then).
void InstallAccessibility() {
    // The application's factory goes in second and is therefore asked before this one. The hook is
    // read only here, so it has to be set before this call.
    QAccessible::installFactory(Factory);
    if (QtAppHooks().AccessibleFactory) QAccessible::installFactory(QtAppHooks().AccessibleFactory);
}

// ---- TControlAccessible -------------------------------------------------------------------

TControlAccessible::TControlAccessible(QWidget* widget, bool hosted)
    : QAccessibleWidget(widget, QAccessible::Client), FHosted(hosted) {}

// Looked up again on each call instead of being stored, since Qt may keep this interface while the
// widget's control changes or goes away.
TControl* TControlAccessible::Control() const { return ControlOf(widget(), FHosted); }

// A snapshot by value. Without a control it is a default-made one, so the queries below need no
// null check of their own.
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
            // The cast gives null both for a missing control and for one that is not windowed;
            // these skip the label and go on to the kind name, as does an empty label text.
            if (const auto* control = dynamic_cast<const TWinControl*>(Control()); control && QtAppHooks().LabelText) {
                const QString fromLabel = QtAppHooks().LabelText(control);
                if (!fromLabel.isEmpty()) return fromLabel;
            }
            return ToQString(info.KindName);
        }
        case QAccessible::Value: {
            const TAccessibleInfo info = Info();
            // A control without a numeric value still answers with its plain text.
            return ToQString(info.HasValue ? info.ValueText : info.Text);
        }
        default: return QAccessibleWidget::text(t);
    }
}

// A hosted control is presented as a leaf, hiding whatever widgets its host contains. This, child
// and indexOfChild must agree on that, or a client walking the tree would meet contradictions.
int TControlAccessible::childCount() const { return FHosted ? 0 : QAccessibleWidget::childCount(); }

QAccessibleInterface* TControlAccessible::child(int index) const {
    return FHosted ? nullptr : QAccessibleWidget::child(index);
}

int TControlAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return FHosted ? -1 : QAccessibleWidget::indexOfChild(child);
}

// Match is a set of bits, so a query for both directions can return two entries: the label of this
// widget, and the widget this control is the label of.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>> TControlAccessible::relations(
    QAccessible::Relation match) const {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> out;
    // Labels are the application's (TQtAppHooks); without them there are no relations.
    const TQtAppHooks& hooks = QtAppHooks();
    if (match & QAccessible::Label && hooks.LabelOf)
        if (QAccessibleInterface* label = hooks.LabelOf(widget())) out.append({label, QAccessible::Label});
    if (!(match & QAccessible::Labelled) || !hooks.LabelledWidget) return out;
    QWidget* w = hooks.LabelledWidget(Control());
    if (!w) return out;
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w))
        out.append({iface, QAccessible::Labelled});
    return out;
}

void* TControlAccessible::interface_cast(QAccessible::InterfaceType t) {
    // The cast to the exact base matters: the result travels as void*, and the value interface
    // sits at another address in the object than the first base. Null tells clients that there is
    // no value to read.
    if (t == QAccessible::ValueInterface)
        return Info().HasValue ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    return QAccessibleWidget::interface_cast(t);
}

// Cut to int, as in the change event, so that a client reading the value back sees the number it
// was told.
QVariant TControlAccessible::currentValue() const { return QVariant(int(Info().Value)); }
QVariant TControlAccessible::maximumValue() const { return QVariant(int(Info().Maximum)); }
QVariant TControlAccessible::minimumValue() const { return QVariant(int(Info().Minimum)); }

// ---- Changes and names ------------------------------------------------------------------

void SetAccessibleEventSink(TAccessibleEventSink sink) { gSink = sink; }

void NotifyAccessibleChange(TControl* control, QWidget* widget) {
    // With nobody listening it stops before asking the control for anything. The value is not
    // recorded either, so the first change after a listener appears is announced.
    if (!widget || !control || (!gSink && !QAccessible::isActive())) return;
    const TAccessibleInfo info = control->AccessibleInfo();
    if (!info.HasValue) return;
    const QVariant reported = widget->property(kReportedValue);
    // Repaints or repeated sets of the same value stay silent: 40 then 40 sends one event, 41 a
    // second. The isValid test is needed because an unset property reads as 0 and would swallow a
    // first value of 0.
    if (reported.isValid() && reported.toInt() == info.Value) return;
    // Recorded before sending, so a listener that causes another notification of the same value
    // ends at the check above.
    widget->setProperty(kReportedValue, int(info.Value));
    // The event lives on the stack, so a sink must copy what it needs before returning.
    QAccessibleValueChangeEvent event(widget, QVariant(int(info.Value)));
    if (gSink)
        gSink(&event);
    else
        QAccessible::updateAccessibility(&event);
}

}  // namespace vcl
