// SPDX-License-Identifier: MIT
// The frame a dialog or message box is given before it is shown: a dialog's buttons only,
// the window system's frame or (where that frame would not be a dialog's) a title bar of
// its own that shows the whole title and is never cut by a narrow dialog.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "platform/qt/app/DialogPeer.h"

namespace {

struct FrameCase {
    const char* Name;
    std::function<std::unique_ptr<QDialog>(const QString& title)> Make;
};

const QString kLongTitle = QStringLiteral("Lamp gauge demonstration: a title far wider than the box's text");

const FrameCase kCases[] = {
    {"MessageBox",
     [](const QString& title) {
         return std::make_unique<QMessageBox>(QMessageBox::Critical, title, "Range check error", QMessageBox::Ok);
     }},
    // A dialog that fixes its own size, narrower than its title needs.
    {"FixedNarrowDialog",
     [](const QString& title) {
         auto d = std::make_unique<QDialog>();
         d->setWindowTitle(title);
         d->setWindowFlags(d->windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint);
         d->setFixedSize(90, 60);
         return d;
     }},
    // A resizable dialog whose content asks for little room.
    {"ResizableDialog",
     [](const QString& title) {
         auto d = std::make_unique<QDialog>();
         d->setWindowTitle(title);
         auto* layout = new QVBoxLayout(d.get());
         layout->addWidget(new QLabel("OK?"));
         d->resize(80, 50);
         return d;
     }},
};

class DialogFrame : public ::testing::TestWithParam<std::tuple<FrameCase, bool>> {};

TEST_P(DialogFrame, CarriesADialogsButtonsAndTheWholeTitle) {
    const auto& [c, ownBar] = GetParam();
    for (const QString& title : {QStringLiteral("lxdemo"), kLongTitle}) {
        SCOPED_TRACE(title.toStdString());
        auto dialog = c.Make(title);
        vcl::PrepareDialogFrame(*dialog, ownBar);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        const QWindow* window = dialog->windowHandle();
        ASSERT_NE(window, nullptr);
        const Qt::WindowFlags flags = window->flags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_FALSE(flags & (Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
        EXPECT_EQ(bool(flags & Qt::FramelessWindowHint), ownBar);
        vcl::TDialogTitleBar* bar = vcl::TitleBarOf(*dialog);
        ASSERT_EQ(bar != nullptr, ownBar);
        if (!ownBar) {
            EXPECT_TRUE(flags & Qt::WindowTitleHint);
            EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
            continue;
        }
        EXPECT_EQ(bar->Title()->text(), title);
        EXPECT_GE(bar->Title()->width(), bar->Title()->fontMetrics().horizontalAdvance(title)) << "title cut";
        EXPECT_GE(dialog->width(), bar->NeededWidth());
        EXPECT_EQ(bar->geometry(), QRect(0, 0, dialog->width(), bar->sizeHint().height()));
        const auto buttons = bar->findChildren<QToolButton*>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->accessibleName(), "Close");
        // The content starts below the bar.
        for (QWidget* child : dialog->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child != bar && child->isVisible() && dialog->layout()) {
                EXPECT_GE(child->y(), bar->height()) << child->metaObject()->className();
            }
        }
        // The close button closes it, as the window system's would.
        buttons[0]->click();
        EXPECT_FALSE(dialog->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogFrame, ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& row) {
                             return std::string(std::get<0>(row.param).Name) +
                                    (std::get<1>(row.param) ? "_OwnTitleBar" : "_SystemFrame");
                         });

}  // namespace
