// SPDX-License-Identifier: MIT
// LXGaugeWidget: the lamp gauge as an ordinary Qt widget, for layouts, scroll areas,
// splitters and Qt Designer.
//
// The gauge shows a 32-bit value inside minimum..maximum as a row of lamps in a bevelled
// panel, lit from the left in proportion to the whole percentage done, with an optional
// caption and percentage read-out before the lamps.
//
// Size: the gauge is as wide as its caption, read-out and lamps need and as tall as its
// texts need inside the bevels (at least 21 pixels). sizeHint() is that size, computed by
// size arithmetic from the properties (the texts measured in their fonts, nothing drawn)
// and kept until a property that changes it changes; both size policies are Fixed, so a
// layout neither stretches the lamps nor squeezes them (set another policy to let it).
// Standing up (orientation Qt::Vertical) all of this is turned: as tall as the content
// needs, as wide as the texts need inside the bevels.
//
// The widget paints the gauge itself, in its own paintEvent, and is its only window: it
// has no child widgets, grab(), render() and style sheets see one widget, and mouse, key
// and context menu events arrive at the widget (its event filters and a subclass's
// handlers see them first) and from it at the gauge.
//
// Colours left at their defaults come from the widget's palette as Qt resolves it (set
// on the widget, its window or a parent, the application's, or a style sheet's color and
// background-color): the panel from the backgroundRole() (QPalette::Button), the caption
// and read-out from the foregroundRole() (QPalette::ButtonText), the bevels from Light
// and Dark. A colour set through a property wins. While the widget is disabled (itself,
// or through a disabled parent) it draws from the palette's Disabled group and greys its
// lamps (their grey, halfway to the disabled panel colour), as QProgressBar greys its own.
//
// Every setter returns at once on an equal value, applies the rule given beside the
// property, and the gauge updates on the next paint (through QWidget::update()). Counts,
// lengths and spacings are 16-bit values in the gauge; larger or smaller ints are first
// clamped to -32768..32767 and then the property's own rule applies.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <memory>

#include "LXGauge/lxgauge_export.h"

class LXGaugeWidgetPrivate;

