// SPDX-License-Identifier: MIT
// Test entry: a headless application object (Qt's offscreen platform unless another is
// chosen), then every test. Programs that test the platform's windows register its Qt
// backend first (LX_TEST_QT_BACKEND).
#include <QApplication>
#include <gtest/gtest.h>

#ifdef LX_TEST_QT_BACKEND
#include "platform/qt/app/QtApplication.h"
#endif

int main(int argc, char** argv) {
#ifdef LX_TEST_QT_BACKEND
    vcl::RegisterQtApplication();
#endif
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
