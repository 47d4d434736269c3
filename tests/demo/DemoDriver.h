// SPDX-License-Identifier: MIT
// Driving the demonstration window as a user does: clicks on the real widgets, modal
// choosers answered from a timer, and observers that count what the controls raise and
// how often the gauge paints.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/Lxgauge.h"
#include "platform/app/ExtCtrls.h"
#include "platform/app/Spin.h"
#include "platform/app/StdCtrls.h"
#include "platform/kit/SysUtils.h"
#include "platform/qt/kit/Peer.h"
#include "ModalWatch.h"

namespace lxtest {

inline QWidget* WidgetOfControl(const vcl::TControl* control) { return PeerWidget(control); }

// A left click in the middle of the control's widget.
inline void ClickOn(const vcl::TControl* control) {
    QWidget* w = WidgetOfControl(control);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The radio button of item index, found by its text.
inline QRadioButton* RadioButtonOf(const vcl::TRadioGroup* group, int index) {
    QWidget* w = WidgetOfControl(group);
    if (!w) return nullptr;
    const QString text = QString::fromStdString(group->Items()->Strings(index));
    for (auto* b : w->findChildren<QRadioButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// ---- What the user sees, as text ----------------------------------------------------------

inline std::string ComboShown(const vcl::TComboBox* combo) {
    auto* box = qobject_cast<QComboBox*>(WidgetOfControl(combo));
    if (!box) return "(no widget)";
    if (box->currentIndex() < 0) return "(none)";
    return box->currentText().toStdString();
}

inline std::string LineShown(const vcl::TWinControl* edit) {
    QWidget* w = WidgetOfControl(edit);
    auto* line = qobject_cast<QLineEdit*>(w);
    if (!line && w) line = w->findChild<QLineEdit*>();
    return line ? line->text().toStdString() : "(no widget)";
}

inline std::string TickShown(const vcl::TCheckBox* box) {
    auto* b = qobject_cast<QAbstractButton*>(WidgetOfControl(box));
    return b ? (b->isChecked() ? "ticked" : "clear") : "(no widget)";
}

inline std::string RadioShown(const vcl::TRadioGroup* group) {
    QWidget* w = WidgetOfControl(group);
    if (!w) return "(no widget)";
    std::string shown = "(none)";
    for (auto* b : w->findChildren<QRadioButton*>())
        if (b->isChecked()) shown = shown == "(none)" ? b->text().toStdString() : "(several)";
    return shown;
}

// Names in declaration order, written out here so that a wrong translation in the
// handlers cannot hide behind the same table.
inline std::string StyleName(lx::TLightStyle s) {
    switch (s) {
        case lx::lsRaised: return "lsRaised";
        case lx::lsLowered: return "lsLowered";
        case lx::lsNormal: return "lsNormal";
    }
    return "?";
}

inline std::string ShapeName(lx::TLightShape s) {
    static const char* const names[] = {"lspRectangle",    "lspRndRectangle",  "lspEllipse",      "lspTriangle",
                                        "lspDownTriangle", "lspRightTriangle", "lspLeftTriangle", "lspDiamond",
                                        "lsp3Point",       "lspArrow"};
    return s < std::size(names) ? names[s] : "?";
}

inline std::string BevelName(vcl::TPanelBevel b) {
    switch (b) {
        case vcl::bvNone: return "bvNone";
        case vcl::bvLowered: return "bvLowered";
        case vcl::bvRaised: return "bvRaised";
    }
    return "?";
}

// "clBlack Arial 10pt/-13 bold": colour, name, size in points and height, style.
inline std::string FontText(const vcl::TFont* f) {
    std::string s = vcl::ColorToString(f->Color()) + " " + f->Name() + " " + vcl::IntToStr(f->Size()) + "pt/" +
                    vcl::IntToStr(f->Height());
    const char* const styles[] = {"bold", "italic", "underline", "strikeout"};
    for (int i = 0; i < 4; ++i)
        if (f->Style().Contains(static_cast<vcl::TFontStyle>(i))) s += std::string(" ") + styles[i];
    return s;
}

// ---- Observers ----------------------------------------------------------------------------

// Chains a recorder in front of every event the attribute controls of a form raise (the
// edits' and spin edits' OnChange, the scroll bars' OnChange, the check boxes' and radio
// groups' OnClick, the combo boxes' OnChange). Each entry is the control's name. The bound
// handlers still run, after the entry is made.
class ControlEventLog {
public:
    explicit ControlEventLog(vcl::TComponent* form) {
        for (int i = 0; i < form->ComponentCount(); ++i) {
            vcl::TComponent* c = form->Components(i);
            const std::string name = c->Name();
            if (auto* edit = dynamic_cast<vcl::TCustomEdit*>(c))
                edit->SetOnChange(Chain(name, edit->OnChange()));
            else if (auto* bar = dynamic_cast<vcl::TScrollBar*>(c))
                bar->SetOnChange(Chain(name, bar->OnChange()));
            else if (auto* combo = dynamic_cast<vcl::TCustomComboBox*>(c))
                combo->SetOnChange(Chain(name, combo->OnChange()));
            else if (dynamic_cast<vcl::TCheckBox*>(c) || dynamic_cast<vcl::TCustomRadioGroup*>(c)) {
                auto* control = static_cast<vcl::TControl*>(c);
                control->SetOnClick(Chain(name, control->OnClick()));
            }
        }
    }
    std::vector<std::string> entries;

private:
    vcl::TNotifyEvent Chain(const std::string& name, vcl::TNotifyEvent bound) {
        return vcl::TNotifyEvent([this, name, bound](vcl::TObject* sender) {
            entries.push_back(name);
            bound(sender);
        });
    }
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : FWidget(widget) {
        if (FWidget) FWidget->installEventFilter(this);
    }
    ~PaintCounter() override {
        if (FWidget) FWidget->removeEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == FWidget && event->type() == QEvent::Paint) ++paints;
        return false;
    }

private:
    QPointer<QWidget> FWidget;
};

// Runs the event loop until nothing more is pending (paints and the resizes they cause
// included), within a bound.
inline void ProcessUntilIdle() {
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QTest::qWait(10);
    }
    QApplication::processEvents();
}

}  // namespace lxtest
