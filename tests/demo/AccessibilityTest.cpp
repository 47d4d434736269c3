// SPDX-License-Identifier: MIT
// What a screen reader learns about the demonstration window, asked in-process the way
// the desktop's accessibility bridge asks: roles, names, values and value changes.
#include <QAccessible>
#include <QAccessibleValueChangeEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <set>
#include <vector>

#include "DemoDriver.h"
#include "DemoFixture.h"
#include "platform/qt/kit/Accessibility.h"

using namespace vcl;
using namespace lxtest;

namespace {

// One reported value change. Source is kept for comparing addresses only and is never dereferenced
// or deleted here.
struct TValueEvent {
    QObject* Source;
    int Value;
};
// Lives outside the fixture because RecordEvent is a plain function with no fixture to write to.
// It therefore outlasts each test, and SetUp has to empty it.
std::vector<TValueEvent> gValueEvents;

// Keeps value changes and drops every other kind of event. The type is tested before the
// static_cast, since only a ValueChanged event is a QAccessibleValueChangeEvent.
void RecordEvent(QAccessibleEvent* event) {
    if (event->type() == QAccessible::ValueChanged)
        gValueEvents.push_back({event->object(), static_cast<QAccessibleValueChangeEvent*>(event)->value().toInt()});
}

// Puts RecordEvent in place around the demo fixture and adds the lookups that lead from a control
// to its accessible interface and name.
class DemoAccessibility : public DemoFixture {
protected:
    void SetUp() override {
        // Qt itself drops events while no assistive technology listens (as offscreen).
        SetAccessibleEventSink(RecordEvent);
        DemoFixture::SetUp();
        // The sink is already in place while the base fixture sets up, so whatever that reported
        // is dropped and each test counts from zero.
        gValueEvents.clear();
    }
    void TearDown() override {
        // Taken out before the base fixture tears down, so events raised while it does so are not
        // recorded.
        SetAccessibleEventSink(nullptr);
        DemoFixture::TearDown();
    }

    // Qt owns the interface it returns, so callers must not delete it.
    static QAccessibleInterface* Of(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }
    static QAccessibleInterface* Of(const TControl* control) { return Of(WidgetOf(control)); }
    // A missing interface yields a readable text instead of a crash, so a comparison of names
    // fails with a message that tells why.
    static std::string NameOf(QAccessibleInterface* iface) {
        return iface ? iface->text(QAccessible::Name).toStdString() : std::string("(no interface)");
    }
    // Where the keyboard goes in a windowed control: the text field of a spin edit.
    static QWidget* FocusWidgetOf(const TWinControl* control) {
        QWidget* w = WidgetOf(control);
        // A line edit or combo box is returned as it is, so an editable combo box does not give
        // way to the line edit inside it. Any other widget gives its first line edit, or itself
        // when it has none, as a swatch panel does.
        if (w && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w))
            if (auto* line = w->findChild<QLineEdit*>()) return line;
        return w;
    }
};

}  // namespace

TEST_F(DemoAccessibility, TheGaugeIsAProgressBarWithItsValueRangeAndReadOut) {
    lx::TLXGauge* gauge = form->lxgDemo;
    gauge->SetLXValue(40);
    QAccessibleInterface* iface = Of(gauge);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::ProgressBar);
    QAccessibleValueInterface* value = iface->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 40);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 100);
    EXPECT_EQ(iface->text(QAccessible::Value), "40%");
    // The value stays at 40 while the range doubles, so the read-out goes from 40/100 = 40% to
    // 40/200 = 20%. The interface fetched earlier is used again, so it has to read the gauge at
    // each call and not keep a copy.
    gauge->SetLXMaxValue(200);
    EXPECT_EQ(value->maximumValue().toInt(), 200);
    EXPECT_EQ(iface->text(QAccessible::Value), "20%");
}

