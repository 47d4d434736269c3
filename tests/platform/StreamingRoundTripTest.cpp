// SPDX-License-Identifier: MIT
// Window descriptions that must survive being written and read again: values that are
// easy to lose on the way (bounds the wrong way round, a colour equal to a default, a
// notebook without a tab stop), line ends and byte-order marks, and placement the writer
// cannot reproduce (refused when read).
#include <gtest/gtest.h>

#include <string>

#include "StreamingSupport.h"
#include "platform/app/Forms.h"
#include "platform/kit/Graphics.h"
#include "platform/app/Spin.h"
#include "platform/app/StdCtrls.h"
#include "platform/app/Streaming.h"
#include "platform/app/TabNotBk.h"

using namespace vcl;

namespace {

// Reads form descriptions, writes them out and reads them again, to show that awkward values come
// through unchanged. The parameterised test puts each body inside a form of this class and
// compares both the objects and the text. Separate tests check the property rules behind some of
// those bodies directly on a control or font, and the line and column reported for text that is
// refused. The form class has to be registered before the first read, so the fixture and the tests
// that read call RegisterTripForm themselves.
class TTripForm : public TForm {
public:
    explicit TTripForm(TComponent* owner) : TForm(owner) {}
    String ClassName() const override { return "TTripForm"; }
};

// The static local runs the registration on the first call only, so each test may call this
// without regard to order. Inheriting from TForm's table is what makes properties such as Color
// and Caption readable here.
void RegisterTripForm() {
    static const bool done = [] {
        RegisterClass<TTripForm>("TTripForm").Inherit(RequireClassInfo("TForm"));
        return true;
    }();
    (void)done;
}

// Name also becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct TTrip {
    const char* Name;
    std::string Body;  // the components inside the form
};

class RoundTrip : public ::testing::TestWithParam<TTrip> {
protected:
    void SetUp() override { RegisterTripForm(); }
};

// Read, write, read: the same objects, and the second writing equals the first.
TEST_P(RoundTrip, GivesTheSameObjectsAndTheSameText) {
    // The form is red on purpose: a child that lost its ParentColor = False on the way would take
    // this colour and no longer match.
    const std::string text = "object F: TTripForm\n  Color = clRed\n" + GetParam().Body + "end\n";
    TTripForm first(nullptr), second(nullptr);
    ReadComponent(&first, text);
    const String written = WriteComponent(&first);
    ReadComponent(&second, written);
    // Equal texts alone would not be enough. A value the writer leaves out is missing from both
    // texts, and only the comparison of the objects shows the loss.
    EXPECT_EQ(lxtest::DumpTree(second), lxtest::DumpTree(first)) << written;
    EXPECT_EQ(WriteComponent(&second), written);
}

// Each body holds a value that depends on others or on a default. The caption of 200 wide letters,
// for one, needs more width than an Integer can hold, so its position must not be worked out
// afresh on each read.
INSTANTIATE_TEST_SUITE_P(
    Lossless, RoundTrip,
    ::testing::Values(
        TTrip{"SpinBoundsTheWrongWayRound",
              "  object S: TSpinEdit\n    MaxValue = 1\n    MinValue = 2\n    Value = 5\n  end\n"},
        TTrip{"SpinMaximumBelowDefaultMinimum", "  object S: TSpinEdit\n    MaxValue = -5\n    Value = 3\n  end\n"},
        TTrip{"ColourEqualToThePublishedDefault",
              "  object G: TGroupBox\n    Color = clWindow\n    ParentColor = False\n  end\n"},
        TTrip{"LabelColourOfItsOwn", "  object L: TLabel\n    Color = clWindow\n    ParentColor = False\n  end\n"},
        TTrip{"NotebookWithoutTabStop", "  object N: TTabbedNotebook\n    TabStop = False\n  end\n"},
        TTrip{"EmptyFontName",
              "  object E: TEdit\n    Font.Name = ''\n    ParentFont = False\n  end\n"
              "  object N: TTabbedNotebook\n    TabFont.Name = ''\n  end\n"},
        TTrip{"RightJustifiedLabelWiderThan16Bits",
              "  object L: TLabel\n    Left = 100\n    Alignment = taRightJustify\n    Caption = '" +
                  std::string(200, 'W') + "'\n    Font.Height = -400\n    ParentFont = False\n  end\n"},
        TTrip{"WrappedLabelWithATab",
              "  object L: TLabel\n    Width = 30\n    Height = 30\n    WordWrap = True\n"
              "    Caption = 'ab cd'#9'ef'\n  end\n"}),
    [](const ::testing::TestParamInfo<TTrip>& row) { return std::string(row.param.Name); });

