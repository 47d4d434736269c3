/*
 * Keeps a cropped image of a control: VisiblePart picks the rectangle worth holding, Fit moves the
 * image there, and Begin opens a surface on it, so Fit has to come first.
 */
#include "BackingImage.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "Peer.h"

namespace vcl {

QRect TBackingImage::VisiblePart(const TControl& control, const std::optional<QRect>& exposed) {
    const QRect whole(0, 0, std::max<int>(0, control.Width()), std::max<int>(0, control.Height()));
    const QWidget* widget = PeerWidget(&control);
    if (widget && widget->isVisible()) {
        // The widget's geometry follows the control's; what the window leaves of it is
        // the region a paint event can touch.
        QRect part = whole & widget->visibleRegion().boundingRect();
        if (exposed) part &= *exposed;
        return part;
    }
    return whole & QRect(0, 0, kMaxOffscreenSide, kMaxOffscreenSide);
}

void TBackingImage::Fit(const QRect& part, QSize control, QColor background) {
    FControl = control;
    const QRect next = part.isEmpty() ? QRect() : part;
    // An unchanged part keeps its pixels, and background is then ignored.
    if (next == FPart && FImage.size() == next.size()) return;
    QImage image;
    if (!next.isEmpty()) {
        image = QImage(next.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(background);
        const QRect kept = next & FPart;
        if (!FImage.isNull() && !kept.isEmpty()) {
            QPainter copy(&image);
            // Source mode overwrites the background with the old pixels, alpha included; the
            // default mode would blend translucent ones into it.
            copy.setCompositionMode(QPainter::CompositionMode_Source);
            // Moving a 100 x 100 part from (0, 0) to (0, 50) copies the old image's rows 50 to 99
            // to the new one's rows 0 to 49.
            copy.drawImage(kept.topLeft() - next.topLeft(), FImage, kept.translated(-FPart.topLeft()));
        }
    }
    FImage = std::move(image);
    FPart = FImage.isNull() ? QRect() : next;
}

void TBackingImage::Begin(TQtSurface& surface) {
    if (!FImage.isNull()) surface.Begin(&FImage, FPart.topLeft(), FControl);
}

}  // namespace vcl
