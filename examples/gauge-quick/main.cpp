// SPDX-License-Identifier: MIT
// The QML module LXGauge in a Qt Quick window: Main.qml (or the scene given) shows a
// gauge (the item named "gauge") and a vertical label. With --value the gauge shows that
// value; with --grab (--grab-window) the program saves a picture of the gauge (of the
// window) and quits; with --describe it prints what assistive technology is told about
// the gauge (role, value, range, read-out, whether the window lists it) and quits.
//   gauge-quick [scene.qml] --value 60 --grab gauge.png --describe
//   gauge-quick --grab-window window.png
#include <QAccessible>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <functional>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({"value", "Show the value <n>.", "n"});
    options.addOption({"grab", "Save a picture of the gauge to <file> and quit.", "file"});
    options.addOption({"grab-window", "Save a picture of the window to <file> and quit.", "file"});
    options.addOption({"describe", "Print the gauge's accessible role and value, and quit."});
    options.addPositionalArgument("scene", "The QML file to show (default: Main.qml).", "[scene]");
    options.process(app);

    QQmlApplicationEngine engine;
    const QStringList scene = options.positionalArguments();
    engine.load(QUrl::fromLocalFile(scene.isEmpty() ? QStringLiteral(GAUGE_QML) : scene.first()));
    if (engine.rootObjects().isEmpty()) return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    auto* gauge = window ? window->findChild<QQuickItem*>("gauge") : nullptr;
    if (!gauge) return 1;
    if (options.isSet("value")) gauge->setProperty("value", options.value("value").toInt());

    const bool grab = options.isSet("grab"), describe = options.isSet("describe");
    if (options.isSet("grab-window")) {
        // The window's own rendering, once it has rendered.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [&] { app.exit(window->grabWindow().save(options.value("grab-window")) ? 0 : 1); }, Qt::QueuedConnection);
        return app.exec();
    }
    if (!grab && !describe) return app.exec();

    int result = 0;
    if (describe) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(gauge);
        QAccessibleValueInterface* v = a ? a->valueInterface() : nullptr;
        if (!a || !v) return 1;
        // A screen reader finds the gauge walking down from the window.
        bool listed = false;
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* i) {
            for (int c = 0; c < i->childCount() && !listed; ++c)
                if (QAccessibleInterface* child = i->child(c)) {
                    listed = child->object() == gauge;
                    walk(child);
                }
        };
        if (QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window)) walk(top);
        std::printf("role %d value %s minimum %s maximum %s text %s listed %d\n", static_cast<int>(a->role()),
                    qPrintable(v->currentValue().toString()), qPrintable(v->minimumValue().toString()),
                    qPrintable(v->maximumValue().toString()), qPrintable(a->text(QAccessible::Value)), listed ? 1 : 0);
        if (!grab) return 0;
    }
    // The picture is taken once the window has rendered.
    QSharedPointer<QQuickItemGrabResult> shot;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
        if (shot) return;
        shot = gauge->grabToImage();
        if (!shot) {
            result = 1;
            app.quit();
            return;
        }
        QObject::connect(shot.data(), &QQuickItemGrabResult::ready, &app, [&] {
            if (!shot->image().save(options.value("grab"))) result = 1;
            app.quit();
        });
    });
    QTimer::singleShot(20000, &app, [&] {
        result = 1;
        app.quit();
    });
    app.exec();
    return result;
}
