// SPDX-License-Identifier: MIT
// The installed package used as a Qt developer would: install the build into an empty
// prefix, build the example, and a consumer that compiles a form saved by Designer, as
// projects of their own against that prefix only, and run them offscreen. Takes seconds:
// a configure and a few small programs each.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "DesignerForms.h"
#include "WidgetTestSupport.h"

#ifdef LX_PACKAGE_BUILD_DIR

namespace {

// Runs a program to its end; its output goes into the failure message.
::testing::AssertionResult RunProgram(
    const QString& program, const QStringList& arguments, int timeoutMs = 240000,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return ::testing::AssertionFailure() << program.toStdString() << " did not finish";
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return ::testing::AssertionFailure()
               << program.toStdString() << " " << arguments.join(' ').toStdString() << " failed:\n"
               << process.readAll().toStdString();
    return ::testing::AssertionSuccess();
}

TEST(InstalledPackage, ExampleBuildsAgainstThePrefixAndShowsSixOfTenLamps) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString prefix = work.filePath("prefix");
    const QString build = work.filePath("build");
    const QString cmake = LX_CMAKE_COMMAND;
    ASSERT_TRUE(RunProgram(cmake, {"--install", LX_PACKAGE_BUILD_DIR, "--prefix", prefix}));
    EXPECT_TRUE(QFile::exists(prefix + "/include/LXGauge/LXGaugeWidget.h"));
    EXPECT_TRUE(QFile::exists(prefix + "/include/LXGauge/LXVertLabelWidget.h"));
    // Only the two public headers and the generated export and version headers: nothing of
    // the platform or the components.
    EXPECT_EQ(QDir(prefix + "/include").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"LXGauge"});
    EXPECT_EQ(QDir(prefix + "/include/LXGauge").entryList(QDir::Files, QDir::Name),
              (QStringList{"LXGaugeWidget.h", "LXVertLabelWidget.h", "Version.h", "lxgauge_export.h"}));

    ASSERT_TRUE(RunProgram(cmake, {"-S", LX_EXAMPLE_DIR, "-B", build, "-G", LX_CMAKE_GENERATOR,
                                   QString("-DCMAKE_CXX_COMPILER=") + LX_CXX_COMPILER, "-DCMAKE_BUILD_TYPE=Release",
                                   "-DCMAKE_PREFIX_PATH=" + prefix, "-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF"}));
    // The package came from the prefix, not from this build tree.
    QFile cache(build + "/CMakeCache.txt");
    ASSERT_TRUE(cache.open(QFile::ReadOnly));
    EXPECT_TRUE(cache.readAll().contains("LXGauge_DIR:PATH=" + QDir(prefix).filePath(LX_CMAKE_PACKAGE_DIR).toUtf8()));
    ASSERT_TRUE(RunProgram(cmake, {"--build", build, "--parallel", "2"}));

    const QString picture = work.filePath("gauge.png");
    ASSERT_TRUE(RunProgram(build + "/gauge-window", {"--value", "60", "--grab-gauge", picture}, 60000));
    QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(RunsOfColour(image, Qt::green), 6);
    EXPECT_EQ(RunsOfColour(image, Qt::red), 4);
}

// Configures and builds a project of its own against the prefix only.
::testing::AssertionResult BuildAgainst(const QString& prefix, const QString& source, const QString& build,
                                        const QStringList& extra = {}) {
    const QString cmake = LX_CMAKE_COMMAND;
    ::testing::AssertionResult configured =
        RunProgram(cmake, QStringList{"-S", source, "-B", build, "-G", LX_CMAKE_GENERATOR,
                                      QString("-DCMAKE_CXX_COMPILER=") + LX_CXX_COMPILER, "-DCMAKE_BUILD_TYPE=Release",
                                      "-DCMAKE_PREFIX_PATH=" + prefix, "-DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF"} +
                              extra);
    if (!configured) return configured;
    return RunProgram(cmake, {"--build", build, "--parallel", "2"});
}

