// SPDX-License-Identifier: MIT
// The model on a second widget set, the recording one (no toolkit), registered through the
// same per-class seam as the Qt backend: which registration serves which class, and the
// model's calls on the peers and the backing store it gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/Lxgauge.h"
#include "components/Lxverlbl.h"
#include "platform/app/ExtCtrls.h"
#include "platform/app/StdCtrls.h"
#include "platform/kit/RecordingWidgetSet.h"

using namespace vcl;

namespace {

class RecordingWidgetSetTest : public ::testing::Test {
public:
    ~RecordingWidgetSetTest() override { SetWidgetSet(FPrevious); }

protected:
    RecordingWidgetSetTest() : FPrevious(SetWidgetSet(&ws)) {}

    // How often the log holds line.
    long Count(const std::string& line) const { return std::count(ws.Log.begin(), ws.Log.end(), line); }

    TRecordingWidgetSet ws;

private:
    TWidgetSet* FPrevious;
};

struct TServedCase {
    const char* Name;
    std::function<TControl*(TComponent*)> Make;
    const char* ServedBy;  // the Kind of the registration that makes its peer
};

class ServedBy : public RecordingWidgetSetTest, public ::testing::WithParamInterface<TServedCase> {};

// Registered: TControl (the widget set's own), TCustomPanel and TLabel. Every other class
// takes its nearest registered ancestor's; a sibling's registration never applies.
const TServedCase kServed[] = {
    {"PanelTakesTheCustomPanels", [](TComponent* o) { return new TPanel(o); }, "TCustomPanel"},
    {"GaugeTakesTheCustomPanels", [](TComponent* o) { return new lx::TLXGauge(o); }, "TCustomPanel"},
    {"LabelTakesItsOwn", [](TComponent* o) { return new TLabel(o); }, "TLabel"},
    {"VertLabelIsNoLabelAndTakesTheControls", [](TComponent* o) { return new lx::TLXVertLabel(o); }, "TControl"},
    {"ButtonTakesTheControls", [](TComponent* o) { return new TButton(o); }, "TControl"},
    {"RadioGroupTakesTheControls", [](TComponent* o) { return new TRadioGroup(o); }, "TControl"},
};

TEST_P(ServedBy, TheNearestRegisteredAncestorMakesThePeer) {
    ws.RegisterKind<TCustomPanel>("TCustomPanel");
    ws.RegisterKind<TLabel>("TLabel");
    TPanel root(nullptr);
    root.SetName("Root");
    TControl* control = GetParam().Make(&root);
    control->SetName("Probe");
    control->SetParent(&root);
    root.HandleNeeded();
    TRecordingPeer* peer = RecordingPeer(control);
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->Kind(), GetParam().ServedBy);
    EXPECT_EQ(&peer->Control(), control);
    // The peer got the whole state once, when it was made.
    EXPECT_EQ(Count("Probe SyncAll"), 1);
}

