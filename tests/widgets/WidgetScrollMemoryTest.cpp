// SPDX-License-Identifier: MIT
// Rows of widgets in a scroll area, as a program lists them: a control holds a drawing
// surface only once it has painted, lets it go with its backing image once it is out of
// view or hidden, and makes it again when it is shown. What the area shows is at every
// step what a paint of all of it draws, whatever changed while the controls were out of
// view; controls destroyed while out of view (or in it) leave nothing behind that a later
// paint touches (the sanitizer build runs this too).
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "PaintSettle.h"
#include "WidgetTestSupport.h"
#include "platform/qt/kit/QtWidgetSet.h"

namespace {

// The surface the control's backing store holds now (nullptr: none).
const vcl::TQtSurface* HeldSurface(vcl::TControl& control) {
    const auto* store = dynamic_cast<const vcl::TQtBackingStore*>(control.BackingStore());
    return store ? store->MadeSurface() : nullptr;
}

struct TRow {
    QWidget* Row;
    LXVertLabelWidget* Label;
    LXGaugeWidget* Gauge;
};

class ScrolledRows : public ::testing::Test {
protected:
    static constexpr int kRows = 60;

    void SetUp() override {
        area = std::make_unique<QScrollArea>();
        area->resize(320, 200);
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setSpacing(0);
        for (int i = 0; i < kRows; ++i) {
            TRow r{new QWidget, new LXVertLabelWidget(QStringLiteral("Tank %1").arg(i)), new LXGaugeWidget};
            auto* layout = new QHBoxLayout(r.Row);
            layout->setContentsMargins(2, 1, 2, 1);
            r.Gauge->setValue((i * 37) % 101);
            if (i % 7 == 3) r.Label->setTransparent(false);  // keeps what it drew outside a paint
            layout->addWidget(r.Label);
            layout->addWidget(r.Gauge);
            layout->addStretch();
            column->addWidget(r.Row);
            rows.push_back(r);
        }
        area->setWidget(content);
        area->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(area.get()));
        lxtest::SettlePaints();
    }

    QScrollBar& Bar() { return *area->verticalScrollBar(); }

    void ScrollTo(int value) {
        Bar().setValue(value);
        lxtest::SettlePaints();
    }

    // What the area shows (its window's backing store) equals a paint of all of it now.
    void ExpectShownAsPainted(const char* when) {
        QWidget& view = *area->viewport();
        const QImage all = area->screen()->grabWindow(area->winId()).toImage();
        const QImage shown = all.copy(view.geometry()).convertToFormat(QImage::Format_RGB32);
        const QImage whole = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), whole.size()) << when;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                ASSERT_EQ(shown.pixel(x, y), whole.pixel(x, y))
                    << when << ", scrolled to " << Bar().value() << ", at " << x << "," << y;
    }

    static bool InView(QWidget& w, QWidget& view) {
        const QRect r(w.mapTo(&view, QPoint()), w.size());
        return r.intersects(view.rect());
    }

    std::unique_ptr<QScrollArea> area;
    std::vector<TRow> rows;
};

// Only what has painted holds a surface: the rows below the first page never have.
TEST_F(ScrolledRows, ARowNeverShownHoldsNoSurface) {
    ASSERT_TRUE(InView(*rows.front().Gauge, *area->viewport()));
    EXPECT_NE(HeldSurface(HostedGauge(*rows.front().Gauge)), nullptr);
    EXPECT_TRUE(HostedGauge(*rows.front().Gauge).KeepsPaintMemo());
    EXPECT_NE(HeldSurface(HostedLabel(*rows.front().Label)), nullptr);
    for (int i : {kRows / 2, kRows - 1}) {
        ASSERT_FALSE(InView(*rows[size_t(i)].Gauge, *area->viewport()));
        EXPECT_EQ(HeldSurface(HostedGauge(*rows[size_t(i)].Gauge)), nullptr) << "row " << i;
        EXPECT_FALSE(HostedGauge(*rows[size_t(i)].Gauge).KeepsPaintMemo()) << "row " << i;
        EXPECT_EQ(HeldSurface(HostedLabel(*rows[size_t(i)].Label)), nullptr) << "row " << i;
    }
    ExpectShownAsPainted("shown");
}

