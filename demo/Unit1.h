// The demonstration window: one gauge between two vertical labels, the controls that
// change every attribute of the gauge, and four preset combinations.
#pragma once

#include "components/Lxgauge.h"
#include "components/Lxverlbl.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Spin.h"
#include "platform/StdCtrls.h"
#include "platform/TabNotBk.h"

struct TPreset;      // the values one preset sets (see the presets in Unit1.cpp)
struct TFontChoice;  // a font a preset chooses

class TForm1 : public vcl::TForm {
public:
    // Builds the window from its built-in description.
    explicit TForm1(vcl::TComponent* owner);
    vcl::String ClassName() const override { return "TForm1"; }

    // The components, set by name from the description.
    lx::TLXVertLabel* LXVertLabel1 = nullptr;
    lx::TLXVertLabel* LXVertLabel2 = nullptr;
    vcl::TTabbedNotebook* TabbedNotebook1 = nullptr;
    vcl::TGroupBox* GroupBox2 = nullptr;
    vcl::TFontDialog* fdgCaptionFont = nullptr;
    lx::TLXGauge* lxgDemo = nullptr;
    vcl::TGroupBox* gbxLight = nullptr;
    vcl::TSpinEdit* speLightLength = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TSpinEdit* speLightSpace = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TPanel* pnlOnLight = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TColorDialog* cdgOnLightColor = nullptr;
    vcl::TPanel* pnlOffLight = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TColorDialog* cdgOffLightColor = nullptr;
    vcl::TGroupBox* gbxCaption = nullptr;
    vcl::TEdit* edtCaption = nullptr;
    vcl::TCheckBox* cbxCaption = nullptr;
    vcl::TLabel* Label17 = nullptr;
    vcl::TSpinEdit* speCaptionSpace = nullptr;
    vcl::TLabel* Label18 = nullptr;
    vcl::TButton* btnCaptionFont = nullptr;
    vcl::TGroupBox* gbxPercent = nullptr;
    vcl::TCheckBox* cbxPercentOn = nullptr;
    vcl::TLabel* Label19 = nullptr;
    vcl::TSpinEdit* spePercentSpace = nullptr;
    vcl::TButton* btnPercentFont = nullptr;
    vcl::TFontDialog* fdgPercentFont = nullptr;
    vcl::TSpinEdit* speNumLights = nullptr;
    vcl::TLabel* Label20 = nullptr;
    vcl::TScrollBar* scbValue = nullptr;
    vcl::TLabel* lblValue = nullptr;
    vcl::TLabel* Label21 = nullptr;
    vcl::TGroupBox* GroupBox1 = nullptr;
    vcl::TPanel* pnlBackgroundColor = nullptr;
    vcl::TLabel* Label22 = nullptr;
    vcl::TColorDialog* cdgBackgroundColor = nullptr;
    vcl::TSpinEdit* speHeight = nullptr;
    vcl::TLabel* Label23 = nullptr;
    vcl::TRadioGroup* rgbInnerBevel = nullptr;
    vcl::TRadioGroup* rgbOuterBevel = nullptr;
    vcl::TGroupBox* gbxFavorite = nullptr;
    vcl::TButton* combo1 = nullptr;
    vcl::TButton* combo2 = nullptr;
    vcl::TButton* combo4 = nullptr;
    vcl::TButton* combo3 = nullptr;
    vcl::TComboBox* rgbLightShape = nullptr;
    vcl::TLabel* Label24 = nullptr;
    vcl::TComboBox* rgbStyle = nullptr;
    vcl::TLabel* Label25 = nullptr;
    vcl::TComboBox* rgbPercentStyle = nullptr;
    vcl::TLabel* Label26 = nullptr;
    vcl::TComboBox* rgbCaptionStyle = nullptr;
    vcl::TLabel* Label27 = nullptr;

    // Published methods: the handlers the description binds events to.
    void rgbLightShapeClick(vcl::TObject* Sender);
    void speLightLengthChange(vcl::TObject* Sender);
    void speLightSpaceChange(vcl::TObject* Sender);
    void rgbStyleClick(vcl::TObject* Sender);
    void pnlOnLightClick(vcl::TObject* Sender);
    void pnlOffLightClick(vcl::TObject* Sender);
    void edtCaptionChange(vcl::TObject* Sender);
    void rgbCaptionStyleClick(vcl::TObject* Sender);
    void cbxCaptionClick(vcl::TObject* Sender);
    void speCaptionSpaceChange(vcl::TObject* Sender);
    void btnCaptionFontClick(vcl::TObject* Sender);
    void cbxPercentOnClick(vcl::TObject* Sender);
    void rgbPercentStyleClick(vcl::TObject* Sender);
    void spePercentSpaceChange(vcl::TObject* Sender);
    void btnPercentFontClick(vcl::TObject* Sender);
    void speNumLightsChange(vcl::TObject* Sender);
    void scbValueChange(vcl::TObject* Sender);
    void pnlBackgroundColorClick(vcl::TObject* Sender);
    void speHeightChange(vcl::TObject* Sender);
    void rgbInnerBevelClick(vcl::TObject* Sender);
    void rgbOuterBevelClick(vcl::TObject* Sender);
    void combo1Click(vcl::TObject* Sender);
    void combo2Click(vcl::TObject* Sender);
    void combo3Click(vcl::TObject* Sender);
    void combo4Click(vcl::TObject* Sender);
    void FormCreate(vcl::TObject* Sender);

private:
    using THandler = void (TForm1::*)(vcl::TObject*);
    // The steps presets are made of.
    void ApplyPreset(const TPreset& preset);
    void Pick(vcl::TComboBox* combo, int index, THandler handler);
    void PresetFont(vcl::TFontDialog* dialog, const TFontChoice& choice,
                 void (lx::TLXGauge::*assign)(const vcl::TFont*));
    void LightColour(vcl::TPanel* swatch, vcl::TColorDialog* dialog, vcl::TColor color,
                     void (lx::TLXGauge::*assign)(vcl::TColor));
    void PickColour(vcl::TPanel* swatch, vcl::TColorDialog* dialog, void (lx::TLXGauge::*assign)(vcl::TColor));
    void SpinToGauge(vcl::TSpinEdit* spin, void (lx::TLXGauge::*assign)(vcl::Integer));
};

extern TForm1* Form1;

// Registers TForm1 (its fields and published methods) with the window-description reader.
void RegisterForm1Class();
// The built-in window description.
vcl::String Form1Description();
