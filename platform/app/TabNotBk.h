// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// The tabbed notebook: a row of tabs over a stack of pages, one page shown at a time.
#pragma once

#include <memory>
#include <vector>

#include "platform/kit/Controls.h"
#include "platform/kit/StringList.h"

namespace vcl {

class TTabbedNotebook;

// One page of a tabbed notebook: a windowed container for controls, shown while its tab
// is selected. Its caption is the tab's text ("&" marks the accelerator). A page whose
// parent is a notebook always fills the notebook's page area, whatever bounds it is
// given.
class TTabPage : public TWinControl {
public:
    VCL_CONTROL_CLASS(TTabPage, TWinControl)
    explicit TTabPage(TComponent* owner);
    ~TTabPage() override;
    String ClassName() const override { return "TTabPage"; }

    // Becoming a child of a notebook appends the page to its pages; leaving removes it.
    void SetParent(TWinControl* parent) override;
    void SetBounds(Integer left, Integer top, Integer width, Integer height) override;
    TTabbedNotebook* Notebook() const;

protected:
    void TextChanged() override;
};

// Raised before the user's choice of a tab takes effect; clearing allowChange keeps the
// present page.
using TPageChangeEvent = TMethodEvent<TObject*, Integer, bool&>;

class TTabbedNotebook : public TWinControl {
public:
    VCL_CONTROL_CLASS(TTabbedNotebook, TWinControl)
    explicit TTabbedNotebook(TComponent* owner);
    ~TTabbedNotebook() override;
    String ClassName() const override { return "TTabbedNotebook"; }

    // The page captions; adding a string adds a page with that caption, deleting one
    // frees the page and its controls, setting one renames the page.
    TStrings* Pages() const { return FPages.get(); }
    void SetPages(const TStrings* pages) { FPages->Assign(pages); }
    int PageCount() const { return static_cast<int>(FPageList.size()); }
    TTabPage* Page(int index) const { return FPageList.at(static_cast<size_t>(index)); }
    int IndexOfPage(const TTabPage* page) const;

    // The page shown. Setting an index outside 0..PageCount-1 is ignored (while a window
    // description is read the value is kept until the pages are there). Code changes
    // raise no event.
    int PageIndex() const { return FPageIndex; }
    void SetPageIndex(int index);
    // The caption of the page shown ("" without pages); setting selects the first page
    // whose caption matches, ignoring case.
    String ActivePage() const;
    void SetActivePage(const String& caption);

    // The font of the tab captions (the pages use the notebook's Font).
    TFont* TabFont() const { return FTabFont.get(); }
    void SetTabFont(const TFont* font) { FTabFont->Assign(font); }

    // Height of the tab row, from the tab font; the pages lie below it.
    Integer TabHeight() const;
    // The rectangle every page occupies, in the notebook's coordinates.
    TRect PageRect() const;

    // User action: the user chose the tab of page index. OnChange may refuse it; when
    // the page changes, OnClick follows.
    void UserSelectedTab(int index);

    VCL_EVENT(TPageChangeEvent, OnChange)

protected:
    friend class TTabPage;
    void BoundsChanged() override;
    void Loaded() override;

private:
    class TPageList;
    void PageAdded(TTabPage* page);
    void PageRemoved(TTabPage* page);
    void PageCaptionChanged();
    void LayoutPages();
    void ShowCurrentPage();
    void SyncTabs();

    std::unique_ptr<TStrings> FPages;
    std::vector<TTabPage*> FPageList;
    std::unique_ptr<TFont> FTabFont;
    int FPageIndex = 0;
    int FInsertAt = -1;  // where the page list wants the next page
    bool FDestroyingPages = false;
};

}  // namespace vcl
