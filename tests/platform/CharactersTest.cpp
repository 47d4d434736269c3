// SPDX-License-Identifier: MIT
// Characters: the grapheme clusters every count, cut and stack uses, the longest one
// character may be, counting that stops at its limit, the one rule for text that is not
// well-formed UTF-8, and the reader's limit on strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClusterTable.h"
#include "platform/app/Forms.h"
#include "platform/app/StdCtrls.h"
#include "platform/kit/StringList.h"
#include "platform/app/Streaming.h"
#include "platform/kit/SysUtils.h"

using namespace vcl;
using lxtest::TClusterRow;

namespace {

std::vector<std::string> Strings(const std::vector<std::string_view>& views) { return {views.begin(), views.end()}; }

std::string Repeat(std::string_view s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

const std::string kReplacement = "\xEF\xBF\xBD";

class ClusterTable : public ::testing::TestWithParam<TClusterRow> {};

TEST_P(ClusterTable, SplitsIntoTheCharactersUnicodeDefines) {
    const TClusterRow& row = GetParam();
    const std::string caption = row.Caption();
    EXPECT_EQ(Strings(Characters(caption)), row.Clusters);
    EXPECT_EQ(Graphemes(caption), row.Clusters);
    EXPECT_EQ(CharCount(caption), static_cast<int>(row.Clusters.size()));
    std::string reversed;
    for (auto it = row.Clusters.rbegin(); it != row.Clusters.rend(); ++it) reversed += *it;
    EXPECT_EQ(ReverseChars(caption), reversed);
}

// A long text of the row's characters, repetitions separated by LF (which joins nothing),
// keeps its first 255 characters byte for byte, as every caption does.
TEST_P(ClusterTable, CutAt255CharactersKeepsTheirBytes) {
    std::vector<std::string> chars;
    while (chars.size() < 300) {
        chars.insert(chars.end(), GetParam().Clusters.begin(), GetParam().Clusters.end());
        chars.push_back("\n");
    }
    std::string text, first255;
    for (size_t i = 0; i < chars.size(); ++i) {
        text += chars[i];
        if (i < 255) first255 += chars[i];
    }
    EXPECT_EQ(LeftChars(text, 255), first255);
    EXPECT_EQ(ShortString(text), first255);
    EXPECT_EQ(CharCount(text, 256), 256);
}

INSTANTIATE_TEST_SUITE_P(Captions, ClusterTable, ::testing::ValuesIn(lxtest::ClusterTable()),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(Characters, AnEmojiBeforeIndicTextIsKeptWhole) {
    const std::string text = "\U0001F64F" + Repeat("\u0915", 300);
    EXPECT_EQ(ShortString(text), "\U0001F64F" + Repeat("\u0915", 254));
}

// A cluster longer than MaxCharBytes is cut, at code-point boundaries, into characters of
// at most that many bytes: "e" and 100 two-byte marks are 1 + 31 marks (63 bytes; one
// more would be 65), then 32, 32 and 5 marks.
TEST(Characters, AClusterLongerThanTheCapIsCutIntoCharactersOfAtMostTheCap) {
    const std::string text = "e" + Repeat("\u0301", 100);
    const auto chars = Characters(text);
    std::vector<size_t> sizes;
    std::string joined;
    for (std::string_view c : chars) {
        sizes.push_back(c.size());
        joined += c;
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{63, 64, 64, 10}));
    EXPECT_EQ(joined, text);
    // Four-byte code points: 16 of them fill a character exactly.
    const std::string tags = "\U0001F3F4" + Repeat("\U000E0067", 20);
    EXPECT_EQ(CharCount(tags), 2);
    EXPECT_EQ(Characters(tags)[0].size(), 64u);
}

TEST(Characters, CountingStopsAtTheLimit) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"ASCII", std::string(1 << 20, 'a')},
        {"two-byte letters", Repeat("\u00E9", 1 << 19)},
        {"one letter under a million marks", "e" + Repeat("\u0301", 1 << 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CharCount(c.text, 256), 256);
        EXPECT_EQ(Characters(c.text, 3).size(), 3u);
        EXPECT_GT(CharCount(c.text), 256);
    }
    EXPECT_EQ(CharCount("ab\r\nc", 256), 4);
    EXPECT_EQ(CharCount("abc", 0), 0);
}

