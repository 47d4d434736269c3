// TLXGauge: a progress gauge drawn as a row of lamps inside a bevelled panel, with an
// optional caption and percentage read-out to the left of the lamps. It maps a 32-bit
// value inside a minimum/maximum range to a whole percentage, lights that share of its
// lamps, and gives itself the width its content needs at the end of every paint.
//
// Arithmetic beyond the 16-bit coordinates and 32-bit differences of the classic control:
//
// - Ranges: the span LXMaxValue - LXMinValue can exceed 2147483647 (for instance
//   -2147483648..2147483647). Value offset and span are taken in 64 bits, so every range,
//   however wide, shows its true truncated percentage. Inside narrower ranges this is the
//   classic exact (100 * A) div D.
// - Layout: the cursor, lamp edges and the resulting width are computed in 64 bits, then
//   saturated to the 16-bit coordinate range where they reach the canvas; nothing wraps.
//   The width assigned is capped at 32767. Lamps whose left edge lies beyond 32767 are
//   not drawn (they would lie outside any control), so even 32767 lamps paint quickly;
//   the width still counts them all. Layouts that fit in 16 bits come out exactly as
//   16-bit arithmetic would give them.
// - BevelInset can reach 65534 (two bevels of width 32767), so it is returned as int.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/Controls.h"

namespace lx {

enum TLightStyle : vcl::Byte { lsRaised, lsLowered, lsNormal };

enum TLightShape : vcl::Byte {
    lspRectangle,
    lspRndRectangle,
    lspEllipse,
    lspTriangle,
    lspDownTriangle,
    lspRightTriangle,
    lspLeftTriangle,
    lspDiamond,
    lsp3Point,
    lspArrow,
};

// Sender, then the new value reduced to 16 bits.
using TValueChangeEvent = vcl::TMethodEvent<vcl::TObject*, vcl::Integer>;

// The canvas figure of one lamp: what DrawLightShape hands to the canvas.
struct TLightFigure {
    enum TKind : vcl::Byte { fkNone, fkFillRect, fkRoundRect, fkEllipse, fkPolygon };
    TKind Kind = fkNone;
    vcl::TRect Rect;                   // fkFillRect, fkRoundRect, fkEllipse
    std::array<vcl::TPoint, 7> Points;  // fkPolygon: the first Count are used
    int Count = 0;
};

// One fill of a lamp: brush colour and the rectangle handed to DrawLightShape.
struct TLampPass {
    vcl::TColor Color = vcl::clBlack;
    vcl::Integer L = 0, T = 0, R = 0, B = 0;
    friend bool operator==(const TLampPass&, const TLampPass&) = default;
};

// The fills of one lamp in painting order: a face, preceded by two shadows unless the
// style is lsNormal.
struct TLampPasses {
    std::array<TLampPass, 3> Pass;
    int Count = 0;
};

class TLXGauge : public vcl::TCustomPanel {
public:
    explicit TLXGauge(vcl::TComponent* owner);
    ~TLXGauge() override;
    vcl::String ClassName() const override { return "TLXGauge"; }

    const vcl::String& About() const { return FAbout; }
    void SetAbout(const vcl::String& text);

    const vcl::String& LXCaption() const { return FLXCaption; }
    void SetLXCaption(const vcl::String& text);
    // The gauge's own font; a font handed to the setter is copied into it, never kept.
    vcl::TFont* LXCaptionFont() const { return FLXCaptionFont.get(); }
    void SetLXCaptionFont(const vcl::TFont* font);
    bool LXCaptionOn() const { return FLXCaptionOn; }
    void SetLXCaptionOn(bool on);
    vcl::Integer LXCaptionSpace() const { return FLXCaptionSpace; }
    void SetLXCaptionSpace(vcl::Integer space);
    TLightStyle LXCaptionStyle() const { return FLXCaptionStyle; }
    void SetLXCaptionStyle(TLightStyle style);

    vcl::Longint LXValue() const { return FLXValue; }
    void SetLXValue(vcl::Longint value);
    vcl::Longint LXMinValue() const { return FLXMinValue; }
    void SetLXMinValue(vcl::Longint value);
    vcl::Longint LXMaxValue() const { return FLXMaxValue; }
    void SetLXMaxValue(vcl::Longint value);

    vcl::Integer LXNumLights() const { return FLXNumLights; }
    void SetLXNumLights(vcl::Integer count);
    vcl::TColor LXLightOffColor() const { return FLXLightOffColor; }
    void SetLXLightOffColor(vcl::TColor color);
    vcl::TColor LXLightOnColor() const { return FLXLightOnColor; }
    void SetLXLightOnColor(vcl::TColor color);

