// SPDX-License-Identifier: MIT
// Backend side. The Qt application widget set and the standard peers' registration (see
// QtApplication.h).
#include "QtApplication.h"

#include <QApplication>
#include <QBuffer>
#include <QColorDialog>
#include <QEventLoop>
#include <QFile>
#include <QImageReader>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "AppAccessibility.h"
#include "DialogPeer.h"
#include "FormPeer.h"
#include "IconImages.h"
#include "LabelPeer.h"
#include "MenuPeer.h"
#include "StdPeers.h"
#include "platform/app/Dialogs.h"
#include "platform/app/ExtCtrls.h"
#include "platform/app/Forms.h"
#include "platform/app/Menus.h"
#include "platform/app/Spin.h"
#include "platform/app/StdCtrls.h"
#include "platform/app/TabNotBk.h"
#include "platform/qt/kit/AppHooks.h"
#include "platform/qt/kit/QtSurface.h"
#include "platform/qt/kit/QtWidgetSet.h"

namespace vcl {

namespace {
bool HaveWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }
}  // namespace

// ---- Icons ----------------------------------------------------------------------------------

namespace {
// Every image the data holds (an .ico file may carry several sizes): an icon file of
// bitmaps read directly (IconImages.h), anything else by Qt's image readers.
std::shared_ptr<TWSIcon> ReadIcon(const QByteArray& bytes) {
    std::vector<QImage> images = ReadBitmapIcon(bytes);
    if (images.empty()) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        do {
            QImage image = reader.read();
            if (image.isNull()) break;
            images.push_back(std::move(image));
        } while (reader.jumpToNextImage());
    }
    if (images.empty()) return nullptr;
    QIcon icon;
    QSize largest;
    for (const QImage& image : images) {
        icon.addPixmap(QPixmap::fromImage(image));
        if (image.width() * image.height() > largest.width() * largest.height()) largest = image.size();
    }
    auto out = std::make_shared<TQtIcon>();
    out->Icon = icon;
    out->FSize = largest;
    return out;
}
}  // namespace

QIcon QtIconOf(const TIcon& icon) {
    const auto* images = dynamic_cast<const TQtIcon*>(icon.Images());
    return images ? images->Icon : QIcon();
}

// ---- Terminate requests -----------------------------------------------------------------------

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
    struct sigaction FOldTerm {
    }, FOldInt{};
    bool FInstalled = false;
};

// ---- The application widget set ---------------------------------------------------------

class TQtAppWidgetSet : public TAppWidgetSet {
public:
    std::unique_ptr<TWSMenu> CreateMenuPeer(TPopupMenu* menu) override { return std::make_unique<TMenuPeer>(menu); }

    bool CanShowWindows() const override { return HaveWidgets(); }

    // What the platform's application object started.
    struct TSession {
        std::unique_ptr<QApplication> Owned;                    // when the application object made it
        bool QuitOnLastWindowClosed = true;                     // restored when the application object goes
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
        const auto* images = dynamic_cast<const TQtIcon*>(icon);
        QApplication::setWindowIcon(images ? images->Icon : QIcon());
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

    std::shared_ptr<TWSIcon> ReadIconFile(const String& path) override {
        if (!HaveWidgets()) return nullptr;  // pixmaps need the application
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly)) return nullptr;
        return ReadIcon(file.readAll());
    }
    std::shared_ptr<TWSIcon> ReadIconData(const Byte* data, std::size_t size) override {
        if (!HaveWidgets()) return nullptr;
        return ReadIcon(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    }

    // TColorDialog::Execute's dialog.
    bool ExecuteColorDialog(TColorDialog& color) override {
        const QColor start = ToQColor(color.Color());
        QColorDialog dialog(start, DialogParent());
        dialog.setOption(QColorDialog::DontUseNativeDialog);  // the same chooser everywhere
        dialog.setWindowTitle(QStringLiteral("Color"));
        if (ExecModal(dialog) != QDialog::Accepted) return false;
        const QColor chosen = dialog.selectedColor();
        // Confirming the colour it opened with keeps a system colour a system colour.
        if (chosen.isValid() && chosen.rgb() != start.rgb()) color.SetColor(FromQColor(chosen));
        return true;
    }

    // TFontDialog::Execute's dialog.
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

// Shows the control's PopupMenu for the widget's context menu requests.
QObject* NewContextMenuFilter(TControl* control, QWidget* widget) { return new TContextMenuFilter(control, widget); }

void RegisterPeerClasses(TWidgetSet& ws) {
    ws.RegisterPeer<TLabel>([](TLabel& c) { return new TLabelPeer(&c); });
    ws.RegisterPeer<TCustomEdit>([](TCustomEdit& c) { return new TEditPeer(&c); });
    ws.RegisterPeer<TSpinEdit>([](TSpinEdit& c) { return new TSpinEditPeer(&c); });
    ws.RegisterPeer<TButton>([](TButton& c) { return new TButtonPeer(&c); });
    ws.RegisterPeer<TCheckBox>([](TCheckBox& c) { return new TCheckBoxPeer(&c); });
    ws.RegisterPeer<TScrollBar>([](TScrollBar& c) { return new TScrollBarPeer(&c); });
    ws.RegisterPeer<TCustomComboBox>([](TCustomComboBox& c) { return new TComboBoxPeer(&c); });
    ws.RegisterPeer<TCustomGroupBox>([](TCustomGroupBox& c) { return new TGroupBoxPeer(&c); });
    ws.RegisterPeer<TCustomRadioGroup>([](TCustomRadioGroup& c) { return new TRadioGroupPeer(&c); });
    ws.RegisterPeer<TTabbedNotebook>([](TTabbedNotebook& c) { return new TNotebookPeer(&c); });
    ws.RegisterPeer<TForm>([](TForm& c) { return new TFormPeer(&c); });
}

}  // namespace

void RegisterQtApplication() {
    RegisterQtWidgetSet();
    static const bool classes = (RegisterPeerClasses(*WidgetSet()), true);
    (void)classes;
    static TQtAppWidgetSet appWidgetSet;
    SetAppWidgetSet(&appWidgetSet);
    TQtAppHooks hooks = QtAppHooks();
    hooks.NewContextMenuFilter = &NewContextMenuFilter;
    SetQtAppHooks(hooks);
    InstallAppAccessibility();
}

}  // namespace vcl
