// SPDX-License-Identifier: MIT
// Forms and the application object on the real toolkit (offscreen): creation order,
// the event loop and its end, exception reports, placement, frame and scroll bars.
#include <gtest/gtest.h>

#include "ModalWatch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <vector>

#include "platform/app/Forms.h"
#include "platform/app/Streaming.h"
#include "platform/qt/app/FormPeer.h"

using namespace vcl;
using lxtest::WhenModal;

namespace {

// Lets the toolkit finish what it queued (a scroll area lays out its bars one round later).
void Settle() {
    // Handling one round of events can post new ones, such as a layout request after a resize, so
    // a single pass may stop short of the final state.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Reaches the toolkit window through the form's peer. The result is null when the form has no peer
// or the peer is of another type, so callers that may run early have to check it.
TFormWindow* WindowOf(TForm* form) {
    auto* peer = dynamic_cast<TFormPeer*>(form->Peer());
    return peer ? peer->Window() : nullptr;
}

// Closes the window the way its close button does, once the loop runs.
void CloseLater(TForm* form, int ms = 0) {
    // The window is looked up when the timer fires, not now, so this may be called before the form
    // is shown. The form itself must still exist at that moment.
    QTimer::singleShot(ms, [form] {
        if (TFormWindow* w = WindowOf(form)) w->close();
    });
}

// Every test gets its own application object over the test program's toolkit.
class FormsTest : public ::testing::Test {
protected:
    void SetUp() override { app = std::make_unique<TApplication>(); }
    // Resetting an empty pointer does nothing, so a test may destroy the application itself to
    // check what that does.
    void TearDown() override { app.reset(); }
    std::unique_ptr<TApplication> app;
};

// A form whose constructor binds its handlers, as one built from a description does.
class TProbeForm : public TForm {
public:
    explicit TProbeForm(TComponent* owner) : TForm(owner) {
        SetOnCreate(TNotifyEvent(this, &TProbeForm::FormCreate));
        SetOnDestroy(TNotifyEvent(this, &TProbeForm::FormDestroy));
    }
    void FormCreate(TObject*) {
        Log().push_back("create " + Name());
        // Current points at the very variable handed to CreateForm. If it already holds this
        // object while OnCreate runs, the reference was assigned before the event.
        ReferenceSetAtCreate = Current && *Current == this;
    }
    void FormDestroy(TObject*) { Log().push_back("destroy " + Name()); }

    static std::vector<String>& Log() {
        // Static, so that entries outlive the forms that wrote them. The log is also shared
        // between tests, which is why a test clears it before relying on its contents.
        static std::vector<String> log;
        return log;
    }
    static TProbeForm** Current;
    bool ReferenceSetAtCreate = false;
};
TProbeForm** TProbeForm::Current = nullptr;

// Throws from the constructor body when fail is true, the default that CreateForm gets. The TForm
// base is complete by then, so C++ runs its destructor while the exception leaves. With false an
// ordinary form results.
class TBrokenForm : public TForm {
public:
    explicit TBrokenForm(TComponent* owner, bool fail = true) : TForm(owner) {
        if (fail) throw EComponentError("Line 3: broken description");
    }
};

}  // namespace

// ---- Creation and ownership -----------------------------------------------------------------

TEST_F(FormsTest, CreateFormSetsTheReferenceBeforeOnCreateAndTheFirstFormIsMain) {
    TProbeForm::Log().clear();
    TProbeForm* first = nullptr;
    TProbeForm* second = nullptr;
    // Set before CreateForm, because OnCreate runs inside that call and compares against it.
    TProbeForm::Current = &first;
    app->CreateForm(first);
    TProbeForm::Current = &second;
    app->CreateForm(second);
    TProbeForm::Current = nullptr;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The names come after creation but in time for the destroy entries, which are checked by name
    // below.
    first->SetName("First");
    second->SetName("Second");
    EXPECT_TRUE(first->ReferenceSetAtCreate);
    EXPECT_TRUE(second->ReferenceSetAtCreate);
    EXPECT_EQ(app->MainForm(), first);
    EXPECT_EQ(first->Owner(), app.get());
    EXPECT_FALSE(first->Visible());  // a form is created hidden
    // OnCreate runs once, however often the hook is called.
    first->AfterConstruction();
    // One create entry for each of the two forms; a third would mean that the repeated hook had
    // fired OnCreate again.
    EXPECT_EQ(TProbeForm::Log().size(), 2u);

    // The application frees its forms, the last created first, each after its OnDestroy.
    TProbeForm::Log().clear();
    app.reset();
    EXPECT_EQ(TProbeForm::Log(), (std::vector<String>{"destroy Second", "destroy First"}));
    EXPECT_EQ(Application, nullptr);
}

TEST_F(FormsTest, AFormThatCannotBeBuiltIsReportedAndRunReturnsAtOnce) {
    std::vector<String> reports;
    app->SetOnException(TExceptionEvent([&](TObject*, const std::exception& e) { reports.push_back(e.what()); }));
    TBrokenForm stale(nullptr, false);  // the reference held something before: it is cleared
    TBrokenForm* form = &stale;
    app->CreateForm(form);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(app->MainForm(), nullptr);
    // The failed form must not stay registered with its owner, or the application would later free
    // an object that was never finished.
    EXPECT_EQ(app->ComponentCount(), 0);
    EXPECT_EQ(reports, (std::vector<String>{"Line 3: broken description"}));
    // With no main form there is no loop to run. The result 1 sets this apart from the 0 of a
    // normal end.
    EXPECT_EQ(app->Run(), 1);
}

TEST_F(FormsTest, ExceptionInOnCreateIsReportedAndTheFormStays) {
    std::vector<String> reports;
    app->SetOnException(TExceptionEvent([&](TObject*, const std::exception& e) { reports.push_back(e.what()); }));
    struct TThrowingCreate : TForm {
        explicit TThrowingCreate(TComponent* o) : TForm(o) {
            // The handler is bound in the constructor but throws later, when OnCreate runs.
            // Construction has succeeded by then, so unlike TBrokenForm the form is kept and
            // becomes the main form.
            SetOnCreate(TNotifyEvent([](TObject*) { throw ERangeError(); }));
        }
    };
    TThrowingCreate* form = nullptr;
    app->CreateForm(form);
    EXPECT_NE(form, nullptr);
    EXPECT_EQ(app->MainForm(), form);
    EXPECT_EQ(reports, (std::vector<String>{"Range check error"}));
}

// ---- The event loop ------------------------------------------------------------------------

TEST_F(FormsTest, ClosingTheMainFormEndsRunOtherFormsOnlyHide) {
    TForm* main = nullptr;
    TForm* other = nullptr;
    app->CreateForm(main);
    app->CreateForm(other);
    std::vector<TObject*> closed;
    // The action arrives preset to caHide and is left alone. The same handler serves both forms,
    // so closed records the order in which they went.
    auto record = TCloseEvent([&](TObject* sender, TCloseAction& action) {
        EXPECT_EQ(action, caHide);
        closed.push_back(sender);
    });
    main->SetOnClose(record);
    other->SetOnClose(record);

    bool otherHiddenWhileLoopRan = false;
    // A zero timer fires once Run has started its loop. The later ones at 20 and 40 ms give the
    // order: show the second form, close it, inspect, close the main form.
    QTimer::singleShot(0, [&] { other->Show(); });
    CloseLater(other, 20);
    QTimer::singleShot(40, [&] {
        // Looks at the form's own state and at the widget, since the two could disagree. The main
        // form is visible without a Show call here, because Run shows it.
        otherHiddenWhileLoopRan = !other->Visible() && !WindowOf(other)->isVisible() && main->Visible();
        WindowOf(main)->close();
    });
    EXPECT_EQ(app->Run(), 0);
    EXPECT_TRUE(otherHiddenWhileLoopRan);
    EXPECT_EQ(closed, (std::vector<TObject*>{other, main}));
    EXPECT_TRUE(app->Terminated());
    EXPECT_FALSE(main->Visible());
}

TEST_F(FormsTest, OnCloseQueryAndCaNoneKeepTheFormOpen) {
    TForm* main = nullptr;
    app->CreateForm(main);
    int attempts = 0;
    bool allowQuery = false;
    main->SetOnCloseQuery(TCloseQueryEvent([&](TObject*, bool& canClose) { canClose = allowQuery; }));
    // The counter moves only when OnClose is reached. The first of the three closes stops at
    // OnCloseQuery, the second makes it 1 and gets caNone, the third makes it 2 and keeps the
    // preset action: three closes, two attempts.
    main->SetOnClose(TCloseEvent([&](TObject*, TCloseAction& action) {
        if (++attempts == 1) action = caNone;
    }));
    bool openAfterRefusals = false;
    CloseLater(main, 10);  // refused by OnCloseQuery
    QTimer::singleShot(20, [&] {
        allowQuery = true;
        WindowOf(main)->close();  // refused by OnClose
    });
    QTimer::singleShot(30, [&] {
        // Runs before the third close, so it sees the state that both refusals left behind.
        openAfterRefusals = main->Visible() && WindowOf(main)->isVisible() && !app->Terminated();
        WindowOf(main)->close();  // accepted
    });
    EXPECT_EQ(app->Run(), 0);
    EXPECT_TRUE(openAfterRefusals);
    EXPECT_EQ(attempts, 2);
}

TEST_F(FormsTest, CaFreeReleasesASecondaryFormOnceTheLoopIsBack) {
    TProbeForm::Log().clear();
    TProbeForm* main = nullptr;
    TProbeForm* other = nullptr;
    app->CreateForm(main);
    app->CreateForm(other);
    other->SetName("Other");
    other->SetOnClose(TCloseEvent([](TObject*, TCloseAction& action) { action = caFree; }));
    other->Show();
    other->Close();
    EXPECT_EQ(app->ComponentCount(), 2);  // still there inside the call
    // caFree puts off the deletion until events are processed, so that a form is not destroyed
    // under its own Close call. This round carries it out and the count drops from 2 to 1.
    QCoreApplication::processEvents();
    EXPECT_EQ(app->ComponentCount(), 1);
    EXPECT_EQ(TProbeForm::Log().back(), "destroy Other");
}

TEST_F(FormsTest, DeletingTheMainFormEndsRun) {
    TForm* main = nullptr;
    app->CreateForm(main);
    // The form is released from inside the loop and no close is requested. Run still has to end,
    // and MainForm must not keep a pointer to the freed form.
    QTimer::singleShot(10, [&] { main->Release(); });
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(app->MainForm(), nullptr);
}

// ---- Exceptions from handlers ------------------------------------------------------------

namespace {
// A form with a clickable panel whose OnClick throws what the test asks for.
struct TClickForm {
    TForm* Form = nullptr;
    TCustomPanel* Panel = nullptr;
    int Clicks = 0;
    std::function<void()> Throw;

