// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// Colours, fonts, pens, brushes and the canvas that draws through a drawing surface.
#pragma once

#include <functional>
#include <initializer_list>
#include <cstdint>
#include <memory>
#include <span>

#include "Classes.h"

namespace vcl {

// ---- Colours --------------------------------------------------------------------------

// Non-negative values are RGB as $00BBGGRR; negative values name system colours, which
// are resolved from the application's palette when drawn.
using TColor = Longint;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr TColor clScrollBar = -1;
inline constexpr TColor clBackground = -2;
inline constexpr TColor clActiveCaption = -3;
inline constexpr TColor clInactiveCaption = -4;
inline constexpr TColor clMenu = -5;
inline constexpr TColor clWindow = -6;
inline constexpr TColor clWindowFrame = -7;
inline constexpr TColor clMenuText = -8;
inline constexpr TColor clWindowText = -9;
inline constexpr TColor clCaptionText = -10;
inline constexpr TColor clActiveBorder = -11;
inline constexpr TColor clInactiveBorder = -12;
inline constexpr TColor clAppWorkSpace = -13;
inline constexpr TColor clHighlight = -14;
inline constexpr TColor clHighlightText = -15;
inline constexpr TColor clBtnFace = -16;
inline constexpr TColor clBtnShadow = -17;
inline constexpr TColor clGrayText = -18;
inline constexpr TColor clBtnText = -19;
inline constexpr TColor clInactiveCaptionText = -20;
inline constexpr TColor clBtnHighlight = -21;

// The RGB value ($00BBGGRR) of a colour; system colours come from the application's
// palette (or the platform's classic values when no application object exists).
Longint ColorToRGB(TColor color);
// "clRed" for a named colour, "$00123456" otherwise.
String ColorToString(TColor color);
// Accepts the colour names ("clRed", in any case); returns false for anything else.
bool IdentToColor(const String& ident, TColor& color);

// ---- Small sets -----------------------------------------------------------------------

// A set of the values of an enumeration of at most 32 values.
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> values) {
        for (E v : values) Include(v);
    }
    constexpr bool Contains(E v) const { return FBits & Bit(v); }
    constexpr TSet& Include(E v) {
        FBits |= Bit(v);
        return *this;
    }
    constexpr TSet& Exclude(E v) {
        FBits &= ~Bit(v);
        return *this;
    }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr std::uint32_t Bits() const { return FBits; }
    static constexpr TSet FromBits(std::uint32_t bits) {
        TSet s;
        s.FBits = bits;
        return s;
    }
    friend constexpr bool operator==(const TSet&, const TSet&) = default;

private:
    static constexpr std::uint32_t Bit(E v) { return std::uint32_t(1) << static_cast<unsigned>(v); }
    std::uint32_t FBits = 0;
};

// ---- Fonts, pens and brushes -----------------------------------------------------------

enum TFontStyle : Byte { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

// The attributes of a font as a plain value (what a drawing surface needs).
struct TFontData {
    String Name = "System";
    int Height = -13;  // negative: character height in pixels; positive: cell height
    TFontStyles Style;
    TColor Color = clWindowText;
    friend bool operator==(const TFontData&, const TFontData&) = default;
};

// Base of the graphics objects: raises OnChange after every change of an attribute.
class TGraphicsObject : public TPersistent {
public:
    std::function<void()> OnChange;
    String ClassName() const override { return "TGraphicsObject"; }

protected:
    void Changed() {
        if (OnChange) OnChange();
    }
};

class TFont : public TGraphicsObject {
public:
    // The screen resolution that turns a size in points into a height in pixels.
    static constexpr int PixelsPerInch = 96;

    TFont() = default;
    String ClassName() const override { return "TFont"; }
    void Assign(const TPersistent* source) override;

    const String& Name() const { return FData.Name; }
    // An empty name is dropped (a font always has one; "System" to begin with).
    void SetName(const String& name);
    int Height() const { return FData.Height; }
    void SetHeight(int height);
    // Size in points at 96 dpi: -Height * 72 / 96, rounded.
    int Size() const;
    void SetSize(int points);
    TFontStyles Style() const { return FData.Style; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return FData.Color; }
    void SetColor(TColor color);

