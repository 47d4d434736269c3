// SPDX-License-Identifier: MIT
// A window with a lamp gauge that follows a slider, a timer that moves the slider, and a
// vertical label beside the gauge.
//
//   gauge-window                       runs the window
//   gauge-window --value 60 --grab-gauge g.png --grab-window w.png
//                                      stops the timer, sets the slider, saves pictures, quits
//   gauge-window --dark --smooth       a dark palette on the window; smoothed drawing
#include <LXGauge/LXGaugeWidget.h>
#include <LXGauge/LXVertLabelWidget.h>

#include <QApplication>
#include <QCheckBox>
#include <QCommandLineParser>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPalette>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

// Builds a window in which a slider drives a gauge, a timer drives the slider, and two check boxes
// control the timer and the smoothing. Values flow one way, from timer to slider to gauge, so
// setting the slider is enough to change the picture. The connections are made before the
// command-line options are applied, because the options work by changing the controls. With a grab
// option the program saves its pictures and returns without entering the event loop.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"value", "Stop the timer and set the slider to <n>.", "n"});
    options.addOption({"grab-gauge", "Save a picture of the gauge to <file> and quit.", "file"});
    options.addOption({"grab-window", "Save a picture of the window to <file> and quit.", "file"});
    options.addOption({"dark", "Give the window a dark palette."});
    options.addOption({"smooth", "Start with smoothed drawing."});
    options.process(app);

    QMainWindow window;
    window.setWindowTitle("Gauge");
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    auto* row = new QHBoxLayout;

    // Created without a parent; the layouts and setCentralWidget below hand the widgets to the
    // window, which deletes them.
    auto* label = new LXVertLabelWidget("Level");
    label->setDirection(LXVertLabelWidget::Up);
    label->setEffect(LXVertLabelWidget::Raised);
    auto* gauge = new LXGaugeWidget;
    gauge->setCaption("Tank");
    gauge->setCaptionVisible(true);
    gauge->setLightShape(LXGaugeWidget::RoundRectangle);
    row->addWidget(label);
    row->addWidget(gauge);
    row->addStretch();
    column->addLayout(row);

    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 100);
    auto* run = new QCheckBox("Run");
    // Checked before toggled is connected, so this does not start the timer; the explicit start
    // below does.
    run->setChecked(true);
    auto* smooth = new QCheckBox("Smooth");
    column->addWidget(slider);
    column->addWidget(run);
    column->addWidget(smooth);
    window.setCentralWidget(central);

    QObject::connect(slider, &QSlider::valueChanged, gauge, &LXGaugeWidget::setValue);
    QTimer timer;
    timer.setInterval(50);
    // The remainder by 101 keeps 100 reachable: 99 goes to 100, and 100 goes back to 0.
    QObject::connect(&timer, &QTimer::timeout, slider, [slider] { slider->setValue((slider->value() + 1) % 101); });
    QObject::connect(run, &QCheckBox::toggled, &timer, [&timer](bool on) { on ? timer.start() : timer.stop(); });
    timer.start();
    for (QWidget* w : {static_cast<QWidget*>(gauge), static_cast<QWidget*>(label)})
        QObject::connect(smooth, &QCheckBox::toggled, w, [w](bool on) { w->setProperty("smooth", on); });
    // Has to follow the connections, or the widgets would miss the change.
    smooth->setChecked(options.isSet("smooth"));
    if (options.isSet("dark")) {
        // The window's own palette: the gauge and the label take their colours from it.
        QPalette dark;
        for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
            dark.setColor(role, QColor(0x32, 0x32, 0x32));
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            dark.setColor(role, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Light, QColor(0x5a, 0x5a, 0x5a));
        dark.setColor(QPalette::Dark, QColor(0x1e, 0x1e, 0x1e));
        dark.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
        window.setPalette(dark);
    }

    if (options.isSet("value")) {
        // Stops the timer through the toggled connection, so that no later tick moves the slider
        // off the requested value.
        run->setChecked(false);
        // Text that is not a number gives 0, and the slider's range limits the rest: 150 becomes
        // 100.
        slider->setValue(options.value("value").toInt());
    }
    window.show();
    if (options.isSet("grab-gauge") || options.isSet("grab-window")) {
        // Lets pending show and layout events run before the pictures are taken.
        QApplication::processEvents();
        bool ok = true;
        if (options.isSet("grab-gauge")) ok = gauge->grab().save(options.value("grab-gauge")) && ok;
        // The save stands before ok in the expression, so this picture is attempted even when the
        // first one failed.
        if (options.isSet("grab-window")) ok = window.grab().save(options.value("grab-window")) && ok;
        return ok ? 0 : 1;
    }
    return app.exec();
}