    void Build(TApplication& app) {
        app.CreateForm(Form);
        // The form owns the panel and frees it, so this struct holds plain pointers and deletes
        // nothing.
        Panel = new TCustomPanel(Form);
        Panel->SetParent(Form);
        Panel->SetBounds(10, 10, 50, 30);
        // The handler captures this, so the struct must stay at its address for as long as the
        // panel can be clicked.
        Panel->SetOnClick(TNotifyEvent([this](TObject*) {
            // Counted before the throw, so a click whose handler fails is counted as well.
            ++Clicks;
            if (Throw) Throw();
        }));
        Form->Show();
    }
    // A click through the toolkit: the handler runs from the widget's event.
    void Click() { QTest::mouseClick(PeerWidget(Panel), Qt::LeftButton, {}, QPoint(5, 5)); }
};
}  // namespace

TEST_F(FormsTest, HandlerExceptionsReachOnExceptionAndTheProgramGoesOn) {
    TClickForm f;
    f.Build(*app);
    // Keeps copies of what is needed from the exception, since the reference passed to the handler
    // is good only during the call.
    struct TReport {
        TObject* Sender;
        String Message;
        bool IsRangeError;
    };
    std::vector<TReport> reports;
    app->SetOnException(TExceptionEvent([&](TObject* sender, const std::exception& e) {
        // The cast shows that the exception arrives with its own type and was not cut down to a
        // base class on the way.
        reports.push_back({sender, e.what(), dynamic_cast<const ERangeError*>(&e) != nullptr});
    }));
    struct TCase {
        const char* Name;
        std::function<void()> Throw;
        const char* Message;
        bool IsRangeError;
    };
    // The last case throws an int, which is no std::exception and carries no text, so a fixed
    // message stands in for it.
    const TCase cases[] = {
        {"range check", [] { (void)CheckedInteger(40000); }, "Range check error", true},
        {"std exception", [] { throw std::runtime_error("plain failure"); }, "plain failure", false},
        {"not an exception", [] { throw 42; }, "Unknown exception", false},
    };
    QTimer::singleShot(0, [&] {
        for (const TCase& c : cases) {
            f.Throw = c.Throw;
            // The handler throws inside a toolkit event, yet the call returns normally: the
            // exception is caught before it can pass through Qt's event code, and the next case
            // can run.
            f.Click();
        }
        f.Throw = nullptr;
        f.Click();  // handlers keep working afterwards
        f.Form->Close();
    });
    EXPECT_EQ(app->Run(), 0);
    // Three clicks that throw and one that does not.
    EXPECT_EQ(f.Clicks, 4);
    ASSERT_EQ(reports.size(), std::size(cases));
    for (size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        EXPECT_EQ(reports[i].Message, cases[i].Message);
        EXPECT_EQ(reports[i].IsRangeError, cases[i].IsRangeError);
        // The sender is the application object, not the panel whose handler threw.
        EXPECT_EQ(reports[i].Sender, app.get());
    }
}

TEST_F(FormsTest, DefaultReportIsAMessageBoxWithTheMessageAsPlainText) {
    TClickForm f;
    f.Build(*app);
    app->SetTitle("LX Demo");
    // The second text holds tags and an ampersand. Shown as rich text it would lose the tags, so
    // it tells whether the box takes the message literally.
    const String messages[] = {"Range check error", "<b>not markup</b> & more"};
    for (const String& message : messages) {
        SCOPED_TRACE(message);
        f.Throw = [message] { throw Exception(message); };
        QString text, title;
        Qt::TextFormat format = Qt::AutoText;
        // Declared inside the loop, so each message gets a watch of its own.
        const auto inner = WhenModal<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            title = box->windowTitle();
            format = box->textFormat();
            box->button(QMessageBox::Ok)->click();
        });
        f.Click();  // returns once the box is closed
        EXPECT_EQ(text.toStdString(), message);
        EXPECT_EQ(title, QStringLiteral("LX Demo"));
        EXPECT_EQ(format, Qt::PlainText);
    }
    EXPECT_EQ(f.Clicks, 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FormsTest, AFailingOnExceptionFallsBackToTheDefaultReport) {
    app->SetOnException(
        TExceptionEvent([](TObject*, const std::exception&) { throw std::runtime_error("handler broke"); }));
    QString text;
    const auto watch = WhenModal<QMessageBox>([&](QMessageBox* box) {
        text = box->text();
        box->accept();
    });
    // ERangeError goes to the OnException handler, which throws in turn. The box then shows the
    // handler's own error, not "Range check error".
    Guarded([] { throw ERangeError(); });
    EXPECT_EQ(text, QStringLiteral("handler broke"));
}

