// SPDX-License-Identifier: MIT
// What the tests on the offscreen platform's screens of several device pixel ratios
// (screens.json) share: finding a screen by its ratio, and a logical edge's device pixel.
#pragma once

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace lxratio {

inline QScreen* ScreenOfRatio(double ratio) {
    for (QScreen* s : QGuiApplication::screens())
        if (s->devicePixelRatio() == ratio) return s;
    return nullptr;
}

// The device pixel nearest to a logical edge.
inline int Edge(long long x, double ratio) {
    return static_cast<int>(std::floor(static_cast<double>(x) * ratio + 0.5));
}

}  // namespace lxratio
