// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include <optional>

#include "components/LxProps.h"
#include "platform/app/Streaming.h"
#include "platform/kit/SysUtils.h"

using namespace vcl;
using namespace lx;

// Turns changes in a window's controls into settings of one gauge, lxgDemo, and can replay four
// fixed combinations through the same controls. The constructor registers the class and then reads
// the description, which fills the component fields and binds the handlers by name. From then on a
// handler reads its control, converts a list index or checks a number, and calls a setter of the
// gauge. A preset goes the other way first: IndexOf turns a value into a list index, which a
// handler turns back with Lookup, so both directions depend on the same tables.
TForm1* Form1 = nullptr;

namespace {

// The style lists show the styles in alphabetical order, not in declaration order.
constexpr TLightStyle kStyleByIndex[] = {lsLowered, lsNormal, lsRaised};
// The shape list likewise; its item 4 reads "lspEllispe" and means the ellipse.
constexpr TLightShape kShapeByIndex[] = {lsp3Point,       lspArrow,     lspDiamond,       lspDownTriangle, lspEllipse,
                                         lspLeftTriangle, lspRectangle, lspRightTriangle, lspRndRectangle, lspTriangle};
// Index 0 is lowered, 1 none, 2 raised. The order has to match the items of both bevel groups in
// the window description, since only the index links them.
constexpr TPanelBevel kBevelByIndex[] = {bvLowered, bvNone, bvRaised};

// Stores the table entry in value and returns true, or returns false and leaves value untouched.
// With three styles, index 2 gives lsRaised, while -1 (nothing selected) and 3 are refused, so the
// calling handler leaves the gauge alone.
template <class T, size_t N>
bool Lookup(const T (&table)[N], int index, T& value) {
    if (index < 0 || index >= static_cast<int>(N)) return false;
    value = table[index];
    return true;
}

// The list index that shows value. Every value has one (checked at compile time below),
// so the end is never reached.
template <class T, size_t N>
constexpr int IndexOf(const T (&table)[N], T value) {
    for (size_t i = 0; i < N; ++i)
        if (table[i] == value) return static_cast<int>(i);
    return -1;
}

// Proves at compile time that a table holds each of the values 0 to count - 1 exactly once. The
// length must equal count and every value must be found, which leaves no room for a duplicate. It
// relies on the enumerators being numbered from 0 without gaps.
template <class T, size_t N>
constexpr bool ShowsEveryValue(const T (&table)[N], int count) {
    if (static_cast<int>(N) != count) return false;
    for (int v = 0; v < count; ++v) {
        bool found = false;
        for (size_t i = 0; i < N; ++i) found = found || table[i] == static_cast<T>(v);
        if (!found) return false;
    }
    return true;
}
// The counts are written by hand and do not follow the enums. Whoever adds an enumerator must
// raise the count here, extend the table, and add the item to the list in the window description.
static_assert(ShowsEveryValue(kStyleByIndex, 3), "each light style once");
static_assert(ShowsEveryValue(kShapeByIndex, 10), "each light shape once");
static_assert(ShowsEveryValue(kBevelByIndex, 3), "each bevel once");

}  // namespace

// The component fields are still null when this body starts; ReadComponent fills them. The
// handlers use them without a null test, so the description must contain each component they
// touch.
TForm1::TForm1(TComponent* owner) : TForm(owner) {
    // Must come before the read, because the reader resolves the description's field and handler
    // names through this registration.
    RegisterForm1Class();
    ReadComponent(this, Form1Description());
}

// ---- Index handlers ------------------------------------------------------------------------

void TForm1::rgbLightShapeClick(TObject*) {
    // Left unset on purpose: it is read only after Lookup has returned true and filled it.
    TLightShape shape;
    if (Lookup(kShapeByIndex, rgbLightShape->ItemIndex(), shape)) lxgDemo->SetLXLightShape(shape);
}

void TForm1::rgbStyleClick(TObject*) {
    TLightStyle style;
    if (Lookup(kStyleByIndex, rgbStyle->ItemIndex(), style)) lxgDemo->SetLXLightStyle(style);
}

