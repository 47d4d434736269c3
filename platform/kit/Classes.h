// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// Persistent objects, components and ownership, method references, and the platform's
// errors.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <string_view>
#include <vector>

#include "Types.h"

namespace vcl {

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
    // The class name as the platform spells it ("TFont", "TLXGauge").
    virtual String ClassName() const { return "TObject"; }
};

// ---- Errors ---------------------------------------------------------------------------

class Exception : public std::runtime_error {
public:
    explicit Exception(const String& message) : std::runtime_error(message) {}
    String Message() const { return what(); }
    virtual String ClassName() const { return "Exception"; }
};

// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are class names.
#define VCL_DECLARE_EXCEPTION(Name, Base) \
    class Name : public Base { \
    public: \
        using Base::Base; \
        String ClassName() const override { return #Name; } \
    }
// NOLINTEND(bugprone-macro-parentheses)

VCL_DECLARE_EXCEPTION(EConvertError, Exception);
VCL_DECLARE_EXCEPTION(EInvalidOperation, Exception);
VCL_DECLARE_EXCEPTION(EComponentError, Exception);
VCL_DECLARE_EXCEPTION(EOutOfResources, Exception);

// Raised by range-checked narrowing (see CheckedInteger).
class ERangeError : public Exception {
public:
    ERangeError() : Exception("Range check error") {}
    String ClassName() const override { return "ERangeError"; }
};

// Fills the "%s" markers of a message in order, the way the platform's messages are
// formatted ("Cannot assign a %s to a %s").
String Format(const String& pattern, std::initializer_list<String> args);

// Narrows a 32-bit value to the 16-bit Integer with a range check.
inline Integer CheckedInteger(Longint v) {
    if (v < INT16_MIN || v > INT16_MAX) throw ERangeError();
    return static_cast<Integer>(v);
}

// ---- Method references ----------------------------------------------------------------

// A reference to a method of some object: the code to call and the object it is called
// on. Events are of this type; a handler counts as assigned when its code is set. The
// name of the bound method is kept so that a window description can be written back.
template <class... Args>
class TMethodEvent {
public:
    using Code = std::function<void(Args...)>;

    TMethodEvent() = default;
    // Implicit, as the two below: a handler is assigned as nullptr, a method or a lambda.
    TMethodEvent(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    template <class T>
    TMethodEvent(T* object, void (T::*method)(Args...), String name = {})
        : FBound(std::make_shared<const TBound>(
              TBound{[object, method](Args... a) { (object->*method)(a...); }, object, std::move(name)})) {}
    template <class F, class = std::enable_if_t<std::is_invocable_v<F, Args...>>>
    TMethodEvent(F code, TObject* data = nullptr, String name = {})  // NOLINT(google-explicit-constructor)
        : FBound(std::make_shared<const TBound>(TBound{Code(std::move(code)), data, std::move(name)})) {}

    bool Assigned() const { return FBound && FBound->Call; }
    explicit operator bool() const { return Assigned(); }
    // The code stays alive for the call even when the handler frees the object that
    // holds this event (a control freed in its own OnMouseUp).
    void operator()(Args... a) const {
        if (!Assigned()) return;
        const std::shared_ptr<const TBound> keep = FBound;
        keep->Call(a...);
    }
    TObject* Data() const { return FBound ? FBound->Data : nullptr; }
    const String& MethodName() const {
        static const String none;
        return FBound ? FBound->Name : none;
    }

private:
    // What a handler is, shared by the copies of the event: every control carries a
    // handful of events, mostly unassigned, so an unassigned one is a null pointer.
    struct TBound {
        Code Call;
        TObject* Data;
        String Name;
    };
    std::shared_ptr<const TBound> FBound;
};

using TNotifyEvent = TMethodEvent<TObject*>;

// Where an exception thrown by an event handler ends up when it must not cross the
// toolkit's event loop. The application object installs its HandleException here.
using TExceptionHook = std::function<void(std::exception_ptr)>;
void SetExceptionHook(TExceptionHook hook);
// Reports the exception in flight (call from a catch block) through the hook.
void HandleCallbackException();
// Whether code called from the toolkit through Guarded is running. The toolkit is then
// inside one of its own events, so a window a handler frees must outlive that event.
bool InCallback();
namespace classes_detail {
// Counts the Guarded calls on the stack.
struct TCallbackScope {
    TCallbackScope();
    ~TCallbackScope();
    TCallbackScope(const TCallbackScope&) = delete;
    TCallbackScope& operator=(const TCallbackScope&) = delete;
};
}  // namespace classes_detail
// Runs f and reports anything it throws through the hook instead of letting it escape.
template <class F>
void Guarded(F&& f) noexcept {
    const classes_detail::TCallbackScope scope;
    try {
        f();
    } catch (...) {
        HandleCallbackException();
    }
}

// ---- Persistent objects and components ------------------------------------------------

class TPersistent : public TObject {
public:
    String ClassName() const override { return "TPersistent"; }
    // Copies the attributes of source. The base raises the platform's conversion error,
    // naming the source's class ("nil" for none) and this class.
    virtual void Assign(const TPersistent* source);

protected:
    void AssignError(const TPersistent* source) const;
};

enum class TComponentStateFlag : unsigned { csLoading = 1, csReading = 2, csDestroying = 4 };

// What Notification reports: a component that one refers to is going away.
enum TOperation : Byte { opInsert, opRemove };

class TComponent : public TPersistent {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    String ClassName() const override { return "TComponent"; }

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(static_cast<size_t>(index)); }
    // The owned component of that name, ignoring ASCII case (names are identifiers); a
    // look-up in an index of the owned components' names, so its time does not grow with
    // their number.
    TComponent* FindComponent(const String& name) const;

    const String& Name() const { return FName; }
    // Raises EComponentError when another component of the same owner has the name, or
    // when the name is not a valid identifier.
    virtual void SetName(const String& name);
    Longint Tag() const { return FTag; }
    void SetTag(Longint v) { FTag = v; }

    bool Loading() const { return FState & unsigned(TComponentStateFlag::csLoading); }
    bool Destroying() const { return FState & unsigned(TComponentStateFlag::csDestroying); }
    // Called by the window-description reader around applying stored values.
    void BeginLoading() { FState |= unsigned(TComponentStateFlag::csLoading); }
    void EndLoading();
    // Leaves the loading state without Loaded, for a read that failed half-way.
    void AbortLoading() { FState &= ~unsigned(TComponentStateFlag::csLoading); }

    // Runs while the object is still whole, just before it is freed by its owner (or by
    // code that frees it and calls this first); a form runs OnDestroy here.
    virtual void BeforeDestruction() {}

    // Takes ownership of component (removing it from its previous owner).
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    // Asks that component be told (Notification with opRemove) when this one is freed,
    // whoever owns either; a component that refers to another one (a control to its
    // popup menu) asks this of it and so never keeps a dangling reference. The link goes
    // both ways and lasts until one of the two is freed (a reference dropped earlier
    // costs only a notification that finds nothing to clear).
    void FreeNotification(TComponent* component);
    // Undoes the link FreeNotification made, for a reference dropped before either is freed.
    void RemoveFreeNotification(TComponent* component);

    // The component that holds this one in a window description (a control's parent, a
    // menu item's menu), or nullptr when the owner alone holds it.
    virtual TComponent* ParentComponent() const { return nullptr; }

protected:
    // Runs once after a window description has applied every stored value.
    virtual void Loaded() {}
    // The component is being freed (its destructor has begun): what it owns is about to
    // go, so their names are no longer looked up, and each leaves without a search of
    // the index. A destructor that frees owned components itself calls this first.
    void BeginDestroying();
    // component, which this one asked to hear about, is going away (opRemove).
    virtual void Notification(TComponent* component, TOperation operation) {
        (void)component;
        (void)operation;
    }

private:
    void IndexName(TComponent* component);
    void UnindexName(TComponent* component);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;    // in order of creation
    std::vector<TComponent*> FFreeNotifies;  // both ends of every FreeNotification link
    // The owned components by name, ignoring ASCII case: an open-addressed table of each
    // name's hash beside its component, which holds the name itself. Naming allocates
    // nothing but the table's growth, and growing, clearing or freeing it goes through one
    // array in order, so its cost per component stays the same however many there are.
    class TNameIndex {
    public:
        TComponent* Find(std::string_view name) const;
        // Indexes component under name, the name it is about to take; false, with nothing
        // indexed, when another component of that name is there.
        bool Insert(std::string_view name, TComponent* component);
        // Takes component out, looked up by the name it has now; nothing when it is not in.
        void Erase(const TComponent* component);
        void Clear();

    private:
        struct TSlot {
            size_t Hash = 0;
            TComponent* Component = nullptr;  // nullptr: empty
        };
        size_t Home(size_t hash) const { return static_cast<size_t>((hash * 0x9E3779B97F4A7C15ull) >> FShift); }
        size_t Next(size_t i) const { return (i + 1) & (FSlots.size() - 1); }
        void Grow();

        std::vector<TSlot> FSlots;  // empty, or a power of two long and at most half full
        size_t FCount = 0;
        unsigned FShift = 63;  // 64 less the log2 of the table's length
    };
    TNameIndex FNameIndex;  // FComponents by name
    String FName;
    Longint FTag = 0;
    unsigned FState = 0;
};

bool IsValidIdent(const String& s);

}  // namespace vcl
