// SPDX-License-Identifier: MIT
#include "QuickPalette.h"

#include <QEvent>
#include <QGuiApplication>
#include <QQuickWindow>
#include <set>
#include <utility>

namespace lxq {

namespace {

// Carries colours between QPalette and the palettes of Qt Quick objects, with these two tables
// pairing each group and role with its property name. One path builds a QPalette from an item; the
// other runs when the application palette changes and writes the changed roles to the windows of
// the registered items. The watch keeps the palette it last saw, since a change shows only by
// comparison with the new one. A role absent from the tables is neither read nor passed on.
const std::pair<QPalette::ColorGroup, const char*> kGroups[] = {
    {QPalette::Active, "active"}, {QPalette::Inactive, "inactive"}, {QPalette::Disabled, "disabled"}};
const std::pair<QPalette::ColorRole, const char*> kRoles[] = {{QPalette::Window, "window"},
                                                              {QPalette::WindowText, "windowText"},
                                                              {QPalette::Button, "button"},
                                                              {QPalette::ButtonText, "buttonText"},
                                                              {QPalette::Light, "light"},
                                                              {QPalette::Midlight, "midlight"},
                                                              {QPalette::Mid, "mid"},
                                                              {QPalette::Dark, "dark"},
                                                              {QPalette::Shadow, "shadow"},
                                                              {QPalette::Base, "base"},
                                                              {QPalette::Text, "text"},
                                                              {QPalette::Highlight, "highlight"},
                                                              {QPalette::HighlightedText, "highlightedText"}};

// A colour group of a Qt Quick palette (`palette.active`, ...), or nullptr.
QObject* GroupOf(const QObject& owner, const char* group) {
    // An owner without such a property gives an invalid QVariant, which converts to nullptr, so
    // callers skip the group.
    const auto* palette = owner.property("palette").value<QObject*>();
    return palette ? palette->property(group).value<QObject*>() : nullptr;
}

class TApplicationPaletteWatch : public QObject {
public:
    TApplicationPaletteWatch() : FSeen(QGuiApplication::palette()) { qApp->installEventFilter(this); }

    void Add(QQuickItem* item) {
        // A repeated item returns here, so it gets only one destroyed connection.
        if (!FItems.insert(item).second) return;
        // By the time destroyed is emitted the QQuickItem part is gone, so the pointer serves only
        // as a key.
        connect(item, &QObject::destroyed, this, [this, item] { FItems.erase(item); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A filter on the application object sees the events of other objects too, hence the check
        // of the receiver.
        if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) Refresh();
        return false;
    }

private:
    void Refresh() {
        const QPalette now = QGuiApplication::palette();
        std::set<QObject*> owners;
        // Items sharing a window collapse to one owner, whose palette is then written once.
        for (QQuickItem* item : FItems) owners.insert(item->window() ? static_cast<QObject*>(item->window()) : item);
        for (QObject* owner : owners)
            for (const auto& [group, groupName] : kGroups) {
                QObject* colours = GroupOf(*owner, groupName);
                if (!colours) continue;
                for (const auto& [role, roleName] : kRoles) {
                    const QColor was = FSeen.color(group, role), is = now.color(group, role);
                    if (was == is) continue;
                    // The window may hold the new colour already, but its items still the
                    // old: writing it passes it on to them.
                    const QColor held = colours->property(roleName).value<QColor>();
                    // If a role goes from white to black, a palette holding white or black gets
                    // black, while one holding red keeps it.
                    if (held == was || held == is) colours->setProperty(roleName, is);
                }
            }
        // Replaced only after the loops, which read the old colours from it.
        FSeen = now;
    }

    QPalette FSeen;  // the application palette the windows' palettes were made from
    std::set<QQuickItem*> FItems;
};

}  // namespace

QPalette ItemPalette(const QQuickItem& item) {
    // Roles the item gives no valid colour for keep the application's.
    QPalette out = QGuiApplication::palette();
    for (const auto& [group, groupName] : kGroups) {
        const QObject* colours = GroupOf(item, groupName);
        if (!colours) continue;
        for (const auto& [role, roleName] : kRoles) {
            const QColor c = colours->property(roleName).value<QColor>();
            if (c.isValid()) out.setColor(group, role, c);
        }
    }
    return out;
}

void FollowApplicationPalette(QQuickItem* item) {
    // Built on the first call, so the application object must exist by then.
    static auto* watch = new TApplicationPaletteWatch;  // lives as long as the application's items
    watch->Add(item);
}

}  // namespace lxq