void TForm1::rgbCaptionStyleClick(TObject*) {
    TLightStyle style;
    if (Lookup(kStyleByIndex, rgbCaptionStyle->ItemIndex(), style)) lxgDemo->SetLXCaptionStyle(style);
}

void TForm1::rgbPercentStyleClick(TObject*) {
    TLightStyle style;
    if (Lookup(kStyleByIndex, rgbPercentStyle->ItemIndex(), style)) lxgDemo->SetLXPercentStyle(style);
}

// Both bevel handlers share kBevelByIndex, so the two radio groups must list their items in the
// same order.
void TForm1::rgbInnerBevelClick(TObject*) {
    TPanelBevel bevel;
    if (Lookup(kBevelByIndex, rgbInnerBevel->ItemIndex(), bevel)) lxgDemo->SetBevelInner(bevel);
}

void TForm1::rgbOuterBevelClick(TObject*) {
    TPanelBevel bevel;
    if (Lookup(kBevelByIndex, rgbOuterBevel->ItemIndex(), bevel)) lxgDemo->SetBevelOuter(bevel);
}

// ---- Number handlers: a spin edit's value narrowed to 16 bits with a range check ------------

void TForm1::SpinToGauge(TSpinEdit* spin, void (TLXGauge::*assign)(Integer)) {
    (lxgDemo->*assign)(CheckedInteger(spin->Value()));
}

// Each of these handlers only pairs a spin edit with the gauge setter it feeds. Presets reach them
// as well, by setting the spin edit's value.
void TForm1::speNumLightsChange(TObject*) { SpinToGauge(speNumLights, &TLXGauge::SetLXNumLights); }
void TForm1::speLightLengthChange(TObject*) { SpinToGauge(speLightLength, &TLXGauge::SetLXLightLength); }
void TForm1::speLightSpaceChange(TObject*) { SpinToGauge(speLightSpace, &TLXGauge::SetLXLightSpace); }
void TForm1::speCaptionSpaceChange(TObject*) { SpinToGauge(speCaptionSpace, &TLXGauge::SetLXCaptionSpace); }
void TForm1::spePercentSpaceChange(TObject*) { SpinToGauge(spePercentSpace, &TLXGauge::SetLXPercentSpace); }
// The height is an ordinary control property, not one of the LX settings, but it passes through
// the same CheckedInteger check.
void TForm1::speHeightChange(TObject*) { lxgDemo->SetHeight(CheckedInteger(speHeight->Value())); }

// ---- Dialog handlers: nothing changes when the dialog is cancelled ---------------------------

void TForm1::PickColor(TPanel* swatch, TColorDialog* dialog, void (TLXGauge::*assign)(TColor)) {
    // Leaving before either write keeps the swatch and the gauge showing the same colour.
    if (!dialog->Execute()) return;
    swatch->SetColor(dialog->Color());
    (lxgDemo->*assign)(dialog->Color());
}

void TForm1::pnlOnLightClick(TObject*) { PickColor(pnlOnLight, cdgOnLightColor, &TLXGauge::SetLXLightOnColor); }
void TForm1::pnlOffLightClick(TObject*) { PickColor(pnlOffLight, cdgOffLightColor, &TLXGauge::SetLXLightOffColor); }
void TForm1::pnlBackgroundColorClick(TObject*) {
    PickColor(pnlBackgroundColor, cdgBackgroundColor, &TLXGauge::SetColor);
}

// No swatch shows the chosen font, so unlike PickColor there is only the gauge to update.
void TForm1::btnCaptionFontClick(TObject*) {
    if (fdgCaptionFont->Execute()) lxgDemo->SetLXCaptionFont(fdgCaptionFont->Font());
}

void TForm1::btnPercentFontClick(TObject*) {
    if (fdgPercentFont->Execute()) lxgDemo->SetLXPercentFont(fdgPercentFont->Font());
}

// ---- Direct handlers --------------------------------------------------------------------------

