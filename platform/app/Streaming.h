// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// Window descriptions: the text form in which a component tree is stored, the reader
// that builds a tree from it, the writer that stores one, and the class registry with
// the published-property tables both of them follow.
//
//   object Form1: TForm1
//     Caption = 'Form1'
//     Font.Style = [fsBold]
//     object Button1: TButton
//       OnClick = Button1Click
//     end
//   end
//
// A class is known to the streaming system once it is registered with RegisterClass,
// which lists its published properties in published order, each with its type, its
// default and its stored rule. A form class also registers its fields (component
// references set by name) and its published methods (the handlers events bind to).
#pragma once

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/kit/Classes.h"

namespace vcl {

// ---- Errors ----------------------------------------------------------------------------

// A description that cannot be read. The message starts with the position ("Line 3,
// column 7: ..."); Reason() is the part after it, and names a property by its path from
// the component ("lxgDemo.LXCaptionFont.Height"). Columns count bytes from 1; CR, LF
// and CR LF each end a line.
class EReadError : public Exception {
public:
    EReadError(const String& reason, int line, int column);
    String ClassName() const override { return "EReadError"; }
    int Line() const { return FLine; }
    int Column() const { return FColumn; }
    const String& Reason() const { return FReason; }

private:
    String FReason;
    int FLine;
    int FColumn;
};

VCL_DECLARE_EXCEPTION(EWriteError, Exception);

// ---- Property information ---------------------------------------------------------------

// Number and Text are the integer and string kinds (named apart from the Integer and String types).
enum class TPropKind { Number, Boolean, Enum, Color, Text, Set, StringList, Object, Event, Component };

// The part a property plays in a range with a value inside it (a gauge's, a spin edit's,
// a scroll bar's). The three are applied together once the object is loaded, whatever
// order a description lists them in: the bounds first, in the order that lets the
// setters take both, then the value. Whatever the writer writes thus reads back the
// same; the setters keep their rules for the calls a program makes.
enum class TRangePart { None, Min, Max, Value };

// The value names of an enumeration, in ordinal order.
struct TEnumInfo {
    String TypeName;
    std::vector<String> Names;
    // The ordinal of name (case-insensitive), or -1.
    int Find(std::string_view name) const;
};

// The one list of an enumeration's value names, tied to the enumeration when it is
// compiled: Last is its last value, and there must be one name for each value from the
// first (0) to Last.
//
//   inline constexpr auto kLightStyleNames = vcl::EnumNames<lsNormal>({"lsRaised", "lsLowered", "lsNormal"});
//   const vcl::TEnumInfo kLightStyle = vcl::EnumInfo("TLightStyle", kLightStyleNames);
template <auto Last, size_t N>
constexpr std::array<std::string_view, N> EnumNames(const char* const (&names)[N]) {
    static_assert(std::is_enum_v<decltype(Last)>, "Last is the last value of the enumeration");
    static_assert(N == static_cast<size_t>(Last) + 1, "one name for each value of the enumeration, in order");
    std::array<std::string_view, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = names[i];
    return out;
}
template <size_t N>
TEnumInfo EnumInfo(String typeName, const std::array<std::string_view, N>& names) {
    return TEnumInfo{std::move(typeName), std::vector<String>(names.begin(), names.end())};
}

// A named integer constant accepted for an integer property ("crDrag" for a cursor).
struct TIdentValue {
    String Name;
    long long Value;
};

class TClassInfo;

namespace streaming_detail {
// What a TPropCall calls: the function that knows the callable's type, and the callable
// itself (in Data when it fits, else a pointer to it in Data).
struct TKeptCall {
    static constexpr std::size_t Capacity = 16;  // a pointer to member function
    void (*Call)() = nullptr;
    alignas(std::max_align_t) unsigned char Data[Capacity];
};
// Room for one callable, kept for the rest of the process.
TKeptCall& NewKeptCall();
// Keeps an object that does not fit a TKeptCall for the rest of the process.
struct TKeptObject {
    virtual ~TKeptObject() = default;
};
void Keep(std::unique_ptr<TKeptObject> object);
template <class F>
struct THeldCall final : TKeptObject {
    explicit THeldCall(F f) : Fn(std::move(f)) {}
    F Fn;
};
}  // namespace streaming_detail

// One accessor of a published property: a pointer to a callable made once, when the
// class registers, and kept for the process, so that the tables of the classes that
// publish the property again (a pool's selection, a derived class) share it and a table
// entry copies as plain data. Tests true when set.
template <class Signature>
class TPropCall;
template <class R, class... A>
class TPropCall<R(A...)> {
public:
    TPropCall() = default;
    // Implicit, as std::function's: the tables assign callables and nullptr to their entries.
    TPropCall(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    template <class F, class = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<F>, TPropCall> &&
                                                !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
                                                std::is_invocable_r_v<R, const std::remove_cvref_t<F>&, A...>>>
    TPropCall(F&& f) {  // NOLINT(google-explicit-constructor)
        using Fn = std::remove_cvref_t<F>;
        streaming_detail::TKeptCall& kept = streaming_detail::NewKeptCall();
        if constexpr (std::is_trivially_copyable_v<Fn> && sizeof(Fn) <= streaming_detail::TKeptCall::Capacity &&
                      alignof(Fn) <= alignof(std::max_align_t)) {
            ::new (static_cast<void*>(kept.Data)) Fn(std::forward<F>(f));
            kept.Call = reinterpret_cast<void (*)()>(&InvokeInPlace<Fn>);
        } else {
            auto held = std::make_unique<streaming_detail::THeldCall<Fn>>(Fn(std::forward<F>(f)));
            const Fn* fn = &held->Fn;
            streaming_detail::Keep(std::move(held));
            ::new (static_cast<void*>(kept.Data)) const Fn*(fn);
            kept.Call = reinterpret_cast<void (*)()>(&InvokeHeld<Fn>);
        }
        FKept = &kept;
    }
    R operator()(A... args) const {
        return reinterpret_cast<R (*)(const unsigned char*, A...)>(FKept->Call)(FKept->Data, std::forward<A>(args)...);
    }
    explicit operator bool() const { return FKept != nullptr; }

private:
    template <class Fn>
    static R InvokeInPlace(const unsigned char* data, A... args) {
        return (*std::launder(reinterpret_cast<const Fn*>(data)))(std::forward<A>(args)...);
    }
    template <class Fn>
    static R InvokeHeld(const unsigned char* data, A... args) {
        return (**std::launder(reinterpret_cast<const Fn* const*>(data)))(std::forward<A>(args)...);
    }
    const streaming_detail::TKeptCall* FKept = nullptr;
};

struct TPropInfo {
    String Name;
    TPropKind Kind = TPropKind::Number;
    String TypeName;  // "Integer", "TLightStyle", "TNotifyEvent", ...