// Scrolled to the end a page at a time, the rows left behind let go of their surfaces
// (an opaque label keeps its own); changed, hidden, shown and destroyed while out of
// view, they show what a whole paint draws when scrolled back a few pixels at a time.
TEST_F(ScrolledRows, RowsOutOfViewLetGoAndComeBackAsPainted) {
    for (int v = 0; v <= Bar().maximum(); v += Bar().pageStep()) {
        ScrollTo(v);
        ExpectShownAsPainted("scrolling down");
    }
    ScrollTo(Bar().maximum());
    ExpectShownAsPainted("at the end");
    for (int i = 0; i < 4; ++i) {
        const TRow& r = rows[size_t(i)];
        ASSERT_FALSE(InView(*r.Gauge, *area->viewport())) << "row " << i;
        EXPECT_EQ(HeldSurface(HostedGauge(*r.Gauge)), nullptr) << "row " << i;
        EXPECT_EQ(vcl::TControlPeer::BackingImage(&HostedGauge(*r.Gauge))->isNull(), true) << "row " << i;
        EXPECT_FALSE(HostedGauge(*r.Gauge).KeepsPaintMemo()) << "row " << i << ": what its paints kept";
        if (!r.Label->isTransparent())
            EXPECT_NE(HeldSurface(HostedLabel(*r.Label)), nullptr) << "row " << i << ": opaque";
        else
            EXPECT_EQ(HeldSurface(HostedLabel(*r.Label)), nullptr) << "row " << i;
    }

    // Out of view: properties change, a widget is hidden and shown again, one is hidden
    // for good, rows are destroyed (one that let go, one in view that holds its surfaces).
    rows[0].Gauge->setValue(99);
    rows[0].Gauge->setOnColor(QColor(0, 0, 255));
    rows[0].Gauge->setCaption(QStringLiteral("Level"));
    rows[0].Gauge->setCaptionVisible(true);
    rows[0].Label->setText(QStringLiteral("Renamed"));
    rows[0].Label->setShadow(true);
    rows[1].Gauge->hide();
    lxtest::SettlePaints();
    rows[1].Gauge->show();
    rows[2].Gauge->hide();
    rows[3].Label->setTextColor(QColor(0, 128, 0));  // the opaque one
    rows[3].Label->setTransparent(true);
    QFont big = rows[4].Gauge->font();
    big.setPixelSize(15);
    rows[4].Gauge->setPercentFont(big);
    delete rows[5].Row;
    ASSERT_TRUE(InView(*rows.back().Gauge, *area->viewport()));
    EXPECT_NE(HeldSurface(HostedGauge(*rows.back().Gauge)), nullptr);
    delete rows.back().Row;
    lxtest::SettlePaints();
    ExpectShownAsPainted("after the changes");

    for (int v = Bar().value(); v > 0; v -= 13) {
        ScrollTo(v);
        ExpectShownAsPainted("scrolling back");
    }
    ScrollTo(0);
    ExpectShownAsPainted("back at the top");
    EXPECT_NE(HeldSurface(HostedGauge(*rows[0].Gauge)), nullptr) << "painted again";
    EXPECT_EQ(rows[0].Gauge->percentDone(), 99);
    EXPECT_EQ(HeldSurface(HostedGauge(*rows[2].Gauge)), nullptr) << "hidden";
}

// A control destroyed after its surface was made and let go again, while the budget
// still lists others painted after it: later paints touch nothing of it.
TEST_F(ScrolledRows, DestroyedAfterLettingGo) {
    LXGaugeWidget& first = *rows[0].Gauge;
    first.hide();
    lxtest::SettlePaints();
    EXPECT_EQ(HeldSurface(HostedGauge(first)), nullptr);
    delete rows[0].Row;
    for (int v = 0; v <= Bar().maximum(); v += Bar().pageStep()) ScrollTo(v);
    ScrollTo(0);
    ExpectShownAsPainted("after the first row went");
}

}  // namespace
