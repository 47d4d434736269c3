#include "Accessibility.h"

#include <QAccessibleValueChangeEvent>

#include "AppHooks.h"
#include "HostPeer.h"
#include "Peer.h"

namespace vcl {

namespace {

QString ToQString(const String& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The self-drawn control a widget shows: its own, or for a foreign host the first one
// placed on it.
TControl* ControlOf(QWidget* widget, bool hosted) {
    if (!widget) return nullptr;
    if (!hosted) {
        auto* paint = qobject_cast<TPaintWidget*>(widget);
        return paint ? paint->Control() : nullptr;
    }
    for (QObject* child : widget->children())
        if (auto* paint = qobject_cast<TPaintWidget*>(child))
            if (paint->Control()) return paint->Control();
    return nullptr;
}

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String(TPaintWidget::staticMetaObject.className())) return new TControlAccessible(widget);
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
        case QAccessible::Name:
            if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
            return ToQString(Info().Name);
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
    if (!(match & QAccessible::Labelled)) return out;
    QWidget* w = QtAppHooks().LabelledWidget ? QtAppHooks().LabelledWidget(Control()) : nullptr;
    if (!w) return out;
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
    // A hosted control is known to assistive technology as its host.
    QObject* source = widget;
    if (auto* host = dynamic_cast<TForeignHost*>(control->Parent()))
        if (host->HostWidget()) source = host->HostWidget();
    QAccessibleValueChangeEvent event(source, QVariant(int(info.Value)));
    if (gSink)
        gSink(&event);
    else
        QAccessible::updateAccessibility(&event);
}

}  // namespace vcl
