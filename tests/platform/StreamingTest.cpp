// SPDX-License-Identifier: MIT
// Window descriptions: reading a tree into a form, writing it back, the loading rules
// (order of values, no handler while loading, Loaded afterwards) and the errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/ExtCtrls.h"
#include "platform/app/Forms.h"
#include "platform/app/StdCtrls.h"
#include "platform/app/Streaming.h"

using namespace vcl;

namespace {

// A component that notes what happens to it: every value it is given (with whether it
// was loading then), its Loaded, and how many of them are alive.
class TProbe : public TComponent {
public:
    explicit TProbe(TComponent* owner) : TComponent(owner) { ++Alive; }
    ~TProbe() override { --Alive; }
    String ClassName() const override { return "TProbe"; }

    Longint Value() const { return FValue; }
    // Raises OnPing on every change, like a control whose setter raises its event.
    void SetValue(Longint v) {
        Log.push_back("Value=" + std::to_string(v) + (Loading() ? " loading" : ""));
        if (v == FValue) return;
        FValue = v;
        FOnPing(this);
    }
    const String& Label() const { return FLabel; }
    // Refuses one value, as a setter whose rule a stored value breaks.
    void SetLabel(const String& s) {
        Log.push_back("Label=" + s);
        if (s == "refused") throw EInvalidOperation("Label refused");
        FLabel = s;
    }
    const TNotifyEvent& OnPing() const { return FOnPing; }
    void SetOnPing(TNotifyEvent e) { FOnPing = std::move(e); }

    std::vector<std::string> Log;
    int LoadedCount = 0;
    int SiblingsAtLoaded = -1;
    static inline int Alive = 0;

protected:
    void Loaded() override {
        ++LoadedCount;
        SiblingsAtLoaded = Owner() ? Owner()->ComponentCount() : -1;
    }

private:
    Longint FValue = 0;
    String FLabel;
    TNotifyEvent FOnPing;
};

class TTestForm : public TForm {
public:
    explicit TTestForm(TComponent* owner) : TForm(owner) {}
    String ClassName() const override { return "TTestForm"; }

    TPanel* Panel1 = nullptr;
    TButton* Button1 = nullptr;
    TComboBox* Combo1 = nullptr;
    TProbe* Probe1 = nullptr;
    TLabel* Label1 = nullptr;

    void Button1Click(TObject*) { Calls.push_back("Button1Click"); }
    void Ping(TObject*) { Calls.push_back("Ping"); }
    void FormCreate(TObject*) { Calls.push_back("FormCreate"); }
    void ValueChanged(TObject*, Integer) { Calls.push_back("ValueChanged"); }

    std::vector<std::string> Calls;
};

void RegisterTestClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterClass<TProbe>("TProbe")
        .Int("Value", &TProbe::Value, &TProbe::SetValue)
        .Default(0)
        .Str("Label", &TProbe::Label, &TProbe::SetLabel)
        .Event("OnPing", "TNotifyEvent", &TProbe::OnPing, &TProbe::SetOnPing);
    RegisterClass<TTestForm>("TTestForm")
        .Inherit(RequireClassInfo("TForm"))
        .Field("Panel1", &TTestForm::Panel1)
        .Field("Button1", &TTestForm::Button1)
        .Field("Combo1", &TTestForm::Combo1)
        .Field("Probe1", &TTestForm::Probe1)
        .Field("Label1", &TTestForm::Label1)
        .Method("Button1Click", &TTestForm::Button1Click)
        .Method("Ping", &TTestForm::Ping)
        .Method("FormCreate", &TTestForm::FormCreate)
        .Method("ValueChanged", &TTestForm::ValueChanged);
}

class Streaming : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestClasses(); }
    TTestForm form{nullptr};
};

