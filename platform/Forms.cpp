#include "Forms.h"

#include <QApplication>
#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <array>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "qt/FormPeer.h"

namespace vcl {

TApplication* Application = nullptr;

namespace {

bool HaveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

// ---- TIcon ---------------------------------------------------------------------------------

TIcon::TIcon() : FPrivate(std::make_unique<TIconPrivate>()) {}
TIcon::~TIcon() = default;

void TIcon::Assign(const TPersistent* source) {
    if (auto* icon = dynamic_cast<const TIcon*>(source)) {
        if (icon == this) return;
        *FPrivate = *icon->FPrivate;
        Changed();
        return;
    }
    if (!source) {
        Clear();
        return;
    }
    AssignError(source);
}

namespace {
// Every image the device holds (an .ico file may carry several sizes).
bool ReadIcon(QIODevice& device, TIconPrivate& out) {
    QImageReader reader(&device);
    QIcon icon;
    QSize largest;
    int count = 0;
    do {
        QImage image = reader.read();
        if (image.isNull()) break;
        icon.addPixmap(QPixmap::fromImage(image));
        if (image.width() * image.height() > largest.width() * largest.height()) largest = image.size();
        ++count;
    } while (reader.jumpToNextImage());
    if (count == 0) return false;
    out.Icon = icon;
    out.Size = largest;
    return true;
}
}  // namespace

bool TIcon::LoadFromResource(const String& path) {
    if (!HaveWidgets()) return false;  // pixmaps need the application
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    if (!ReadIcon(file, *FPrivate)) return false;
    Changed();
    return true;
}

bool TIcon::LoadFromData(const Byte* data, std::size_t size) {
    if (!HaveWidgets() || !data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return false;
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    if (!ReadIcon(buffer, *FPrivate)) return false;
    Changed();
    return true;
}

void TIcon::Clear() {
    if (Empty()) return;
    *FPrivate = TIconPrivate{};
    Changed();
}

bool TIcon::Empty() const { return FPrivate->Icon.isNull(); }
int TIcon::Width() const { return FPrivate->Size.width(); }
int TIcon::Height() const { return FPrivate->Size.height(); }

// ---- TControlScrollBar ---------------------------------------------------------------------

void TControlScrollBar::Assign(const TPersistent* source) {
    if (auto* bar = dynamic_cast<const TControlScrollBar*>(source)) {
        SetVisible(bar->Visible());
        return;
    }
    AssignError(source);
}

void TControlScrollBar::SetVisible(bool v) {
    if (v == FVisible) return;
    FVisible = v;
    if (TFormPeer* peer = FForm ? FForm->FormPeer() : nullptr) peer->SyncScrollBars();
}

// ---- TForm ---------------------------------------------------------------------------------

TForm::TForm(TComponent* owner)
    : TWinControl(owner),
      FHorzScrollBar(std::make_unique<TControlScrollBar>(this, true)),
      FVertScrollBar(std::make_unique<TControlScrollBar>(this, false)),
      FIcon(std::make_unique<TIcon>()) {
    SetVisible(false);
    SetBounds(0, 0, 320, 240);
    SetColor(clBtnFace);
    FIcon->OnChange = [this] {
        if (TFormPeer* peer = FormPeer()) peer->SyncIcon();
    };
}

TForm::~TForm() {
    // Freed without BeforeDestruction (a form of its own code's making, deleted directly):
    // the derived part is already gone, so a handler bound to the form's own methods must
    // not run; one bound to another object still does.
    if (!FDestroyDone) {
        FDestroyDone = true;
        if (OnDestroy().Data() != this) DoDestroy();
    }
    FIcon->OnChange = nullptr;
    if (Application) Application->FormDestroyed(this);
    *FAlive = false;
}

void TForm::AfterConstruction() {
    if (FCreateDone) return;
    FCreateDone = true;
    DoCreate();
}

void TForm::BeforeDestruction() {
    if (FDestroyDone) return;
    FDestroyDone = true;
    DoDestroy();
}

void TForm::DoCreate() {
    Guarded([this] { OnCreate()(this); });
}

void TForm::DoDestroy() {
    Guarded([this] { OnDestroy()(this); });
}

void TForm::DoClose(TCloseAction& action) { OnClose()(this, action); }

void TForm::SetParent(TWinControl* parent) {
    if (parent) throw EInvalidOperation("A form cannot be placed inside another control");
}

TRect TForm::ClientRect() const { return TRect{0, 0, ClientWidth(), ClientHeight()}; }

Integer TForm::ClientWidth() const { return Clamp16(Width() - FFrame.Left - FFrame.Right); }
Integer TForm::ClientHeight() const { return Clamp16(Height() - FFrame.Top - FFrame.Bottom); }
void TForm::SetClientWidth(Integer v) { SetWidth(Clamp16(v + FFrame.Left + FFrame.Right)); }
void TForm::SetClientHeight(Integer v) { SetHeight(Clamp16(v + FFrame.Top + FFrame.Bottom)); }

void TForm::SetBorderStyle(TFormBorderStyle v) {
    if (v == FBorderStyle) return;
    FBorderStyle = v;
    if (TFormPeer* peer = FormPeer()) peer->SyncBorderStyle();
}

TFormPeer* TForm::FormPeer() const { return dynamic_cast<TFormPeer*>(Peer()); }

TControlPeer* TForm::CreatePeer() {
    if (!HaveWidgets()) throw EInvalidOperation("A window needs the application object");
    return new TFormPeer(this);
}

void TForm::HandleNeeded() {
    const bool had = HandleAllocated();
    TWinControl::HandleNeeded();
    // The window shows once its children are in place, not when its peer is made.
    if (!had && FormPeer()) FormPeer()->SyncVisible();
}

void TForm::Show() {
    // A window that has just appeared is in front already.
    const bool wasVisible = Visible();
    SetVisible(true);
    if (wasVisible)
        if (TFormPeer* peer = FormPeer()) peer->BringToFront();
}

bool TForm::CloseQuery() {
    bool canClose = true;
    OnCloseQuery()(this, canClose);
    return canClose;
}

void TForm::Close() {
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    const bool isMain = Application && Application->MainForm() == this;
    if (action == caMinimize && !isMain) {
        if (TFormPeer* peer = FormPeer()) peer->Minimize();
        return;
    }
    Hide();
    if (isMain)
        Application->Terminate();
    else if (action == caFree)
        Release();
}

void TForm::Release() {
    std::weak_ptr<bool> alive = FAlive;
    auto release = [this, alive] {
        if (alive.expired() || !*alive.lock()) return;
        BeforeDestruction();
        delete this;
    };
    if (!QCoreApplication::instance()) return;  // no event loop will ever come back
    QTimer::singleShot(0, QCoreApplication::instance(), release);
}

// ---- TApplication --------------------------------------------------------------------------

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr) { Init(&argc, argv); }

TApplication::TApplication() : TComponent(nullptr) { Init(nullptr, nullptr); }

namespace {

// A request to terminate (the session ending, or Ctrl+C in a terminal) closes the main
// window the way its close button does, so that the program ends as it would for the
// user. The signal handler only writes a byte; the event loop does the rest, so a request
// that arrives while the program is still starting is answered once its loop runs.
class TTerminateRequests {
public:
    explicit TTerminateRequests(std::function<void()> close) : FClose(std::move(close)) {
        if (::pipe(FPipe) != 0) return;
        ::fcntl(FPipe[0], F_SETFL, O_NONBLOCK);
        ::fcntl(FPipe[1], F_SETFL, O_NONBLOCK);
        gWriteEnd = FPipe[1];
        FNotifier = std::make_unique<QSocketNotifier>(FPipe[0], QSocketNotifier::Read);
        QObject::connect(FNotifier.get(), &QSocketNotifier::activated, [this] {
            char buffer[16];
            while (::read(FPipe[0], buffer, sizeof buffer) > 0) {
            }
            Guarded(FClose);
        });
        struct sigaction action {};
        action.sa_handler = &TTerminateRequests::OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, &FOldTerm);
        ::sigaction(SIGINT, &action, &FOldInt);
        FInstalled = true;
    }
    ~TTerminateRequests() {
        if (FInstalled) {
            ::sigaction(SIGTERM, &FOldTerm, nullptr);
            ::sigaction(SIGINT, &FOldInt, nullptr);
        }
        gWriteEnd = -1;
        FNotifier.reset();
        for (int fd : FPipe)
            if (fd >= 0) ::close(fd);
    }
    TTerminateRequests(const TTerminateRequests&) = delete;
    TTerminateRequests& operator=(const TTerminateRequests&) = delete;

private:
    static void OnSignal(int) {
        const int fd = gWriteEnd;
        if (fd >= 0) {
            const char byte = 1;
            [[maybe_unused]] auto written = ::write(fd, &byte, 1);
        }
    }
    static inline volatile std::sig_atomic_t gWriteEnd = -1;
    std::function<void()> FClose;
    int FPipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> FNotifier;
    struct sigaction FOldTerm {}, FOldInt {};
    bool FInstalled = false;
};

}  // namespace

void TApplication::Init(int* argc, char** argv) {
    FPrivate = std::make_unique<TApplicationPrivate>();
    FIcon = std::make_unique<TIcon>();
    if (QCoreApplication::instance()) {
        if (!HaveWidgets()) throw EInvalidOperation("The running application object cannot show windows");
    } else {
        static int defaultArgc = 1;
        static char defaultName[] = "application";
        static char* defaultArgv[] = {defaultName, nullptr};
        FPrivate->Owned = std::make_unique<QApplication>(argc ? *argc : defaultArgc, argc ? argv : defaultArgv);
        // The program's own application object answers terminate requests; one that
        // joins an application made elsewhere (a test's) leaves the signals alone.
        FPrivate->TerminateRequests = std::make_shared<TTerminateRequests>([this] {
            // A message box or dialog that is open would keep its modal loop, and the
            // program, running: it goes first, as cancelled.
            CloseModalWindows();
            if (FMainForm)
                FMainForm->Close();
            else
                Terminate();
        });
    }
    // Run ends with the main form, not with the last window (a message box may be the
    // last one closed).
    FPrivate->QuitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    FTitle = QCoreApplication::applicationName().toStdString();
    FIcon->OnChange = [this] { QApplication::setWindowIcon(FIcon->Private().Icon); };

    FPrevious = Application;
    Application = this;
    SetExceptionHook([](std::exception_ptr error) {
        if (Application) Application->HandleException(error);
    });
}

TApplication::~TApplication() {
    // The forms (and anything else the application owns) go while the toolkit still runs.
    while (ComponentCount() > 0) {
        TComponent* last = Components(ComponentCount() - 1);
        if (auto* form = dynamic_cast<TForm*>(last)) form->BeforeDestruction();
        delete last;
    }
    FMainForm = nullptr;
    FIcon->OnChange = nullptr;
    Application = FPrevious;
    if (!Application) SetExceptionHook(nullptr);
    QGuiApplication::setQuitOnLastWindowClosed(FPrivate->QuitOnLastWindowClosed);
    if (!FIcon->Empty()) QApplication::setWindowIcon(QIcon());
    FIcon.reset();  // its pixmaps go while the toolkit still runs
    FPrivate.reset();
}

void TApplication::FormCreated(TForm* form) {
    if (!FMainForm) FMainForm = form;
    form->AfterConstruction();
}

void TApplication::FormDestroyed(TForm* form) {
    if (form != FMainForm) return;
    FMainForm = nullptr;
    Terminate();  // the loop would otherwise wait for a window that no longer exists
}

int TApplication::Run() {
    if (!FMainForm) return 1;
    Guarded([this] { FMainForm->Show(); });
    if (!FTerminated && FMainForm && FMainForm->Visible()) {
        QEventLoop loop;
        FPrivate->Loop = &loop;
        loop.exec();
        FPrivate->Loop = nullptr;
    }
    return 0;
}

void TApplication::Terminate() {
    FTerminated = true;
    if (FPrivate && FPrivate->Loop) FPrivate->Loop->quit();
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

void TApplication::HandleException(TObject* sender) { HandleException(std::current_exception(), sender); }

void TApplication::HandleException(std::exception_ptr error, TObject* sender) {
    if (!error) return;
    if (!sender) sender = this;
    auto report = [&](const std::exception& e) {
        if (OnException()) {
            try {
                OnException()(sender, e);
            } catch (const std::exception& inner) {
                ShowException(inner);
            } catch (...) {
                ShowException(Exception("Unknown exception"));
            }
        } else {
            ShowException(e);
        }
    };
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        report(e);
    } catch (...) {
        report(Exception("Unknown exception"));
    }
}

void TApplication::ShowException(const std::exception& e) {
    if (!HaveWidgets()) {
        std::fprintf(stderr, "%s\n", e.what());
        return;
    }
    if (FTerminated) {
        // The program is ending: no window opens any more, but the report is not lost.
        std::fprintf(stderr, "%s\n", e.what());
        return;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(FTitle), QString::fromUtf8(e.what()),
                    QMessageBox::Ok, DialogParent());
    box.setTextFormat(Qt::PlainText);  // a message is never markup
    ExecModal(box);
}

}  // namespace vcl
