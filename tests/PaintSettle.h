// SPDX-License-Identifier: MIT
// Runs the event loop until the paints that are pending have been delivered: until a few
// rounds in a row deliver no paint event (or a bound of rounds is reached).
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTest>

namespace lxtest {

inline void SettlePaints() {
    struct TCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest) ++Paints;
            return false;
        }
    } counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    int quiet = 0;
    for (int round = 0; round < 200 && quiet < 3; ++round) {
        const int before = counter.Paints;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QTest::qWait(1);
        quiet = counter.Paints == before ? quiet + 1 : 0;
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
}

}  // namespace lxtest
