// SPDX-License-Identifier: MIT
// The two controls in window descriptions: their ranges, published order and defaults
// at load time, their fonts, and the demonstration window's description
// read into a form of the same shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "StreamingSupport.h"
#include "components/LxProps.h"
#include "components/Lxgauge.h"
#include "components/Lxverlbl.h"
#include "platform/app/Dialogs.h"
#include "platform/app/ExtCtrls.h"
#include "platform/app/Forms.h"
#include "platform/app/Menus.h"
#include "platform/app/Spin.h"
#include "platform/app/StdCtrls.h"
#include "platform/app/Streaming.h"
#include "platform/app/TabNotBk.h"

using namespace vcl;
using lx::TLXGauge;
using lx::TLXVertLabel;
using namespace lx;

namespace {

// Every handler of the demonstration window counts its calls under its own name.
const char* const kHandlers[] = {"rgbLightShapeClick",   "speLightLengthChange",
                                 "speLightSpaceChange",  "rgbStyleClick",
                                 "pnlOnLightClick",      "pnlOffLightClick",
                                 "edtCaptionChange",     "rgbCaptionStyleClick",
                                 "cbxCaptionClick",      "speCaptionSpaceChange",
                                 "btnCaptionFontClick",  "cbxPercentOnClick",
                                 "rgbPercentStyleClick", "spePercentSpaceChange",
                                 "btnPercentFontClick",  "speNumLightsChange",
                                 "scbValueChange",       "pnlBackgroundColorClick",
                                 "speHeightChange",      "rgbInnerBevelClick",
                                 "rgbOuterBevelClick",   "combo1Click",
                                 "combo2Click",          "combo3Click",
                                 "combo4Click",          "FormCreate"};

// The form that descriptions in these tests are read into. Its pointers are registered as fields
// under the names of the objects they receive, so reading an object called lxgDemo fills lxgDemo;
// a pointer stays null when the description has no such object. ClassName must agree with the name
// used in Register and in the descriptions' first line.
class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner) : TForm(owner) {}
    String ClassName() const override { return "TForm1"; }

    TLXVertLabel* LXVertLabel1 = nullptr;
    TLXVertLabel* LXVertLabel2 = nullptr;
    TTabbedNotebook* TabbedNotebook1 = nullptr;
    TLXGauge* lxgDemo = nullptr;
    TCheckBox* cbxCaption = nullptr;
    TSpinEdit* speHeight = nullptr;
    TEdit* edtCaption = nullptr;
    TRadioGroup* rgbOuterBevel = nullptr;
    TComboBox* rgbStyle = nullptr;
    TPanel* pnlBackgroundColor = nullptr;
    TButton* combo3 = nullptr;
    TFontDialog* fdgCaptionFont = nullptr;
    TColorDialog* cdgBackgroundColor = nullptr;
    TScrollBar* scbValue = nullptr;

    // One method serves every handler name; the bound name tells which one was called.
    void Handler(TObject* sender) { Calls.push_back(sender ? static_cast<TComponent*>(sender)->Name() : "?"); }
    // Takes the value as well as the sender, as the gauge's OnChange requires; Handler takes only
    // a sender and does not fit there. The values go to a list of their own, so a test can tell
    // gauge events from the rest.
    void GaugeChanged(TObject*, Integer value) { Values.push_back(value); }

    std::vector<String> Calls;
    std::vector<int> Values;
};

// Fills the class tables that reading and writing look names up in. Both fixtures call it before
// each test, so the static flag makes repeated calls in one process do nothing. A new pointer in
// TForm1 needs its Field line here before the reader can fill it.
void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    lx::RegisterLXComponents();
    auto form = RegisterClass<TForm1>("TForm1");
    form.Inherit(RequireClassInfo("TForm"))
        .Field("LXVertLabel1", &TForm1::LXVertLabel1)
        .Field("LXVertLabel2", &TForm1::LXVertLabel2)
        .Field("TabbedNotebook1", &TForm1::TabbedNotebook1)
        .Field("lxgDemo", &TForm1::lxgDemo)
        .Field("cbxCaption", &TForm1::cbxCaption)
        .Field("speHeight", &TForm1::speHeight)
        .Field("edtCaption", &TForm1::edtCaption)
        .Field("rgbOuterBevel", &TForm1::rgbOuterBevel)
        .Field("rgbStyle", &TForm1::rgbStyle)
        .Field("pnlBackgroundColor", &TForm1::pnlBackgroundColor)
        .Field("combo3", &TForm1::combo3)
        .Field("fdgCaptionFont", &TForm1::fdgCaptionFont)
        .Field("cdgBackgroundColor", &TForm1::cdgBackgroundColor)
        .Field("scbValue", &TForm1::scbValue)
        .Method("GaugeChanged", &TForm1::GaugeChanged);
    // The names all lead to the same method, so Calls holds the names of the senders and not of
    // the handlers. A test that must know which handler was bound asks the event for its
    // MethodName.
    for (const char* name : kHandlers) form.Method(name, &TForm1::Handler);
}

