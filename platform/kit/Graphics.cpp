// SPDX-License-Identifier: MIT
#include "Graphics.h"

#include "SysUtils.h"
#include "WidgetSet.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace vcl {

// ---- Colours ---------------------------------------------------------------------------

namespace {

// The classic values, used when no application (and so no palette) exists.
Longint ClassicSystemColor(TColor color) {
    // The bytes are blue, green, red from high to low, so 0x800000 for clHighlight is a dark blue
    // and not a dark red.
    switch (color) {
        case clWindow: return 0xFFFFFF;
        case clWindowText: return 0x000000;
        case clBtnFace: return 0xC0C0C0;
        case clBtnShadow: return 0x808080;
        case clBtnText: return 0x000000;
        case clBtnHighlight: return 0xFFFFFF;
        case clHighlight: return 0x800000;
        case clHighlightText: return 0xFFFFFF;
        case clGrayText: return 0x808080;
        // System colours without a case of their own, such as clMenu or clScrollBar, get the same
        // light grey as clBtnFace.
        default: return 0xC0C0C0;
    }
}

// One row serves both directions: ColorToString searches by Value, IdentToColor by Name.
struct NamedColor {
    const char* Name;
    TColor Value;
};
// The size is spelled out, so a new row means raising 37. Too small a number does not compile; too
// large a one leaves rows with a null Name that the lookups would run into.
constexpr std::array<NamedColor, 37> kColorNames{{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
}};

}  // namespace

Longint ColorToRGB(TColor color) {
    // Non-negative values are explicit colours, and the mask drops their top byte: 0x02123456
    // becomes 0x123456. Negative values are system colours and need a lookup.
    if (color >= 0) return color & 0xFFFFFF;
    // The current palette's colour, from the toolkit; without one the fixed defaults.
    TColor rgb = 0;
    // Falls through to the classic values in two cases: there is no widget set, or it reports that
    // it does not know the colour.
    if (TWidgetSet* ws = WidgetSet(); ws && ws->SystemColor(color, rgb)) return rgb;
    return ClassicSystemColor(color);
}

// Prefers the identifier and otherwise gives a dollar sign with eight hex digits, so an unnamed
// 0x123456 becomes "$00123456". The cast to unsigned makes a negative value print as its 32-bit
// pattern.
String ColorToString(TColor color) {
    for (const auto& n : kColorNames)
        if (n.Value == color) return n.Name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(color));
    return buf;
}

// Accepts only the names in the table. The hex form that ColorToString can produce is not parsed
// here and yields false.
bool IdentToColor(const String& ident, TColor& color) {
    for (const auto& n : kColorNames) {
        if (SameText(ident, n.Name)) {
            color = n.Value;
            return true;
        }
    }
    // The caller's color is left untouched when nothing matches.
    return false;
}

// ---- Fonts, pens, brushes ----------------------------------------------------------------

void TFont::Assign(const TPersistent* source) {
    // The cast gives null for a null source as well as for an object of another class, so both end
    // in AssignError.
    if (auto* font = dynamic_cast<const TFont*>(source)) {
        SetData(font->FData);
        return;
    }
    AssignError(source);
}

void TFont::SetData(const TFontData& data) {
    // Copying attributes counts as a change even when they are equal: the owner repaints.
    FData = data;
    Changed();
}

void TFont::SetName(const String& text) {
    // A font has a name: an empty one is dropped.
    String name = ValidUtf8(text);
    // The comparison uses the cleaned text, so input that cleans up to the current name causes no
    // change notice.
    if (name == FData.Name || name.empty()) return;
    FData.Name = std::move(name);
    Changed();
}

void TFont::SetHeight(int height) {
    if (height == FData.Height) return;
    FData.Height = height;
    Changed();
}

int TFont::Size() const {
    // MulDiv rounds half away from zero.
    long long n = -static_cast<long long>(FData.Height) * 72;
    // Rounds the magnitude by adding half the divisor, then puts the sign back. At 96 pixels per
    // inch a Height of -13 gives n = 936, and (936 + 48) / 96 is 10 points. The 64-bit type keeps
    // the negation and the product from overflowing.
    long long q = (std::llabs(n) + PixelsPerInch / 2) / PixelsPerInch;
    return static_cast<int>(n < 0 ? -q : q);
}

// The inverse of Size, with the sign flipped: positive points give a negative Height. At 96 pixels
// per inch 10 points give (960 + 36) / 72 = 13, stored as -13, which Size reads back as 10. The
// size itself is not kept, and SetHeight does the change check and the notice.
void TFont::SetSize(int points) {
    long long n = static_cast<long long>(points) * PixelsPerInch;
    long long q = (std::llabs(n) + 36) / 72;
    SetHeight(static_cast<int>(n < 0 ? q : -q));
}

void TFont::SetStyle(TFontStyles style) {
    if (style == FData.Style) return;
    FData.Style = style;
    Changed();
}

