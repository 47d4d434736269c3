// SPDX-License-Identifier: MIT
// The Designer plugin: what the widget box shows, and a form drawn with both widgets,
// loaded at run time through QUiLoader, paints as the same widgets made in code.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPluginLoader>
#include <QUiLoader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include "WidgetTestSupport.h"

namespace {

// Gives a path only when the folder holds exactly one .so. With none or several it returns an
// empty string, so nothing loads and the caller's assertion on the collection fails.
QString PluginFile() {
    const QStringList files = QDir(LX_PLUGIN_DIR).entryList({"*.so"}, QDir::Files);
    return files.size() == 1 ? QDir(LX_PLUGIN_DIR).filePath(files.front()) : QString();
}

TEST(DesignerPlugin, OffersBothWidgetsInOneGroupWithIconsAndToolTips) {
    QPluginLoader loader(PluginFile());
    // instance() loads the library and returns null if that fails. qobject_cast passes null
    // through, so the one assertion below catches both a failed load and a plugin without the
    // collection interface.
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
    ASSERT_NE(collection, nullptr) << loader.errorString().toStdString();
    QStringList names;
    for (QDesignerCustomWidgetInterface* widget : collection->customWidgets()) {
        SCOPED_TRACE(widget->name().toStdString());
        names << widget->name();
        EXPECT_EQ(widget->group(), "LX Gauge");
        EXPECT_FALSE(widget->icon().isNull());
        EXPECT_FALSE(widget->toolTip().isEmpty());
        EXPECT_FALSE(widget->whatsThis().isEmpty());
        EXPECT_EQ(widget->includeFile(), "LXGauge/" + widget->name() + ".h");
        EXPECT_TRUE(widget->domXml().contains("class=\"" + widget->name() + "\""));
        // Made without a parent, so the test owns the widget and must delete it.
        std::unique_ptr<QWidget> made(widget->createWidget(nullptr));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->metaObject()->className(), widget->name());
    }
    // The comparison is ordered: adding, dropping or reordering a widget in the collection fails
    // here.
    EXPECT_EQ(names, QStringList({"LXGaugeWidget", "LXVertLabelWidget"}));
}

TEST(DesignerPlugin, FormLoadedThroughQUiLoaderPaintsLikeWidgetsMadeInCode) {
    QUiLoader loader;
    // Dropping the default paths first leaves the folder added next as the only one searched, so a
    // plugin installed elsewhere cannot stand in for it.
    loader.clearPluginPaths();
    loader.addPluginPath(LX_PLUGIN_DIR);
    ASSERT_TRUE(loader.availableWidgets().contains("LXGaugeWidget"));
    QFile file(LX_EXAMPLE_DIR "/GaugePanel.ui");
    ASSERT_TRUE(file.open(QFile::ReadOnly));
    std::unique_ptr<QWidget> form(loader.load(&file));
    ASSERT_NE(form, nullptr) << loader.errorString().toStdString();
    auto* loadedGauge = form->findChild<LXGaugeWidget*>("gauge");
    auto* loadedLabel = form->findChild<LXVertLabelWidget*>("label");
    ASSERT_NE(loadedGauge, nullptr);
    ASSERT_NE(loadedLabel, nullptr);
    EXPECT_EQ(loadedGauge->value(), 120000);
    EXPECT_EQ(loadedGauge->lightShape(), LXGaugeWidget::Diamond);
    EXPECT_EQ(loadedLabel->direction(), LXVertLabelWidget::Up);

    // The same form in code.
    QWidget coded;
    // The layout belongs to the window, and addWidget below makes label and gauge the window's
    // children, so none of the three is deleted by hand.
    auto* row = new QHBoxLayout(&coded);
    auto* label = new LXVertLabelWidget("Level");
    label->setDirection(LXVertLabelWidget::Up);
    label->setShadow(true);
    auto* gauge = new LXGaugeWidget;
    gauge->setMaximum(200000);
    gauge->setValue(120000);
    gauge->setLightCount(12);
    gauge->setLightShape(LXGaugeWidget::Diamond);
    gauge->setOnColor(QColor(0, 0, 255));
    row->addWidget(label);
    row->addWidget(gauge);

    // The layouts decide the widgets' sizes, so both forms are settled before sizes and pixels are
    // compared.
    Settle(*form);
    Settle(coded);
    for (auto [made, loaded] : {std::pair<QWidget*, QWidget*>{gauge, loadedGauge}, {label, loadedLabel}}) {
        SCOPED_TRACE(made->metaObject()->className());
        EXPECT_EQ(loaded->size(), made->size());
        const QImage a = made->grab().toImage();
        const QImage b = loaded->grab().toImage();
        EXPECT_EQ(a, b);
    }
    // 120000 of 200000 over 12 lamps is 7.2, and only whole lamps count as lit, hence 7.
    const QImage lamps = loadedGauge->grab().toImage();
    EXPECT_EQ(RunsOfColour(lamps, QColor(0, 0, 255)), 7);  // 60 % of 12 lamps
}

}  // namespace