// ---- Placement, frame and client area -------------------------------------------------------

// The outer size a designed size takes under the frame m: it grows by what m is thicker
// than the reference frame (1, 20, 1, 5), so that the client area stays whole.
static QSize OuterUnder(QSize designed, const QMargins& m) {
    // With margins 4, 30, 4, 4 the width grows by 8 - 2 = 6 and the height by 34 - 25 = 9, so 645
    // x 460 becomes 651 x 469. A thinner frame, or none, gives a negative difference; max turns
    // that into 0, so the size does not shrink.
    return designed + QSize(std::max(0, m.left() + m.right() - 2), std::max(0, m.top() + m.bottom() - 25));
}

TEST_F(FormsTest, PositionDecidesWhereTheWindowFirstAppears) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    TForm probe(nullptr);  // the frame this platform gives a window
    probe.Show();
    Settle();
    // Frame margins belong to the native window, which is there once the probe has been shown. The
    // size is the one every case sets below.
    const QSize outer = OuterUnder(QSize(645, 460), WindowOf(&probe)->windowHandle()->frameMargins());
    struct TCase {
        TPosition Position;
        QPoint Expected;
    };
    // Centring halves the free space of the available area in whole pixels: on a screen 800 wide,
    // an outer width of 645 leaves 155 and starts the window at 77.
    const TCase cases[] = {
        {poScreenCenter, QPoint(screen.x() + (screen.width() - outer.width()) / 2,
                                screen.y() + (screen.height() - outer.height()) / 2)},
        {poDesigned, QPoint(202, 154)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Position));
        TForm form(nullptr);
        form.SetBounds(202, 154, 645, 460);
        form.SetPosition(c.Position);
        form.Show();
        Settle();
        TFormWindow* w = WindowOf(&form);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->frameGeometry(), QRect(c.Expected, outer));  // the outer size
        EXPECT_EQ(QPoint(form.Left(), form.Top()), c.Expected);
        EXPECT_EQ(form.Width(), outer.width());
        EXPECT_EQ(form.Height(), outer.height());
        // The client area is what the frame leaves, at least what the reference frame does.
        const QMargins m = w->windowHandle()->frameMargins();
        EXPECT_EQ(form.ClientWidth(), outer.width() - m.left() - m.right());
        EXPECT_EQ(form.ClientHeight(), outer.height() - m.top() - m.bottom());
        // 645 - 2 and 460 - 25, the client area under the reference frame. A thicker frame
        // enlarges the window rather than eating into this.
        EXPECT_GE(form.ClientWidth(), 643);
        EXPECT_GE(form.ClientHeight(), 435);
        // QWidget::size leaves the frame out, so it has to match the client area and not the
        // form's Width and Height.
        EXPECT_EQ(w->size(), QSize(form.ClientWidth(), form.ClientHeight()));
    }
}

