// SPDX-License-Identifier: MIT
// Notes the first painted frame of a program's window: when the first paint event of a
// top-level widget has been handled (the whole frame is painted in that same pass), it
// prints "first-frame <CLOCK_MONOTONIC nanoseconds>" and asks the program to quit. With
// --census it prints the window's widgets by class instead of the time.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>

namespace lxbench {

class TFirstFrame : public QObject {
public:
    TFirstFrame(int argc, char** argv, std::function<void()> quit) : FQuit(std::move(quit)) {
        for (int i = 1; i < argc; ++i)
            if (std::strcmp(argv[i], "--census") == 0) FCensus = true;
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (!FSeen && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget && widget->window()->isVisible()) {
                FSeen = true;
                QWidget* window = widget->window();
                // Queued: runs once the paint pass that delivers this event is over.
                QMetaObject::invokeMethod(
                    this, [this, window] { Done(window); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    void Done(QWidget* window) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (FCensus) {
            std::map<std::string, int> kinds;
            int total = 1;
            ++kinds[window->metaObject()->className()];
            for (QWidget* w : window->findChildren<QWidget*>()) {
                ++kinds[w->metaObject()->className()];
                ++total;
            }
            for (const auto& [name, count] : kinds) std::printf("%4d %s\n", count, name.c_str());
            std::printf("%4d widgets\n", total);
        }
        std::printf("first-frame %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
        std::fflush(stdout);
        FQuit();
    }

    std::function<void()> FQuit;
    bool FSeen = false;
    bool FCensus = false;
};

}  // namespace lxbench
