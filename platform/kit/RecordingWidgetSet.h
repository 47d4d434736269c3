// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// A widget set without a toolkit: its peers write down what the model asks of them and
// its backing stores are recording surfaces, so the model can be run and checked through
// a second backend, registered through the same seam as the Qt one.
#pragma once

#include <string>
#include <vector>

#include "Recording.h"
#include "WidgetSet.h"

namespace vcl {

class TRecordingWidgetSet;

// The peer of a control in the recording widget set: each call the model makes is noted
// in the widget set's log as "<control name> <call>" ("Gauge1 SyncBounds").
class TRecordingPeer : public TWSControl {
public:
    // kind names the widget set class that made the peer (the registration it came from).
    TRecordingPeer(TRecordingWidgetSet& widgetSet, TControl& control, std::string kind);
    ~TRecordingPeer() override;

    const std::string& Kind() const { return FKind; }
    TControl& Control() const { return FControl; }

    void SyncAll() override { Note("SyncAll"); }
    void SyncBounds() override { Note("SyncBounds"); }
    void SyncVisible() override { Note("SyncVisible"); }
    void SyncEnabled() override { Note("SyncEnabled"); }
    void SyncFont() override { Note("SyncFont"); }
    void SyncColor() override { Note("SyncColor"); }
    void SyncText() override { Note("SyncText"); }
    void SyncParent() override { Note("SyncParent"); }
    void SyncPopupMenu() override { Note("SyncPopupMenu"); }
    void SyncState() override { Note("SyncState"); }
    void Update() override { Note("Update"); }
    bool Focused() const override { return FFocused; }
    void SetFocus() override;
    bool HasWindow() const override { return true; }
    void TabAfter(TWSControl* previous) override;
    TPoint ClientToScreen(TPoint at) const override { return at; }

private:
    void Note(const char* call) const;
    TRecordingWidgetSet& FWidgetSet;
    TControl& FControl;
    std::string FKind;
    bool FFocused = false;
};

// A self-drawn control's backing store: every paint and every drawing outside one lands
// on one recording surface, which keeps the calls until Clear.
class TRecordingBackingStore : public TWSBackingStore {
public:
    TDrawSurface* BeginDrawing(const TControl&, bool) override { return &Surface; }
    TDrawSurface* BeginPaint(const TControl&, bool) override { return &Surface; }
    void End() override {}
    TRecordingSurface Surface;
};

class TRecordingWidgetSet : public TWidgetSet {
public:
    // Registers its own peer class for TControl, which serves every control until a more
    // derived class is registered (RegisterKind).
    TRecordingWidgetSet();

    // Registers a recording peer class for C whose peers report kind as their Kind().
    template <class C>
    void RegisterKind(std::string kind) {
        RegisterPeer<C>([this, kind](C& control) { return new TRecordingPeer(*this, control, kind); });
    }

    std::unique_ptr<TWSBackingStore> CreateBackingStore() override {
        return std::make_unique<TRecordingBackingStore>();
    }
    // Text is measured with the recording surface's fixed metrics.
    TDrawSurface* ScreenSurface() override { return &FScreen; }
    // No palette: the fixed system colours apply.
    bool SystemColor(TColor, TColor&) const override { return false; }

    // What the peers were asked, in order.
    std::vector<std::string> Log;
    // The peers alive now, in order of creation.
    std::vector<TRecordingPeer*> Peers;

private:
    TRecordingSurface FScreen;
};

// The recording peer of a control, nullptr when it has none or one of another widget set.
TRecordingPeer* RecordingPeer(const TControl* control);

}  // namespace vcl
