// SPDX-License-Identifier: MIT
#include "BackingImage.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

#include "Peer.h"

namespace vcl {

// Negative sizes count as zero, so the rectangle is never inverted, and the result may be empty. A
// control with no widget, or with a hidden one, takes the fallback at the end.
QRect TBackingImage::VisiblePart(const TControl& control) {
    const QRect whole(0, 0, std::max<int>(0, control.Width()), std::max<int>(0, control.Height()));
    const QWidget* widget = PeerWidget(&control);
    if (widget && widget->isVisible()) {
        // The widget's geometry follows the control's; what the window leaves of it is
        // the region a paint event can touch.
        return whole & widget->visibleRegion().boundingRect();
    }
    // A control of 20000 by 50 without a window yields 8192 by 50.
    return whole & QRect(0, 0, kMaxOffscreenSide, kMaxOffscreenSide);
}

bool TBackingImage::InSight(const TControl& control) {
    const QWidget* widget = PeerWidget(&control);
    if (!widget) return true;
    if (!widget->isVisible()) return false;
    // On each round r is in w's own coordinates: adding w's position moves it into the parent's,
    // and the parent's rectangle then cuts it. A widget 20 high at y = -30 covers rows -30 to -11
    // of its parent, so nothing is left and the walk ends early.
    QRect r = widget->rect();
    for (const QWidget* w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        r = r.translated(w->pos()) & w->parentWidget()->rect();
        if (r.isEmpty()) return false;
    }
    return true;
}

// The result is always finite, above 0 and at most 16, so callers can divide by it. The test is
// written as a negation because NaN fails every comparison and is caught with zero and negatives.
double TBackingImage::DeviceRatio(const TControl& control) {
    const QWidget* widget = PeerWidget(&control);
    // What is not on screen is drawn at ratio 1: its image (up to kMaxOffscreenSide a side)
    // then costs no more than before, and it is drawn anew at its screen's ratio once shown.
    double ratio = widget && widget->isVisible() ? widget->devicePixelRatioF() : 1.0;
    // A ratio that cannot map coordinates is taken as 1.
    if (!(ratio > 0) || !std::isfinite(ratio) || ratio > 16) ratio = 1.0;
    return ratio;
}

namespace {
// A part's device pixels in the control's device coordinates.
QRect DevicePart(const QRect& part, double ratio) {
    // The edges are snapped, not the width, so parts that share an edge share it in device pixels
    // too, without gap or overlap. At ratio 1.5 a part with left 2 and width 4 runs from 3 to 9,
    // which is 6 pixels. The far edges are added as long long because the sum could overflow an
    // int.
    if (part.isEmpty()) return QRect();
    const long long l = SnapToDevice(part.left(), ratio), t = SnapToDevice(part.top(), ratio);
    const long long r = SnapToDevice(static_cast<long long>(part.left()) + part.width(), ratio);
    const long long b = SnapToDevice(static_cast<long long>(part.top()) + part.height(), ratio);
    return QRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l), static_cast<int>(b - t));
}
}  // namespace

void TBackingImage::Fit(const QRect& part, QSize control, QColor background, double ratio, const QRect& erased,
                        QColor erasedColor) {
    FControl = control;
    // Every empty part becomes the same QRect(), so that two empty parts at different places
    // compare equal below.
    const QRect next = part.isEmpty() ? QRect() : part;
    const QRect device = DevicePart(next, ratio);
    // An unchanged part keeps its image as it is, even when background or erasedColor differ from
    // the last call. The control's size has been taken over by then.
    if (next == FPart && ratio == FRatio && FImage.size() == device.size()) return;
    QImage image;
    if (!device.isEmpty()) {
        // The row copies and fills here and in Clear rely on this format's four bytes a pixel.
        image = QImage(device.size(), QImage::Format_ARGB32_Premultiplied);
        if (!image.isNull()) {
            image.fill(background);
            // From here on painted is in the new image's own pixels, counted from its top-left
            // corner.
            const QRect painted = DevicePart(erased & next, ratio).translated(-device.topLeft()) & image.rect();
            if (!painted.isEmpty()) {
                const QRgb rgb = erasedColor.rgba();
                for (int y = painted.top(); y <= painted.bottom(); ++y) {
                    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                    std::fill(line + painted.left(), line + painted.right() + 1, qPremultiply(rgb));
                }
            }
            const QRect old = FImage.isNull() ? QRect() : DevicePart(FPart, FRatio);
            const QRect kept = ratio == FRatio ? device & old : QRect();
            if (!kept.isEmpty() && FImage.format() == image.format()) {
                // Copied pixel for pixel: both images hold the same device pixels.
                const int bytes = kept.width() * 4;
                for (int y = kept.top(); y <= kept.bottom(); ++y)
                    std::memcpy(image.scanLine(y - device.top()) + (kept.left() - device.left()) * 4,
                                FImage.constScanLine(y - old.top()) + (kept.left() - old.left()) * 4,
                                static_cast<size_t>(bytes));
            }
            image.setDevicePixelRatio(ratio);
        }
    }
    FImage = std::move(image);
    // An image that could not be made leaves an empty part, so the next Fit tries again instead of
    // returning early.
    FPart = FImage.isNull() ? QRect() : next;
    FRatio = ratio;
}

