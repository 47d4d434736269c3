// SPDX-License-Identifier: MIT
// The demonstration window, built as the program builds it and shown offscreen.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "DemoDriver.h"
#include "demo/Resources.h"
#include "demo/Unit1.h"
#include "platform/kit/Recording.h"
#include "platform/qt/kit/Peer.h"

namespace lxtest {

class DemoFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!vcl::Application) application = new vcl::TApplication();
        InstallMainIcon(*vcl::Application);  // as the program does before it creates the form
    }
    void SetUp() override {
        vcl::Application->CreateForm(Form1);
        ASSERT_NE(Form1, nullptr);
        form = Form1;
        form->Show();
        Settle();
    }
    void TearDown() override {
        delete form;
        Form1 = nullptr;
        vcl::Application->SetOnException(nullptr);
    }

    // Lets pending paints and resizes run.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QTest::qWait(5);
        }
    }

    static QWidget* WidgetOf(const vcl::TControl* control) { return WidgetOfControl(control); }

    // The text field of a spin edit or an edit, focused in the active window and with its
    // whole text selected, ready for typing over.
    QLineEdit* FocusedLine(const vcl::TWinControl* control) {
        QWidget* w = WidgetOf(control);
        auto* line = qobject_cast<QLineEdit*>(w);
        if (!line && w) line = w->findChild<QLineEdit*>();
        if (!line) return nullptr;
        QWidget* window = WidgetOf(form);
        window->activateWindow();
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window)) return nullptr;
        line->setFocus(Qt::OtherFocusReason);
        line->selectAll();
        return line;
    }

    // What the gauge draws now, recorded with fixed metrics.
    std::vector<vcl::TCanvasCall> RecordGauge() {
        vcl::TRecordingSurface rec;
        lx::TLXGauge* gauge = form->lxgDemo;
        const vcl::Integer width = gauge->Width();
        gauge->SetDrawSurface(&rec);
        gauge->PaintNow();
        gauge->SetDrawSurface(nullptr);
        gauge->SetWidth(width);  // the recording metrics may size it differently
        return rec.Calls;
    }

    static inline vcl::TApplication* application = nullptr;
    TForm1* form = nullptr;
};

}  // namespace lxtest
