// SPDX-License-Identifier: MIT
// What a self-drawn control holds for its paints follows the view: a hidden control lets
// go of its backing image and kept pictures, the controls of the process hold theirs
// within one budget (those painted least recently let go first), and a control that has
// let go paints the same pixels again when it is shown.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "PaintSettle.h"
#include "components/Lxgauge.h"
#include "components/Lxverlbl.h"
#include "platform/qt/kit/BackingImage.h"
#include "platform/qt/kit/Peer.h"
#include "platform/qt/kit/PieceCache.h"
#include "platform/qt/kit/QtSurface.h"
#include "platform/qt/kit/QtWidgetSet.h"

using namespace lx;
using namespace vcl;

namespace {

class PaintMemory : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TWinControl>(nullptr);
        window->SetBounds(0, 0, 900, 700);
        window->HandleNeeded();
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(PeerWidget(window.get())));
    }

    TLXGauge* AddGauge(int left, int top) {
        auto* g = new TLXGauge(window.get());
        g->SetParent(window.get());
        g->SetBounds(Clamp16(left), Clamp16(top), 252, 21);
        g->SetBevelInner(bvLowered);
        g->SetLXCaptionOn(true);
        g->SetLXCaption("Completed:");
        g->SetLXValue(40);
        return g;
    }

    static void Settle() { lxtest::SettlePaints(); }

    // The surface the control's store holds now, without making one.
    static const TQtSurface* MadeSurface(const TControl* c) {
        const auto* store = dynamic_cast<const TQtBackingStore*>(c->BackingStore());
        return store ? store->MadeSurface() : nullptr;
    }

    static size_t Held(const TControl* c) {
        const QImage* image = TControlPeer::BackingImage(c);
        return (image ? static_cast<size_t>(image->sizeInBytes()) : 0) + TControlPeer::Surface(c)->PieceBytes();
    }

    std::unique_ptr<TWinControl> window;
};

}  // namespace

// Hidden, a gauge holds nothing for its paints; shown again it paints what it painted.
TEST_F(PaintMemory, AHiddenControlLetsGoAndPaintsTheSameWhenShown) {
    TLXGauge* g = AddGauge(10, 10);
    g->Hide();
    Settle();
    EXPECT_EQ(MadeSurface(g), nullptr) << "never painted, it has no surface";
    g->Show();
    Settle();
    PeerWidget(g)->repaint();
    ASSERT_NE(MadeSurface(g), nullptr);
    const QImage before = TControlPeer::BackingImage(g)->copy();
    ASSERT_FALSE(before.isNull());
    EXPECT_GT(TControlPeer::Surface(g)->PieceBytes(), 0u) << "the faces are kept while it is shown";
    g->Hide();
    Settle();
    EXPECT_EQ(MadeSurface(g), nullptr) << "the surface goes with the image";
    EXPECT_EQ(Held(g), 0u);
    g->Show();
    Settle();
    PeerWidget(g)->repaint();
    EXPECT_TRUE(*TControlPeer::BackingImage(g) == before);
}

// A window hidden as a whole lets go of its controls' memory too.
TEST_F(PaintMemory, AHiddenWindowLetsGo) {
    TLXGauge* g = AddGauge(10, 10);
    Settle();
    PeerWidget(g)->repaint();
    ASSERT_GT(Held(g), 0u);
    window->Hide();
    Settle();
    EXPECT_EQ(Held(g), 0u);
}

// Painted one after another, more gauges than the budget holds keep at most the budget
// (and the one painting) between them: the first ones painted let go first, and paint
// the same pixels again when asked.
TEST_F(PaintMemory, ControlsHoldTheirMemoryWithinOneBudget) {
    std::vector<TLXGauge*> gauges;
    for (int i = 0; i < 96; ++i) gauges.push_back(AddGauge(10 + (i % 3) * 290, 10 + (i / 3) * 21));
    Settle();
    for (TLXGauge* g : gauges) PeerWidget(g)->repaint();
    const QImage first = [&] {
        PeerWidget(gauges.back())->repaint();
        return TControlPeer::BackingImage(gauges.back())->copy();
    }();
    size_t held = 0, perGauge = 0;
    for (TLXGauge* g : gauges) {
        held += Held(g);
        perGauge = std::max(perGauge, Held(g));
    }
    ASSERT_GT(perGauge * gauges.size(), TPaintBudget::kBytes) << "the gauges must not all fit";
    EXPECT_LE(held, TPaintBudget::kBytes + perGauge);
    EXPECT_LE(TPaintBudget::HeldBytes(), TPaintBudget::kBytes + perGauge);
    EXPECT_EQ(Held(gauges.front()), 0u) << "the one painted first let go first";
    EXPECT_GT(Held(gauges.back()), 0u);
    PeerWidget(gauges.front())->repaint();
    EXPECT_TRUE(*TControlPeer::BackingImage(gauges.front()) == first) << "the same picture as its twin";
}

