// SPDX-License-Identifier: MIT
#include "LabelPeer.h"

#include "platform/app/StdCtrls.h"

namespace vcl {

// Keeps one window-wide shortcut in step with the label's accelerator: SyncText creates, rekeys or
// disables it, and Accelerator reports its key only while it is enabled.
TLabelPeer::TLabelPeer(TLabel* label) : TControlPeer(label, new TPaintWidget(label)), FLabel(label) {}

void TLabelPeer::SyncText() {
    if (!FWidget) return;
    // An accelerator without a control to focus does nothing, so it takes no key.
    const String accel = FLabel->FocusControl() ? FLabel->AccelChar() : String();
    // "F" becomes "&F" and so Alt+F; text without a usable mnemonic, such as "&&", also ends as an
    // empty sequence.
    const QKeySequence key =
        accel.empty() ? QKeySequence() : QKeySequence::mnemonic(QStringLiteral("&") + QString::fromStdString(accel));
    if (key.isEmpty()) {
        // Kept for reuse, so the activated signal is connected only once per shortcut.
        if (FShortcut) FShortcut->setEnabled(false);
        return;
    }
    if (!FShortcut) {
        // The widget owns the shortcut; the QPointer turns null when it is destroyed.
        FShortcut = new QShortcut(FWidget.data());
        FShortcut->setContext(Qt::WindowShortcut);
        QObject::connect(FShortcut.data(), &QShortcut::activated, FWidget.data(),
                         [label = Ref(FLabel)] { Dispatch(label, [](TLabel* l) { l->AccelPressed(); }); });
    }
    FShortcut->setKey(key);
    // An earlier pass with no accelerator may have disabled it.
    FShortcut->setEnabled(true);
}

QKeySequence TLabelPeer::Accelerator() const {
    return FShortcut && FShortcut->isEnabled() ? FShortcut->key() : QKeySequence();
}

}  // namespace vcl
