#include "Unit1.h"

#include <optional>

#include "components/LxProps.h"
#include "platform/Streaming.h"
#include "platform/SysUtils.h"

using namespace vcl;
using namespace lx;

TForm1* Form1 = nullptr;

namespace {

// The style lists show the styles in alphabetical order, not in declaration order.
constexpr TLightStyle kStyleByIndex[] = {lsLowered, lsNormal, lsRaised};
// The shape list likewise; its item 4 reads "lspEllispe" and means the ellipse.
constexpr TLightShape kShapeByIndex[] = {lsp3Point,       lspArrow,     lspDiamond,       lspDownTriangle,
                                         lspEllipse,      lspLeftTriangle, lspRectangle, lspRightTriangle,
                                         lspRndRectangle, lspTriangle};
constexpr TPanelBevel kBevelByIndex[] = {bvLowered, bvNone, bvRaised};

template <class T, size_t N>
bool Lookup(const T (&table)[N], int index, T& value) {
    if (index < 0 || index >= static_cast<int>(N)) return false;
    value = table[index];
    return true;
}

}  // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    RegisterForm1Class();
    ReadComponent(this, Form1Description());
}

// ---- Index handlers ------------------------------------------------------------------------

void TForm1::rgbLightShapeClick(TObject*) {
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

void TForm1::speNumLightsChange(TObject*) { SpinToGauge(speNumLights, &TLXGauge::SetLXNumLights); }
void TForm1::speLightLengthChange(TObject*) { SpinToGauge(speLightLength, &TLXGauge::SetLXLightLength); }
void TForm1::speLightSpaceChange(TObject*) { SpinToGauge(speLightSpace, &TLXGauge::SetLXLightSpace); }
void TForm1::speCaptionSpaceChange(TObject*) { SpinToGauge(speCaptionSpace, &TLXGauge::SetLXCaptionSpace); }
void TForm1::spePercentSpaceChange(TObject*) { SpinToGauge(spePercentSpace, &TLXGauge::SetLXPercentSpace); }
void TForm1::speHeightChange(TObject*) { lxgDemo->SetHeight(CheckedInteger(speHeight->Value())); }

// ---- Dialog handlers: nothing changes when the dialog is cancelled ---------------------------

void TForm1::PickColour(TPanel* swatch, TColorDialog* dialog, void (TLXGauge::*assign)(TColor)) {
    if (!dialog->Execute()) return;
    swatch->SetColor(dialog->Color());
    (lxgDemo->*assign)(dialog->Color());
}

void TForm1::pnlOnLightClick(TObject*) { PickColour(pnlOnLight, cdgOnLightColor, &TLXGauge::SetLXLightOnColor); }
void TForm1::pnlOffLightClick(TObject*) {
    PickColour(pnlOffLight, cdgOffLightColor, &TLXGauge::SetLXLightOffColor);
}
void TForm1::pnlBackgroundColorClick(TObject*) {
    PickColour(pnlBackgroundColor, cdgBackgroundColor, &TLXGauge::SetColor);
}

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

void TForm1::scbValueChange(TObject*) {
    lxgDemo->SetLXValue(scbValue->Position());
    lblValue->SetCaption(IntToStr(scbValue->Position()) + "%");
}

void TForm1::FormCreate(TObject*) {
    // Selecting by code raises nothing: the gauge keeps its defaults, which these match.
    rgbPercentStyle->SetItemIndex(1);
    rgbCaptionStyle->SetItemIndex(1);
    rgbStyle->SetItemIndex(1);
    rgbLightShape->SetItemIndex(6);
}

// ---- Presets ----------------------------------------------------------------------------------
//
// A preset sets the controls, so that their handlers carry the values to the gauge. Combo
// boxes raise nothing when set by code, so a Pick calls the handler itself; colours and
// fonts have no event path and go to the gauge directly.

struct TFontChoice {
    TColor Color;
    const char* Name;
    int Size;  // points
    TFontStyles Style;
};

// The values a preset sets, in the order its steps run. A step a preset leaves out is
// empty: Combo3 keeps the read-out's and the caption's style, spacing, font and text.
struct TPreset {
    Integer Position;
    bool PercentOn;
    std::optional<int> PercentStyle;  // index into the style lists
    std::optional<Longint> PercentSpace;
    std::optional<TFontChoice> PercentFont;
    Longint NumLights;
    Longint LightLength;
    Longint LightSpace;
    int LightStyle;
    TColor OnColor;
    TColor OffColor;
    int Shape;  // index into the shape list
    bool CaptionOn;
    std::optional<String> Caption;
    std::optional<int> CaptionStyle;
    std::optional<Longint> CaptionSpace;
    std::optional<TFontChoice> CaptionFont;
    Longint Height;
    TColor Background;
    int OuterBevel;  // index into the bevel groups
    int InnerBevel;
};

namespace {

constexpr TFontChoice kArialBold(TColor color, int size) { return {color, "Arial", size, {fsBold}}; }

const TPreset kCombo1{.Position = 43, .PercentOn = true, .PercentStyle = 2, .PercentSpace = 4,
                      .PercentFont = kArialBold(clBlack, 10), .NumLights = 20, .LightLength = 10, .LightSpace = 4,
                      .LightStyle = 0, .OnColor = clLime, .OffColor = clBlue, .Shape = 6, .CaptionOn = true,
                      .Caption = "Completed:", .CaptionStyle = 1, .CaptionSpace = 4,
                      .CaptionFont = kArialBold(clBlack, 10), .Height = 21, .Background = clSilver,
                      .OuterBevel = 2, .InnerBevel = 1};
const TPreset kCombo2{.Position = 43, .PercentOn = true, .PercentStyle = 1, .PercentSpace = 4,
                      .PercentFont = kArialBold(clWhite, 10), .NumLights = 10, .LightLength = 20, .LightSpace = 4,
                      .LightStyle = 1, .OnColor = clLime, .OffColor = clRed, .Shape = 1, .CaptionOn = true,
                      .Caption = "To Completion:", .CaptionStyle = 1, .CaptionSpace = 4,
                      .CaptionFont = kArialBold(clYellow, 10), .Height = 30, .Background = clBlack,
                      .OuterBevel = 2, .InnerBevel = 0};
const TPreset kCombo3{.Position = 39, .PercentOn = false, .PercentStyle = {}, .PercentSpace = {},
                      .PercentFont = {}, .NumLights = 20, .LightLength = 19, .LightSpace = 4, .LightStyle = 1,
                      .OnColor = clYellow, .OffColor = clBlack, .Shape = 7, .CaptionOn = false, .Caption = {},
                      .CaptionStyle = {}, .CaptionSpace = {}, .CaptionFont = {}, .Height = 30,
                      .Background = clSilver, .OuterBevel = 0, .InnerBevel = 2};
const TPreset kCombo4{.Position = 68, .PercentOn = true, .PercentStyle = 1, .PercentSpace = 6,
                      .PercentFont = kArialBold(clBlack, 12), .NumLights = 15, .LightLength = 14, .LightSpace = 5,
                      .LightStyle = 1, .OnColor = clLime, .OffColor = clSilver, .Shape = 9, .CaptionOn = true,
                      .Caption = "Yet Another Caption:", .CaptionStyle = 1, .CaptionSpace = 4,
                      .CaptionFont = kArialBold(clBlack, 10), .Height = 21, .Background = clSilver,
                      .OuterBevel = 2, .InnerBevel = 1};

}  // namespace

void TForm1::Pick(TComboBox* combo, int index, THandler handler) {
    combo->SetItemIndex(index);
    (this->*handler)(this);
}

void TForm1::PresetFont(TFontDialog* dialog, const TFontChoice& choice, void (TLXGauge::*assign)(const TFont*)) {
    TFont* font = dialog->Font();
    font->SetColor(choice.Color);
    font->SetName(choice.Name);
    font->SetSize(choice.Size);
    font->SetStyle(choice.Style);
    (lxgDemo->*assign)(font);
}

void TForm1::LightColour(TPanel* swatch, TColorDialog* dialog, TColor color, void (TLXGauge::*assign)(TColor)) {
    swatch->SetColor(color);
    dialog->SetColor(color);
    (lxgDemo->*assign)(color);
}

void TForm1::ApplyPreset(const TPreset& p) {
    scbValue->SetPosition(p.Position);
    cbxPercentOn->SetChecked(p.PercentOn);
    if (p.PercentStyle) Pick(rgbPercentStyle, *p.PercentStyle, &TForm1::rgbPercentStyleClick);
    if (p.PercentSpace) spePercentSpace->SetValue(*p.PercentSpace);
    if (p.PercentFont) PresetFont(fdgPercentFont, *p.PercentFont, &TLXGauge::SetLXPercentFont);
    speNumLights->SetValue(p.NumLights);
    speLightLength->SetValue(p.LightLength);
    speLightSpace->SetValue(p.LightSpace);
    Pick(rgbStyle, p.LightStyle, &TForm1::rgbStyleClick);
    LightColour(pnlOnLight, cdgOnLightColor, p.OnColor, &TLXGauge::SetLXLightOnColor);
    LightColour(pnlOffLight, cdgOffLightColor, p.OffColor, &TLXGauge::SetLXLightOffColor);
    Pick(rgbLightShape, p.Shape, &TForm1::rgbLightShapeClick);
    cbxCaption->SetChecked(p.CaptionOn);
    if (p.Caption) edtCaption->SetText(*p.Caption);
    if (p.CaptionStyle) Pick(rgbCaptionStyle, *p.CaptionStyle, &TForm1::rgbCaptionStyleClick);
    if (p.CaptionSpace) speCaptionSpace->SetValue(*p.CaptionSpace);
    if (p.CaptionFont) PresetFont(fdgCaptionFont, *p.CaptionFont, &TLXGauge::SetLXCaptionFont);
    speHeight->SetValue(p.Height);
    // The background: swatch, then gauge, then dialog.
    pnlBackgroundColor->SetColor(p.Background);
    lxgDemo->SetColor(p.Background);
    cdgBackgroundColor->SetColor(p.Background);
    rgbOuterBevel->SetItemIndex(p.OuterBevel);
    rgbInnerBevel->SetItemIndex(p.InnerBevel);
}

void TForm1::combo1Click(TObject*) { ApplyPreset(kCombo1); }
void TForm1::combo2Click(TObject*) { ApplyPreset(kCombo2); }
void TForm1::combo3Click(TObject*) { ApplyPreset(kCombo3); }
void TForm1::combo4Click(TObject*) { ApplyPreset(kCombo4); }

// ---- Registration -----------------------------------------------------------------------------

void RegisterForm1Class() {
    static const bool registered = [] {
        RegisterLXComponents();
        const TClassInfo* form = FindClassInfo("TForm");
        if (!form) throw EComponentError("TForm is not registered");
        RegisterClass<TForm1>("TForm1")
            .Inherit(*form)
            .Field("LXVertLabel1", &TForm1::LXVertLabel1)
            .Field("LXVertLabel2", &TForm1::LXVertLabel2)
            .Field("TabbedNotebook1", &TForm1::TabbedNotebook1)
            .Field("GroupBox2", &TForm1::GroupBox2)
            .Field("fdgCaptionFont", &TForm1::fdgCaptionFont)
            .Field("lxgDemo", &TForm1::lxgDemo)
            .Field("gbxLight", &TForm1::gbxLight)
            .Field("speLightLength", &TForm1::speLightLength)
            .Field("Label1", &TForm1::Label1)
            .Field("speLightSpace", &TForm1::speLightSpace)
            .Field("Label2", &TForm1::Label2)
            .Field("pnlOnLight", &TForm1::pnlOnLight)
            .Field("Label3", &TForm1::Label3)
            .Field("cdgOnLightColor", &TForm1::cdgOnLightColor)
            .Field("pnlOffLight", &TForm1::pnlOffLight)
            .Field("Label4", &TForm1::Label4)
            .Field("cdgOffLightColor", &TForm1::cdgOffLightColor)
            .Field("gbxCaption", &TForm1::gbxCaption)
            .Field("edtCaption", &TForm1::edtCaption)
            .Field("cbxCaption", &TForm1::cbxCaption)
            .Field("Label17", &TForm1::Label17)
            .Field("speCaptionSpace", &TForm1::speCaptionSpace)
            .Field("Label18", &TForm1::Label18)
            .Field("btnCaptionFont", &TForm1::btnCaptionFont)
            .Field("gbxPercent", &TForm1::gbxPercent)
            .Field("cbxPercentOn", &TForm1::cbxPercentOn)
            .Field("Label19", &TForm1::Label19)
            .Field("spePercentSpace", &TForm1::spePercentSpace)
            .Field("btnPercentFont", &TForm1::btnPercentFont)
            .Field("fdgPercentFont", &TForm1::fdgPercentFont)
            .Field("speNumLights", &TForm1::speNumLights)
            .Field("Label20", &TForm1::Label20)
            .Field("scbValue", &TForm1::scbValue)
            .Field("lblValue", &TForm1::lblValue)
            .Field("Label21", &TForm1::Label21)
            .Field("GroupBox1", &TForm1::GroupBox1)
            .Field("pnlBackgroundColor", &TForm1::pnlBackgroundColor)
            .Field("Label22", &TForm1::Label22)
            .Field("cdgBackgroundColor", &TForm1::cdgBackgroundColor)
            .Field("speHeight", &TForm1::speHeight)
            .Field("Label23", &TForm1::Label23)
            .Field("rgbInnerBevel", &TForm1::rgbInnerBevel)
            .Field("rgbOuterBevel", &TForm1::rgbOuterBevel)
            .Field("gbxFavorite", &TForm1::gbxFavorite)
            .Field("combo1", &TForm1::combo1)
            .Field("combo2", &TForm1::combo2)
            .Field("combo4", &TForm1::combo4)
            .Field("combo3", &TForm1::combo3)
            .Field("rgbLightShape", &TForm1::rgbLightShape)
            .Field("Label24", &TForm1::Label24)
            .Field("rgbStyle", &TForm1::rgbStyle)
            .Field("Label25", &TForm1::Label25)
            .Field("rgbPercentStyle", &TForm1::rgbPercentStyle)
            .Field("Label26", &TForm1::Label26)
            .Field("rgbCaptionStyle", &TForm1::rgbCaptionStyle)
            .Field("Label27", &TForm1::Label27)
            .Method("rgbLightShapeClick", &TForm1::rgbLightShapeClick)
            .Method("speLightLengthChange", &TForm1::speLightLengthChange)
            .Method("speLightSpaceChange", &TForm1::speLightSpaceChange)
            .Method("rgbStyleClick", &TForm1::rgbStyleClick)
            .Method("pnlOnLightClick", &TForm1::pnlOnLightClick)
            .Method("pnlOffLightClick", &TForm1::pnlOffLightClick)
            .Method("edtCaptionChange", &TForm1::edtCaptionChange)
            .Method("rgbCaptionStyleClick", &TForm1::rgbCaptionStyleClick)
            .Method("cbxCaptionClick", &TForm1::cbxCaptionClick)
            .Method("speCaptionSpaceChange", &TForm1::speCaptionSpaceChange)
            .Method("btnCaptionFontClick", &TForm1::btnCaptionFontClick)
            .Method("cbxPercentOnClick", &TForm1::cbxPercentOnClick)
            .Method("rgbPercentStyleClick", &TForm1::rgbPercentStyleClick)
            .Method("spePercentSpaceChange", &TForm1::spePercentSpaceChange)
            .Method("btnPercentFontClick", &TForm1::btnPercentFontClick)
            .Method("speNumLightsChange", &TForm1::speNumLightsChange)
            .Method("scbValueChange", &TForm1::scbValueChange)
            .Method("pnlBackgroundColorClick", &TForm1::pnlBackgroundColorClick)
            .Method("speHeightChange", &TForm1::speHeightChange)
            .Method("rgbInnerBevelClick", &TForm1::rgbInnerBevelClick)
            .Method("rgbOuterBevelClick", &TForm1::rgbOuterBevelClick)
            .Method("combo1Click", &TForm1::combo1Click)
            .Method("combo2Click", &TForm1::combo2Click)
            .Method("combo3Click", &TForm1::combo3Click)
            .Method("combo4Click", &TForm1::combo4Click)
            .Method("FormCreate", &TForm1::FormCreate);
        return true;
    }();
    (void)registered;
}
