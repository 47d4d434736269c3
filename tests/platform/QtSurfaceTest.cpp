// Measuring on the Qt surface: a text that cannot be measured measures 0, never less.
#include <gtest/gtest.h>

#include "platform/qt/QtSurface.h"

using namespace vcl;

TEST(QtSurfaceMetrics, NoFontMeasuresANegativeSize) {
    TQtSurface surface;
    TCanvas canvas;
    canvas.SetSurface(&surface);
    canvas.Font()->SetName("Arial");
    for (int height : {-13, -16384, -20000, -32767, 32767}) {
        SCOPED_TRACE(height);
        canvas.Font()->SetHeight(height);
        const TPoint size = canvas.TextExtent("WWW");
        EXPECT_GE(size.X, 0);
        EXPECT_GE(size.Y, 0);
    }
}
