// SPDX-License-Identifier: MIT
// The controls hosted in ordinary Qt widgets: sizes, layouts, containers and pixels.
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollArea>
#include <QSet>
#include <QSplitter>
#include <QTransform>
#include <QVBoxLayout>

#include "WidgetTestSupport.h"
#include "platform/kit/Recording.h"

namespace {

// The widget is the control's only window: nothing of the platform lives inside it.
bool HasNoChildWidget(QWidget& w) { return w.findChildren<QWidget*>().isEmpty(); }

// The size hint is the width the gauge gives itself when it paints, for any lamp count,
// and the gauge paints its lamps lit in proportion to the value.
TEST(GaugeWidgetHosting, SizeHintIsTheGaugesOwnWidth) {
    struct Row {
        int lights;
        int value;
        bool caption;
    };
    const Row rows[] = {{1, 0, false},  {2, 50, false},  {10, 60, false},
                        {10, 60, true}, {37, 99, false}, {150, 100, true}};
    int previous = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lights);
        LXGaugeWidget w;
        w.setLightCount(row.lights);
        w.setValue(row.value);
        w.setCaption("Level");
        w.setCaptionVisible(row.caption);
        const QSize hint = w.sizeHint();
        w.resize(hint);
        const QImage picture = w.grab().toImage();
        EXPECT_EQ(HostedGauge(w).Width(), hint.width());
        EXPECT_EQ(HostedGauge(w).Height(), hint.height());
        EXPECT_TRUE(HasNoChildWidget(w));
        EXPECT_EQ(RunsOfColour(picture, Qt::green), row.lights * row.value / 100);
        EXPECT_EQ(RunsOfColour(picture, Qt::red), row.lights - row.lights * row.value / 100);
        // Each row adds lamps or a caption: the gauge grows.
        EXPECT_GT(hint.width(), previous);
        previous = hint.width();
    }
}

// Standing up, the same turned: the size hint is the height the gauge gives itself and
// the width its texts need (at least the row's default height), the lamps light from the
// bottom (from the top when inverted), and a layout may narrow it but not shorten it.
TEST(GaugeWidgetHosting, AColumnsSizeHintIsTheGaugesOwnHeight) {
    struct Row {
        int lights;
        int value;
        bool caption;
        bool inverted;
    };
    const Row rows[] = {{1, 0, false, false}, {2, 50, false, true},   {10, 60, false, false},
                        {10, 60, true, true}, {37, 99, false, false}, {150, 100, true, false}};
    int previous = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lights);
        LXGaugeWidget w;
        w.setOrientation(Qt::Vertical);
        w.setInvertedAppearance(row.inverted);
        w.setLightCount(row.lights);
        w.setValue(row.value);
        w.setCaption("Level");
        w.setCaptionVisible(row.caption);
        const QSize hint = w.sizeHint();
        EXPECT_EQ(w.minimumSizeHint(), QSize(1, hint.height()));
        EXPECT_GE(hint.width(), 21);
        w.resize(hint);
        const QImage picture = w.grab().toImage();
        EXPECT_EQ(HostedGauge(w).Width(), hint.width());
        EXPECT_EQ(HostedGauge(w).Height(), hint.height());
        // The middle column, read as a row.
        const QImage turned = picture.transformed(QTransform().rotate(90));
        const int lit = row.lights * row.value / 100;
        EXPECT_EQ(RunsOfColour(turned, Qt::green), lit);
        EXPECT_EQ(RunsOfColour(turned, Qt::red), row.lights - lit);
        // The first lamp colour met from the end the gauge fills from is the lit one.
        const QImage image = picture.convertToFormat(QImage::Format_RGB32);
        const int x = image.width() / 2;
        QRgb first = 0;
        for (int i = 0; i < image.height() && !first; ++i) {
            const QRgb c = image.pixel(x, row.inverted ? i : image.height() - 1 - i);
            if (c == QColor(Qt::green).rgb() || c == QColor(Qt::red).rgb()) first = c;
        }
        EXPECT_EQ(first, QColor(lit ? Qt::green : Qt::red).rgb());
        EXPECT_GT(hint.height(), previous);
        previous = hint.height();
        // Given more room, the lamps take the width a layout gives and keep their height.
        w.resize(hint + QSize(20, 30));
        w.grab();
        EXPECT_EQ(HostedGauge(w).Width(), hint.width() + 20);
        EXPECT_EQ(HostedGauge(w).Height(), hint.height());
    }
}