const char* const kTree = R"(object Form1: TTestForm
  Left = 10
  Width = 300
  Caption = 'It''s '#169' mine'#13#10'x'
  Font.Height = -20
  Font.Style = [fsBold, fsItalic]
  OnCreate = FormCreate
  object Panel1: TPanel
    Color = $00FF00
    BevelOuter = bvLowered
    object Button1: TButton
      Left = -5
      Caption = 'Go'
      OnClick = Button1Click
    end
  end
  object Combo1: TComboBox
    Style = csDropDownList
    Items.Strings = (
      'one'
      'two')
  end
  object Probe1: TProbe
    Value = 7
  end
end
)";

TEST_F(Streaming, BuildsTheTreeWithOwnersParentsFieldsAndValues) {
    ReadComponent(&form, kTree);

    EXPECT_EQ(form.Name(), "Form1");
    EXPECT_EQ(form.Left(), 10);
    EXPECT_EQ(form.Width(), 300);
    EXPECT_EQ(form.Caption(), "It's \xC2\xA9 mine\r\nx");
    EXPECT_EQ(form.Font()->Height(), -20);
    EXPECT_EQ(form.Font()->Style(), (TFontStyles{fsBold, fsItalic}));

    ASSERT_NE(form.Panel1, nullptr);
    ASSERT_NE(form.Button1, nullptr);
    ASSERT_NE(form.Combo1, nullptr);
    ASSERT_NE(form.Probe1, nullptr);
    EXPECT_EQ(form.Label1, nullptr);  // nothing of that name in the text
    EXPECT_EQ(form.ComponentCount(), 4);
    for (int i = 0; i < form.ComponentCount(); ++i) EXPECT_EQ(form.Components(i)->Owner(), &form);

    EXPECT_EQ(form.Panel1->Parent(), &form);
    EXPECT_EQ(form.Button1->Parent(), form.Panel1);  // the enclosing object holds it
    EXPECT_EQ(form.Combo1->Parent(), &form);
    EXPECT_EQ(form.Panel1->Color(), 0x00FF00);
    EXPECT_FALSE(form.Panel1->ParentColor());
    EXPECT_EQ(form.Panel1->BevelOuter(), bvLowered);
    EXPECT_EQ(form.Button1->Left(), -5);
    EXPECT_EQ(form.Button1->Caption(), "Go");
    EXPECT_EQ(form.Combo1->Style(), csDropDownList);
    ASSERT_EQ(form.Combo1->Items()->Count(), 2);
    EXPECT_EQ(form.Combo1->Items()->Strings(1), "two");
    EXPECT_EQ(form.Probe1->Value(), 7);

    // The events are bound to the form's methods, and nothing ran while reading.
    EXPECT_TRUE(form.Calls.empty());
    form.Button1->Click();
    form.OnCreate()(&form);
    EXPECT_EQ(form.Calls, (std::vector<std::string>{"Button1Click", "FormCreate"}));
    EXPECT_EQ(form.Button1->OnClick().MethodName(), "Button1Click");
    EXPECT_FALSE(form.Loading());
    EXPECT_FALSE(form.Button1->Loading());
}

TEST_F(Streaming, AppliesValuesInTextOrderWhileLoadingAndBindsEventsLast) {
    // The handler is listed first and the value that would raise it comes after: still
    // nothing runs, because events are bound only once the whole tree is read.
    ReadComponent(&form, R"(object Form1: TTestForm
  object Probe1: TProbe
    OnPing = Ping
    Label = 'b'
    Value = 3
    Value = 4
  end
  object Probe2: TProbe
    Value = 9
  end
end)");
    ASSERT_NE(form.Probe1, nullptr);
    EXPECT_EQ(form.Probe1->Log, (std::vector<std::string>{"Label=b", "Value=3 loading", "Value=4 loading"}));
    EXPECT_TRUE(form.Calls.empty());
    // Loaded ran once per component, after the last one existed.
    EXPECT_EQ(form.Probe1->LoadedCount, 1);
    EXPECT_EQ(form.Probe1->SiblingsAtLoaded, 2);
    form.Probe1->SetValue(5);
    EXPECT_EQ(form.Calls, (std::vector<std::string>{"Ping"}));
}