void TBackingImage::Clear(const std::optional<QRect>& exposed) {
    if (FImage.isNull()) return;
    if (!exposed) {
        FImage.fill(Qt::transparent);
        return;
    }
    // The exposed part is moved by the same snapped origin that Fit used, then cut to the image,
    // so the row writes below stay inside it.
    const QRect device = DevicePart(*exposed & FPart, FRatio)
                             .translated(-static_cast<int>(SnapToDevice(FPart.left(), FRatio)),
                                         -static_cast<int>(SnapToDevice(FPart.top(), FRatio))) &
                         QRect(QPoint(), FImage.size());
    if (device.isEmpty()) return;
    for (int y = device.top(); y <= device.bottom(); ++y)
        std::memset(FImage.scanLine(y) + device.left() * 4, 0, static_cast<size_t>(device.width()) * 4);
}

// Emptying FPart along with the image keeps a later Fit of the same part from taking the old one
// as still there.
void TBackingImage::Release() {
    FImage = QImage();
    FPart = QRect();
}

// This can differ from FPart's corner: at ratio 1.5 a left of 1 is device position 1.5, which
// snaps to a whole pixel before the division.
QPointF TBackingImage::LogicalOrigin() const {
    return QPointF(static_cast<double>(SnapToDevice(FPart.left(), FRatio)) / FRatio,
                   static_cast<double>(SnapToDevice(FPart.top(), FRatio)) / FRatio);
}

void TBackingImage::Begin(TQtSurface& surface, const std::optional<QRect>& exposed) {
    if (!FImage.isNull()) surface.Begin(&FImage, FPart.topLeft(), FControl, exposed);
}

// ---- The budget ---------------------------------------------------------------------------

TPaintMemory::~TPaintMemory() { TPaintBudget::Forget(this); }

namespace {
struct TBudget {
    struct TEntry {
        std::list<TPaintMemory*>::iterator At;
        std::size_t Bytes;  // as the memory held it after its last paint
    };
    std::list<TPaintMemory*> Order;  // least recently painted first
    std::unordered_map<TPaintMemory*, TEntry> Where;
    // The sum of Bytes over all entries, so it changes whenever an entry does.
    std::size_t Total = 0;
};
TBudget& Budget() {
    static TBudget budget;
    return budget;
}
}  // namespace

// memory serves only as a key and is not called, which matters because the base destructor comes
// here when the derived part is already gone.
void TPaintBudget::Forget(TPaintMemory* memory) {
    TBudget& b = Budget();
    const auto it = b.Where.find(memory);
    if (it == b.Where.end()) return;
    b.Total -= std::min(b.Total, it->second.Bytes);
    b.Order.erase(it->second.At);
    b.Where.erase(it);
}

void TPaintBudget::Painted(TPaintMemory* memory, bool releasable) {
    TBudget& b = Budget();
    const std::size_t bytes = releasable ? memory->HeldBytes() : 0;
    if (releasable && !b.Order.empty() && b.Order.back() == memory) {
        // Painted last already (a control painted again and again): only its size moves.
        TBudget::TEntry& entry = b.Where.find(memory)->second;
        b.Total = b.Total - std::min(b.Total, entry.Bytes) + bytes;
        entry.Bytes = bytes;
    } else {
        // Taking the old entry out first keeps a memory from being listed twice and its bytes from
        // being counted twice.
        Forget(memory);
        if (!releasable) return;
        b.Order.push_back(memory);
        b.Where[memory] = TBudget::TEntry{std::prev(b.Order.end()), bytes};
        b.Total += bytes;
    }
    // memory is at the back by now, so the loop ends there at the latest and the control just
    // painted keeps its pixels. If it alone holds 4000000 bytes, above the 2097152 allowed, all
    // others are released and it stays.
    while (b.Total > kBytes && b.Order.front() != memory) {
        TPaintMemory* oldest = b.Order.front();
        Forget(oldest);
        oldest->Release();
    }
    // One entry at most is looked at per paint, so the visibility check costs the same however
    // many controls are held.
    if (TPaintMemory* oldest = b.Order.front(); oldest != memory && !oldest->InSight()) {
        Forget(oldest);
        oldest->Release();
    }
}

std::size_t TPaintBudget::HeldBytes() { return Budget().Total; }

}  // namespace vcl