TEST(GaugeWidgetHosting, ChangingTheLampsAsksTheLayoutAgain) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* gauge = new LXGaugeWidget;
    layout->addWidget(gauge);
    layout->addStretch();
    window.resize(900, 60);
    Settle(window);
    const int ten = gauge->width();
    gauge->setLightCount(20);
    Settle(window);
    EXPECT_EQ(gauge->width(), gauge->sizeHint().width());
    EXPECT_EQ(gauge->width(), ten + 10 * (10 + 4));
    // The change repaints by itself, through Qt's update(): the gauge's own image shows it.
    gauge->setValue(60);
    Settle(window);
    const QImage* painted = vcl::TControlPeer::BackingImage(&HostedGauge(*gauge));
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(RunsOfColour(*painted, Qt::green), 12);
    EXPECT_EQ(RunsOfColour(*painted, Qt::red), 8);
    const QImage picture = gauge->grab().toImage();
    EXPECT_EQ(RunsOfColour(picture, Qt::green), 12);
}

// In a layout, a splitter or a scroll area, next to a widget that takes every pixel it
// can, the gauge keeps its own width and its place, paint after paint, and no window of
// its own appears.
TEST(GaugeWidgetHosting, ContainersNeitherStretchNorMoveTheGauge) {
    enum Kind { Layout, Splitter, ScrollArea };
    for (Kind kind : {Layout, Splitter, ScrollArea}) {
        SCOPED_TRACE(kind);
        const auto windowsBefore = QApplication::topLevelWidgets().size();
        QMainWindow window;
        auto* gauge = new LXGaugeWidget;
        auto* label = new LXVertLabelWidget("Up");
        label->setDirection(LXVertLabelWidget::Up);
        auto* edit = new QLineEdit;
        edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto* central = new QWidget;
        auto* row = new QHBoxLayout(central);
        row->setContentsMargins(7, 5, 7, 5);
        row->addWidget(edit);
        row->addWidget(label);
        if (kind == Layout) {
            row->addWidget(gauge);
        } else if (kind == Splitter) {
            auto* splitter = new QSplitter;
            splitter->addWidget(new QLineEdit);
            splitter->addWidget(gauge);
            row->addWidget(splitter);
        } else {
            auto* scroll = new QScrollArea;
            scroll->setWidget(gauge);
            scroll->setWidgetResizable(true);
            scroll->setMinimumWidth(400);
            row->addWidget(scroll);
        }
        window.setCentralWidget(central);
        window.resize(1000, 120);
        Settle(window);
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore + 1);
        EXPECT_FALSE(gauge->isWindow());
        EXPECT_EQ(gauge->width(), gauge->sizeHint().width());
        EXPECT_EQ(label->size(), label->sizeHint());
        const QRect placed = gauge->geometry();
        EXPECT_NE(gauge->mapTo(&window, QPoint(0, 0)), QPoint(0, 0));
        // Paint after paint, nothing moves; the gauge takes the height it is given.
        for (int value : {10, 60, 100}) {
            gauge->setValue(value);
            window.grab();
            Settle(window);
            EXPECT_EQ(gauge->geometry(), placed);
            EXPECT_EQ(HostedGauge(*gauge).Height(), gauge->height());
            EXPECT_EQ(HostedGauge(*gauge).Left(), 0);
            EXPECT_TRUE(HasNoChildWidget(*gauge));
        }
        const QImage picture = gauge->grab().toImage();
        EXPECT_EQ(RunsOfColour(picture, Qt::green), 10);
        // The window grows; the gauge does not.
        window.resize(1400, 300);
        Settle(window);
        EXPECT_EQ(gauge->width(), placed.width());
    }
}

