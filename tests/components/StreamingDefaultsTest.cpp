// SPDX-License-Identifier: MIT
// Every registered class against its property table: what construction gives is what
// the table publishes as the default, since the writer leaves a value equal to the
// default out and the reader then starts from the constructed object. (The tables take
// most defaults from an object constructed without an owner; the reader constructs
// with one, as this test does.)
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "components/LxProps.h"
#include "platform/kit/Controls.h"
#include "platform/app/Forms.h"
#include "platform/app/Streaming.h"

using namespace vcl;

namespace {

// The published defaults that are not what construction gives, on purpose: the label
// publishes False for both, which it starts True with (a label written with them False
// reads back True).
const std::set<std::string> kExceptions = {"TLXVertLabel.Autosize", "TLXVertLabel.Transparent"};

void CheckDefaults(TPersistent& o, const TClassInfo& info, const std::string& path, std::set<std::string>& seen) {
    for (const TPropInfo& p : info.Props) {
        const std::string name = path + "." + p.Name;
        if (p.Kind == TPropKind::Object) {
            if (TPersistent* nested = p.GetObject(o)) CheckDefaults(*nested, *p.ObjectClass, name, seen);
            continue;
        }
        if (!p.Default || !p.GetOrd) continue;
        if (kExceptions.count(name)) {
            seen.insert(name);
            EXPECT_NE(p.GetOrd(o), *p.Default) << name << " is listed as an exception but is none";
            continue;
        }
        EXPECT_EQ(p.GetOrd(o), *p.Default) << name << ": constructed value and published default differ";
    }
}

TEST(StreamingDefaults, EveryRegisteredClassIsConstructedWithItsPublishedDefaults) {
    lx::RegisterLXComponents();
    std::set<std::string> seen;
    int checked = 0;
    TForm host(nullptr);
    for (const TClassInfo* info : RegisteredClasses()) {
        if (!info->Create) continue;
        std::unique_ptr<TComponent> object(info->Create(&host));
        ASSERT_NE(object, nullptr) << info->Name;
        CheckDefaults(*object, *info, info->Name, seen);
        ++checked;
    }
    EXPECT_GE(checked, 15);  // the platform's classes and the two controls at least
    EXPECT_EQ(seen, kExceptions);
}

// A control that starts with ParentColor True takes its parent's colour when it is
// placed: a colour of its own must then be written even when it equals a default.
TEST(StreamingDefaults, AColourHasADefaultOnlyWhereTheParentsColourIsNotTakenAtFirst) {
    lx::RegisterLXComponents();
    for (const TClassInfo* info : RegisteredClasses()) {
        const TPropInfo* color = info->FindProp("Color");
        const TPropInfo* parentColor = info->FindProp("ParentColor");
        if (!color || !parentColor || !color->Default) continue;
        EXPECT_EQ(parentColor->Default.value_or(1), 0) << info->Name;
    }
}

// A windowed control that starts with TabStop True and a tag of 7.
class TStartsTabbed : public TWinControl {
public:
    explicit TStartsTabbed(TComponent* owner) : TWinControl(owner) {
        SetTabStop(true);
        SetTag(7);
    }
};

TEST(StreamingDefaults, RegistrationTakesDefaultsFromConstructionAndSaysWhatItModifies) {
    const TClassInfo& win = RequireClassInfo("TWinControl");
    // A modifier after a list of names would modify only the last of them.
    EXPECT_THROW(RegisterClass<TStartsTabbed>("TStartsTabbed").Publish(win, {"Tag", "TabStop"}).Default(1),
                 EInvalidOperation);
    auto builder = RegisterClass<TStartsTabbed>("TStartsTabbed");
    builder
        .Publish(win, {"Left", "TabStop"})  // the pool's TabStop defaults as constructed
        .Publish(win, "Tag")
        .Default(3)  // stated on purpose, for this property alone
        .Int("Own", &TComponent::Tag, &TComponent::SetTag)
        .Default();
    const TClassInfo& info = builder.Info();
    EXPECT_EQ(info.FindProp("TabStop")->Default, 1);
    EXPECT_EQ(win.FindProp("TabStop")->Default, 0);
    EXPECT_EQ(info.FindProp("Tag")->Default, 3);
    EXPECT_EQ(info.FindProp("Own")->Default, 7);
    EXPECT_EQ(info.FindProp("Left")->Default, std::nullopt);
    builder.Info().Create = nullptr;  // not a class the other tests should construct
}

}  // namespace