// Well within the budget, a control moved out of its window's view lets go once others
// paint after it, and one still in view keeps what it holds; back in view it paints the
// same pixels.
TEST_F(PaintMemory, AControlOutOfSightLetsGoWithinTheBudget) {
    TLXGauge* away = AddGauge(10, 10);
    TLXGauge* stays = AddGauge(10, 40);
    TLXGauge* painting = AddGauge(10, 70);
    Settle();
    for (TLXGauge* g : {away, stays, painting}) PeerWidget(g)->repaint();
    const QImage before = TControlPeer::BackingImage(away)->copy();
    ASSERT_GT(Held(away), 0u);
    away->SetLeft(2000);  // beyond the window's 900 pixels
    Settle();
    for (int i = 0; i < 2; ++i) PeerWidget(painting)->repaint();
    EXPECT_LT(TPaintBudget::HeldBytes(), TPaintBudget::kBytes / 4) << "the budget is far from full";
    EXPECT_EQ(Held(away), 0u) << "out of sight";
    for (int i = 0; i < 4; ++i) PeerWidget(painting)->repaint();
    EXPECT_GT(Held(stays), 0u) << "in sight";
    away->SetLeft(10);
    Settle();
    PeerWidget(away)->repaint();
    EXPECT_TRUE(*TControlPeer::BackingImage(away) == before);
}

// An opaque label keeps what it drew outside a paint (its erase), so it keeps its image.
TEST_F(PaintMemory, AnOpaqueLabelKeepsItsImage) {
    auto* label = new TLXVertLabel(window.get());
    label->SetParent(window.get());
    label->SetTransparent(false);
    label->SetCaption("Label");
    Settle();
    PeerWidget(label)->repaint();
    ASSERT_GT(Held(label), 0u);
    label->Hide();
    Settle();
    EXPECT_GT(Held(label), 0u);
}

// Equal gauges in one window hold one copy of their faces between them, one of them at
// another value too, and each paints the pixels it paints holding its faces alone. The
// first, shown alone at first, keeps its read-out in the faces the others take.
TEST_F(PaintMemory, EqualGaugesHoldOneCopyOfTheirFaces) {
    // Twice: a gauge keeps its read-out in its faces from the second paint of a value.
    const auto paint = [](TLXGauge* g) {
        for (int i = 0; i < 2; ++i) PeerWidget(g)->repaint();
        return TControlPeer::BackingImage(g)->copy();
    };
    const auto face = [](TLXGauge* g) {
        const TPieceCache* pieces = TControlPeer::Surface(g)->Pieces();
        return pieces ? pieces->Pieces[0].constBits() : nullptr;
    };
    std::vector<TLXGauge*> gauges{AddGauge(10, 10)};
    Settle();
    std::vector<QImage> shared{paint(gauges[0])};
    ASSERT_TRUE(TControlPeer::Surface(gauges[0])->Pieces()->Overlay.Shown);
    gauges.push_back(AddGauge(10, 40));
    gauges.push_back(AddGauge(10, 70));
    gauges[2]->SetLXValue(75);
    Settle();
    for (size_t i = 1; i < gauges.size(); ++i) shared.push_back(paint(gauges[i]));
    ASSERT_NE(face(gauges[0]), nullptr);
    EXPECT_EQ(face(gauges[1]), face(gauges[0]));
    EXPECT_EQ(face(gauges[2]), face(gauges[0]));
    for (size_t i = 0; i < gauges.size(); ++i) {
        for (TLXGauge* g : gauges) g->Hide();
        Settle();
        gauges[i]->Show();
        Settle();
        EXPECT_TRUE(paint(gauges[i]) == shared[i]) << "gauge " << i << " alone";
        EXPECT_EQ(TControlPeer::Surface(gauges[i])->Pieces()->Overlay.Shown, true) << "gauge " << i;
    }
}
