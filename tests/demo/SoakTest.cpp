// SPDX-License-Identifier: MIT
// A seeded soak of the window: random user actions (clicks, held buttons, drags, key
// presses, typed text, picks from the lists, the dialogs confirmed or cancelled, the
// presets) over every control, with checks after each step. A failure names its seed
// and prints the actions that led to it; the same seed replays them.
//
//   LX_SOAK_SEED=n       the seed (default 1; "time" picks one from the clock)
//   LX_SOAK_ACTIONS=n    how many actions (default 200)
#include <QAbstractItemView>
#include <QColorDialog>
#include <QDateTime>
#include <QDialog>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <climits>
#include <random>
#include <sstream>

#include "DemoFixture.h"
#include "platform/qt/kit/Peer.h"
#include "platform/qt/app/StdPeers.h"

using namespace lxtest;

namespace {

// The seed comes from LX_SOAK_SEED. An unset variable or text that is not a number fails toUInt
// and gives 1, so a plain run is repeatable. "time" keeps the low 32 bits of the clock in
// milliseconds; the test prints the seed it got, so such a run can be repeated too.
unsigned SoakSeed() {
    const QByteArray v = qgetenv("LX_SOAK_SEED");
    if (v == "time") return static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch());
    bool ok = false;
    const unsigned seed = v.toUInt(&ok);
    return ok ? seed : 1u;
}

// Zero, a negative number or text that does not parse falls back to 200, so the loop in the test
// runs at least one action.
int SoakActions() {
    bool ok = false;
    const int n = qEnvironmentVariable("LX_SOAK_ACTIONS").toInt(&ok);
    return ok && n > 0 ? n : 200;
}

// Answers whatever modal window opens while an action runs, and keeps count: how many
// were open at once at most, and the texts of the message boxes.
class ModalAnswerer : public QObject {
public:
    // A modal window runs its own event loop inside the call that opened it, so the action cannot
    // return until somebody answers. The timer fires in that inner loop too, every 2 ms, and Poll
    // closes the window from there.
    ModalAnswerer() {
        connect(&FPoll, &QTimer::timeout, this, [this] { Poll(); });
        FPoll.start(2);
    }
    // Act sets this before it sends any event, as the dialog opens while the event is still being
    // handled. Message boxes ignore it and are accepted in either case.
    bool Accept = true;  // the answer for the next dialog
    // Borrowed, not owned: it must outlive this object. The test hands over the generator that
    // also picks the actions, so the chosen colours follow from the seed. While it is null, a
    // colour dialog keeps the colour it opened with.
    std::mt19937* Random = nullptr;
    // A high-water mark for the whole run, not reset between actions.
    int MostOpen = 0;
    std::vector<std::string> Messages;
    int Dialogs = 0;

    // Counts the visible modal top-level windows at this moment. Poll uses it for the high-water
    // mark, and the test calls it after each action to see that nothing is left open.
    static int OpenNow() {
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isModal()) ++open;
        return open;
    }

private:
    // Handles at most one window per tick, the active modal one; any window below it waits for a
    // later tick. The count is taken first, because answering a window would lower it and hide an
    // overlap.
    void Poll() {
        MostOpen = std::max(MostOpen, OpenNow());
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            // The text is read before the box is accepted, since it may be gone once the blocked
            // call returns. The test later compares each new text with the one message it allows.
            Messages.push_back(box->text().toStdString());
            box->accept();
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        // A modal window that is no QDialog has no accept or reject, so it is just closed, and
        // Dialogs does not count it.
        if (!dialog) {
            modal->close();
            return;
        }
        ++Dialogs;
        // The low 24 bits of one draw become red, green and blue: 0x12ABCDEF gives the colour
        // ABCDEF. The number is drawn even if the dialog is then rejected, so a change here shifts
        // every later pick of the same seed.
        if (auto* colours = qobject_cast<QColorDialog*>(dialog); colours && Random)
            colours->setCurrentColor(QColor::fromRgb(static_cast<QRgb>((*Random)() & 0xFFFFFF)));
        Accept ? dialog->accept() : dialog->reject();
    }
    QTimer FPoll;
};