// Finds the demonstration's description relative to this source file, two directories up and then
// into demo, so the source tree must be present when the tests run. A file that cannot be opened
// gives an empty string and no error here; the loading test asserts that the text is not empty
// before using it.
String DemoDescription() {
    const auto path = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "demo" / "Form1.desc";
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LxStream : public ::testing::Test {
protected:
    // Runs after the fixture's members are built, so form already exists when the classes are
    // registered for the first time. Constructing a TForm1 must therefore not depend on the
    // registration; only reading and writing may.
    void SetUp() override { Register(); }

    // Puts a gauge on a form as the only component and returns it.
    TLXGauge* Gauge(TForm1& f) {
        // The form owns the gauge and is also its parent. The name has to be that of TForm1's
        // field: it is written into the description, and it is how the gauge turns up as lxgDemo
        // in the form that reads the text back.
        auto* g = new TLXGauge(&f);
        g->SetName("lxgDemo");
        g->SetParent(&f);
        return g;
    }
    TLXVertLabel* Label(TForm1& f) {
        auto* l = new TLXVertLabel(&f);
        l->SetName("LXVertLabel1");
        l->SetParent(&f);
        return l;
    }
    // Writes the form and reads the text into a new one.
    static String Reread(TForm1& from, TForm1& into) {
        // Returns the text as well, so that a caller can look into it or compare it with what the
        // second form writes. The target should be a fresh form, as the objects read are added to
        // it.
        const String text = WriteComponent(&from);
        ReadComponent(&into, text);
        return text;
    }

    TForm1 form{nullptr};
};

// A range and the value inside it read back as a description states them, whatever
// order it lists the three in: they are applied together once the object is loaded. Each
// class with a range, each way of leaving the default range, each of the six orders.
TEST_F(LxStream, RangesAndValuesReadBackInEveryOrder) {
    // The names stand in the same order as the numbers in each case below, so one index picks both
    // the property and its value whichever way the lines are shuffled.
    struct TRangeClass {
        const char* Class;
        const char* Names[3];  // minimum, maximum, value
    } classes[] = {
        {"TLXGauge", {"LXMinValue", "LXMaxValue", "LXValue"}},
        {"TSpinEdit", {"MinValue", "MaxValue", "Value"}},
        {"TScrollBar", {"Min", "Max", "Position"}},
    };
    // With three classes and six orders these six cases make 108 descriptions. They are chosen to
    // trip a reader that applies lines one by one. Take 200, 300, 250 on a gauge with its default
    // range of 0 to 100: a minimum of 200 listed first would be refused because it is not below
    // 100, and a value of 250 listed first would be cut to 100.
    struct {
        const char* Name;
        long long Values[3];
    } cases[] = {
        {"ValueBeyondTheDefaultRange", {0, 1000, 500}},
        {"RangeAboveTheDefaultMaximum", {200, 300, 250}},
        {"RangeBelowTheDefaultMinimum", {-300, -200, -250}},
        {"RangeAroundTheDefaults", {-5, 500, 499}},
        {"InsideTheDefaults", {10, 90, 50}},
        {"ValueAtTheNewMaximum", {100, 32767, 32767}},
    };
    for (const TRangeClass& k : classes) {
        for (const auto& c : cases) {
            // Has to start in ascending order: next_permutation steps upwards and returns false
            // after the last arrangement, so from any other start the loop would miss some of the
            // six.
            int order[3] = {0, 1, 2};
            do {
                const std::string listed =
                    std::string(k.Names[order[0]]) + ", " + k.Names[order[1]] + ", " + k.Names[order[2]];
                SCOPED_TRACE(std::string(k.Class) + " " + c.Name + ": " + listed);
                // Only the three range lines are written, so the other properties keep what the
                // constructor gave them. The name Ranged matches no field of TForm1, which is why
                // the object is fetched with FindComponent.
                std::string text = "object Form1: TForm1\n  object Ranged: " + std::string(k.Class) + "\n";
                for (int i : order)
                    text += "    " + std::string(k.Names[i]) + " = " + std::to_string(c.Values[i]) + "\n";
                text += "  end\nend\n";
                TForm1 first(nullptr);
                ReadComponent(&first, text);
                TComponent* ranged = first.FindComponent("Ranged");
                ASSERT_NE(ranged, nullptr);
                // Reading through the published table lets one loop serve three unrelated classes,
                // and checks the same getters the writer relies on.
                const TClassInfo* info = ClassInfoOf(*ranged);
                for (int i = 0; i < 3; ++i)
                    EXPECT_EQ(info->FindProp(k.Names[i])->GetOrd(*ranged), c.Values[i]) << k.Names[i];
                // And what the writer makes of it reads back the same again.
                TForm1 second(nullptr);
                // The order now comes from the writer and no longer from the permutation, so this
                // also shows that the writer's own order is one the reader copes with. The trees
                // are compared as dumps, with the text printed on a mismatch.
                const String written = Reread(first, second);
                EXPECT_EQ(lxtest::DumpTree(second), lxtest::DumpTree(first)) << written;
            } while (std::next_permutation(order, order + 3));
        }
    }
}

// A program's own calls keep every setter's rule; only a description's values wait for
// the object to be loaded.
TEST_F(LxStream, GaugeSettersKeepTheirRulesAfterLoading) {
    // The value comes first and lies above the default maximum of 100. It must survive as 500,
    // which it can only do if it is applied after the range 200 to 1000. The setters called below
    // then act at once on that range.
    ReadComponent(&form,
                  "object Form1: TForm1\n  object lxgDemo: TLXGauge\n    LXValue = 500\n"
                  "    LXMinValue = 200\n    LXMaxValue = 1000\n  end\nend\n");
    ASSERT_NE(form.lxgDemo, nullptr);
    TLXGauge* g = form.lxgDemo;
    EXPECT_EQ(g->LXValue(), 500);
    g->SetLXMinValue(1000);  // not below the maximum: ignored
    EXPECT_EQ(g->LXMinValue(), 200);
    g->SetLXValue(5000);  // clamped
    EXPECT_EQ(g->LXValue(), 1000);
    g->SetLXMaxValue(300);  // the value follows without an event
    EXPECT_EQ(g->LXValue(), 300);
}

// The writer leaves out a property that stands at its published default, so a default that
// disagrees with the constructor shows up as an extra line. The check walks the class table, so a
// newly published property is covered without a change here.
TEST_F(LxStream, GaugeWithItsDefaultsWritesNoneOfThem) {
    Gauge(form);
    const String text = WriteComponent(&form);
    const TClassInfo* info = FindClassInfo("TLXGauge");
    ASSERT_NE(info, nullptr);
    // TabOrder is the gauge's place among its parent's controls (0 here), not a default.
    EXPECT_NE(text.find("    TabOrder = 0\n"), String::npos);
    for (const TPropInfo& p : info->Props)
        if (p.Default && p.Name != "TabOrder") {
            // The leading space makes this match whole names: Color is not found inside
            // LXLightOnColor or LXCaptionFont.Color. The search runs over the form's own lines
            // too, so the form must not write a property of the same name either.
            EXPECT_EQ(text.find(" " + p.Name + " = "), String::npos) << p.Name << " written:\n" << text;
        }
    // What has no default is there: the placement and both fonts, attribute by attribute.
    EXPECT_NE(text.find("    Width = 149\n    Height = 21\n"), String::npos) << text;
    EXPECT_NE(text.find("    LXCaptionFont.Color = clWindowText\n    LXCaptionFont.Height = -13\n"
                        "    LXCaptionFont.Name = 'System'\n    LXCaptionFont.Style = []\n"),
              String::npos)
        << text;
    EXPECT_NE(text.find("    LXPercentFont.Style = []\n"), String::npos);
    EXPECT_EQ(text.find("  Font."), text.find("  Font.Color"));  // only the form's own font
}

// ---- Published properties -----------------------------------------------------------------

namespace {
// What one published property must look like in the class table. An empty Default means the
// property has none, which is not the same as a default of 0. Enumerations, booleans and colours
// are given by their ordinal value.
struct Published {
    const char* Name;
    const char* Type;
    std::optional<long long> Default;
};
constexpr std::nullopt_t none = std::nullopt;

// Written down once more, on purpose, from the controls' documentation: the tables the
// reader and the writer follow must match it name for name, type for type and default
// for default.
const std::vector<Published> kGaugePublished{
    {"Tag", "Longint", 0},
    {"Left", "Integer", none},
    {"Top", "Integer", none},
    {"Width", "Integer", none},
    {"Height", "Integer", none},
    {"Cursor", "TCursor", 0},
    {"Hint", "String", none},
    {"HelpContext", "THelpContext", 0},
    {"BevelInner", "TPanelBevel", bvNone},
    {"BevelOuter", "TPanelBevel", bvRaised},
    {"BevelWidth", "TBevelWidth", 1},
    {"BorderStyle", "TBorderStyle", bsNone},
    {"DragCursor", "TCursor", -12},
    {"DragMode", "TDragMode", 0},
    {"Enabled", "Boolean", 1},
    {"Color", "TColor", clBtnFace},
    {"ParentColor", "Boolean", 0},
    {"ParentShowHint", "Boolean", 1},
    {"PopupMenu", "TPopupMenu", none},
    {"ShowHint", "Boolean", none},
    {"TabOrder", "TTabOrder", -1},
    {"TabStop", "Boolean", 0},
    {"Visible", "Boolean", 1},
    {"OnClick", "TNotifyEvent", none},
    {"OnDblClick", "TNotifyEvent", none},
    {"OnDragDrop", "TDragDropEvent", none},
    {"OnDragOver", "TDragOverEvent", none},
    {"OnEndDrag", "TEndDragEvent", none},
    {"OnEnter", "TNotifyEvent", none},
    {"OnExit", "TNotifyEvent", none},
    {"OnMouseDown", "TMouseEvent", none},
    {"OnMouseMove", "TMouseMoveEvent", none},
    {"OnMouseUp", "TMouseEvent", none},
    {"OnResize", "TNotifyEvent", none},
    {"About", "String", none},
    {"LXCaption", "String", none},
    {"LXCaptionFont", "TFont", none},
    {"LXCaptionOn", "Boolean", 0},
    {"LXCaptionSpace", "Integer", 4},
    {"LXCaptionStyle", "TLightStyle", lsNormal},
    {"LXValue", "Longint", 0},
    {"LXMinValue", "Longint", 0},
    {"LXMaxValue", "Longint", 100},
    {"LXNumLights", "Integer", 10},
    {"LXLightOffColor", "TColor", clRed},
    {"LXLightOnColor", "TColor", clLime},
    {"LXPercentOn", "Boolean", 1},
    {"LXPercentFont", "TFont", none},
    {"LXLightLength", "Integer", 10},
    {"LXLightStyle", "TLightStyle", lsNormal},
    {"LXLightSpace", "Integer", 4},
    {"LXPercentSpace", "Integer", 4},
    {"LXPercentStyle", "TLightStyle", lsNormal},
    {"LXLightShape", "TLightShape", lspRectangle},
    {"OnChange", "TValueChangeEvent", none},
};

// Names are compared letter for letter, so the label's Autosize and Dragmode must keep this
// spelling although the gauge publishes DragMode. The order counts as well.
const std::vector<Published> kLabelPublished{
    {"Tag", "Longint", 0},
    {"Left", "Integer", none},
    {"Top", "Integer", none},
    {"Width", "Integer", none},
    {"Height", "Integer", none},
    {"Cursor", "TCursor", 0},
    {"Hint", "String", none},
    {"Align", "TAlign", 0},
    {"Autosize", "Boolean", 0},
    {"Caption", "String", none},
    // No default: a label starts from its parent's colour, so its own is written whenever
    // ParentColor is False, whatever it is.
    {"Color", "TColor", none},
    {"DragCursor", "TCursor", -12},
    {"Dragmode", "TDragMode", 0},
    {"Enabled", "Boolean", 1},
    {"Font", "TFont", none},
    {"ParentColor", "Boolean", 1},
    {"ParentFont", "Boolean", 1},
    {"ParentShowHint", "Boolean", 1},
    {"Transparent", "Boolean", 0},
    {"ShowHint", "Boolean", none},
    {"Visible", "Boolean", 1},
    {"WordWrap", "Boolean", 0},
    {"OnClick", "TNotifyEvent", none},
    {"OnDblClick", "TNotifyEvent", none},
    {"OnDragDrop", "TDragDropEvent", none},
    {"OnDragOver", "TDragOverEvent", none},
    {"OnEndDrag", "TEndDragEvent", none},
    {"OnMouseDown", "TMouseEvent", none},
    {"OnMouseMove", "TMouseMoveEvent", none},
    {"OnMouseUp", "TMouseEvent", none},
    {"About", "String", none},
    {"LXDirection", "TLXDirection", drForward},
    {"LXSqueeze", "Integer", 2},
    {"LXShadow", "Boolean", 0},
    {"LXShadowOffset", "Integer", 3},
    {"LXShadowColor", "TColor", clGray},
    {"LX3DEffect", "TLX3DEffect", efNormal},
    {"LXShadowDirection", "TLXShadowDirection", sdRight},
};

// The names of the values written for the one object of a form's description.
std::vector<String> WrittenNames(const String& text) {
    // A control on the form has its values indented by four spaces and the form's own by two, so
    // the prefix test drops the form's lines. A line such as "    LXCaptionFont.Color =
    // clWindowText" yields LXCaptionFont.Color. Objects nested deeper would pass the test with
    // spaces left in front of their names, so the form must hold a single control without
    // children.
    std::vector<String> names;
    std::istringstream in(text);
    String line;
    while (std::getline(in, line))
        if (line.rfind("    ", 0) == 0 && line.find(" = ") != String::npos)
            names.push_back(line.substr(4, line.find(" = ") - 4));
    return names;
}

// Expected points at one of the tables above, which live as long as the program. FreshWrites lists
// names in the order they are written, since the lists are compared element by element.
struct PublishedCase {
    const char* Class;
    const std::vector<Published>* Expected;
    std::function<void(TForm1&)> Place;  // puts a fresh control of the class on the form
    std::vector<String> FreshWrites;     // what a fresh one writes: values without a default
};
}  // namespace

class LxPublished : public ::testing::TestWithParam<PublishedCase> {
protected:
    // The parameters hold only names, pointers and functions and do not touch the class tables, so
    // they can be built before this registration has run. Place is called from the test body,
    // after it.
    void SetUp() override { Register(); }
};

TEST_P(LxPublished, NamesTypesAndDefaultsInPublishedOrder) {
    const PublishedCase& c = GetParam();
    const TClassInfo* info = FindClassInfo(c.Class);
    ASSERT_NE(info, nullptr);
    std::vector<String> names, expectedNames;
    for (const TPropInfo& p : info->Props) names.push_back(p.Name);
    for (const Published& p : *c.Expected) expectedNames.push_back(p.Name);
    // Comparing the complete name lists first reports a missing or misplaced property by name. It
    // also stops the test on a difference, which keeps the index into Props below within range.
    ASSERT_EQ(names, expectedNames);
    for (size_t i = 0; i < c.Expected->size(); ++i) {
        const Published& want = (*c.Expected)[i];
        const TPropInfo& got = info->Props[i];
        EXPECT_EQ(got.TypeName, want.Type) << want.Name;
        // Both sides are optional values, so a property without a default differs from one whose
        // default is 0. ShowHint, which has none, would fail here if the table gave it a default
        // of False.
        EXPECT_EQ(got.Default, want.Default) << want.Name;
    }
}

// A fresh control writes only what has no default; a property that lost its default (or
// whose default no longer matches the constructor) would show up here.
TEST_P(LxPublished, FreshControlWritesOnlyWhatHasNoDefault) {
    const PublishedCase& c = GetParam();
    TForm1 form(nullptr);
    c.Place(form);
    EXPECT_EQ(WrittenNames(WriteComponent(&form)), c.FreshWrites);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, LxPublished,
    ::testing::Values(PublishedCase{"TLXGauge",
                                    &kGaugePublished,
                                    [](TForm1& f) {
                                        auto* g = new TLXGauge(&f);
                                        g->SetName("lxgDemo");
                                        g->SetParent(&f);
                                    },
                                    // TabOrder is the gauge's place among its parent's controls.
                                    {"Left", "Top", "Width", "Height", "TabOrder", "LXCaptionFont.Color",
                                     "LXCaptionFont.Height", "LXCaptionFont.Name", "LXCaptionFont.Style",
                                     "LXPercentFont.Color", "LXPercentFont.Height", "LXPercentFont.Name",
                                     "LXPercentFont.Style"}},
                      // Autosize and Transparent are True after construction, their published default
                      // False.
                      PublishedCase{"TLXVertLabel",
                                    &kLabelPublished,
                                    [](TForm1& f) {
                                        // Color and Font have no default either, yet a fresh label
                                        // writes neither of them: ParentColor and ParentFont are
                                        // still True, so both come from the parent.
                                        auto* l = new TLXVertLabel(&f);
                                        l->SetName("LXVertLabel1");
                                        l->SetParent(&f);
                                    },
                                    {"Left", "Top", "Width", "Height", "Autosize", "Transparent"}}),
    [](const ::testing::TestParamInfo<PublishedCase>& row) { return std::string(row.param.Class); });

// The gauge names its context menu by the menu's name; the menu may come later.
TEST_F(LxStream, GaugeNamesItsPopupMenu) {
    // The gauge is listed before the menu it names, so the reader cannot resolve PopupMenu1 when
    // it meets the name; it has to keep the reference until the menu exists.
    const String text =
        "object Form1: TForm1\n  object lxgDemo: TLXGauge\n    PopupMenu = PopupMenu1\n  end\n"
        "  object PopupMenu1: TPopupMenu\n    object mniReset: TMenuItem\n      Caption = 'Reset'\n"
        "    end\n  end\nend\n";
    ReadComponent(&form, text);
    ASSERT_NE(form.lxgDemo, nullptr);
    auto* menu = dynamic_cast<TPopupMenu*>(form.FindComponent("PopupMenu1"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(form.lxgDemo->PopupMenu(), menu);
    const String written = WriteComponent(&form);
    EXPECT_NE(written.find("    PopupMenu = PopupMenu1\n"), String::npos) << written;
    // Deleting the menu must clear the gauge's reference. Otherwise the getter would return a
    // dangling pointer and the writer would try to name a menu that is gone.
    delete menu;
    EXPECT_EQ(form.lxgDemo->PopupMenu(), nullptr);
    EXPECT_EQ(WriteComponent(&form).find("PopupMenu ="), String::npos);
}

// Fonts are changed in two ways: the caption font is handed over whole through its setter, the
// other two are altered in place through the object the control gives out. Both must reach the
// description. The last line checks that writing the reread form gives the same text again.
TEST_F(LxStream, FontsRoundTripThroughTheirAttributes) {
    TLXGauge* g = Gauge(form);
    TFont caption;
    caption.SetName("Arial");
    caption.SetHeight(-20);
    caption.SetStyle({fsBold, fsItalic});
    caption.SetColor(clRed);
    g->SetLXCaptionFont(&caption);
    g->LXPercentFont()->SetColor(static_cast<TColor>(0x123456));
    g->LXPercentFont()->SetStyle({fsUnderline, fsStrikeOut});
    TLXVertLabel* l = Label(form);
    l->Font()->SetName("Liberation Serif");
    l->Font()->SetHeight(-27);

    TForm1 into(nullptr);
    const String text = Reread(form, into);
    EXPECT_NE(text.find("LXCaptionFont.Style = [fsBold, fsItalic]"), String::npos);
    // This colour has no name, so it is written as eight hexadecimal digits, where a named one
    // appears as clWindowText or the like.
    EXPECT_NE(text.find("LXPercentFont.Color = $00123456"), String::npos);
    ASSERT_NE(into.lxgDemo, nullptr);
    EXPECT_EQ(into.lxgDemo->LXCaptionFont()->Data(), caption.Data());
    EXPECT_EQ(into.lxgDemo->LXPercentFont()->Data(), g->LXPercentFont()->Data());
    ASSERT_NE(into.LXVertLabel1, nullptr);
    EXPECT_EQ(into.LXVertLabel1->Font()->Data(), l->Font()->Data());
    // The reread label must have stopped following its parent, or the form's font would replace
    // the one just read.
    EXPECT_FALSE(into.LXVertLabel1->ParentFont());
    EXPECT_EQ(WriteComponent(&into), text);
}

// The constructor sets both flags to True while their published default is False. A cleared flag
// therefore leaves no line in the text, and the label that reads it keeps the True it was
// constructed with. Changing either the constructor or the published default changes what existing
// descriptions mean.
TEST_F(LxStream, LabelFlagsStoredFalseReadBackTrue) {
    struct {
        const char* Name;
        void (*Clear)(TLXVertLabel&);
        bool (*Get)(const TLXVertLabel&);
        const char* Written;
    } cases[] = {
        {"Transparent", [](TLXVertLabel& l) { l.SetTransparent(false); },
         [](const TLXVertLabel& l) { return l.Transparent(); }, "Transparent ="},
        {"Autosize", [](TLXVertLabel& l) { l.SetAutoSize(false); }, [](const TLXVertLabel& l) { return l.AutoSize(); },
         "Autosize ="},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm1 from(nullptr);
        TLXVertLabel* l = Label(from);
        c.Clear(*l);
        // Makes sure the flag was really cleared; if it were still True, reading back True would
        // prove nothing.
        ASSERT_FALSE(c.Get(*l));
        TForm1 into(nullptr);
        const String text = Reread(from, into);
        EXPECT_EQ(text.find(c.Written), String::npos);  // False is the published default
        ASSERT_NE(into.LXVertLabel1, nullptr);
        EXPECT_TRUE(c.Get(*into.LXVertLabel1));
    }
    // True is written, under the label's own spelling.
    Label(form);
    const String text = WriteComponent(&form);
    EXPECT_NE(text.find("    Autosize = True\n"), String::npos) << text;
    EXPECT_NE(text.find("    Transparent = True\n"), String::npos);
    // The search is case sensitive: AutoSize is the spelling of the C++ methods and must not reach
    // the text, where the property is called Autosize.
    EXPECT_EQ(text.find("AutoSize"), String::npos);
}

TEST_F(LxStream, GaugeEventBindsOnlyAHandlerOfItsType) {
    // Ends right after the equals sign, so each half of the test only appends the handler it wants
    // to bind.
    const String head = "object Form1: TForm1\n  object lxgDemo: TLXGauge\n    LXValue = 40\n    OnChange = ";
    try {
        ReadComponent(&form, head + "FormCreate\n  end\nend");
        FAIL() << "a Sender-only method was bound to OnChange";
    } catch (const EReadError& e) {
        // OnChange is on the fourth line. Four spaces, eight letters and the three characters of "
        // = " make 15, so the handler's name starts in column 16, counted from one. The error
        // points at the name and not at the start of the line.
        EXPECT_EQ(e.Line(), 4);
        EXPECT_EQ(e.Column(), 16);
        EXPECT_NE(e.Reason().find("does not fit lxgDemo.OnChange (TValueChangeEvent)"), String::npos) << e.what();
    }
    // A failed read must leave nothing behind, neither a filled field nor a component. The second
    // half depends on that, because it reads into the same form.
    EXPECT_EQ(form.lxgDemo, nullptr);
    EXPECT_EQ(form.ComponentCount(), 0);

    // The stored value would raise OnChange once bound; while loading nothing runs.
    ReadComponent(&form, head + "GaugeChanged\n  end\nend");
    ASSERT_NE(form.lxgDemo, nullptr);
    EXPECT_EQ(form.lxgDemo->LXValue(), 40);
    EXPECT_TRUE(form.Values.empty());
    // From here on the handler is live: 41 differs from the loaded 40, so exactly one event is
    // expected, carrying the new value.
    form.lxgDemo->SetLXValue(41);
    EXPECT_EQ(form.Values, (std::vector<int>{41}));
}

TEST_F(LxStream, DemoWindowLoadsWithoutRunningHandlers) {
    const String text = DemoDescription();
    ASSERT_FALSE(text.empty());
    ReadComponent(&form, text);

    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(form.Calls.empty()) << form.Calls.front();
    EXPECT_EQ(form.Caption(), "Form1");
    EXPECT_EQ(form.Position(), poScreenCenter);
    EXPECT_FALSE(form.HorzScrollBar()->Visible());
    EXPECT_FALSE(form.VertScrollBar()->Visible());

    ASSERT_NE(form.lxgDemo, nullptr);
    const TLXGauge& g = *form.lxgDemo;
    EXPECT_EQ(g.BevelInner(), bvLowered);
    EXPECT_EQ(g.LXCaption(), "Completed:");
    EXPECT_TRUE(g.LXCaptionOn());
    EXPECT_EQ(g.LXCaptionFont()->Name(), "Arial");
    EXPECT_EQ(g.LXCaptionFont()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(g.LXPercentFont()->Color(), clBlack);
    EXPECT_EQ(g.Color(), clBtnFace);
    EXPECT_EQ(g.LXValue(), 0);
    EXPECT_EQ(g.LXMaxValue(), 100);

    ASSERT_NE(form.LXVertLabel2, nullptr);
    EXPECT_EQ(form.LXVertLabel2->LXDirection(), drUp);
    EXPECT_EQ(form.LXVertLabel2->LXShadowDirection(), sdLeft);
    EXPECT_EQ(form.LXVertLabel2->Font()->Style(), (TFontStyles{fsBold, fsItalic}));
    EXPECT_TRUE(form.LXVertLabel2->Transparent());

    ASSERT_NE(form.TabbedNotebook1, nullptr);
    ASSERT_EQ(form.TabbedNotebook1->PageCount(), 1);
    TTabPage* page = form.TabbedNotebook1->Page(0);
    EXPECT_EQ(page->Caption(), "&Demo Area");
    // Owner and parent differ here: the form owns the page, while the page sits in the notebook.
    // The gauge is reached through two parents, GroupBox2 and then the page.
    EXPECT_EQ(page->Owner(), &form);
    EXPECT_EQ(form.lxgDemo->Parent()->Name(), "GroupBox2");
    EXPECT_EQ(form.lxgDemo->Parent()->Parent(), page);
    EXPECT_EQ(form.TabbedNotebook1->TabFont()->Name(), "MS Sans Serif");

    ASSERT_NE(form.cbxCaption, nullptr);
    EXPECT_TRUE(form.cbxCaption->Checked());
    EXPECT_EQ(form.speHeight->Value(), 21);
    EXPECT_EQ(form.edtCaption->Text(), "Completed:");
    EXPECT_EQ(form.rgbOuterBevel->ItemIndex(), 2);
    EXPECT_EQ(form.rgbStyle->Items()->Count(), 3);
    EXPECT_EQ(form.pnlBackgroundColor->Color(), clSilver);
    EXPECT_EQ(form.combo3->TabOrder(), 3);
    EXPECT_EQ(form.scbValue->LargeChange(), 5);
    EXPECT_EQ(form.fdgCaptionFont->Font()->Height(), -13);
    EXPECT_EQ(form.cdgBackgroundColor->Color(), clGray);
    EXPECT_EQ(form.Components(form.ComponentCount() - 1), form.cdgBackgroundColor);

    // The bindings are there: code changes now reach the handlers.
    form.cbxCaption->SetChecked(false);
    form.speHeight->SetValue(30);
    form.combo3->Click();
    // Loading did not run the handler of OnCreate, so the event is fetched and called by hand with
    // the form as sender. That is why the last entry expected below is the form's own name.
    form.OnCreate()(&form);
    EXPECT_EQ(form.Calls, (std::vector<String>{"cbxCaption", "speHeight", "combo3", "Form1"}));
    // Calls shows only that combo3 was the sender, as the handlers share one method. The bound
    // name shows that the right one was attached.
    EXPECT_EQ(form.combo3->OnClick().MethodName(), "combo3Click");
}

TEST_F(LxStream, DemoWindowWritesBackToTheSameObjects) {
    ReadComponent(&form, DemoDescription());
    TForm1 again(nullptr);
    const String text = Reread(form, again);
    // Writing the reread form must give the very same text: one pass through the writer settles
    // the description, and further passes change nothing.
    EXPECT_EQ(WriteComponent(&again), text);
    EXPECT_TRUE(again.Calls.empty());
    ASSERT_NE(again.lxgDemo, nullptr);
    EXPECT_EQ(again.lxgDemo->LXCaptionFont()->Data(), form.lxgDemo->LXCaptionFont()->Data());
    EXPECT_EQ(again.ComponentCount(), form.ComponentCount());
    // Components are compared by position, so the order must survive the round trip as well as the
    // names and classes.
    for (int i = 0; i < form.ComponentCount(); ++i) {
        EXPECT_EQ(again.Components(i)->Name(), form.Components(i)->Name());
        EXPECT_EQ(again.Components(i)->ClassName(), form.Components(i)->ClassName());
    }
    // The first rewrite of the demo's own description gains nothing (no value it did
    // not have, a notebook's TabStop say): apart from the bounds autosizing
    // measures with this machine's fonts, its lines are lines of the description, in
    // order. (It may leave out a value the description states at its default.)
    auto lines = [](const String& s) {
        std::istringstream in(s);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            // Skips the indentation to look at the property name only. On a blank line
            // find_first_not_of returns npos, and substr would throw for a start beyond the end,
            // so the start is limited to the line's length.
            const std::string_view body =
                std::string_view(line).substr(std::min(line.find_first_not_of(' '), line.size()));
            bool bound = false;
            for (std::string_view b : {"Left = ", "Top = ", "Width = ", "Height = "})
                bound |= body.substr(0, b.size()) == b;
            // The line is kept with its indentation, so a value that moved to another nesting
            // depth no longer equals its original.
            if (!bound) out.push_back(line);
        }
        return out;
    };
    const auto written = lines(text), original = lines(DemoDescription());
    // Walks both lists once. The position only moves forward and steps past each match, so the
    // written lines must appear in the same order, and a repeated line needs as many copies in the
    // original. Lines that only the original has are skipped.
    size_t at = 0;
    for (const std::string& line : written) {
        while (at < original.size() && original[at] != line) ++at;
        EXPECT_LT(at, original.size()) << "the rewrite gained: " << line;
        // Once the original is used up, the remaining lines would fail for the same reason, so
        // only the first one is reported.
        if (at == original.size()) break;
        ++at;
    }
    EXPECT_EQ(lxtest::DumpTree(again), lxtest::DumpTree(form));
    // The page comes out as the notebook's unnamed child object.
    EXPECT_NE(text.find("    object TTabPage\n      Caption = '&Demo Area'\n"), String::npos) << text;
}

}  // namespace