TEST_F(FormsTest, CentringHappensOnlyAtTheFirstShow) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 200);
    form.SetPosition(poScreenCenter);
    form.Show();
    form.Hide();
    // Moved while hidden. A second centring at the next Show would overwrite this position.
    form.SetBounds(11, 12, 300, 200);
    form.Show();
    Settle();
    EXPECT_EQ(WindowOf(&form)->frameGeometry().topLeft(), QPoint(11, 12));
}

TEST_F(FormsTest, WindowSystemGeometryIsCopiedIntoTheForm) {
    TForm form(nullptr);
    form.SetBounds(20, 30, 400, 300);
    form.Show();
    Settle();
    TFormWindow* w = WindowOf(&form);
    const QMargins m = w->windowHandle()->frameMargins();
    w->resize(500, 350);  // as the user dragging the border would
    w->move(40, 50);
    Settle();
    // resize sets the area inside the frame, so the form's outer size adds the margins. move
    // places the frame's corner, so Left and Top take 40 and 50 unchanged.
    EXPECT_EQ(form.Width(), 500 + m.left() + m.right());
    EXPECT_EQ(form.Height(), 350 + m.top() + m.bottom());
    EXPECT_EQ(form.ClientWidth(), 500);
    EXPECT_EQ(QPoint(form.Left(), form.Top()), QPoint(40, 50));

    // The other direction: a client width set on the form must reach the window.
    form.SetClientWidth(333);
    EXPECT_EQ(w->width(), 333);
    EXPECT_EQ(form.ClientWidth(), 333);
}

