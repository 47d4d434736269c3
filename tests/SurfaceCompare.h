// SPDX-License-Identifier: MIT
// Drawing the same thing through the Qt surface with and without its fast path (sprites
// and direct pixel writes) and comparing every pixel: the path that QPainter draws
// directly is the reference.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "platform/qt/kit/QtSurface.h"
#include "platform/qt/kit/Sprites.h"

namespace lxtest {

// The pattern an image starts with, so that a figure that leaves pixels untouched shows it.
inline QRgb Pattern(int x, int y) { return ((x ^ y) & 1) ? 0xFF204060u : 0xFFC0C0C0u; }

// Runs draw on a canvas over a fresh image of that (logical) size and format at a device
// pixel ratio, through a surface with or without sprites; counters, when given, receive
// what the surface counted. The process's sprites start empty, so that what is counted is
// what this drawing made and used.
// With exposed, the surface paints only that part of the drawing.
inline QImage DrawThrough(int w, int h, bool sprites, const std::function<void(vcl::TCanvas&)>& draw,
                          QImage::Format format = QImage::Format_ARGB32_Premultiplied,
                          vcl::TQtSurfaceCounters* counters = nullptr, double ratio = 1.0,
                          const std::optional<QRect>& exposed = std::nullopt) {
    QImage image(static_cast<int>(vcl::SnapToDevice(w, ratio)), static_cast<int>(vcl::SnapToDevice(h, ratio)), format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, Pattern(x, y));
    image.setDevicePixelRatio(ratio);
    vcl::Sprites().Clear();
    vcl::TQtSurface surface;
    surface.SetSpritesEnabled(sprites);
    surface.Begin(&image, QPoint(), QSize(w, h), exposed);
    vcl::TCanvas canvas;
    canvas.SetSurface(&surface);
    draw(canvas);
    surface.End();
    if (counters) *counters = surface.Counters();
    return image;
}

// The first differing pixel, for the failure message.
inline std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return "first at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                       std::to_string(a.pixel(x, y)) + " drawn, " + std::to_string(b.pixel(x, y)) + " expected";
    return "none";
}

// Draws both ways and expects the same pixels; returns what the fast path counted.
inline vcl::TQtSurfaceCounters ExpectSame(int w, int h, const std::function<void(vcl::TCanvas&)>& draw,
                                          const std::string& what,
                                          QImage::Format format = QImage::Format_ARGB32_Premultiplied,
                                          double ratio = 1.0, const std::optional<QRect>& exposed = std::nullopt) {
    vcl::TQtSurfaceCounters counters;
    const QImage cached = DrawThrough(w, h, true, draw, format, &counters, ratio, exposed);
    const QImage direct = DrawThrough(w, h, false, draw, format, nullptr, ratio, exposed);
    EXPECT_TRUE(cached == direct) << what << ": " << FirstDifference(cached, direct);
    return counters;
}

}  // namespace lxtest
