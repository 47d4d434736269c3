// SPDX-License-Identifier: MIT
// Popup menus: their items, the Qt menu a control's context menu request shows, and menus
// in window descriptions (a menu holding its items, a control naming its menu).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <memory>
#include <vector>

#include "platform/app/ExtCtrls.h"
#include "platform/app/Forms.h"
#include "platform/app/Menus.h"
#include "platform/app/Streaming.h"
#include "platform/qt/app/MenuPeer.h"
#include "platform/qt/kit/Peer.h"

using namespace vcl;

namespace {

// A panel, as a description names it, and a form whose handlers note who called them.
class TMenuPanel : public TPanel {
public:
    using TPanel::TPanel;
    String ClassName() const override { return "TMenuPanel"; }
};

class TMenuForm : public TForm {
public:
    explicit TMenuForm(TComponent* owner) : TForm(owner) {}
    String ClassName() const override { return "TMenuForm"; }
    void ItemClick(TObject* sender) { Clicks.push_back(static_cast<TComponent*>(sender)->Name()); }

    TPopupMenu* PopupMenu1 = nullptr;
    TMenuPanel* Panel1 = nullptr;
    std::vector<String> Clicks;
};

void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterClass<TMenuPanel>("TMenuPanel").Inherit(RequireClassInfo("TCustomPanel"));
    RegisterClass<TMenuForm>("TMenuForm")
        .Inherit(RequireClassInfo("TForm"))
        .Field("PopupMenu1", &TMenuForm::PopupMenu1)
        .Field("Panel1", &TMenuForm::Panel1)
        .Method("ItemClick", &TMenuForm::ItemClick);
}

const char* const kDescription = R"(object Form1: TMenuForm
  object Panel1: TMenuPanel
    Left = 8
    Top = 8
    Width = 120
    Height = 40
    PopupMenu = PopupMenu1
  end
  object PopupMenu1: TPopupMenu
    object mniReset: TMenuItem
      Caption = '&Reset'
      OnClick = ItemClick
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object mniLocked: TMenuItem
      Caption = 'Locked'
      Enabled = False
      OnClick = ItemClick
    end
    object mniShowValue: TMenuItem
      Caption = 'Show value'
      Checked = True
      OnClick = ItemClick
    end
  end
end
)";

class Menus : public ::testing::Test {
protected:
    void SetUp() override { Register(); }
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QTest::qWait(1);  // lets the menus' dropped actions go
    }

    // The form read from the description, shown offscreen.
    void Open() {
        ReadComponent(&form, kDescription);
        ASSERT_NE(form.Panel1, nullptr);
        ASSERT_NE(form.PopupMenu1, nullptr);
        form.SetBounds(0, 0, 200, 100);
        form.Show();
        ASSERT_NE(form.Panel1->Peer(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(PeerWidget(&form)));
    }
    QWidget* PanelWidget() const { return PeerWidget(form.Panel1); }
    // The Qt menu of PopupMenu1 when it is on the screen, else nullptr.
    QMenu* Shown() const {
        QMenu* menu = static_cast<TMenuPeer*>(form.PopupMenu1->Peer())->Widget();
        for (int i = 0; i < 100 && menu && !menu->isVisible(); ++i) QTest::qWait(5);
        return menu && menu->isVisible() ? menu : nullptr;
    }

    TMenuForm form{nullptr};
};

}  // namespace

TEST_F(Menus, ItemsRunTheirHandlerOnlyWhenTheyCanBeChosen) {
    TPopupMenu menu(nullptr);
    TMenuItem plain(nullptr), disabled(nullptr), line(nullptr);
    int clicks = 0;
    for (TMenuItem* item : {&plain, &disabled, &line}) {
        item->SetOnClick(TNotifyEvent([&](TObject* sender) {
            EXPECT_EQ(sender, &plain);
            ++clicks;
        }));
        menu.Add(item);
    }
    plain.SetCaption("Reset");
    disabled.SetCaption("Locked");
    disabled.SetEnabled(false);
    line.SetCaption("-");
    EXPECT_FALSE(plain.IsLine());
    EXPECT_TRUE(line.IsLine());
    plain.Click();
    disabled.Click();
    line.Click();
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(menu.Count(), 3);
    EXPECT_EQ(menu.Items(1), &disabled);
    EXPECT_EQ(disabled.Menu(), &menu);
}

