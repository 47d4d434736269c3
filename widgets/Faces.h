// SPDX-License-Identifier: MIT
// What a face (a widget or a Qt Quick item) makes of the property rows of Properties.h:
// the conversions between its values and the control's, the members of the MAP rows, and
// the compile-time checks of the members of every row. A face's source file says which
// class it is and how it reaches its control, then expands the rows:
//
//   using F = LXGaugeWidget;
//   #define LX_MODEL (*d->gauge)                  // the control
//   #define LX_AFTER_Resize d->Resized();          // a change that may change the size
//   #define LX_AFTER_Repaint                       // a change of the picture alone
//   namespace { LX_GAUGE_ENUMS(LX_ENUM_CONVERSIONS) }
//   LX_GAUGE_PROPERTIES(LX_CHECK_ROW)
//   LX_GAUGE_PROPERTIES(LX_DEFINE_ROW)
//
// An enumeration's conversions are exhaustive switches, errors when incomplete: a value
// the face's enum or the control's gains without a row of its table stops the build.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <optional>
#include <type_traits>

#include "Convert.h"
#include "Properties.h"
#include "platform/kit/Types.h"
#include "platform/qt/kit/QtConvert.h"

namespace lxw {

// The default of a property that follows the palette or the font.
struct Followed {};

// A face's value as the control stores it, or nothing when the control refuses it.
// Counts, lengths and spacings are 16-bit in the control: wider ints are clamped first.
inline std::optional<vcl::Integer> ToModel(int v) { return vcl::Clamp16(v); }
inline std::optional<bool> ToModel(bool v) { return v; }
inline std::optional<vcl::String> ToModel(const QString& v) { return FromQString(v); }
inline std::optional<vcl::TColor> ToModel(const QColor& c) {
    if (!c.isValid()) return std::nullopt;
    return vcl::FromQColor(c);
}

// The control's value as the face shows it.
template <class M>
requires std::is_integral_v<M> &&(!std::is_same_v<M, bool>)int FromModel(std::type_identity<int>, M v) {
    return static_cast<int>(v);
}
inline bool FromModel(std::type_identity<bool>, bool v) { return v; }
inline QString FromModel(std::type_identity<QString>, const vcl::String& v) { return ToQString(v); }
inline QColor FromModel(std::type_identity<QColor>, vcl::TColor v) { return vcl::ToQColor(v); }

// The face's enumerators are numbered 0, 1, ... in the table's order.
template <class E, std::size_t N>
constexpr bool NumberedInOrder(const E (&values)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(values[i]) != i) return false;
    return true;
}

}  // namespace lxw

#define LX_CAT_(a, b) a##b
#define LX_CAT(a, b) LX_CAT_(a, b)
#define LX_FIRST(a, b) a
#define LX_SECOND(a, b) b
#define LX_ARG_VAL(T) T
#define LX_ARG_REF(T) const T&

// ---- Enumerations ---------------------------------------------------------------------------

// clang-format off
#define LX_TO_MODEL_CASE(face, model) case F::face: return model;
#define LX_FROM_MODEL_CASE(face, model) case model: return F::face;
#define LX_FACE_VALUE(face, model) F::face,

// For the face F: the enum's name at namespace scope (the rows' types), ToModel (nothing
// for a number the enum lacks, as QML and setProperty can write) and FromModel.
#define LX_ENUM_CONVERSIONS(Enum, Model, VALUES)                                                               \
    using Enum = F::Enum;                                                                                      \
    [[maybe_unused]] constexpr F::Enum LX_CAT(k, Enum##Order)[] = {VALUES(LX_FACE_VALUE)};                     \
    static_assert(lxw::NumberedInOrder(LX_CAT(k, Enum##Order)), #Enum ": the face's values follow the table"); \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic error \"-Wswitch\"")                                \
    [[maybe_unused]] std::optional<Model> ToModel(F::Enum v) {                                                 \
        switch (v) { VALUES(LX_TO_MODEL_CASE) }                                                                \
        return std::nullopt;                                                                                   \
    }                                                                                                          \
    [[maybe_unused]] F::Enum FromModel(std::type_identity<F::Enum>, Model v) {                                \
        switch (v) { VALUES(LX_FROM_MODEL_CASE) }                                                              \
        return F::Enum{};                                                                                      \
    }                                                                                                          \
    _Pragma("GCC diagnostic pop")
// clang-format on

// ---- Rows -------------------------------------------------------------------------------------

// The members a row names exist with the row's types (a Q_PROPERTY line is checked by
// the faces' test: moc's output cannot be read at compile time).
#define LX_CHECK_ROW(kind, name, Type, pass, get, set, reset, notify, deflt, model, doc) \
    static_assert(std::is_same_v<decltype(&F::get), Type (F::*)() const>, #name ": getter " #get); \
    LX_CHECK_##kind(Type, pass, set, reset, notify)
#define LX_CHECK_SETTER(Type, pass, set, notify) \
    static_assert(std::is_same_v<decltype(&F::set), void (F::*)(LX_ARG_##pass(Type))>, "setter " #set); \
    static_assert(std::is_same_v<decltype(&F::notify), void (F::*)(LX_ARG_##pass(Type))>, "signal " #notify);
// A read-only row names no signal: what tells of its changes differs between the faces.
#define LX_CHECK_RO(Type, pass, set, reset, notify)
#define LX_CHECK_RW(Type, pass, set, reset, notify) LX_CHECK_SETTER(Type, pass, set, notify)
#define LX_CHECK_MAP(Type, pass, set, reset, notify) LX_CHECK_SETTER(Type, pass, set, notify)
#define LX_CHECK_RWR(Type, pass, set, reset, notify) \
    LX_CHECK_SETTER(Type, pass, set, notify) static_assert(std::is_same_v<decltype(&F::reset), void (F::*)()>, #reset);

// The getter and setter of a MAP row: the control's value through FromModel, and a
// setter that drops what ToModel refuses, returns early on an equal value (the value read
// back), emits the notify signal once when it changed, then LX_AFTER_Resize or
// LX_AFTER_Repaint.
#define LX_DEFINE_ROW(kind, name, Type, pass, get, set, reset, notify, deflt, model, doc) \
    LX_DEFINE_##kind(Type, pass, get, set, notify, LX_FIRST model, LX_SECOND model)
#define LX_DEFINE_RO(...)
#define LX_DEFINE_RW(...)
#define LX_DEFINE_RWR(...)
#define LX_DEFINE_MAP(Type, pass, get, set, notify, mget, after) \
    auto F::get() const->Type { return FromModel(std::type_identity<Type>{}, LX_MODEL.mget()); } \
    void F::set(LX_ARG_##pass(Type) v) { \
        const auto m = ToModel(v); \
        if (!m) return; \
        if (lxw::ApplyAndNotify( \
                this, &F::get, [&] { LX_MODEL.LX_CAT(Set, mget)(*m); }, &F::notify)) { \
            LX_CAT(LX_AFTER_, after) \
        } \
    }
