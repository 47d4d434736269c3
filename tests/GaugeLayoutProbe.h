// SPDX-License-Identifier: MIT
// Where a gauge's paint puts its lamps and its read-out, read from its canvas calls with
// texts measured as the Qt surface measures them (so that they lie where they lie on
// screen), and the paint events a widget receives: for the tests of what a change repaints.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <vector>

#include "components/Lxgauge.h"
#include "platform/kit/Recording.h"
#include "platform/qt/kit/QtSurface.h"

namespace lxtest {

// Records the region of every paint event a widget receives.
class TPaintLog : public QObject {
public:
    explicit TPaintLog(QWidget* widget) { widget->installEventFilter(this); }
    std::vector<QRegion> Regions;
    QRegion Painted() const {
        QRegion all;
        for (const QRegion& r : Regions) all += r;
        return all;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) Regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
};

// The canvas calls of a paint, with texts measured as the Qt surface measures them, so that
// they lie where they lie on screen (and the paint does not resize the gauge).
struct TMeasuredRecording : vcl::TRecordingSurface {
    vcl::TQtSurface Qt;
    vcl::TPoint TextExtent(const vcl::TCanvas& canvas, const vcl::String& text) override {
        return Qt.TextExtent(canvas, text);
    }
};

// Where a paint of the gauge puts its lamps and its read-out, from the canvas calls.
struct TGaugeLayout {
    std::vector<QRect> Lamps;  // the face of each lamp, in order
    QRect ReadOut;             // the read-out's text cell
};

inline TGaugeLayout GaugeLayoutOf(lx::TLXGauge& g) {
    TMeasuredRecording rec;
    vcl::TDrawSurface* const before = g.DrawSurface();
    g.SetDrawSurface(&rec);
    g.PaintNow();
    g.SetDrawSurface(before);
    TGaugeLayout out;
    vcl::TCanvas percentCanvas;
    percentCanvas.SetFont(g.LXPercentFont());
    for (const vcl::TCanvasCall& c : rec.Calls) {
        if (c.Op == vcl::TCanvasOp::FillRect &&
            (c.Brush.Color == g.LXLightOnColor() || c.Brush.Color == g.LXLightOffColor()))
            out.Lamps.push_back(QRect(QPoint(c.Rect.Left, c.Rect.Top), QPoint(c.Rect.Right - 1, c.Rect.Bottom - 1)));
        if (c.Op == vcl::TCanvasOp::TextOut && !c.Text.empty() && c.Text.back() == '%') {
            const vcl::TPoint cell = rec.TextExtent(percentCanvas, c.Text);
            out.ReadOut = QRect(c.X, c.Y, cell.X, cell.Y);
        }
    }
    return out;
}

}  // namespace lxtest
