// SPDX-License-Identifier: MIT
// LXVertLabel in Qt Quick: the vertical label as a QML item (import LXGauge), with the
// properties, rules, defaults and signals of LXVertLabelWidget under the same names, and a
// font (default: the application's font) in place of the widget's font(). It sizes itself
// to its text: implicitWidth and implicitHeight are the widget's size hint. The text's
// colour left at its default is the window text, and an opaque label's background the
// window colour, of the item's palette (QML's `palette`, which follows its parent item's,
// its window's and the application's); the item repaints when that palette changes. A
// disabled label draws from the palette's Disabled group, as the widget does.
#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

namespace lx {
class TLXVertLabel;
}

class LXVertLabelItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(LXVertLabel)
    // At most 255 characters are kept. Default empty.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(Direction direction READ direction WRITE setDirection NOTIFY directionChanged)
    Q_PROPERTY(bool shadow READ hasShadow WRITE setShadow NOTIFY shadowChanged)
    // Default (128, 128, 128); an invalid colour is ignored.
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY shadowColorChanged)
    // Default 3.
    Q_PROPERTY(int shadowOffset READ shadowOffset WRITE setShadowOffset NOTIFY shadowOffsetChanged)
    Q_PROPERTY(ShadowSide shadowSide READ shadowSide WRITE setShadowSide NOTIFY shadowSideChanged)
    Q_PROPERTY(Effect effect READ effect WRITE setEffect NOTIFY effectChanged)
    // Default 2.
    Q_PROPERTY(int squeeze READ squeeze WRITE setSqueeze NOTIFY squeezeChanged)
    // An invalid colour returns to the palette's.
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged RESET resetTextColor)
    // Default true.
    Q_PROPERTY(bool transparent READ isTransparent WRITE setTransparent NOTIFY transparentChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(bool smooth READ isSmooth WRITE setSmooth NOTIFY smoothChanged)

public:
    enum Direction : int { Forward, Backward, Down, Up };
    Q_ENUM(Direction)
    enum ShadowSide : int { Left, Right };
    Q_ENUM(ShadowSide)
    enum Effect : int { NoEffect, Raised, Lowered };
    Q_ENUM(Effect)

    explicit LXVertLabelItem(QQuickItem* parent = nullptr);
    ~LXVertLabelItem() override;

    QString text() const;
    Direction direction() const;
    bool hasShadow() const;
    QColor shadowColor() const;
    int shadowOffset() const;
    ShadowSide shadowSide() const;
    Effect effect() const;
    int squeeze() const;
    QColor textColor() const;
    bool isTransparent() const;
    QFont font() const;
    bool isSmooth() const;

    void paint(QPainter* painter) override;

public Q_SLOTS:
    void setText(const QString& text);
    void setDirection(LXVertLabelItem::Direction direction);
    void setShadow(bool on);
    void setShadowColor(const QColor& color);
    void setShadowOffset(int offset);
    void setShadowSide(LXVertLabelItem::ShadowSide side);
    void setEffect(LXVertLabelItem::Effect effect);
    void setSqueeze(int squeeze);
    void setTextColor(const QColor& color);
    void resetTextColor();
    void setTransparent(bool on);
    void setFont(const QFont& font);
    void setSmooth(bool on);

Q_SIGNALS:
    void textChanged(const QString& text);
    void directionChanged(LXVertLabelItem::Direction direction);
    void shadowChanged(bool on);
    void shadowColorChanged(const QColor& color);
    void shadowOffsetChanged(int offset);
    void shadowSideChanged(LXVertLabelItem::ShadowSide side);
    void effectChanged(LXVertLabelItem::Effect effect);
    void squeezeChanged(int squeeze);
    void textColorChanged(const QColor& color);
    void transparentChanged(bool on);
    void fontChanged(const QFont& font);
    void smoothChanged(bool on);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void Resized();
    // The palette changed: repaint, and report a text colour that follows it.
    void FollowPalette();

    std::unique_ptr<lx::TLXVertLabel> FLabel;
    std::optional<QColor> FTextColor;
    QColor FReportedTextColor;  // the last textColorChanged reported
    QFont FFont;
    bool FSmooth = false;
};