TEST_F(FormsTest, BorderStyleDecidesWhetherTheUserCanResize) {
    struct TCase {
        TFormBorderStyle Style;
        bool Sizeable;
        bool Frameless;
    };
    const TCase cases[] = {
        {TFormBorderStyle::bsSizeable, true, false},
        {TFormBorderStyle::bsSingle, false, false},
        {TFormBorderStyle::bsDialog, false, false},
        {TFormBorderStyle::bsNone, false, true},
    };
    // The names the descriptions use for the styles, in ordinal order.
    const TPropInfo* prop = FindClassInfo("TForm")->FindProp("BorderStyle");
    ASSERT_TRUE(prop && prop->Enum);
    const TEnumInfo& names = *prop->Enum;
    for (const TCase& c : cases) {
        // The enum value serves as the index into the name list; at throws if the list is shorter
        // than the enum.
        const String name = names.Names.at(static_cast<size_t>(c.Style));
        SCOPED_TRACE(name);
        EXPECT_EQ(names.Find(name), static_cast<int>(c.Style));
        TForm form(nullptr);
        form.Show();
        form.SetBorderStyle(c.Style);  // also on a window already shown
        form.SetBounds(5, 5, 250, 150);
        Settle();
        TFormWindow* w = WindowOf(&form);
        EXPECT_TRUE(w->isVisible());
        // A window whose minimum and maximum size are equal cannot be dragged to another size,
        // which is how the fixed styles show here.
        EXPECT_EQ(w->minimumSize() != w->maximumSize(), c.Sizeable);
        EXPECT_EQ(bool(w->windowFlags() & Qt::FramelessWindowHint), c.Frameless);
        EXPECT_EQ(w->frameGeometry().size(), QSize(250, 150));
    }
    // A name that is not in the list gives -1 rather than an ordinal.
    EXPECT_EQ(names.Find("bsToolWindow"), -1);
}

