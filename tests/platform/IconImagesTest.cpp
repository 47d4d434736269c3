// SPDX-License-Identifier: MIT
// An icon file of bitmaps read directly gives what Qt's own icon reader gives, image for
// image and pixel for pixel; any other kind of file is left to Qt's readers.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/qt/app/IconImages.h"

using vcl::ReadBitmapIcon;

namespace {

// Builds icon files byte by byte from small descriptions and checks the bitmap reader against
// them. Bitmap encodes one description, IconFile puts the directory in front of the encoded
// images, and ExpectSameAsQt gives the same bytes to both readers. The rejection test instead
// patches or cuts one accepted file at fixed offsets, so those offsets hold only while the
// builders keep their field order and sizes.
struct TBitmap {
    int Width, Height, Bits;
    std::uint32_t ColorsUsed = 0;  // the info header's field (0: all that the bits can index)
};

// Low byte first, as icon files store their numbers; bits above the sixteenth are dropped.
void Put16(QByteArray& out, int v) {
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}
void Put32(QByteArray& out, std::uint32_t v) {
    Put16(out, int(v & 0xffff));
    Put16(out, int(v >> 16));
}

// Entries in the colour table: 16 for 4 bits with ColorsUsed 0, but 96 for 8 bits with ColorsUsed
// 96. Above 8 bits there is a table only if ColorsUsed asks for one.
int Colors(const TBitmap& b) {
    if (b.Bits > 8) return int(b.ColorsUsed);
    return b.ColorsUsed ? int(b.ColorsUsed) : 1 << b.Bits;
}

// One image: the info header, the colour table (its fourth bytes not zero), the rows from
// the bottom up with their padding filled, then the mask (set bits transparent). Pixels,
// alphas and mask bits follow formulas of x and y that take every value they can.
QByteArray Bitmap(const TBitmap& b) {
    QByteArray out;
    Put32(out, 40);
    Put32(out, std::uint32_t(b.Width));
    // The header counts the colour rows and the mask rows together, so an image 8 high stores 16.
    Put32(out, std::uint32_t(b.Height * 2));
    Put16(out, 1);
    Put16(out, b.Bits);
    Put32(out, 0);  // no compression
    for (int i = 0; i < 3; ++i) Put32(out, 0);
    Put32(out, b.ColorsUsed);
    Put32(out, 0);
    const int colors = Colors(b);
    // The factor 13 is odd, so the first bytes of up to 256 entries all differ even after
    // wrapping, and a wrong index shows as a wrong colour.
    for (int i = 0; i < colors; ++i) {
        out.append(char(i * 13));
        out.append(char(i * 91));
        out.append(char(i * 37 + 5));
        out.append(char(0x55));
    }
    auto rows = [&](int bits, auto value) {
        // Rows are padded to whole 32-bit units: 5 pixels of 4 bits are 20 bits and take 4 bytes,
        // 7 pixels of 24 bits are 21 bytes and take 24.
        const int rowBytes = (b.Width * bits + 31) / 32 * 4;
        for (int y = b.Height - 1; y >= 0; --y) {
            QByteArray row(rowBytes, char(0xaa));
            for (int x = 0; x < b.Width; ++x) {
                if (bits >= 8) {
                    const std::uint32_t v = value(x, y);
                    for (int k = 0; k < bits / 8; ++k) row[x * bits / 8 + k] = char((v >> (8 * k)) & 0xff);
                } else {
                    // The leftmost pixel sits in the highest bits: with 4 bits, x = 0 gives shift
                    // 4 and x = 1 gives shift 0. The pixel's bits are cleared first because the
                    // row starts out filled with 0xaa.
                    const int bit = x * bits, shift = 8 - bits - bit % 8;
                    auto& byte = row[bit / 8];
                    byte = char((uchar(byte) & ~(((1 << bits) - 1) << shift)) | (value(x, y) << shift));
                }
            }
            out.append(row);
        }
    };
    rows(b.Bits, [&](int x, int y) -> std::uint32_t {
        // In wide images a term can spill into the next byte, which only varies the pattern; bits
        // above the 24th are not written.
        if (b.Bits == 24) return std::uint32_t(x * 40 + y) | std::uint32_t(y * 17) << 8 | std::uint32_t(x * y) << 16;
        if (b.Bits == 32)
            return std::uint32_t(x * 40 + y) | std::uint32_t(y * 17) << 8 | std::uint32_t(x * 3) << 16 |
                   std::uint32_t((x * 29 + y * 71) % 256) << 24;
        // The remainder keeps each index inside the table, below 96 when there are 96 colours.
        return std::uint32_t((x * 7 + y * 3) % std::max(colors, 1));
    });
    // The mask is padded by its own width in bits, not by that of the colour rows. At (0, 0) its
    // bit is set, so the one-pixel image is masked out entirely.
    rows(1, [](int x, int y) -> std::uint32_t { return (x + 2 * y) % 5 == 0; });
    return out;
}

QByteArray IconFile(const std::vector<TBitmap>& bitmaps, int type = 1) {
    QByteArray out;
    Put16(out, 0);
    Put16(out, type);
    Put16(out, int(bitmaps.size()));
    std::vector<QByteArray> data;
    for (const TBitmap& b : bitmaps) data.push_back(Bitmap(b));
    // Images follow the 6-byte header and one 16-byte entry each: a single image starts at 22, the
    // first of four at 70.
    std::uint32_t at = 6 + 16 * std::uint32_t(bitmaps.size());
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const TBitmap& b = bitmaps[i];
        // A byte cannot hold 256, so the entry stores 0 for it; the colour count below wraps the
        // same way.
        out.append(char(b.Width == 256 ? 0 : b.Width));
        out.append(char(b.Height == 256 ? 0 : b.Height));
        out.append(char(b.Bits <= 8 ? Colors(b) % 256 : 0));
        out.append(char(0));
        Put16(out, 1);
        Put16(out, b.Bits);
        Put32(out, std::uint32_t(data[i].size()));
        Put32(out, at);
        at += std::uint32_t(data[i].size());
    }
    for (const QByteArray& d : data) out.append(d);
    return out;
}

