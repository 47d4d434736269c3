// SPDX-License-Identifier: MIT
// The demonstration window: one gauge between two vertical labels, the controls that
// change every attribute of the gauge, and four preset combinations.
#pragma once

#include "components/Lxgauge.h"
#include "components/Lxverlbl.h"
#include "platform/app/Dialogs.h"
#include "platform/app/ExtCtrls.h"
#include "platform/app/Forms.h"
#include "platform/app/Spin.h"
#include "platform/app/StdCtrls.h"
#include "platform/app/TabNotBk.h"

// The form's components (class, name) and published methods, listed once: the class
// declares them from these lists and registers them with the description reader by the
// same names.
#define LX_FORM1_FIELDS(X) \
    X(lx::TLXVertLabel, LXVertLabel1) \
    X(lx::TLXVertLabel, LXVertLabel2) \
    X(vcl::TTabbedNotebook, TabbedNotebook1) \
    X(vcl::TGroupBox, GroupBox2) \
    X(vcl::TFontDialog, fdgCaptionFont) \
    X(lx::TLXGauge, lxgDemo) \
    X(vcl::TGroupBox, gbxLight) \
    X(vcl::TSpinEdit, speLightLength) \
    X(vcl::TLabel, Label1) \
    X(vcl::TSpinEdit, speLightSpace) \
    X(vcl::TLabel, Label2) \
    X(vcl::TPanel, pnlOnLight) \
    X(vcl::TLabel, Label3) \
    X(vcl::TColorDialog, cdgOnLightColor) \
    X(vcl::TPanel, pnlOffLight) \
    X(vcl::TLabel, Label4) \
    X(vcl::TColorDialog, cdgOffLightColor) \
    X(vcl::TGroupBox, gbxCaption) \
    X(vcl::TEdit, edtCaption) \
    X(vcl::TCheckBox, cbxCaption) \
    X(vcl::TLabel, Label17) \
    X(vcl::TSpinEdit, speCaptionSpace) \
    X(vcl::TLabel, Label18) \
    X(vcl::TButton, btnCaptionFont) \
    X(vcl::TGroupBox, gbxPercent) \
    X(vcl::TCheckBox, cbxPercentOn) \
    X(vcl::TLabel, Label19) \
    X(vcl::TSpinEdit, spePercentSpace) \
    X(vcl::TButton, btnPercentFont) \
    X(vcl::TFontDialog, fdgPercentFont) \
    X(vcl::TSpinEdit, speNumLights) \
    X(vcl::TLabel, Label20) \
    X(vcl::TScrollBar, scbValue) \
    X(vcl::TLabel, lblValue) \
    X(vcl::TLabel, Label21) \
    X(vcl::TGroupBox, GroupBox1) \
    X(vcl::TPanel, pnlBackgroundColor) \
    X(vcl::TLabel, Label22) \
    X(vcl::TColorDialog, cdgBackgroundColor) \
    X(vcl::TSpinEdit, speHeight) \
    X(vcl::TLabel, Label23) \
    X(vcl::TRadioGroup, rgbInnerBevel) \
    X(vcl::TRadioGroup, rgbOuterBevel) \
    X(vcl::TGroupBox, gbxFavorite) \
    X(vcl::TButton, combo1) \
    X(vcl::TButton, combo2) \
    X(vcl::TButton, combo4) \
    X(vcl::TButton, combo3) \
    X(vcl::TComboBox, rgbLightShape) \
    X(vcl::TLabel, Label24) \
    X(vcl::TComboBox, rgbStyle) \
    X(vcl::TLabel, Label25) \
    X(vcl::TComboBox, rgbPercentStyle) \
    X(vcl::TLabel, Label26) \
    X(vcl::TComboBox, rgbCaptionStyle) \
    X(vcl::TLabel, Label27)

#define LX_FORM1_METHODS(X) \
    X(rgbLightShapeClick) \
    X(speLightLengthChange) \
    X(speLightSpaceChange) \
    X(rgbStyleClick) \
    X(pnlOnLightClick) \
    X(pnlOffLightClick) \
    X(edtCaptionChange) \
    X(rgbCaptionStyleClick) \
    X(cbxCaptionClick) \
    X(speCaptionSpaceChange) \
    X(btnCaptionFontClick) \
    X(cbxPercentOnClick) \
    X(rgbPercentStyleClick) \
    X(spePercentSpaceChange) \
    X(btnPercentFontClick) \
    X(speNumLightsChange) \
    X(scbValueChange) \
    X(pnlBackgroundColorClick) \
    X(speHeightChange) \
    X(rgbInnerBevelClick) \
    X(rgbOuterBevelClick) \
    X(combo1Click) \
    X(combo2Click) \
    X(combo3Click) \
    X(combo4Click) \
    X(FormCreate)

struct TPreset;      // the values one preset sets (see the presets in Unit1.cpp)
struct TFontChoice;  // a font a preset chooses

class TForm1 : public vcl::TForm {
public:
    // Builds the window from its built-in description.
    explicit TForm1(vcl::TComponent* owner);
    vcl::String ClassName() const override { return "TForm1"; }

    // The components, set by name from the description.
#define LX_DECLARE_FIELD(Class, Name) Class* Name = nullptr;
    LX_FORM1_FIELDS(LX_DECLARE_FIELD)
#undef LX_DECLARE_FIELD

    // Published methods: the handlers the description binds events to.
#define LX_DECLARE_METHOD(Name) void Name(vcl::TObject* Sender);
    LX_FORM1_METHODS(LX_DECLARE_METHOD)
#undef LX_DECLARE_METHOD

private:
    using THandler = void (TForm1::*)(vcl::TObject*);
    // The steps presets are made of.
    void ApplyPreset(const TPreset& preset);
    void Pick(vcl::TComboBox* combo, int index, THandler handler);
    void PresetFont(vcl::TFontDialog* dialog, const TFontChoice& choice,
                    void (lx::TLXGauge::*assign)(const vcl::TFont*));
    void LightColor(vcl::TPanel* swatch, vcl::TColorDialog* dialog, vcl::TColor color,
                    void (lx::TLXGauge::*assign)(vcl::TColor));
    void PickColor(vcl::TPanel* swatch, vcl::TColorDialog* dialog, void (lx::TLXGauge::*assign)(vcl::TColor));
    void SpinToGauge(vcl::TSpinEdit* spin, void (lx::TLXGauge::*assign)(vcl::Integer));
};

extern TForm1* Form1;

// Registers TForm1 (its fields and published methods) with the window-description reader.
void RegisterForm1Class();
// The built-in window description.
vcl::String Form1Description();
