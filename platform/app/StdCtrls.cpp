// SPDX-License-Identifier: MIT
#include "StdCtrls.h"

#include <algorithm>
#include <unordered_map>

#include "platform/kit/SysUtils.h"
#include "platform/kit/WidgetSet.h"

namespace vcl {

// ---- TLabel -----------------------------------------------------------------------------

namespace {
// The labels that name each control, in the order they were set; the last one names it.
// Never freed: labels may outlive any static of this file.
std::unordered_map<const TWinControl*, std::vector<TLabel*>>& LabelsByControl() {
    // The map holds borrowed pointers on both sides. An entry exists only while its vector has a
    // label in it, which FocusLabelOf relies on.
    static auto* labels = new std::unordered_map<const TWinControl*, std::vector<TLabel*>>;
    return *labels;
}

void Unlink(const TWinControl* control, const TLabel* label) {
    auto& labels = LabelsByControl();
    const auto it = labels.find(control);
    if (it == labels.end()) return;
    std::erase(it->second, label);
    // An empty vector must not stay behind, because FocusLabelOf calls back() on whatever entry it
    // finds.
    if (it->second.empty()) labels.erase(it);
}
}  // namespace

// If label A and then label B are set to the same edit, this returns B; once B is unlinked, A is
// last in the vector and names the edit again.
TLabel* FocusLabelOf(const TWinControl* control) {
    const auto& labels = LabelsByControl();
    const auto it = labels.find(control);
    return it == labels.end() ? nullptr : it->second.back();
}

// Going through the setter takes this label out of the map and cancels the free notification, so
// no pointer to a dead label stays behind.
TLabel::~TLabel() { SetFocusControl(nullptr); }

void TLabel::SetFocusControl(TWinControl* control) {
    if (control == FFocusControl) return;
    TWinControl* before = FFocusControl;
    if (before) {
        RemoveFreeNotification(before);
        Unlink(before, this);
    }
    // The field and the map both change before Relabel runs, so a peer that asks FocusLabelOf
    // while it refreshes gets the new answer. The old control is refreshed too, as it may fall
    // back to an earlier label or to none.
    FFocusControl = control;
    if (control) {
        FreeNotification(control);
        LabelsByControl()[control].push_back(this);
    }
    Relabel(before);
    Relabel(control);
    if (Peer()) Peer()->SyncText();  // the accelerator follows
}

// Accepts nullptr, so SetFocusControl can pass the old and the new control without testing them; a
// control that is being destroyed or has no peer is left alone.
void TLabel::Relabel(TWinControl* control) {
    if (control && !control->Destroying() && control->Peer()) control->Peer()->SyncAccessibleName();
}

bool TLabel::AccelPressed() {
    TWinControl* target = FFocusControl;
    if (!target || !target->Enabled() || !target->Visible()) return false;
    target->SetFocus();
    return true;
}

void TLabel::Notification(TComponent* component, TOperation operation) {
    TCustomLabel::Notification(component, operation);
    if (operation != opRemove || component != FFocusControl) return;
    // With two labels on one control, the first notification removes the whole entry; the second
    // finds no entry, which erase accepts, and still clears its own field.
    LabelsByControl().erase(FFocusControl);  // the control is going: all its labels forget it
    FFocusControl = nullptr;
    if (Peer()) Peer()->SyncText();  // the accelerator follows
}

// The target control is announced by this label's text, so its accessible name has to be refreshed
// along with the label.
void TLabel::TextChanged() {
    TCustomLabel::TextChanged();
    Relabel(FFocusControl);
}

// ---- TCustomEdit ------------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 25);
    SetColor(clWindow);
    SetTabStop(true);
}

void TCustomEdit::SetMaxLength(Integer v) {
    // Negative lengths are ignored and 0 lifts the limit. Text already held is not cut here; the
    // limit is applied when the user next changes the text.
    if (v == FMaxLength || v < 0) return;
    FMaxLength = v;
    SyncPeerState(this);
}

