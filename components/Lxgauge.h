// SPDX-License-Identifier: MIT
// TLXGauge: a progress gauge drawn as a row of lamps inside a bevelled panel, with an
// optional caption and percentage read-out to the left of the lamps. It maps a 32-bit
// value inside a minimum/maximum range to a whole percentage, lights that share of its
// lamps, and gives itself the width its content needs at the end of every paint.
//
// Standing up (LXOrientation loVertical) the same layout is turned: caption, read-out and
// lamps follow one another from the top, the texts centred on the width, every lamp
// spanning the width inside the bevels, and the gauge gives itself the height its content
// needs (keeping its width). Every length of the row becomes a height of the column; the
// 3D fringes keep their light from the upper left.
//
// Arithmetic beyond the 16-bit coordinates and 32-bit differences of the classic control:
//
// - Ranges: the span LXMaxValue - LXMinValue can exceed 2147483647 (for instance
//   -2147483648..2147483647). Value offset and span are taken in 64 bits, so every range,
//   however wide, shows its true truncated percentage. Inside narrower ranges this is the
//   classic exact (100 * A) div D.
// - Layout: the cursor, lamp edges and the resulting width are computed in 64 bits, then
//   saturated to the 16-bit coordinate range where they reach the canvas; nothing wraps.
//   The width (a column's height) assigned is capped at 32767. Lamps whose leading edge
//   lies beyond 32767 are not drawn (they would lie outside any control), so even 32767
//   lamps paint quickly; the length still counts them all. Layouts that fit in 16 bits come out exactly as
//   16-bit arithmetic would give them.
// - BevelInset can reach 65534 (two bevels of width 32767), so it is returned as int.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/kit/Controls.h"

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

// Which way the lamps run: a row from left to right, or a column from the bottom up.
enum TLXOrientation : vcl::Byte { loHorizontal, loVertical };

// Sender, then the new value reduced to 16 bits.
using TValueChangeEvent = vcl::TMethodEvent<vcl::TObject*, vcl::Integer>;

// The canvas figure of one lamp: what DrawLightShape hands to the canvas.
struct TLightFigure {
    enum TKind : vcl::Byte { fkNone, fkFillRect, fkRoundRect, fkEllipse, fkPolygon };
    TKind Kind = fkNone;
    vcl::TRect Rect;                    // fkFillRect, fkRoundRect, fkEllipse
    std::array<vcl::TPoint, 7> Points;  // fkPolygon: the first Count are used
    int Count = 0;
};

// One fill of a lamp: brush colour and the rectangle handed to DrawLightShape.
struct TLampPass {
    vcl::TColor Color = vcl::clBlack;
    vcl::Integer L = 0, T = 0, R = 0, B = 0;
    friend bool operator==(const TLampPass&, const TLampPass&) = default;
};

// The rectangle of one lamp before its style's passes, in 64 bits (a layout may reach past
// the 16-bit coordinates; each pass is saturated to them).
struct TLampRect {
    std::int64_t L = 0, T = 0, R = 0, B = 0;
};

// The fills of one lamp in painting order: a face, preceded by two shadows unless the
// style is lsNormal.
struct TLampPasses {
    std::array<TLampPass, 3> Pass;
    int Count = 0;
};

class TLXGauge : public vcl::TCustomPanel {
public:
    VCL_CONTROL_CLASS(TLXGauge, vcl::TCustomPanel)
    explicit TLXGauge(vcl::TComponent* owner);
    ~TLXGauge() override;
    vcl::String ClassName() const override { return "TLXGauge"; }

    // ---- Properties ----
    //
    // Every setter follows one pattern: an equal value returns at once; a value outside the
    // property's rule is dropped or corrected as stated; otherwise the value is stored and
    // the gauge only schedules a repaint (Invalidate): nothing is drawn or measured in a
    // setter, and the new look shows at the next paint. Only LXValue notifies (OnChange).
    // Defaults are what the constructor sets and what a window description leaves out.

