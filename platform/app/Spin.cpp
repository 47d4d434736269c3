// SPDX-License-Identifier: MIT
#include "Spin.h"

#include <algorithm>

#include "platform/kit/SysUtils.h"
#include "platform/kit/WidgetSet.h"

namespace vcl {

TSpinEdit::TSpinEdit(TComponent* owner) : TCustomEdit(owner) { SetText("0"); }

Longint TSpinEdit::Value() const {
    Longint v = 0;
    return TryStrToInt(Text(), v) ? v : FMinValue;
}

Longint TSpinEdit::CheckValue(Longint value) const {
    if (FMinValue == FMaxValue) return value;
    // Bounds given the wrong way round (MinValue above MaxValue) still make one range, so
    // that a corrected value is corrected no further: checking it again gives it back.
    return std::clamp(value, std::min(FMinValue, FMaxValue), std::max(FMinValue, FMaxValue));
}

void TSpinEdit::SetValue(Longint value) { SetText(IntToStr(CheckValue(value))); }

void TSpinEdit::SetEditorEnabled(bool v) {
    if (v == FEditorEnabled) return;
    FEditorEnabled = v;
    SyncPeerState(this);
}

void TSpinEdit::Step(long long delta) {
    if (ReadOnly()) return;
    // Without bounds a step past the 32-bit range stops at its end instead of wrapping.
    const long long next = std::clamp<long long>(static_cast<long long>(Value()) + delta, INT32_MIN, INT32_MAX);
    SetValue(static_cast<Longint>(next));
}

void TSpinEdit::UpClick() { Step(FIncrement); }
void TSpinEdit::DownClick() { Step(-static_cast<long long>(FIncrement)); }

void TSpinEdit::DoExit() {
    TCustomEdit::DoExit();
    const Longint v = Value();
    if (CheckValue(v) != v) SetValue(v);
}

}  // namespace vcl