// Adds to the fixture the three parts of a soak step: Targets lists what can be acted on, Act
// performs one random action and returns its log line, and Disagreement compares the gauge with
// the controls afterwards.
class Soak : public DemoFixture {
protected:
    // The name of the control a widget belongs to, for the action log.
    std::string NameOf(QWidget* w) const {
        // Climbs from the widget through its parents and stops at the first one that is some
        // component's own widget, so an inner part, such as the line edit of a spin edit, is
        // logged under the nearest control's name.
        for (QWidget* at = w; at; at = at->parentWidget())
            for (int i = 0; i < form->ComponentCount(); ++i)
                if (auto* control = dynamic_cast<vcl::TControl*>(form->Components(i)))
                    if (WidgetOfControl(control) == at) {
                        std::string name = control->Name();
                        // A button inside a control gets a suffix. One with text uses it, as in
                        // "rgbInnerBevel/bvNone"; one without is "/up" if it is the first tool
                        // button found under the control, otherwise "/down".
                        if (auto* b = qobject_cast<QAbstractButton*>(w); b && at != w)
                            name += b->text().isEmpty()
                                        ? (w == at->findChildren<QToolButton*>().value(0) ? "/up" : "/down")
                                        : "/" + b->text().toStdString();
                        return name;
                    }
        return w->metaObject()->className();
    }