// What Qt's reader makes of the file, in the format ReadBitmapIcon gives.
std::vector<QImage> ReadWithQt(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    std::vector<QImage> out;
    do {
        QImage image = reader.read();
        if (image.isNull()) break;
        out.push_back(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    } while (reader.jumpToNextImage());
    return out;
}

// The count is passed in so that two readers both returning nothing do not pass as equal.
void ExpectSameAsQt(const QByteArray& bytes, size_t count) {
    const std::vector<QImage> mine = ReadBitmapIcon(bytes);
    const std::vector<QImage> qt = ReadWithQt(bytes);
    ASSERT_EQ(mine.size(), count);
    ASSERT_EQ(qt.size(), count);
    for (size_t i = 0; i < count; ++i) {
        ASSERT_EQ(mine[i].size(), qt[i].size()) << "image " << i;
        for (int y = 0; y < qt[i].height(); ++y)
            for (int x = 0; x < qt[i].width(); ++x)
                ASSERT_EQ(mine[i].pixel(x, y), qt[i].pixel(x, y)) << "image " << i << " at " << x << ", " << y;
        // pixel() undoes the premultiplication, so the loop pinpoints a differing pixel while this
        // also compares the format and the stored values.
        EXPECT_EQ(mine[i], qt[i]) << "image " << i;
    }
}

struct TIconCase {
    const char* Name;
    std::vector<TBitmap> Bitmaps;
};

class IconImages : public testing::TestWithParam<TIconCase> {};

TEST_P(IconImages, EqualWhatQtsReaderGives) { ExpectSameAsQt(IconFile(GetParam().Bitmaps), GetParam().Bitmaps.size()); }

INSTANTIATE_TEST_SUITE_P(
    Bitmaps, IconImages,
    testing::Values(TIconCase{"TwoColours", {{32, 32, 1}}}, TIconCase{"SixteenColours", {{32, 32, 4}}},
                    TIconCase{"SixteenColoursOddWidth", {{5, 3, 4}}},
                    TIconCase{"FewerColoursThanTheBitsIndex", {{13, 9, 8, 96}}}, TIconCase{"TrueColour", {{7, 6, 24}}},
                    TIconCase{"WithAlpha", {{17, 12, 32}}}, TIconCase{"OnePixel", {{1, 1, 1}}},
                    TIconCase{"Largest", {{256, 256, 8}}},
                    TIconCase{"SeveralSizes", {{16, 16, 4}, {32, 32, 8}, {48, 48, 24}, {24, 24, 32}}}),
    [](const testing::TestParamInfo<TIconCase>& p) { return std::string(p.param.Name); });

TEST(IconImagesOfTheDemo, TheProgramsIconReadsAsQtReadsIt) {
    QFile file(LX_DEMO_ICON);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ExpectSameAsQt(file.readAll(), 1);
}

// Anything but an icon of well-formed bitmaps is left to Qt's readers.
TEST(IconImagesOfOtherFiles, AreLeftToQt) {
    const QByteArray good = IconFile({{8, 8, 4}});
    // The unaltered file must be accepted, or the empty results below would prove nothing about
    // the changes.
    ASSERT_EQ(ReadBitmapIcon(good).size(), 1u);
    auto changed = [&](qsizetype at, std::vector<char> bytes) {
        QByteArray out = good;
        for (size_t i = 0; i < bytes.size(); ++i) out[at + qsizetype(i)] = bytes[i];
        return out;
    };
    // Where the info header starts; offsets below this point into the directory.
    const qsizetype header = 6 + 16;
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QImage(4, 4, QImage::Format_ARGB32).save(&png, "PNG");
    QByteArray pngIcon = good.left(header);
    // Bytes 14 and 15 are the low half of the entry's size field. The high half is already zero,
    // as the replaced bitmap has 168 bytes, and the image offset stays 22.
    pngIcon[14] = char(png.data().size() & 0xff);
    pngIcon[15] = char(png.data().size() >> 8);
    pngIcon.append(png.data());
    // Each case breaks one thing. Two colours leave pixel indexes up to 15 without an entry, {0,
    // 2} stores 512 colours, and the last offset becomes 65535 in a file of 190 bytes. The byte
    // cut from the mask is only row padding, yet the file must still be refused.
    const struct {
        const char* What;
        QByteArray Bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"not an icon", QByteArray("not an icon at all, but long enough")},
        {"a cursor", IconFile({{8, 8, 4}}, 2)},
        {"no images", good.left(4) + QByteArray(2, 0)},
        {"a PNG image", pngIcon},
        {"compressed", changed(header + 16, {2})},
        {"16 bits per pixel", changed(header + 14, {16})},
        {"two planes", changed(header + 12, {2})},
        {"an odd height", changed(header + 8, {17})},
        {"the entry's width differs", changed(6, {9})},
        {"an index beyond the colours", changed(header + 32, {2})},
        {"more than 256 colours", changed(header + 32, {0, 2})},
        {"cut short in the mask", good.left(good.size() - 1)},
        {"an image beyond the file", changed(6 + 12, {char(0xff), char(0xff)})},
    };
    for (const auto& c : cases) EXPECT_TRUE(ReadBitmapIcon(c.Bytes).empty()) << c.What;
}

}  // namespace