void TForm1::cbxCaptionClick(TObject*) { lxgDemo->SetLXCaptionOn(cbxCaption->Checked()); }
void TForm1::cbxPercentOnClick(TObject*) { lxgDemo->SetLXPercentOn(cbxPercentOn->Checked()); }
void TForm1::edtCaptionChange(TObject*) { lxgDemo->SetLXCaption(edtCaption->Text()); }

// Gauge and label are both set from the scroll bar's position, so they cannot drift apart:
// position 43 gives the value 43 and the text "43%".
void TForm1::scbValueChange(TObject*) {
    lxgDemo->SetLXValue(scbValue->Position());
    lblValue->SetCaption(IntToStr(scbValue->Position()) + "%");
}

void TForm1::FormCreate(TObject*) {
    // Selecting by code raises nothing: the gauge keeps its defaults, which these match.
    rgbPercentStyle->SetItemIndex(IndexOf(kStyleByIndex, lsNormal));
    // lsNormal stands at index 1 of the style table.
    rgbCaptionStyle->SetItemIndex(IndexOf(kStyleByIndex, lsNormal));
    rgbStyle->SetItemIndex(IndexOf(kStyleByIndex, lsNormal));
    // lspRectangle stands at index 6 of the shape table.
    rgbLightShape->SetItemIndex(IndexOf(kShapeByIndex, lspRectangle));
}

// ---- Presets ----------------------------------------------------------------------------------
//
// A preset sets the controls, so that their handlers carry the values to the gauge. Combo
// boxes raise nothing when set by code, so a Pick calls the handler itself; colours and
// fonts have no event path and go to the gauge directly.

struct TFontChoice {
    TColor Color;
    // Not owned. kArialBold points it at a string literal, which lives as long as the program.
    const char* Name;
    int Size;  // points
    TFontStyles Style;
};

// The values a preset sets, in the order its steps run. A step a preset leaves out is
// empty: Combo3 keeps the read-out's and the caption's style, spacing, font and text.
struct TPreset {
    Integer Position;
    bool PercentOn;
    // An empty optional means that the control is not touched, not that it is reset to a default.
    std::optional<TLightStyle> PercentStyle;
    std::optional<Longint> PercentSpace;
    std::optional<TFontChoice> PercentFont;
    // The spin edit values are kept as Longint here; the narrowing happens later, when the change
    // handler calls CheckedInteger.
    Longint NumLights;
    Longint LightLength;
    Longint LightSpace;
    TLightStyle LightStyle;
    TColor OnColor;
    TColor OffColor;
    // Kept as an enum value rather than a list index, so reordering the list and its table does
    // not disturb the presets.
    TLightShape Shape;
    bool CaptionOn;
    // Empty leaves the caption text as it is, whereas an optional holding an empty string would
    // clear it.
    std::optional<String> Caption;
    std::optional<TLightStyle> CaptionStyle;
    std::optional<Longint> CaptionSpace;
    std::optional<TFontChoice> CaptionFont;
    Longint Height;
    TColor Background;
    TPanelBevel OuterBevel;
    TPanelBevel InnerBevel;
};

