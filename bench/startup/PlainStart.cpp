// SPDX-License-Identifier: MIT
// The plain Qt program of the start-up comparison: the demonstration's window rebuilt
// with Qt's widgets alone (PlainWindow.h), shown, noted at its first painted frame.
#include "FirstFrame.h"
#include "PlainWindow.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    lxbench::TFirstFrame probe(argc, argv, [] { QCoreApplication::quit(); });
    std::unique_ptr<QWidget> window = lxbench::BuildPlainWindow();
    window->show();
    return application.exec();
}
