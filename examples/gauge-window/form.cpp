// SPDX-License-Identifier: MIT
// The gauge and the label from a form drawn in Qt Designer (GaugePanel.ui), compiled by uic.
#include <QApplication>
#include <QWidget>

#include "ui_GaugePanel.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget panel;
    Ui::GaugePanel ui;
    ui.setupUi(&panel);
    panel.show();
    return app.exec();
}
