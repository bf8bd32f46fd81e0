// SPDX-License-Identifier: MIT
// Screens built in code: known bytes, known pixel colours.
#include "content/zxscreen.h"

#include <gtest/gtest.h>

#include "quillvane.h"

namespace {

constexpr quint32 Black = 0xFF000000;
constexpr quint32 Blue = 0xFF0000D7;
constexpr quint32 Red = 0xFFD70000;
constexpr quint32 Cyan = 0xFF00D7D7;
constexpr quint32 Yellow = 0xFFD7D700;
constexpr quint32 White = 0xFFD7D7D7;
constexpr quint32 BrightBlue = 0xFF0000FF;
constexpr quint32 BrightWhite = 0xFFFFFFFF;

quint32 pixel(const std::vector<quint32>& pixels, int x, int y)
{
    return pixels.at(size_t(y) * screen::Width + x);
}

// A blank screen: every attribute `attribute`, no pixel set.
QByteArray blankScreen(quint8 attribute)
{
    QByteArray s(screen::Size, '\0');
    for (int i = screen::BitmapSize; i < screen::Size; ++i)
        s[i] = char(attribute);
    return s;
}

} // namespace

TEST(SpectrumScreen, Palette)
{
    const quint32 normal[8] = {Black, Blue, Red, 0xFFD700D7, 0xFF00D700, Cyan, Yellow, White};
    const quint32 bright[8] = {Black,      BrightBlue, 0xFFFF0000, 0xFFFF00FF,
                               0xFF00FF00, 0xFF00FFFF, 0xFFFFFF00, BrightWhite};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(spectrumColour(i, false), normal[i]) << i;
        EXPECT_EQ(spectrumColour(i, true), bright[i]) << i;
    }
}

TEST(SpectrumScreen, ThirdsInterleaveAndAttributes)
{
    // INK 2 (red) on PAPER 5 (cyan) everywhere; one byte of set pixels at a
    // time shows where each bitmap offset lands.
    struct Case {
        int offset; // bitmap byte set to 0x80 (its leftmost pixel)
        int x, y;   // where that pixel must show
    };
    const Case cases[] = {
        {0, 0, 0},
        {1, 8, 0},
        {31, 248, 0},
        {32, 0, 8},
        {256, 0, 1},
        {256 * 7, 0, 7},
        {32 * 7, 0, 56},
        {2048, 0, 64},
        {4096, 0, 128},
        {6143, 248, 191},
        {2048 + 256 + 32 + 2, 16, 73},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        QByteArray s = blankScreen(0x2A); // PAPER 5, INK 2
        s[c.offset] = char(0x80);
        const std::vector<quint32> p = decodeScreen(s, false);
        ASSERT_EQ(p.size(), size_t(screen::Width) * screen::Height);
        EXPECT_EQ(pixel(p, c.x, c.y), Red);
        EXPECT_EQ(pixel(p, c.x + 1, c.y), Cyan); // the byte's next bit is clear
        int set = 0;
        for (quint32 colour : p)
            set += colour == Red;
        EXPECT_EQ(set, 1);
    }
}

TEST(SpectrumScreen, AttributeCellsBrightAndBit7)
{
    QByteArray s = blankScreen(0x38);                     // PAPER 7, INK 0
    s[screen::BitmapSize + 0] = char(0x40 | 0x08 | 0x01); // BRIGHT, PAPER 1, INK 1
    s[screen::BitmapSize + 33] = char(0x40);              // BRIGHT black stays black
    s[screen::BitmapSize + 767] = char(0x06);             // bottom right cell: INK 6, PAPER 0
    s[0] = char(0x01);                                    // pixel (7, 0)
    s[6143] = char(0xFF);                                 // pixel row 191, x 248..255
    const std::vector<quint32> p = decodeScreen(s, false);
    EXPECT_EQ(pixel(p, 0, 0), BrightBlue);
    EXPECT_EQ(pixel(p, 7, 0), BrightBlue);
    EXPECT_EQ(pixel(p, 8, 0), White); // next cell, paper 7
    EXPECT_EQ(pixel(p, 7, 7), BrightBlue);
    EXPECT_EQ(pixel(p, 0, 8), White); // cell row 1
    EXPECT_EQ(pixel(p, 8, 8), Black); // cell 33, bright black paper
    EXPECT_EQ(pixel(p, 255, 191), Yellow);
    EXPECT_EQ(pixel(p, 255, 190), Black);
}

