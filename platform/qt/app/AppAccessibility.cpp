#include "AppAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "FormPeer.h"
#include "StdPeers.h"
#include "platform/app/StdCtrls.h"
#include "platform/qt/kit/AppHooks.h"
#include "platform/qt/kit/Peer.h"

namespace vcl {

namespace {

QString ToQString(const String& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The caption without its accelerator marks ("&&" stays one "&").
QString WithoutAccelMarks(const String& caption) {
    QString out;
    const QString s = ToQString(caption);
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'&') {
            if (i + 1 < s.size() && s[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

QAccessibleInterface* FormFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    // A form's window is a frame, named by its caption (the window title).
    if (className == QLatin1String(TFormWindow::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

// The widget a label names: its FocusControl's focus widget, else that control's widget.
QWidget* LabelledWidget(const TControl* control) {
    const auto* label = dynamic_cast<const TLabel*>(control);
    const TWinControl* target = label ? label->FocusControl() : nullptr;
    if (!target || !target->Peer()) return nullptr;
    auto* peer = dynamic_cast<TStdPeer*>(target->Peer());
    return peer && peer->FocusWidget() ? peer->FocusWidget() : PeerWidget(target);
}

}  // namespace

void SyncAccessibleName(TWinControl* control) {
    if (!control || !control->Peer()) return;
    QString name;
    if (const TLabel* label = FocusLabelOf(control))
        name = ToQString(label->DisplayText());
    else if (dynamic_cast<TCustomGroupBox*>(control))
        name = WithoutAccelMarks(control->Caption());
    QWidget* widget = PeerWidget(control);
    auto* peer = dynamic_cast<TStdPeer*>(control->Peer());
    QWidget* focus = peer ? peer->FocusWidget() : nullptr;
    for (QWidget* w : {widget, focus})
        if (w && w->accessibleName() != name) w->setAccessibleName(name);
}

void InstallAppAccessibility() {
    static const bool installed = (QAccessible::installFactory(FormFactory), true);
    (void)installed;
    TQtAppHooks hooks = QtAppHooks();
    hooks.SyncAccessibleName = &SyncAccessibleName;
    hooks.LabelledWidget = &LabelledWidget;
    SetQtAppHooks(hooks);
}

}  // namespace vcl