    // Every widget a user can act on, in a fixed order.
    std::vector<QWidget*> Targets() const {
        std::vector<QWidget*> out;
        // Act picks by index into this list, so its order and its filter are part of what a seed
        // means: adding a kind of widget makes old seeds replay other actions. The list is built
        // afresh for each action because widgets may be hidden or disabled in between.
        for (QWidget* w : WidgetOf(form)->window()->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled()) continue;
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) ||
                qobject_cast<QScrollBar*>(w) || dynamic_cast<vcl::TPaintWidget*>(w))
                out.push_back(w);
        }
        return out;
    }

    // What the gauge has against what the controls show; empty when they agree.
    std::string Disagreement() const {
        std::ostringstream out;
        lx::TLXGauge* g = form->lxgDemo;
        // Collects every mismatch instead of stopping at the first, so one failure shows all the
        // controls that are out of step.
        auto check = [&](bool same, const char* what) {
            if (!same) out << what << " disagrees; ";
        };
        check(form->cbxCaption->Checked() == g->LXCaptionOn(), "Caption On");
        check(form->cbxPercentOn->Checked() == g->LXPercentOn(), "Percent On");
        check(form->edtCaption->Text() == g->LXCaption(), "caption text");
        check(form->scbValue->Position() == g->LXValue(), "value");
        check(form->lblValue->Caption() == vcl::IntToStr(form->scbValue->Position()) + "%", "value label");
        check(LineShown(form->edtCaption) == form->edtCaption->Text(), "caption edit's text");
        // The order must match the radio groups' items, as ItemIndex is used directly as the
        // index: 1 stands for "bvNone".
        const char* const bevels[] = {"bvLowered", "bvNone", "bvRaised"};
        if (form->rgbInnerBevel->ItemIndex() >= 0)
            check(BevelName(g->BevelInner()) == bevels[form->rgbInnerBevel->ItemIndex()], "inner bevel");
        if (form->rgbOuterBevel->ItemIndex() >= 0)
            check(BevelName(g->BevelOuter()) == bevels[form->rgbOuterBevel->ItemIndex()], "outer bevel");
        check(RadioShown(form->rgbInnerBevel) == bevels[form->rgbInnerBevel->ItemIndex()], "inner bevel shown");
        check(RadioShown(form->rgbOuterBevel) == bevels[form->rgbOuterBevel->ItemIndex()], "outer bevel shown");
        check(ComboShown(form->rgbStyle) == StyleName(g->LXLightStyle()), "lamp style");
        check(ComboShown(form->rgbCaptionStyle) == StyleName(g->LXCaptionStyle()), "caption style");
        check(ComboShown(form->rgbPercentStyle) == StyleName(g->LXPercentStyle()), "percent style");
        const std::string shape = ComboShown(form->rgbLightShape);
        // The list's spelling of this one entry differs from the name ShapeName gives, so it is
        // mapped before the comparison; the other entries are compared as they are.
        check((shape == "lspEllispe" ? "lspEllipse" : shape) == ShapeName(g->LXLightShape()), "lamp shape");
        // A spin edit's number reaches the gauge when it is a 16-bit number the gauge takes.
        auto spin = [&](vcl::TSpinEdit* s, long long have, long long low, const char* what) {
            // The shown text must match the control's text whatever was typed; only the comparison
            // with the gauge depends on the range. With low = 1, a typed 0 is skipped there, and
            // the gauge may keep its earlier number.
            check(LineShown(s) == s->Text(), what);
            const long long v = s->Value();
            if (v >= low && v <= 32767) check(have == v, what);
        };
        // The lamp count is the exception: a number below 1 counts as 1, so 0 or -5 in the edit
        // expects one lamp. Numbers outside 16 bits, such as 40000, are not compared.
        check(g->LXNumLights() == std::max<long long>(1, form->speNumLights->Value()) ||
                  form->speNumLights->Value() > 32767 || form->speNumLights->Value() < -32768,
              "lamp count");
        spin(form->speLightLength, g->LXLightLength(), 1, "lamp length");
        spin(form->speLightSpace, g->LXLightSpace(), 0, "lamp space");
        spin(form->speCaptionSpace, g->LXCaptionSpace(), 0, "caption space");
        spin(form->spePercentSpace, g->LXPercentSpace(), 0, "percent space");
        spin(form->speHeight, g->Height(), -32768, "height");
        return out.str();
    }

    // Performs one action and returns its description. The order and number of draws from rnd
    // decide what a seed replays, so a new draw anywhere changes all that follows it.
    std::string Act(std::mt19937& rnd, ModalAnswerer& answers) {
        // Gives 0 to n - 1; n must be above zero. The plain remainder keeps picks the same across
        // standard libraries, which a std::uniform_int_distribution does not promise.
        auto pick = [&](int n) { return static_cast<int>(rnd() % static_cast<unsigned>(n)); };
        answers.Accept = pick(2) == 0;
        const std::vector<QWidget*> targets = Targets();
        QWidget* w = targets[static_cast<size_t>(pick(static_cast<int>(targets.size())))];
        // The lower bound of 1 keeps pick from dividing by zero on a widget without width or
        // height.
        const QPoint at(pick(std::max(1, w->width())), pick(std::max(1, w->height())));
        std::ostringstream log;
        // The thresholds below are shares of 100: click 30, hold 6, drag 6, type 24, key 18, list
        // 10, preset 6.
        const int kind = pick(100);
        const char* answer = answers.Accept ? "confirm" : "cancel";
        if (kind < 30) {
            log << "click " << NameOf(w) << " at " << at.x() << "," << at.y() << " (" << answer << ")";
            QTest::mouseClick(w, Qt::LeftButton, {}, at);
        } else if (kind < 36) {
            const int ms = 50 + pick(500);
            log << "hold " << NameOf(w) << " at " << at.x() << "," << at.y() << " for " << ms << " ms";
            // Handling the press or the wait may delete the widget; the QPointer then turns null
            // and the release is left out. The wait, 50 to 549 ms, runs the event loop, so repeat
            // timers and the answerer keep working while the button is down.
            QPointer<QWidget> held = w;
            QTest::mousePress(w, Qt::LeftButton, {}, at);
            QTest::qWait(ms);
            if (held) QTest::mouseRelease(held, Qt::LeftButton, {}, at);
        } else if (kind < 42) {
            const QPoint to(pick(std::max(1, w->width())), pick(std::max(1, w->height())));
            log << "drag " << NameOf(w) << " from " << at.x() << "," << at.y() << " to " << to.x() << "," << to.y();
            QPointer<QWidget> held = w;
            QTest::mousePress(w, Qt::LeftButton, {}, at);
            // Checked again before each event, since the one before may have deleted the widget.
            if (held) QTest::mouseMove(held, to);
            if (held) QTest::mouseRelease(held, Qt::LeftButton, {}, to);
        } else if (kind < 66) {
            // Typing into a text field: digits, signs, letters, or nothing at all.
            std::vector<QLineEdit*> lines;
            for (QWidget* t : targets)
                if (auto* l = qobject_cast<QLineEdit*>(t)) lines.push_back(l);
            QLineEdit* line = lines[static_cast<size_t>(pick(static_cast<int>(lines.size())))];
            static const char alphabet[] = "0123456789012345+-abXz ";
            std::string text;
            // Up to six characters, or none. The - 1 leaves out the string's closing zero byte. Of
            // the 23 characters 16 are digits, so numbers are common, and five or six digits can
            // pass the 16-bit limit and bring up the range check message.
            for (int i = pick(7); i > 0; --i) text += alphabet[pick(static_cast<int>(sizeof alphabet - 1))];
            const bool over = pick(2) == 0;
            log << "type '" << text << "' into " << NameOf(line) << (over ? " over its text" : " at its end");
            line->setFocus(Qt::MouseFocusReason);
            // Selecting all and deleting passes through an empty field, so the handlers also see
            // empty text before the new characters arrive one by one.
            if (over) {
                QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(line, Qt::Key_Backspace);
            } else {
                QTest::keyClick(line, Qt::Key_End);
            }
            if (!text.empty()) QTest::keyClicks(line, QString::fromStdString(text));
        } else if (kind < 84) {
            static const Qt::Key keys[] = {Qt::Key_Up,    Qt::Key_Down,    Qt::Key_Left,   Qt::Key_Right,
                                           Qt::Key_Home,  Qt::Key_End,     Qt::Key_PageUp, Qt::Key_PageDown,
                                           Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Space,  Qt::Key_Return,
                                           Qt::Key_Escape};
            const Qt::Key key = keys[pick(static_cast<int>(std::size(keys)))];
            // Keys go where the focus was left by earlier actions, as with a real keyboard. The
            // picked widget is used only when nothing has the focus.
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : w;
            log << "key " << QKeySequence(key).toString().toStdString() << " on " << NameOf(focus) << " (" << answer
                << ")";
            QTest::keyClick(focus, key);
        } else if (kind < 94) {
            vcl::TComboBox* const combos[] = {form->rgbLightShape, form->rgbStyle, form->rgbCaptionStyle,
                                              form->rgbPercentStyle};
            vcl::TComboBox* combo = combos[pick(4)];
            auto* box = qobject_cast<QComboBox*>(WidgetOf(combo));
            // From -3 to 8: negative steps press Up, positive ones Down, and 0 confirms or cancels
            // without moving.
            const int steps = pick(12) - 3;
            const bool cancel = pick(5) == 0;
            log << "open " << combo->Name() << ", " << steps << " rows " << (cancel ? "then Escape" : "then Enter");
            box->showPopup();
            QWidget* view = box->view();
            for (int i = 0; i < std::abs(steps); ++i) QTest::keyClick(view, steps < 0 ? Qt::Key_Up : Qt::Key_Down);
            QTest::keyClick(view, cancel ? Qt::Key_Escape : Qt::Key_Return);
            // A popup still open here would take the input meant for the next action.
            if (box->view()->isVisible()) box->hidePopup();
        } else {
            vcl::TButton* const presets[] = {form->combo1, form->combo2, form->combo3, form->combo4};
            vcl::TButton* preset = presets[pick(4)];
            log << "preset " << preset->Name();
            ClickOn(preset);
        }
        return log.str();
    }
};

}  // namespace

