// SPDX-License-Identifier: MIT
// An error reported in a modal box while the user holds a control: the control lets go
// of the mouse first, so that one action of the user gives at most one box.
#include <QMessageBox>
#include <QSet>
#include <cstdio>
#include <cstdlib>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "StdCtrlsFixture.h"
#include "platform/app/Forms.h"
#include "platform/app/Spin.h"
#include "platform/app/StdCtrls.h"
#include "platform/qt/app/StdPeers.h"

using namespace vcl;
using namespace lxtest;

namespace {

// Counts the message boxes that open and closes each a little after it appeared, as a
// user reading it would; remembers how many were open at once.
class BoxCounter {
public:
    BoxCounter() {
        QObject::connect(&FPoll, &QTimer::timeout, [this] {
            int open = 0;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    ++open;
                    if (!FSeen.contains(box)) {
                        FSeen.insert(box);
                        ++Opened;
                        // Boxes that keep coming, each inside the last, never let the
                        // test return: it ends here.
                        if (Opened > 5) {
                            std::fprintf(stderr, "FAILED: message boxes keep opening (%d so far)\n", Opened);
                            std::fflush(stderr);
                            std::_Exit(1);
                        }
                        QPointer<QMessageBox> later = box;
                        QTimer::singleShot(150, [later] {
                            if (later) later->accept();
                        });
                    }
                }
            MostOpen = std::max(MostOpen, open);
        });
        FPoll.start(5);
    }
    int Opened = 0;
    int MostOpen = 0;

private:
    QTimer FPoll;
    QSet<QMessageBox*> FSeen;
};

class ModalReport : public StdCtrlsFixture {
protected:
    void SetUp() override {
        app = std::make_unique<TApplication>();
        StdCtrlsFixture::SetUp();
    }
    void TearDown() override {
        StdCtrlsFixture::TearDown();
        app.reset();
    }
    std::unique_ptr<TApplication> app;
};

}  // namespace

TEST_F(ModalReport, AHeldControlGivesOneBoxAndStopsRepeating) {
    auto* spin = Make<TSpinEdit>(10, 10, 45, 26);
    auto* bar = Make<TScrollBar>(10, 50, 161, 17);
    int steps = 0;
    auto failing = TNotifyEvent([&](TObject*) {
        ++steps;
        throw ERangeError();
    });
    spin->SetOnChange(failing);
    bar->SetOnChange(failing);
    auto* spinWidget = dynamic_cast<TSpinWidget*>(WidgetOf(spin));
    ASSERT_NE(spinWidget, nullptr);
    QWidget* barWidget = WidgetOf(bar);
    struct TCase {
        const char* Name;
        QWidget* Target;
        QPoint At;
    };
    const TCase cases[] = {
        {"spin arrow", spinWidget->UpButton(), spinWidget->UpButton()->rect().center()},
        {"scroll bar track", barWidget, QPoint(barWidget->width() - 30, barWidget->height() / 2)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        steps = 0;
        BoxCounter boxes;
        // Held for a second, long past the auto-repeat's first delay.
        QTest::mousePress(c.Target, Qt::LeftButton, {}, c.At);
        QTest::qWait(1000);
        QTest::mouseRelease(c.Target, Qt::LeftButton, {}, c.At);
        QTest::qWait(400);
        EXPECT_EQ(boxes.Opened, 1);
        EXPECT_EQ(boxes.MostOpen, 1);
        EXPECT_EQ(steps, 1);
        // The press is over: moving over the control again presses nothing.
        QTest::mouseMove(c.Target, c.At);
        QTest::qWait(400);
        EXPECT_EQ(boxes.Opened, 1);
    }
}