INSTANTIATE_TEST_SUITE_P(RecordingWidgetSet, ServedBy, ::testing::ValuesIn(kServed),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST_F(RecordingWidgetSetTest, RegisteringAClassAgainReplacesItsEntryAndServesItsDescendants) {
    ws.RegisterKind<TCustomControl>("first");
    ws.RegisterKind<TCustomControl>("second");
    const TWSControlClass* forPanel = ws.ControlClassFor(TPanel::StaticControlClass());
    EXPECT_EQ(forPanel, ws.ControlClassFor(TCustomControl::StaticControlClass()));
    EXPECT_NE(forPanel, ws.ControlClassFor(TGraphicControl::StaticControlClass()));
    TPanel panel(nullptr);
    panel.HandleNeeded();
    ASSERT_NE(RecordingPeer(&panel), nullptr);
    EXPECT_EQ(RecordingPeer(&panel)->Kind(), "second");
}

TEST_F(RecordingWidgetSetTest, AWidgetSetClassMakesNoPeerForAControlOfAnotherClass) {
    // A class registered for buttons, asked (through a wrong registration) for a panel.
    auto forButtons = TWSControlClassOf<TButton, std::function<TWSControl*(TButton&)>>(
        [this](TButton& b) { return new TRecordingPeer(ws, b, "button"); });
    TPanel panel(nullptr);
    EXPECT_EQ(forButtons.CreatePeer(panel), nullptr);
    TButton button(nullptr);
    EXPECT_NE(forButtons.CreatePeer(button), nullptr);
    EXPECT_THROW(ws.RegisterControlClass(TButton::StaticControlClass(), nullptr), EInvalidOperation);
}

TEST(RecordingWidgetSet, WithoutARegisteredAncestorAControlRunsWithoutAPeer) {
    // A widget set that serves the classes the test registers, and no others.
    struct TPanelsOnly : TWidgetSet {
        std::unique_ptr<TWSBackingStore> CreateBackingStore() override {
            return std::make_unique<TRecordingBackingStore>();
        }
        TDrawSurface* ScreenSurface() override { return nullptr; }
        bool SystemColor(TColor, TColor&) const override { return false; }
        std::vector<std::string> Log;
    } panelsOnly;
    TRecordingWidgetSet log;  // the peers note their calls here
    panelsOnly.RegisterPeer<TCustomPanel>([&](TCustomPanel& p) { return new TRecordingPeer(log, p, "panel"); });
    TWidgetSet* previous = SetWidgetSet(&panelsOnly);
    {
        TPanel root(nullptr);
        auto* button = new TButton(&root);
        button->SetParent(&root);
        auto* inner = new TPanel(&root);
        inner->SetParent(&root);
        root.HandleNeeded();
        EXPECT_TRUE(root.HandleAllocated());
        EXPECT_TRUE(inner->HandleAllocated());
        EXPECT_FALSE(button->HandleAllocated());
        // The model goes on without the peer.
        button->SetCaption("OK");
        button->SetFocus();
        EXPECT_FALSE(button->Focused());
    }
    {
        // The other way round: the parent's class is unserved, the child's is.
        TPanelsOnly buttonsOnly;
        buttonsOnly.RegisterPeer<TButton>([&](TButton& b) { return new TRecordingPeer(log, b, "button"); });
        SetWidgetSet(&buttonsOnly);
        TPanel root(nullptr);
        auto* button = new TButton(&root);
        button->SetParent(&root);
        button->HandleNeeded();
        root.HandleNeeded();
        EXPECT_FALSE(root.HandleAllocated());
        EXPECT_TRUE(button->HandleAllocated());
        SetWidgetSet(&panelsOnly);
    }
    SetWidgetSet(previous);
    EXPECT_TRUE(InheritsFrom(lx::TLXGauge::StaticControlClass(), TCustomControl::StaticControlClass()));
    EXPECT_FALSE(InheritsFrom(lx::TLXVertLabel::StaticControlClass(), TLabel::StaticControlClass()));
}

// The gauge's life on the recording widget set: peers made for the tree, each change
// pushed to the peer, paints on the backing store the widget set gave, focus and tab
// order through the peers, and the peers gone with the handles.
TEST_F(RecordingWidgetSetTest, TheGaugeRunsOnTheRecordingWidgetSet) {
    TPanel root(nullptr);
    root.SetName("Root");
    auto* gauge = new lx::TLXGauge(&root);
    gauge->SetName("Gauge1");
    gauge->SetParent(&root);
    auto* button = new TButton(&root);
    button->SetName("Button1");
    button->SetParent(&root);
    root.HandleNeeded();
    ASSERT_EQ(ws.Peers.size(), 3u);
    EXPECT_EQ(Count("Gauge1 SyncAll"), 1);
    EXPECT_EQ(Count("Button1 TabAfter Gauge1"), 1);

    ws.Log.clear();
    gauge->SetLXValue(60);
    EXPECT_GE(Count("Gauge1 Update"), 1) << "a set value asks for a repaint";
    gauge->SetLXValue(60);
    ws.Log.clear();
    gauge->SetLXValue(60);
    EXPECT_EQ(Count("Gauge1 Update"), 0) << "an equal value asks for nothing";
    gauge->SetBounds(1, 2, 300, 40);
    EXPECT_EQ(Count("Gauge1 SyncBounds"), 1);
    gauge->SetVisible(false);
    EXPECT_EQ(Count("Gauge1 SyncVisible"), 1);
    gauge->SetVisible(true);

    // The paint lands on the recording backing store: 6 of the 10 lamps lit.
    auto* store = dynamic_cast<TRecordingBackingStore*>(gauge->BackingStore());
    ASSERT_NE(store, nullptr);
    store->Surface.Clear();
    gauge->PaintNow();
    long lit = 0, unlit = 0;
    for (const TCanvasCall& call : store->Surface.Calls) {
        if (call.Op == TCanvasOp::TextOut) continue;
        lit += call.Brush.Color == gauge->LXLightOnColor();
        unlit += call.Brush.Color == gauge->LXLightOffColor();
    }
    EXPECT_EQ(gauge->LXNumLights(), 10);
    EXPECT_GT(lit, 0);
    EXPECT_EQ(lit * 4, unlit * 6) << "lit and unlit lamps in the ratio 6:4";

    button->SetFocus();
    EXPECT_TRUE(button->Focused());
    EXPECT_FALSE(gauge->Focused());

    root.DestroyHandle();
    EXPECT_TRUE(ws.Peers.empty());
    EXPECT_FALSE(gauge->HandleAllocated());
}

}  // namespace
