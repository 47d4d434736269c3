// SPDX-License-Identifier: MIT
#include "Theme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "HostPeer.h"
#include "Peer.h"

namespace vcl {

namespace {

// Never freed: peers may outlive any static of this file.
std::vector<TControlPeer*>& Peers() {
    static auto* peers = new std::vector<TControlPeer*>;
    return *peers;
}

void ApplyTheme() {
    // A copy: a peer's sync may make or free others.
    const std::vector<TControlPeer*> peers = Peers();
    for (TControlPeer* peer : peers) {
        if (std::find(Peers().begin(), Peers().end(), peer) == Peers().end()) continue;
        peer->SyncColor();
        peer->SyncFont();
        peer->SyncState();  // a standard widget's own colours (a no-op for the others)
        peer->Update();
    }
}

class TThemeWatcher : public QObject {
public:
    explicit TThemeWatcher(QObject* app) : QObject(app) { app->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::ApplicationPaletteChange) Guarded(ApplyTheme);
        return false;
    }
};

}  // namespace

TPaletteKey CurrentPaletteKey() {
    TPaletteKey key;
    if (const TPaletteKey* host = THostPalette::CurrentKey()) key = *host;
    // As the widget set resolves them: from the application's palette, without a
    // QGuiApplication from fixed colours.
    else if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        key.Palette = QGuiApplication::palette().cacheKey();
    key.Source = WidgetSet();
    return key;
}

void WatchTheme(TControlPeer* peer) {
    // Belongs to the application object, and is made again for a later one.
    static QPointer<TThemeWatcher> watcher;
    if (!watcher && QCoreApplication::instance()) watcher = new TThemeWatcher(QCoreApplication::instance());
    Peers().push_back(peer);
}

void UnwatchTheme(TControlPeer* peer) {
    auto& peers = Peers();
    const auto it = std::find(peers.rbegin(), peers.rend(), peer);
    if (it != peers.rend()) peers.erase(std::next(it).base());
}

}  // namespace vcl
