// SPDX-License-Identifier: MIT
// What the vertical label tests read from a recording: the text it drew, where, in which
// colour and over which brush.
#pragma once

#include <ostream>
#include <vector>

#include "components/Lxverlbl.h"
#include "platform/kit/Recording.h"

namespace vertlabel_test {

struct Drawn {
    int X = 0;
    int Y = 0;
    vcl::String Text;
    vcl::TColor Color = vcl::clBlack;
    vcl::TBrushStyle Brush = vcl::bsClear;
    friend bool operator==(const Drawn&, const Drawn&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Drawn& d) {
        return os << "{" << d.X << ", " << d.Y << ", \"" << d.Text << "\", $" << std::hex << d.Color << std::dec
                  << (d.Brush == vcl::bsSolid ? ", solid}" : ", clear}");
    }
};

inline std::vector<Drawn> TextOuts(const vcl::TRecordingSurface& rec) {
    std::vector<Drawn> out;
    for (const vcl::TCanvasCall& c : rec.Calls)
        if (c.Op == vcl::TCanvasOp::TextOut) out.push_back({c.X, c.Y, c.Text, c.Font.Color, c.Brush.Style});
    return out;
}

inline int FillRects(const vcl::TRecordingSurface& rec) {
    int n = 0;
    for (const vcl::TCanvasCall& c : rec.Calls) n += c.Op == vcl::TCanvasOp::FillRect;
    return n;
}

// Notes every repaint request with the number of calls recorded before it, so that a
// test sees whether an erase came first.
class TCountingLabel : public lx::TLXVertLabel {
public:
    using lx::TLXVertLabel::TLXVertLabel;
    void Invalidate() override {
        Invalidations.push_back(Recorder ? Recorder->Calls.size() : 0);
        lx::TLXVertLabel::Invalidate();
    }
    std::vector<size_t> Invalidations;
    const vcl::TRecordingSurface* Recorder = nullptr;
};

}  // namespace vertlabel_test