TEST_F(FormsTest, CaptionIsTheWindowTitleLiterally) {
    TForm form(nullptr);
    form.SetCaption("Form1");
    form.Show();
    TFormWindow* w = WindowOf(&form);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Form1"));
    // "[*]" would otherwise mark the modified state and vanish from the title.
    form.SetCaption("Draft [*] copy");
    // Read from the native window, because QWidget::windowTitle returns the string as it was set,
    // before Qt deals with the placeholder.
    EXPECT_EQ(w->windowHandle()->title(), QStringLiteral("Draft [*] copy"));
}

// ---- Scroll bars -------------------------------------------------------------------------

TEST_F(FormsTest, HiddenScrollBarsNeverShowAndTheContentIsClipped) {
    struct TCase {
        const char* Name;
        bool Horz, Vert;
    };
    const TCase cases[] = {{"both hidden", false, false}, {"both shown", true, true}, {"only horizontal", true, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm form(nullptr);
        form.HorzScrollBar()->SetVisible(c.Horz);
        form.VertScrollBar()->SetVisible(c.Vert);
        form.SetBounds(0, 0, 400, 300);
        auto* far = new TCustomPanel(&form);
        far->SetParent(&form);
        far->SetBounds(250, 150, 100, 100);  // fits now, not once the form shrinks
        form.Show();
        Settle();
        TFormWindow* w = WindowOf(&form);
        // The panel ends at 350 and 250, inside a form of 400 x 300, so no bar shows even on an
        // axis that allows one.
        EXPECT_FALSE(w->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(w->verticalScrollBar()->isVisible());

        // Now the panel reaches past both edges, and what happens depends on which bars are
        // allowed.
        form.SetBounds(0, 0, 200, 150);
        Settle();
        EXPECT_EQ(w->horizontalScrollBar()->isVisible(), c.Horz);
        EXPECT_EQ(w->verticalScrollBar()->isVisible(), c.Vert);
        // An axis without its bar keeps the content to the visible area: it is clipped.
        const QSize content = w->widget()->size();
        const QSize area = w->viewport()->size();
        EXPECT_EQ(content.width() == area.width(), !c.Horz);
        EXPECT_EQ(content.height() == area.height(), !c.Vert);
        if (c.Horz) {
            // The content reaches to the panel's right edge: 250 + 100.
            EXPECT_EQ(content.width(), 350);
        }
    }
}

TEST_F(FormsTest, ScrollBarVisibilityCanChangeWhileShown) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 200, 150);
    auto* far = new TCustomPanel(&form);
    far->SetParent(&form);
    far->SetBounds(300, 10, 50, 20);  // beyond the right edge only
    form.Show();
    Settle();
    TFormWindow* w = WindowOf(&form);
    EXPECT_TRUE(w->horizontalScrollBar()->isVisible());
    form.HorzScrollBar()->SetVisible(false);
    Settle();
    EXPECT_FALSE(w->horizontalScrollBar()->isVisible());
    // With the bar disallowed, the content shrinks from the panel's edge at 350 back to the
    // visible width.
    EXPECT_EQ(w->widget()->width(), w->viewport()->width());
    // A control moved in later counts too.
    form.HorzScrollBar()->SetVisible(true);
    // The panel now ends at 20 + 50 = 70 and fits. Visible permits the bar, but it appears only
    // when the content needs it.
    far->SetLeft(20);
    Settle();
    EXPECT_FALSE(w->horizontalScrollBar()->isVisible());
}

// ---- Icons -------------------------------------------------------------------------------