TEST(InstalledPackage, ConsumerCompilesDesignersFormAndFindsTheWidgetsBehaveAsQtsOwn) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString prefix = work.filePath("prefix");
    ASSERT_TRUE(RunProgram(LX_CMAKE_COMMAND, {"--install", LX_PACKAGE_BUILD_DIR, "--prefix", prefix}));
    // The form as Designer saves it.
    const QString form = work.filePath("TestForm.ui");
    {
        const QString saved = SavedTestForm();
        ASSERT_FALSE(saved.isEmpty());
        QFile out(form);
        ASSERT_TRUE(out.open(QFile::WriteOnly));
        out.write(saved.toUtf8());
    }
    const QString build = work.filePath("build");
    ASSERT_TRUE(BuildAgainst(prefix, LX_CONSUMER_DIR, build, {"-DLX_FORM=" + form}));
    // QUiLoader finds the installed plugin as any Qt program finds plugins.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QDir plugins(QDir(prefix).filePath(LX_INSTALLED_PLUGIN_DIR));
    plugins.cdUp();
    environment.insert("QT_PLUGIN_PATH", plugins.absolutePath());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    EXPECT_TRUE(RunProgram(build + "/consumer", {}, 120000, environment));
}

#ifdef LX_QUICK_EXAMPLE_DIR
// A QML scene against the prefix alone: the module LXGauge found on the import path the
// prefix gives (the build tree's is not on it), its gauge at 60 of 0..100 rendered by Qt
// Quick and grabbed, and what assistive technology is told about it. The example's
// program hosts the scene.
TEST(InstalledPackage, QmlSceneFromThePrefixShowsSixOfTenLampsAndAProgressBar) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString prefix = work.filePath("prefix");
    ASSERT_TRUE(RunProgram(LX_CMAKE_COMMAND, {"--install", LX_PACKAGE_BUILD_DIR, "--prefix", prefix}));
    const QString module = QDir(prefix).filePath(LX_QML_DIR "/LXGauge");
    EXPECT_TRUE(QFile::exists(module + "/qmldir"));
    EXPECT_TRUE(QFile::exists(module + "/LXGauge.qmltypes"));
    const QString build = work.filePath("build");
    ASSERT_TRUE(BuildAgainst(prefix, LX_QUICK_EXAMPLE_DIR, build));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QML_IMPORT_PATH", QDir(prefix).filePath(LX_QML_DIR));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_QUICK_BACKEND", "software");
    const QString file = work.filePath("scene.qml");
    {
        QFile qml(file);
        ASSERT_TRUE(qml.open(QFile::WriteOnly));
        qml.write(
            "import QtQuick\nimport QtQuick.Window\nimport LXGauge\n"
            "Window { visible: true; width: 240; height: 60\n"
            "    LXGauge { objectName: \"gauge\"; value: 60 } }\n");
    }
    const QString picture = work.filePath("gauge.png");
    QProcess scene;
    scene.setProcessEnvironment(environment);
    scene.start(build + "/gauge-quick", {file, "--describe", "--grab", picture});
    ASSERT_TRUE(scene.waitForFinished(60000));
    const QString out = QString::fromUtf8(scene.readAllStandardOutput());
    ASSERT_EQ(scene.exitCode(), 0) << out.toStdString() << scene.readAllStandardError().toStdString();
    EXPECT_EQ(out.trimmed(),
              QString("role %1 value 60 minimum 0 maximum 100 text 60% listed 1").arg(int(QAccessible::ProgressBar)));
    QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(RunsOfColour(image, Qt::green), 6);
    EXPECT_EQ(RunsOfColour(image, Qt::red), 4);

    // Without the prefix's import path the scene does not load: the module came from there.
    environment.remove("QML_IMPORT_PATH");
    QProcess alone;
    alone.setProcessEnvironment(environment);
    alone.start(build + "/gauge-quick", {file, "--describe"});
    ASSERT_TRUE(alone.waitForFinished(60000));
    EXPECT_NE(alone.exitCode(), 0);
}
#endif

#ifdef LX_PYTHON_EXECUTABLE
// A PyQt6 program against the prefix alone: the module lxgauge from the prefix's site
// folder builds a window with the gauge, sets 60 %, reads the lamps from grab(), sees
// valueChanged carry the full 32-bit value, finds every property, enum, signal and slot
// of the C++ classes, and every property row (widgets/Properties.h) with its default.
TEST(InstalledPackage, PythonProgramFromThePrefixShowsSixOfTenLampsAndTheFullValue) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString prefix = work.filePath("prefix");
    ASSERT_TRUE(RunProgram(LX_CMAKE_COMMAND, {"--install", LX_PACKAGE_BUILD_DIR, "--prefix", prefix}));
    const QString site = QDir(prefix).filePath(LX_PYTHON_DIR);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PYTHONPATH", site);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("LD_LIBRARY_PATH");
    EXPECT_TRUE(RunProgram(LX_PYTHON_EXECUTABLE, {LX_PYTHON_SCRIPT, site, LX_PYTHON_ROWS}, 60000, environment));
}
#endif

}  // namespace

#endif
