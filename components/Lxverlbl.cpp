// SPDX-License-Identifier: MIT
#include "Lxverlbl.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

#include "Factor13.h"
#include "platform/kit/SysUtils.h"

using namespace vcl;

namespace lx {

TLXVertLabel::TLXVertLabel(TComponent* owner) : TCustomLabel(owner) {
    // The own fields already hold their defaults; only the base's opacity changes.
    SetTransparent(true);
}

TLXVertLabel::~TLXVertLabel() = default;

void TLXVertLabel::SetAbout(const String& v) { FAbout = ShortString(v); }

void TLXVertLabel::SetLXDirection(TLXDirection v) {
    if (v == FLXDirection) return;
    FLXDirection = v;
    // Every direction lays the label out anew and gives it another size, even without a
    // caption.
    EraseClientArea();
    Invalidate();
}

void TLXVertLabel::SetLXSqueeze(Integer v) {
    if (v == FLXSqueeze) return;
    FLXSqueeze = v;
    if (!Stacked() || Caption().empty()) return;  // only a column of characters is squeezed
    EraseClientArea();
    Invalidate();
}

void TLXVertLabel::SetLXShadow(bool v) {
    if (v == FLXShadow) return;
    FLXShadow = v;
    if (!Caption().empty()) Invalidate();
}

void TLXVertLabel::SetLXShadowOffset(Integer v) {
    if (v == FLXShadowOffset) return;
    FLXShadowOffset = v;
    if (ShadowShows()) Invalidate();
}

void TLXVertLabel::SetLXShadowColor(TColor v) {
    if (v == FLXShadowColor) return;
    FLXShadowColor = v;
    if (ShadowShows()) Invalidate();
}

void TLXVertLabel::SetLX3DEffect(TLX3DEffect v) {
    if (v == FLX3DEffect) return;
    FLX3DEffect = v;
    if (!Caption().empty()) Invalidate();
}

void TLXVertLabel::SetLXShadowDirection(TLXShadowDirection v) {
    if (v == FLXShadowDirection) return;
    FLXShadowDirection = v;
    // It mirrors the passes drawn beside the face: a shadow off it, the embossing.
    const bool mirrored = (ShadowShows() && FLXShadowOffset != 0) || FLX3DEffect != efNormal;
    if (mirrored && !Caption().empty()) Invalidate();
}

bool TLXVertLabel::ShadowShows() const { return FLXShadow && !Caption().empty(); }

void TLXVertLabel::ColorChanged() {
    // A transparent label draws nothing in its colour.
    if (!Transparent()) return TCustomLabel::ColorChanged();
    if (Peer()) Peer()->SyncColor();
}

void TLXVertLabel::EraseClientArea() {
    // An opaque label keeps what it drew before; a new layout would leave the old one
    // showing around the new text.
    if (Transparent()) return;
    TCanvas& c = *Canvas();
    c.Brush()->SetColor(Color());
    c.Brush()->SetStyle(bsSolid);
    c.FillRect(ClientRect());
}

void TLXVertLabel::Paint() {
    TCanvas& c = *Canvas();
    // The caption's own characters, once: every pass draws them and the size counts them,
    // so what is drawn and what is measured cannot differ. drBackward and drUp take them
    // in reverse order; a reversed string is never split again, since it does not always
    // split into the same characters.
    std::vector<std::string_view> ordered = Characters(Caption());
    if (FLXDirection == drBackward || FLXDirection == drUp) std::reverse(ordered.begin(), ordered.end());
    c.SetFont(Font());
    c.Brush()->SetStyle(bsClear);
    if (!Transparent()) {
        c.Brush()->SetColor(Color());
        c.Brush()->SetStyle(bsSolid);
    }
    const TColor faceColor = c.Font()->Color();
    // Only the first pass drawn fills its text cells on an opaque label; later passes
    // must not paint over the ones beneath them.
    if (FLXShadow) {
        c.Font()->SetColor(FLXShadowColor);
        DrawPass(FLXShadowOffset, ordered);
        c.Brush()->SetStyle(bsClear);
    }
    if (FLX3DEffect != efNormal) {
        const Integer d = FLX3DEffect == efRaised ? 1 : -1;
        c.Font()->SetColor(clBlack);
        DrawPass(d, ordered);
        c.Brush()->SetStyle(bsClear);
        c.Font()->SetColor(clWhite);
        DrawPass(static_cast<Integer>(-d), ordered);
    }
    c.Font()->SetColor(faceColor);
    DrawPass(0, ordered);
    SizeToText(ordered.size());
}

void TLXVertLabel::DrawPass(Integer offset, const std::vector<std::string_view>& chars) {
    TCanvas& c = *Canvas();
    const int dx = FLXShadowDirection == sdLeft ? -int(offset) : int(offset);
    if (FLXDirection == drForward || FLXDirection == drBackward) {
        if (FLXDirection == drForward) {
            c.TextOut(1 + dx, 1 + offset, Caption());
            return;
        }
        String line;
        line.reserve(Caption().size());
        for (std::string_view ch : chars) line += ch;
        c.TextOut(1 + dx, 1 + offset, line);
        return;
    }
    // Each character is centred in a column as wide as a "W" starting at x = 0; the two
    // halves are truncated separately.
    const int halfColumn = c.TextWidth("W") / 2;
    long long y = 1;  // wider than 16 bits, so that a long column cannot wrap to the top
    String ch;
    for (std::string_view view : chars) {
        ch.assign(view);
        const long long top = y + offset;
        if (top >= INT_MIN && top <= INT16_MAX) {  // anything lower lies outside every control
            const int x = halfColumn - c.TextWidth(ch) / 2;
            c.TextOut(x + dx, static_cast<int>(top), ch);
        }
        y += c.TextHeight(ch) - FLXSqueeze;
    }
}

void TLXVertLabel::SizeToText(std::size_t charCount) {
    // SizeOf keeps both inside the Integer range.
    const TPoint size = SizeOf(*Canvas(), charCount);
    SetWidth(static_cast<Integer>(size.X));
    SetHeight(static_cast<Integer>(size.Y));
}

TPoint TLXVertLabel::SizeOf(TCanvas& c, std::size_t charCount) const {
    const String& caption = Caption();
    if (FLXDirection == drUp || FLXDirection == drDown)
        return {Clamp16(Factor13(c.TextWidth("W"))),
                Clamp16(static_cast<long long>(charCount) * c.TextHeight(caption) + 5)};
    return {Clamp16(Factor13(c.TextWidth(caption))), Clamp16(Factor13(c.TextHeight(caption)))};
}

TPoint TLXVertLabel::TextSize(TCanvas& measure) const {
    measure.SetFont(Font());
    return SizeOf(measure, Characters(Caption()).size());
}

vcl::TAccessibleInfo TLXVertLabel::AccessibleInfo() const {
    vcl::TAccessibleInfo info;
    info.Role = vcl::TAccessibleRole::Label;
    info.Text = Caption();
    info.Name = info.Text;
    return info;
}

}  // namespace lx
