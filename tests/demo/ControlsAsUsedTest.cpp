// SPDX-License-Identifier: MIT
// The window's controls as a user meets them: how many rows an open list shows, where
// Tab and the arrows take the focus in a radio group, whether the scroll bar shows its
// focus, whether every spin edit shows its widest value whole at its designed size, and
// the colour swatches reached and opened from the keyboard.
#include <QAbstractItemView>
#include <QColorDialog>
#include <functional>
#include <QImage>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

#include "DemoFixture.h"
#include "platform/qt/app/StdPeers.h"

using namespace lxtest;

namespace {

class ControlsAsUsed : public DemoFixture {
protected:
    // Brings the window to the front with the focus inside it.
    bool Activate() {
        QWidget* window = WidgetOf(form)->window();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        return QTest::qWaitForWindowActive(window);
    }
};

// The columns of an image that hold dark (text) pixels, from the first to the last, with
// the outermost two pixels of each side (a frame) left out.
int InkWidth(const QImage& image) {
    int first = -1, last = -1;
    for (int x = 2; x < image.width() - 2; ++x)
        for (int y = 2; y < image.height() - 2; ++y)
            if (qGray(image.pixel(x, y)) < 96) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

}  // namespace

TEST_F(ControlsAsUsed, AnOpenListShowsAtMostEightRowsWithAScrollBar) {
    struct TCase {
        const char* Name;
        vcl::TComboBox* Combo;
        int Rows;
        bool Scrolls;
    };
    const TCase cases[] = {
        {"rgbLightShape", form->rgbLightShape, 8, true},  // ten items
        {"rgbStyle", form->rgbStyle, 3, false},
        {"rgbCaptionStyle", form->rgbCaptionStyle, 3, false},
        {"rgbPercentStyle", form->rgbPercentStyle, 3, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* box = qobject_cast<QComboBox*>(WidgetOf(c.Combo));
        ASSERT_NE(box, nullptr);
        box->showPopup();
        Settle();
        QAbstractItemView* view = box->view();
        ASSERT_TRUE(view->isVisible());
        const int rowHeight = view->sizeHintForRow(0);
        ASSERT_EQ(rowHeight, 16);  // the item height
        // Whole rows the list shows at once.
        EXPECT_EQ(view->viewport()->height() / rowHeight, c.Rows);
        EXPECT_EQ(view->verticalScrollBar()->isVisible(), c.Scrolls);
        box->hidePopup();
        Settle();
    }
}

TEST_F(ControlsAsUsed, TabReachesARadioGroupAtItsCheckedItemAndArrowsMoveTheSelection) {
    struct TCase {
        const char* Name;
        vcl::TRadioGroup* Group;
        vcl::TPanelBevel (lx::TLXGauge::*Bevel)() const;
        int Checked;
    };
    const TCase cases[] = {
        {"rgbOuterBevel", form->rgbOuterBevel, &lx::TLXGauge::BevelOuter, 2},
        {"rgbInnerBevel", form->rgbInnerBevel, &lx::TLXGauge::BevelInner, 0},
    };
    ASSERT_TRUE(Activate());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(c.Group->ItemIndex(), c.Checked);
        // Tab from the control just before the group in the tab order (the height field).
        QWidget* before = WidgetOf(form->speHeight)->focusProxy();
        ASSERT_NE(before, nullptr);
        before->setFocus(Qt::OtherFocusReason);
        // The tab order of the box is speHeight, rgbInnerBevel, rgbOuterBevel.
        const int tabs = c.Group == form->rgbInnerBevel ? 1 : 2;
        for (int i = 0; i < tabs; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), RadioButtonOf(c.Group, c.Checked));

        // Down goes round from the last item to the first, Up back again.
        const int next = (c.Checked + 1) % 3;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(c.Group->ItemIndex(), next);
        EXPECT_EQ(QApplication::focusWidget(), RadioButtonOf(c.Group, next));
        EXPECT_EQ(RadioShown(c.Group), c.Group->Items()->Strings(next));
        EXPECT_EQ(BevelName((form->lxgDemo->*c.Bevel)()), c.Group->Items()->Strings(next));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_EQ(c.Group->ItemIndex(), c.Checked);
        EXPECT_EQ(BevelName((form->lxgDemo->*c.Bevel)()), c.Group->Items()->Strings(c.Checked));
        EXPECT_EQ(QApplication::focusWidget(), RadioButtonOf(c.Group, c.Checked));
    }
}

TEST_F(ControlsAsUsed, TheScrollBarShowsItHasTheFocus) {
    ASSERT_TRUE(Activate());
    QWidget* bar = WidgetOf(form->scbValue);
    form->edtCaption->SetFocus();
    Settle();
    ASSERT_FALSE(bar->hasFocus());
    const QImage without = bar->grab().toImage();
    bar->setFocus(Qt::TabFocusReason);
    Settle();
    ASSERT_TRUE(bar->hasFocus());
    const QImage with = bar->grab().toImage();
    EXPECT_NE(with, without);
}