void TFont::SetColor(TColor color) {
    if (color == FData.Color) return;
    FData.Color = color;
    Changed();
}

void TPen::Assign(const TPersistent* source) {
    if (auto* pen = dynamic_cast<const TPen*>(source)) {
        FData = pen->FData;
        Changed();
        return;
    }
    AssignError(source);
}

void TPen::SetColor(TColor color) {
    if (color == FData.Color) return;
    FData.Color = color;
    Changed();
}

void TPen::SetStyle(TPenStyle style) {
    if (style == FData.Style) return;
    FData.Style = style;
    Changed();
}

void TPen::SetWidth(int width) {
    // Clamped before the comparison, so setting 0 on a pen that is already 1 wide changes nothing.
    if (width < 1) width = 1;
    if (width == FData.Width) return;
    FData.Width = width;
    Changed();
}

void TBrush::Assign(const TPersistent* source) {
    if (auto* brush = dynamic_cast<const TBrush*>(source)) {
        // Copies colour and style together. Going through SetColor would turn a clear brush solid.
        FData = brush->FData;
        Changed();
        return;
    }
    AssignError(source);
}

void TBrush::SetColor(TColor color) {
    // The colour alone does not decide: giving a clear brush the colour it already has must still
    // make it solid. Styles other than clear and solid are kept, though the change notice is sent
    // even for an equal colour.
    if (color == FData.Color && FData.Style == bsSolid) return;
    FData.Color = color;
    if (FData.Style == bsClear) FData.Style = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
    if (style == FData.Style) return;
    FData.Style = style;
    Changed();
}

// ---- Canvas ------------------------------------------------------------------------------

TCanvas::TCanvas()
    : FFont(std::make_unique<TFont>()), FPen(std::make_unique<TPen>()), FBrush(std::make_unique<TBrush>()) {}

TCanvas::~TCanvas() = default;

void TCanvas::FillRect(const TRect& rect) {
    RequireSurface();
    // FSurface is tested even after RequireSurface, and without one the drawing call does nothing.
    // The surface receives the canvas itself, through which it can reach the current font, pen and
    // brush. The other drawing methods follow the same pattern.
    if (FSurface) FSurface->FillRect(*this, rect);
}

void TCanvas::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    RequireSurface();
    if (FSurface) FSurface->RoundRect(*this, TRect{left, top, right, bottom}, ellipseWidth, ellipseHeight);
}

void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    RequireSurface();
    if (FSurface) FSurface->Ellipse(*this, TRect{left, top, right, bottom});
}

void TCanvas::Polygon(std::span<const TPoint> points) {
    RequireSurface();
    if (FSurface) FSurface->Polygon(*this, points);
}

void TCanvas::TextOut(int x, int y, const String& text) {
    RequireSurface();
    if (FSurface) FSurface->TextOut(*this, x, y, text);
}

TPoint TCanvas::TextExtent(const String& text) {
    RequireSurface();
    // Without a surface the extent is 0 by 0, so layout code must cope with text that has no size.
    return FSurface ? FSurface->TextExtent(*this, text) : TPoint{0, 0};
}

// Besides drawing, this moves rect inwards so that the caller can go on inside the frame: {0, 0,
// 10, 10} with width 2 comes back as {2, 2, 8, 8}. The canvas brush is not restored and keeps
// bottomColor if a ring was drawn. A width of zero or less does nothing.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
    // Each ring: the top colour on the left column and the top row, then the bottom
    // colour on the right column and the bottom row, which also takes the bottom-left
    // and top-right corner pixels, as the platform's polyline frame does. A frame wider
    // than the rectangle still shrinks it by its whole width.
    TBrush* brush = canvas.Brush();
    for (int i = 0; i < width; ++i) {
        const TRect r = rect;
        // Once the rectangle is used up, rings are skipped but the shrinking goes on, so rect can
        // end inverted: {0, 0, 3, 3} with width 4 becomes {4, 4, -1, -1}.
        if (r.Right > r.Left && r.Bottom > r.Top) {
            // SetColor also turns a clear brush solid, so the frame shows even if the canvas had
            // no fill.
            brush->SetColor(topColor);
            // Right and bottom edges are exclusive. For {0, 0, 10, 10} the top colour covers rows
            // 0 to 8 of column 0 and columns 0 to 8 of row 0, leaving column 9 and row 9 to the
            // bottom colour.
            canvas.FillRect(TRect{r.Left, r.Top, r.Left + 1, r.Bottom - 1});
            canvas.FillRect(TRect{r.Left, r.Top, r.Right - 1, r.Top + 1});
            brush->SetColor(bottomColor);
            canvas.FillRect(TRect{r.Right - 1, r.Top, r.Right, r.Bottom});
            canvas.FillRect(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom});
        }
        rect = TRect{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
}

}  // namespace vcl
