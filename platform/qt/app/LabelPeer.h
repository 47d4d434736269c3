// SPDX-License-Identifier: MIT
// The peer of a label: the self-drawn widget every graphic control has, plus the label's
// accelerator, a window-wide shortcut (Alt and the underlined character) that focuses the
// label's FocusControl.
#pragma once

#include <QPointer>
#include <QShortcut>

#include "platform/qt/kit/Peer.h"

namespace vcl {

class TLabel;

class TLabelPeer : public TControlPeer {
public:
    explicit TLabelPeer(TLabel* label);
    void SyncText() override;
    // The key sequence of the accelerator now in force (empty for none); tests read it.
    QKeySequence Accelerator() const;

private:
    TLabel* FLabel;
    QPointer<QShortcut> FShortcut;
};

}  // namespace vcl