TEST_F(Streaming, TabOrderSettlesAmongAllSiblings) {
    // Applied one by one as read, the first two would come out in the wrong order.
    ReadComponent(&form, R"(object Form1: TTestForm
  object A: TButton
    TabOrder = 2
  end
  object B: TButton
    TabOrder = 1
  end
  object C: TButton
    TabOrder = 0
  end
end)");
    auto order = [&](const char* name) { return static_cast<TWinControl*>(form.FindComponent(name))->TabOrder(); };
    EXPECT_EQ(order("A"), 2);
    EXPECT_EQ(order("B"), 1);
    EXPECT_EQ(order("C"), 0);
}

TEST_F(Streaming, WritesOnlyWhatDiffersEventsAfterValuesAndReadsBackTheSame) {
    ReadComponent(&form, kTree);
    form.Probe1->SetLabel("");
    const String text = WriteComponent(&form);

    // Defaults are left out; what has no default is written.
    EXPECT_EQ(text.find("BevelInner"), String::npos);
    EXPECT_EQ(text.find("Enabled"), String::npos);
    EXPECT_EQ(text.find("Label ="), String::npos);  // an empty string holds nothing
    EXPECT_NE(text.find("  Caption = 'It''s \xC2\xA9 mine'#13#10'x'\n"), String::npos);
    EXPECT_NE(text.find("    BevelOuter = bvLowered\n"), String::npos);
    EXPECT_NE(text.find("    Color = clLime\n"), String::npos);
    EXPECT_NE(text.find("      Left = -5\n"), String::npos);
    EXPECT_NE(text.find("    Items.Strings = (\n      'one'\n      'two')\n"), String::npos);
    // The button's font follows its parent, so it is not stored.
    EXPECT_EQ(text.find("      Font."), String::npos);
    // Events come after every value of their object.
    EXPECT_GT(text.find("  OnCreate = FormCreate"), text.find("  TextHeight = "));
    EXPECT_GT(text.find("      OnClick = Button1Click"), text.find("      Caption = 'Go'"));

    TTestForm again(nullptr);
    ReadComponent(&again, text);
    EXPECT_EQ(WriteComponent(&again), text);
    ASSERT_NE(again.Button1, nullptr);
    EXPECT_EQ(again.Button1->Parent(), again.Panel1);
    EXPECT_EQ(again.Font()->Data(), form.Font()->Data());
    again.Button1->Click();
    EXPECT_EQ(again.Calls, (std::vector<std::string>{"Button1Click"}));
}

TEST_F(Streaming, StoredRulesFollowTheParentFlags) {
    auto* panel = new TPanel(&form);
    panel->SetName("Panel1");
    panel->SetParent(&form);
    auto* label = new TLabel(&form);
    label->SetName("Label1");
    label->SetParent(panel);

    String text = WriteComponent(&form);
    EXPECT_EQ(text.find("    Color ="), String::npos);    // the panel's own clBtnFace is its default
    EXPECT_EQ(text.find("      Color ="), String::npos);  // the label takes its parent's colour
    EXPECT_EQ(text.find("ShowHint"), String::npos);

    label->SetColor(clYellow);
    label->Font()->SetColor(clRed);  // the label's font is its own from now on
    label->SetShowHint(false);       // ShowHint of its own, even when False
    text = WriteComponent(&form);
    EXPECT_NE(text.find("      Color = clYellow\n"), String::npos);
    EXPECT_NE(text.find("      Font.Color = clRed\n      Font.Height = -13\n      Font.Name = 'System'\n"
                        "      Font.Style = []\n"),
              String::npos);
    EXPECT_NE(text.find("      ParentFont = False\n"), String::npos);
    EXPECT_NE(text.find("      ParentShowHint = False\n      ShowHint = False\n"), String::npos);

    TTestForm again(nullptr);
    ReadComponent(&again, text);
    ASSERT_NE(again.Label1, nullptr);
    EXPECT_EQ(again.Label1->Color(), clYellow);
    EXPECT_FALSE(again.Label1->ParentFont());
    EXPECT_EQ(again.Label1->Font()->Color(), clRed);
    EXPECT_FALSE(again.Label1->ParentShowHint());
}

