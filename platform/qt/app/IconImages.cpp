// SPDX-License-Identifier: MIT
// Backend side. Reading an icon file's bitmap images (see IconImages.h).
#include "IconImages.h"

#include <cstdint>

namespace vcl {

namespace {

// Little-endian fields of the file, read within its bounds.
class TBytes {
public:
    explicit TBytes(QByteArrayView data) : FData(data) {}
    bool Has(qsizetype at, qsizetype count) const { return at >= 0 && count >= 0 && at <= FData.size() - count; }
    std::uint8_t U8(qsizetype at) const { return static_cast<std::uint8_t>(FData[at]); }
    std::uint16_t U16(qsizetype at) const { return static_cast<std::uint16_t>(U8(at) | U8(at + 1) << 8); }
    std::uint32_t U32(qsizetype at) const { return std::uint32_t(U16(at)) | std::uint32_t(U16(at + 2)) << 16; }
    std::int32_t I32(qsizetype at) const { return static_cast<std::int32_t>(U32(at)); }

private:
    QByteArrayView FData;
};

constexpr qsizetype kDirSize = 6;
constexpr qsizetype kEntrySize = 16;
constexpr qsizetype kInfoHeaderSize = 40;

// Bytes in a bottom-up row of width pixels at bits per pixel (rows end on 32 bits).
qsizetype RowBytes(int width, int bits) { return (qsizetype(width) * bits + 31) / 32 * 4; }

// One image: the bitmap's info header at offset, its colour table, its pixels (rows
// from the bottom up) and, for the indexed ones, its mask (a set bit is transparent; as
// Qt's reader does, 24-bit images are opaque and 32-bit ones carry their own alpha). Null
// when it is any other kind of image or does not fit the file or its directory entry.
QImage ReadImage(const TBytes& in, qsizetype at, int entryWidth, int entryHeight) {
    if (!in.Has(at, kInfoHeaderSize) || in.U32(at) != kInfoHeaderSize) return {};  // a PNG image starts otherwise
    const std::int32_t width = in.I32(at + 4), height2 = in.I32(at + 8);
    const int bits = in.U16(at + 14);
    const std::uint32_t compression = in.U32(at + 16), colorsUsed = in.U32(at + 32);
    if (width <= 0 || width > 256 || height2 <= 0 || height2 % 2 != 0 || height2 / 2 > 256) return {};
    const int height = height2 / 2;
    // A directory entry gives 0 for 256; it must otherwise agree with the bitmap.
    if ((entryWidth != 0 && entryWidth != width) || (entryHeight != 0 && entryHeight != height)) return {};
    if (compression != 0 || in.U16(at + 12) != 1) return {};
    const bool indexed = bits == 1 || bits == 4 || bits == 8;
    if (!indexed && bits != 24 && bits != 32) return {};
    const std::uint32_t colors = indexed ? (colorsUsed != 0 ? colorsUsed : 1u << bits) : colorsUsed;
    if ((indexed && colors > 256) || (!indexed && colors != 0)) return {};

    const qsizetype table = at + kInfoHeaderSize;
    const qsizetype pixels = table + qsizetype(colors) * 4;
    const qsizetype rowBytes = RowBytes(width, bits);
    const qsizetype mask = pixels + rowBytes * height;
    const qsizetype maskRowBytes = RowBytes(width, 1);
    if (!in.Has(pixels, rowBytes * height) || (indexed && !in.Has(mask, maskRowBytes * height))) return {};

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    for (int y = 0; y < height; ++y) {
        const qsizetype row = pixels + rowBytes * (height - 1 - y);
        const qsizetype maskRow = mask + maskRowBytes * (height - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bits == 32) {
                const qsizetype p = row + qsizetype(x) * 4;
                out[x] = qPremultiply(qRgba(in.U8(p + 2), in.U8(p + 1), in.U8(p), in.U8(p + 3)));
                continue;
            }
            if (bits == 24) {
                const qsizetype p = row + qsizetype(x) * 3;
                out[x] = qRgb(in.U8(p + 2), in.U8(p + 1), in.U8(p));
                continue;
            }
            if (in.U8(maskRow + x / 8) & (0x80 >> (x % 8))) {
                out[x] = 0;
                continue;
            }
            const int bit = x * bits;
            const std::uint32_t index = (in.U8(row + bit / 8) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            if (index >= colors) return {};
            const qsizetype c = table + qsizetype(index) * 4;
            out[x] = qRgb(in.U8(c + 2), in.U8(c + 1), in.U8(c));
        }
    }
    return image;
}

}  // namespace

std::vector<QImage> ReadBitmapIcon(QByteArrayView data) {
    const TBytes in(data);
    // The directory: reserved 0, type 1 (an icon; 2 is a cursor), the number of images.
    if (!in.Has(0, kDirSize) || in.U16(0) != 0 || in.U16(2) != 1) return {};
    const int count = in.U16(4);
    if (count == 0 || !in.Has(kDirSize, qsizetype(count) * kEntrySize)) return {};
    std::vector<QImage> images;
    images.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = kDirSize + qsizetype(i) * kEntrySize;
        QImage image = ReadImage(in, qsizetype(in.U32(entry + 12)), in.U8(entry), in.U8(entry + 1));
        if (image.isNull()) return {};
        images.push_back(std::move(image));
    }
    return images;
}

}  // namespace vcl
