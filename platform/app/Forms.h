// SPDX-License-Identifier: MIT
// Core side (toolkit-free: no Qt, no backend header).
// Forms and the application object: the top-level window (TForm), the icon it carries,
// its scroll bars, and TApplication, which creates the forms, runs the event loop and
// reports the exceptions that event handlers let escape.
//
// The main program:
//
//   int main(int argc, char** argv) {
//       vcl::TApplication app(argc, argv);
//       app.CreateForm(Form1);
//       return app.Run();
//   }
#pragma once

#include <exception>
#include <memory>
#include <type_traits>

#include "platform/kit/Controls.h"

namespace vcl {

class TApplication;
struct TIconPrivate;
struct TApplicationPrivate;

// ---- Icons -------------------------------------------------------------------------------

// An image shown as a window's icon. It is empty until loaded.
class TWSIcon;

class TIcon : public TGraphicsObject {
public:
    TIcon();
    ~TIcon() override;
    String ClassName() const override { return "TIcon"; }
    void Assign(const TPersistent* source) override;

    // Loads an image from a resource path (":/MAINICON.ico") or a file. Returns false and
    // keeps the current image when there is nothing readable there.
    bool LoadFromResource(const String& path);
    // Loads an image from its file bytes (.ico, .png, .bmp, ...); false as above.
    bool LoadFromData(const Byte* data, std::size_t size);
    void Clear();
    bool Empty() const;
    // The size of the largest image it holds (0 x 0 when empty).
    int Width() const;
    int Height() const;

    // The toolkit's decoded images (nullptr when empty).
    const TWSIcon* Images() const;

private:
    std::unique_ptr<TIconPrivate> FPrivate;
};

// ---- Forms -------------------------------------------------------------------------------

// Ordinals as the window descriptions spell them: poDesigned, poDefault, ...
enum TPosition : Byte { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };

// A form's border. Scoped because the panel's TBorderStyle already uses bsNone and
// bsSingle; the descriptions spell the values "bsNone", "bsSingle", "bsSizeable",
// "bsDialog", in this ordinal order.
enum class TFormBorderStyle : Byte { bsNone, bsSingle, bsSizeable, bsDialog };

enum TCloseAction : Byte { caNone, caHide, caFree, caMinimize };
using TCloseEvent = TMethodEvent<TObject*, TCloseAction&>;
using TCloseQueryEvent = TMethodEvent<TObject*, bool&>;

class TForm;

// One of a form's two scroll bars. A visible scroll bar appears when the form's
// controls reach beyond its client area; one that is not visible never appears, and what
// lies beyond is clipped.
class TControlScrollBar : public TPersistent {
public:
    TControlScrollBar(TForm* form, bool horizontal) : FForm(form), FHorizontal(horizontal) {}
    String ClassName() const override { return "TControlScrollBar"; }
    void Assign(const TPersistent* source) override;

    bool Horizontal() const { return FHorizontal; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);

private:
    TForm* FForm;
    bool FHorizontal;
    bool FVisible = true;
};

// A top-level window. Left, Top, Width and Height are the window's outer frame; the
// client area is what lies inside the frame the window system draws (on a platform
// without frames both are the same). A form is created hidden; Show or Visible shows it.
//
// Construction happens in two steps, because a C++ base constructor cannot reach the
// derived class: the constructor builds the form (a derived class reads its window
// description there), then AfterConstruction runs OnCreate. TApplication::CreateForm
// does both; code that constructs a form itself calls AfterConstruction once the object
// is complete. Likewise BeforeDestruction runs OnDestroy while the derived object still
// exists; every owner (the application among them) calls it before it frees a form.
// Code that deletes a form itself should call it first: the destructor can no longer
// reach the derived form, so it then runs only an OnDestroy bound to another object.
class TForm : public TWinControl {
public:
    VCL_CONTROL_CLASS(TForm, TWinControl)
    explicit TForm(TComponent* owner);
    ~TForm() override;
    String ClassName() const override { return "TForm"; }

    // Runs DoCreate (OnCreate) once. An exception from OnCreate is reported through the
    // application and the form stays.
    virtual void AfterConstruction();
    // Runs DoDestroy (OnDestroy) once.
    void BeforeDestruction() override;

    // A form has no parent window; setting one raises EInvalidOperation.
    void SetParent(TWinControl* parent) override;
    TRect ClientRect() const override;
    Integer ClientWidth() const;
    Integer ClientHeight() const;
    void SetClientWidth(Integer v);
    void SetClientHeight(Integer v);