struct TBadCase {
    const char* Name;
    std::string Text;
    int Line;
    int Column;
    const char* Reason;  // a part of the message
};

std::string Deep(int levels) {
    std::string s = "object Form1: TTestForm\n";
    for (int i = 1; i < levels; ++i) s += "object TPanel\n";
    for (int i = 0; i < levels; ++i) s += "end\n";
    return s;
}

class StreamingErrors : public Streaming, public ::testing::WithParamInterface<TBadCase> {};

TEST_P(StreamingErrors, StopWithPositionAndLeaveNothingBehind) {
    const TBadCase& c = GetParam();
    TProbe::Alive = 0;
    try {
        ReadComponent(&form, c.Text);
        FAIL() << "no error for " << c.Name;
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Line(), c.Line) << e.what();
        EXPECT_EQ(e.Column(), c.Column) << e.what();
        EXPECT_NE(e.Reason().find(c.Reason), String::npos) << e.what();
        EXPECT_EQ(
            String(e.what()).rfind("Line " + std::to_string(c.Line) + ", column " + std::to_string(c.Column) + ": ", 0),
            0u)
            << e.what();
        // A message quotes at most the start of a long name or token.
        EXPECT_LE(String(e.what()).size(), 200u) << String(e.what()).substr(0, 400);
    }
    // Whatever the read had created is gone, and no field refers to it.
    EXPECT_EQ(form.ComponentCount(), 0);
    EXPECT_EQ(form.ControlCount(), 0);
    EXPECT_EQ(TProbe::Alive, 0);
    EXPECT_EQ(form.Panel1, nullptr);
    EXPECT_EQ(form.Probe1, nullptr);
    EXPECT_EQ(form.Button1, nullptr);
    EXPECT_FALSE(form.Loading());
    EXPECT_TRUE(form.Calls.empty());
}

const std::string kHead = "object Form1: TTestForm\n  object Panel1: TPanel\n  end\n  object Probe1: TProbe\n";