    // Integer: the range a value must lie in. Enum, Set: the value names. Idents are kept
    // for the process once the class registers (shared by every table that publishes the
    // property).
    long long Min = 0, Max = 0;
    const TEnumInfo* Enum = nullptr;
    std::span<const TIdentValue> Idents;

    // Ordinal kinds (integer, boolean, enumeration, colour, set as its bits): a value equal
    // to the default is not written. Without a default the value is always written; a
    // string or a list without one is written when it is not empty.
    std::optional<long long> Default;
    // The default is the value construction gives (Default() in the tables): each class
    // that publishes the property takes it from an object of its own.
    bool DefaultAsConstructed = false;
    // Applied after the enclosing object's children are read, in ascending order of the
    // values (the tab order of siblings only settles once all of them exist).
    bool AfterSiblings = false;
    TRangePart RangePart = TRangePart::None;
    // When set and false for an object, the property is not written.
    TPropCall<bool(TPersistent&)> Stored;

    TPropCall<long long(TPersistent&)> GetOrd;
    TPropCall<void(TPersistent&, long long)> SetOrd;
    TPropCall<String(TPersistent&)> GetStr;
    TPropCall<void(TPersistent&, const String&)> SetStr;
    TPropCall<std::vector<String>(TPersistent&)> GetList;
    TPropCall<void(TPersistent&, const std::vector<String>&)> SetList;
    // Object: the nested object whose properties are set by dotted names.
    TPropCall<TPersistent*(TPersistent&)> GetObject;
    const TClassInfo* ObjectClass = nullptr;
    // Event: the bound method's name and object; whether a published method (as made by
    // TMethodInfo::Make) fits the event's type; binding one.
    TPropCall<std::pair<String, const TObject*>(TPersistent&)> GetHandler;
    TPropCall<bool(const std::any&)> AcceptsHandler;
    TPropCall<void(TPersistent&, const std::any&)> SetHandler;
    // Component: a reference to another component of the same root, written as its name
    // and set once the whole description is read; SetComponent is false when the
    // component is not of the property's class.
    TPropCall<TComponent*(TPersistent&)> GetComponent;
    TPropCall<bool(TPersistent&, TComponent*)> SetComponent;
};

// A field of a form class that the reader sets to the component of the same name.
struct TFieldInfo {
    String Name;
    // Stores component (nullptr clears); false when the field cannot hold its class.
    std::function<bool(TComponent& root, TComponent* component)> Set;
};

// A published method of a form class: Make returns the method bound to the form, as the
// TMethodEvent of its signature, wrapped in std::any.
struct TMethodInfo {
    String Name;
    std::function<std::any(TComponent& root)> Make;
};

class TClassInfo {
public:
    String Name;
    // Null for classes that are only nested objects (TFont) or cannot be created.
    std::function<TComponent*(TComponent* owner)> Create;
    std::function<bool(const TObject&)> IsInstance;
    std::vector<TPropInfo> Props;  // in published order, inherited ones first
    std::vector<TFieldInfo> Fields;
    std::vector<TMethodInfo> Methods;
    // How a child read inside an object of this class is placed in it (default: a control
    // inside a windowed control gets it as its parent) and which children are written
    // (default: the controls it parents that the root owns). A class that holds children
    // of its own kind (a notebook's pages) replaces these.
    std::function<void(TComponent& self, TComponent& child)> InsertChild;
    std::function<std::vector<TComponent*>(TComponent& self, const TComponent& root)> GetChildren;