    // Free text; nothing reads it. Default empty. Stored at most 255 characters; no repaint.
    const vcl::String& About() const { return FAbout; }
    void SetAbout(const vcl::String& text);

    // The caption drawn left of the read-out and the lamps when LXCaptionOn. Default empty.
    // Compared exactly (case and length); stored at most 255 characters. Schedules a
    // repaint.
    const vcl::String& LXCaption() const { return FLXCaption; }
    void SetLXCaption(const vcl::String& text);
    // The caption's font: the gauge's own object, always the same one. Default: a copy of
    // the control's Font at construction. The setter copies the attributes of the font
    // handed in (never keeping it) and schedules a repaint even when they are equal;
    // handing in the gauge's own font does nothing; a null font raises EConvertError
    // ("Cannot assign a nil to a TFont") and changes nothing.
    vcl::TFont* LXCaptionFont() const { return FLXCaptionFont.get(); }
    void SetLXCaptionFont(const vcl::TFont* font);
    // Whether the caption is drawn. Default false. Schedules a repaint.
    bool LXCaptionOn() const { return FLXCaptionOn; }
    void SetLXCaptionOn(bool on);
    // Gap in pixels after the caption. Default 4. Negative values are ignored. Schedules a
    // repaint.
    vcl::Integer LXCaptionSpace() const { return FLXCaptionSpace; }
    void SetLXCaptionSpace(vcl::Integer space);
    // 3D style of the caption. Default lsNormal. Schedules a repaint.
    TLightStyle LXCaptionStyle() const { return FLXCaptionStyle; }
    void SetLXCaptionStyle(TLightStyle style);

    // The value, always inside LXMinValue..LXMaxValue. Default 0. Compared before clamping:
    // a value beyond the range is stored as the nearer bound and notifies even when the
    // gauge already sits there. Stores, then raises OnChange (through Change), then
    // schedules a repaint.
    vcl::Longint LXValue() const { return FLXValue; }
    void SetLXValue(vcl::Longint value);
    // The value shown as 0 %. Default 0. Ignored unless below LXMaxValue; pulls LXValue up
    // to it silently (no OnChange). Schedules a repaint.
    vcl::Longint LXMinValue() const { return FLXMinValue; }
    void SetLXMinValue(vcl::Longint value);
    // The value shown as 100 %. Default 100. Ignored unless above LXMinValue; pulls LXValue
    // down to it silently (no OnChange). Schedules a repaint.
    vcl::Longint LXMaxValue() const { return FLXMaxValue; }
    void SetLXMaxValue(vcl::Longint value);

    // Number of lamps. Default 10. Zero or less stores 1 (compared before the correction,
    // so assigning 0 at 1 repaints again). Schedules a repaint.
    vcl::Integer LXNumLights() const { return FLXNumLights; }
    void SetLXNumLights(vcl::Integer count);
    // Fill colour of the unlit lamps. Default clRed. Any colour, system colours included.
    // Schedules a repaint.
    vcl::TColor LXLightOffColor() const { return FLXLightOffColor; }
    void SetLXLightOffColor(vcl::TColor color);
    // Fill colour of the lit lamps. Default clLime. Schedules a repaint.
    vcl::TColor LXLightOnColor() const { return FLXLightOnColor; }
    void SetLXLightOnColor(vcl::TColor color);

    // Whether the percentage read-out is drawn. Default true. Schedules a repaint.
    bool LXPercentOn() const { return FLXPercentOn; }
    void SetLXPercentOn(bool on);
    // The read-out's font; the same rules as LXCaptionFont.
    vcl::TFont* LXPercentFont() const { return FLXPercentFont.get(); }
    void SetLXPercentFont(const vcl::TFont* font);

