// SPDX-License-Identifier: MIT
// LXGauge in Qt Quick: the lamp gauge as a QML item (import LXGauge), with the properties,
// rules, defaults and signals of LXGaugeWidget under the same names, drawn by the gauge's
// own paint through the Qt surface into an image at the window's device pixel ratio (or,
// smooth, antialiased straight through the item's painter).
//
// implicitWidth and implicitHeight come from the size arithmetic of the widget's size hint;
// the gauge always takes its own width, and the item's height is the lamps' height.
// Colours left at their defaults come from the item's palette (QML's `palette`, which
// follows its parent item's, its window's and the application's; the panel from
// QPalette::Button, the texts from QPalette::ButtonText), and the item repaints when that
// palette changes; the fonts left unset are the application's font. A disabled item draws
// from the palette's Disabled group and greys its lamps as the widget does.
//
// Assistive technology sees a progress bar with the item's value, minimum and maximum.
#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace lx {
class TLXGauge;
}

class LXGaugeItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(LXGauge)
    // The range comes before the value, so that a scene that sets them in this order keeps
    // the value it gives. A minimum at or above the maximum takes the maximum along to
    // minimum + 1; a maximum at or below the minimum takes the minimum along to maximum - 1.
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
    // Clamped into minimum..maximum. Default 0.
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    // The whole percentage done and "%" (read only).
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(int percentDone READ percentDone NOTIFY textChanged)
    Q_PROPERTY(int litCount READ litCount NOTIFY litCountChanged)
    // At least 1. Default 10.
    Q_PROPERTY(int lightCount READ lightCount WRITE setLightCount NOTIFY lightCountChanged)
    // Ignored unless positive. Default 10.
    Q_PROPERTY(int lightLength READ lightLength WRITE setLightLength NOTIFY lightLengthChanged)
    // Ignored when negative. Default 4.
    Q_PROPERTY(int lightSpacing READ lightSpacing WRITE setLightSpacing NOTIFY lightSpacingChanged)
    Q_PROPERTY(LightShape lightShape READ lightShape WRITE setLightShape NOTIFY lightShapeChanged)
    Q_PROPERTY(LightStyle lightStyle READ lightStyle WRITE setLightStyle NOTIFY lightStyleChanged)
    Q_PROPERTY(LightStyle captionStyle READ captionStyle WRITE setCaptionStyle NOTIFY captionStyleChanged)
    Q_PROPERTY(LightStyle percentStyle READ percentStyle WRITE setPercentStyle NOTIFY percentStyleChanged)
    // Default (0, 255, 0) and (255, 0, 0); an invalid colour is ignored.
    Q_PROPERTY(QColor onColor READ onColor WRITE setOnColor NOTIFY onColorChanged)
    Q_PROPERTY(QColor offColor READ offColor WRITE setOffColor NOTIFY offColorChanged)
    // Default: the palette's button colour; an invalid colour returns to it.
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged RESET
                   resetBackgroundColor)
    // At most 255 characters are kept. Default empty.
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(bool captionVisible READ isCaptionVisible WRITE setCaptionVisible NOTIFY captionVisibleChanged)
    Q_PROPERTY(QFont captionFont READ captionFont WRITE setCaptionFont NOTIFY captionFontChanged RESET resetCaptionFont)
    Q_PROPERTY(int captionSpacing READ captionSpacing WRITE setCaptionSpacing NOTIFY captionSpacingChanged)
    Q_PROPERTY(bool percentVisible READ isPercentVisible WRITE setPercentVisible NOTIFY percentVisibleChanged)
    Q_PROPERTY(QFont percentFont READ percentFont WRITE setPercentFont NOTIFY percentFontChanged RESET resetPercentFont)
    Q_PROPERTY(int percentSpacing READ percentSpacing WRITE setPercentSpacing NOTIFY percentSpacingChanged)
    Q_PROPERTY(Bevel innerBevel READ innerBevel WRITE setInnerBevel NOTIFY innerBevelChanged)
    Q_PROPERTY(Bevel outerBevel READ outerBevel WRITE setOuterBevel NOTIFY outerBevelChanged)
    // 1..32767; other values are ignored. Default 1.
    Q_PROPERTY(int bevelWidth READ bevelWidth WRITE setBevelWidth NOTIFY bevelWidthChanged)
    Q_PROPERTY(bool smooth READ isSmooth WRITE setSmooth NOTIFY smoothChanged)

public:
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
    enum LightStyle : int { Raised, Lowered, Flat };
    Q_ENUM(LightStyle)
    enum Bevel : int { NoBevel, LoweredBevel, RaisedBevel };
    Q_ENUM(Bevel)

    explicit LXGaugeItem(QQuickItem* parent = nullptr);
    ~LXGaugeItem() override;

    int minimum() const;
    int maximum() const;
    int value() const;
    QString text() const;
    int percentDone() const;
    int litCount() const;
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
    bool isSmooth() const;

    void paint(QPainter* painter) override;

public Q_SLOTS:
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    // Sets both ends at once; ignored unless minimum < maximum.
    void setRange(int minimum, int maximum);
    void setValue(int value);
    void reset();
    void setLightCount(int count);
    void setLightLength(int length);
    void setLightSpacing(int spacing);
    void setLightShape(LXGaugeItem::LightShape shape);
    void setLightStyle(LXGaugeItem::LightStyle style);
    void setCaptionStyle(LXGaugeItem::LightStyle style);
    void setPercentStyle(LXGaugeItem::LightStyle style);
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
    void setInnerBevel(LXGaugeItem::Bevel bevel);
    void setOuterBevel(LXGaugeItem::Bevel bevel);
    void setBevelWidth(int width);
    void setSmooth(bool on);

Q_SIGNALS:
    // Once for every change of the value, with the full 32-bit value.
    void valueChanged(int value);
    void minimumChanged(int minimum);
    void maximumChanged(int maximum);
    void textChanged();
    void litCountChanged();
    void lightCountChanged(int count);
    void lightLengthChanged(int length);
    void lightSpacingChanged(int spacing);
    void lightShapeChanged(LXGaugeItem::LightShape shape);
    void lightStyleChanged(LXGaugeItem::LightStyle style);
    void captionStyleChanged(LXGaugeItem::LightStyle style);
    void percentStyleChanged(LXGaugeItem::LightStyle style);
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
    void innerBevelChanged(LXGaugeItem::Bevel bevel);
    void outerBevelChanged(LXGaugeItem::Bevel bevel);
    void bevelWidthChanged(int width);
    void smoothChanged(bool on);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    // The value, lit count and read-out that observers saw last are reported again when
    // they changed.
    void Sync();
    // A property that may change the size changed.
    void Resized();
    void FollowColors();
    void FollowFonts();

    std::unique_ptr<lx::TLXGauge> FGauge;
    int FDefaultHeight = 0;
    int FLastValue = 0;
    int FLastLit = 0;
    int FLastPercent = 0;
    bool FSmooth = false;
    QColor FOnColor{0, 255, 0};
    QColor FOffColor{255, 0, 0};
    std::optional<QColor> FBackground;
    QColor FReportedBackground;  // the last backgroundColorChanged reported
    std::optional<QFont> FCaptionFont;
    std::optional<QFont> FPercentFont;
};