    // Case-insensitive look-ups; nullptr when absent.
    const TPropInfo* FindProp(std::string_view name) const;
    const TFieldInfo* FindField(std::string_view name) const;
    const TMethodInfo* FindMethod(std::string_view name) const;
};

// ---- Registry ---------------------------------------------------------------------------

// The registered class of that name (case-insensitive), or nullptr.
const TClassInfo* FindClassInfo(std::string_view name);
// The registered class of object's dynamic type, else the one named by its ClassName().
const TClassInfo* ClassInfoOf(const TObject& object);
// Every registered class, in order of their names (lower case).
std::vector<const TClassInfo*> RegisteredClasses();

namespace streaming_detail {
TClassInfo& Register(std::string_view name, std::type_index type);
String Lower(std::string_view s);
// Appends a property of that name, kind and type name to info's table.
TPropInfo& AddProp(TClassInfo& info, std::string_view name, TPropKind kind, std::string_view typeName);
// Appends the named property of from (the same entry) to info's table.
TPropInfo& PublishProp(TClassInfo& info, const TClassInfo& from, std::string_view name);
// Keeps the list for the rest of the process.
std::span<const TIdentValue> KeepIdents(std::vector<TIdentValue> idents);
template <class T>
using Decay = std::remove_cvref_t<T>;
}  // namespace streaming_detail

// Fills a class's entry; every method adds one property (or field, or method) and the
// modifiers after it (Default, Range, Stored, ...) apply to the one just added. A list of
// names published at once takes no modifier: publish the property a modifier is for on
// its own, so that the line says what it modifies:
//
//   RegisterClass<TMyEdit>("TMyEdit")
//       .Publish(win, {"Tag", "Left", "Top"})      // as the pool has them
//       .Publish(win, "TabStop")                   // defaults to what TMyEdit starts with
//       .Int("Limit", &TMyEdit::Limit, &TMyEdit::SetLimit).Range(0, 99).Default();
//
// A default is what construction gives: Default() takes it from an object of the class,
// constructed once while the class registers, so that the constructor is its only
// source; a property published from a pool with such a default takes the value of the
// class that publishes it. Default(value) states one that differs on purpose (a test
// lists those); the writer leaves a value equal to the default out, and the reader
// starts from the constructed object.
template <class C>
class TClassBuilder {
public:
    explicit TClassBuilder(TClassInfo& info) : FInfo(info) {}
    TClassInfo& Info() const { return FInfo; }