    // Horizontal length of one lamp in pixels. Default 10. Zero or less is ignored.
    // Schedules a repaint.
    vcl::Integer LXLightLength() const { return FLXLightLength; }
    void SetLXLightLength(vcl::Integer length);
    // 3D style of the lamps. Default lsNormal. Schedules a repaint.
    TLightStyle LXLightStyle() const { return FLXLightStyle; }
    void SetLXLightStyle(TLightStyle style);
    // Gap in pixels between two lamps. Default 4. Negative values are ignored. Schedules a
    // repaint.
    vcl::Integer LXLightSpace() const { return FLXLightSpace; }
    void SetLXLightSpace(vcl::Integer space);
    // Gap in pixels after the read-out. Default 4. Negative values are ignored. Schedules
    // a repaint.
    vcl::Integer LXPercentSpace() const { return FLXPercentSpace; }
    void SetLXPercentSpace(vcl::Integer space);
    // 3D style of the read-out. Default lsNormal. Schedules a repaint.
    TLightStyle LXPercentStyle() const { return FLXPercentStyle; }
    void SetLXPercentStyle(TLightStyle style);
    // Outline of every lamp. Default lspRectangle. Schedules a repaint.
    TLightShape LXLightShape() const { return FLXLightShape; }
    void SetLXLightShape(TLightShape shape);
    // Which way the lamps run. Default loHorizontal, a row. loVertical stands the gauge up:
    // the caption and the read-out above the lamps, the lamps stacked from the bottom, each
    // lamp's shape turned a quarter counterclockwise (an arrow points up), and every paint
    // gives the gauge the height its content needs instead of the width. A value outside
    // the type is ignored. Schedules a repaint.
    TLXOrientation LXOrientation() const { return FLXOrientation; }
    void SetLXOrientation(TLXOrientation orientation);
    // Whether the lamps light from the other end: from the right in a row, from the top in
    // a column. The shapes stay as they are. Default false. Schedules a repaint.
    bool LXInverted() const { return FLXInverted; }
    void SetLXInverted(bool inverted);

    // Raised by every assignment to LXValue that is not a no-op, with the gauge and the
    // stored value's low 16 bits read as signed. Default unassigned.
    const TValueChangeEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TValueChangeEvent handler) { FOnChange = std::move(handler); }

    // A progress bar: named by its caption when shown, else by its hint, else by its
    // component name; its value and range, and the read-out ("40%") as the value's text.
    vcl::TAccessibleInfo AccessibleInfo() const override;

    // ---- What a paint computes, as small pure functions ----

    // The truncated percentage of value inside min..max (min < max, value inside).
    static vcl::Integer PercentOf(vcl::Longint value, vcl::Longint min, vcl::Longint max);
    // How many lamps, counted from where the gauge fills, are lit at that percentage.
    static vcl::Integer LitCountOf(vcl::Integer numLights, vcl::Integer percent);
    // The margin between the control's edge and its content.
    static int BevelInsetOf(vcl::TPanelBevel inner, vcl::TPanelBevel outer, vcl::Integer bevelWidth);
    // The fills of the lamp whose row cursor is x; face is the on or off colour.
    static TLampPasses LampPassesOf(TLightStyle style, std::int64_t x, int inset, vcl::Integer height,
                                    vcl::Integer length, vcl::TColor face);
    // The fills of a lamp in the rectangle lamp, in a row or a column alike: the shadows
    // are the face moved a pixel up-left and down-right.
    static TLampPasses LampPassesOf(TLightStyle style, const TLampRect& lamp, vcl::TColor face);
    // The figure of one lamp of the given shape in the rectangle L, T, R, B; in a column
    // (loVertical) the shape turned a quarter counterclockwise: the derived values of the
    // rectangle are the row's, with the roles of the edges turned (the row's left edge is
    // the column's bottom, its right edge the top, its top edge the left, its bottom edge
    // the right), so that the edge a pointed figure keeps clear of its neighbour is the
    // right one instead of the bottom one.
    static TLightFigure LightFigureOf(TLightShape shape, vcl::Integer l, vcl::Integer t, vcl::Integer r, vcl::Integer b,
                                      TLXOrientation orientation = loHorizontal);
    // Draws the figure with the canvas's pen and brush, allocating nothing.
    static void DrawFigure(vcl::TCanvas& canvas, const TLightFigure& figure);

    // The length the gauge gives itself at the end of a paint, its width in a row and its
    // height in a column: bevels, the texts shown (measured in their fonts on measure,
    // nothing drawn) and the lamps. Pure size arithmetic, so that a host can ask for it
    // without painting.
    vcl::Integer ContentLength(vcl::TCanvas& measure) const;

    vcl::Integer PercentDone() const { return PercentOf(FLXValue, FLXMinValue, FLXMaxValue); }
    // A repaint of the whole gauge; it also forgets the layout of the last paint.
    void Invalidate() override;
    void ReleasePaintCaches() const override;
    // Whether the gauge holds what its paints keep (for tests of the memory it gives up).
    bool KeepsPaintMemo() const { return FMemo != nullptr; }
    vcl::Integer LitCount() const { return LitCountOf(FLXNumLights, PercentDone()); }
    int BevelInset() const { return BevelInsetOf(BevelInner(), BevelOuter(), BevelWidth()); }
    bool Vertical() const { return FLXOrientation == loVertical; }