namespace {

constexpr TFontChoice kArialBold(TColor color, int size) { return {color, "Arial", size, {fsBold}}; }

// Designated initializers must follow the order in which TPreset declares its fields, so a field
// moved there has to move in all four presets.
const TPreset kCombo1{.Position = 43,
                      .PercentOn = true,
                      .PercentStyle = lsRaised,
                      .PercentSpace = 4,
                      .PercentFont = kArialBold(clBlack, 10),
                      .NumLights = 20,
                      .LightLength = 10,
                      .LightSpace = 4,
                      .LightStyle = lsLowered,
                      .OnColor = clLime,
                      .OffColor = clBlue,
                      .Shape = lspRectangle,
                      .CaptionOn = true,
                      .Caption = "Completed:",
                      .CaptionStyle = lsNormal,
                      .CaptionSpace = 4,
                      .CaptionFont = kArialBold(clBlack, 10),
                      .Height = 21,
                      .Background = clSilver,
                      .OuterBevel = bvRaised,
                      .InnerBevel = bvNone};
const TPreset kCombo2{.Position = 43,
                      .PercentOn = true,
                      .PercentStyle = lsNormal,
                      .PercentSpace = 4,
                      .PercentFont = kArialBold(clWhite, 10),
                      .NumLights = 10,
                      .LightLength = 20,
                      .LightSpace = 4,
                      .LightStyle = lsNormal,
                      .OnColor = clLime,
                      .OffColor = clRed,
                      .Shape = lspArrow,
                      .CaptionOn = true,
                      .Caption = "To Completion:",
                      .CaptionStyle = lsNormal,
                      .CaptionSpace = 4,
                      .CaptionFont = kArialBold(clYellow, 10),
                      .Height = 30,
                      .Background = clBlack,
                      .OuterBevel = bvRaised,
                      .InnerBevel = bvLowered};
// The read-out and the caption are both switched off, so their details are left empty and survive
// from whatever was set before.
const TPreset kCombo3{.Position = 39,
                      .PercentOn = false,
                      .PercentStyle = {},
                      .PercentSpace = {},
                      .PercentFont = {},
                      .NumLights = 20,
                      .LightLength = 19,
                      .LightSpace = 4,
                      .LightStyle = lsNormal,
                      .OnColor = clYellow,
                      .OffColor = clBlack,
                      .Shape = lspRightTriangle,
                      .CaptionOn = false,
                      .Caption = {},
                      .CaptionStyle = {},
                      .CaptionSpace = {},
                      .CaptionFont = {},
                      .Height = 30,
                      .Background = clSilver,
                      .OuterBevel = bvLowered,
                      .InnerBevel = bvRaised};
const TPreset kCombo4{.Position = 68,
                      .PercentOn = true,
                      .PercentStyle = lsNormal,
                      .PercentSpace = 6,
                      .PercentFont = kArialBold(clBlack, 12),
                      .NumLights = 15,
                      .LightLength = 14,
                      .LightSpace = 5,
                      .LightStyle = lsNormal,
                      .OnColor = clLime,
                      .OffColor = clSilver,
                      .Shape = lspTriangle,
                      .CaptionOn = true,
                      .Caption = "Yet Another Caption:",
                      .CaptionStyle = lsNormal,
                      .CaptionSpace = 4,
                      .CaptionFont = kArialBold(clBlack, 10),
                      .Height = 21,
                      .Background = clSilver,
                      .OuterBevel = bvRaised,
                      .InnerBevel = bvNone};

}  // namespace

// The index must be set before the handler runs, because the handler reads it back from the combo
// box. The form passes itself as the sender, which the handlers ignore.
void TForm1::Pick(TComboBox* combo, int index, THandler handler) {
    combo->SetItemIndex(index);
    (this->*handler)(this);
}

// Writes the choice into the dialog's font, so that the dialog next opens with the preset's font,
// and passes that font to the gauge only once all four attributes are set.
void TForm1::PresetFont(TFontDialog* dialog, const TFontChoice& choice, void (TLXGauge::*assign)(const TFont*)) {
    TFont* font = dialog->Font();
    font->SetColor(choice.Color);
    font->SetName(choice.Name);
    font->SetSize(choice.Size);
    font->SetStyle(choice.Style);
    (lxgDemo->*assign)(font);
}

// The counterpart of PickColor for a colour already known: it also updates the dialog, which would
// otherwise open with an earlier choice.
void TForm1::LightColor(TPanel* swatch, TColorDialog* dialog, TColor color, void (TLXGauge::*assign)(TColor)) {
    swatch->SetColor(color);
    dialog->SetColor(color);
    (lxgDemo->*assign)(color);
}

