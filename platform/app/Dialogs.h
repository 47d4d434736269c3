// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// The common dialogs: components without a place on the screen whose Execute shows a
// modal chooser and keeps the user's choice.
#pragma once

#include <memory>

#include "platform/kit/Classes.h"
#include "platform/kit/Graphics.h"

namespace vcl {

class TCommonDialog : public TComponent {
public:
    explicit TCommonDialog(TComponent* owner) : TComponent(owner) {}
    String ClassName() const override { return "TCommonDialog"; }
    // Shows the dialog modally; true when the user confirmed it. Raises
    // EInvalidOperation when there is no application object to show it with.
    virtual bool Execute() = 0;

    Longint HelpContext() const { return FHelpContext; }
    void SetHelpContext(Longint v) { FHelpContext = v; }

private:
    Longint FHelpContext = 0;
};

enum TColorDialogOption : Byte { cdFullOpen, cdPreventFullOpen, cdShowHelp, cdSolidColor, cdAnyColor };
using TColorDialogOptions = TSet<TColorDialogOption>;

// Execute starts at Color; confirmed, the choice is left in Color (as an RGB value; a
// system colour stays as it was when the user confirms it unchanged); cancelled, Color
// stays.
class TColorDialog : public TCommonDialog {
public:
    explicit TColorDialog(TComponent* owner) : TCommonDialog(owner) {}
    String ClassName() const override { return "TColorDialog"; }

    TColor Color() const { return FColor; }
    void SetColor(TColor v) { FColor = v; }
    // Stored for the descriptions; the chooser always offers its full range.
    TColorDialogOptions Options() const { return FOptions; }
    void SetOptions(TColorDialogOptions v) { FOptions = v; }

    bool Execute() override;

private:
    TColor FColor = clBlack;
    TColorDialogOptions FOptions;
};

enum TFontDialogOption : Byte {
    fdAnsiOnly,
    fdTrueTypeOnly,
    fdEffects,
    fdFixedPitchOnly,
    fdForceFontExist,
    fdNoFaceSelCheck,
    fdNoOEMFonts,
    fdNoSimulations,
    fdNoSizeSel,
    fdNoStyleSel,
    fdNoVectorFonts,
    fdShowHelp,
    fdWysiwyg,
    fdLimitSize,
    fdScalableOnly
};
using TFontDialogOptions = TSet<TFontDialogOption>;
enum TFontDialogDevice : Byte { fdScreen, fdPrinter, fdBoth };

// Execute starts from Font; confirmed, Font holds the choice (name, size, style and,
// with fdEffects, colour, underline and strike-out); cancelled, Font stays. Attributes
// the user left as the chooser first showed them keep their exact former values (a
// font name the machine substitutes, a height that is not a whole point size).
//
// A non-zero MinFontSize or MaxFontSize (points) bounds the size the user may confirm:
// the chooser refuses a size outside them with a message and stays open.
class TFontDialog : public TCommonDialog {
public:
    explicit TFontDialog(TComponent* owner);
    ~TFontDialog() override;
    String ClassName() const override { return "TFontDialog"; }

    TFont* Font() const { return FFont.get(); }
    void SetFont(const TFont* font) { FFont->Assign(font); }
    Integer MinFontSize() const { return FMinFontSize; }
    void SetMinFontSize(Integer v) { FMinFontSize = v; }
    Integer MaxFontSize() const { return FMaxFontSize; }
    void SetMaxFontSize(Integer v) { FMaxFontSize = v; }
    TFontDialogOptions Options() const { return FOptions; }
    void SetOptions(TFontDialogOptions v) { FOptions = v; }
    TFontDialogDevice Device() const { return FDevice; }
    void SetDevice(TFontDialogDevice v) { FDevice = v; }

    bool Execute() override;

private:
    std::unique_ptr<TFont> FFont;
    Integer FMinFontSize = 0;
    Integer FMaxFontSize = 0;
    TFontDialogOptions FOptions{fdEffects};
    TFontDialogDevice FDevice = fdScreen;
};

}  // namespace vcl