TEST_F(Menus, ItemsAndMenuLetGoOfEachOther) {
    auto menu = std::make_unique<TPopupMenu>(nullptr);
    auto first = std::make_unique<TMenuItem>(nullptr);
    auto second = std::make_unique<TMenuItem>(nullptr);
    menu->Add(first.get());
    menu->Add(second.get());
    first.reset();  // a freed item leaves its menu
    ASSERT_EQ(menu->Count(), 1);
    EXPECT_EQ(menu->Items(0), second.get());
    TPopupMenu other(nullptr);
    other.Add(second.get());  // an item moves to the menu it is added to
    EXPECT_EQ(menu->Count(), 0);
    EXPECT_EQ(second->Menu(), &other);
    menu.reset();
    other.Remove(second.get());
    EXPECT_EQ(second->Menu(), nullptr);
    EXPECT_THROW(other.Add(nullptr), EInvalidOperation);
}

TEST_F(Menus, AControlForgetsAFreedMenu) {
    TPanel panel(nullptr);
    auto menu = std::make_unique<TPopupMenu>(nullptr);
    panel.SetPopupMenu(menu.get());
    EXPECT_EQ(panel.PopupMenu(), menu.get());
    menu.reset();
    EXPECT_EQ(panel.PopupMenu(), nullptr);
    EXPECT_FALSE(panel.ContextPopup(1, 1));  // nothing to show, nothing dangling
    // And a menu outlives the controls that named it.
    TPopupMenu kept(nullptr);
    {
        TPanel gone(nullptr);
        gone.SetPopupMenu(&kept);
    }
    TPanel again(nullptr);
    again.SetPopupMenu(&kept);
    EXPECT_EQ(again.PopupMenu(), &kept);
}

// Right click, the menu key and Shift+F10 show the menu; choosing an item runs its
// handler; the Qt menu shows the items' captions, states and separators.
TEST_F(Menus, TheContextMenuRequestShowsTheMenu) {
    Open();
    struct Request {
        const char* name;
        std::function<void(QWidget*)> send;
    };
    const std::vector<Request> requests{
        // Through the window, as the platform delivers it: the toolkit turns the right
        // button into its context menu event.
        {"right click",
         [](QWidget* w) {
             QTest::mouseClick(w->window()->windowHandle(), Qt::RightButton, {}, w->mapTo(w->window(), QPoint(10, 10)));
         }},
        {"menu key", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Menu); }},
        {"Shift+F10", [](QWidget* w) { QTest::keyClick(w, Qt::Key_F10, Qt::ShiftModifier); }},
    };
    for (const Request& r : requests) {
        SCOPED_TRACE(r.name);
        r.send(PanelWidget());
        QMenu* menu = Shown();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(form.PopupMenu1->PopupComponent(), form.Panel1);
        const QList<QAction*> actions = menu->actions();
        ASSERT_EQ(actions.size(), 4);
        EXPECT_EQ(actions[0]->text(), "&Reset");
        EXPECT_TRUE(actions[0]->isEnabled());
        EXPECT_FALSE(actions[0]->isChecked());
        EXPECT_TRUE(actions[1]->isSeparator());
        EXPECT_FALSE(actions[2]->isEnabled());
        EXPECT_TRUE(actions[3]->isChecked());
        menu->close();
    }
    // Choosing an item, as the user would.
    PanelWidget()->setFocus();
    QTest::keyClick(PanelWidget(), Qt::Key_Menu);
    QMenu* menu = Shown();
    ASSERT_NE(menu, nullptr);
    menu->actions()[3]->trigger();
    menu->actions()[2]->trigger();  // disabled: Qt ignores it
    EXPECT_EQ(form.Clicks, (std::vector<String>{"mniShowValue"}));
}

TEST_F(Menus, WithoutAMenuTheWidgetKeepsItsOwnBehaviour) {
    Open();
    form.Panel1->SetPopupMenu(nullptr);
    QTest::mouseClick(PanelWidget()->window()->windowHandle(), Qt::RightButton, {},
                      PanelWidget()->mapTo(PanelWidget()->window(), QPoint(10, 10)));
    QTest::keyClick(PanelWidget(), Qt::Key_Menu);
    EXPECT_EQ(Shown(), nullptr);
    // A disabled control shows no menu either.
    form.Panel1->SetPopupMenu(form.PopupMenu1);
    form.Panel1->SetEnabled(false);
    EXPECT_FALSE(form.Panel1->ContextPopup(5, 5));
}

