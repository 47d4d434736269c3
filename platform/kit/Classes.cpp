// SPDX-License-Identifier: MIT
#include "Classes.h"

#include "SysUtils.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdio>

namespace vcl {

// A marker without an argument left is dropped and surplus arguments are ignored: "%s of %s" with
// only "a" gives "a of ". Other percent signs are copied. Inserted text is not scanned again, so a
// "%s" inside an argument stays literal.
String Format(const String& pattern, std::initializer_list<String> args) {
    String out;
    auto arg = args.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
            if (arg != args.end()) out += *arg++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// ---- Exception hook --------------------------------------------------------------------

namespace {
// A function-local static is built on first use, so the hook can be installed during static
// initialization as well.
TExceptionHook& Hook() {
    static TExceptionHook hook;
    return hook;
}
}  // namespace

void SetExceptionHook(TExceptionHook hook) { Hook() = std::move(hook); }

namespace {
// A count rather than a flag, because a handler can cause a nested Guarded call; InCallback stays
// true until the outermost one returns.
int gCallbackDepth = 0;  // the UI thread's alone, as every callback
}  // namespace

bool InCallback() { return gCallbackDepth > 0; }

classes_detail::TCallbackScope::TCallbackScope() { ++gCallbackDepth; }
classes_detail::TCallbackScope::~TCallbackScope() { --gCallbackDepth; }

void HandleCallbackException() {
    // Captured before the hook runs, so that if the hook throws, stderr still gets the original
    // error and not the hook's own.
    auto error = std::current_exception();
    if (Hook()) {
        try {
            Hook()(error);
            return;
        } catch (...) {
            // A failing report must not escape either; fall through to stderr.
        }
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Unknown exception\n");
    }
}

// ---- TPersistent -----------------------------------------------------------------------

void TPersistent::Assign(const TPersistent* source) { AssignError(source); }

void TPersistent::AssignError(const TPersistent* source) const {
    throw EConvertError(
        Format("Cannot assign a %s to a %s", {source ? source->ClassName() : String("nil"), ClassName()}));
}

// ---- TComponent ------------------------------------------------------------------------

bool IsValidIdent(const String& s) {
    if (s.empty()) return false;
    // The character functions are undefined for negative values, which a plain char above 127 can
    // have; hence the casts.
    auto first = static_cast<unsigned char>(s[0]);
    if (!(std::isalpha(first) || first == '_')) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || u == '_';
    });
}

TComponent::TComponent(TComponent* owner) {
    // FName is still empty here, so this only adds to the owner's list; SetName makes the index
    // entry later.
    if (owner) owner->InsertComponent(this);
}

// A second call does nothing, so a derived destructor may call it before ~TComponent does.
void TComponent::BeginDestroying() {
    if (Destroying()) return;
    FState |= unsigned(TComponentStateFlag::csDestroying);
    FNameIndex.Clear();
}

TComponent::~TComponent() {
    BeginDestroying();
    // Those that refer to this one drop their references first, while everything it
    // owns still exists.
    while (!FFreeNotifies.empty()) {
        // The link is cut at both ends before the call, so neither side can reach the other
        // through it again. The derived parts of this object are already destroyed: Notification
        // may compare the pointer but must not use it as its former class.
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        std::erase(other->FFreeNotifies, this);
        other->Notification(this, opRemove);
    }
    // An owner frees what it owns, the last created first.
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        // Called from here because a virtual call made inside the component's own destructor would
        // no longer reach a derived override.
        last->BeforeDestruction();
        delete last;  // its destructor removes it from FComponents
    }
    if (FOwner) FOwner->RemoveComponent(this);
}

// Each end lists the other, so whichever is freed first can clear both. Repeated calls add
// nothing, and one RemoveFreeNotification therefore undoes them all.
void TComponent::FreeNotification(TComponent* component) {
    if (!component || component == this) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), component) == FFreeNotifies.end())
        FFreeNotifies.push_back(component);
    if (std::find(component->FFreeNotifies.begin(), component->FFreeNotifies.end(), this) ==
        component->FFreeNotifies.end())
        component->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
    if (!component) return;
    std::erase(FFreeNotifies, component);
    std::erase(component->FFreeNotifies, this);
}

namespace {

// Names that differ only in case must hash alike, or the SameText comparison would never be
// reached for them.
size_t NameHash(std::string_view name) {
    size_t h = 14695981039346656037ull;  // FNV-1a over the folded characters
    for (char c : name) h = (h ^ static_cast<unsigned char>(LowerChar(c))) * 1099511628211ull;
    return h;
}

}  // namespace

TComponent* TComponent::TNameIndex::Find(std::string_view name) const {
    if (FSlots.empty()) return nullptr;
    const size_t hash = NameHash(name);
    // An empty slot ends the search; one exists because the table is at most half full. The stored
    // hash spares most text comparisons.
    for (size_t i = Home(hash); FSlots[i].Component; i = Next(i))
        if (FSlots[i].Hash == hash && SameText(FSlots[i].Component->FName, name)) return FSlots[i].Component;
    return nullptr;
}