class LXGAUGE_EXPORT LXGaugeWidget : public QWidget {
    Q_OBJECT
    // The range comes before the value, so that a form (Designer's, uic's, QUiLoader's)
    // that sets them in this order keeps the value it saved.
    //
    // The value shown as 0 %. Default 0. A minimum at or above the maximum takes the
    // maximum along to minimum + 1 (at 2147483647 the minimum becomes 2147483646), as
    // QProgressBar's does; the value follows into the range.
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)
    // The value shown as 100 %. Default 100. A maximum at or below the minimum takes the
    // minimum along to maximum - 1 (at -2147483648 the maximum becomes -2147483647); the
    // value follows into the range.
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
    // Clamped into minimum..maximum. Default 0.
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    // What the read-out shows: the whole percentage done and "%", e.g. "60%" (read only;
    // changes with valueChanged, minimumChanged and maximumChanged).
    Q_PROPERTY(QString text READ text)
    // At least 1 (0 and below give 1). Default 10.
    Q_PROPERTY(int lightCount READ lightCount WRITE setLightCount NOTIFY lightCountChanged)
    // Ignored unless positive. Default 10.
    Q_PROPERTY(int lightLength READ lightLength WRITE setLightLength NOTIFY lightLengthChanged)
    // Ignored when negative. Default 4.
    Q_PROPERTY(int lightSpacing READ lightSpacing WRITE setLightSpacing NOTIFY lightSpacingChanged)
    // Default Rectangle.
    Q_PROPERTY(LightShape lightShape READ lightShape WRITE setLightShape NOTIFY lightShapeChanged)
    // The lamps' 3D look. Default Flat.
    Q_PROPERTY(LightStyle lightStyle READ lightStyle WRITE setLightStyle NOTIFY lightStyleChanged)
    // The caption's 3D look. Default Flat.
    Q_PROPERTY(LightStyle captionStyle READ captionStyle WRITE setCaptionStyle NOTIFY captionStyleChanged)
    // The read-out's 3D look. Default Flat.
    Q_PROPERTY(LightStyle percentStyle READ percentStyle WRITE setPercentStyle NOTIFY percentStyleChanged)
    // The lit lamps' colour. Default (0, 255, 0); an invalid colour is ignored.
    Q_PROPERTY(QColor onColor READ onColor WRITE setOnColor NOTIFY onColorChanged)
    // The unlit lamps' colour. Default (255, 0, 0); an invalid colour is ignored.
    Q_PROPERTY(QColor offColor READ offColor WRITE setOffColor NOTIFY offColorChanged)
    // The panel's colour. Default: the palette's colour for the widget's backgroundRole()
    // (QPalette::Button), followed as the palette changes (a window's, a parent's, the
    // application's, a style sheet's background-color); an invalid QColor returns to it.
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged RESET
                   resetBackgroundColor)
    // At most 255 characters are kept. Default empty.
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    // Default false.
    Q_PROPERTY(bool captionVisible READ isCaptionVisible WRITE setCaptionVisible NOTIFY captionVisibleChanged)
    // Default: the widget's font(), followed as it changes (the application's font, a
    // parent's, a style sheet's). A font set here is kept and reads back as set; what it
    // leaves unset (its resolve mask) still comes from font(). resetCaptionFont() returns
    // to following font().
    Q_PROPERTY(QFont captionFont READ captionFont WRITE setCaptionFont NOTIFY captionFontChanged RESET resetCaptionFont)
    // Ignored when negative. Default 4.
    Q_PROPERTY(int captionSpacing READ captionSpacing WRITE setCaptionSpacing NOTIFY captionSpacingChanged)
    // Default true.
    Q_PROPERTY(bool percentVisible READ isPercentVisible WRITE setPercentVisible NOTIFY percentVisibleChanged)
    // The read-out's font, by the same rules as captionFont.
    Q_PROPERTY(QFont percentFont READ percentFont WRITE setPercentFont NOTIFY percentFontChanged RESET resetPercentFont)
    // Ignored when negative. Default 4.
    Q_PROPERTY(int percentSpacing READ percentSpacing WRITE setPercentSpacing NOTIFY percentSpacingChanged)
    // Default NoBevel.
    Q_PROPERTY(Bevel innerBevel READ innerBevel WRITE setInnerBevel NOTIFY innerBevelChanged)
    // Default RaisedBevel.
    Q_PROPERTY(Bevel outerBevel READ outerBevel WRITE setOuterBevel NOTIFY outerBevelChanged)
    // 1..32767; other values are ignored. Default 1.
    Q_PROPERTY(int bevelWidth READ bevelWidth WRITE setBevelWidth NOTIFY bevelWidthChanged)
    // Qt::Horizontal (the default): a row of lamps lit from the left, the caption and the
    // read-out before them. Qt::Vertical: a column lit from the bottom, the caption and the
    // read-out above the lamps, each lamp's shape turned a quarter counterclockwise (an
    // arrow points up); the size hint turns with it (as tall as the content needs, as wide
    // as the texts need inside the bevels, at least 21). Other values are ignored.
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation NOTIFY orientationChanged)
    // Whether the lamps light from the other end: from the right in a row, from the top in
    // a column; the shapes stay as they are. Default false.
    Q_PROPERTY(
        bool invertedAppearance READ invertedAppearance WRITE setInvertedAppearance NOTIFY invertedAppearanceChanged)

    // Whether shapes and texts are drawn antialiased, with smooth edges, rather than in the
    // control's own crisp, pixel-exact look (one-pixel fringes and embossing are made for
    // that). Default false.
    Q_PROPERTY(bool smooth READ isSmooth WRITE setSmooth NOTIFY smoothChanged)

