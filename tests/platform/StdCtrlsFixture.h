// SPDX-License-Identifier: MIT
// A shown top-level window to put controls in, and a recorder of the events they raise.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/Controls.h"
#include "platform/qt/kit/Peer.h"

namespace lxtest {

class StdCtrlsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<vcl::TWinControl>(nullptr);
        window->SetBounds(0, 0, 480, 360);
        window->HandleNeeded();
        window->Show();
    }
    void TearDown() override {
        window.reset();
        vcl::SetExceptionHook(nullptr);
    }

    // A control of class T on the window, owned by it.
    template <class T>
    T* Make(int left, int top, int width, int height, vcl::TWinControl* parent = nullptr) {
        auto* control = new T(window.get());
        control->SetBounds(vcl::Integer(left), vcl::Integer(top), vcl::Integer(width), vcl::Integer(height));
        control->SetParent(parent ? parent : window.get());
        return control;
    }

    static QWidget* WidgetOf(const vcl::TControl* control) { return PeerWidget(control); }

    // Focus needs an active window.
    void Activate() {
        QWidget* w = WidgetOf(window.get());
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    std::unique_ptr<vcl::TWinControl> window;
};

// Collects one entry per event, as the handler saw the control at that moment.
struct EventLog {
    std::vector<std::string> entries;
    template <class F>
    vcl::TNotifyEvent Recorder(F describe) {
        return vcl::TNotifyEvent([this, describe](vcl::TObject*) { entries.push_back(describe()); });
    }
};

}  // namespace lxtest
