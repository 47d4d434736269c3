// SPDX-License-Identifier: MIT
#include "Lxgauge.h"

#include <algorithm>
#include <array>

#include "platform/kit/SysUtils.h"

using namespace vcl;

namespace lx {

namespace {

// The read-out is measured on its widest text, so the lamps stay put as the value moves.
const String& FullScaleText() {
    static const String text = "100%";
    return text;
}

}  // namespace

TLXGauge::TLXGauge(TComponent* owner) : TCustomPanel(owner) {
    SetWidth(149);
    SetHeight(21);
    // The remaining fields start at their member initialisers; only the fonts need work.
    FLXPercentFont = std::make_unique<TFont>();
    FLXPercentFont->Assign(Font());
    FLXCaptionFont = std::make_unique<TFont>();
    FLXCaptionFont->Assign(Font());
}

TLXGauge::~TLXGauge() {
    FLXPercentFont.reset();
    FLXCaptionFont.reset();
}

// ---- Setters ----------------------------------------------------------------------------

void TLXGauge::SetAbout(const String& text) { FAbout = ShortString(text); }

void TLXGauge::SetLXCaption(const String& text) {
    String capped = ShortString(text);
    if (capped == FLXCaption) return;
    FLXCaption = std::move(capped);
    Invalidate();
}

void TLXGauge::SetOwnedFont(TFont* own, const TFont* font) {
    if (font == own) return;
    own->Assign(font);  // raises for a missing font before anything changes
    Invalidate();
}

void TLXGauge::SetLXCaptionFont(const TFont* font) { SetOwnedFont(FLXCaptionFont.get(), font); }
void TLXGauge::SetLXPercentFont(const TFont* font) { SetOwnedFont(FLXPercentFont.get(), font); }

void TLXGauge::SetLXCaptionOn(bool on) {
    if (on == FLXCaptionOn) return;
    FLXCaptionOn = on;
    Invalidate();
}

void TLXGauge::SetLXCaptionSpace(Integer space) {
    if (space == FLXCaptionSpace || space < 0) return;
    FLXCaptionSpace = space;
    Invalidate();
}

void TLXGauge::SetLXCaptionStyle(TLightStyle style) {
    if (style == FLXCaptionStyle) return;
    FLXCaptionStyle = style;
    Invalidate();
}

void TLXGauge::SetLXValue(Longint value) {
    // Compared before clamping: a value beyond the range while sitting at the nearer
    // bound still counts as an assignment and notifies again.
    if (value == FLXValue) return;
    const Integer before = PercentDone();
    FLXValue = std::clamp(value, FLXMinValue, FLXMaxValue);
    const std::weak_ptr<char> alive = FAlive;
    Change();
    if (alive.expired()) return;  // the handler freed the gauge
    ValueRepaint(before);
}

void TLXGauge::SetLXMinValue(Longint value) {
    if (value == FLXMinValue || value >= FLXMaxValue) return;
    const Integer before = PercentDone();
    if (FLXValue < value) FLXValue = value;  // follows the range silently
    FLXMinValue = value;
    ValueRepaint(before);
}

void TLXGauge::SetLXMaxValue(Longint value) {
    if (value == FLXMaxValue || value <= FLXMinValue) return;
    const Integer before = PercentDone();
    if (FLXValue > value) FLXValue = value;
    FLXMaxValue = value;
    ValueRepaint(before);
}

void TLXGauge::SetLXNumLights(Integer count) {
    if (count == FLXNumLights) return;
    FLXNumLights = count > 0 ? count : Integer(1);
    Invalidate();
}

void TLXGauge::SetLXLightOffColor(TColor color) {
    if (color == FLXLightOffColor) return;
    FLXLightOffColor = color;
    if (const TShownLayout* shown = Shown())
        InvalidateRect(LampsRect(*shown, LitCount() + 1, FLXNumLights));  // the unlit lamps only
    else
        Invalidate();
}

void TLXGauge::SetLXLightOnColor(TColor color) {
    if (color == FLXLightOnColor) return;
    FLXLightOnColor = color;
    if (const TShownLayout* shown = Shown())
        InvalidateRect(LampsRect(*shown, 1, LitCount()));  // the lit lamps only
    else
        Invalidate();
}

void TLXGauge::SetLXPercentOn(bool on) {
    if (on == FLXPercentOn) return;
    FLXPercentOn = on;
    Invalidate();
}

void TLXGauge::SetLXLightLength(Integer length) {
    if (length == FLXLightLength || length <= 0) return;
    FLXLightLength = length;
    Invalidate();
}

void TLXGauge::SetLXLightStyle(TLightStyle style) {
    if (style == FLXLightStyle) return;
    FLXLightStyle = style;
    Invalidate();
}

void TLXGauge::SetLXLightSpace(Integer space) {
    if (space == FLXLightSpace || space < 0) return;
    FLXLightSpace = space;
    Invalidate();
}

void TLXGauge::SetLXPercentSpace(Integer space) {
    if (space == FLXPercentSpace || space < 0) return;
    FLXPercentSpace = space;
    Invalidate();
}

void TLXGauge::SetLXPercentStyle(TLightStyle style) {
    if (style == FLXPercentStyle) return;
    FLXPercentStyle = style;
    Invalidate();
}

void TLXGauge::SetLXLightShape(TLightShape shape) {
    if (shape == FLXLightShape) return;
    FLXLightShape = shape;
    Invalidate();
}

void TLXGauge::SetLXOrientation(TLXOrientation orientation) {
    if (orientation == FLXOrientation || (orientation != loHorizontal && orientation != loVertical)) return;
    FLXOrientation = orientation;
    Invalidate();
}

void TLXGauge::SetLXInverted(bool inverted) {
    if (inverted == FLXInverted) return;
    FLXInverted = inverted;
    Invalidate();
}

// ---- What a change repaints --------------------------------------------------------------

void TLXGauge::Invalidate() {
    if (FMemo) FMemo->Shown.Valid = false;
    TCustomPanel::Invalidate();
}

const TLXGauge::TShownLayout* TLXGauge::Shown() const {
    if (!FMemo) return nullptr;
    const TShownLayout& shown = FMemo->Shown;
    if (!shown.Valid || !(shown.CaptionFont == FLXCaptionFont->Data()) ||
        !(shown.PercentFont == FLXPercentFont->Data()))
        return nullptr;
    return &shown;
}

TLXGauge::TPaintMemo& TLXGauge::Memo() const {
    if (!FMemo) FMemo = std::make_unique<TPaintMemo>();
    return *FMemo;
}

void TLXGauge::ReleasePaintCaches() const { FMemo.reset(); }

TRect TLXGauge::LampsRect(const TShownLayout& shown, int first, int last) const {
    first = std::max(first, 1);
    last = std::min<int>(last, FLXNumLights);
    if (first > last) return TRect{};
    const int from = std::min(SlotOfLamp(first), SlotOfLamp(last)), to = std::max(SlotOfLamp(first), SlotOfLamp(last));
    // A figure's outline passes through its vertices on the far edge of the lamp's length
    // (right in a row, bottom in a column), one pixel past it; a pixel more on each side
    // covers the snapping at device pixel ratios.
    const std::int64_t lead = shown.FirstLamp + std::int64_t(from) * shown.Step - 1;
    const std::int64_t trail = shown.FirstLamp + std::int64_t(to) * shown.Step + FLXLightLength + 2;
    if (Vertical()) return TRect{0, Clamp16(lead), Width(), Clamp16(trail)};
    return TRect{Clamp16(lead), 0, Clamp16(trail), Height()};
}

void TLXGauge::ValueRepaint(Integer before) {
    const TShownLayout* shown = Shown();
    if (!shown) {
        Invalidate();
        return;
    }
    const Integer percent = PercentDone();
    const int litBefore = LitCountOf(FLXNumLights, before), lit = LitCountOf(FLXNumLights, percent);
    const bool readOut = FLXPercentOn && percent != before;
    if (readOut) InvalidateRect(shown->ReadOut);
    if (lit != litBefore) InvalidateRect(LampsRect(*shown, std::min(lit, litBefore) + 1, std::max(lit, litBefore)));
    // The picture stays; the value a screen reader reads does not.
    if (!readOut && lit == litBefore) InvalidateRect(TRect{});
}

void TLXGauge::Change() {
    // Handlers take a 16-bit value: the low 16 bits, read as signed.
    if (FOnChange.Assigned()) FOnChange(this, Wrap16(FLXValue));
}

// ---- Layout arithmetic ------------------------------------------------------------------

Integer TLXGauge::PercentOf(Longint value, Longint min, Longint max) {
    // In 64 bits both differences are exact for any 32-bit range, and so is 100 times
    // the offset.
    const std::int64_t offset = std::int64_t(value) - min;
    const std::int64_t span = std::int64_t(max) - min;
    if (span <= 0) return 0;  // excluded by the setters; never divide by it
    return Clamp16(100 * offset / span);
}

Integer TLXGauge::LitCountOf(Integer numLights, Integer percent) {
    return Clamp16(int(numLights) * int(percent) / 100);
}

int TLXGauge::BevelInsetOf(TPanelBevel inner, TPanelBevel outer, Integer bevelWidth) {
    int inset = 0;
    if (inner != bvNone) inset += bevelWidth;
    if (outer != bvNone) inset += bevelWidth;
    return inset;
}

TLampPasses TLXGauge::LampPassesOf(TLightStyle style, std::int64_t x, int inset, Integer height, Integer length,
                                   TColor face) {
    return LampPassesOf(style, TLampRect{x, inset, x + length, std::int64_t(height) - inset}, face);
}

TLampPasses TLXGauge::LampPassesOf(TLightStyle style, const TLampRect& lamp, TColor face) {
    auto pass = [](TColor color, std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
        return TLampPass{color, Clamp16(l), Clamp16(t), Clamp16(r), Clamp16(b)};
    };
    const auto [l, t, r, b] = lamp;
    TLampPasses out;
    if (style == lsNormal) {
        out.Pass[0] = pass(face, l, t, r, b);
        out.Count = 1;
        return out;
    }
    // The face shrinks by one pixel on every side; the shadows are the face moved one
    // pixel up-left and down-right, light above for raised, below for lowered.
    const TColor upperLeft = style == lsRaised ? clWhite : clGray;
    const TColor lowerRight = style == lsRaised ? clGray : clWhite;
    out.Pass[0] = pass(upperLeft, l, t, r - 2, b - 2);
    out.Pass[1] = pass(lowerRight, l + 2, t + 2, r, b);
    out.Pass[2] = pass(face, l + 1, t + 1, r - 1, b - 1);
    out.Count = 3;
    return out;
}

TLampRect TLXGauge::LampRectAt(std::int64_t at) const {
    const int inset = BevelInset();
    if (Vertical()) return TLampRect{inset, at, std::int64_t(Width()) - inset, at + FLXLightLength};
    return TLampRect{at, inset, at + FLXLightLength, std::int64_t(Height()) - inset};
}

TLightFigure TLXGauge::LightFigureOf(TLightShape shape, Integer l, Integer t, Integer r, Integer b,
                                     TLXOrientation orientation) {
    TLightFigure f;
    int L = l, T = t, R = r, B = b;  // int: the adjusted and derived values may leave 16 bits
    const bool turned = orientation == loVertical;
    switch (shape) {
        case lspTriangle:
        case lspDownTriangle:
        case lspRightTriangle:
        case lspLeftTriangle:
        case lsp3Point:
        case lspArrow:
            // A one-pixel outline lies on its vertices, so pointed figures stop one pixel
            // short of the far edge across the lamp to stay inside it.
            --(turned ? R : B);
            break;
        default: break;
    }
    const int MX = (L + R) / 2;
    const int MY = (T + B) / 2;
    const int Y1 = (2 * B + T) / 3;
    const int Y2 = (B + 2 * T) / 3;
    auto polygon = [&f](std::initializer_list<TPoint> points) {
        f.Kind = TLightFigure::fkPolygon;
        f.Count = 0;
        for (const TPoint& p : points) f.Points[static_cast<size_t>(f.Count++)] = p;
    };
    if (turned) {
        // The row's figures turned a quarter counterclockwise. The thirds lie across the
        // lamp: X1 two thirds of the way from the left edge, X2 one third.
        const int X1 = (2 * R + L) / 3;
        const int X2 = (R + 2 * L) / 3;
        switch (shape) {
            case lspTriangle: polygon({{R, B}, {R, T}, {L, MY}}); return f;
            case lspDownTriangle: polygon({{L, B}, {L, T}, {R, MY}}); return f;
            case lspRightTriangle: polygon({{L, B}, {R, B}, {MX, T}}); return f;
            case lspLeftTriangle: polygon({{L, T}, {R, T}, {MX, B}}); return f;
            case lspDiamond: polygon({{L, MY}, {MX, T}, {R, MY}, {MX, B}}); return f;
            case lsp3Point: polygon({{R, B}, {L, MY}, {R, T}, {MX, B}, {MX, T}}); return f;
            case lspArrow: polygon({{L, MY}, {MX, T}, {R, MY}, {X1, MY}, {X1, B}, {X2, B}, {X2, MY}}); return f;
            // The same figure turned: drawn as in a row.
            case lspRectangle:
            case lspRndRectangle:
            case lspEllipse: break;
        }
    }
    switch (shape) {
        case lspRectangle:
            f.Kind = TLightFigure::fkFillRect;
            f.Rect = TRect{L, T, R, B};
            break;
        case lspRndRectangle:
            f.Kind = TLightFigure::fkRoundRect;
            f.Rect = TRect{L, T, R, B};
            break;
        case lspEllipse:
            f.Kind = TLightFigure::fkEllipse;
            f.Rect = TRect{L, T, R, B};
            break;
        case lspTriangle: polygon({{L, B}, {R, B}, {MX, T}}); break;
        case lspDownTriangle: polygon({{L, T}, {R, T}, {MX, B}}); break;
        case lspRightTriangle: polygon({{L, T}, {L, B}, {R, MY}}); break;
        case lspLeftTriangle: polygon({{R, T}, {R, B}, {L, MY}}); break;
        case lspDiamond: polygon({{MX, T}, {R, MY}, {MX, B}, {L, MY}}); break;
        case lsp3Point: polygon({{L, B}, {MX, T}, {R, B}, {L, MY}, {R, MY}}); break;
        case lspArrow: polygon({{MX, T}, {R, MY}, {MX, B}, {MX, Y1}, {L, Y1}, {L, Y2}, {MX, Y2}}); break;
    }
    return f;
}

// ---- Painting ---------------------------------------------------------------------------

void TLXGauge::DrawFigure(TCanvas& c, const TLightFigure& f) {
    switch (f.Kind) {
        case TLightFigure::fkNone: break;
        case TLightFigure::fkFillRect: c.FillRect(f.Rect); break;
        case TLightFigure::fkRoundRect: c.RoundRect(f.Rect.Left, f.Rect.Top, f.Rect.Right, f.Rect.Bottom, 7, 7); break;
        case TLightFigure::fkEllipse: c.Ellipse(f.Rect.Left, f.Rect.Top, f.Rect.Right, f.Rect.Bottom); break;
        case TLightFigure::fkPolygon:
            c.Polygon(std::span<const TPoint>(f.Points.data(), static_cast<size_t>(f.Count)));
            break;
    }
}

void TLXGauge::DrawLightShape(Integer l, Integer t, Integer r, Integer b) {
    DrawFigure(*Canvas(), LightFigureOf(FLXLightShape, l, t, r, b, FLXOrientation));
}

std::int64_t TLXGauge::TextAdvance(TCanvas& c, const String& measure, TLightStyle style, Integer space) const {
    return (style != lsNormal ? 1 : 0) + std::int64_t(Vertical() ? c.TextHeight(measure) : c.TextWidth(measure)) +
           space;
}

void TLXGauge::DrawText3D(std::int64_t& at, const String& text, const String& measure, const TFont* font,
                          TLightStyle style, Integer space) {
    TCanvas& c = *Canvas();
    c.SetFont(font);
    const std::int64_t from = at;
    if (style != lsNormal) ++at;  // the fringe takes one pixel of the run
    // Centred on the whole height of a row (the width of a column), not on the area
    // inside the bevels.
    std::int64_t x = at, y = at;
    if (Vertical())
        x = (std::int64_t(Width()) - c.TextWidth(measure)) / 2;
    else
        y = (std::int64_t(Height()) - c.TextHeight(measure)) / 2;
    if (style != lsNormal) {
        const TColor own = c.Font()->Color();
        c.Font()->SetColor(style == lsRaised ? clWhite : clGray);
        c.TextOut(Clamp16(x - 1), Clamp16(y - 1), text);
        c.Font()->SetColor(style == lsRaised ? clGray : clWhite);
        c.TextOut(Clamp16(x + 1), Clamp16(y + 1), text);
        c.Font()->SetColor(own);
    }
    c.TextOut(Clamp16(x), Clamp16(y), text);
    at = from + TextAdvance(c, measure, style, space);
}

void TLXGauge::DrawCaption(std::int64_t& x) {
    DrawText3D(x, FLXCaption, FLXCaption, FLXCaptionFont.get(), FLXCaptionStyle, FLXCaptionSpace);
}

TAccessibleInfo TLXGauge::AccessibleInfo() const {
    TAccessibleInfo info;
    info.Role = TAccessibleRole::ProgressBar;
    info.Name = FLXCaptionOn && !FLXCaption.empty() ? FLXCaption : Hint();
    info.KindName = "Gauge";
    info.HasValue = true;
    info.Value = FLXValue;
    info.Minimum = FLXMinValue;
    info.Maximum = FLXMaxValue;
    info.ValueText = IntToStr(PercentDone()) + "%";
    return info;
}

void TLXGauge::DrawPercent(std::int64_t& x, Integer percent) {
    DrawText3D(x, IntToStr(percent) + "%", FullScaleText(), FLXPercentFont.get(), FLXPercentStyle, FLXPercentSpace);
}

TRect TLXGauge::ReadOutRect(TCanvas& c, std::int64_t p0, std::int64_t p1, int widest) const {
    // As wide as its widest text (widest) and its fringes, as high as its cell and its
    // fringes, with room for glyphs that overhang their cell and for the rounding of a
    // device pixel ratio. The canvas holds the read-out's font.
    const TPoint cell = c.TextExtent(FullScaleText());
    const int lean = c.Font()->Style().Contains(fsItalic) ? cell.Y / 3 : 0;
    const int margin = 3 + lean;
    if (Vertical()) {
        // Centred on the width, as DrawText3D places it; the fringes reach one pixel
        // further on each side, and two below and to the right of a raised or lowered face.
        // Glyphs lean and overhang sideways: below the cell the margin stops at the lamps.
        const std::int64_t x = (std::int64_t(Width()) - cell.X) / 2;
        const std::int64_t bottom = p0 + cell.Y + 2;
        return TRect{Clamp16(x - 1 - margin), Clamp16(p0 - 4), Clamp16(x + std::max(cell.X, widest) + 2 + margin),
                     Clamp16(std::max(bottom, std::min(bottom + 3, p1)))};
    }
    // Centred on the control's height, as DrawText3D places it; the fringes reach one
    // pixel further on each side, and two to the right of a raised or lowered face.
    const std::int64_t y = (std::int64_t(Height()) - cell.Y) / 2;
    const std::int64_t right = p0 + std::max(cell.X, widest) + 2;
    return TRect{Clamp16(p0 - 1 - margin), Clamp16(y - 1 - margin),
                 Clamp16(std::max(right, std::min(right + margin, lean || widest > cell.X ? right + margin : p1))),
                 Clamp16(y + cell.Y + 1 + margin)};
}

void TLXGauge::PaintFace(TCanvas& c, int lit, const Integer* percent, TFaceLayout& out) {
    TCustomPanel::Paint();  // bevels and background; leaves the brush clear for the texts
    std::int64_t at = BevelInset();
    // Shaped lamps are outlined in the background colour.
    c.Pen()->SetColor(Color());
    if (FLXCaptionOn) DrawCaption(at);
    out.ReadOutX = at;
    if (FLXPercentOn) {
        const std::int64_t from = at;
        if (percent) {
            DrawPercent(at, *percent);
        } else {
            c.SetFont(FLXPercentFont.get());
            at += TextAdvance(c, FullScaleText(), FLXPercentStyle, FLXPercentSpace);
        }
        out.ReadOut = ReadOutRect(c, from, at, WidestReadOut(c));
    }
    c.Pen()->SetStyle(psSolid);

    const std::int64_t first = at;
    const std::int64_t step = std::int64_t(FLXLightLength) + FLXLightSpace;
    const int count = FLXNumLights;  // at least 1 by the setter's rule
    // Place by place along the run, whichever end the lamps light from.
    for (int slot = 0; slot < count; ++slot) {
        const std::int64_t lampAt = first + slot * step;
        if (lampAt > INT16_MAX) break;  // this and every later place lie beyond any control
        c.Pen()->SetWidth(1);
        const TLampPasses passes = LampPassesOf(FLXLightStyle, LampRectAt(lampAt),
                                                LampInSlot(slot) <= lit ? FLXLightOnColor : FLXLightOffColor);
        for (int k = 0; k < passes.Count; ++k) {
            const TLampPass& p = passes.Pass[static_cast<size_t>(k)];
            c.Brush()->SetColor(p.Color);
            DrawLightShape(p.L, p.T, p.R, p.B);
        }
    }
    out.First = first;
    out.Step = step;
    out.End = first + count * step;
}

int TLXGauge::WidestReadOut(TCanvas& c) {
    // "100%" is the widest read-out in most fonts, but not in every one: two of the widest
    // digit and the sign bound every read-out of two digits (kerning aside, which the
    // read-out's margin covers). Measured again when the font or the surface's measure
    // changes.
    const int full = c.TextWidth(FullScaleText());
    const TFontData& font = FLXPercentFont->Data();
    TWidest& widest = Memo().Widest;
    if (widest.Width >= 0 && widest.Full == full && widest.Font == font) return widest.Width;
    int digit = 0;
    for (char d = '0'; d <= '9'; ++d) digit = std::max(digit, c.TextWidth(String(1, d)));
    // In 64 bits: an absurdly large font measures near the int's limit.
    const std::int64_t two = 2 * std::int64_t(digit) + c.TextWidth("%");
    widest = {font, full, static_cast<int>(std::clamp<std::int64_t>(two, full, INT32_MAX))};
    return widest.Width;
}

void TLXGauge::MeasureLayout(TCanvas& c, TFaceLayout& out) {
    std::int64_t at = BevelInset();
    if (FLXCaptionOn) {
        c.SetFont(FLXCaptionFont.get());
        at += TextAdvance(c, FLXCaption, FLXCaptionStyle, FLXCaptionSpace);
    }
    out.ReadOutX = at;
    if (FLXPercentOn) {
        c.SetFont(FLXPercentFont.get());
        const std::int64_t from = at;
        at += TextAdvance(c, FullScaleText(), FLXPercentStyle, FLXPercentSpace);
        out.ReadOut = ReadOutRect(c, from, at, WidestReadOut(c));
    }
    out.First = at;
    out.Step = std::int64_t(FLXLightLength) + FLXLightSpace;
    out.End = at + FLXNumLights * out.Step;
}

bool TLXGauge::FaceKeyHolds() const {
    const TFaceKey& k = Memo().FaceKey;
    return k.Width == Width() && k.Height == Height() && k.BevelWidth == BevelWidth() &&
           k.BorderWidth == BorderWidth() && k.BevelInner == BevelInner() && k.BevelOuter == BevelOuter() &&
           k.BorderStyle == BorderStyle() && k.Color == Color() && k.OnColor == FLXLightOnColor &&
           k.OffColor == FLXLightOffColor && k.Shape == FLXLightShape && k.LightStyle == FLXLightStyle &&
           k.CaptionStyle == FLXCaptionStyle && k.PercentStyle == FLXPercentStyle && k.CaptionOn == FLXCaptionOn &&
           k.PercentOn == FLXPercentOn && k.Orientation == FLXOrientation && k.Inverted == FLXInverted &&
           k.NumLights == FLXNumLights && k.LightLength == FLXLightLength && k.LightSpace == FLXLightSpace &&
           k.CaptionSpace == FLXCaptionSpace && k.PercentSpace == FLXPercentSpace && k.Caption == FLXCaption &&
           k.CaptionFont == FLXCaptionFont->Data() && k.PercentFont == FLXPercentFont->Data();
}

void TLXGauge::TakeFaceKey() {
    Memo().FaceKey = TFaceKey{Width(),
                              Height(),
                              BevelWidth(),
                              BorderWidth(),
                              BevelInner(),
                              BevelOuter(),
                              BorderStyle(),
                              Color(),
                              FLXLightOnColor,
                              FLXLightOffColor,
                              FLXLightShape,
                              FLXLightStyle,
                              FLXCaptionStyle,
                              FLXPercentStyle,
                              FLXCaptionOn,
                              FLXPercentOn,
                              FLXOrientation,
                              FLXInverted,
                              FLXNumLights,
                              FLXLightLength,
                              FLXLightSpace,
                              FLXCaptionSpace,
                              FLXPercentSpace,
                              FLXCaption,
                              FLXCaptionFont->Data(),
                              FLXPercentFont->Data()};
    const TFaceKey& key = Memo().FaceKey;
    // Equal faces are given the same id, so that surfaces showing equal gauges can share
    // what they keep of the face; an id never names two faces. The faces named last are
    // remembered: one named again after them is given a new id.
    struct TNamed {
        TFaceKey Key;
        std::uint64_t Id = 0;
    };
    static auto* const named = new std::array<TNamed, 16>;  // never freed: gauges may outlive statics
    static std::size_t next = 0;
    static std::uint64_t last = 0;
    for (const TNamed& n : *named)
        if (n.Id && n.Key == key) {
            Memo().FaceId = n.Id;
            return;
        }
    (*named)[next] = TNamed{key, ++last};
    next = (next + 1) % named->size();
    Memo().FaceId = last;
}

void TLXGauge::DrawComposedReadOut(Integer percent) {
    Canvas()->Brush()->SetStyle(bsClear);  // as the panel's paint leaves it for the texts
    std::int64_t x = Memo().Composed.Layout.ReadOutX;
    DrawText3D(x, IntToStr(percent) + "%", FullScaleText(), FLXPercentFont.get(), FLXPercentStyle, FLXPercentSpace);
}

bool TLXGauge::PaintComposed(TCanvas& c, Integer percent, int lit, TFaceLayout& out) {
    TDrawSurface* own = c.Surface();
    if (!own) return false;
    // Where the pieces meet, every lamp's ink must lie on its own side: a fill stays inside
    // its rectangle, a figure's outline reaches a pixel past it (more at a device pixel
    // ratio).
    if (FLXLightShape != lspRectangle && FLXLightSpace < 2) return false;
    // The read-out is drawn over the lamps here, beneath them in a paint: its ink must not
    // reach them.
    if (FLXPercentOn && (FLXPercentSpace < 2 || FLXPercentFont->Style().Contains(fsItalic))) return false;
    TPaintMemo& memo = Memo();  // kept through the paint: paint memory is let go between paints
    if (!memo.FaceId || !FaceKeyHolds()) TakeFaceKey();
    // Captures no more than a std::function holds without allocating.
    const auto face = [this](int litCount) {
        return [this, litCount](TDrawSurface& piece) {
            Memo().Composed.Surface = nullptr;  // drawn anew: measured anew
            TCanvas& canvas = *Canvas();
            TDrawSurface* const was = canvas.Surface();
            TFaceLayout ignored;
            canvas.SetSurface(&piece);
            PaintFace(canvas, litCount, nullptr, ignored);
            canvas.SetSurface(was);
        };
    };
    // A surface that keeps no pictures says so before anything is drawn or measured.
    if (!own->KeepPiece(memo.FaceId, 0, face(0)) || !own->KeepPiece(memo.FaceId, 1, face(FLXNumLights))) return false;
    if (memo.Composed.Surface != own || memo.Composed.FaceId != memo.FaceId) {
        MeasureLayout(c, memo.Composed.Layout);
        memo.Composed.Surface = own;
        memo.Composed.FaceId = memo.FaceId;
        memo.Composed.Percent = -1;
    }
    out = memo.Composed.Layout;
    if (out.End > INT16_MAX) return false;  // lamps beyond the coordinate range are left out
    if (FLXPercentOn && memo.Composed.Percent != percent) {
        c.SetFont(FLXPercentFont.get());
        memo.Composed.ReadOutFits = c.TextWidth(IntToStr(percent) + "%") <= c.TextWidth(FullScaleText());
        memo.Composed.Percent = percent;
    }
    if (FLXPercentOn && !memo.Composed.ReadOutFits) return false;
    // The read-out drawn into the faces, where both look alike, comes along with the copies.
    const auto readOut = [this, percent](TDrawSurface& on) {
        TCanvas& canvas = *Canvas();
        TDrawSurface* const was = canvas.Surface();
        canvas.SetSurface(&on);
        DrawComposedReadOut(percent);
        canvas.SetSurface(was);
    };
    const bool readOutKept =
        FLXPercentOn && own->KeepOverlay(static_cast<std::uint64_t>(percent), out.ReadOut, readOut);
    // Lit lamps from the lit face, the rest from the unlit one, split where the lit lamps
    // meet the unlit ones along the run (columns of a row, rows of a column): before the
    // first unlit lamp, or where lamp 1 comes last, before the first lit one. The texts and
    // the panel look the same in both faces.
    constexpr long long kAll = 1LL << 40;
    const int before = LampsReversed() ? FLXNumLights - lit : lit;  // the lamps before the split
    const long long split = before >= FLXNumLights ? kAll : before <= 0 ? -kAll : out.First + before * out.Step;
    const int ahead = LampsReversed() ? 0 : 1, behind = 1 - ahead;  // the faces before and after it
    const auto copy = [own, this](int piece, long long from, long long to) {
        if (Vertical())
            own->CopyPieceRows(piece, from, to);
        else
            own->CopyPiece(piece, from, to);
    };
    if (split > -kAll) copy(ahead, -kAll, split);
    if (split < kAll) copy(behind, split, kAll);
    if (FLXPercentOn && !readOutKept) DrawComposedReadOut(percent);
    return true;
}

void TLXGauge::Paint() {
    // The gauge shows its own caption only.
    if (!Caption().empty()) SetCaption(String());
    TCanvas& c = *Canvas();
    const Integer percent = PercentDone();
    const Integer lit = LitCountOf(FLXNumLights, percent);
    TFaceLayout layout;
    if (!PaintComposed(c, percent, lit, layout)) PaintFace(c, lit, &percent, layout);

    // The far edge of the last lamp ends inset pixels before the control's edge (as
    // ContentLength measures it).
    const Integer length = Clamp16(layout.End - FLXLightSpace + BevelInset());
    if (Vertical()) {
        if (length != Height()) SetHeight(length);
    } else if (length != Width()) {
        SetWidth(length);
    }
    // Remembered only for the control's own surface: that is what is on screen.
    if (!DrawSurface()) {
        TShownLayout& shown = Memo().Shown;
        shown.Valid = true;
        shown.ReadOut = layout.ReadOut;
        shown.FirstLamp = layout.First;
        shown.Step = layout.Step;
        shown.CaptionFont = FLXCaptionFont->Data();
        shown.PercentFont = FLXPercentFont->Data();
    }
}

Integer TLXGauge::ContentLength(TCanvas& measure) const {
    const int inset = BevelInset();
    std::int64_t at = inset;
    // As DrawText3D advances the cursor: the fringe's pixel, the text, the gap after it.
    if (FLXCaptionOn) {
        measure.SetFont(FLXCaptionFont.get());
        at += TextAdvance(measure, FLXCaption, FLXCaptionStyle, FLXCaptionSpace);
    }
    if (FLXPercentOn) {
        measure.SetFont(FLXPercentFont.get());
        at += TextAdvance(measure, FullScaleText(), FLXPercentStyle, FLXPercentSpace);
    }
    // The far edge of the last lamp ends inset pixels before the control's edge.
    const std::int64_t end = at + std::int64_t(FLXNumLights) * (std::int64_t(FLXLightLength) + FLXLightSpace);
    return Clamp16(end - FLXLightSpace + inset);
}

}  // namespace lx