TEST_F(DemoAccessibility, TheGaugeIsNamedByItsShownCaptionElseItsHintElseItsLabelElseItsKind) {
    struct Row {
        const char* what;
        bool captionOn;
        const char* caption;
        const char* hint;
        bool labelled;  // Label23 ("Height:") names the gauge
        const char* name;
    };
    // The rows walk down the order of precedence. A caption counts only when it is both shown and
    // not empty: the third row shows an empty one, and the hint "Level" takes over.
    const Row rows[] = {
        {"the caption shown", true, "Completed:", "Level", true, "Completed:"},
        {"the caption hidden", false, "Completed:", "Level", true, "Level"},
        {"an empty caption shown", true, "", "Level", false, "Level"},
        {"no hint, a label", false, "Completed:", "", true, "Height:"},
        {"no hint, no label", false, "Completed:", "", false, "Gauge"},
        {"nothing at all", true, "", "", false, "Gauge"},
    };
    lx::TLXGauge* gauge = form->lxgDemo;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The rows share one gauge, so each sets caption, visibility, hint and label anew and
        // nothing carries over from the row before.
        gauge->SetLXCaption(r.caption);
        gauge->SetLXCaptionOn(r.captionOn);
        gauge->SetHint(r.hint);
        // A row without a label points Label23 at speHeight, which takes the name away from the
        // gauge. The cast gives both branches of the conditional one pointer type.
        form->Label23->SetFocusControl(r.labelled ? static_cast<TWinControl*>(gauge) : form->speHeight);
        EXPECT_EQ(NameOf(Of(gauge)), r.name);  // never the group box's "Demo Area", never "lxgDemo"
    }
}

TEST_F(DemoAccessibility, EveryChangeOfTheValueIsReportedOnceAlsoByThePresets) {
    lx::TLXGauge* gauge = form->lxgDemo;
    QWidget* source = WidgetOf(gauge);
    gauge->SetLXValue(40);
    // Exactly one event is expected, which requires the gauge to start at a value other than 40:
    // setting an equal value reports nothing, as the next step checks.
    ASSERT_EQ(gValueEvents.size(), 1u);
    EXPECT_EQ(gValueEvents[0].Source, source);
    EXPECT_EQ(gValueEvents[0].Value, 40);
    gauge->SetLXValue(40);
    gauge->SetLXCaption("Done:");  // a repaint without a new value
    EXPECT_EQ(gValueEvents.size(), 1u);

    // Each of these presets leaves another value than the one before it.
    for (int preset : {1, 3, 2, 4}) {
        SCOPED_TRACE(preset);
        // Emptied for each preset, so the last event below can only come from this click.
        gValueEvents.clear();
        ClickOn(preset == 1 ? form->combo1 : preset == 2 ? form->combo2 : preset == 3 ? form->combo3 : form->combo4);
        ProcessUntilIdle();
        // Must stop the test here, because back() on an empty vector is undefined.
        ASSERT_FALSE(gValueEvents.empty());
        // Looks at the last event only: whatever a preset sets on its way, listeners must end up
        // with the value the gauge holds.
        EXPECT_EQ(gValueEvents.back().Source, source);
        EXPECT_EQ(gValueEvents.back().Value, gauge->LXValue());
        EXPECT_EQ(Of(gauge)->valueInterface()->currentValue().toInt(), gauge->LXValue());
    }
}

TEST_F(DemoAccessibility, VerticalLabelsReadTheirCaptionInReadingOrderInEveryDirection) {
    for (lx::TLXVertLabel* label : {form->LXVertLabel1, form->LXVertLabel2}) {
        for (lx::TLXDirection d : {lx::drForward, lx::drBackward, lx::drDown, lx::drUp}) {
            SCOPED_TRACE(int(d));
            label->SetLXDirection(d);
            Settle();
            QAccessibleInterface* iface = Of(label);
            ASSERT_NE(iface, nullptr);
            EXPECT_EQ(iface->role(), QAccessible::StaticText);
            // The same text is expected for all four directions, so the order in which the letters
            // are drawn must not reach the name.
            EXPECT_EQ(NameOf(iface), "L&X Gauge");
        }
    }
}

TEST_F(DemoAccessibility, PlatformLabelsReadTheirCaption) {
    QAccessibleInterface* percent = Of(form->Label21);
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(percent->role(), QAccessible::StaticText);
    EXPECT_EQ(NameOf(percent), "Percent:");
    form->scbValue->SetPosition(60);  // its handler writes the number into lblValue
    // The interface is asked for after the move, and no click is needed: setting the position in
    // code already runs the handler.
    EXPECT_EQ(NameOf(Of(form->lblValue)), "60%");
}