protected:
    void Paint() override;
    // Raises OnChange; SetLXValue calls it after storing a value.
    virtual void Change();

    // The text routines draw at the layout cursor (a column in a row, a row in a column)
    // and advance it.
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
    // How far a text moves the layout cursor: its fringe's pixel, its width in a row (its
    // height in a column) measured on measure in the canvas's font, and the gap after it.
    std::int64_t TextAdvance(vcl::TCanvas& c, const vcl::String& measure, TLightStyle style, vcl::Integer space) const;
    // Lamp 1 lies at the far end of the cursor's run (the right of a row when inverted,
    // the bottom of a column unless inverted).
    bool LampsReversed() const { return Vertical() != FLXInverted; }
    // The place (0-based, along the cursor's run) of lamp (1-based), and the reverse.
    int SlotOfLamp(int lamp) const { return LampsReversed() ? FLXNumLights - lamp : lamp - 1; }
    int LampInSlot(int slot) const { return LampsReversed() ? FLXNumLights - slot : slot + 1; }
    // The rectangle of the lamp whose cursor is at.
    TLampRect LampRectAt(std::int64_t at) const;
    // The read-out's cell, from the cursor before it (p0) to at most the first lamp (p1).
    vcl::TRect ReadOutRect(vcl::TCanvas& c, std::int64_t p0, std::int64_t p1, int widest) const;

    // Where the last paint put what a change of value or of a lamp colour redraws, so
    // that such a change repaints only that. Forgotten by every whole repaint (Invalidate),
    // which any change of layout asks for; the fonts can be changed through the objects
    // the gauge hands out without it knowing, so their attributes are kept to compare.
    struct TShownLayout {
        bool Valid = false;
        vcl::TRect ReadOut;          // the read-out's column, fringes and overhangs included
        std::int64_t FirstLamp = 0;  // the cursor at the first lamp's place
        std::int64_t Step = 0;       // from one lamp to the next
        vcl::TFontData CaptionFont, PercentFont;
    };
    // Where a paint put the read-out and the lamps.
    struct TFaceLayout {
        std::int64_t ReadOutX = 0;  // the cursor at the read-out
        std::int64_t First = 0;     // the cursor at the first lamp
        std::int64_t Step = 0;
        std::int64_t End = 0;  // the cursor after the last lamp
        vcl::TRect ReadOut;
    };
    // The whole paint but the width: panel, caption, the read-out when percent is given
    // (its column either way) and the lamps, the first lit ones lit.
    void PaintFace(vcl::TCanvas& c, int lit, const vcl::Integer* percent, TFaceLayout& out);
    // On a surface that keeps pictures: the paint composed of the face all lit and the
    // face all unlit, each kept from an earlier paint, and the read-out drawn over them;
    // pixel for pixel what PaintFace draws. False where that cannot hold (the caller then
    // paints the face).
    bool PaintComposed(vcl::TCanvas& c, vcl::Integer percent, int lit, TFaceLayout& out);
    // The cursor after the caption and the read-out's column, measured as the paint
    // advances it.
    void MeasureLayout(vcl::TCanvas& c, TFaceLayout& out);
    // Everything the faces depend on but the value, so that the kept pictures are made
    // again when any of it changes (a font changed through the object the gauge hands out
    // included); system colours are checked by the surface.
    struct TFaceKey {
        vcl::Integer Width = 0, Height = 0, BevelWidth = 0, BorderWidth = 0;
        vcl::TPanelBevel BevelInner = vcl::bvNone, BevelOuter = vcl::bvNone;
        vcl::TBorderStyle BorderStyle = vcl::bsNone;
        vcl::TColor Color = 0, OnColor = 0, OffColor = 0;
        TLightShape Shape = lspRectangle;
        TLightStyle LightStyle = lsNormal, CaptionStyle = lsNormal, PercentStyle = lsNormal;
        bool CaptionOn = false, PercentOn = false;
        TLXOrientation Orientation = loHorizontal;
        bool Inverted = false;
        vcl::Integer NumLights = 0, LightLength = 0, LightSpace = 0, CaptionSpace = 0, PercentSpace = 0;
        vcl::String Caption;
        vcl::TFontData CaptionFont, PercentFont;
        friend bool operator==(const TFaceKey&, const TFaceKey&) = default;
    };
    bool FaceKeyHolds() const;
    void TakeFaceKey();
    // The read-out over a composed paint, at the cursor of the kept layout.
    void DrawComposedReadOut(vcl::Integer percent);
    // What a composed paint measured, kept while the surface keeps the faces it was
    // measured with: measured again on another surface, for another face, and whenever the
    // surface draws the faces again (at another device pixel ratio, after letting them go),
    // since text measures by the face's fonts and the surface's ratio alone.
    struct TComposedLayout {
        const vcl::TDrawSurface* Surface = nullptr;
        std::uint64_t FaceId = 0;
        TFaceLayout Layout;
        vcl::Integer Percent = -1;  // the read-out whose width was checked last
        bool ReadOutFits = false;   // it is no wider than "100%"
    };
    // The width of the widest read-out in the canvas's read-out font, at least that of
    // "100%".
    int WidestReadOut(vcl::TCanvas& c);
    struct TWidest {
        vcl::TFontData Font;
        int Full = -1;  // the width of "100%" it was measured with
        int Width = -1;
    };
    // The layout of the last paint when it still holds.
    const TShownLayout* Shown() const;
    // The rectangle that lamps first..last (1-based) cover, across the whole gauge; empty
    // when there are none.
    vcl::TRect LampsRect(const TShownLayout& shown, int first, int last) const;
    // Repaints what a change from oldPercent to the current value changes: the read-out's
    // column when its text differs, the lamps whose state differs; nothing (but the news
    // of the change) when the picture stays the same.
    void ValueRepaint(vcl::Integer oldPercent);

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
    TLXOrientation FLXOrientation = loHorizontal;
    bool FLXInverted = false;
    // Expires when the gauge is freed: a handler may free the gauge that raised it.
    std::shared_ptr<char> FAlive = std::make_shared<char>();
    // What the paint keeps from one paint to the next: made by the first paint and let go
    // with the control's paint memory (out of view, hidden), after which a change repaints
    // the whole gauge and the next paint measures and keys its faces anew.
    struct TPaintMemo {
        TShownLayout Shown;
        TFaceKey FaceKey;
        std::uint64_t FaceId = 0;  // names FaceKey to the surface: equal faces, one id
        TComposedLayout Composed;
        TWidest Widest;
    };
    mutable std::unique_ptr<TPaintMemo> FMemo;
    TPaintMemo& Memo() const;
};

}  // namespace lx