    // Copies the properties, fields and methods of a registered base class.
    TClassBuilder& Inherit(const TClassInfo& base) {
        FInfo.Props.insert(FInfo.Props.end(), base.Props.begin(), base.Props.end());
        FInfo.Fields.insert(FInfo.Fields.end(), base.Fields.begin(), base.Fields.end());
        FInfo.Methods.insert(FInfo.Methods.end(), base.Methods.begin(), base.Methods.end());
        if (!FInfo.InsertChild) FInfo.InsertChild = base.InsertChild;
        if (!FInfo.GetChildren) FInfo.GetChildren = base.GetChildren;
        FLastIsList = true;
        return *this;
    }
    // Adds the named property of a registered class (the same entry, type, default, rule).
    TClassBuilder& Publish(const TClassInfo& from, std::string_view name) {
        TPropInfo& p = streaming_detail::PublishProp(FInfo, from, name);
        if (p.DefaultAsConstructed)
            if (C* proto = Prototype()) p.Default = p.GetOrd(*proto);
        FLastIsList = false;
        return *this;
    }
    // Adds several; a modifier cannot follow (see above).
    TClassBuilder& Publish(const TClassInfo& from, std::initializer_list<std::string_view> names) {
        for (std::string_view n : names) Publish(from, n);
        FLastIsList = names.size() != 1;
        return *this;
    }
    // Gives the property added last another published name (the label's "Autosize").
    TClassBuilder& Rename(std::string_view name) {
        Last().Name = name;
        return *this;
    }

    // An integer; its range follows the getter's type unless Range says otherwise.
    template <class G, class S>
    TClassBuilder& Int(std::string_view name, G get, S set) {
        using V = streaming_detail::Decay<std::invoke_result_t<G, C&>>;
        static_assert(std::is_integral_v<V>, "an integer property needs an integer getter");
        TPropInfo& p = Add(name, TPropKind::Number, sizeof(V) == 4 ? "Longint" : "Integer");
        p.Min = static_cast<long long>(std::numeric_limits<V>::min());
        p.Max = static_cast<long long>(std::numeric_limits<V>::max());
        p.GetOrd = [get](TPersistent& o) { return static_cast<long long>(std::invoke(get, Self(o))); };
        p.SetOrd = [set](TPersistent& o, long long v) { std::invoke(set, Self(o), static_cast<V>(v)); };
        return *this;
    }
    template <class G, class S>
    TClassBuilder& Bool(std::string_view name, G get, S set) {
        TPropInfo& p = Add(name, TPropKind::Boolean, "Boolean");
        p.Min = 0;
        p.Max = 1;
        p.GetOrd = [get](TPersistent& o) { return static_cast<long long>(bool(std::invoke(get, Self(o)))); };
        p.SetOrd = [set](TPersistent& o, long long v) { std::invoke(set, Self(o), v != 0); };
        return *this;
    }
    template <class G, class S>
    TClassBuilder& Enum(std::string_view name, const TEnumInfo& type, G get, S set) {
        using V = streaming_detail::Decay<std::invoke_result_t<G, C&>>;
        TPropInfo& p = Add(name, TPropKind::Enum, type.TypeName);
        p.Enum = &type;
        p.Min = 0;
        p.Max = static_cast<long long>(type.Names.size()) - 1;
        p.GetOrd = [get](TPersistent& o) { return static_cast<long long>(std::invoke(get, Self(o))); };
        p.SetOrd = [set](TPersistent& o, long long v) { std::invoke(set, Self(o), static_cast<V>(v)); };
        return *this;
    }
    template <class G, class S>
    TClassBuilder& Color(std::string_view name, G get, S set) {
        using V = streaming_detail::Decay<std::invoke_result_t<G, C&>>;
        TPropInfo& p = Add(name, TPropKind::Color, "TColor");
        p.Min = INT32_MIN;
        p.Max = INT32_MAX;
        p.GetOrd = [get](TPersistent& o) { return static_cast<long long>(std::invoke(get, Self(o))); };
        p.SetOrd = [set](TPersistent& o, long long v) { std::invoke(set, Self(o), static_cast<V>(v)); };
        return *this;
    }
    template <class G, class S>
    TClassBuilder& Str(std::string_view name, G get, S set) {
        TPropInfo& p = Add(name, TPropKind::Text, "String");
        p.GetStr = [get](TPersistent& o) { return String(std::invoke(get, Self(o))); };
        p.SetStr = [set](TPersistent& o, const String& v) { std::invoke(set, Self(o), v); };
        return *this;
    }
    // A set of the values of type; the getter returns a TSet.
    template <class G, class S>
    TClassBuilder& Set(std::string_view name, const TEnumInfo& type, G get, S set) {
        using V = streaming_detail::Decay<std::invoke_result_t<G, C&>>;
        TPropInfo& p = Add(name, TPropKind::Set, "set of " + type.TypeName);
        p.Enum = &type;
        p.GetOrd = [get](TPersistent& o) { return static_cast<long long>(std::invoke(get, Self(o)).Bits()); };
        p.SetOrd = [set](TPersistent& o, long long v) {
            std::invoke(set, Self(o), V::FromBits(static_cast<std::uint32_t>(v)));
        };
        return *this;
    }
    // A list of strings; the getter returns something iterable over strings, the setter
    // takes a std::vector<String>.
    template <class G, class S>
    TClassBuilder& List(std::string_view name, G get, S set) {
        TPropInfo& p = Add(name, TPropKind::StringList, "TStrings");
        p.GetList = [get](TPersistent& o) {
            const auto& items = std::invoke(get, Self(o));
            return std::vector<String>(std::begin(items), std::end(items));
        };
        p.SetList = [set](TPersistent& o, const std::vector<String>& v) { std::invoke(set, Self(o), v); };
        return *this;
    }
    // A nested object set by dotted names (Font.Height); the getter returns a pointer to
    // it (it may be the object itself when the nested names are the object's own).
    template <class G>
    TClassBuilder& Object(std::string_view name, const TClassInfo& type, G get) {
        TPropInfo& p = Add(name, TPropKind::Object, type.Name);
        p.ObjectClass = &type;
        p.GetObject = [get](TPersistent& o) -> TPersistent* { return std::invoke(get, Self(o)); };
        return *this;
    }
    // An event; the getter returns the TMethodEvent, the setter takes one.
    template <class G, class S>
    TClassBuilder& Event(std::string_view name, std::string_view typeName, G get, S set) {
        using E = streaming_detail::Decay<std::invoke_result_t<G, C&>>;
        TPropInfo& p = Add(name, TPropKind::Event, typeName);
        p.GetHandler = [get](TPersistent& o) -> std::pair<String, const TObject*> {
            const E& e = std::invoke(get, Self(o));
            if (!e.Assigned()) return {String(), nullptr};
            return {e.MethodName(), e.Data()};
        };
        p.AcceptsHandler = [](const std::any& h) { return std::any_cast<E>(&h) != nullptr; };
        p.SetHandler = [set](TPersistent& o, const std::any& h) { std::invoke(set, Self(o), std::any_cast<E>(h)); };
        return *this;
    }

