// Every registered class against its property table: what construction gives is what
// the table publishes as the default, since the writer leaves a value equal to the
// default out and the reader then starts from the constructed object.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "components/LxProps.h"
#include "platform/Controls.h"
#include "platform/Streaming.h"

using namespace vcl;

namespace {

// The published defaults that are not what construction gives, on purpose: the label
// publishes False for both, which it starts True with (a label written with them False
// reads back True, as the old tables had it).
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
    for (const TClassInfo* info : RegisteredClasses()) {
        if (!info->Create) continue;
        std::unique_ptr<TComponent> object(info->Create(nullptr));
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

TEST(StreamingDefaults, AModifierAfterAListOfNamesIsRefused) {
    const TClassInfo& win = RequireClassInfo("TWinControl");
    EXPECT_THROW(RegisterClass<TWinControl>("TListModifierProbe").Publish(win, {"Tag", "TabStop"}).Default(1),
                 EInvalidOperation);
    auto builder = RegisterClass<TWinControl>("TListModifierProbe");
    builder.Publish(win, {"Tag", "Left"}).Publish(win, "TabStop").Default(1);
    EXPECT_EQ(builder.Info().FindProp("TabStop")->Default, 1);
    EXPECT_EQ(builder.Info().FindProp("Left")->Default, std::nullopt);
    builder.Info().Create = nullptr;  // not a class the other tests should construct
}

}  // namespace
