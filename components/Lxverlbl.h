// SPDX-License-Identifier: MIT
// TLXVertLabel: a label that draws its caption forwards, backwards, or as a column of
// upright characters reading downwards or upwards, with an optional drop shadow and an
// optional one-pixel raised or lowered embossing, and that sizes itself to its text at
// the end of every paint.
//
// A "character" is an extended grapheme cluster (vcl::Characters): accented letters,
// decomposed ones, Indic syllables and emoji sequences are reversed and stacked whole,
// and the characters drawn are exactly the caption's, in reverse order for drBackward
// and drUp.
//
// Sizes beyond the 16-bit range: the label's Width and Height are 16-bit. A column
// whose height (characters x TextHeight + 5) or a size whose 1.3-fold measure exceeds
// 32767 is given 32767, never a wrapped value; characters that would start below that
// are not drawn, since no control can show them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/kit/Controls.h"

namespace lx {

enum TLXDirection : vcl::Byte { drForward, drBackward, drUp, drDown };
enum TLXShadowDirection : vcl::Byte { sdRight, sdLeft };
enum TLX3DEffect : vcl::Byte { efNormal, efRaised, efLowered };

class TLXVertLabel : public vcl::TCustomLabel {
public:
    VCL_CONTROL_CLASS(TLXVertLabel, vcl::TCustomLabel)
    // Ends transparent, 65 x 17, with AutoSize True (the base label's) and the defaults
    // below; nothing is drawn or sized before the first paint.
    explicit TLXVertLabel(vcl::TComponent* owner);
    ~TLXVertLabel() override;
    vcl::String ClassName() const override { return "TLXVertLabel"; }

    // Kept for the designer's information; nothing reads it. Capped at 255 characters.
    const vcl::String& About() const { return FAbout; }
    void SetAbout(const vcl::String& v);

    // Each setter returns at once on an equal value, and repaints only when what the
    // label draws changes (see ShadowShows).
    TLXDirection LXDirection() const { return FLXDirection; }
    void SetLXDirection(TLXDirection v);
    // Pixels taken off each step from one character of a column to the next; negative
    // values spread the characters.
    vcl::Integer LXSqueeze() const { return FLXSqueeze; }
    void SetLXSqueeze(vcl::Integer v);
    bool LXShadow() const { return FLXShadow; }
    void SetLXShadow(bool v);
    // Right (left with sdLeft) and down; negative values are used as they are.
    vcl::Integer LXShadowOffset() const { return FLXShadowOffset; }
    void SetLXShadowOffset(vcl::Integer v);
    vcl::TColor LXShadowColor() const { return FLXShadowColor; }
    void SetLXShadowColor(vcl::TColor v);
    TLX3DEffect LX3DEffect() const { return FLX3DEffect; }
    void SetLX3DEffect(TLX3DEffect v);
    TLXShadowDirection LXShadowDirection() const { return FLXShadowDirection; }
    void SetLXShadowDirection(TLXShadowDirection v);

    // The size the label gives itself at the end of a paint, its caption measured in its
    // font on measure (nothing drawn): pure size arithmetic, for a host to ask without
    // painting.
    vcl::TPoint TextSize(vcl::TCanvas& measure) const;

    // A label whose text is the caption in reading order, whichever way it is drawn
    // (backwards or stacked characters are read as the caption says them).
    vcl::TAccessibleInfo AccessibleInfo() const override;

protected:
    // Shadow, black and white embossing, face, then the label's own size. Never fills
    // the client area; on an opaque label the first pass fills its text cells.
    void Paint() override;
    // A transparent label's colour shows nowhere: it asks for no repaint.
    void ColorChanged() override;

private:
    // The setters repaint only where the picture changes: without a caption nothing is
    // drawn, the shadow's offset and colour show only with the shadow, the squeeze only in
    // a column of characters.
    bool ShadowShows() const;
    bool Stacked() const { return FLXDirection == drUp || FLXDirection == drDown; }
    // Fills the client area with Color at once, on an opaque label only. Without a
    // parent window the platform raises its error.
    void EraseClientArea();
    // Draws the characters once, in the order given, displaced by offset (the horizontal
    // part mirrored by sdLeft).
    void DrawPass(vcl::Integer offset, const std::vector<std::string_view>& chars);
    // charCount: the caption's characters, the ones just drawn.
    void SizeToText(std::size_t charCount);
    vcl::TPoint SizeOf(vcl::TCanvas& measure, std::size_t charCount) const;

    TLXDirection FLXDirection = drForward;
    vcl::Integer FLXSqueeze = 2;
    bool FLXShadow = false;
    vcl::Integer FLXShadowOffset = 3;
    vcl::TColor FLXShadowColor = vcl::clGray;
    vcl::String FAbout;
    TLX3DEffect FLX3DEffect = efNormal;
    TLXShadowDirection FLXShadowDirection = sdRight;
};

}  // namespace lx