void TForm1::ApplyPreset(const TPreset& p) {
    scbValue->SetPosition(p.Position);
    cbxPercentOn->SetChecked(p.PercentOn);
    // For kCombo1, lsRaised becomes index 2, Pick selects it, and rgbPercentStyleClick looks index
    // 2 up again and gives the gauge lsRaised.
    if (p.PercentStyle) Pick(rgbPercentStyle, IndexOf(kStyleByIndex, *p.PercentStyle), &TForm1::rgbPercentStyleClick);
    if (p.PercentSpace) spePercentSpace->SetValue(*p.PercentSpace);
    if (p.PercentFont) PresetFont(fdgPercentFont, *p.PercentFont, &TLXGauge::SetLXPercentFont);
    speNumLights->SetValue(p.NumLights);
    speLightLength->SetValue(p.LightLength);
    speLightSpace->SetValue(p.LightSpace);
    Pick(rgbStyle, IndexOf(kStyleByIndex, p.LightStyle), &TForm1::rgbStyleClick);
    LightColor(pnlOnLight, cdgOnLightColor, p.OnColor, &TLXGauge::SetLXLightOnColor);
    LightColor(pnlOffLight, cdgOffLightColor, p.OffColor, &TLXGauge::SetLXLightOffColor);
    Pick(rgbLightShape, IndexOf(kShapeByIndex, p.Shape), &TForm1::rgbLightShapeClick);
    cbxCaption->SetChecked(p.CaptionOn);
    if (p.Caption) edtCaption->SetText(*p.Caption);
    if (p.CaptionStyle) Pick(rgbCaptionStyle, IndexOf(kStyleByIndex, *p.CaptionStyle), &TForm1::rgbCaptionStyleClick);
    if (p.CaptionSpace) speCaptionSpace->SetValue(*p.CaptionSpace);
    if (p.CaptionFont) PresetFont(fdgCaptionFont, *p.CaptionFont, &TLXGauge::SetLXCaptionFont);
    speHeight->SetValue(p.Height);
    // The background: swatch, then gauge, then dialog.
    pnlBackgroundColor->SetColor(p.Background);
    lxgDemo->SetColor(p.Background);
    cdgBackgroundColor->SetColor(p.Background);
    // These are radio groups, not combo boxes, so no Pick is used: the handlers are expected to
    // run from the groups' own click event.
    rgbOuterBevel->SetItemIndex(IndexOf(kBevelByIndex, p.OuterBevel));
    rgbInnerBevel->SetItemIndex(IndexOf(kBevelByIndex, p.InnerBevel));
}

void TForm1::combo1Click(TObject*) { ApplyPreset(kCombo1); }
void TForm1::combo2Click(TObject*) { ApplyPreset(kCombo2); }
// The result depends on what came before. After combo4 the read-out's spacing stays 6 and its font
// 12 points, ready for when the read-out is switched on again.
void TForm1::combo3Click(TObject*) { ApplyPreset(kCombo3); }
void TForm1::combo4Click(TObject*) { ApplyPreset(kCombo4); }

// ---- Registration -----------------------------------------------------------------------------

void RegisterForm1Class() {
    // A static local is initialised once, so repeated calls, such as one for each form
    // constructed, register nothing twice. If the lambda throws, the initialisation does not count
    // as done and the next call tries again.
    static const bool registered = [] {
        RegisterLXComponents();
        const TClassInfo* form = FindClassInfo("TForm");
        if (!form) throw EComponentError("TForm is not registered");
        auto form1 = RegisterClass<TForm1>("TForm1");
        // Takes over what is registered for TForm, so the description can also use the properties
        // of an ordinary form.
        form1.Inherit(*form);
// The # operator turns the identifier into the name the reader looks for, so lxgDemo is registered
// as "lxgDemo". Renaming a field therefore means renaming it in the description too.
#define LX_REGISTER_FIELD(Class, Name) form1.Field(#Name, &TForm1::Name);
        LX_FORM1_FIELDS(LX_REGISTER_FIELD)
#undef LX_REGISTER_FIELD
#define LX_REGISTER_METHOD(Name) form1.Method(#Name, &TForm1::Name);
        LX_FORM1_METHODS(LX_REGISTER_METHOD)
#undef LX_REGISTER_METHOD
        return true;
    }();
    (void)registered;
}
