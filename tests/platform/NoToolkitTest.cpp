// SPDX-License-Identifier: MIT
// The model without a toolkit (core_tests links the core alone): no control gets a peer,
// painting and measuring go to the recording surface, and what needs windows says so.
#include <gtest/gtest.h>

#include "platform/app/Dialogs.h"
#include "platform/app/ExtCtrls.h"
#include "platform/app/Forms.h"
#include "platform/app/Menus.h"
#include "platform/kit/Recording.h"
#include "platform/kit/WidgetSet.h"

using namespace vcl;

TEST(NoToolkit, TheModelRunsWithoutPeersAndPaintsOnTheRecordingSurface) {
    ASSERT_EQ(WidgetSet(), nullptr) << "this program links no backend";
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(4, 4, 50, 20);
    form.Show();
    EXPECT_TRUE(form.Visible());
    EXPECT_FALSE(form.HandleAllocated());
    EXPECT_FALSE(panel->HandleAllocated());
    panel->SetFocus();
    EXPECT_FALSE(panel->Focused());
    EXPECT_EQ(panel->BackingStore(), nullptr);

    // Drawing outside a paint and a whole paint both work without a toolkit.
    panel->Canvas()->FillRect(TRect{0, 0, 5, 5});
    panel->PaintNow();
    EXPECT_NE(dynamic_cast<TRecordingSurface*>(MeasuringSurface()), nullptr);
    // The fixed colours stand in for the palette.
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0);
    EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
}

TEST(NoToolkit, WhatNeedsWindowsSaysSo) {
    EXPECT_THROW(TApplication app, EInvalidOperation);
    TColorDialog color(nullptr);
    EXPECT_THROW(color.Execute(), EInvalidOperation);
    TFontDialog font(nullptr);
    EXPECT_THROW(font.Execute(), EInvalidOperation);
    TPopupMenu menu(nullptr);
    menu.Add(new TMenuItem(&menu));
    EXPECT_THROW(menu.Popup(10, 10), EInvalidOperation);
    EXPECT_EQ(menu.Peer(), nullptr);
    TIcon icon;
    const Byte bytes[] = {0, 0, 1, 0};
    EXPECT_FALSE(icon.LoadFromData(bytes, sizeof bytes));
    EXPECT_TRUE(icon.Empty());
}
