// SPDX-License-Identifier: MIT
#include "TabNotBk.h"

#include <algorithm>

#include "platform/kit/WidgetSet.h"

namespace vcl {

// ---- TTabPage ---------------------------------------------------------------------------

TTabPage::TTabPage(TComponent* owner) : TWinControl(owner) { SetVisible(false); }

TTabPage::~TTabPage() {
    // While the notebook itself is being destroyed it is no longer a TTabbedNotebook
    // here, and Notebook() finds none: nothing to tell it.
    if (TTabbedNotebook* nb = Notebook()) nb->PageRemoved(this);
}

TTabbedNotebook* TTabPage::Notebook() const { return dynamic_cast<TTabbedNotebook*>(Parent()); }

// The old notebook is looked up first, because Notebook() reads Parent() and would find the new
// one after the base call. A page moved between two notebooks leaves the first one's list before
// it joins the second's.
void TTabPage::SetParent(TWinControl* parent) {
    TTabbedNotebook* before = Notebook();
    if (parent == Parent()) return;
    TWinControl::SetParent(parent);
    if (before) before->PageRemoved(this);
    if (TTabbedNotebook* after = Notebook()) after->PageAdded(this);
}

// Inside a notebook the arguments are overwritten from PageRect, so the notebook's methods can
// pass zeros just to have a page placed again.
void TTabPage::SetBounds(Integer left, Integer top, Integer width, Integer height) {
    if (TTabbedNotebook* nb = Notebook()) {
        const TRect r = nb->PageRect();
        left = Clamp16(r.Left);
        top = Clamp16(r.Top);
        width = Clamp16(std::max(0, r.Width()));
        height = Clamp16(std::max(0, r.Height()));
    }
    TWinControl::SetBounds(left, top, width, height);
}

void TTabPage::TextChanged() {
    TWinControl::TextChanged();
    if (TTabbedNotebook* nb = Notebook()) nb->PageCaptionChanged();
}

// ---- The page list ------------------------------------------------------------------------

// The captions of the notebook's pages, as a string list that creates and frees pages.
class TTabbedNotebook::TPageList : public TStrings {
public:
    explicit TPageList(TTabbedNotebook* notebook) : FNotebook(notebook) {}

