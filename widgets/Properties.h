// SPDX-License-Identifier: MIT
// The controls' Qt properties, declared once for every face: the widgets
// (LXGaugeWidget, LXVertLabelWidget), the Qt Quick items (LXGauge, LXVertLabel) and the
// Python bindings (lxgauge). Plain macros, with no include, so that the build can run
// the preprocessor over them alone to write the Python module's declarations
// (python/SipFaces.h).
//
// A property row:
//   X(kind, name, Type, pass, getter, setter, reset, notify, default, model, doc)
//  - kind: MAP (the faces' getter and setter are generated from `model`, see
//    widgets/Faces.h), RW (written by hand in each face), RWR (by hand, with a reset),
//    RO (read only, by hand);
//  - name: the Q_PROPERTY's name; Type: its type as the faces' headers spell it (a
//    face's own enum by its unqualified name); pass: VAL or REF (setters and signals
//    take a const reference);
//  - getter, setter, reset, notify: the members' names (`_` where a kind has none);
//  - default: the value a new face reads, as an expression in the face class F, or
//    lxw::Followed{} for a value that follows the palette or the font (the faces then
//    agree with each other);
//  - model: for MAP, (control getter, what a change needs: Resize or Repaint); the
//    setter is `Set` and the getter's name, and the value goes through ToModel/FromModel
//    (widgets/Faces.h): 16-bit clamp for ints, the enum tables below, an invalid colour
//    refused. `()` for the other kinds;
//  - doc: the rule in one line.
// The order is the faces' Q_PROPERTY order: ranges before the values inside them.
//
// The faces' headers spell each row out as Q_PROPERTY, getter, setter and signal (moc
// reads no macros in Q_PROPERTY); the build checks them against these rows (a MAP row's
// members are defined from it, the others are static_assert'ed in widgets/Faces.h), and
// tests/quick/QuickFacesTest.cpp and tests/python/installed_gauge.py check every face's
// property list, types, resets, signals and defaults against the rows.
#pragma once

// ---- LXGaugeWidget, LXGauge ----------------------------------------------------------------

// Enumeration values, face name and control value, in the faces' order.
#define LX_LIGHT_SHAPES(V) \
    V(Rectangle, lx::lspRectangle) \
    V(RoundRectangle, lx::lspRndRectangle) \
    V(Ellipse, lx::lspEllipse) \
    V(Triangle, lx::lspTriangle) \
    V(DownTriangle, lx::lspDownTriangle) \
    V(RightTriangle, lx::lspRightTriangle) \
    V(LeftTriangle, lx::lspLeftTriangle) \
    V(Diamond, lx::lspDiamond) \
    V(ThreePoint, lx::lsp3Point) \
    V(Arrow, lx::lspArrow)
#define LX_LIGHT_STYLES(V) V(Raised, lx::lsRaised) V(Lowered, lx::lsLowered) V(Flat, lx::lsNormal)
#define LX_BEVELS(V) V(NoBevel, vcl::bvNone) V(LoweredBevel, vcl::bvLowered) V(RaisedBevel, vcl::bvRaised)

// E(face enum, control enum, values)
#define LX_GAUGE_ENUMS(E) \
    E(LightShape, lx::TLightShape, LX_LIGHT_SHAPES) \
    E(LightStyle, lx::TLightStyle, LX_LIGHT_STYLES) \
    E(Bevel, vcl::TPanelBevel, LX_BEVELS)