void TCustomEdit::SetReadOnly(bool v) {
    if (v == FReadOnly) return;
    FReadOnly = v;
    SyncPeerState(this);
}

void TCustomEdit::UserChangedText(const String& text) {
    // The toolkit's own limit counts UTF-16 units and would cut a character in two; the
    // limit is applied here instead, by characters.
    const int limit = FMaxLength > 0 ? std::min<int>(FMaxLength, MaxShortString) : MaxShortString;
    // The platform limit still holds above a larger MaxLength: 300 gives a limit of 255. With a
    // MaxLength of 3, "abcd" is kept as "abc".
    const String kept = LeftChars(ValidUtf8(text), limit);
    SetText(kept);
    // The widget must be corrected here and not through SetText alone: when "abc" is held and the
    // user types a fourth character, the kept text equals the old one, yet the widget shows
    // "abcd".
    if (kept != text && Peer()) Peer()->SyncText();
}

void TCustomEdit::TextChanged() {
    TWinControl::TextChanged();
    Change();
}

void TCustomEdit::Change() { OnChange()(this); }

// ---- TButton ----------------------------------------------------------------------------

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 89, 33);
    SetTabStop(true);
}

// ---- TCheckBox --------------------------------------------------------------------------

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

void TCheckBox::SetState(TCheckBoxState v) {
    // Values past the last state are refused, and an unchanged state returns before Click, which
    // keeps OnClick tied to real changes.
    if (v > cbGrayed || v == FState) return;
    FState = v;
    SyncPeerState(this);
    Click();
}

void TCheckBox::SetAlignment(TAlignment v) {
    if (v == FAlignment || v == taCenter) return;
    FAlignment = v;
    SyncPeerState(this);
}

// With AllowGrayed the cycle is unchecked, grayed, checked, unchecked; without it, unchecked and
// checked alternate. A box that code has set to grayed still leaves that state through checked.
void TCheckBox::Toggle() {
    switch (FState) {
        case cbUnchecked: SetState(FAllowGrayed ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(cbUnchecked); break;
        case cbGrayed: SetState(cbChecked); break;
    }
}

// ---- TScrollBar -------------------------------------------------------------------------

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 16);
    SetTabStop(true);
}

void TScrollBar::SetKind(TScrollBarKind v) {
    if (v == FKind || v > sbVertical) return;
    FKind = v;
    // A new bar of 121 by 16 becomes 16 by 121. While loading, the width and height come from the
    // description and already suit the kind, so swapping would spoil them.
    if (!Loading()) SetBounds(Left(), Top(), Height(), Width());
    SyncPeerState(this);
}

// The range is tested before a field is written, which leaves the bar as it was when this throws.
// With 0..100 and position 80, SetMax(50) moves the position to 50 and raises Change.
void TScrollBar::SetParams(Integer position, Integer min, Integer max) {
    if (max < min) throw EInvalidOperation("Scroll bar property out of range");
    if (position < min) position = min;
    if (position > max) position = max;
    const bool moved = position != FPosition;
    if (!moved && min == FMin && max == FMax) return;
    FMin = min;
    FMax = max;
    FPosition = position;
    // The peer is brought up to date before the event, so a handler runs with the bar, its fields
    // and its widget in agreement.
    SyncPeerState(this);
    if (moved) Change();
}

void TScrollBar::SetSmallChange(Integer v) {
    if (v == FSmallChange || v < 1) return;
    FSmallChange = v;
    SyncPeerState(this);
}

void TScrollBar::SetLargeChange(Integer v) {
    if (v == FLargeChange || v < 1) return;
    FLargeChange = v;
    SyncPeerState(this);
}

// Clamp16 brings the toolkit's int into range for Integer first; SetParams then limits it to
// min..max.
void TScrollBar::UserScrolledTo(int position) { SetPosition(Clamp16(position)); }

void TScrollBar::Change() { OnChange()(this); }

