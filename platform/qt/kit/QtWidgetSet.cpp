// SPDX-License-Identifier: MIT
// Backend side. The Qt widget set (see QtWidgetSet.h): the backing store, the screen's
// text metrics, the palette's system colours and the kit's peer classes.
#include "QtWidgetSet.h"

#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <algorithm>

#include "HostPeer.h"
#include "Peer.h"

namespace vcl {

// ---- Backing store ----------------------------------------------------------------------

namespace {
// Gives the image the part of the control that can be seen now; an opaque control keeps
// what it had drawn, as far as the part still covers it.
// The last fill of the whole control is remembered with the area it covered, so that
// pixels of it that come back into view (or stay when the control grows) hold its colour
// as an image of the whole control does; what the control grew by it left untouched.
void TakeCoveringFill(TQtBackingStore& p, TQtSurface& surface, QSize size) {
    if (const std::optional<QColor> covering = surface.CoveringFill()) {
        p.Erased = QRect(QPoint(), p.Backing.ControlSize().isValid() ? p.Backing.ControlSize() : size);
        p.ErasedColor = *covering;
    }
}

QImage& SizedImage(const TControl& control, TQtBackingStore& p, bool opaque) {
    TQtSurface& surface = p.Surface();
    const QRect part = TBackingImage::VisiblePart(control);
    const double ratio = TBackingImage::DeviceRatio(control);
    if (part != p.Backing.Part() || ratio != p.Backing.Ratio()) surface.End();
    const QSize size(std::max<int>(0, control.Width()), std::max<int>(0, control.Height()));
    TakeCoveringFill(p, surface, size);
    if (size != p.Backing.ControlSize()) surface.ClearCoveringFill();
    p.Backing.Fit(part, size, QColor(Qt::transparent), ratio, opaque ? p.Erased : QRect(), p.ErasedColor);
    return p.Backing.Image();
}

// The control's backing store when this widget set made it (nullptr otherwise).
TQtBackingStore* StoreOf(const TControl* control) { return dynamic_cast<TQtBackingStore*>(control->BackingStore()); }
}  // namespace

TQtSurface& TQtBackingStore::Surface() {
    if (!FSurface) FSurface = std::make_unique<TQtSurface>();
    return *FSurface;
}

TDrawSurface* TQtBackingStore::BeginDrawing(const TControl& control, bool opaque) {
    QImage& image = SizedImage(control, *this, opaque);
    TQtSurface& surface = Surface();
    if (!surface.Active() && !image.isNull()) Backing.Begin(surface);
    return &surface;
}

void TQtBackingStore::End() {
    if (FSurface) FSurface->End();
    if (InPaint) TPaintBudget::Painted(this, Releasable);
    InPaint = false;
}

void TQtBackingStore::Release() {
    if (InPaint) return;  // a paint of another control inside this one's
    if (FSurface) {
        FSurface->End();
        // What the surface remembers from one paint to the next stays with the store.
        TakeCoveringFill(*this, *FSurface, Backing.ControlSize());
        FSurface.reset();
    }
    Backing.Release();
    if (Owner) Owner->ReleasePaintCaches();
}

TDrawSurface* TQtBackingStore::BeginPaint(const TControl& control, bool opaque) {
    TQtSurface& surface = Surface();
    surface.End();
    InPaint = true;
    Owner = &control;
    Releasable = !opaque || control.PaintsWholeRect();
    SizedImage(control, *this, opaque);
    // A transparent control starts from a clear image where the paint draws.
    if (!opaque) Backing.Clear(Exposed);
    Backing.Begin(surface, Exposed);
    return &surface;
}

const QImage* TControlPeer::BackingImage(const TControl* control) {
    TQtBackingStore* store = StoreOf(control);
    if (!store) return nullptr;
    if (TQtSurface* surface = store->MadeSurface()) surface->End();
    return &store->Backing.Image();
}

QRect TControlPeer::BackingPart(const TControl* control) {
    TQtBackingStore* store = StoreOf(control);
    return store ? store->Backing.Part() : QRect();
}

TQtSurface* TControlPeer::Surface(const TControl* control) {
    TQtBackingStore* store = StoreOf(control);
    return store ? &store->Surface() : nullptr;
}

void TControlPeer::ReleasePaintMemory(const TControl* control) {
    TQtBackingStore* store = StoreOf(control);
    if (!store || !store->Releasable) return;
    TPaintBudget::Forget(store);
    store->Release();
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

// ---- The widget set ---------------------------------------------------------------------

namespace {

class TQtWidgetSet : public TWidgetSet {
public:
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

    // The palette lookup behind ColorToRGB.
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
};

}  // namespace

void RegisterQtWidgetSet() {
    static TQtWidgetSet widgetSet;
    static const bool classes = [] {
        // A control drawn by its own code gets the widget that shows its backing image;
        // any other control a plain container for its children's widgets.
        widgetSet.RegisterPeer<TControl>([](TControl& c) { return new TControlPeer(&c, new TContainerWidget(&c)); });
        widgetSet.RegisterPeer<TGraphicControl>(
            [](TGraphicControl& c) { return new TControlPeer(&c, new TPaintWidget(&c)); });
        widgetSet.RegisterPeer<TCustomControl>(
            [](TCustomControl& c) { return new TControlPeer(&c, new TPaintWidget(&c)); });
        return true;
    }();
    (void)classes;
    SetWidgetSet(&widgetSet);
}

}  // namespace vcl