// A control is named by the label whose FocusControl it is, a combo box too (it reads its
// item as its value), and the label and the control point at each other.
TEST_F(DemoAccessibility, EachEditingControlIsNamedByTheLabelBesideIt) {
    struct Row {
        const TLabel* label;
        const TWinControl* control;
        const char* name;
    };
    // Some names repeat, "Space:" three times, so a right name alone does not prove the right
    // label. The FocusControl and relation checks below tie each control to its own.
    const Row rows[] = {
        {form->Label20, form->speNumLights, "# Lights:"},
        {form->Label1, form->speLightLength, "Length:"},
        {form->Label2, form->speLightSpace, "Space:"},
        {form->Label24, form->rgbLightShape, "Shape:"},
        {form->Label25, form->rgbStyle, "Style:"},
        {form->Label17, form->edtCaption, "Text:"},
        {form->Label18, form->speCaptionSpace, "Space:"},
        {form->Label27, form->rgbCaptionStyle, "Style:"},
        {form->Label19, form->spePercentSpace, "Space:"},
        {form->Label26, form->rgbPercentStyle, "Style:"},
        {form->Label23, form->speHeight, "Height:"},
        {form->Label21, form->scbValue, "Percent:"},
        {form->Label3, form->pnlOnLight, "On Color"},
        {form->Label4, form->pnlOffLight, "Off Color"},
        {form->Label22, form->pnlBackgroundColor, "BackGround"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.control->Name());
        // Checks the form's own link first, so a label wired to the wrong control is not mistaken
        // for a naming error.
        ASSERT_EQ(r.label->FocusControl(), r.control);
        QWidget* focus = FocusWidgetOf(r.control);
        QAccessibleInterface* iface = Of(focus);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(NameOf(iface), r.name);
        if (auto* box = qobject_cast<QComboBox*>(focus)) {
            EXPECT_EQ(iface->role(), QAccessible::ComboBox);
            EXPECT_EQ(iface->text(QAccessible::Value), box->currentText());
        }
        // Asked of the label, Labelled gives the object it labels. For a spin edit that is the
        // inner text field, where the focus goes, and not the outer widget.
        const auto related = Of(r.label)->relations(QAccessible::Labelled);
        ASSERT_EQ(related.size(), 1);
        EXPECT_EQ(related[0].first->object(), focus);
        // The combo boxes and the self-drawn controls also name the label that labels them.
        if (qobject_cast<QComboBox*>(focus) || dynamic_cast<const TPanel*>(r.control)) {
            // The same link from the other end: asked of the control, Label gives its label.
            const auto labels = iface->relations(QAccessible::Label);
            ASSERT_EQ(labels.size(), 1);
            EXPECT_EQ(labels[0].first->object(), WidgetOf(r.label));
        }
    }
}

// Every control the keyboard reaches has a name, and none is called by its component name.
TEST_F(DemoAccessibility, EveryFocusableControlHasAReadableName) {
    std::set<std::string> componentNames;
    for (int i = 0; i < form->ComponentCount(); ++i) componentNames.insert(form->Components(i)->Name());
    int focusable = 0;
    QWidget* window = WidgetOf(form)->window();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // TabFocus is one bit of the policy, so a widget that takes both Tab and click focus
        // passes and a click-only one does not. findChildren also descends into child windows,
        // hence the comparison of window().
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || w->window() != window) continue;
        ++focusable;
        QAccessibleInterface* iface = Of(w);
        ASSERT_NE(iface, nullptr) << w->metaObject()->className();
        const std::string name = NameOf(iface);
        SCOPED_TRACE(std::string(w->metaObject()->className()) + " \"" + name + "\"");
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(componentNames.count(name), 0u);
    }
    // Without a lower bound the loop would pass even if it found no widget at all.
    EXPECT_GE(focusable, 25);  // every edit, spin edit, combo box, button, swatch, ... is in the walk
}

TEST_F(DemoAccessibility, RadioGroupsAreNamedByTheirOwnCaption) {
    EXPECT_EQ(NameOf(Of(form->rgbInnerBevel)), "Inner Bevel");
    EXPECT_EQ(NameOf(Of(form->rgbOuterBevel)), "Outer Bevel");
    // The ampersand marks the access key and is not part of the name, so "&Inside" must read
    // "Inside".
    form->rgbInnerBevel->SetCaption("&Inside");
    EXPECT_EQ(NameOf(Of(form->rgbInnerBevel)), "Inside");
}

TEST_F(DemoAccessibility, TheMainWindowIsAFrameNamedByItsCaption) {
    // Asks the top-level widget, which need not be the form's own.
    QAccessibleInterface* window = Of(WidgetOf(form)->window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(NameOf(window), "Form1");
    form->SetCaption("Gauges");
    // Read through the interface fetched before the change, so the name must follow the caption.
    EXPECT_EQ(NameOf(window), "Gauges");
}

TEST_F(DemoAccessibility, ASpinEditsArrowButtonsAreNamed) {
    std::vector<std::string> names;
    for (QToolButton* b : WidgetOf(form->speHeight)->findChildren<QToolButton*>()) names.push_back(NameOf(Of(b)));
    // Compares the whole list, so a further tool button, a missing one or another order in
    // findChildren fails the test too.
    EXPECT_EQ(names, (std::vector<std::string>{"Up", "Down"}));
}