bool TComponent::TNameIndex::Insert(std::string_view name, TComponent* component) {
    // Must come before Home, since growing changes FShift and moves the entries. A table of 16
    // takes eight names; the ninth makes 18 > 16 and doubles it.
    if ((FCount + 1) * 2 > FSlots.size()) Grow();
    const size_t hash = NameHash(name);
    size_t i = Home(hash);
    for (; FSlots[i].Component; i = Next(i))
        if (FSlots[i].Hash == hash && SameText(FSlots[i].Component->FName, name)) return false;
    FSlots[i] = {hash, component};
    ++FCount;
    return true;
}

// The start slot comes from the component's present name, so this must run before FName changes.
void TComponent::TNameIndex::Erase(const TComponent* component) {
    if (FSlots.empty()) return;
    size_t hole = Home(NameHash(component->FName));
    while (FSlots[hole].Component != component) {
        if (!FSlots[hole].Component) return;
        hole = Next(hole);
    }
    // Linear probing without tombstones: each later entry of the run that may sit in the
    // hole (its home slot is not between the hole and itself) moves back into it.
    const size_t mask = FSlots.size() - 1;
    for (size_t j = Next(hole); FSlots[j].Component; j = Next(j)) {
        // Distances are taken modulo the table length. With 16 slots, hole 15 and an entry at 1
        // whose home is 14, 3 >= 2 moves it; with home 0, 1 >= 2 fails and it stays, as a search
        // from 0 would miss it at 15.
        if (((j - Home(FSlots[j].Hash)) & mask) >= ((j - hole) & mask)) {
            FSlots[hole] = FSlots[j];
            hole = j;
        }
    }
    FSlots[hole] = {};
    --FCount;
}

void TComponent::TNameIndex::Clear() {
    FSlots = {};
    FCount = 0;
    FShift = 63;
}

void TComponent::TNameIndex::Grow() {
    const size_t length = FSlots.empty() ? 16 : FSlots.size() * 2;
    std::vector<TSlot> old = std::exchange(FSlots, std::vector<TSlot>(length));
    // Home keeps the top bits of the product: 16 slots give a shift of 60 and so indexes 0 to 15.
    // It must be set before the entries are placed again below.
    FShift = static_cast<unsigned>(64 - std::countr_zero(FSlots.size()));
    for (const TSlot& s : old) {
        if (!s.Component) continue;
        size_t i = Home(s.Hash);
        while (FSlots[i].Component) i = Next(i);
        FSlots[i] = s;
    }
}

TComponent* TComponent::FindComponent(const String& name) const {
    if (name.empty()) return nullptr;
    return FNameIndex.Find(name);
}

void TComponent::IndexName(TComponent* component) {
    if (!component->FName.empty()) FNameIndex.Insert(component->FName, component);
}

void TComponent::UnindexName(TComponent* component) {
    if (!component->FName.empty()) FNameIndex.Erase(component);
}

// The checks come before any change, so a refused name leaves the old name and the index as they
// were.
void TComponent::SetName(const String& name) {
    if (name == FName) return;
    if (name.size() > static_cast<size_t>(MaxShortString))
        throw EComponentError(
            Format("A component name is at most %s characters ('%s' has %s)",
                   {IntToStr(MaxShortString), MessageExcerpt(name), IntToStr(static_cast<Longint>(name.size()))}));
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError(Format("'%s' is not a valid component name", {MessageExcerpt(name)}));
    if (FOwner && FName.empty() && !name.empty()) {
        // A first name: one look-up that also takes it.
        if (!FOwner->FNameIndex.Insert(name, this))
            throw EComponentError(Format("A component named %s already exists", {MessageExcerpt(name)}));
        FName = name;
        return;
    }
    if (FOwner) {
        // A change of case alone, such as edit1 to Edit1, finds this component itself and is
        // allowed.
        TComponent* other = FOwner->FindComponent(name);
        if (other && other != this)
            throw EComponentError(Format("A component named %s already exists", {MessageExcerpt(name)}));
        // The old entry is found through FName, so it goes before the new name is stored.
        FOwner->UnindexName(this);
    }
    FName = name;
    if (FOwner) FOwner->IndexName(this);
}

void TComponent::EndLoading() {
    // Cleared first, so that Loaded overrides run with Loading() false and their updates take
    // effect.
    FState &= ~unsigned(TComponentStateFlag::csLoading);
    Loaded();
}

void TComponent::InsertComponent(TComponent* component) {
    // The name leaves the old owner's index here and enters this one's below. Inserting a
    // component its owner already has moves it to the end of the list.
    if (component->FOwner) component->FOwner->RemoveComponent(component);
    component->FOwner = this;
    FComponents.push_back(component);
    IndexName(component);
}

void TComponent::RemoveComponent(TComponent* component) {
    // Components mostly go the last first (an owner frees them so, and so does a read
    // that is undone): the search starts at the end.
    auto it = std::find(FComponents.rbegin(), FComponents.rend(), component);
    if (it != FComponents.rend()) {
        // A reverse iterator's base() points one element past it, so the iterator is advanced
        // first to erase the one found.
        FComponents.erase(std::next(it).base());
        // BeginDestroying has already emptied the index of an owner being destroyed.
        if (!Destroying()) UnindexName(component);
    }
    component->FOwner = nullptr;
}

}  // namespace vcl
