// Backend side. The Qt widget set (see QtWidgetSet.h). The pieces here came from the core
// sources when the core stopped calling Qt: the backing store from Controls.cpp, the
// application's services and the terminate requests from Forms.cpp, the dialogs from
// Dialogs.cpp, the palette's system colours from Graphics.cpp.
#include "QtWidgetSet.h"

#include <QScreen>

#include "platform/qt/app/LabelPeer.h"

#include <QApplication>
#include <QBuffer>
#include <QColorDialog>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QMessageBox>
#include <QPalette>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/app/Dialogs.h"
#include "platform/app/ExtCtrls.h"
#include "platform/app/Forms.h"
#include "platform/app/Menus.h"
#include "platform/app/Spin.h"
#include "platform/app/StdCtrls.h"
#include "platform/app/TabNotBk.h"
#include "platform/qt/app/DialogPeer.h"
#include "platform/qt/app/FormPeer.h"
#include "HostPeer.h"
#include "platform/qt/app/MenuPeer.h"
#include "Peer.h"
#include "platform/qt/app/StdPeers.h"

namespace vcl {

namespace {
bool HaveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }
}  // namespace

// ---- Backing store (from Controls.cpp) ---------------------------------------------------

namespace {
// Gives the image the part of the control that can be seen now; an opaque control keeps
// what it had drawn, as far as the part still covers it.
QImage& SizedImage(const TControl& control, TQtBackingStore& p, bool opaque) {
    const QRect part = TBackingImage::VisiblePart(control);
    const double ratio = TBackingImage::DeviceRatio(control);
    if (part != p.Backing.Part() || ratio != p.Backing.Ratio()) p.Surface.End();
    const QSize size(std::max<int>(0, control.Width()), std::max<int>(0, control.Height()));
    // The last fill of the whole control is remembered with the area it covered, so that
    // pixels of it that come back into view (or stay when the control grows) hold its colour
    // as an image of the whole control does; what the control grew by it left untouched.
    if (const std::optional<QColor> covering = p.Surface.CoveringFill()) {
        p.Erased = QRect(QPoint(), p.Backing.ControlSize().isValid() ? p.Backing.ControlSize() : size);
        p.ErasedColor = *covering;
    }
    if (size != p.Backing.ControlSize()) p.Surface.ClearCoveringFill();
    p.Backing.Fit(part, size, QColor(Qt::transparent), ratio, opaque ? p.Erased : QRect(), p.ErasedColor);
    return p.Backing.Image();
}

TQtBackingStore* StoreOf(const TControl* control) { return static_cast<TQtBackingStore*>(control->BackingStore()); }
}  // namespace

TDrawSurface* TQtBackingStore::BeginDrawing(const TControl& control, bool opaque) {
    QImage& image = SizedImage(control, *this, opaque);
    if (!Surface.Active() && !image.isNull()) Backing.Begin(Surface);
    return &Surface;
}

TDrawSurface* TQtBackingStore::BeginPaint(const TControl& control, bool opaque) {
    Surface.End();
    SizedImage(control, *this, opaque);
    // A transparent control starts from a clear image where the paint draws.
    if (!opaque) Backing.Clear(Exposed);
    Backing.Begin(Surface, Exposed);
    return &Surface;
}

const QImage* TControlPeer::BackingImage(const TControl* control) {
    TQtBackingStore* store = StoreOf(control);
    if (!store) return nullptr;
    store->Surface.End();
    return &store->Backing.Image();
}

QRect TControlPeer::BackingPart(const TControl* control) {
    TQtBackingStore* store = StoreOf(control);
    return store ? store->Backing.Part() : QRect();
}

TQtSurface* TControlPeer::Surface(const TControl* control) {
    TQtBackingStore* store = StoreOf(control);
    return store ? &store->Surface : nullptr;
}

void TControlPeer::PaintExposed(TControl* control, const QRect& exposed) {
    TQtBackingStore* store = StoreOf(control);
    if (!store) return;
    store->Exposed = exposed;
    struct Reset {
        TQtBackingStore* p;
        ~Reset() { p->Exposed.reset(); }
    } reset{store};
    control->PaintNow();
}

// ---- Icons (from Forms.cpp) ---------------------------------------------------------------

namespace {
// Every image the device holds (an .ico file may carry several sizes).
std::shared_ptr<TWSIcon> ReadIcon(QIODevice& device) {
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
    if (count == 0) return nullptr;
    auto out = std::make_shared<TQtIcon>();
    out->Icon = icon;
    out->FSize = largest;
    return out;
}
}  // namespace

QIcon QtIconOf(const TIcon& icon) {
    const auto* images = static_cast<const TQtIcon*>(icon.Images());
    return images ? images->Icon : QIcon();
}

// ---- Terminate requests (from Forms.cpp) ---------------------------------------------------

