// SPDX-License-Identifier: MIT
// Random valid descriptions (DescriptionGenerator.h) read, written and read again: the
// same objects, and the second writing equals the first; ranges and their values, listed
// in any order, read back as the description states them.
#include <gtest/gtest.h>

#include "DescriptionGenerator.h"
#include "StreamingSupport.h"
#include "components/LxProps.h"

using namespace vcl;

namespace {

// Form class the generated descriptions are read into. Its only own state is a call count, so a
// test can tell whether reading set off the event handler the descriptions may name.
class TGenForm : public TForm {
public:
    explicit TGenForm(TComponent* owner) : TForm(owner) {}
    String ClassName() const override { return "TGenForm"; }
    void Handler(TObject*) { ++Calls; }
    int Calls = 0;
};

TEST(StreamingGenerated, RandomDescriptionsRoundTrip) {
    lx::RegisterLXComponents();
    // The name registered here, the one ClassName() returns and the one given to the generator
    // have to agree, and so do the two "Handler" strings.
    RegisterClass<TGenForm>("TGenForm").Inherit(RequireClassInfo("TForm")).Method("Handler", &TGenForm::Handler);
    lxtest::TDescriptionGenerator generator("TGenForm", "Handler");
    int failures = 0;
    // Each wrong value adds to failures, so one seed with four of them reports all four before the
    // loop stops.
    for (unsigned seed = 1; seed <= 500 && failures < 3; ++seed) {
        const std::string text = generator.Generate(seed);
        // New forms for each seed, so no components or call counts carry over from the last one.
        TGenForm first(nullptr), second(nullptr);
        try {
            ReadComponent(&first, text);
        } catch (const EReadError& e) {
            ADD_FAILURE() << "seed " << seed << ": " << e.what() << "\n" << text;
            ++failures;
            continue;
        }
        for (const auto& e : generator.Expected()) {
            TComponent* c = first.FindComponent(e.Component);
            // A missing component and a missing property both leave p null, reported below as
            // "nothing".
            const TPropInfo* p = c ? ClassInfoOf(*c)->FindProp(e.Property) : nullptr;
            if (!p || p->GetOrd(*c) != e.Value) {
                ++failures;
                ADD_FAILURE() << "seed " << seed << ": " << e.Component << "." << e.Property << " reads back as "
                              << (p ? std::to_string(p->GetOrd(*c)) : std::string("nothing"))
                              << ", the description says " << e.Value << "\n"
                              << text;
            }
        }
        const String written = WriteComponent(&first);
        ReadComponent(&second, written);
        const std::string a = lxtest::DumpTree(first), b = lxtest::DumpTree(second);
        const String again = WriteComponent(&second);
        // Both checks are needed: a value the writer drops can leave the two texts equal, but the
        // trees then differ.
        if (a != b || again != written) {
            ++failures;
            ADD_FAILURE() << "seed " << seed << " does not round-trip:\n"
                          << lxtest::FirstDifference(a, b) << "\nwritten:\n"
                          << written << "\nwritten again:\n"
                          << again;
        }
        EXPECT_EQ(first.Calls + second.Calls, 0) << "a handler ran while reading, seed " << seed;
    }
}

}  // namespace
