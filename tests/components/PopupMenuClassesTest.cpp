// SPDX-License-Identifier: MIT
// Every control class that publishes PopupMenu shows its menu when the user asks for it
// on the control: a right click through the window and, where the control takes the
// focus, the menu key typed into the window. The menu is set through the published
// property, as a window description sets it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "components/LxProps.h"
#include "platform/app/Forms.h"
#include "platform/app/Menus.h"
#include "platform/app/Streaming.h"
#include "platform/app/TabNotBk.h"
#include "platform/qt/app/MenuPeer.h"
#include "platform/qt/kit/Peer.h"

using namespace vcl;

namespace {

// The control classes that publish no menu, as the platform's own classes do not.
const std::set<std::string> kWithoutMenu = {
    "TTabPage",      // a page takes its notebook's
    "TLXVertLabel",  // publishes none of the standard label's menu and accelerator properties
};

std::vector<std::string> ControlClasses() {
    lx::RegisterLXComponents();
    std::vector<std::string> out;
    for (const TClassInfo* info : RegisteredClasses()) {
        if (!info->Create) continue;
        std::unique_ptr<TComponent> probe(info->Create(nullptr));
        if (dynamic_cast<TControl*>(probe.get()) && !dynamic_cast<TForm*>(probe.get())) out.push_back(info->Name);
    }
    return out;
}

class PopupMenuClasses : public ::testing::TestWithParam<std::string> {
protected:
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QTest::qWait(1);  // lets the menus' dropped actions go
    }
};

QMenu* Shown(TPopupMenu& menu) {
    auto* peer = static_cast<TMenuPeer*>(menu.Peer());
    for (int i = 0; i < 100 && !(peer && peer->Widget() && peer->Widget()->isVisible()); ++i) QTest::qWait(5);
    return peer && peer->Widget() && peer->Widget()->isVisible() ? peer->Widget() : nullptr;
}

TEST_P(PopupMenuClasses, ShowsItsMenu) {
    const TClassInfo& info = *FindClassInfo(GetParam());
    const TPropInfo* prop = info.FindProp("PopupMenu");
    if (kWithoutMenu.count(info.Name)) {
        EXPECT_EQ(prop, nullptr) << info.Name << " publishes a menu";
        return;
    }
    ASSERT_NE(prop, nullptr) << info.Name << " does not publish PopupMenu";
    ASSERT_EQ(prop->Kind, TPropKind::Component);

    TApplication app;
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto* control = static_cast<TControl*>(info.Create(&form));
    control->SetBounds(20, 20, 200, 120);
    control->SetCaption("A caption wide enough to click on");  // a label fits itself to it
    control->SetParent(&form);
    if (auto* notebook = dynamic_cast<TTabbedNotebook*>(control)) notebook->Pages()->Add("Page");
    TPopupMenu menu(&form);
    auto* item = new TMenuItem(&form);
    item->SetCaption("Item");
    menu.Add(item);
    ASSERT_TRUE(prop->SetComponent(*control, &menu));
    form.Show();
    QWidget* window = PeerWidget(&form)->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // The middle of the control, and a point near its top-left corner (a spin edit's
    // text, a notebook's tab row, a radio group's first item).
    QWidget* widget = PeerWidget(control);
    ASSERT_NE(widget, nullptr);
    for (const QPoint at : {widget->rect().center(), QPoint(8, 6)}) {
        SCOPED_TRACE("right click at " + std::to_string(at.x()) + "," + std::to_string(at.y()));
        // A widget that shows its own menu instead runs it modally: it is closed again.
        QTimer stray;
        stray.setSingleShot(true);
        QObject::connect(&stray, &QTimer::timeout, [&menu] {
            QWidget* popup = QApplication::activePopupWidget();
            auto* ours = static_cast<TMenuPeer*>(menu.Peer());
            if (popup && (!ours || popup != ours->Widget())) popup->close();
        });
        stray.start(1000);
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window, at));
        QMenu* shown = Shown(menu);
        ASSERT_NE(shown, nullptr) << "no menu for " << info.Name;
        EXPECT_EQ(menu.PopupComponent(), control);
        ASSERT_EQ(shown->actions().size(), 1);
        EXPECT_EQ(shown->actions()[0]->text(), "Item");
        shown->close();
    }
    if (auto* win = dynamic_cast<TWinControl*>(control); win && win->TabStop()) {
        win->SetFocus();
        QTest::keyClick(window->windowHandle(), Qt::Key_Menu);
        EXPECT_NE(Shown(menu), nullptr) << "the menu key shows no menu for " << info.Name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryControlClass, PopupMenuClasses, ::testing::ValuesIn(ControlClasses()),
                         [](const ::testing::TestParamInfo<std::string>& row) { return row.param; });

}  // namespace
