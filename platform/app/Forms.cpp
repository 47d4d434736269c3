// SPDX-License-Identifier: MIT
#include "Forms.h"

#include <array>
#include <cstdio>
#include <cstdint>

#include "AppWidgetSet.h"

namespace vcl {

TApplication* Application = nullptr;

namespace {

bool HaveWidgets() { return AppWidgetSet() && AppWidgetSet()->CanShowWindows(); }

}  // namespace

struct TIconPrivate {
    std::shared_ptr<TWSIcon> Images;  // the toolkit's decoded images
    TPoint Size;                      // the largest image's
};

struct TApplicationPrivate {
    std::shared_ptr<void> Session;  // what the widget set started for this object
};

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

bool TIcon::LoadFromResource(const String& path) {
    if (!HaveWidgets()) return false;  // pixmaps need the application
    std::shared_ptr<TWSIcon> images = AppWidgetSet()->ReadIconFile(path);
    if (!images) return false;
    FPrivate->Images = std::move(images);
    FPrivate->Size = FPrivate->Images->Size();
    Changed();
    return true;
}

bool TIcon::LoadFromData(const Byte* data, std::size_t size) {
    if (!HaveWidgets() || !data || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) return false;
    std::shared_ptr<TWSIcon> images = AppWidgetSet()->ReadIconData(data, size);
    if (!images) return false;
    FPrivate->Images = std::move(images);
    FPrivate->Size = FPrivate->Images->Size();
    Changed();
    return true;
}

void TIcon::Clear() {
    if (Empty()) return;
    *FPrivate = TIconPrivate{};
    Changed();
}

bool TIcon::Empty() const { return !FPrivate->Images; }
int TIcon::Width() const { return FPrivate->Size.X; }
int TIcon::Height() const { return FPrivate->Size.Y; }
const TWSIcon* TIcon::Images() const { return FPrivate->Images.get(); }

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
    if (TWSControl* peer = FForm ? FForm->FormPeer() : nullptr) peer->SyncScrollBars();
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
        if (TWSControl* peer = FormPeer()) peer->SyncIcon();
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
    if (TWSControl* peer = FormPeer()) peer->SyncBorderStyle();
}

TWSControl* TForm::CreatePeer() {
    if (!HaveWidgets()) throw EInvalidOperation("A window needs the application object");
    return TWinControl::CreatePeer();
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
        if (TWSControl* peer = FormPeer()) peer->BringToFront();
}

bool TForm::CloseQuery() {
    bool canClose = true;
    OnCloseQuery()(this, canClose);
    return canClose;
}

void TForm::Close() {
    // A handler may free the form (rather than ask for caFree): nothing is left to close.
    const std::weak_ptr<bool> alive = FAlive;
    if (!CloseQuery() || alive.expired()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (alive.expired() || action == caNone) return;
    const bool isMain = Application && Application->MainForm() == this;
    if (action == caMinimize && !isMain) {
        if (TWSControl* peer = FormPeer()) peer->Minimize();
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
    if (!AppWidgetSet()) return;  // no event loop will ever come back
    AppWidgetSet()->QueueCall(release);
}

// ---- TApplication --------------------------------------------------------------------------

TApplication::TApplication(int& argc, char** argv) : TComponent(nullptr) { Init(&argc, argv); }

TApplication::TApplication() : TComponent(nullptr) { Init(nullptr, nullptr); }

void TApplication::Init(int* argc, char** argv) {
    FPrivate = std::make_unique<TApplicationPrivate>();
    FIcon = std::make_unique<TIcon>();
    TAppWidgetSet* ws = AppWidgetSet();
    if (!ws) throw EInvalidOperation("No toolkit is registered: the application object cannot show windows");
    // The toolkit's application object, unless one runs; a terminate request closes the
    // main window (the toolkit answers the signals only for an object it made here).
    FPrivate->Session = ws->InitApplication(argc, argv, [this] {
        // A message box or dialog that is open would keep its modal loop, and the
        // program, running: it goes first, as cancelled.
        AppWidgetSet()->CloseModalWindows();
        if (FMainForm)
            FMainForm->Close();
        else
            Terminate();
    });
    FTitle = ws->ApplicationName();
    FIcon->OnChange = [this] { AppWidgetSet()->SetApplicationIcon(FIcon->Images()); };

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
    if (!FIcon->Empty()) AppWidgetSet()->SetApplicationIcon(nullptr);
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
        AppWidgetSet()->RunEventLoop();
    }
    return 0;
}

void TApplication::Terminate() {
    FTerminated = true;
    if (FPrivate && FPrivate->Session) AppWidgetSet()->QuitEventLoop();
}

void TApplication::ProcessMessages() {
    if (AppWidgetSet()) AppWidgetSet()->ProcessMessages();
}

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
    AppWidgetSet()->ShowErrorMessage(FTitle, e.what());
}

}  // namespace vcl
