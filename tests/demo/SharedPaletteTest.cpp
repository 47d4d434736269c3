// SPDX-License-Identifier: MIT
// The demonstration window's standard widgets draw with the application's palette
// itself (the very palette object, not an equal copy of it) wherever their controls keep
// their default colours. The style caches what it draws under the palette's key; a
// palette of a widget's own is a new key every time a window is built, and the cache keeps
// every key it was given, so each window shown and freed would leave memory behind.
#include <QApplication>
#include <QPalette>
#include <string>
#include <vector>

#include "DemoFixture.h"
#include "platform/qt/kit/Peer.h"

using namespace vcl;
using namespace lxtest;

namespace {

class SharedPalette : public DemoFixture {};

TEST_F(SharedPalette, DefaultColouredWidgetsUseTheApplicationsPalette) {
    std::vector<std::string> own;
    int styled = 0;
    for (QWidget* w : WidgetOf(form)->window()->findChildren<QWidget*>()) {
        if (dynamic_cast<TPaintWidget*>(w)) continue;  // drawn by the control's own code
        ++styled;
        if (w->palette().cacheKey() != QApplication::palette(w).cacheKey())
            own.push_back(std::string(w->metaObject()->className()) + " " + w->objectName().toStdString());
    }
    EXPECT_GT(styled, 50);
    EXPECT_TRUE(own.empty()) << own.size() << " widgets have a palette of their own, the first a " << own.front();

    // A control given a colour of its own gets it, and gives it up again.
    form->edtCaption->SetColor(clYellow);
    QWidget* edit = WidgetOf(form->edtCaption);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Base),
              QApplication::palette(edit).color(QPalette::Disabled, QPalette::Base));
    form->edtCaption->SetColor(clWindow);
    EXPECT_EQ(edit->palette().cacheKey(), QApplication::palette(edit).cacheKey());
}

}  // namespace