TEST(StreamingValues, SpinBoundsTheWrongWayRoundMakeOneRange) {
    TSpinEdit spin(nullptr);
    // The bounds are kept as given and used as the range 1..2 whichever is larger. So 5 is limited
    // to 2, -3 to 1, and 1 stays.
    spin.SetMaxValue(1);
    spin.SetMinValue(2);
    spin.SetValue(5);
    EXPECT_EQ(spin.Value(), 2);
    spin.SetValue(-3);
    EXPECT_EQ(spin.Value(), 1);
    spin.SetValue(1);
    EXPECT_EQ(spin.Value(), 1);
}

TEST(StreamingValues, AnEmptyFontNameIsDropped) {
    TFont font;
    font.SetName("Arial");
    font.SetName("");
    EXPECT_EQ(font.Name(), "Arial");
}

TEST(StreamingValues, AutosizedRightJustifiedLabelKeepsItsRightEdgeWhenItsWidthSaturates) {
    TLabel label(nullptr);
    label.SetAlignment(taRightJustify);
    label.Font()->SetHeight(-400);
    label.SetLeft(100);
    label.SetCaption(String(200, 'W'));
    // Such a label grows to the left to hold its right edge. Once the width stands at 32767 it can
    // grow no more, so one more letter must leave Left where it is; following the true text width
    // would move it again.
    const Integer left = label.Left();
    EXPECT_EQ(label.Width(), 32767);
    label.SetCaption(String(201, 'W'));  // wider still, but the width cannot grow
    EXPECT_EQ(label.Width(), 32767);
    EXPECT_EQ(label.Left(), left);
}

// One description with an error on its third line, in each style of line end.
TEST(StreamingPositions, CrLfAndCrLfEachEndALine) {
    RegisterTripForm();
    for (const char* end : {"\n", "\r", "\r\n"}) {
        const std::string text =
            std::string("object F: TTripForm") + end + "  Left = 1" + end + "  Bogus = 2" + end + "end";
        TTripForm form(nullptr);
        try {
            ReadComponent(&form, text);
            // This records the failure without leaving the test, so the remaining line ends are
            // still tried.
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Line(), 3) << e.what();
            // Columns count from 1, so the name after two spaces is at 3.
            EXPECT_EQ(e.Column(), 3) << e.what();
        }
    }
}

TEST(StreamingPositions, AUtf8ByteOrderMarkIsSkippedAndUtf16IsRefused) {
    RegisterTripForm();
    TTripForm form(nullptr);
    ReadComponent(&form,
                  "\xEF\xBB\xBF"
                  "object F: TTripForm\n  Caption = 'x'\nend\n");
    EXPECT_EQ(form.Caption(), "x");
    try {
        ReadComponent(&form,
                      "\xEF\xBB\xBF"
                      "object F: TTripForm\n  Tag = 'x'\nend\n");
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Line(), 2);
        // Tag does not take a string. The error points at the value, which starts at column 9, and
        // not at the name in column 3.
        EXPECT_EQ(e.Column(), 9);
    }
    for (const char* bom : {"\xFF\xFE", "\xFE\xFF"}) {
        // The length is given because the text contains zero bytes; without it the string would
        // end after the "o". The same bytes follow both marks, so the mark alone decides the
        // refusal.
        const std::string text = std::string(bom) + std::string("o\0b\0j\0", 6);
        try {
            ReadComponent(&form, text);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_NE(e.Reason().find("UTF-16"), String::npos) << e.what();
            EXPECT_EQ(e.Line(), 1);
        }
    }
}

// A control the notebook holds itself, outside its pages, could not be written back.
TEST(StreamingPositions, AControlDirectlyInANotebookIsRefusedWithItsPosition) {
    RegisterTripForm();
    TTripForm form(nullptr);
    const std::string text =
        "object F: TTripForm\n  object N: TTabbedNotebook\n    object TTabPage\n    end\n"
        "    object B: TButton\n    end\n  end\nend\n";
    try {
        ReadComponent(&form, text);
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Line(), 5) << e.what();
        // The position is that of the class name TButton, not of the word "object" at column 5.
        EXPECT_EQ(e.Column(), 15) << e.what();
        EXPECT_NE(e.Reason().find("TTabbedNotebook cannot hold the control B"), String::npos) << e.what();
    }
    // The notebook and its page had been read before the error, and they are gone from the form
    // too.
    EXPECT_EQ(form.ComponentCount(), 0);
}

}  // namespace