    int Count() const override { return FNotebook->PageCount(); }
    String Strings(int index) const override {
        Check(index);
        return FNotebook->Page(index)->Caption();
    }
    void SetStrings(int index, const String& s) override {
        Check(index);
        FNotebook->Page(index)->SetCaption(s);
    }
    // An index equal to Count() appends. The caption is set before the page has a parent, so
    // TextChanged finds no notebook to sync and PageAdded does it once. FInsertAt carries the
    // position to PageAdded, since SetParent has no argument for it.
    void Insert(int index, const String& s) override {
        if (index < 0 || index > Count()) IndexError(index);
        auto* page = new TTabPage(FNotebook);
        page->SetCaption(s);
        FNotebook->FInsertAt = index;
        page->SetParent(FNotebook);
    }
    // Freeing the page is enough: its destructor calls PageRemoved, which takes it out of
    // FPageList, so Count() drops and the loop in Clear ends.
    void Delete(int index) override {
        Check(index);
        delete FNotebook->Page(index);
    }
    void Clear() override {
        BeginUpdate();
        while (Count() > 0) Delete(Count() - 1);
        EndUpdate();
    }
    void NotifyChanged() { Changed(); }

private:
    void Check(int index) const {
        if (index < 0 || index >= Count()) IndexError(index);
    }
    TTabbedNotebook* FNotebook;
};

// ---- TTabbedNotebook ----------------------------------------------------------------------

TTabbedNotebook::TTabbedNotebook(TComponent* owner)
    : TWinControl(owner), FPages(std::make_unique<TPageList>(this)), FTabFont(std::make_unique<TFont>()) {
    FTabFont->SetColor(clBtnText);
    // A changed tab font can change TabHeight, and with it the top of PageRect, so the pages are
    // placed again before the peer is synced.
    FTabFont->OnChange = [this] {
        LayoutPages();
        SyncPeerState(this);
    };
    SetBounds(0, 0, 300, 250);
    SetColor(clBtnFace);
    SetTabStop(true);
}

TTabbedNotebook::~TTabbedNotebook() {
    // The handler captures this, so it is detached before teardown. FDestroyingPages then makes
    // PageRemoved erase the entry and stop there, without showing another page or syncing the
    // tabs.
    FTabFont->OnChange = nullptr;
    FDestroyingPages = true;
    // The pages go while this is still a notebook, so that each can leave the list.
    while (!FPageList.empty()) delete FPageList.back();
}

int TTabbedNotebook::IndexOfPage(const TTabPage* page) const {
    // From the end: pages mostly leave the last first.
    auto it = std::find(FPageList.rbegin(), FPageList.rend(), page);
    // With three pages and a match on the last, rend() - it is 3 and the result 2.
    return it == FPageList.rend() ? -1 : static_cast<int>(FPageList.rend() - it) - 1;
}

void TTabbedNotebook::PageAdded(TTabPage* page) {
    // The requested position serves one page and is then reset, so a page that joins through
    // SetParent alone goes to the end.
    int at = FInsertAt >= 0 && FInsertAt <= PageCount() ? FInsertAt : PageCount();
    FInsertAt = -1;
    FPageList.insert(FPageList.begin() + at, page);
    // With pages A and B and B shown (index 1), an insert at 0 makes the index 2, still B. The
    // first page of an empty notebook leaves the index at 0 and so becomes the one shown.
    if (!Loading() && at <= FPageIndex && PageCount() > 1) ++FPageIndex;  // the shown page stays
    page->SetBounds(0, 0, 0, 0);                                          // placed in the page area
    // While loading, Loaded shows the page and syncs the tabs once for all of them.
    if (Loading()) return;
    ShowCurrentPage();
    SyncTabs();
}

void TTabbedNotebook::PageRemoved(TTabPage* page) {
    const int index = IndexOfPage(page);
    if (index < 0) return;
    FPageList.erase(FPageList.begin() + index);
    if (FDestroyingPages || Loading()) return;
    // Of three pages with index 2 shown, removing page 0 gives index 1, the same page; removing
    // page 2 itself also gives 1, its left neighbour. Removing a shown middle page keeps the
    // index, so the next page takes its place.
    if (index < FPageIndex || FPageIndex >= PageCount()) FPageIndex = std::max(0, FPageIndex - 1);
    ShowCurrentPage();
    SyncTabs();
}

void TTabbedNotebook::PageCaptionChanged() {
    if (!Loading()) SyncTabs();
}

void TTabbedNotebook::SyncTabs() {
    static_cast<TPageList*>(FPages.get())->NotifyChanged();
    SyncPeerState(this);
}

void TTabbedNotebook::SetPageIndex(int index) {
    if (Loading()) {
        // Stored unchecked; Loaded falls back to 0 when it fits no page.
        FPageIndex = index;
        return;
    }
    if (index < 0 || index >= PageCount() || index == FPageIndex) return;
    FPageIndex = index;
    ShowCurrentPage();
    SyncPeerState(this);
}

String TTabbedNotebook::ActivePage() const {
    if (FPageIndex < 0 || FPageIndex >= PageCount()) return {};
    return Page(FPageIndex)->Caption();
}

void TTabbedNotebook::SetActivePage(const String& caption) {
    const int index = FPages->IndexOf(caption);
    if (index >= 0) SetPageIndex(index);
}

void TTabbedNotebook::ShowCurrentPage() {
    // With -1 the loop below hides every page.
    const int shown = FPageIndex >= 0 && FPageIndex < PageCount() ? FPageIndex : -1;
    // Hide the old page before showing the new one, so that focus never lands on a
    // hidden page.
    for (int i = 0; i < PageCount(); ++i)
        if (i != shown) Page(i)->SetVisible(false);
    if (shown >= 0) Page(shown)->SetVisible(true);
}

// Measuring a fixed text makes the row height depend on the font and surface, not on the captions.
Integer TTabbedNotebook::TabHeight() const {
    TCanvas measure;
    measure.SetSurface(DrawSurface() ? DrawSurface() : MeasuringSurface());
    measure.SetFont(FTabFont.get());
    return Clamp16(measure.TextHeight("Ag") + 8);
}

// For a 300 by 250 notebook with a tab height of 20 this is (4, 24, 296, 246). The std::max calls
// keep a tiny notebook's rectangle empty instead of inverted.
TRect TTabbedNotebook::PageRect() const {
    const int tab = TabHeight();
    return TRect{4, tab + 4, std::max(4, Width() - 4), std::max(tab + 4, Height() - 4)};
}

void TTabbedNotebook::LayoutPages() {
    for (TTabPage* page : FPageList) page->SetBounds(0, 0, 0, 0);
}

void TTabbedNotebook::BoundsChanged() {
    TWinControl::BoundsChanged();
    LayoutPages();
}

void TTabbedNotebook::Loaded() {
    TWinControl::Loaded();
    if (FPageIndex < 0 || FPageIndex >= PageCount()) FPageIndex = 0;
    LayoutPages();
    ShowCurrentPage();
    SyncTabs();
}

void TTabbedNotebook::UserSelectedTab(int index) {
    if (index < 0 || index >= PageCount() || index == FPageIndex) return;
    bool allow = true;
    // The handler runs while the old page is still current, and gets allow by reference.
    OnChange()(this, Clamp16(index), allow);
    if (!allow) {
        SyncPeerState(this);  // the tab row goes back to the page shown
        return;
    }
    // SetPageIndex checks the index again, as the handler may have changed the pages.
    SetPageIndex(index);
    Click();
}

}  // namespace vcl