// Hosting a control changes nothing of the widget's own life: it keeps the parent it was
// made with, and shows only when it (or its parent) is shown.
TEST(WidgetsHosting, MadeLikeAnyOtherWidget) {
    QWidget parent;
    LXGaugeWidget loneGauge;
    LXVertLabelWidget loneLabel;
    auto* gauge = new LXGaugeWidget(&parent);
    auto* label = new LXVertLabelWidget(&parent);
    QApplication::processEvents();
    for (QWidget* w : {static_cast<QWidget*>(&loneGauge), static_cast<QWidget*>(&loneLabel)}) {
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->parentWidget(), nullptr);
    }
    for (QWidget* w : {static_cast<QWidget*>(gauge), static_cast<QWidget*>(label)}) {
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_EQ(w->parentWidget(), &parent);
        EXPECT_FALSE(w->isVisible());
    }
    Settle(parent);
    EXPECT_TRUE(gauge->isVisible());
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(gauge->parentWidget(), &parent);
    EXPECT_EQ(gauge->size(), gauge->sizeHint()) << "a child without a layout takes its size hint when shown";
}

TEST(VertLabelWidgetHosting, SizeHintIsTheLabelsOwnSize) {
    struct Row {
        const char* text;
        LXVertLabelWidget::Direction direction;
    };
    const Row rows[] = {{"Level", LXVertLabelWidget::Forward},
                        {"Level", LXVertLabelWidget::Up},
                        {"A much longer text", LXVertLabelWidget::Down},
                        {"", LXVertLabelWidget::Backward}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        LXVertLabelWidget w(row.text);
        w.setDirection(row.direction);
        const QSize hint = w.sizeHint();
        w.resize(hint);
        w.grab();
        EXPECT_EQ(HostedLabel(w).Width(), hint.width());
        EXPECT_EQ(HostedLabel(w).Height(), hint.height());
        const bool column = row.direction == LXVertLabelWidget::Up || row.direction == LXVertLabelWidget::Down;
        if (column && *row.text) {
            EXPECT_GT(hint.height(), hint.width());
        }
    }
}

}  // namespace

namespace {

// Counts what the size hint measures, and fails on anything drawn.
class CountingSurface : public vcl::TRecordingSurface {
public:
    int measures = 0;
    vcl::TPoint TextExtent(const vcl::TCanvas& canvas, const vcl::String& text) override {
        ++measures;
        return TRecordingSurface::TextExtent(canvas, text);
    }
};

// The size hint is size arithmetic on the properties: it draws nothing, measures the texts
// once, and is kept until a property that changes it changes.
TEST(WidgetsSizeHint, IsArithmeticKeptUntilAPropertyChangesIt) {
    CountingSurface measure;
    vcl::SetMeasuringSurface(&measure);
    {
        LXGaugeWidget gauge;
        gauge.setCaption("Level");
        gauge.setCaptionVisible(true);
        vcl::TRecordingSurface drawn;
        HostedGauge(gauge).SetDrawSurface(&drawn);
        const QSize hint = gauge.sizeHint();
        EXPECT_GT(measure.measures, 0);
        EXPECT_TRUE(drawn.Calls.empty()) << "no paint runs for a size hint";
        const int measured = measure.measures;
        gauge.sizeHint();
        gauge.setValue(70);  // the value does not change the size
        gauge.setOnColor(Qt::blue);
        EXPECT_EQ(gauge.sizeHint(), hint);
        EXPECT_EQ(measure.measures, measured) << "kept";
        gauge.setLightCount(20);
        EXPECT_EQ(gauge.sizeHint().width(), hint.width() + 10 * (10 + 4));
        HostedGauge(gauge).SetDrawSurface(nullptr);

        LXVertLabelWidget label("Level");
        const QSize labelHint = label.sizeHint();
        const int labelMeasured = measure.measures;
        label.setShadow(true);
        EXPECT_EQ(label.sizeHint(), labelHint);
        EXPECT_EQ(measure.measures, labelMeasured);
        label.setDirection(LXVertLabelWidget::Down);
        EXPECT_GT(label.sizeHint().height(), labelHint.height());
    }
    vcl::SetMeasuringSurface(nullptr);
}

// Beside a tall widget in a row, neither widget is stretched: the gauge keeps its hint's
// height (as QProgressBar does), the label its size; the label cannot shrink below it.
TEST(WidgetsSizeHint, NeitherWidgetStretchesBesideATallOne) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* tall = new QWidget;
    tall->setFixedSize(40, 75);
    auto* gauge = new LXGaugeWidget;
    auto* label = new LXVertLabelWidget("Level");
    row->addWidget(tall);
    row->addWidget(gauge);
    row->addWidget(label);
    Settle(window);
    EXPECT_EQ(gauge->size(), gauge->sizeHint());
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_EQ(gauge->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(label->minimumSizeHint(), label->sizeHint());
    EXPECT_EQ(gauge->minimumSizeHint().width(), gauge->sizeHint().width());
}

}  // namespace