TEST_F(Menus, DescriptionsHoldTheMenuItsItemsAndTheReference) {
    ReadComponent(&form, kDescription);
    ASSERT_NE(form.PopupMenu1, nullptr);
    ASSERT_EQ(form.PopupMenu1->Count(), 4);
    EXPECT_EQ(form.Panel1->PopupMenu(), form.PopupMenu1);
    EXPECT_EQ(form.PopupMenu1->Items(0)->Caption(), "&Reset");
    EXPECT_TRUE(form.PopupMenu1->Items(1)->IsLine());
    EXPECT_FALSE(form.PopupMenu1->Items(2)->Enabled());
    EXPECT_TRUE(form.PopupMenu1->Items(3)->Checked());
    form.PopupMenu1->Items(0)->Click();
    EXPECT_EQ(form.Clicks, (std::vector<String>{"mniReset"}));

    // Written back: the reference by name, the items inside their menu and only there.
    const String text = WriteComponent(&form);
    EXPECT_NE(text.find("    PopupMenu = PopupMenu1\n"), String::npos) << text;
    EXPECT_EQ(text.find("object mniReset"), text.rfind("object mniReset")) << text;
    EXPECT_GT(text.find("    object mniReset: TMenuItem"), text.find("  object PopupMenu1: TPopupMenu")) << text;
    TMenuForm again(nullptr);
    ReadComponent(&again, text);
    EXPECT_EQ(WriteComponent(&again), text);
    ASSERT_NE(again.Panel1, nullptr);
    EXPECT_EQ(again.Panel1->PopupMenu(), again.PopupMenu1);
}

TEST_F(Menus, BadReferencesAndItemsStopTheRead) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"unknown component",
         "object Form1: TMenuForm\n  object Panel1: TMenuPanel\n    PopupMenu = Nowhere\n  end\nend\n",
         "Line 3, column 17: Unknown component Nowhere for Panel1.PopupMenu"},
        {"not a menu", "object Form1: TMenuForm\n  object Panel1: TMenuPanel\n    PopupMenu = Panel1\n  end\nend\n",
         "Line 3, column 17: Panel1 is a TMenuPanel; Panel1.PopupMenu needs a TPopupMenu"},
        {"not a name",
         "object Form1: TMenuForm\n  object Panel1: TMenuPanel\n    PopupMenu = 'PopupMenu1'\n  end\nend\n",
         "Line 3, column 17: Property Panel1.PopupMenu (TPopupMenu) expects a component name, found a string"},
        {"a control inside a menu",
         "object Form1: TMenuForm\n  object PopupMenu1: TPopupMenu\n    object Panel1: TMenuPanel\n    end\n  "
         "end\nend\n",
         "A TPopupMenu holds menu items only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMenuForm f(nullptr);
        try {
            ReadComponent(&f, c.text);
            ADD_FAILURE() << "read without an error";
        } catch (const EReadError& e) {
            EXPECT_NE(String(e.what()).find(c.message), String::npos) << e.what();
        }
        // Nothing half-read is left behind.
        EXPECT_EQ(f.ComponentCount(), 0);
        EXPECT_EQ(f.Panel1, nullptr);
        EXPECT_EQ(f.PopupMenu1, nullptr);
    }
}

// A handler may free its own item, or the whole menu, while the Qt menu is still busy
// with the choice.
TEST_F(Menus, AHandlerMayFreeItsItemOrTheMenu) {
    Open();
    TMenuItem* reset = form.PopupMenu1->Items(0);
    reset->SetOnClick(TNotifyEvent([reset](TObject*) { delete reset; }));
    TMenuItem* show = form.PopupMenu1->Items(3);
    show->SetOnClick(TNotifyEvent([this](TObject*) {
        delete form.PopupMenu1;
        form.PopupMenu1 = nullptr;
    }));
    QTest::keyClick(PanelWidget(), Qt::Key_Menu);
    QMenu* menu = Shown();
    ASSERT_NE(menu, nullptr);
    menu->actions()[0]->trigger();
    QTest::qWait(10);
    ASSERT_EQ(form.PopupMenu1->Count(), 3);
    QTest::keyClick(PanelWidget(), Qt::Key_Menu);
    menu = Shown();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 3);
    menu->actions()[2]->trigger();
    QTest::qWait(10);
    EXPECT_EQ(form.Panel1->PopupMenu(), nullptr);
    // Nothing is shown any more, and asking again does nothing.
    QTest::keyClick(PanelWidget(), Qt::Key_Menu);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A menu given to a control that is already on the screen works the same.
TEST_F(Menus, AMenuSetOnAShownControlIsShown) {
    Open();
    auto* panel = new TMenuPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(8, 56, 60, 30);
    ASSERT_NE(panel->Peer(), nullptr);
    QWidget* widget = PeerWidget(panel);
    QTest::keyClick(widget, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    panel->SetPopupMenu(form.PopupMenu1);
    QTest::mouseClick(widget->window()->windowHandle(), Qt::RightButton, {},
                      widget->mapTo(widget->window(), QPoint(5, 5)));
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(form.PopupMenu1->PopupComponent(), panel);
}
