// SPDX-License-Identifier: MIT
// The demonstration program as its main block starts it (application object, icon, the
// main form from its description), held in a state a terminate request must cope with:
//   box   the platform's message box is open over the window (a range error typed into
//         the height spin edit), and "box" is printed once it is;
//   busy  the program works outside its event loop for a minute, after printing "busy".
// The exit code is what Run returns.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "demo/Resources.h"
#include "demo/Unit1.h"
#include "platform/qt/app/QtApplication.h"
#include "platform/qt/kit/Peer.h"

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    vcl::RegisterQtApplication();
    vcl::TApplication application(argc, argv);
    InstallMainIcon(application);
    application.CreateForm(Form1);
    if (std::strcmp(mode, "box") == 0) {
        QTimer::singleShot(0, [] {
            auto* poll = new QTimer(qApp);
            QObject::connect(poll, &QTimer::timeout, [poll] {
                if (!QApplication::activeModalWidget()) return;
                std::printf("box\n");
                std::fflush(stdout);
                poll->stop();
            });
            poll->start(20);
            QWidget* spin = vcl::PeerWidget(Form1->speHeight);
            auto* line = spin ? spin->findChild<QLineEdit*>() : nullptr;
            if (!line) return;
            line->setFocus();
            line->selectAll();
            QTest::keyClicks(line, "40000");  // the fifth key is out of 16 bits
        });
    } else if (std::strcmp(mode, "busy") == 0) {
        QTimer::singleShot(0, [] {
            std::printf("busy\n");
            std::fflush(stdout);
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 60000) QThread::msleep(10);
        });
    }
    return application.Run();
}