TEST_F(ControlsAsUsed, EverySpinEditShowsItsWidestValueWholeAtItsDesignedSize) {
    struct TCase {
        const char* Name;
        vcl::TSpinEdit* Spin;
        vcl::Longint Widest;  // its largest value in bounds (Height has none: 32767)
        QSize Size;
    };
    const TCase cases[] = {
        {"speNumLights", form->speNumLights, 100, {41, 26}},
        {"speLightLength", form->speLightLength, 100, {41, 26}},
        {"speLightSpace", form->speLightSpace, 100, {41, 26}},
        {"speCaptionSpace", form->speCaptionSpace, 100, {37, 26}},
        {"spePercentSpace", form->spePercentSpace, 100, {37, 26}},
        {"speHeight", form->speHeight, 32767, {45, 26}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* spin = dynamic_cast<vcl::TSpinWidget*>(WidgetOf(c.Spin));
        ASSERT_NE(spin, nullptr);
        c.Spin->SetValue(c.Widest);
        Settle();
        EXPECT_EQ(spin->size(), c.Size);  // the control keeps its size
        QLineEdit* line = spin->Edit();
        const QString text = QString::number(c.Widest);
        ASSERT_EQ(line->text(), text);
        // The text field and the arrows share the control without covering each other.
        EXPECT_LE(line->geometry().right(), spin->UpButton()->geometry().left() - 1);
        EXPECT_EQ(spin->UpButton()->geometry().right(), c.Size.width() - 1);

        // The same text in the same font in a wide field is the whole text.
        QLineEdit wide;
        wide.setFont(line->font());
        wide.setFrame(line->hasFrame());
        wide.setText(text);
        wide.resize(300, line->height());
        const int whole = InkWidth(wide.grab().toImage());
        ASSERT_GT(whole, 0);
        // Shown from its start (as code sets it) and scrolled to its end (as after typing).
        for (int cursor : {0, static_cast<int>(text.size())}) {
            SCOPED_TRACE(cursor);
            line->setCursorPosition(cursor);
            EXPECT_EQ(InkWidth(line->grab().toImage()), whole);
        }
    }
}

// The colour swatches without a mouse: Tab from the control before each one in the tab
// order reaches it, a focus rectangle shows it, Space or Return opens its colour chooser,
// and the colour chosen there reaches swatch, gauge and chooser.
TEST_F(ControlsAsUsed, TabReachesEachSwatchAndItsKeyOpensTheChooser) {
    struct TCase {
        const char* Name;
        vcl::TPanel* Swatch;
        vcl::TWinControl* Before;  // the control before it in the tab order
        Qt::Key Key;
        vcl::TColorDialog* Dialog;
        std::function<vcl::TColor()> Gauge;
        QColor Chosen;
    };
    lx::TLXGauge* gauge = form->lxgDemo;
    const TCase cases[] = {
        {"on colour", form->pnlOnLight, form->speLightSpace, Qt::Key_Space, form->cdgOnLightColor,
         [gauge] { return gauge->LXLightOnColor(); }, QColor(0x12, 0x34, 0x56)},
        {"off colour", form->pnlOffLight, form->pnlOnLight, Qt::Key_Return, form->cdgOffLightColor,
         [gauge] { return gauge->LXLightOffColor(); }, QColor(0x80, 0x00, 0x40)},
        {"background", form->pnlBackgroundColor, form->scbValue, Qt::Key_Enter, form->cdgBackgroundColor,
         [gauge] { return gauge->Color(); }, QColor(0xC8, 0xE0, 0x10)},
    };
    QWindow* window = WidgetOf(form)->window()->windowHandle();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Activate());  // again after a chooser was open
        QWidget* swatch = WidgetOf(c.Swatch);
        const QImage unfocused = swatch->grab().toImage();
        c.Before->SetFocus();
        Settle();
        QTest::keyClick(window, Qt::Key_Tab);
        Settle();
        ASSERT_EQ(QApplication::focusWidget(), swatch);
        EXPECT_TRUE(c.Swatch->Focused());
        EXPECT_NE(swatch->grab().toImage(), unfocused) << "no focus rectangle";

        const vcl::TColor chosen = c.Chosen.red() | (c.Chosen.green() << 8) | (c.Chosen.blue() << 16);
        int shown = 0;
        {
            const auto watch = WhenModal<QColorDialog>([&](QColorDialog* d) {
                ++shown;
                d->setCurrentColor(c.Chosen);
                d->accept();
            });
            QTest::keyClick(window, c.Key);  // returns once the chooser is closed
        }
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(c.Swatch->Color(), chosen);
        EXPECT_EQ(c.Dialog->Color(), chosen);
        EXPECT_EQ(c.Gauge(), chosen);
    }
    // Other keys, and Space with a modifier, open nothing.
    ASSERT_TRUE(Activate());
    form->pnlOnLight->SetFocus();
    Settle();
    for (auto [key, modifiers] : {std::pair{Qt::Key_A, Qt::NoModifier}, std::pair{Qt::Key_Space, Qt::ControlModifier}})
        QTest::keyClick(window, key, modifiers);
    Settle();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
