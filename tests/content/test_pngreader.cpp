// SPDX-License-Identifier: MIT
// PNG files read back with their text chunks; damaged and hostile files
// refused whole.
#include "content/pngreader.h"
#include "content/pngwriter.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <zlib.h>

#include "quillvane.h"

namespace {

// A picture of w x h whose pixels all differ (as far as 24 bits go).
std::vector<quint32> pattern(int w, int h)
{
    std::vector<quint32> p(size_t(w) * size_t(h));
    for (size_t i = 0; i < p.size(); ++i)
        p[i] = 0xFF000000u | quint32(i * 2654435761u) >> 8;
    return p;
}

// The offset of the first chunk of `type`, -1 when there is none.
qsizetype chunkAt(const QByteArray& png, const char* type)
{
    qsizetype at = 8;
    while (at + 8 <= png.size()) {
        const quint32 length = quint32(uchar(png[at])) << 24 | quint32(uchar(png[at + 1])) << 16 |
                               quint32(uchar(png[at + 2])) << 8 | quint32(uchar(png[at + 3]));
        if (png.mid(at + 4, 4) == QByteArray(type))
            return at;
        at += 12 + qsizetype(length);
    }
    return -1;
}

// `png` with its IHDR's width and height replaced, the CRC made right.
QByteArray withSides(QByteArray png, quint32 width, quint32 height)
{
    const qsizetype at = chunkAt(png, "IHDR");
    for (int i = 0; i < 4; ++i) {
        png[at + 8 + i] = char(width >> (24 - 8 * i));
        png[at + 12 + i] = char(height >> (24 - 8 * i));
    }
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.constData() + at + 4), 4 + 13);
    for (int i = 0; i < 4; ++i)
        png[at + 8 + 13 + i] = char(crc >> (24 - 8 * i));
    return png;
}

const std::vector<PngText> Texts = {{"Thumb::URI", "file:///a%20b/c.trd"},
                                    {"Thumb::MTime", "1600000000"},
                                    {"Comment", "Latin-1 \xE9"}};

} // namespace

TEST(PngReader, ReadsBackPixelsAndTexts)
{
    struct Case {
        int width, height;
        PngEffort effort;
        std::vector<quint32> pixels;
    };
    const Case cases[] = {
        {7, 5, PngEffort::Small, pattern(7, 5)},
        {7, 5, PngEffort::Quick, pattern(7, 5)},
        // Two colours: written with a 1-bit palette.
        {9, 3, PngEffort::Quick, std::vector<quint32>(27, 0xFF00FF00)},
    };
    for (const Case& c : cases) {
        const QByteArray png = encodePng(c.pixels, c.width, c.height, c.effort, Texts);
        ASSERT_FALSE(png.isEmpty());
        const auto file = decodePng(png, 64);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->picture.width, c.width);
        EXPECT_EQ(file->picture.height, c.height);
        EXPECT_EQ(file->picture.pixels, c.pixels);
        ASSERT_EQ(file->texts.size(), 3u);
        EXPECT_EQ(pngText(*file, "Thumb::URI"), QByteArray("file:///a%20b/c.trd"));
        EXPECT_EQ(pngText(*file, "Thumb::MTime"), QByteArray("1600000000"));
        EXPECT_EQ(pngText(*file, "Comment"), QByteArray("Latin-1 \xE9"));
        EXPECT_TRUE(pngText(*file, "Thumb::Size").isNull());
    }
}

TEST(PngReader, ReadsOtherWritersFiles)
{
    // Grey with alpha, as another program may leave in a shared cache.
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0x80FFFFFF);
    image.setPixel(1, 0, 0xFF000000);
    image.setPixel(0, 1, 0xFF808080);
    image.setPixel(1, 1, 0x00404040);
    image = image.convertToFormat(QImage::Format_Grayscale16);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    image.setText(QStringLiteral("Thumb::MTime"), QStringLiteral("12"));
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    const auto file = decodePng(bytes, 64);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->picture.width, 2);
    EXPECT_EQ(pngText(*file, "Thumb::MTime"), QByteArray("12"));
    EXPECT_EQ(file->picture.pixels[1], 0xFF000000u);
    EXPECT_EQ(file->picture.pixels[2], 0xFF808080u);
}

