// SPDX-License-Identifier: MIT
#include "ExtCtrls.h"

#include <algorithm>

#include "platform/kit/WidgetSet.h"

namespace vcl {

TRect RadioButtonCell(int width, int height, int textHeight, int count, int columns, int index) {
    if (count <= 0 || index < 0 || index >= count) return TRect{};
    columns = std::clamp(columns, 1, count);
    const int perColumn = (count + columns - 1) / columns;
    const int cellWidth = std::max(0, (width - 10) / columns);
    // Below the caption line, the rows share the height; what does not divide evenly is
    // split above and below them.
    const int rowsHeight = std::max(0, height - textHeight - 5);
    const int cellHeight = rowsHeight / perColumn;
    const int topMargin = textHeight + 1 + (rowsHeight % perColumn) / 2;
    const int left = (index / perColumn) * cellWidth + 8;
    const int top = (index % perColumn) * cellHeight + topMargin;
    return TRect{left, top, left + cellWidth, top + cellHeight};
}

TCustomRadioGroup::TCustomRadioGroup(TComponent* owner)
    : TCustomGroupBox(owner), FItems(std::make_unique<TStringList>()) {
    FItems->OnChange = [this] { ItemsChanged(); };
    SetTabStop(true);
}

TCustomRadioGroup::~TCustomRadioGroup() { FItems->OnChange = nullptr; }

void TCustomRadioGroup::SetItemIndex(int index) {
    if (Loading()) {
        FItemIndex = index;
        return;
    }
    index = std::clamp(index, -1, FItems->Count() - 1);
    if (index == FItemIndex) return;
    FItemIndex = index;
    SyncPeerState(this);
    Click();
}

void TCustomRadioGroup::SetColumns(int v) {
    if (v == FColumns || v < 1 || v > 16) return;
    FColumns = v;
    SyncPeerState(this);
}

void TCustomRadioGroup::ItemsChanged() {
    // A selection beyond the new list moves to its last item; no event, since no item
    // was picked.
    if (!Loading() && FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
    SyncPeerState(this);
}

void TCustomRadioGroup::Loaded() {
    TCustomGroupBox::Loaded();
    FItemIndex = std::clamp(FItemIndex, -1, FItems->Count() - 1);
    SyncPeerState(this);
}

}  // namespace vcl