namespace {

int DistinctColours(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

// smooth draws the same layout with antialiased edges and text: the crisp picture holds
// only the few colours the control paints in, the smooth one the shades between them.
TEST(WidgetsSmooth, SmoothDrawsTheSameLayoutWithShadedEdges) {
    LXGaugeWidget gauge;
    gauge.setLightShape(LXGaugeWidget::Ellipse);
    gauge.setCaption("Tank");
    gauge.setCaptionVisible(true);
    gauge.setValue(40);
    LXVertLabelWidget label("Level");
    label.setDirection(LXVertLabelWidget::Down);
    for (QWidget* w : {static_cast<QWidget*>(&gauge), static_cast<QWidget*>(&label)}) {
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_FALSE(w->property("smooth").toBool());
        w->resize(w->sizeHint());
        const QImage crisp = w->grab().toImage();
        ASSERT_TRUE(w->setProperty("smooth", true));
        const QImage smooth = w->grab().toImage();
        EXPECT_EQ(smooth.size(), crisp.size());
        EXPECT_EQ(w->sizeHint(), w->size()) << "the layout does not change";
        EXPECT_LE(DistinctColours(crisp), 8);
        EXPECT_GT(DistinctColours(smooth), DistinctColours(crisp) + 8);
        w->setProperty("smooth", false);
        EXPECT_EQ(w->grab().toImage(), crisp);
    }
    // An opaque smoothed label fills its whole area with its background, over its parent's.
    QWidget parent;
    QPalette red = parent.palette();
    red.setColor(QPalette::Window, QColor(200, 0, 0));
    parent.setPalette(red);
    parent.setAutoFillBackground(true);
    auto* opaque = new LXVertLabelWidget("Level", &parent);
    opaque->setTransparent(false);
    opaque->setSmooth(true);
    QPalette own = opaque->palette();
    own.setColor(QPalette::Window, QColor(1, 2, 3));
    opaque->setPalette(own);
    opaque->setGeometry(QRect(QPoint(5, 5), opaque->sizeHint()));
    parent.resize(100, 100);
    const QImage picture = parent.grab().toImage();
    const QRect area = opaque->geometry();
    EXPECT_EQ(picture.pixelColor(area.topLeft()), QColor(1, 2, 3));
    EXPECT_EQ(picture.pixelColor(area.bottomRight()), QColor(1, 2, 3));
    EXPECT_EQ(picture.pixelColor(area.bottomRight() + QPoint(1, 1)), QColor(200, 0, 0));
    // The lamps are still where they were and lit as before.
    gauge.setLightShape(LXGaugeWidget::Rectangle);
    const int crispLit = RunsOfColour(gauge.grab().toImage(), Qt::green);
    gauge.setSmooth(true);
    EXPECT_EQ(RunsOfColour(gauge.grab().toImage(), Qt::green), crispLit);
}

}  // namespace