INSTANTIATE_TEST_SUITE_P(
    Table, StreamingErrors,
    ::
        testing::Values(TBadCase{"NotADescription", "hello", 1, 1, "Expected 'object'"},
                        TBadCase{"UnknownClass", kHead + "  end\n  object X: TNoSuch\n  end\nend", 6, 13,
                                 "Unknown class TNoSuch"},
                        TBadCase{"RootOfAnotherClass", "object Form1: TButton\nend", 1, 15, "of class TButton"},
                        TBadCase{"UnknownProperty", kHead + "    Colour = 1\n  end\nend", 5, 5,
                                 "Unknown property Probe1.Colour of TProbe"},
                        // A notebook's pages are the objects listed inside it; they cannot be replaced
                        // by a list, which would free a page the read has just made.
                        TBadCase{"NotebookPagesAsAList",
                                 "object Form1: TTestForm\n  object N: TTabbedNotebook\n    object TTabPage\n    end\n"
                                 "    Pages.Strings = (\n      'X')\n  end\nend",
                                 5, 5, "Unknown property N.Pages"},
                        TBadCase{"UnknownNestedProperty", "object F: TTestForm\n  Font.Weight = 3\nend", 2, 8,
                                 "Unknown property F.Font.Weight of TFont"},
                        TBadCase{"PartsOfAPlainValue", "object F: TTestForm\n  Caption.X = 3\nend", 2, 10,
                                 "has no parts"},
                        TBadCase{"ObjectWithoutPart", "object F: TTestForm\n  Font = 3\nend", 2, 3, "is an object"},
                        TBadCase{"StringForInteger", kHead + "    Value = 'x'\n  end\nend", 5, 13, "expects a number"},
                        TBadCase{"IntegerOutOf16Bits", "object F: TTestForm\n  Left = 32768\nend", 2, 10,
                                 "outside the range of F.Left (Integer, -32768..32767)"},
                        TBadCase{"BevelWidthZero", kHead + "  end\n  object P: TPanel\n    BevelWidth = 0\n  end\nend",
                                 7, 18, "TBevelWidth, 1..32767"},
                        TBadCase{"EnumOrdinalOutOfRange",
                                 "object F: TTestForm\n  object P: TPanel\n    BevelOuter = 3\n  end\nend", 3, 18,
                                 "(TPanelBevel, 0..2)"},
                        TBadCase{"UnknownEnumName", "object F: TTestForm\n  Position = poMiddle\nend", 2, 14,
                                 "poMiddle is not a value of TPosition"},
                        TBadCase{"BooleanAsNumber", "object F: TTestForm\n  Enabled = 1\nend", 2, 13,
                                 "expects True or False"},
                        TBadCase{"UnknownColour", "object F: TTestForm\n  Color = clPink\nend", 2, 11,
                                 "clPink is not a colour"},
                        TBadCase{"UnknownSetMember", "object F: TTestForm\n  Font.Style = [fsBold, fsHuge]\nend", 2, 25,
                                 "fsHuge is not a value of TFontStyle"},
                        TBadCase{"UnknownHandler", kHead + "    OnPing = Nothing\n  end\nend", 5, 14,
                                 "Unknown handler Nothing"},
                        TBadCase{"HandlerOfAnotherSignature", kHead + "    OnPing = ValueChanged\n  end\nend", 5, 14,
                                 "Handler ValueChanged does not fit Probe1.OnPing (TNotifyEvent)"},
                        TBadCase{"DuplicateName", kHead + "  end\n  object panel1: TButton\n  end\nend", 6, 10,
                                 "Duplicate component name panel1"},
                        TBadCase{"FieldOfAnotherClass", "object F: TTestForm\n  object Button1: TPanel\n  end\nend", 2,
                                 19, "Field Button1 of TTestForm cannot hold a TPanel"},
                        TBadCase{"StringTooLong",
                                 "object F: TTestForm\n  Caption = '" + std::string(256, 'a') + "'\nend", 2, 13,
                                 "String longer than 255 characters"},
                        TBadCase{"UnterminatedString", kHead + "    Label = 'abc\n  end\nend", 5, 13,
                                 "Unterminated string"},
                        TBadCase{"UnterminatedList",
                                 "object F: TTestForm\n  object C: TComboBox\n    Items.Strings = (\n      'a'\n", 5, 1,
                                 "Unterminated list (begun at line 3)"},
                        TBadCase{"UnterminatedSet", "object F: TTestForm\n  Font.Style = [fsBold", 2, 23,
                                 "Unterminated set"},
                        TBadCase{"UnterminatedObject", kHead + "    Value = 1\n", 6, 1,
                                 "Unterminated object Probe1 (begun at line 4)"},
                        TBadCase{"TextAfterFinalEnd", kHead + "  end\nend\nobject", 7, 1,
                                 "Unexpected text after the final 'end'"},
                        TBadCase{"NumberTooLarge", kHead + "    Value = 99999999999\n  end\nend", 5, 13,
                                 "Number out of range"},
                        TBadCase{"StrayCharacter", kHead + "    Value = @\n  end\nend", 5, 13,
                                 "Unexpected character '@'"},
                        TBadCase{"MissingEquals", kHead + "    Value 3\n  end\nend", 5, 11,
                                 "Expected '=' after Probe1.Value"},
                        TBadCase{"ControlInsideAComponent", kHead + "    object B: TButton\n    end\n  end\nend", 5, 15,
                                 "TProbe cannot hold the control B"},
                        TBadCase{"PlatformRefusesTheValue",
                                 "object F: TTestForm\n  object S: TScrollBar\n    Min = 200\n  end\nend", 3, 11,
                                 "Cannot set S.Min"},
                        TBadCase{"SetterRefusesTheValue", kHead + "    Label = 'refused'\n  end\nend", 5, 13,
                                 "Cannot set Probe1.Label: Label refused"},
                        TBadCase{"TooDeep", Deep(65), 65, 1, "nested deeper than 64"},
                        // Names and tokens far beyond any that can be valid: refused where they start,
                        // and quoted by their first characters.
                        TBadCase{"HugePropertyName", kHead + "    " + std::string(10 << 20, 'x') + " = 1\n  end\nend",
                                 5, 5,
                                 "Name longer than 255 characters ('xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...')"},
                        TBadCase{"ComponentNameOf256",
                                 "object F: TTestForm\n  object " + std::string(256, 'n') + ": TPanel\n  end\nend", 2,
                                 10, "Name longer than 255 characters"},
                        TBadCase{"LongUnknownClass",
                                 kHead + "  end\n  object X: T" + std::string(200, 'q') + "\n  end\nend", 6,
                                 13, "Unknown class Tqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqq..."},
                        TBadCase{"LongUnknownHandler", kHead + "    OnPing = " + std::string(250, 'h') + "\n  end\nend",
                                 5,
                                 14, "Unknown handler hhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhhh... (no published method"},
                        TBadCase{"LongUnknownColour", "object F: TTestForm\n  Color = cl" + std::string(250, 'z') + "\nend",
                                 2, 11, "zzz... is not a colour (F.Color)"},
                        TBadCase{"HugeString", "object F: TTestForm\n  Caption = '" + std::string(10 << 20, 'a') + "'\nend",
                                 2, 13, "String longer than 255 characters"},
                        TBadCase{
                            "HugeStringOfCodes",
                            [] {
                                std::string codes;
                                for (int i = 0; i < 200000; ++i) codes += "#65";
                                return "object F: TTestForm\n  Caption = " + codes + "\nend";
                            }(),
                            2, 13, "String longer than 255 characters"}),
    [](const ::testing::TestParamInfo<TBadCase>& row) { return std::string(row.param.Name); });