// Each maximal ill-formed subsequence (Unicode 3.9) becomes one U+FFFD; well-formed text
// is kept. The count is the same before and after, since characters count ill-formed
// bytes as the U+FFFD they become.
TEST(Characters, InvalidUtf8BecomesOneReplacementPerMaximalSubpart) {
    const struct {
        const char* name;
        std::string in, out;
    } cases[] = {
        {"well-formed", "a\u00E9\U0001F64F\uFFFD", "a\u00E9\U0001F64F\uFFFD"},
        {"lone lead byte", "a\xE9z", "a" + kReplacement + "z"},
        {"two lead bytes", "\xE9\xE9", kReplacement + kReplacement},
        {"truncated four-byte sequence",
         "\xF0\x9F\x99"
         "A",
         kReplacement + "A"},
        {"truncated at the end", "x\xE0\xA4", "x" + kReplacement},
        {"overlong slash", "\xC0\xAF", kReplacement + kReplacement},
        {"encoded surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", Repeat(kReplacement, 4)},
        {"lone continuation bytes", "\x80\xBF", kReplacement + kReplacement},
        {"before a combining mark", "\xE9\u0301", kReplacement + "\u0301"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ValidUtf8(c.in), c.out);
        EXPECT_EQ(CharCount(c.in), CharCount(c.out));
    }
}

// The rule does not depend on the length: 100 and 300 bytes of 0xE9 become 100 and 255
// replacement characters, through a setter and through a window description alike.
TEST(Characters, InvalidUtf8EntersByTheSameRuleEverywhere) {
    TForm form(nullptr);
    auto* label = new TLabel(&form);
    for (const size_t n : {size_t{3}, size_t{100}, size_t{300}}) {
        SCOPED_TRACE(n);
        const std::string expected = Repeat(kReplacement, std::min<size_t>(n, 255));
        label->SetCaption(std::string(n, '\xE9'));
        EXPECT_EQ(label->Caption(), expected);
        if (n > 255) continue;
        ReadComponent(&form, "object F: TForm\n  Caption = '" + std::string(n, '\xE9') + "'\nend\n");
        EXPECT_EQ(form.Caption(), expected);
    }
    // List items have no length limit, but the same repair.
    TStringList list;
    list.Add("a\xE9");
    list.Insert(0, "\xF0\x9F\x99");
    EXPECT_EQ(list.Text(), kReplacement + "\na" + kReplacement);
    list.SetStrings(1, "\xC0");
    EXPECT_EQ(list.Strings(1), kReplacement);
    TForm read(nullptr);
    ReadComponent(&read,
                  "object F: TForm\n  Hint = 'h\xE9'\n  Font.Name = 'f\xE9'\n"
                  "  object C: TComboBox\n    Items.Strings = (\n      'x\xE9'\n      #233)\n  end\nend\n");
    EXPECT_EQ(read.Hint(), "h" + kReplacement);
    EXPECT_EQ(read.Font()->Name(), "f" + kReplacement);
    ASSERT_EQ(read.ComponentCount(), 1);
    auto* combo = dynamic_cast<TComboBox*>(read.Components(0));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Items()->Text(), "x" + kReplacement + "\n\u00E9");
}

// Strings in a window description: 255 characters are read, one more is an error, and an
// overlong token is refused however it is made, a single letter under a million marks
// (two megabytes) included.
TEST(Characters, TheReaderRefusesStringsLongerThan255Characters) {
    const struct {
        const char* name;
        std::string value;
        bool accepted;
    } cases[] = {
        {"255 flags", Repeat("\U0001F1E9\U0001F1EA", 255), true},
        {"256 flags", Repeat("\U0001F1E9\U0001F1EA", 256), false},
        {"254 letters and a 65-byte cluster", Repeat("a", 254) + "e" + Repeat("\u0301", 32), false},
        {"2 MB of one cluster", "e" + Repeat("\u0301", 1'000'000), false},
        {"2 MB of letters", Repeat("\u00E9", 1'000'000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TForm form(nullptr);
        const std::string text = "object F: TForm\n  Caption = '" + c.value + "'\nend\n";
        if (c.accepted) {
            ReadComponent(&form, text);
            EXPECT_EQ(form.Caption(), c.value);
            continue;
        }
        try {
            ReadComponent(&form, text);
            ADD_FAILURE() << "accepted";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Reason(), "String longer than 255 characters");
            EXPECT_EQ(e.Line(), 2);
        }
    }
}

// A setter keeps at most 255 characters of at most MaxCharBytes each.
TEST(Characters, ASetterCutsOneHugeClusterTo255CappedCharacters) {
    TForm form(nullptr);
    auto* label = new TLabel(&form);
    const std::string text = "e" + Repeat("\u0301", 1'000'000);
    label->SetCaption(text);
    EXPECT_EQ(label->Caption().size(), 63u + 254u * 64u);
    EXPECT_EQ(text.compare(0, label->Caption().size(), label->Caption()), 0);
    EXPECT_EQ(CharCount(label->Caption()), 255);
}

}  // namespace