// clang-format off
#define LX_GAUGE_PROPERTIES(X) \
    X(RW,  minimum,         int,        VAL, minimum,          setMinimum,         _,                    minimumChanged,         0,                   (_, _), "The value shown as 0 %; one at or above the maximum takes the maximum to minimum + 1.") \
    X(RW,  maximum,         int,        VAL, maximum,          setMaximum,         _,                    maximumChanged,         100,                 (_, _), "The value shown as 100 %; one at or below the minimum takes the minimum to maximum - 1.") \
    X(RW,  value,           int,        VAL, value,            setValue,           _,                    valueChanged,           0,                   (_, _), "Clamped into minimum..maximum; valueChanged carries the full 32-bit value.") \
    X(RO,  text,            QString,    REF, text,             _,                  _,                    _,                      QStringLiteral("0%"), (_, _), "The read-out: the whole percentage done and \"%\".") \
    X(MAP, lightCount,      int,        VAL, lightCount,       setLightCount,      _,                    lightCountChanged,      10,                  (LXNumLights, Resize), "At least 1 (0 and below give 1).") \
    X(MAP, lightLength,     int,        VAL, lightLength,      setLightLength,     _,                    lightLengthChanged,     10,                  (LXLightLength, Resize), "Ignored unless positive.") \
    X(MAP, lightSpacing,    int,        VAL, lightSpacing,     setLightSpacing,    _,                    lightSpacingChanged,    4,                   (LXLightSpace, Resize), "Ignored when negative.") \
    X(MAP, lightShape,      LightShape, VAL, lightShape,       setLightShape,      _,                    lightShapeChanged,      F::Rectangle,        (LXLightShape, Repaint), "The lamps' figure; a value the control lacks is ignored.") \
    X(MAP, lightStyle,      LightStyle, VAL, lightStyle,       setLightStyle,      _,                    lightStyleChanged,      F::Flat,             (LXLightStyle, Repaint), "The lamps' 3D look.") \
    X(MAP, captionStyle,    LightStyle, VAL, captionStyle,     setCaptionStyle,    _,                    captionStyleChanged,    F::Flat,             (LXCaptionStyle, Resize), "The caption's 3D look.") \
    X(MAP, percentStyle,    LightStyle, VAL, percentStyle,     setPercentStyle,    _,                    percentStyleChanged,    F::Flat,             (LXPercentStyle, Resize), "The read-out's 3D look.") \
    X(RW,  onColor,         QColor,     REF, onColor,          setOnColor,         _,                    onColorChanged,         QColor(0, 255, 0),   (_, _), "The lit lamps' colour; an invalid colour is ignored.") \
    X(RW,  offColor,        QColor,     REF, offColor,         setOffColor,        _,                    offColorChanged,        QColor(255, 0, 0),   (_, _), "The unlit lamps' colour; an invalid colour is ignored.") \
    X(RWR, backgroundColor, QColor,     REF, backgroundColor,  setBackgroundColor, resetBackgroundColor, backgroundColorChanged, lxw::Followed{},     (_, _), "The panel: the palette's button colour until set; an invalid colour returns to it.") \
    X(MAP, caption,         QString,    REF, caption,          setCaption,         _,                    captionChanged,         QString(),           (LXCaption, Resize), "At most 255 characters are kept.") \
    X(MAP, captionVisible,  bool,       VAL, isCaptionVisible, setCaptionVisible,  _,                    captionVisibleChanged,  false,               (LXCaptionOn, Resize), "Whether the caption is shown.") \
    X(RWR, captionFont,     QFont,      REF, captionFont,      setCaptionFont,     resetCaptionFont,     captionFontChanged,     lxw::Followed{},     (_, _), "The face's font until set; what a set font leaves unset still comes from it.") \
    X(MAP, captionSpacing,  int,        VAL, captionSpacing,   setCaptionSpacing,  _,                    captionSpacingChanged,  4,                   (LXCaptionSpace, Resize), "Ignored when negative.") \
    X(MAP, percentVisible,  bool,       VAL, isPercentVisible, setPercentVisible,  _,                    percentVisibleChanged,  true,                (LXPercentOn, Resize), "Whether the read-out is shown.") \
    X(RWR, percentFont,     QFont,      REF, percentFont,      setPercentFont,     resetPercentFont,     percentFontChanged,     lxw::Followed{},     (_, _), "The read-out's font, by the rules of captionFont.") \
    X(MAP, percentSpacing,  int,        VAL, percentSpacing,   setPercentSpacing,  _,                    percentSpacingChanged,  4,                   (LXPercentSpace, Resize), "Ignored when negative.") \
    X(MAP, innerBevel,      Bevel,      VAL, innerBevel,       setInnerBevel,      _,                    innerBevelChanged,      F::NoBevel,          (BevelInner, Resize), "The inner bevel.") \
    X(MAP, outerBevel,      Bevel,      VAL, outerBevel,       setOuterBevel,      _,                    outerBevelChanged,      F::RaisedBevel,      (BevelOuter, Resize), "The outer bevel.") \
    X(MAP, bevelWidth,      int,        VAL, bevelWidth,       setBevelWidth,      _,                    bevelWidthChanged,      1,                   (BevelWidth, Resize), "1..32767; other values are ignored.") \
    X(RW,  smooth,          bool,       VAL, isSmooth,         setSmooth,          _,                    smoothChanged,          false,               (_, _), "Antialiased shapes and texts instead of the crisp, pixel-exact look.")