TEST(SpectrumScreen, FlashBothPhases)
{
    QByteArray s = blankScreen(0x38);
    s[screen::BitmapSize] = char(0x80 | (6 << 3) | 2); // FLASH, PAPER 6, INK 2
    s[0] = char(0x80);                                 // pixel (0,0) set, (1,0) clear
    EXPECT_TRUE(screenHasFlash(s));
    const std::vector<quint32> stored = decodeScreen(s, false);
    const std::vector<quint32> inverted = decodeScreen(s, true);
    EXPECT_EQ(pixel(stored, 0, 0), Red);
    EXPECT_EQ(pixel(stored, 1, 0), Yellow);
    EXPECT_EQ(pixel(inverted, 0, 0), Yellow);
    EXPECT_EQ(pixel(inverted, 1, 0), Red);
    // Cells without FLASH look the same in both phases.
    EXPECT_EQ(pixel(inverted, 8, 0), White);
    EXPECT_EQ(pixel(stored, 8, 0), White);

    EXPECT_FALSE(screenHasFlash(blankScreen(0x7F)));
    EXPECT_EQ(decodeScreen(blankScreen(0x7F), true), decodeScreen(blankScreen(0x7F), false));
    // Only the attribute area counts, and only within the first 6912 bytes.
    QByteArray bitmapOnly = blankScreen(0);
    bitmapOnly[100] = char(0xFF);
    bitmapOnly.append(char(0x80));
    EXPECT_FALSE(screenHasFlash(bitmapOnly));
}

TEST(SpectrumScreen, ShortAndLongData)
{
    // Missing bytes read as zero: black on black.
    const std::vector<quint32> empty = decodeScreen(QByteArray(), false);
    ASSERT_EQ(empty.size(), size_t(screen::Width) * screen::Height);
    for (quint32 colour : empty)
        ASSERT_EQ(colour, Black);
    QByteArray longer = blankScreen(0x38);
    longer.append(QByteArray(1000, char(0xFF)));
    EXPECT_EQ(decodeScreen(longer, false), decodeScreen(blankScreen(0x38), false));
    // Attributes cut off: the bitmap still decodes, with INK 0 on PAPER 0.
    QByteArray bitmap(screen::BitmapSize, char(0xFF));
    EXPECT_EQ(pixel(decodeScreen(bitmap, false), 100, 100), Black);
}

TEST(SpectrumScreen, ScalingIsPixelExact)
{
    QByteArray s = blankScreen(0x38);
    s[0] = char(0x40); // pixel (1,0)
    const std::vector<quint32> p = decodeScreen(s, false);
    struct Case {
        int zoom, expected;
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 4}, Case{0, 1}, Case{9, 4}}) {
        SCOPED_TRACE(c.zoom);
        const std::vector<quint32> z = scaleScreen(p, c.zoom);
        const int w = screen::Width * c.expected;
        ASSERT_EQ(z.size(), size_t(w) * screen::Height * c.expected);
        for (int y = 0; y < 2 * c.expected; ++y)
            for (int x = 0; x < 3 * c.expected; ++x) {
                const bool ink = x / c.expected == 1 && y / c.expected == 0;
                EXPECT_EQ(z[size_t(y) * w + x], ink ? Black : White) << x << "," << y;
            }
        EXPECT_EQ(z.back(), White);
    }
    EXPECT_TRUE(scalePixels(p, 300, 200, 2).empty()); // too few pixels for that size
}