// Kept transparency gives each pixel as QImage reads it (ARGB, not
// premultiplied), in every layout a writer may choose.
TEST(PngReader, KeepsTransparencyWhenAsked)
{
    QImage argb(3, 2, QImage::Format_ARGB32);
    const quint32 values[] = {0x80FFFFFF, 0xFF000000, 0x00404040,
                              0x32757575, 0x03000000, 0xFF12A4C8};
    for (int i = 0; i < 6; ++i)
        argb.setPixel(i % 3, i / 3, values[i]);
    QImage opaque(3, 2, QImage::Format_RGB32);
    opaque.fill(0xFF336699);
    opaque.setPixel(2, 1, 0xFF000000);
    const struct {
        const char* layout;
        QImage image;
    } cases[] = {
        {"RGBA", argb},
        {"RGB, no alpha", opaque},
        {"palette with transparency", argb.convertToFormat(QImage::Format_Indexed8)},
        {"grey", opaque.convertToFormat(QImage::Format_Grayscale8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(c.image.save(&buffer, "PNG"));
        const QImage want = QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32);
        const auto kept = decodePng(bytes, 64, PngAlpha::Kept);
        const auto dropped = decodePng(bytes, 64);
        ASSERT_TRUE(kept && dropped);
        ASSERT_EQ(kept->picture.width, 3);
        ASSERT_EQ(kept->picture.height, 2);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(kept->picture.pixels[size_t(i)], want.pixel(i % 3, i / 3)) << i;
            EXPECT_EQ(dropped->picture.pixels[size_t(i)],
                      0xFF000000u | (kept->picture.pixels[size_t(i)] & 0xFFFFFFu))
                << i;
        }
    }
}

TEST(PngReader, RefusesDamagedAndHostileFiles)
{
    const QByteArray png = encodePng(pattern(20, 20), 20, 20, PngEffort::Small, Texts);
    ASSERT_FALSE(png.isEmpty());
    ASSERT_TRUE(decodePng(png, 20));

    QByteArray badCrc = png;
    badCrc[chunkAt(png, "tEXt") + 9] ^= 1; // a text byte, the CRC left as it was
    // A chunk declaring nearly 2 GiB in a file of a few hundred bytes.
    QByteArray longChunk = png;
    const qsizetype text = chunkAt(png, "tEXt");
    longChunk[text] = char(0x7E);
    longChunk[text + 3] = char(0x17);
    QByteArray badPixels = png;
    badPixels[chunkAt(png, "IDAT") + 10] ^= 0x40;
    const struct {
        const char* what;
        QByteArray bytes;
        int maxSide;
    } cases[] = {
        {"empty", QByteArray(), 64},
        {"not a PNG", QByteArray(100, 'x'), 64},
        {"signature alone", png.left(8), 64},
        {"cut in the header", png.left(20), 64},
        {"cut in the texts", png.left(chunkAt(png, "tEXt") + 12), 64},
        {"cut in the pixels", png.left(chunkAt(png, "IDAT") + 20), 64},
        {"cut before the end", png.left(png.size() - 6), 64},
        {"bad CRC of a text", badCrc, 64},
        {"damaged pixels", badPixels, 64},
        {"a chunk longer than the file", longChunk, 64},
        {"no end", png.left(png.size() - 12) + QByteArray(12, '\0'), 64},
        {"wider than allowed", png, 19},
        {"huge sides, few bytes", withSides(png, 1000000, 1000000), 1024},
        {"sides of zero", withSides(png, 0, 0), 1024},
        {"sides beyond PNG's", withSides(png, 0x80000000u, 1), 1024},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(decodePng(c.bytes, c.maxSide)) << c.what;
}

TEST(PngWriter, RefusesKeywordsPngForbids)
{
    const std::vector<quint32> pixels(4, 0xFF000000);
    for (const QByteArray& key : {QByteArray(), QByteArray(" lead"), QByteArray("trail "),
                                  QByteArray("two  spaces"), QByteArray(80, 'k')})
        EXPECT_TRUE(encodePng(pixels, 2, 2, PngEffort::Small, {{key, "x"}}).isEmpty())
            << key.constData();
    EXPECT_TRUE(
        encodePng(pixels, 2, 2, PngEffort::Small, {{"Key", QByteArray("a\0b", 3)}}).isEmpty());
    EXPECT_FALSE(encodePng(pixels, 2, 2, PngEffort::Small, {{QByteArray(79, 'k'), "x"}}).isEmpty());
}