// clang-format on

// ---- LXVertLabelWidget, LXVertLabel ------------------------------------------------------------

#define LX_DIRECTIONS(V) V(Forward, lx::drForward) V(Backward, lx::drBackward) V(Down, lx::drDown) V(Up, lx::drUp)
#define LX_SHADOW_SIDES(V) V(Left, lx::sdLeft) V(Right, lx::sdRight)
#define LX_EFFECTS(V) V(NoEffect, lx::efNormal) V(Raised, lx::efRaised) V(Lowered, lx::efLowered)

#define LX_VERTLABEL_ENUMS(E) \
    E(Direction, lx::TLXDirection, LX_DIRECTIONS) \
    E(ShadowSide, lx::TLXShadowDirection, LX_SHADOW_SIDES) \
    E(Effect, lx::TLX3DEffect, LX_EFFECTS)

// clang-format off
#define LX_VERTLABEL_PROPERTIES(X) \
    X(MAP, text,         QString,    REF, text,          setText,         _,              textChanged,         QString(),             (Caption, Resize), "At most 255 characters are kept.") \
    X(MAP, direction,    Direction,  VAL, direction,     setDirection,    _,              directionChanged,    F::Forward,            (LXDirection, Resize), "Forwards, backwards, or a column reading down or up.") \
    X(MAP, shadow,       bool,       VAL, hasShadow,     setShadow,       _,              shadowChanged,       false,                 (LXShadow, Repaint), "Whether a drop shadow is drawn.") \
    X(MAP, shadowColor,  QColor,     REF, shadowColor,   setShadowColor,  _,              shadowColorChanged,  QColor(128, 128, 128), (LXShadowColor, Repaint), "An invalid colour is ignored.") \
    X(MAP, shadowOffset, int,        VAL, shadowOffset,  setShadowOffset, _,              shadowOffsetChanged, 3,                     (LXShadowOffset, Repaint), "Right (left with shadowSide Left) and down; negative values are used as they are.") \
    X(MAP, shadowSide,   ShadowSide, VAL, shadowSide,    setShadowSide,   _,              shadowSideChanged,   F::Right,              (LXShadowDirection, Repaint), "The side the shadow falls to.") \
    X(MAP, effect,       Effect,     VAL, effect,        setEffect,       _,              effectChanged,       F::NoEffect,           (LX3DEffect, Repaint), "A one-pixel raised or lowered embossing.") \
    X(MAP, squeeze,      int,        VAL, squeeze,       setSqueeze,      _,              squeezeChanged,      2,                     (LXSqueeze, Resize), "Pixels taken off each step of a column; negative values spread it.") \
    X(RWR, textColor,    QColor,     REF, textColor,     setTextColor,    resetTextColor, textColorChanged,    lxw::Followed{},       (_, _), "The palette's window text until set; an invalid colour returns to it.") \
    X(MAP, transparent,  bool,       VAL, isTransparent, setTransparent,  _,              transparentChanged,  true,                  (Transparent, Repaint), "Whether the parent shows through.") \
    X(RW,  smooth,       bool,       VAL, isSmooth,      setSmooth,       _,              smoothChanged,       false,                 (_, _), "Antialiased shapes and texts instead of the crisp, pixel-exact look.")
// clang-format on
