// SPDX-License-Identifier: MIT
#include "Lxgauge.h"

#include <algorithm>

#include "platform/kit/SysUtils.h"

using namespace vcl;

namespace lx {

namespace {

// The read-out is measured on its widest text, so the lamps stay put as the value moves.
const String& FullScaleText() {
    static const String text = "100%";
    return text;
}

// The read-out's cell, from the cursor before it (x0) to at most the first lamp (x1): as
// wide as its widest text (widest) and its fringes, as high as its cell and its fringes,
// with room for glyphs that overhang their cell and for the rounding of a device pixel
// ratio. The canvas holds the read-out's font.
TRect ReadOutRect(TCanvas& c, std::int64_t x0, std::int64_t x1, Integer height, int widest) {
    const TPoint cell = c.TextExtent(FullScaleText());
    const int lean = c.Font()->Style().Contains(fsItalic) ? cell.Y / 3 : 0;
    const int margin = 3 + lean;
    // Centred on the control's height, as DrawText3D places it; the fringes reach one
    // pixel further on each side, and two to the right of a raised or lowered face.
    const std::int64_t y = (std::int64_t(height) - cell.Y) / 2;
    const std::int64_t right = x0 + std::max(cell.X, widest) + 2;
    return TRect{Clamp16(x0 - 1 - margin), Clamp16(y - 1 - margin),
                 Clamp16(std::max(right, std::min(right + margin, lean || widest > cell.X ? right + margin : x1))),
                 Clamp16(y + cell.Y + 1 + margin)};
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
    if (Shown())
        InvalidateRect(LampsRect(LitCount() + 1, FLXNumLights));  // the unlit lamps only
    else
        Invalidate();
}

void TLXGauge::SetLXLightOnColor(TColor color) {
    if (color == FLXLightOnColor) return;
    FLXLightOnColor = color;
    if (Shown())
        InvalidateRect(LampsRect(1, LitCount()));  // the lit lamps only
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

// ---- What a change repaints --------------------------------------------------------------

void TLXGauge::Invalidate() {
    FShown.Valid = false;
    TCustomPanel::Invalidate();
}

const TLXGauge::TShownLayout* TLXGauge::Shown() const {
    if (!FShown.Valid || !(FShown.CaptionFont == FLXCaptionFont->Data()) ||
        !(FShown.PercentFont == FLXPercentFont->Data()))
        return nullptr;
    return &FShown;
}

TRect TLXGauge::LampsRect(int first, int last) const {
    first = std::max(first, 1);
    last = std::min<int>(last, FLXNumLights);
    if (first > last) return TRect{};
    // A figure's outline passes through its right-hand vertices, one pixel past the
    // lamp's length; a pixel more on each side covers the snapping at device pixel ratios.
    const std::int64_t left = FShown.FirstLamp + std::int64_t(first - 1) * FShown.Step - 1;
    const std::int64_t right = FShown.FirstLamp + std::int64_t(last - 1) * FShown.Step + FLXLightLength + 2;
    return TRect{Clamp16(left), 0, Clamp16(right), Height()};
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
    if (lit != litBefore) InvalidateRect(LampsRect(std::min(lit, litBefore) + 1, std::max(lit, litBefore)));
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
    const std::int64_t top = inset;
    const std::int64_t bottom = std::int64_t(height) - inset;
    const std::int64_t right = x + length;
    auto pass = [](TColor color, std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
        return TLampPass{color, Clamp16(l), Clamp16(t), Clamp16(r), Clamp16(b)};
    };
    TLampPasses out;
    if (style == lsNormal) {
        out.Pass[0] = pass(face, x, top, right, bottom);
        out.Count = 1;
        return out;
    }
    // The face shrinks by one pixel on every side; the shadows are the face moved one
    // pixel up-left and down-right, light above for raised, below for lowered.
    const TColor upperLeft = style == lsRaised ? clWhite : clGray;
    const TColor lowerRight = style == lsRaised ? clGray : clWhite;
    out.Pass[0] = pass(upperLeft, x, top, right - 2, bottom - 2);
    out.Pass[1] = pass(lowerRight, x + 2, top + 2, right, bottom);
    out.Pass[2] = pass(face, x + 1, top + 1, right - 1, bottom - 1);
    out.Count = 3;
    return out;
}

TLightFigure TLXGauge::LightFigureOf(TLightShape shape, Integer l, Integer t, Integer r, Integer b) {
    TLightFigure f;
    int L = l, T = t, R = r, B = b;  // int: the adjusted and derived values may leave 16 bits
    switch (shape) {
        case lspTriangle:
        case lspDownTriangle:
        case lspRightTriangle:
        case lspLeftTriangle:
        case lsp3Point:
        case lspArrow:
            // A one-pixel outline lies on its vertices, so pointed figures stop one row
            // higher to stay inside the lamp.
            --B;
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
    DrawFigure(*Canvas(), LightFigureOf(FLXLightShape, l, t, r, b));
}

void TLXGauge::DrawText3D(std::int64_t& x, const String& text, const String& measure, const TFont* font,
                          TLightStyle style, Integer space) {
    TCanvas& c = *Canvas();
    c.SetFont(font);
    // Centred on the whole height, not on the area inside the bevels.
    const std::int64_t y = (std::int64_t(Height()) - c.TextHeight(measure)) / 2;
    if (style != lsNormal) {
        ++x;  // the fringe takes one pixel of the row
        const TColor own = c.Font()->Color();
        c.Font()->SetColor(style == lsRaised ? clWhite : clGray);
        c.TextOut(Clamp16(x - 1), Clamp16(y - 1), text);
        c.Font()->SetColor(style == lsRaised ? clGray : clWhite);
        c.TextOut(Clamp16(x + 1), Clamp16(y + 1), text);
        c.Font()->SetColor(own);
    }
    c.TextOut(Clamp16(x), Clamp16(y), text);
    x += std::int64_t(c.TextWidth(measure)) + space;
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

void TLXGauge::PaintFace(TCanvas& c, int lit, const Integer* percent, TFaceLayout& out) {
    TCustomPanel::Paint();  // bevels and background; leaves the brush clear for the texts
    const int inset = BevelInset();
    std::int64_t x = inset;
    // Shaped lamps are outlined in the background colour.
    c.Pen()->SetColor(Color());
    if (FLXCaptionOn) DrawCaption(x);
    out.ReadOutX = x;
    if (FLXPercentOn) {
        const std::int64_t x0 = x;
        if (percent) {
            DrawPercent(x, *percent);
        } else {
            c.SetFont(FLXPercentFont.get());
            x += (FLXPercentStyle != lsNormal ? 1 : 0) + std::int64_t(c.TextWidth(FullScaleText())) + FLXPercentSpace;
        }
        out.ReadOut = ReadOutRect(c, x0, x, Height(), WidestReadOut(c));
    }
    c.Pen()->SetStyle(psSolid);

    const std::int64_t first = x;
    const std::int64_t step = std::int64_t(FLXLightLength) + FLXLightSpace;
    const int count = FLXNumLights;  // at least 1 by the setter's rule
    for (int i = 1; i <= count; ++i) {
        const std::int64_t lampX = first + (i - 1) * step;
        if (lampX > INT16_MAX) break;  // this and every later lamp lie beyond any control
        c.Pen()->SetWidth(1);
        const TLampPasses passes = LampPassesOf(FLXLightStyle, lampX, inset, Height(), FLXLightLength,
                                                i <= lit ? FLXLightOnColor : FLXLightOffColor);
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
    if (FWidest.Width >= 0 && FWidest.Full == full && FWidest.Font == font) return FWidest.Width;
    int digit = 0;
    for (char d = '0'; d <= '9'; ++d) digit = std::max(digit, c.TextWidth(String(1, d)));
    // In 64 bits: an absurdly large font measures near the int's limit.
    const std::int64_t two = 2 * std::int64_t(digit) + c.TextWidth("%");
    FWidest = {font, full, static_cast<int>(std::clamp<std::int64_t>(two, full, INT32_MAX))};
    return FWidest.Width;
}

void TLXGauge::MeasureLayout(TCanvas& c, TFaceLayout& out) {
    std::int64_t x = BevelInset();
    if (FLXCaptionOn) {
        c.SetFont(FLXCaptionFont.get());
        x += (FLXCaptionStyle != lsNormal ? 1 : 0) + std::int64_t(c.TextWidth(FLXCaption)) + FLXCaptionSpace;
    }
    out.ReadOutX = x;
    if (FLXPercentOn) {
        c.SetFont(FLXPercentFont.get());
        const std::int64_t x0 = x;
        x += (FLXPercentStyle != lsNormal ? 1 : 0) + std::int64_t(c.TextWidth(FullScaleText())) + FLXPercentSpace;
        out.ReadOut = ReadOutRect(c, x0, x, Height(), WidestReadOut(c));
    }
    out.First = x;
    out.Step = std::int64_t(FLXLightLength) + FLXLightSpace;
    out.End = x + FLXNumLights * out.Step;
}

bool TLXGauge::FaceKeyHolds() const {
    const TFaceKey& k = FFaceKey;
    return k.Width == Width() && k.Height == Height() && k.BevelWidth == BevelWidth() &&
           k.BorderWidth == BorderWidth() && k.BevelInner == BevelInner() && k.BevelOuter == BevelOuter() &&
           k.BorderStyle == BorderStyle() && k.Color == Color() && k.OnColor == FLXLightOnColor &&
           k.OffColor == FLXLightOffColor && k.Shape == FLXLightShape && k.LightStyle == FLXLightStyle &&
           k.CaptionStyle == FLXCaptionStyle && k.PercentStyle == FLXPercentStyle && k.CaptionOn == FLXCaptionOn &&
           k.PercentOn == FLXPercentOn && k.NumLights == FLXNumLights && k.LightLength == FLXLightLength &&
           k.LightSpace == FLXLightSpace && k.CaptionSpace == FLXCaptionSpace && k.PercentSpace == FLXPercentSpace &&
           k.Caption == FLXCaption && k.CaptionFont == FLXCaptionFont->Data() &&
           k.PercentFont == FLXPercentFont->Data();
}

void TLXGauge::TakeFaceKey() {
    FFaceKey = TFaceKey{Width(),         Height(),         BevelWidth(),           BorderWidth(),
                        BevelInner(),    BevelOuter(),     BorderStyle(),          Color(),
                        FLXLightOnColor, FLXLightOffColor, FLXLightShape,          FLXLightStyle,
                        FLXCaptionStyle, FLXPercentStyle,  FLXCaptionOn,           FLXPercentOn,
                        FLXNumLights,    FLXLightLength,   FLXLightSpace,          FLXCaptionSpace,
                        FLXPercentSpace, FLXCaption,       FLXCaptionFont->Data(), FLXPercentFont->Data()};
    static std::uint64_t last = 0;
    FFaceId = ++last;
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
    if (!FFaceId || !FaceKeyHolds()) TakeFaceKey();
    const auto face = [this, &c, own](int litCount) {
        return [this, &c, own, litCount](TDrawSurface& piece) {
            TFaceLayout ignored;
            c.SetSurface(&piece);
            PaintFace(c, litCount, nullptr, ignored);
            c.SetSurface(own);
        };
    };
    // A surface that keeps no pictures says so before anything is drawn or measured.
    if (!own->KeepPiece(FFaceId, 0, face(0)) || !own->KeepPiece(FFaceId, 1, face(FLXNumLights))) return false;
    MeasureLayout(c, out);
    if (out.End > INT16_MAX) return false;  // lamps beyond the coordinate range are left out
    String readOut;
    if (FLXPercentOn) {
        readOut = IntToStr(percent) + "%";
        c.SetFont(FLXPercentFont.get());
        if (c.TextWidth(readOut) > c.TextWidth(FullScaleText())) return false;
    }
    // Lit lamps from the lit face, the rest from the unlit one, split at the first unlit lamp.
    constexpr long long kAll = 1LL << 40;
    const long long split = lit >= FLXNumLights ? kAll : out.First + lit * out.Step;
    if (lit > 0) own->CopyPiece(1, -kAll, split);
    if (split < kAll) own->CopyPiece(0, lit > 0 ? split : -kAll, kAll);
    if (FLXPercentOn) {
        c.Brush()->SetStyle(bsClear);  // as the panel's paint leaves it for the texts
        std::int64_t x = out.ReadOutX;
        DrawText3D(x, readOut, FullScaleText(), FLXPercentFont.get(), FLXPercentStyle, FLXPercentSpace);
    }
    return true;
}

void TLXGauge::Paint() {
    // The gauge shows its own caption only.
    SetCaption(String());
    TCanvas& c = *Canvas();
    const Integer percent = PercentDone();
    const Integer lit = LitCountOf(FLXNumLights, percent);
    TFaceLayout layout;
    if (!PaintComposed(c, percent, lit, layout)) PaintFace(c, lit, &percent, layout);

    // The right edge of the last lamp ends inset pixels before the control's edge (as
    // ContentWidth measures it).
    const Integer newWidth = Clamp16(layout.End - FLXLightSpace + BevelInset());
    if (newWidth != Width()) SetWidth(newWidth);
    // Remembered only for the control's own surface: that is what is on screen.
    if (!DrawSurface()) {
        FShown.Valid = true;
        FShown.ReadOut = layout.ReadOut;
        FShown.FirstLamp = layout.First;
        FShown.Step = layout.Step;
        FShown.CaptionFont = FLXCaptionFont->Data();
        FShown.PercentFont = FLXPercentFont->Data();
    }
}

Integer TLXGauge::ContentWidth(TCanvas& measure) const {
    const int inset = BevelInset();
    std::int64_t x = inset;
    // As DrawText3D advances the cursor: the fringe's pixel, the text, the gap after it.
    auto text = [&](const String& shown, const TFont* font, TLightStyle style, Integer space) {
        measure.SetFont(font);
        if (style != lsNormal) ++x;
        x += std::int64_t(measure.TextWidth(shown)) + space;
    };
    if (FLXCaptionOn) text(FLXCaption, FLXCaptionFont.get(), FLXCaptionStyle, FLXCaptionSpace);
    if (FLXPercentOn) text(FullScaleText(), FLXPercentFont.get(), FLXPercentStyle, FLXPercentSpace);
    // The right edge of the last lamp ends inset pixels before the control's edge.
    const std::int64_t end = x + std::int64_t(FLXNumLights) * (std::int64_t(FLXLightLength) + FLXLightSpace);
    return Clamp16(end - FLXLightSpace + inset);
}

}  // namespace lx
