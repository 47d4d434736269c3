// SPDX-License-Identifier: MIT
// Qt Designer's view of the two widgets: one plugin library offering both in the
// "LX Gauge" group of the widget box. Designer and QUiLoader find it in a "designer"
// folder on their plugin path.
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include "LXGauge/LXGaugeWidget.h"
#include "LXGauge/LXVertLabelWidget.h"

namespace {

// The widget box's icons, drawn here so that the plugin carries no image files: a row
// of lamps, and a letter turned on its side.
QIcon GaugeIcon() {
    // The pixmap starts with undefined pixels, so it is cleared to transparent before the panel
    // covers only rows 6 to 15.
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(0, 6, 22, 10, QColor(192, 192, 192));
    p.setPen(Qt::white);
    p.drawLine(0, 6, 21, 6);
    p.drawLine(0, 6, 0, 15);
    // Grey is drawn after white, so the two corners the edges share, (0, 15) and (21, 6), end up
    // grey.
    p.setPen(Qt::gray);
    p.drawLine(0, 15, 21, 15);
    p.drawLine(21, 6, 21, 15);
    // Five lamps two pixels wide start at x = 2, 6, 10, 14 and 18; the last ends at 19, which
    // leaves two panel columns on either side. The first three are lit.
    for (int i = 0; i < 5; ++i) p.fillRect(2 + i * 4, 8, 2, 6, i < 3 ? QColor(0, 255, 0) : QColor(255, 0, 0));
    return QIcon(pixmap);
}

QIcon LabelIcon() {
    QPixmap pixmap(22, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QFont font = p.font();
    // Sized in pixels, not points, so the letters fit the 22-pixel icon at any screen resolution.
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    // The origin moves to the centre before the turn, so the text rotates about the middle of the
    // icon and reads upwards.
    p.translate(11, 11);
    p.rotate(-90);
    p.setPen(Qt::gray);
    // The grey copy goes first, so the black one covers it. Its offset of (1, 1) is in turned
    // coordinates: on the icon it lies one pixel right and one pixel up.
    p.drawText(QRect(-10, -9, 22, 20), Qt::AlignCenter, QStringLiteral("Ab"));
    p.setPen(Qt::black);
    p.drawText(QRect(-11, -10, 22, 20), Qt::AlignCenter, QStringLiteral("Ab"));
    return QIcon(pixmap);
}

// What Designer needs to know of one widget class.
template <class W>
class WidgetPlugin : public QDesignerCustomWidgetInterface {
public:
    WidgetPlugin(QString name, QString include, QString toolTip, QString whatsThis, QIcon icon)
        : FName(std::move(name)),
          FInclude(std::move(include)),
          FToolTip(std::move(toolTip)),
          FWhatsThis(std::move(whatsThis)),
          FIcon(std::move(icon)) {}

    QString name() const override { return FName; }
    QString group() const override { return QStringLiteral("LX Gauge"); }
    QString toolTip() const override { return FToolTip; }
    QString whatsThis() const override { return FWhatsThis; }
    QString includeFile() const override { return FInclude; }
    QIcon icon() const override { return FIcon; }
    bool isContainer() const override { return false; }
    QWidget* createWidget(QWidget* parent) override { return new W(parent); }
    bool isInitialized() const override { return FInitialized; }
    // The form editor is not used; only the flag is kept, for isInitialized().
    void initialize(QDesignerFormEditorInterface*) override { FInitialized = true; }
    // The class written here must be the one name() returns, as Designer matches the two. The
    // object name is the class name with its first letter lowered, LXGaugeWidget giving
    // lXGaugeWidget; it is changed in a copy, so FName stays intact. The name must not be empty,
    // since its first character is accessed.
    QString domXml() const override {
        QString object = FName;
        object[0] = object[0].toLower();
        return QStringLiteral("<ui language=\"c++\">\n <widget class=\"%1\" name=\"%2\"/>\n</ui>\n").arg(FName, object);
    }

private:
    QString FName, FInclude, FToolTip, FWhatsThis;
    QIcon FIcon;
    bool FInitialized = false;
};

}  // namespace

// The plugin's root object, through which the host reaches both widget descriptions. They are
// built with it, icons included, and live as long as it does.
class LXGaugeDesignerPlugins : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit LXGaugeDesignerPlugins(QObject* parent = nullptr) : QObject(parent) {
        // The template argument decides what createWidget() makes and the first string what the
        // form records, so the two must name the same class.
        FWidgets.append(new WidgetPlugin<LXGaugeWidget>(
            QStringLiteral("LXGaugeWidget"), QStringLiteral("LXGauge/LXGaugeWidget.h"),
            QStringLiteral("A row of lamps showing a value's share of a range"),
            QStringLiteral("A gauge that lights a share of its lamps in proportion to its value inside "
                           "minimum..maximum, with an optional caption and percentage. It is as wide as "
                           "its content."),
            GaugeIcon()));
        FWidgets.append(new WidgetPlugin<LXVertLabelWidget>(
            QStringLiteral("LXVertLabelWidget"), QStringLiteral("LXGauge/LXVertLabelWidget.h"),
            QStringLiteral("A label written forwards, backwards or as a column, with shadow and embossing"),
            QStringLiteral("A label that writes its text forwards, backwards, or as a column of upright "
                           "characters reading down or up, optionally with a drop shadow and a raised or "
                           "lowered one-pixel embossing. It sizes itself to its text."),
            LabelIcon()));
    }
    // The descriptions are not QObjects and have no parent to delete them, so the collection does.
    ~LXGaugeDesignerPlugins() override { qDeleteAll(FWidgets); }

    // The caller gets a copy of the list, but the pointers in it still belong to this object.
    QList<QDesignerCustomWidgetInterface*> customWidgets() const override { return FWidgets; }

private:
    QList<QDesignerCustomWidgetInterface*> FWidgets;
};

#include "LXGaugePlugins.moc"