    // A reference to a component of class T (the getter returns a T*, the setter takes one).
    template <class G, class S>
    TClassBuilder& Component(std::string_view name, std::string_view typeName, G get, S set) {
        using P = streaming_detail::Decay<std::invoke_result_t<G, C&>>;
        using T = std::remove_pointer_t<P>;
        static_assert(std::is_base_of_v<TComponent, T>, "a component reference refers to a component");
        TPropInfo& p = Add(name, TPropKind::Component, typeName);
        p.GetComponent = [get](TPersistent& o) -> TComponent* { return std::invoke(get, Self(o)); };
        p.SetComponent = [set](TPersistent& o, TComponent* c) {
            T* typed = c ? dynamic_cast<T*>(c) : nullptr;
            if (c && !typed) return false;
            std::invoke(set, Self(o), typed);
            return true;
        };
        return *this;
    }

    // Modifiers of the property added last.
    // The default is the value an object of this class is constructed with (in a pool
    // that cannot be constructed: the value of each class that publishes it).
    TClassBuilder& Default() {
        TPropInfo& p = Last();
        p.DefaultAsConstructed = true;
        p.Default.reset();
        if (C* proto = Prototype()) p.Default = p.GetOrd(*proto);
        return *this;
    }
    // A default other than the constructed value, or for a nested object's property.
    TClassBuilder& Default(long long v) {
        Last().Default = v;
        Last().DefaultAsConstructed = false;
        return *this;
    }
    TClassBuilder& Range(long long min, long long max, std::string_view typeName = {}) {
        Last().Min = min;
        Last().Max = max;
        if (!typeName.empty()) Last().TypeName = typeName;
        return *this;
    }
    TClassBuilder& Idents(std::vector<TIdentValue> idents) {
        Last().Idents = streaming_detail::KeepIdents(std::move(idents));
        return *this;
    }
    template <class P>
    TClassBuilder& Stored(P pred) {
        Last().Stored = [pred](TPersistent& o) { return bool(std::invoke(pred, Self(o))); };
        return *this;
    }
    TClassBuilder& NeverStored() {
        Last().Stored = [](TPersistent&) { return false; };
        return *this;
    }
    TClassBuilder& AfterSiblings() {
        Last().AfterSiblings = true;
        return *this;
    }
    // The property is the minimum, the maximum or the value of the class's range (see
    // TRangePart); a class has at most one range.
    TClassBuilder& RangePart(TRangePart part) {
        Last().RangePart = part;
        return *this;
    }

