// SPDX-License-Identifier: MIT
#include "MenuPeer.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

#include "platform/kit/Controls.h"

namespace vcl {

namespace {
// Takes the actions off the menu without deleting any at once: a handler that frees an
// item or the menu runs inside the signal of one of them.
void DropActions(QMenu& menu) {
    for (QAction* action : menu.actions()) {
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        menu.removeAction(action);
        action->deleteLater();
    }
}
}  // namespace

TMenuPeer::~TMenuPeer() {
    if (!FWidget) return;
    FWidget->close();
    DropActions(*FWidget);
    FWidget->deleteLater();
}

void TMenuPeer::ItemsChanged() {
    if (!FWidget) return;
    FWidget->close();
    DropActions(*FWidget);
}

void TMenuPeer::Popup(const QPoint& global) {
    if (!FWidget) FWidget = new QMenu();
    QMenu& menu = *FWidget;
    menu.close();
    DropActions(menu);
    for (int i = 0; i < FMenu->Count(); ++i) {
        TMenuItem* item = FMenu->Items(i);
        if (item->IsLine()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(item->Caption()));
        action->setEnabled(item->Enabled());
        action->setCheckable(item->Checked());
        action->setChecked(item->Checked());
        // The actions go with the next rebuild, and are cut off whenever the items
        // change, so no action calls an item that is gone.
        QObject::connect(action, &QAction::triggered, &menu, [item] { Guarded([item] { item->Click(); }); });
    }
    menu.popup(global);
}

TContextMenuFilter::TContextMenuFilter(TControl* control, QWidget* widget) : QObject(widget), FControl(control) {
    widget->installEventFilter(this);
}

bool TContextMenuFilter::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !FControl->PopupMenu()) return false;
    if (event->type() == QEvent::ContextMenu) {
        auto* e = static_cast<QContextMenuEvent*>(event);
        FKeyMenuShown = e->reason() == QContextMenuEvent::Keyboard;
        // A keyboard request points at the widget's middle rather than the mouse.
        const QPoint at = e->reason() == QContextMenuEvent::Keyboard ? widget->rect().center() : e->pos();
        bool shown = false;
        Guarded([&] { shown = FControl->ContextPopup(Clamp16(at.x()), Clamp16(at.y())); });
        if (shown) event->accept();
        return shown;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        const bool menuKey = e->key() == Qt::Key_Menu && !(e->modifiers() & ~Qt::KeypadModifier);
        const bool shiftF10 = e->key() == Qt::Key_F10 && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
        if (!menuKey && !shiftF10) {
            FKeyMenuShown = false;
            return false;
        }
        if (menuKey && FKeyMenuShown) {
            FKeyMenuShown = false;
            return true;
        }
        const QPoint at = widget->rect().center();
        bool shown = false;
        Guarded([&] { shown = FControl->ContextPopup(Clamp16(at.x()), Clamp16(at.y())); });
        return shown;
    }
    return false;
}

}  // namespace vcl
