// SPDX-License-Identifier: MIT
// Shows the application's error box with the title and message given on the command line
// and, once the window system shows it, prints what Qt reports of it, one "key=value" a
// line, then "ready". The box closes when a line arrives on standard input or after 20 s.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QSocketNotifier>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cstdio>

#include "platform/app/AppWidgetSet.h"
#include "platform/qt/app/DialogPeer.h"
#include "platform/qt/app/QtApplication.h"

namespace {

void Print(const QString& key, const QString& value) { std::printf("%s=%s\n", qPrintable(key), qPrintable(value)); }

void Report(QDialog* box) {
    const QWindow* window = box->windowHandle();
    const QMargins frame = window->frameMargins();
    Print("platform", QGuiApplication::platformName());
    Print("flags", QString::number(unsigned(window->flags()), 16));
    Print("widgetflags", QString::number(unsigned(box->windowFlags()), 16));
    Print("frame",
          QStringLiteral("%1,%2,%3,%4").arg(frame.left()).arg(frame.top()).arg(frame.right()).arg(frame.bottom()));
    Print("width", QString::number(box->width()));
    Print("windowwidth", QString::number(window->width()));
    if (auto* bar = vcl::TitleBarOf(*box)) {
        Print("bartitle", bar->Title()->text());
        Print("barneeds", QString::number(bar->NeededWidth()));
        Print("barwidth", QString::number(bar->width()));
        Print("titlewidth", QString::number(bar->Title()->width()));
        Print("titletext", QString::number(bar->Title()->fontMetrics().horizontalAdvance(bar->Title()->text())));
        QStringList buttons;
        for (auto* b : bar->findChildren<QToolButton*>()) buttons << b->accessibleName();
        Print("buttons", buttons.join(','));
    }
    std::printf("ready\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    vcl::RegisterQtApplication();
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const QString title = QString::fromLocal8Bit(argv[1]);
    const QString text = QString::fromLocal8Bit(argv[2]);

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
        poll.stop();
        // A moment for the frame to settle, then the report; the parent answers on stdin.
        QTimer::singleShot(300, box, [box] { Report(box); });
        auto* input = new QSocketNotifier(0, QSocketNotifier::Read, box);
        QObject::connect(input, &QSocketNotifier::activated, box, [box] { box->close(); });
        QTimer::singleShot(20000, box, [box] { box->close(); });
    });
    poll.start(10);
    vcl::AppWidgetSet()->ShowErrorMessage(title.toStdString(), text.toStdString());
    return 0;
}