// ---- TCustomComboBox --------------------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* owner) : TWinControl(owner), FItems(std::make_unique<TStringList>()) {
    SetBounds(0, 0, 145, 24);
    SetColor(clWindow);
    SetTabStop(true);
    FItems->OnChange = [this] { ItemsChanged(); };
}

// The list calls back into this object through the captured pointer, so the callback is cut before
// the members are destroyed.
TCustomComboBox::~TCustomComboBox() { FItems->OnChange = nullptr; }

void TCustomComboBox::SetStyle(TComboBoxStyle v) {
    if (v == FStyle || v > csOwnerDrawVariable) return;
    FStyle = v;
    // A pick-only list shows no text of its own: only the selected item.
    if (!Editable()) Select(FItemIndex);
    SyncPeerState(this);
}

// The index must be -1 or valid, as it goes to Strings unchecked. FSelecting makes TextChanged
// return early; otherwise the caption set here would be looked up again and could select a
// different item with equal text.
void TCustomComboBox::Select(int index) {
    FItemIndex = index;
    const String text = index >= 0 ? FItems->Strings(index) : String();
    FSelecting = true;
    // The guard clears the flag when the function is left, also by an exception from SetCaption; a
    // flag left set would make TextChanged ignore later text.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{FSelecting};
    SetCaption(text);
    SyncPeerState(this);
}

void TCustomComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= FItems->Count()) index = -1;
    // The same index is not enough to stop here: in an edit style the list may have changed under
    // a kept index, leaving a caption that differs from the item.
    if (index == FItemIndex && (index < 0 || Caption() == FItems->Strings(index))) return;
    Select(index);
}

void TCustomComboBox::SetItemHeight(Integer v) {
    if (v == FItemHeight || v < 1) return;
    FItemHeight = v;
    SyncPeerState(this);
}

void TCustomComboBox::SetDropDownCount(Integer v) {
    if (v == FDropDownCount || v < 1) return;
    FDropDownCount = v;
    SyncPeerState(this);
}

// If item 2 of three is selected and one item is deleted, the count is 2 and the selection is
// cleared. If the index survives, a pick-only list takes the item's new text, while an edit style
// keeps the text it has.
void TCustomComboBox::ItemsChanged() {
    // The selection survives a change of the list as long as its index still exists.
    if (FItemIndex >= FItems->Count()) {
        Select(-1);
    } else if (FItemIndex >= 0 && !Editable()) {
        Select(FItemIndex);
    } else {
        SyncPeerState(this);
    }
}

void TCustomComboBox::TextChanged() {
    TWinControl::TextChanged();
    if (FSelecting) return;
    // Text set from outside the list: the selection follows the text. A pick-only list
    // can only show one of its items.
    const int match = FItems->IndexOf(Caption());
    if (Editable()) {
        FItemIndex = match >= 0 && FItems->Strings(match) == Caption() ? match : -1;
        SyncPeerState(this);
    } else {
        Select(match);
    }
}

// In a pick-only style, picking the item that is already selected still raises Change; in an edit
// style the event needs a different text.
void TCustomComboBox::UserPicked(int index) {
    if (index < 0 || index >= FItems->Count()) return;
    if (Editable()) {
        // With an edit field the event is about the text, which the pick replaced.
        const String before = Caption();
        Select(index);
        if (Caption() != before) Change();
        return;
    }
    Select(index);
    Change();
}

void TCustomComboBox::UserChangedText(const String& text) {
    if (!Editable()) return;
    const String before = Caption();
    SetCaption(text);
    if (Caption() != text && Peer()) Peer()->SyncText();  // cut to 255 characters
    // TextChanged raises no event in this class, unlike in TCustomEdit, so typing has to raise it
    // here; text that was cut back to what was held before raises nothing.
    if (Caption() != before) Change();
}

void TCustomComboBox::Change() { OnChange()(this); }

// ---- TCustomGroupBox --------------------------------------------------------------------

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 105); }

}  // namespace vcl