    const TFontData& Data() const { return FData; }
    void SetData(const TFontData& data);

private:
    TFontData FData;
};

enum TPenStyle : Byte { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

struct TPenData {
    TColor Color = clBlack;
    TPenStyle Style = psSolid;
    int Width = 1;
    friend bool operator==(const TPenData&, const TPenData&) = default;
};

class TPen : public TGraphicsObject {
public:
    String ClassName() const override { return "TPen"; }
    void Assign(const TPersistent* source) override;
    TColor Color() const { return FData.Color; }
    void SetColor(TColor color);
    TPenStyle Style() const { return FData.Style; }
    void SetStyle(TPenStyle style);
    int Width() const { return FData.Width; }
    void SetWidth(int width);
    const TPenData& Data() const { return FData; }

private:
    TPenData FData;
};

enum TBrushStyle : Byte { bsSolid, bsClear };

struct TBrushData {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    friend bool operator==(const TBrushData&, const TBrushData&) = default;
};

class TBrush : public TGraphicsObject {
public:
    String ClassName() const override { return "TBrush"; }
    void Assign(const TPersistent* source) override;
    TColor Color() const { return FData.Color; }
    // Assigning a colour to a clear brush makes it solid.
    void SetColor(TColor color);
    TBrushStyle Style() const { return FData.Style; }
    void SetStyle(TBrushStyle style);
    const TBrushData& Data() const { return FData; }

private:
    TBrushData FData;
};

// ---- Canvas and drawing surfaces -------------------------------------------------------

class TCanvas;

// What a canvas draws on. Each operation receives the canvas so that it can read the
// pen, brush and font in force. Rectangles exclude their right and bottom edge.
class TDrawSurface {
public:
    virtual ~TDrawSurface() = default;
    virtual void FillRect(const TCanvas& canvas, const TRect& rect) = 0;
    virtual void RoundRect(const TCanvas& canvas, const TRect& rect, int ellipseWidth, int ellipseHeight) = 0;
    virtual void Ellipse(const TCanvas& canvas, const TRect& rect) = 0;
    virtual void Polygon(const TCanvas& canvas, std::span<const TPoint> points) = 0;
    virtual void TextOut(const TCanvas& canvas, int x, int y, const String& text) = 0;
    // Width (advance) and height (ascent plus descent) of one line of text in the
    // canvas font.
    virtual TPoint TextExtent(const TCanvas& canvas, const String& text) = 0;

    // Kept pictures. A surface may keep whole pictures of the drawing it paints from one
    // paint to the next (pieces), so that a paint which consists of parts of pictures it
    // has seen copies them instead of drawing them again. key names everything the
    // pictures depend on (a new key drops the pieces of the old one); piece n, drawn once
    // by draw on the surface it is handed, stays while the key does. True when the piece
    // is kept and can be copied in this paint; false when the surface keeps no pieces now
    // (the recording surface never does), and the caller then draws as usual.
    virtual bool KeepPiece(std::uint64_t key, int piece, const std::function<void(TDrawSurface&)>& draw) {
        (void)key, (void)piece, (void)draw;
        return false;
    }
    // Copies the columns left to right (right excluded, drawing coordinates, every row) of
    // a piece that KeepPiece has just confirmed.
    virtual void CopyPiece(int piece, long long left, long long right) { (void)piece, (void)left, (void)right; }
    // The same for the rows top to bottom (bottom excluded, every column).
    virtual void CopyPieceRows(int piece, long long top, long long bottom) { (void)piece, (void)top, (void)bottom; }
    // A part of the drawing that shows one of several things over the pieces (a read-out
    // over a face), kept in the pieces themselves: variant names what it shows, rect (right
    // and bottom excluded) is where, and bounds everything that draw draws; the pieces look
    // alike there beneath it. True when the pieces KeepPiece has just confirmed now show it,
    // drawn by draw on the surface it is handed unless they showed it already, so that the
    // copies bring it along; false when the surface cannot keep it (its ink reaches beyond
    // rect, the pieces differ there), and the caller then draws it over the copies.
    virtual bool KeepOverlay(std::uint64_t variant, const TRect& rect, const std::function<void(TDrawSurface&)>& draw) {
        (void)variant, (void)rect, (void)draw;
        return false;
    }
};

class TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;
    String ClassName() const override { return "TCanvas"; }

    TFont* Font() const { return FFont.get(); }
    TPen* Pen() const { return FPen.get(); }
    TBrush* Brush() const { return FBrush.get(); }
    // Copies the attributes of font into the canvas's own font.
    void SetFont(const TFont* font) { FFont->Assign(font); }

    TDrawSurface* Surface() const { return FSurface; }
    void SetSurface(TDrawSurface* surface) { FSurface = surface; }

    void FillRect(const TRect& rect);
    void RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    void Ellipse(int left, int top, int right, int bottom);
    void Polygon(std::span<const TPoint> points);
    void TextOut(int x, int y, const String& text);
    TPoint TextExtent(const String& text);
    int TextWidth(const String& text) { return TextExtent(text).X; }
    int TextHeight(const String& text) { return TextExtent(text).Y; }

protected:
    // Called before every operation; a control's canvas checks there that it may draw.
    virtual void RequireSurface() {}

private:
    std::unique_ptr<TFont> FFont;
    std::unique_ptr<TPen> FPen;
    std::unique_ptr<TBrush> FBrush;
    TDrawSurface* FSurface = nullptr;
};

// The platform's 3D frame: a frame width pixels wide inside rect, topColor on the top
// and left edges, bottomColor on the bottom and right; rect shrinks by width on every
// side. Drawn as filled strips with the canvas brush.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

}  // namespace vcl
