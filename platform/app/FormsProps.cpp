// SPDX-License-Identifier: MIT
// Published properties of the form and the dialogs.
#include "Dialogs.h"
#include "Forms.h"
#include "Streaming.h"

namespace vcl {

namespace {

// Ties the names that a window description uses to the accessors of the form, its scroll bars and
// the colour and font dialogs. The enum tables come first, and the registrations below refer to
// them when a property holds a named value or a set of them. Both register functions look up by
// name the classes they build on, so those must already be registered when the functions run.
// Within a table a name is matched by position and the template argument is the last enumerator:
// poScreenCenter is 4, so five names stand here.
const TEnumInfo kPosition = EnumInfo(
    "TPosition",
    EnumNames<poScreenCenter>({"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter"}));
// The enum is scoped in C++, but its names are listed without the scope. bsSizeable has ordinal 2
// and is the third string, so an enumerator added in the middle needs its string at the same
// place.
const TEnumInfo kFormBorderStyle = EnumInfo(
    "TFormBorderStyle", EnumNames<TFormBorderStyle::bsDialog>({"bsNone", "bsSingle", "bsSizeable", "bsDialog"}));
const TEnumInfo kColorDialogOption =
    EnumInfo("TColorDialogOption",
             EnumNames<cdAnyColor>({"cdFullOpen", "cdPreventFullOpen", "cdShowHelp", "cdSolidColor", "cdAnyColor"}));
const TEnumInfo kFontDialogOption = EnumInfo(
    "TFontDialogOption",
    EnumNames<fdScalableOnly>({"fdAnsiOnly", "fdTrueTypeOnly", "fdEffects", "fdFixedPitchOnly", "fdForceFontExist",
                               "fdNoFaceSelCheck", "fdNoOEMFonts", "fdNoSimulations", "fdNoSizeSel", "fdNoStyleSel",
                               "fdNoVectorFonts", "fdShowHelp", "fdWysiwyg", "fdLimitSize", "fdScalableOnly"}));
// Names a single choice, used with Enum, whereas the two option tables above go to Set, where one
// value can combine several names.
const TEnumInfo kFontDialogDevice =
    EnumInfo("TFontDialogDevice", EnumNames<fdBoth>({"fdScreen", "fdPrinter", "fdBoth"}));

}  // namespace

// Default qualifies the property named just before it in the chain, so a new property must not
// come between the two. Entries taken from win reuse the TWinControl registration instead of
// binding accessors again.
void RegisterFormsClasses() {
    const TClassInfo& win = RequireClassInfo("TWinControl");
    const TClassInfo& font = RequireClassInfo("TFont");

    // Comes before TForm, whose two scroll bar properties refer to this class. The default true
    // equals the initial FVisible, so a description that leaves Visible out agrees with a newly
    // made bar.
    RegisterClass<TControlScrollBar>("TControlScrollBar")
        .Bool("Visible", &TControlScrollBar::Visible, &TControlScrollBar::SetVisible)
        .Default(true);
    const TClassInfo& scrollBar = RequireClassInfo("TControlScrollBar");

    // A form has no parent to take its font from, so its font is always stored.
    // TextHeight, a layout metric, comes last, after the published properties proper.
    RegisterClass<TForm>("TForm")
        .Publish(win, {"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpContext"})
        .Object("HorzScrollBar", scrollBar, &TForm::HorzScrollBar)
        .Object("VertScrollBar", scrollBar, &TForm::VertScrollBar)
        .Enum("BorderStyle", kFormBorderStyle, &TForm::BorderStyle, &TForm::SetBorderStyle)
        .Default()
        .Publish(win, "Caption")
        .Publish(win, "Color")
        .Default()
        .Publish(win, "Enabled")
        .Object("Font", font, [](TForm& f) { return f.Font(); })
        .Int("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch)
        .Publish(win, "PopupMenu")
        .Enum("Position", kPosition, &TForm::Position, &TForm::SetPosition)
        .Default()
        .Publish(win, "ShowHint")
        .Publish(win, "Visible")
        .Int("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight)
        .Publish(win, "OnClick")
        .Event("OnClose", "TCloseEvent", &TForm::OnClose, &TForm::SetOnClose)
        .Event("OnCloseQuery", "TCloseQueryEvent", &TForm::OnCloseQuery, &TForm::SetOnCloseQuery)
        .Event("OnCreate", "TNotifyEvent", &TForm::OnCreate, &TForm::SetOnCreate)
        .Publish(win, "OnDblClick")
        .Event("OnDestroy", "TNotifyEvent", &TForm::OnDestroy, &TForm::SetOnDestroy)
        .Publish(win, {"OnDragDrop", "OnDragOver", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
}

// Tag and HelpContext are bound directly to the TComponent and TCommonDialog accessors, so TFont
// is the one class looked up here.
void RegisterDialogsClasses() {
    const TClassInfo& font = RequireClassInfo("TFont");

    RegisterClass<TColorDialog>("TColorDialog")
        .Int("Tag", &TComponent::Tag, &TComponent::SetTag)
        .Default()
        .Color("Color", &TColorDialog::Color, &TColorDialog::SetColor)
        .Default()
        .Int("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext)
        .Default()
        .Set("Options", kColorDialogOption, &TColorDialog::Options, &TColorDialog::SetOptions)
        .Default();

    // Font is given a getter and no setter: its properties are reached through the object the
    // dialog already holds.
    RegisterClass<TFontDialog>("TFontDialog")
        .Int("Tag", &TComponent::Tag, &TComponent::SetTag)
        .Default()
        .Enum("Device", kFontDialogDevice, &TFontDialog::Device, &TFontDialog::SetDevice)
        .Default()
        .Object("Font", font, &TFontDialog::Font)
        .Int("HelpContext", &TCommonDialog::HelpContext, &TCommonDialog::SetHelpContext)
        .Default()
        .Int("MaxFontSize", &TFontDialog::MaxFontSize, &TFontDialog::SetMaxFontSize)
        .Default()
        .Int("MinFontSize", &TFontDialog::MinFontSize, &TFontDialog::SetMinFontSize)
        .Default()
        .Set("Options", kFontDialogOption, &TFontDialog::Options, &TFontDialog::SetOptions)
        .Default();
}

}  // namespace vcl