TEST_F(Streaming, ScrollBarRangesRoundTripInEitherDirection) {
    // Written Max first: -5 lies below the default minimum 0, 300 above the default
    // maximum 100 with a minimum (200) above it.
    struct {
        Integer Min, Max, Position;
    } cases[] = {{-10, -5, -7}, {200, 300, 250}, {-32768, 32767, 0}};
    for (const auto& c : cases) {
        TTestForm from(nullptr), into(nullptr);
        auto* bar = new TScrollBar(&from);
        bar->SetName("S");
        bar->SetParent(&from);
        bar->SetParams(c.Position, c.Min, c.Max);
        ReadComponent(&into, WriteComponent(&from));
        auto* read = dynamic_cast<TScrollBar*>(into.FindComponent("S"));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->Min(), c.Min);
        EXPECT_EQ(read->Max(), c.Max);
        EXPECT_EQ(read->Position(), c.Position);
    }
}

// A name of 255 characters is one; a longer one is refused by code as by a description,
// with a message that does not repeat it.
TEST_F(Streaming, ComponentNamesAreAtMost255Characters) {
    const std::string longest(255, 'n');
    ReadComponent(&form, "object Form1: TTestForm\n  object " + longest + ": TPanel\n  end\nend");
    ASSERT_NE(form.FindComponent(longest), nullptr);
    TPanel panel(&form);
    try {
        panel.SetName(std::string(256, 'm'));
        FAIL() << "a name of 256 characters was taken";
    } catch (const EComponentError& e) {
        EXPECT_LE(String(e.what()).size(), 120u) << e.what();
        EXPECT_NE(String(e.what()).find("at most 255 characters"), String::npos) << e.what();
    }
    EXPECT_EQ(panel.Name(), "");
    panel.SetName(std::string(255, 'm'));
    EXPECT_EQ(panel.Name().size(), 255u);
}

