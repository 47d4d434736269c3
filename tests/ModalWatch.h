// SPDX-License-Identifier: MIT
// Answering modal choosers from a test: the test starts a watch, then runs the call that
// opens the dialog; the watch hands the dialog to the test's action while it is open.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

namespace lxtest {

// Watches for a modal widget while a test runs an action that opens one. Until the watch
// goes out of scope, the first visible modal widget of type T is handed to act; should act
// leave it open, it is rejected a little later, so that no test can hang. A watch that saw
// nothing fails the test it belongs to when it ends.
class ModalWatch {
public:
    ModalWatch(QTimer* poll, std::shared_ptr<bool> seen) : FPoll(poll), FSeen(std::move(seen)) {}
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;
    ~ModalWatch() {
        delete FPoll.data();
        if (!*FSeen) ADD_FAILURE() << "no modal dialog appeared";
    }

private:
    QPointer<QTimer> FPoll;
    std::shared_ptr<bool> FSeen;
};

template <class T>
[[nodiscard]] ModalWatch WhenModal(std::function<void(T*)> act) {
    auto* poll = new QTimer;
    auto seen = std::make_shared<bool>(false);
    QObject::connect(poll, &QTimer::timeout, [poll, act, seen] {
        T* found = dynamic_cast<T*>(QApplication::activeModalWidget());
        if (!found || !found->isVisible()) return;
        poll->stop();
        *seen = true;
        QPointer<QDialog> left = found;
        QTimer::singleShot(3000, [left] {
            if (left && left->isVisible()) {
                ADD_FAILURE() << "a modal dialog was left open";
                left->reject();
            }
        });
        act(found);
    });
    poll->start(5);
    return ModalWatch(poll, seen);
}

}  // namespace lxtest