// The test library's note for every click on a widget that ignores it would bury the log.
class QuietAboutIgnoredClicks {
public:
    // Installs the filter for the lifetime of the object; the destructor puts the former handler
    // back. Only one may exist at a time: a second would store Handle itself as the previous
    // handler, and Handle would then call itself without end.
    QuietAboutIgnoredClicks() { gPrevious = qInstallMessageHandler(&Handle); }
    ~QuietAboutIgnoredClicks() { qInstallMessageHandler(gPrevious); }

private:
    // Static because Qt takes a plain function pointer, which is also why the previous handler is
    // kept in a static member. Messages that do not start with "Mouse event" are passed on
    // unchanged.
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.startsWith("Mouse event")) return;
        if (gPrevious) gPrevious(type, context, message);
    }
    static inline QtMessageHandler gPrevious = nullptr;
};

TEST_F(Soak, RandomUserActionsKeepTheWindowWholeAndTheGaugeInStepWithTheControls) {
    const QuietAboutIgnoredClicks quiet;
    const unsigned seed = SoakSeed();
    const int actions = SoakActions();
    std::mt19937 rnd(seed);
    ModalAnswerer answers;
    // The answerer shares the generator by pointer; rnd is declared first and so is destroyed
    // after it.
    answers.Random = &rnd;
    std::vector<std::string> done;
    auto replay = [&] {
        std::ostringstream out;
        out << "seed " << seed << " (replay with LX_SOAK_SEED=" << seed << " LX_SOAK_ACTIONS=" << done.size()
            << "), after " << done.size() << " actions:\n";
        // Prints the last 200 actions with their true numbers: after 250 actions it notes 50
        // earlier ones and lists 51 to 250.
        const size_t from = done.size() > 200 ? done.size() - 200 : 0;
        if (from > 0) out << "  ... " << from << " earlier actions\n";
        for (size_t i = from; i < done.size(); ++i) out << "  " << i + 1 << ". " << done[i] << "\n";
        return out.str();
    };
    QWidget* window = WidgetOf(form)->window();
    for (int step = 0; step < actions; ++step) {
        // Remembers how many messages there were, so the loop below checks only those this action
        // added.
        size_t messages = answers.Messages.size();
        try {
            done.push_back(Act(rnd, answers));
        } catch (const std::exception& e) {
            FAIL() << "an exception escaped: " << e.what() << "\n" << replay();
        } catch (...) {
            FAIL() << "an exception escaped\n" << replay();
        }
        Settle();
        // Nothing stays open, and no more than one modal window was ever open at once.
        ASSERT_EQ(ModalAnswerer::OpenNow(), 0) << "a modal window stayed open\n" << replay();
        ASSERT_LE(answers.MostOpen, 1) << "modal windows over one another\n" << replay();
        for (; messages < answers.Messages.size(); ++messages)
            ASSERT_EQ(answers.Messages[messages], "Range check error") << replay();
        const std::string disagreement = Disagreement();
        ASSERT_EQ(disagreement, "") << replay();
        // The window is there and its loop answers.
        ASSERT_TRUE(window->isVisible()) << replay();
        bool answered = false;
        // A zero timer fires only when the event loop gets round to it, so the flag shows that the
        // loop still turns; qWaitFor runs the loop for up to two seconds.
        QTimer::singleShot(0, window, [&] { answered = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 2000)) << "the event loop does not answer\n" << replay();
    }
    // Shows how much the run really exercised: a soak that met no boxes or dialogs passes as well.
    std::printf("soak: seed %u, %d actions, %zu message boxes, %d dialogs\n", seed, actions, answers.Messages.size(),
                answers.Dialogs);
}