TEST_F(Streaming, SixtyFourLevelsAreRead) {
    ReadComponent(&form, Deep(64));
    EXPECT_EQ(form.ComponentCount(), 63);
}

TEST_F(Streaming, ErrorAfterValuesWereAppliedFreesTheComponentsAndClearsTheFields) {
    // The probe has been created, named, given to its field and given a value before the
    // error; it must not survive, and the field must not dangle.
    TProbe::Alive = 0;
    EXPECT_THROW(
        ReadComponent(&form, kHead + "    Value = 5\n  end\n  object Label1: TLabel\n    Bogus = 1\n  end\nend"),
        EReadError);
    EXPECT_EQ(TProbe::Alive, 0);
    EXPECT_EQ(form.Probe1, nullptr);
    EXPECT_EQ(form.Label1, nullptr);
    EXPECT_EQ(form.ComponentCount(), 0);
    // The same form can then be read properly.
    ReadComponent(&form, kTree);
    EXPECT_NE(form.Probe1, nullptr);
}

// A component whose properties are read through callables of every size: a published
// property's accessors outlive the code that registered them, whatever the callables
// hold, and every table that publishes the property again calls the same ones.
class TTagged : public TComponent {
public:
    explicit TTagged(TComponent* owner) : TComponent(owner) {}
    String ClassName() const override { return "TTagged"; }
    String Text;
    Longint Number = 0;
};
class TTaggedAgain : public TTagged {
public:
    using TTagged::TTagged;
    String ClassName() const override { return "TTaggedAgain"; }
};

void RegisterTagged(const String& prefix) {
    // The string accessors capture a string (kept apart from the table), the integer
    // ones nothing (kept in place).
    RegisterClass<TTagged>("TTagged")
        .Str(
            "Tagged", [prefix](TTagged& t) { return prefix + t.Text; },
            [prefix](TTagged& t, const String& s) { t.Text = s.substr(std::min(prefix.size(), s.size())); })
        .Int(
            "Twice", [](TTagged& t) { return t.Number * 2; }, [](TTagged& t, Longint v) { t.Number = v / 2; })
        .Default();
    RegisterClass<TTaggedAgain>("TTaggedAgain").Publish(RequireClassInfo("TTagged"), {"Twice", "Tagged"});
}

TEST(PropertyTables, AccessorsOutliveTheirRegistrationAndServeEveryTableThatPublishesThem) {
    RegisterTagged(String(40, '>'));
    const std::vector<TPropInfo> again = RequireClassInfo("TTaggedAgain").Props;
    // Registering both classes again replaces the tables the copy was taken from.
    RegisterTagged("<");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].Name, "Twice");
    EXPECT_EQ(again[0].Default, 0);
    TTaggedAgain t(nullptr);
    again[1].SetStr(t, String(40, '>') + "kept");
    EXPECT_EQ(t.Text, "kept");
    EXPECT_EQ(again[1].GetStr(t), String(40, '>') + "kept");
    again[0].SetOrd(t, 42);
    EXPECT_EQ(t.Number, 21);
    EXPECT_EQ(again[0].GetOrd(t), 42);
    // The new tables call the new accessors.
    const TPropInfo* tagged = RequireClassInfo("TTaggedAgain").FindProp("Tagged");
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->GetStr(t), "<kept");
    // Accessors left unset test false; the table's own say which are set.
    EXPECT_FALSE(again[0].GetStr);
    EXPECT_FALSE(again[1].GetOrd);
    EXPECT_TRUE(again[1].SetStr);
}

}  // namespace