public:
    // Unscoped, in class scope, as Qt's own widgets declare their enums: a form names a
    // value LXGaugeWidget::Ellipse, and uic's code compiles. With int underneath, every int that a
    // form, QML or setProperty() writes is a value of the type; a setter ignores the ones
    // that name no value.
    enum LightShape : int {
        Rectangle,
        RoundRectangle,
        Ellipse,
        Triangle,
        DownTriangle,
        RightTriangle,
        LeftTriangle,
        Diamond,
        ThreePoint,
        Arrow
    };
    Q_ENUM(LightShape)
    // Raised and Lowered draw a one-pixel white and grey fringe around a lamp or a text.
    enum LightStyle : int { Raised, Lowered, Flat };
    Q_ENUM(LightStyle)
    enum Bevel : int { NoBevel, LoweredBevel, RaisedBevel };
    Q_ENUM(Bevel)

    explicit LXGaugeWidget(QWidget* parent = nullptr);
    ~LXGaugeWidget() override;

    int minimum() const;
    int maximum() const;
    int value() const;
    QString text() const;
    int lightCount() const;
    int lightLength() const;
    int lightSpacing() const;
    LightShape lightShape() const;
    LightStyle lightStyle() const;
    LightStyle captionStyle() const;
    LightStyle percentStyle() const;
    QColor onColor() const;
    QColor offColor() const;
    QColor backgroundColor() const;
    QString caption() const;
    bool isCaptionVisible() const;
    QFont captionFont() const;
    int captionSpacing() const;
    bool isPercentVisible() const;
    QFont percentFont() const;
    int percentSpacing() const;
    Bevel innerBevel() const;
    Bevel outerBevel() const;
    int bevelWidth() const;
    Qt::Orientation orientation() const;
    bool invertedAppearance() const;

    // The whole percentage of the range the value has reached, and the lamps it lights.
    int percentDone() const;
    int litCount() const;

    bool isSmooth() const;

    // The size the gauge gives itself (see above).
    QSize sizeHint() const override;
    // Its width at any height down to 1 (its width does not depend on the height), for a
    // program that lets the height follow the layout; turned for a column (its height at
    // any width down to 1).
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void setSmooth(bool on);
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    // Sets both ends at once; ignored unless minimum < maximum.
    void setRange(int minimum, int maximum);
    void setValue(int value);
    // The value back to the minimum.
    void reset();
    void setLightCount(int count);
    void setLightLength(int length);
    void setLightSpacing(int spacing);
    void setLightShape(LXGaugeWidget::LightShape shape);
    void setLightStyle(LXGaugeWidget::LightStyle style);
    void setCaptionStyle(LXGaugeWidget::LightStyle style);
    void setPercentStyle(LXGaugeWidget::LightStyle style);
    void setOnColor(const QColor& color);
    void setOffColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    void resetBackgroundColor();
    void setCaption(const QString& caption);
    void setCaptionVisible(bool visible);
    void setCaptionFont(const QFont& font);
    void resetCaptionFont();
    void setCaptionSpacing(int spacing);
    void setPercentVisible(bool visible);
    void setPercentFont(const QFont& font);
    void resetPercentFont();
    void setPercentSpacing(int spacing);
    void setInnerBevel(LXGaugeWidget::Bevel bevel);
    void setOuterBevel(LXGaugeWidget::Bevel bevel);
    void setBevelWidth(int width);
    void setOrientation(Qt::Orientation orientation);
    void setInvertedAppearance(bool inverted);

Q_SIGNALS:
    void smoothChanged(bool on);
    // Emitted once for every change of the value, by a setter or by the range moving it,
    // with the full 32-bit value. (The gauge's own OnChange event, for code written
    // against the component platform, still hands its handlers the value reduced to 16
    // bits, as it always has.)
    void valueChanged(int value);
    void minimumChanged(int minimum);
    void maximumChanged(int maximum);
    void lightCountChanged(int count);
    void lightLengthChanged(int length);
    void lightSpacingChanged(int spacing);
    void lightShapeChanged(LXGaugeWidget::LightShape shape);
    void lightStyleChanged(LXGaugeWidget::LightStyle style);
    void captionStyleChanged(LXGaugeWidget::LightStyle style);
    void percentStyleChanged(LXGaugeWidget::LightStyle style);
    void onColorChanged(const QColor& color);
    void offColorChanged(const QColor& color);
    void backgroundColorChanged(const QColor& color);
    void captionChanged(const QString& caption);
    void captionVisibleChanged(bool visible);
    void captionFontChanged(const QFont& font);
    void captionSpacingChanged(int spacing);
    void percentVisibleChanged(bool visible);
    void percentFontChanged(const QFont& font);
    void percentSpacingChanged(int spacing);
    void innerBevelChanged(LXGaugeWidget::Bevel bevel);
    void outerBevelChanged(LXGaugeWidget::Bevel bevel);
    void bevelWidthChanged(int width);
    void orientationChanged(Qt::Orientation orientation);
    void invertedAppearanceChanged(bool inverted);

protected:
    // The widget paints itself and takes its own input: presses, releases, double clicks
    // and moves reach the gauge's mouse events and clicks, and a context menu request
    // (right button, menu key, Shift+F10) its popup menu when it has one. What the control
    // does not take goes on as for any widget (to the parent, for a context menu).
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Hidden, or its window hidden: the widget lets go of what it keeps for its paints
    // (its picture, its drawing surface) until it is painted again.
    void hideEvent(QHideEvent* event) override;

private:
    friend class LXGaugeWidgetPrivate;
    std::unique_ptr<LXGaugeWidgetPrivate> const d;
};