    bool LXPercentOn() const { return FLXPercentOn; }
    void SetLXPercentOn(bool on);
    vcl::TFont* LXPercentFont() const { return FLXPercentFont.get(); }
    void SetLXPercentFont(const vcl::TFont* font);

    vcl::Integer LXLightLength() const { return FLXLightLength; }
    void SetLXLightLength(vcl::Integer length);
    TLightStyle LXLightStyle() const { return FLXLightStyle; }
    void SetLXLightStyle(TLightStyle style);
    vcl::Integer LXLightSpace() const { return FLXLightSpace; }
    void SetLXLightSpace(vcl::Integer space);
    vcl::Integer LXPercentSpace() const { return FLXPercentSpace; }
    void SetLXPercentSpace(vcl::Integer space);
    TLightStyle LXPercentStyle() const { return FLXPercentStyle; }
    void SetLXPercentStyle(TLightStyle style);
    TLightShape LXLightShape() const { return FLXLightShape; }
    void SetLXLightShape(TLightShape shape);

    const TValueChangeEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TValueChangeEvent handler) { FOnChange = std::move(handler); }

    // ---- What a paint computes, as small pure functions ----

    // The truncated percentage of value inside min..max (min < max, value inside).
    // A progress bar: named by its caption when shown, else by its hint, else by its
    // component name; its value and range, and the read-out ("40%") as the value's text.
    vcl::TAccessibleInfo AccessibleInfo() const override;

    static vcl::Integer PercentOf(vcl::Longint value, vcl::Longint min, vcl::Longint max);
    // How many lamps, counted from the left, are lit at that percentage.
    static vcl::Integer LitCountOf(vcl::Integer numLights, vcl::Integer percent);
    // The margin between the control's edge and its content.
    static int BevelInsetOf(vcl::TPanelBevel inner, vcl::TPanelBevel outer, vcl::Integer bevelWidth);
    // The fills of the lamp whose row cursor is x; face is the on or off colour.
    static TLampPasses LampPassesOf(TLightStyle style, std::int64_t x, int inset, vcl::Integer height,
                                    vcl::Integer length, vcl::TColor face);
    // The figure of one lamp of the given shape in the rectangle L, T, R, B.
    static TLightFigure LightFigureOf(TLightShape shape, vcl::Integer l, vcl::Integer t, vcl::Integer r,
                                      vcl::Integer b);
    // Draws the figure with the canvas's pen and brush, allocating nothing.
    static void DrawFigure(vcl::TCanvas& canvas, const TLightFigure& figure);

    vcl::Integer PercentDone() const { return PercentOf(FLXValue, FLXMinValue, FLXMaxValue); }
    vcl::Integer LitCount() const { return LitCountOf(FLXNumLights, PercentDone()); }
    int BevelInset() const { return BevelInsetOf(BevelInner(), BevelOuter(), BevelWidth()); }

protected:
    void Paint() override;
    // Raises OnChange; SetLXValue calls it after storing a value.
    virtual void Change();

    // The text routines draw at the layout cursor and advance it.
    void DrawCaption(std::int64_t& x);
    void DrawPercent(std::int64_t& x, vcl::Integer percent);
    // One lamp of the current shape with the canvas's pen and brush, which it leaves as
    // they are.
    void DrawLightShape(vcl::Integer l, vcl::Integer t, vcl::Integer r, vcl::Integer b);

private:
    // Draws text with its 3D fringes at the cursor, advancing it by the measured width of
    // measure plus space.
    void DrawText3D(std::int64_t& x, const vcl::String& text, const vcl::String& measure, const vcl::TFont* font,
                    TLightStyle style, vcl::Integer space);
    void SetOwnedFont(vcl::TFont* own, const vcl::TFont* font);

    TValueChangeEvent FOnChange;
    vcl::String FAbout;
    TLightShape FLXLightShape = lspRectangle;
    vcl::Longint FLXValue = 0;
    vcl::Longint FLXMinValue = 0;
    vcl::Longint FLXMaxValue = 100;
    vcl::Integer FLXNumLights = 10;
    vcl::TColor FLXLightOffColor = vcl::clRed;
    vcl::TColor FLXLightOnColor = vcl::clLime;
    bool FLXPercentOn = true;
    std::unique_ptr<vcl::TFont> FLXPercentFont;
    vcl::String FLXCaption;
    bool FLXCaptionOn = false;
    std::unique_ptr<vcl::TFont> FLXCaptionFont;
    vcl::Integer FLXCaptionSpace = 4;
    vcl::Integer FLXPercentSpace = 4;
    vcl::Integer FLXLightLength = 10;
    TLightStyle FLXLightStyle = lsNormal;
    TLightStyle FLXCaptionStyle = lsNormal;
    TLightStyle FLXPercentStyle = lsNormal;
    vcl::Integer FLXLightSpace = 4;
};

}  // namespace lx