    // A field of the form class: member points to a pointer to some component class.
    template <class F>
    TClassBuilder& Field(const String& name, F* C::*member) {
        static_assert(std::is_base_of_v<TComponent, F>, "a field refers to a component");
        FInfo.Fields.push_back(TFieldInfo{name, [member](TComponent& root, TComponent* c) {
                                              F* typed = nullptr;
                                              if (c) {
                                                  typed = dynamic_cast<F*>(c);
                                                  if (!typed) return false;
                                              }
                                              Self(root).*member = typed;
                                              return true;
                                          }});
        return *this;
    }
    // A published method of the form class.
    template <class T, class... Args>
    TClassBuilder& Method(const String& name, void (T::*method)(Args...)) {
        static_assert(std::is_base_of_v<T, C>, "the method belongs to the class or a base of it");
        FInfo.Methods.push_back(TMethodInfo{name, [name, method](TComponent& root) {
                                                T* self = &static_cast<T&>(Self(root));
                                                return std::any(TMethodEvent<Args...>(self, method, name));
                                            }});
        return *this;
    }

private:
    // One object of the class, made on first need, that defaults are read from; none for
    // a class that cannot be constructed from an owner.
    C* Prototype() {
        if constexpr (std::is_base_of_v<TComponent, C> && std::is_constructible_v<C, TComponent*> &&
                      !std::is_abstract_v<C>) {
            if (!FPrototype) FPrototype = std::shared_ptr<C>(new C(nullptr));
            return FPrototype.get();
        } else {
            return nullptr;
        }
    }
    static C& Self(TPersistent& o) {
        auto* c = dynamic_cast<C*>(&o);
        if (!c) throw EInvalidOperation("Property table of " + String(typeid(C).name()) + " used on another class");
        return *c;
    }
    TPropInfo& Add(std::string_view name, TPropKind kind, std::string_view typeName) {
        FLastIsList = false;
        return streaming_detail::AddProp(FInfo, name, kind, typeName);
    }
    TPropInfo& Last() {
        if (FInfo.Props.empty()) throw EInvalidOperation("No property to modify");
        if (FLastIsList)
            throw EInvalidOperation("A modifier after a list of published names in " + FInfo.Name + " (after " +
                                    FInfo.Props.back().Name + "): publish the property it is for on its own");
        return FInfo.Props.back();
    }
    TClassInfo& FInfo;
    bool FLastIsList = false;
    std::shared_ptr<C> FPrototype;
};

// Registers C under name (again registering a name replaces its entry in place). A
// component class constructible from its owner can be created by the reader.
template <class C>
TClassBuilder<C> RegisterClass(std::string_view name) {
    TClassInfo& info = streaming_detail::Register(name, std::type_index(typeid(C)));
    if constexpr (std::is_base_of_v<TComponent, C> && std::is_constructible_v<C, TComponent*> && !std::is_abstract_v<C>)
        info.Create = [](TComponent* owner) -> TComponent* { return new C(owner); };
    info.IsInstance = [](const TObject& o) { return dynamic_cast<const C*>(&o) != nullptr; };
    return TClassBuilder<C>(info);
}

// Registers the platform's own classes; the registry calls it before its first use.
void RegisterPlatformClasses();

// ---- Reading and writing ------------------------------------------------------------------

// Reads a description (UTF-8 text; a byte-order mark at its start is skipped, UTF-16 is
// refused with a message that says so) into root, an existing object of the class the
// description names (or a class derived from it). Creates the components it lists, owned
// by root, places each in the object it is listed in (a notebook takes only pages),
// applies their values in the order listed through the setters, sets root's fields by name and,
// once the whole tree is read and every component's Loaded has run, binds the events.
// Root's own values are applied to root. A range and the value inside it (TRangePart)
// are applied together just before the object's Loaded. On any error raises EReadError
// and frees every component this read created (root's fields that referred to them are
// cleared).
// A string value longer than 255 characters (SysUtils.h: no character is longer than
// MaxCharBytes bytes) is the error "String longer than 255 characters". Bytes in a string
// that are not well-formed UTF-8 become U+FFFD in the setters the values go through.
void ReadComponent(TComponent* root, std::string_view text);

// Writes root and the components it holds in the same form: values that differ from
// their defaults in published order, then events bound to root's methods, then children.
String WriteComponent(TComponent* root);

// The registered class of that name; raises EInvalidOperation when there is none (for
// tables that build on the platform's).
const TClassInfo& RequireClassInfo(std::string_view name);

}  // namespace vcl