namespace {

// A request to terminate (the session ending, or Ctrl+C in a terminal) closes the main
// window the way its close button does, so that the program ends as it would for the
// user. The signal handler only writes a byte; the event loop does the rest, so a request
// that arrives while the program is still starting is answered once its loop runs. A
// second request while the first still waits for the loop (the program is busy outside
// it) ends the process with the signal's default action.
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
            gPending = 0;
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
        gPending = 0;
        FNotifier.reset();
        for (int fd : FPipe)
            if (fd >= 0) ::close(fd);
    }
    TTerminateRequests(const TTerminateRequests&) = delete;
    TTerminateRequests& operator=(const TTerminateRequests&) = delete;

private:
    static void OnSignal(int signal) {
        if (gPending) {
            // Only async-signal-safe calls: the signal is blocked while this runs, and
            // arrives again with its default action as soon as it returns.
            ::signal(signal, SIG_DFL);
            ::raise(signal);
            return;
        }
        const int fd = gWriteEnd;
        if (fd >= 0) {
            gPending = 1;
            const char byte = 1;
            [[maybe_unused]] auto written = ::write(fd, &byte, 1);
        }
    }
    static inline volatile std::sig_atomic_t gWriteEnd = -1;
    static inline volatile std::sig_atomic_t gPending = 0;  // written, not yet read by the loop
    std::function<void()> FClose;
    int FPipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> FNotifier;
    struct sigaction FOldTerm {}, FOldInt {};
    bool FInstalled = false;
};

// ---- The widget set ---------------------------------------------------------------------

class TQtWidgetSet : public TWidgetSet {
public:
    TWSControl* CreatePeer(TPeerClass kind, TControl* control) override {
        switch (kind) {
            case TPeerClass::Paint: return new TControlPeer(control, new TPaintWidget(control));
            case TPeerClass::Label: return new TLabelPeer(static_cast<TLabel*>(control));
            case TPeerClass::Container: return new TControlPeer(control, new TContainerWidget(control));
            case TPeerClass::Form: return new TFormPeer(static_cast<TForm*>(control));
            case TPeerClass::Edit: return new TEditPeer(static_cast<TCustomEdit*>(control));
            case TPeerClass::SpinEdit: return new TSpinEditPeer(static_cast<TSpinEdit*>(control));
            case TPeerClass::Button: return new TButtonPeer(static_cast<TWinControl*>(control));
            case TPeerClass::CheckBox: return new TCheckBoxPeer(static_cast<TCheckBox*>(control));
            case TPeerClass::ScrollBar: return new TScrollBarPeer(static_cast<TScrollBar*>(control));
            case TPeerClass::ComboBox: return new TComboBoxPeer(static_cast<TCustomComboBox*>(control));
            case TPeerClass::GroupBox: return new TGroupBoxPeer(static_cast<TWinControl*>(control));
            case TPeerClass::RadioGroup: return new TRadioGroupPeer(static_cast<TCustomRadioGroup*>(control));
            case TPeerClass::Notebook: return new TNotebookPeer(static_cast<TTabbedNotebook*>(control));
        }
        return nullptr;
    }
    std::unique_ptr<TWSMenu> CreateMenuPeer(TPopupMenu* menu) override { return std::make_unique<TMenuPeer>(menu); }
    std::unique_ptr<TWSBackingStore> CreateBackingStore() override { return std::make_unique<TQtBackingStore>(); }
    TDrawSurface* ScreenSurface() override {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
        static TQtSurface screen;
        // Text is measured as the main screen draws it (the ratio every window has when
        // all screens are scaled alike).
        const QScreen* primary = QGuiApplication::primaryScreen();
        screen.MeasureAt(primary ? primary->devicePixelRatio() : 1.0);
        return &screen;
    }

    bool CanShowWindows() const override { return HaveWidgets(); }

    // What an application object started (from Forms.cpp's TApplicationPrivate).
    struct TSession {
        std::unique_ptr<QApplication> Owned;  // when the application object made it
        bool QuitOnLastWindowClosed = true;   // restored when the application object goes
        std::shared_ptr<TTerminateRequests> TerminateRequests;  // goes before Owned
        ~TSession() {
            QGuiApplication::setQuitOnLastWindowClosed(QuitOnLastWindowClosed);
            TerminateRequests.reset();
        }
    };

    std::shared_ptr<void> InitApplication(int* argc, char** argv, std::function<void()> terminate) override {
        auto session = std::make_shared<TSession>();
        if (QCoreApplication::instance()) {
            if (!HaveWidgets()) throw EInvalidOperation("The running application object cannot show windows");
        } else {
            static int defaultArgc = 1;
            static char defaultName[] = "application";
            static char* defaultArgv[] = {defaultName, nullptr};
            session->Owned = std::make_unique<QApplication>(argc ? *argc : defaultArgc, argc ? argv : defaultArgv);
            // The program's own application object answers terminate requests; one that
            // joins an application made elsewhere (a test's) leaves the signals alone.
            session->TerminateRequests = std::make_shared<TTerminateRequests>(std::move(terminate));
        }
        // Run ends with the main form, not with the last window (a message box may be the
        // last one closed).
        session->QuitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
        QGuiApplication::setQuitOnLastWindowClosed(false);
        return session;
    }

