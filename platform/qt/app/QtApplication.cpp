#include "QtApplication.h"

#include "FormPeer.h"
#include "LabelPeer.h"
#include "StdPeers.h"
#include "platform/app/ExtCtrls.h"
#include "platform/app/Forms.h"
#include "platform/app/Spin.h"
#include "platform/app/StdCtrls.h"
#include "platform/app/TabNotBk.h"
#include "platform/qt/kit/QtWidgetSet.h"

namespace vcl {

namespace {
void RegisterPeerClasses(TWidgetSet& ws) {
    ws.RegisterPeer<TLabel>([](TLabel& c) { return new TLabelPeer(&c); });
    ws.RegisterPeer<TCustomEdit>([](TCustomEdit& c) { return new TEditPeer(&c); });
    ws.RegisterPeer<TSpinEdit>([](TSpinEdit& c) { return new TSpinEditPeer(&c); });
    ws.RegisterPeer<TButton>([](TButton& c) { return new TButtonPeer(&c); });
    ws.RegisterPeer<TCheckBox>([](TCheckBox& c) { return new TCheckBoxPeer(&c); });
    ws.RegisterPeer<TScrollBar>([](TScrollBar& c) { return new TScrollBarPeer(&c); });
    ws.RegisterPeer<TCustomComboBox>([](TCustomComboBox& c) { return new TComboBoxPeer(&c); });
    ws.RegisterPeer<TCustomGroupBox>([](TCustomGroupBox& c) { return new TGroupBoxPeer(&c); });
    ws.RegisterPeer<TCustomRadioGroup>([](TCustomRadioGroup& c) { return new TRadioGroupPeer(&c); });
    ws.RegisterPeer<TTabbedNotebook>([](TTabbedNotebook& c) { return new TNotebookPeer(&c); });
    ws.RegisterPeer<TForm>([](TForm& c) { return new TFormPeer(&c); });
}
}  // namespace

void RegisterQtApplication() {
    RegisterQtWidgetSet();
    static const bool registered = (RegisterPeerClasses(*WidgetSet()), true);
    (void)registered;
}

}  // namespace vcl
