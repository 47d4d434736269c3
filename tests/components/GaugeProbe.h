// SPDX-License-Identifier: MIT
// A gauge that exposes its protected drawing routines and counts the calls by which a
// control asks for a repaint or changes its bounds, so tests can tell a no-op from work.
#pragma once

#include "components/Lxgauge.h"

class TProbeGauge : public lx::TLXGauge {
public:
    using lx::TLXGauge::DrawLightShape;
    using lx::TLXGauge::TLXGauge;

    void Invalidate() override {
        ++Invalidates;
        lx::TLXGauge::Invalidate();
    }
    void SetBounds(vcl::Integer left, vcl::Integer top, vcl::Integer width, vcl::Integer height) override {
        ++BoundsCalls;
        lx::TLXGauge::SetBounds(left, top, width, height);
    }
    void ResetCounters() {
        Invalidates = 0;
        BoundsCalls = 0;
        Changes = 0;
    }

    int Invalidates = 0;
    int BoundsCalls = 0;
    int Changes = 0;

protected:
    void Change() override {
        ++Changes;
        lx::TLXGauge::Change();
    }
};