    String ApplicationName() const override { return QCoreApplication::applicationName().toStdString(); }

    void SetApplicationIcon(const TWSIcon* icon) override {
        if (!HaveWidgets()) return;
        QApplication::setWindowIcon(icon ? static_cast<const TQtIcon*>(icon)->Icon : QIcon());
    }

    void RunEventLoop() override {
        QEventLoop loop;
        FLoop = &loop;
        loop.exec();
        FLoop = nullptr;
    }
    void QuitEventLoop() override {
        if (FLoop) FLoop->quit();
    }
    void ProcessMessages() override { QCoreApplication::processEvents(); }
    void QueueCall(std::function<void()> action) override {
        if (!QCoreApplication::instance()) return;  // no event loop will ever come back
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(action));
    }

    void ShowErrorMessage(const String& title, const String& text) override {
        QMessageBox box(QMessageBox::Critical, QString::fromStdString(title), QString::fromUtf8(text.c_str()),
                        QMessageBox::Ok, DialogParent());
        box.setTextFormat(Qt::PlainText);  // a message is never markup
        ExecModal(box);
    }
    void CloseModalWindows() override { vcl::CloseModalWindows(); }

    // The palette lookup (from Graphics.cpp's ColorToRGB).
    bool SystemColor(TColor color, TColor& rgb) const override {
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
        // A control hosted in a Qt widget paints in that widget's palette.
        const QPalette pal = THostPalette::Current() ? *THostPalette::Current() : QGuiApplication::palette();
        switch (color) {
            case clWindow: rgb = FromQColor(pal.color(QPalette::Base)); break;
            case clWindowText: rgb = FromQColor(pal.color(QPalette::WindowText)); break;
            case clBtnFace: rgb = FromQColor(pal.color(QPalette::Button)); break;
            case clBtnShadow: rgb = FromQColor(pal.color(QPalette::Dark)); break;
            case clBtnText: rgb = FromQColor(pal.color(QPalette::ButtonText)); break;
            case clBtnHighlight: rgb = FromQColor(pal.color(QPalette::Light)); break;
            case clHighlight: rgb = FromQColor(pal.color(QPalette::Highlight)); break;
            case clHighlightText: rgb = FromQColor(pal.color(QPalette::HighlightedText)); break;
            case clGrayText: rgb = FromQColor(pal.color(QPalette::Disabled, QPalette::Text)); break;
            case clMenu:
            case clAppWorkSpace:
            case clBackground: rgb = FromQColor(pal.color(QPalette::Window)); break;
            case clMenuText:
            case clCaptionText: rgb = FromQColor(pal.color(QPalette::WindowText)); break;
            default: rgb = FromQColor(pal.color(QPalette::Window)); break;
        }
        return true;
    }

    std::shared_ptr<TWSIcon> ReadIconFile(const String& path) override {
        if (!HaveWidgets()) return nullptr;  // pixmaps need the application
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly)) return nullptr;
        return ReadIcon(file);
    }
    std::shared_ptr<TWSIcon> ReadIconData(const Byte* data, std::size_t size) override {
        if (!HaveWidgets()) return nullptr;
        QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        return ReadIcon(buffer);
    }

    // The body of TColorDialog::Execute (from Dialogs.cpp).
    bool ExecuteColorDialog(TColorDialog& color) override {
        const QColor start = ToQColor(color.Color());
        QColorDialog dialog(start, DialogParent());
        dialog.setOption(QColorDialog::DontUseNativeDialog);  // the same chooser everywhere
        dialog.setWindowTitle(QStringLiteral("Color"));
        if (ExecModal(dialog) != QDialog::Accepted) return false;
        const QColor chosen = dialog.selectedColor();
        // Confirming the colour it opened with keeps a system colour a system colour.
        if (chosen.isValid() && chosen.rgb() != start.rgb())
            color.SetColor(FromQColor(chosen));
        return true;
    }

    // The body of TFontDialog::Execute (from Dialogs.cpp).
    bool ExecuteFontDialog(TFontDialog& font) override {
        TFontChooser chooser(font.Font()->Data(), font.Options(), font.MinFontSize(), font.MaxFontSize(),
                             DialogParent());
        if (ExecModal(chooser) != QDialog::Accepted) return false;
        const TFontData chosen = chooser.Result();
        if (!(chosen == font.Font()->Data())) font.Font()->SetData(chosen);
        return true;
    }

private:
    QEventLoop* FLoop = nullptr;  // Run's loop while it runs
};

}  // namespace

void RegisterQtWidgetSet() {
    static TQtWidgetSet widgetSet;
    SetWidgetSet(&widgetSet);
}

}  // namespace vcl