    // Applied when the form is first shown: poScreenCenter centres the window on the
    // screen whatever Left and Top say; poDefault and poDefaultPosOnly let the window
    // system place it.
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition v) { FPosition = v; }
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle v);
    TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar.get(); }
    TControlScrollBar* VertScrollBar() const { return FVertScrollBar.get(); }
    void SetHorzScrollBar(const TControlScrollBar* v) { FHorzScrollBar->Assign(v); }
    void SetVertScrollBar(const TControlScrollBar* v) { FVertScrollBar->Assign(v); }

    // The layout metrics the window was designed with; stored and written back only.
    Integer PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(Integer v) { FPixelsPerInch = v; }
    Integer TextHeight() const { return FTextHeight; }
    void SetTextHeight(Integer v) { FTextHeight = v; }

    // The window's own icon; when empty the window shows the application's icon.
    TIcon* Icon() const { return FIcon.get(); }
    void SetIcon(const TIcon* icon) { FIcon->Assign(icon); }
    bool SetIcon(const String& resourcePath) { return FIcon->LoadFromResource(resourcePath); }

    // Shows the window and brings it to the front.
    void Show();
    // Asks OnCloseQuery, then OnClose with the action caHide: caNone keeps the form open,
    // caHide hides it, caMinimize minimises it, caFree hides it and frees it once control
    // is back in the event loop. Closing the application's main form ends Run.
    void Close();
    bool CloseQuery();
    // Frees the form once control is back in the event loop (safe from its own handlers).
    void Release();

    // What the window system adds around the client area, as last reported.
    struct TFrameMargins {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
        friend bool operator==(const TFrameMargins&, const TFrameMargins&) = default;
    };
    const TFrameMargins& FrameMargins() const { return FFrame; }
    // The peer reports the window system's frame and the geometry the user gave the window.
    void SetFrameMargins(const TFrameMargins& m) { FFrame = m; }

    void HandleNeeded() override;

    VCL_EVENT(TNotifyEvent, OnCreate)
    VCL_EVENT(TNotifyEvent, OnDestroy)
    VCL_EVENT(TCloseEvent, OnClose)
    VCL_EVENT(TCloseQueryEvent, OnCloseQuery)

protected:
    friend class TControlScrollBar;
    virtual void DoCreate();
    virtual void DoDestroy();
    virtual void DoClose(TCloseAction& action);
    TWSControl* CreatePeer() override;

private:
    TWSControl* FormPeer() const { return Peer(); }

    TPosition FPosition = poDesigned;
    TFormBorderStyle FBorderStyle = TFormBorderStyle::bsSizeable;
    std::unique_ptr<TControlScrollBar> FHorzScrollBar;
    std::unique_ptr<TControlScrollBar> FVertScrollBar;
    std::unique_ptr<TIcon> FIcon;
    Integer FPixelsPerInch = 96;
    Integer FTextHeight = 16;
    TFrameMargins FFrame;
    bool FCreateDone = false;
    bool FDestroyDone = false;
    // Lets a deferred Release notice that the form is already gone.
    std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};

// ---- Application -------------------------------------------------------------------------

// Sender, then the exception (a vcl::Exception, or any std::exception; anything else
// arrives as an Exception reading "Unknown exception").
using TExceptionEvent = TMethodEvent<TObject*, const std::exception&>;

// The application object. It wraps the toolkit's application: the constructor creates
// one when none exists yet and otherwise uses the existing one (tests create their own
// first). While it lives, Application points to it and every exception that an event
// handler lets escape into the event loop arrives at HandleException. It owns the forms
// it creates and frees them, the last created first, in its destructor.
class TApplication : public TComponent {
public:
    TApplication(int& argc, char** argv);
    TApplication();
    ~TApplication() override;
    String ClassName() const override { return "TApplication"; }

    // Constructs a T owned by the application and stores it in reference before OnCreate
    // runs; the first form created becomes the main form. An exception from T's
    // constructor (a description that cannot be read, say) is reported through
    // HandleException and leaves reference null.
    template <class T>
    void CreateForm(T*& reference) {
        static_assert(std::is_base_of_v<TForm, T>, "CreateForm creates forms");
        reference = nullptr;
        T* form = nullptr;
        try {
            form = new T(this);
        } catch (...) {
            HandleException(this);
            return;
        }
        reference = form;
        FormCreated(form);
    }

    TForm* MainForm() const { return FMainForm; }
    // Shows the main form and runs the event loop until the main form closes (or
    // Terminate is called). Returns 0 then, and 1 at once when there is no main form
    // (none was created, or its creation failed).
    int Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Handles the events that are waiting, then returns.
    void ProcessMessages();

    // The caption of the default error report.
    const String& Title() const { return FTitle; }
    void SetTitle(const String& v) { FTitle = v; }
    // The icon of every window that has none of its own.
    TIcon* Icon() const { return FIcon.get(); }
    void SetIcon(const TIcon* icon) { FIcon->Assign(icon); }
    bool SetIcon(const String& resourcePath) { return FIcon->LoadFromResource(resourcePath); }

    // Reports the exception in flight (call it from a catch block): OnException when
    // assigned, otherwise ShowException. Sender defaults to the application.
    void HandleException(TObject* sender);
    void HandleException(std::exception_ptr error, TObject* sender = nullptr);
    // The default report: a modal message box with the exception's message as its text
    // and Title as its caption (standard error output when there is no screen).
    void ShowException(const std::exception& e);

    VCL_EVENT(TExceptionEvent, OnException)

private:
    friend class TForm;
    void Init(int* argc, char** argv);
    void FormCreated(TForm* form);
    void FormDestroyed(TForm* form);

    std::unique_ptr<TApplicationPrivate> FPrivate;
    TApplication* FPrevious = nullptr;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
    String FTitle;
    std::unique_ptr<TIcon> FIcon;
};

// The application object while one exists, else nullptr.
extern TApplication* Application;

}  // namespace vcl
