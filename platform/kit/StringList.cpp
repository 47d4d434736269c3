// SPDX-License-Identifier: MIT
#include "StringList.h"

#include <algorithm>
#include <cctype>

namespace vcl {

// ---- TStrings ---------------------------------------------------------------------------

namespace {
// One change notification for a run of changes, also when one of them throws.
struct TUpdateScope {
    // Brackets nest through the counter, so a scope opened inside another one adds no notification
    // of its own.
    explicit TUpdateScope(TStrings& s) : Strings(s) { Strings.BeginUpdate(); }
    ~TUpdateScope() { Strings.EndUpdate(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;
    TStrings& Strings;
};
}  // namespace

void TStrings::IndexError(int index) {
    throw EStringListError(Format("List index out of bounds (%s)", {std::to_string(index)}));
}

void TStrings::Changed() {
    // Inside a bracket the change is only remembered; EndUpdate calls this method again once the
    // count is back at zero.
    if (FUpdateCount > 0) {
        FChangedInUpdate = true;
        return;
    }
    if (OnChange) OnChange();
}

void TStrings::EndUpdate() {
    // An unmatched call is ignored, which keeps the count from going negative.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0 && FChangedInUpdate) {
        // Cleared before the handler runs, so a handler that opens and closes a bracket without
        // changing anything doesn't set off another notification.
        FChangedInUpdate = false;
        Changed();
    }
}

int TStrings::Add(const String& s) {
    const int index = Count();
    Insert(index, s);
    return index;
}

void TStrings::AddStrings(const TStrings* other) {
    // Appending a list to itself would never finish, because each Add raises the Count that the
    // loop tests.
    if (!other || other == this) return;
    const TUpdateScope update(*this);
    for (int i = 0; i < other->Count(); ++i) Add(other->Strings(i));
}

int TStrings::IndexOf(const String& s) const {
    for (int i = 0; i < Count(); ++i)
        if (CompareText(Strings(i), s) == 0) return i;
    return -1;
}

void TStrings::Assign(const TPersistent* source) {
    const auto* other = dynamic_cast<const TStrings*>(source);
    if (!other) {
        AssignError(source);
        return;
    }
    // Must come before Clear, which would otherwise empty the source as well.
    if (other == this) return;
    const TUpdateScope update(*this);
    Clear();
    AddStrings(other);
}

bool TStrings::Equals(const TStrings* other) const {
    if (!other || other->Count() != Count()) return false;
    // Compares exactly, so lists differing only in case are unequal, although IndexOf would match
    // their strings.
    for (int i = 0; i < Count(); ++i)
        if (other->Strings(i) != Strings(i)) return false;
    return true;
}

String TStrings::Text() const {
    String out;
    for (int i = 0; i < Count(); ++i) {
        // Breaks go between strings only, so a list holding one empty string gives the same text
        // as an empty list.
        if (i > 0) out += '\n';
        out += Strings(i);
    }
    return out;
}

void TStrings::SetText(const String& text) {
    const TUpdateScope update(*this);
    Clear();
    if (text.empty()) return;
    size_t start = 0;
    while (true) {
        // "a\r\n\nb\n" becomes "a", "" and "b": empty lines in the middle are kept, while the
        // empty rest after the final break is dropped.
        const size_t nl = text.find('\n', start);
        String line = text.substr(start, nl == String::npos ? String::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (nl == String::npos) {
            if (!line.empty()) Add(line);  // a final line break ends the last line
            break;
        }
        Add(line);
        start = nl + 1;
    }
}

// ---- TStringList ------------------------------------------------------------------------

String TStringList::Strings(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return FItems[static_cast<size_t>(index)];
}

// Items are text like any other: bytes that are not well-formed UTF-8 are repaired as they
// enter (ValidUtf8).

void TStringList::SetStrings(int index, const String& text) {
    if (FSorted) throw EStringListError("Operation not allowed on sorted string list");
    if (index < 0 || index >= Count()) IndexError(index);
    String s = ValidUtf8(text);
    // Compared after the repair, so storing text that ends up identical raises no notification.
    if (FItems[static_cast<size_t>(index)] == s) return;
    FItems[static_cast<size_t>(index)] = std::move(s);
    Changed();
}

void TStringList::Insert(int index, const String& s) {
    // A caller's index could break the order, so a sorted list takes new strings through Add,
    // which writes to FItems directly.
    if (FSorted) throw EStringListError("Operation not allowed on sorted string list");
    if (index < 0 || index > Count()) IndexError(index);
    FItems.insert(FItems.begin() + index, ValidUtf8(s));
    Changed();
}

int TStringList::Add(const String& text) {
    // The unsorted path ends in Insert, which repairs the text; the sorted path bypasses Insert
    // and so repairs it itself.
    if (!FSorted) return TStrings::Add(text);
    const String s = ValidUtf8(text);
    // After the last equal string, so that equal strings keep the order they came in.
    auto it = std::upper_bound(FItems.begin(), FItems.end(), s,
                               [](const String& a, const String& b) { return CompareText(a, b) < 0; });
    // Taken before the insertion, which invalidates the iterator. Adding "b" to "a", "B", "c" goes
    // past the equal "B" and returns 2.
    const int index = static_cast<int>(it - FItems.begin());
    FItems.insert(it, s);
    Changed();
    return index;
}

void TStringList::Delete(int index) {
    if (index < 0 || index >= Count()) IndexError(index);
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TStringList::Clear() {
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
}

void TStringList::SetSorted(bool v) {
    if (v == FSorted) return;
    FSorted = v;
    // Switching sorting off leaves the strings in their present order and raises no notification.
    if (v) Sort();
}

void TStringList::Sort() {
    // The copy lets an already ordered list be sorted without a notification.
    auto before = FItems;
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const String& a, const String& b) { return CompareText(a, b) < 0; });
    if (FItems != before) Changed();
}

}  // namespace vcl
