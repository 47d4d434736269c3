// SPDX-License-Identifier: MIT
// The vertical label over the hand-written table of characters, on the recording surface:
// in each direction the texts drawn are exactly the caption's characters, in the
// direction's order and byte for byte, and the size counts the same characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClusterTable.h"
#include "VertLabelTestSupport.h"

using namespace vcl;
using namespace lx;
using lxtest::TClusterRow;

namespace {

class VertLabelCharacters : public ::testing::TestWithParam<TClusterRow> {
protected:
    void SetUp() override {
        SetMeasuringSurface(&rec);
        label.SetDrawSurface(&rec);
        label.Font()->SetHeight(-16);
        label.SetLXShadow(true);  // two passes, each of which must draw the same texts
    }
    void TearDown() override { SetMeasuringSurface(nullptr); }

    TRecordingSurface rec;
    TLXVertLabel label{nullptr};
};

TEST_P(VertLabelCharacters, DrawsTheCaptionsOwnCharactersInEachDirection) {
    const std::vector<std::string>& chars = GetParam().Clusters;
    const std::vector<std::string> reversed(chars.rbegin(), chars.rend());
    auto join = [](const std::vector<std::string>& v) {
        std::string s;
        for (const std::string& c : v) s += c;
        return s;
    };
    const struct {
        const char* name;
        TLXDirection direction;
        std::vector<std::string> pass;  // the texts one pass draws, in drawing order
    } cases[] = {
        {"forward", drForward, {join(chars)}},
        {"backward", drBackward, {join(reversed)}},
        {"down", drDown, chars},
        {"up", drUp, reversed},
    };
    label.SetCaption(GetParam().Caption());
    ASSERT_EQ(label.Caption(), GetParam().Caption());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        label.SetLXDirection(c.direction);
        rec.Clear();
        label.PaintNow();
        std::vector<std::string> drawn;
        for (const auto& d : vertlabel_test::TextOuts(rec)) drawn.push_back(d.Text);
        std::vector<std::string> expected = c.pass;  // shadow, then face
        expected.insert(expected.end(), c.pass.begin(), c.pass.end());
        EXPECT_EQ(drawn, expected);
        if (c.direction == drUp || c.direction == drDown) {
            EXPECT_EQ(label.Height(), static_cast<int>(chars.size()) * 16 + 5);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Captions, VertLabelCharacters, ::testing::ValuesIn(lxtest::ClusterTable()),
                         [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
