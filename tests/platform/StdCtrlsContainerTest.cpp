// SPDX-License-Identifier: MIT
// Containers: the group box holds its children's widgets, placed from its own top-left;
// the tabbed notebook's pages are containers too, one shown at a time.
#include <QGroupBox>
#include <QTabBar>

#include "StdCtrlsFixture.h"
#include "platform/app/StdCtrls.h"
#include "platform/app/TabNotBk.h"

using namespace vcl;

namespace {

// Builds containers and compares two views of them: the control objects with their bounds and page
// numbers, and the Qt widgets with their parents, geometry and tabs. Most tests put controls on
// the fixture's window, whose widget already exists; one builds a tree of its own first and asks
// for the widgets afterwards. The notebook tests change pages through the page list, the page
// index or a click on a tab, then check that pages and tab bar still agree.
class ContainerTest : public lxtest::StdCtrlsFixture {
public:
    // Searches the notebook's widget and everything below it; the result is null if there is no
    // tab bar.
    static QTabBar* TabBar(const TTabbedNotebook* nb) { return WidgetOf(nb)->findChild<QTabBar*>(); }
};

TEST_F(ContainerTest, GroupBoxChildrenSitInsideItsWidgetAtTheirOwnPosition) {
    auto* box = Make<TGroupBox>(152, 168, 277, 177);
    box->SetCaption("Light Attributes");
    // The last argument sets only the parent. The owner is still the window, and the bounds are
    // applied before the label joins the box.
    auto* label = Make<TLabel>(4, 56, 48, 16, box);
    label->SetAutoSize(false);
    auto* edit = Make<TEdit>(68, 52, 41, 26, box);
    auto* group = qobject_cast<QGroupBox*>(WidgetOf(box));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Light Attributes");
    EXPECT_EQ(group->geometry(), QRect(152, 168, 277, 177));
    EXPECT_EQ(WidgetOf(label)->parentWidget(), group);
    EXPECT_EQ(WidgetOf(edit)->parentWidget(), group);
    EXPECT_EQ(WidgetOf(edit)->geometry(), QRect(68, 52, 41, 26));
    EXPECT_EQ(WidgetOf(label)->pos(), QPoint(4, 56));
}

TEST_F(ContainerTest, ControlsCreatedBeforeTheWindowGetTheirWidgetsWithIt) {
    auto* parent = new TWinControl(nullptr);
    // Destroying the root also destroys the box and the check box, which it owns.
    std::unique_ptr<TWinControl> owner(parent);
    parent->SetBounds(0, 0, 300, 200);
    auto* box = new TGroupBox(parent);
    box->SetParent(parent);
    box->SetBounds(7, 3, 200, 70);
    auto* check = new TCheckBox(parent);
    check->SetParent(box);
    check->SetChecked(true);
    // Joining a parent that has no widget yet does not create one for the child.
    EXPECT_FALSE(check->HandleAllocated());
    // Asking the root for its widget creates those of the whole tree, two levels down, and passes
    // on the checked state set earlier.
    parent->HandleNeeded();
    ASSERT_TRUE(check->HandleAllocated());
    EXPECT_EQ(WidgetOf(check)->parentWidget(), WidgetOf(box));
    EXPECT_TRUE(WidgetOf(check)->property("checked").toBool());
}

TEST_F(ContainerTest, NotebookPagesAreContainersShownOneAtATime) {
    auto* nb = Make<TTabbedNotebook>(27, 3, 582, 430);
    nb->Pages()->Add("&Demo Area");
    nb->Pages()->Add("Second");
    ASSERT_EQ(nb->PageCount(), 2);
    TTabPage* first = nb->Page(0);
    auto* label = Make<TLabel>(72, 88, 19, 16, first);

    QTabBar* bar = TabBar(nb);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->count(), 2);
    EXPECT_EQ(bar->tabText(0), "&Demo Area");
    // No page was chosen by code: the first one added to an empty notebook becomes the shown page.
    EXPECT_EQ(nb->PageIndex(), 0);
    EXPECT_EQ(nb->ActivePage(), "&Demo Area");
    EXPECT_TRUE(first->Visible());
    EXPECT_FALSE(nb->Page(1)->Visible());
    EXPECT_TRUE(WidgetOf(first)->isVisible());
    EXPECT_FALSE(WidgetOf(nb->Page(1))->isVisible());

    EXPECT_EQ(WidgetOf(label)->parentWidget(), WidgetOf(first));
    EXPECT_EQ(WidgetOf(first)->parentWidget(), WidgetOf(nb));
    // The rectangle is in the notebook's own coordinates, like the geometry of the page widget
    // inside it. A top above 0 leaves room for the tabs.
    const TRect page = nb->PageRect();
    EXPECT_EQ(WidgetOf(first)->geometry(), QRect(page.Left, page.Top, page.Width(), page.Height()));
    EXPECT_GT(page.Top, 0);
    EXPECT_LE(page.Bottom, nb->Height());
    // A page cannot be moved out of the page area.
    first->SetBounds(0, 0, 10, 10);
    EXPECT_EQ(first->Top(), page.Top);
    EXPECT_EQ(first->Width(), page.Width());
}

