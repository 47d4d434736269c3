// SPDX-License-Identifier: MIT
// LXVertLabelWidget: a label that writes its text forwards, backwards, or as a column of
// upright characters reading down or up, with an optional drop shadow and a one-pixel
// raised or lowered embossing, as an ordinary Qt widget.
//
// Size: the label sizes itself to its text. sizeHint() is the size its own rules give it
// (1.3 times the text's extent in a row; a column is as wide as 1.3 "W" and as tall as its
// characters), computed by size arithmetic (the text measured in its font, nothing drawn)
// and kept until a property that changes it changes. minimumSizeHint() is the same size
// (the label cannot shrink), and both size policies are Fixed.
//
// The widget paints the label itself, in its own paintEvent, and is its only window: it
// has no child widgets, and mouse, key and context menu events arrive at the widget (its
// event filters and a subclass's handlers see them first) and from it at the label.
//
// The text is drawn in the widget's font() (the application's, a parent's or a style
// sheet's font reach it). Colours left at their defaults come from the widget's palette
// as Qt resolves it (set on the widget, its window or a parent, the application's, or a
// style sheet's color and background-color): the text from the foregroundRole()
// (QPalette::WindowText), an opaque label's background from the backgroundRole()
// (QPalette::Window). A colour set through a property wins. While the widget is disabled
// it draws from the palette's Disabled group, as QLabel does; the shadow and embossing
// keep their colours. A transparent label (the default) lets its parent show through.
//
// Every setter returns at once on an equal value, and the label updates on the next paint
// (through QWidget::update()). shadowOffset and squeeze are 16-bit values in the label;
// larger or smaller ints are clamped to -32768..32767.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <memory>

#include "LXGauge/lxgauge_export.h"

class LXVertLabelWidgetPrivate;

class LXGAUGE_EXPORT LXVertLabelWidget : public QWidget {
    Q_OBJECT
    // At most 255 characters are kept. Default empty.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // Default Forward.
    Q_PROPERTY(Direction direction READ direction WRITE setDirection NOTIFY directionChanged)
    // Default false.
    Q_PROPERTY(bool shadow READ hasShadow WRITE setShadow NOTIFY shadowChanged)
    // Default grey, (128, 128, 128); an invalid colour is ignored.
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor NOTIFY shadowColorChanged)
    // Right (left with shadowSide Left) and down; negative values are used as they are.
    // Default 3.
    Q_PROPERTY(int shadowOffset READ shadowOffset WRITE setShadowOffset NOTIFY shadowOffsetChanged)
    // Default Right.
    Q_PROPERTY(ShadowSide shadowSide READ shadowSide WRITE setShadowSide NOTIFY shadowSideChanged)
    // Default NoEffect.
    Q_PROPERTY(Effect effect READ effect WRITE setEffect NOTIFY effectChanged)
    // Pixels taken off each step from one character of a column to the next; negative
    // values spread them. Default 2.
    Q_PROPERTY(int squeeze READ squeeze WRITE setSqueeze NOTIFY squeezeChanged)
    // Default: the palette's colour for the widget's foregroundRole() (QPalette::WindowText),
    // followed as the palette changes (a window's, a parent's, the application's, a style
    // sheet's color); an invalid QColor returns to it.
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged RESET resetTextColor)
    // Default true.
    Q_PROPERTY(bool transparent READ isTransparent WRITE setTransparent NOTIFY transparentChanged)

    // Whether shapes and texts are drawn antialiased, with smooth edges, rather than in the
    // control's own crisp, pixel-exact look (one-pixel fringes and embossing are made for
    // that). Default false.
    Q_PROPERTY(bool smooth READ isSmooth WRITE setSmooth NOTIFY smoothChanged)

public:
    // Unscoped, in class scope, as Qt's own widgets declare their enums: a form names a
    // value LXVertLabelWidget::Up, and uic's code compiles. With int underneath, every int that a
    // form, QML or setProperty() writes is a value of the type; a setter ignores the ones
    // that name no value.
    enum Direction : int { Forward, Backward, Down, Up };
    Q_ENUM(Direction)
    enum ShadowSide : int { Left, Right };
    Q_ENUM(ShadowSide)
    // Raised and Lowered draw a one-pixel black and white embossing.
    enum Effect : int { NoEffect, Raised, Lowered };
    Q_ENUM(Effect)

    explicit LXVertLabelWidget(QWidget* parent = nullptr);
    explicit LXVertLabelWidget(const QString& text, QWidget* parent = nullptr);
    ~LXVertLabelWidget() override;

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

    bool isSmooth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void setSmooth(bool on);
    void setText(const QString& text);
    void setDirection(LXVertLabelWidget::Direction direction);
    void setShadow(bool on);
    void setShadowColor(const QColor& color);
    void setShadowOffset(int offset);
    void setShadowSide(LXVertLabelWidget::ShadowSide side);
    void setEffect(LXVertLabelWidget::Effect effect);
    void setSqueeze(int squeeze);
    void setTextColor(const QColor& color);
    void resetTextColor();
    void setTransparent(bool on);

Q_SIGNALS:
    void smoothChanged(bool on);
    void textChanged(const QString& text);
    void directionChanged(LXVertLabelWidget::Direction direction);
    void shadowChanged(bool on);
    void shadowColorChanged(const QColor& color);
    void shadowOffsetChanged(int offset);
    void shadowSideChanged(LXVertLabelWidget::ShadowSide side);
    void effectChanged(LXVertLabelWidget::Effect effect);
    void squeezeChanged(int squeeze);
    void textColorChanged(const QColor& color);
    void transparentChanged(bool on);

protected:
    // The widget paints itself and takes its own input: presses, releases, double clicks
    // and moves reach the label's mouse events and clicks, and a context menu request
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
    friend class LXVertLabelWidgetPrivate;
    std::unique_ptr<LXVertLabelWidgetPrivate> const d;
};