TEST_F(FormsTest, IconsLoadFromImageDataAndRejectAnythingElse) {
    // The icon is built in memory and saved to a byte array, so no file is needed. fill takes a
    // palette index here, not a colour.
    QImage image(32, 32, QImage::Format_Indexed8);
    image.setColorCount(16);
    for (int i = 0; i < 16; ++i) image.setColor(i, qRgb(i * 16, 0, 255 - i * 16));
    image.fill(3);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "ICO"));

    TForm form(nullptr);
    form.Show();
    const auto* data = reinterpret_cast<const Byte*>(bytes.constData());
    ASSERT_TRUE(form.Icon()->LoadFromData(data, static_cast<size_t>(bytes.size())));
    EXPECT_EQ(form.Icon()->Width(), 32);
    EXPECT_EQ(form.Icon()->Height(), 32);
    // The window was already on screen when the icon was loaded, so the change has to reach an
    // existing window.
    EXPECT_FALSE(WindowOf(&form)->windowIcon().isNull());

    const Byte junk[] = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'c', 'o', 'n'};
    EXPECT_FALSE(form.Icon()->LoadFromData(junk, sizeof junk));
    EXPECT_FALSE(form.Icon()->LoadFromData(nullptr, 0));
    EXPECT_FALSE(form.SetIcon(":/no/such/icon"));
    EXPECT_EQ(form.Icon()->Width(), 32);  // a failed load keeps the icon

    ASSERT_TRUE(app->Icon()->LoadFromData(data, static_cast<size_t>(bytes.size())));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    // The window icon belongs to the QApplication, which outlives this object and serves later
    // tests too. Destroying the application object has to clear it.
    app.reset();
    EXPECT_TRUE(QApplication::windowIcon().isNull());
}

// ---- Rules of the form object itself -----------------------------------------------------------

TEST(Form, DefaultsAndMisuse) {
    TForm form(nullptr);
    EXPECT_EQ(form.Color(), clBtnFace);
    EXPECT_EQ(form.BorderStyle(), TFormBorderStyle::bsSizeable);
    EXPECT_EQ(form.Position(), poDesigned);
    EXPECT_TRUE(form.HorzScrollBar()->Visible());
    EXPECT_TRUE(form.VertScrollBar()->Visible());
    EXPECT_EQ(form.PixelsPerInch(), 96);
    EXPECT_EQ(form.TextHeight(), 16);
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.HandleAllocated());  // nothing on screen until shown
    TForm other(nullptr);
    EXPECT_THROW(form.SetParent(&other), EInvalidOperation);
    // The refused call must leave the form without a parent, not half attached.
    EXPECT_EQ(form.Parent(), nullptr);
    // Without an application object closing only hides.
    form.Show();
    form.Close();
    EXPECT_FALSE(form.Visible());

    // The names the descriptions use for the positions, in ordinal order.
    const TPropInfo* prop = FindClassInfo("TForm")->FindProp("Position");
    ASSERT_TRUE(prop && prop->Enum);
    const TEnumInfo& names = *prop->Enum;
    const std::pair<TPosition, const char*> positions[] = {{poDesigned, "poDesigned"},
                                                           {poDefault, "poDefault"},
                                                           {poDefaultPosOnly, "poDefaultPosOnly"},
                                                           {poDefaultSizeOnly, "poDefaultSizeOnly"},
                                                           {poScreenCenter, "poScreenCenter"}};
    for (const auto& [v, name] : positions) EXPECT_EQ(names.Find(name), static_cast<int>(v)) << name;
    // Names are found whatever their case, while an unlisted one still gives -1.
    EXPECT_EQ(names.Find("POSCREENCENTER"), static_cast<int>(poScreenCenter));
    EXPECT_EQ(names.Find("poMainFormCenter"), -1);
}

TEST_F(FormsTest, OnDestroyRunsWhileTheFormIsWholeWhicheverOwnerFreesIt) {
    TProbeForm::Log().clear();
    {
        TForm owner(nullptr);
        auto* owned = new TProbeForm(&owner);
        owned->SetName("Owned");
        // Called by hand because the form is not made through CreateForm; this is what fires
        // OnCreate and writes the create entry.
        owned->AfterConstruction();
    }  // the owner frees it, and runs its OnDestroy first
    auto* direct = new TProbeForm(nullptr);
    direct->SetName("Direct");
    direct->AfterConstruction();
    delete direct;  // no BeforeDestruction: its own handler cannot run on a half-freed form
    // "destroy Direct" is missing on purpose: a plain delete reaches the base destructor after the
    // TProbeForm part is gone, so its handler must not be called.
    EXPECT_EQ(TProbeForm::Log(), (std::vector<String>{"create Owned", "destroy Owned", "create Direct"}));
}