TEST_F(ContainerTest, CodeChangesThePageSilentlyTheUserThroughOnChange) {
    auto* nb = Make<TTabbedNotebook>(0, 0, 300, 200);
    for (const char* c : {"One", "Two", "Three"}) nb->Pages()->Add(c);
    std::vector<int> asked;
    bool allow = true;
    // The handler answers through its reference parameter. It reads allow on every call, so
    // changing that variable later changes the answer.
    nb->SetOnChange(TPageChangeEvent([&](TObject*, Integer tab, bool& ok) {
        asked.push_back(tab);
        ok = allow;
    }));
    int clicks = 0;
    nb->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));

    nb->SetPageIndex(2);
    // The valid indexes are 0 to 2, so the page stays at 2.
    nb->SetPageIndex(7);  // ignored
    EXPECT_EQ(nb->PageIndex(), 2);
    EXPECT_EQ(TabBar(nb)->currentIndex(), 2);
    EXPECT_TRUE(asked.empty());

    QTabBar* bar = TabBar(nb);
    // tabRect is in the tab bar's coordinates, so the click is sent to the bar itself.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(asked, std::vector<int>{1});
    EXPECT_EQ(nb->PageIndex(), 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(WidgetOf(nb->Page(1))->isVisible());
    EXPECT_FALSE(WidgetOf(nb->Page(2))->isVisible());

    // A refused change still asks the handler, hence the 0 in the list, but page and tab stay at 1
    // and OnClick is not raised.
    allow = false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(asked, (std::vector<int>{1, 0}));
    EXPECT_EQ(nb->PageIndex(), 1);
    EXPECT_EQ(bar->currentIndex(), 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ContainerTest, PageListEditsPagesAndTabs) {
    auto* nb = Make<TTabbedNotebook>(0, 0, 300, 200);
    nb->Pages()->Add("A");
    nb->Pages()->Add("C");
    nb->SetPageIndex(1);
    // Inserting before the shown page moves "C" from index 1 to 2.
    nb->Pages()->Insert(1, "B");
    EXPECT_EQ(nb->Pages()->Strings(1), "B");
    EXPECT_EQ(nb->ActivePage(), "C");  // the shown page stays shown
    nb->Pages()->SetStrings(0, "&First");
    EXPECT_EQ(TabBar(nb)->tabText(0), "&First");
    auto* child = Make<TEdit>(1, 1, 50, 20, nb->Page(2));
    bool gone = false;
    // Sets a flag when destroyed. Owned by the edit, it shows that deleting a page destroys the
    // controls on it, even though the window owns them.
    struct Watch : TComponent {
        bool* flag;
        Watch(TComponent* owner, bool* f) : TComponent(owner), flag(f) {}
        ~Watch() override { *flag = true; }
    };
    new Watch(child, &gone);
    nb->Pages()->Delete(2);
    EXPECT_TRUE(gone);
    EXPECT_EQ(nb->PageCount(), 2);
    EXPECT_EQ(TabBar(nb)->count(), 2);
    // The shown page was the last one, at index 2; after its deletion the new last page, index 1,
    // is selected.
    EXPECT_EQ(nb->PageIndex(), 1);
    EXPECT_THROW(nb->Pages()->Delete(5), EStringListError);
    // Page names are matched without regard to case, so this finds "&First".
    nb->SetActivePage("&FIRST");
    EXPECT_EQ(nb->PageIndex(), 0);
}

TEST_F(ContainerTest, APageMadeByClassJoinsTheNotebookItIsPutIn) {
    // The way a window description builds pages: create, then set the parent.
    auto* nb = Make<TTabbedNotebook>(0, 0, 300, 200);
    nb->BeginLoading();
    // The index is set while the notebook has no page at all; the page that joins before
    // EndLoading must still end up shown.
    nb->SetPageIndex(0);
    auto* page = new TTabPage(window.get());
    page->SetCaption("&Demo Area");
    page->SetParent(nb);
    page->SetBounds(4, 24, 10, 10);
    nb->EndLoading();
    ASSERT_EQ(nb->PageCount(), 1);
    EXPECT_EQ(nb->Page(0), page);
    EXPECT_EQ(nb->Pages()->Strings(0), "&Demo Area");
    EXPECT_TRUE(WidgetOf(page)->isVisible());
    // The top of 24 given above is not kept: the page takes its place from the page area.
    EXPECT_EQ(page->Top(), nb->PageRect().Top);
    // Deleting the page object directly also takes it out of the page list and removes its tab.
    delete page;
    EXPECT_EQ(nb->PageCount(), 0);
    EXPECT_EQ(TabBar(nb)->count(), 0);
}

TEST_F(ContainerTest, TabFontReachesTheTabsAndMovesThePageArea) {
    auto* nb = Make<TTabbedNotebook>(0, 0, 300, 200);
    nb->Pages()->Add("&Demo Area");
    EXPECT_EQ(nb->TabFont()->Color(), clBtnText);
    const int before = nb->PageRect().Top;
    nb->TabFont()->SetName("Arial");
    // A negative height gives the size of the characters in pixels, so -26 becomes a pixel size of
    // 26. The taller tabs push the page area down, and the existing page moves with it.
    nb->TabFont()->SetHeight(-26);
    EXPECT_EQ(TabBar(nb)->font().pixelSize(), 26);
    EXPECT_GT(nb->PageRect().Top, before);
    EXPECT_EQ(nb->Page(0)->Top(), nb->PageRect().Top);
}

}  // namespace
