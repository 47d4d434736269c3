// SPDX-License-Identifier: MIT
#include "QuickAccessible.h"

#include <QAccessibleObject>
#include <QMetaType>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqml.h>

#include "LXGaugeItem.h"
#include "LXVertLabelItem.h"

namespace lxq {

namespace {

// Serves both item classes and tells them apart at run time through Gauge(), which is null for a
// label. The value methods use Gauge() untested, so they rely on interface_cast offering the value
// interface for gauges only.
class TItemAccessible : public QAccessibleObject, public QAccessibleValueInterface {
public:
    explicit TItemAccessible(QQuickItem* item) : QAccessibleObject(item) {}

    // The unchecked cast holds because Factory creates this object for the two item classes only.
    QQuickItem* Item() const { return static_cast<QQuickItem*>(object()); }
    LXGaugeItem* Gauge() const { return qobject_cast<LXGaugeItem*>(object()); }

    QAccessibleInterface* parent() const override {
        if (QQuickItem* p = Item()->parentItem()) {
            // The window's content item stands for the window itself.
            if (Item()->window() && p == Item()->window()->contentItem())
                return QAccessible::queryAccessibleInterface(Item()->window());
            return QAccessible::queryAccessibleInterface(p);
        }
        // An item without a parent item hangs directly under its window, or has no accessible
        // parent if it is in none.
        return Item()->window() ? QAccessible::queryAccessibleInterface(Item()->window()) : nullptr;
    }
    // Both items are leaves of the accessible tree, whatever child items a scene gives them.
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QWindow* window() const override { return Item()->window(); }

    QAccessible::Role role() const override { return Gauge() ? QAccessible::ProgressBar : QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        // isVisible() and isEnabled() already take the parent items into account.
        s.invisible = !Item()->isVisible();
        s.disabled = !Item()->isEnabled();
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (LXGaugeItem* g = Gauge()) {
            // The fallback keeps a gauge without a caption from being nameless. The caption serves
            // as the name even while captionVisible is false.
            if (t == QAccessible::Name) return g->caption().isEmpty() ? QStringLiteral("Gauge") : g->caption();
            if (t == QAccessible::Value) return g->text();
            return {};
        }
        // Read through the meta-object by property name, so no cast to the label class is needed.
        if (t == QAccessible::Name) return Item()->property("text").toString();
        return {};
    }
    QRect rect() const override {
        const QQuickItem* item = Item();
        if (!item->window()) return {};
        // Scene coordinates are relative to the window, so its position is added, and
        // toAlignedRect rounds outwards. An item at (10.5, 4) sized 20 x 10 in a window at (100,
        // 50) gives (110, 54) sized 21 x 10.
        const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return scene.translated(item->window()->position()).toAlignedRect();
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: the value interface is the second base class, and the void pointer
        // must point at that part of the object.
        if (type == QAccessible::ValueInterface && Gauge()) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleObject::interface_cast(type);
    }

    // A gauge shows a value; the user does not set it.
    QVariant currentValue() const override { return Gauge()->value(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return Gauge()->maximum(); }
    QVariant minimumValue() const override { return Gauge()->minimum(); }
    QVariant minimumStepSize() const override { return 0; }
};

// Qt asks with the object's class name and then those of its base classes, so a type derived from
// either item in QML still ends up here. Null leaves the object to other factories.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (className == QLatin1String(LXGaugeItem::staticMetaObject.className()) ||
        className == QLatin1String(LXVertLabelItem::staticMetaObject.className()))
        return new TItemAccessible(static_cast<QQuickItem*>(object));
    return nullptr;
}

}  // namespace

void InstallQuickAccessibility() {
    // Initialising a function-local static runs the call once, however many items are constructed.
    static const bool installed = (QAccessible::installFactory(Factory), true);
    (void)installed;
}

void ShowToAssistiveTechnology(QQuickItem* item, QAccessible::Role role) {
    // Qt Quick lists an item among its window's accessible children once its Accessible
    // attached object exists; its type is registered with QtQuick's QML types.
    const QMetaType type = QMetaType::fromName("QQuickAccessibleAttached*");
    // The type is found by name at run time; if it is not registered, the item is left out of the
    // tree without an error.
    const QMetaObject* meta = type.isValid() ? type.metaObject() : nullptr;
    if (!meta) return;
    const QQmlAttachedPropertiesFunc func = qmlAttachedPropertiesFunction(item, meta);
    // The true argument creates the attached object if the item has none yet.
    if (QObject* attached = func ? qmlAttachedPropertiesObject(item, func, true) : nullptr)
        attached->setProperty("role", QVariant::fromValue(static_cast<int>(role)));
}

}  // namespace lxq
