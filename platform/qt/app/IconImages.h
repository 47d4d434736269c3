// SPDX-License-Identifier: MIT
// Backend side. The images of an icon file (.ico) whose images are all uncompressed
// bitmaps with their masks, the kind a program carries as its main icon, read without
// Qt's image plug-ins: a program that shows its icon then loads no image plug-in for it,
// and no colour-space tables for its mask (what Qt's reader builds to apply one).
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <vector>

namespace vcl {

// The images in file order, each as Qt's icon reader gives it (ARGB32 premultiplied;
// an indexed image transparent where its mask says so, a 24-bit one opaque, a 32-bit
// one with the alpha it stores). Empty when
// the data is not such a file or holds any other kind of image (a PNG image, a cursor, a
// compressed or malformed bitmap): the caller then reads it with QImageReader, which
// knows those.
std::vector<QImage> ReadBitmapIcon(QByteArrayView data);

}  // namespace vcl
