// SPDX-License-Identifier: MIT
// Any bytes as a Spectrum screen, decoded in both FLASH phases, scaled and
// written as PNG; and any small picture through the PNG writer, read back.
// Input: one byte choosing the zoom (bit 0) and a small picture's size
// (bits 2-7), then the screen's bytes. Only the first 6912 of those count,
// so fuzz_screen.args caps inputs there.
//
// Decoding is what costs here (49152 pixels, every comparison traced for
// the fuzzer), and writing or reading back a PNG of them costs several
// decodes more. So every input is decoded and checked cell by cell, and
// the costlier checks go to a part of the inputs each, chosen by the sum
// of the input's bytes: the other FLASH phase on one in four, the screen's
// PNG read back on one in eight, the scaled PNG (up to four times the
// pixels) written on one in 32. The same input always gets the same
// checks, and every mutation draws anew. The target's own checking loops
// are CHECK_ONLY (fuzzsupport.h).
#include "content/exports.h"
#include "content/pngwriter.h"
#include "content/zxscreen.h"
#include "fuzzsupport.h"

#include <QImage>

#include <cstdint>
#include <cstdlib>

#include "quillvane.h"

namespace {

// Every component of a Spectrum colour is 0, 0xD7 or 0xFF, and 0xD7 and
// 0xFF never mix.
CHECK_ONLY bool isPaletteColour(quint32 c)
{
    if ((c >> 24) != 0xFF)
        return false;
    bool normal = false, bright = false;
    for (int shift : {0, 8, 16}) {
        const quint32 v = (c >> shift) & 0xFF;
        normal |= v == 0xD7;
        bright |= v == 0xFF;
        if (v != 0 && v != 0xD7 && v != 0xFF)
            return false;
    }
    return !(normal && bright);
}

// Each 8x8 cell shows only its attribute's INK and PAPER, both palette
// colours; the other phase, when given, swaps the two in FLASH cells and
// nothing else. Returns whether some cell has FLASH.
CHECK_ONLY bool checkCells(const QByteArray& bytes, const std::vector<quint32>& stored,
                           const std::vector<quint32>* inverted)
{
    bool anyFlash = false;
    for (int cell = 0; cell < screen::AttributeSize; ++cell) {
        const int at = screen::BitmapSize + cell;
        const quint8 attribute = at < bytes.size() ? quint8(bytes[at]) : 0;
        const bool bright = attribute & 0x40;
        const bool flash = attribute & 0x80;
        anyFlash |= flash;
        const quint32 ink = spectrumColour(attribute & 7, bright);
        const quint32 paper = spectrumColour((attribute >> 3) & 7, bright);
        if (!isPaletteColour(ink) || !isPaletteColour(paper))
            std::abort();
        const int left = (cell % 32) * 8, top = (cell / 32) * 8;
        for (int y = top; y < top + 8; ++y) {
            for (int x = left; x < left + 8; ++x) {
                const size_t i = size_t(y) * screen::Width + x;
                const quint32 shown = stored[i];
                if (shown != ink && shown != paper)
                    std::abort();
                if (inverted && (*inverted)[i] != (flash ? (shown == ink ? paper : ink) : shown))
                    std::abort();
            }
        }
    }
    return anyFlash;
}

// The PNG must read back, with QtGui's own decoder, as exactly `pixels`
// made opaque.
CHECK_ONLY void checkRoundTrip(const std::vector<quint32>& pixels, int width, int height)
{
    const QImage image = QImage::fromData(encodePng(pixels, width, height), "PNG")
                             .convertToFormat(QImage::Format_RGB32);
    if (image.width() != width || image.height() != height)
        std::abort();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
        const quint32* expected = pixels.data() + size_t(y) * width;
        for (int x = 0; x < width; ++x)
            if (row[x] != (0xFF000000u | expected[x]))
                std::abort();
    }
}

// Scaling makes each pixel a zoom x zoom square; a sparse grid of samples
// finds a misplaced row or column.
CHECK_ONLY void checkScaled(const std::vector<quint32>& stored, int zoom)
{
    const std::vector<quint32> scaled = scaleScreen(stored, zoom);
    const int width = screen::Width * zoom;
    if (scaled.size() != size_t(width) * screen::Height * zoom)
        std::abort();
    for (int y = 0; y < screen::Height * zoom; y += 7)
        for (int x = 0; x < width; x += 5)
            if (scaled[size_t(y) * width + x] !=
                stored[size_t(y / zoom) * screen::Width + x / zoom])
                std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const StackDepthPin pin;
    if (size < 1)
        return 0;
    const int zoom = 1 + (data[0] & 1);
    const unsigned draw = byteSum(data, size);
    // No copy: the decoder reads the fuzzer's own buffer, whose end
    // AddressSanitizer guards.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const std::vector<quint32> stored = decodeScreen(bytes, false);
    if (stored.size() != size_t(screen::Width) * screen::Height)
        std::abort();
    std::vector<quint32> inverted;
    if (draw % 4 == 0) {
        inverted = decodeScreen(bytes, true);
        if (inverted.size() != stored.size())
            std::abort();
    }
    if (checkCells(bytes, stored, inverted.empty() ? nullptr : &inverted) != screenHasFlash(bytes))
        std::abort();
    if (draw % 8 == 1)
        checkRoundTrip(stored, screen::Width, screen::Height);
    if (draw % 32 == 2) {
        checkScaled(stored, zoom);
        if (!screenPng(bytes, zoom).startsWith("\x89PNG\r\n\x1A\n"))
            std::abort();
    }

    // A small picture of arbitrary colours, its size from the first byte.
    const int width = 1 + ((data[0] >> 2) & 7);
    const int height = 1 + (data[0] >> 5);
    static std::vector<quint32> pixels; // reused: no allocation per input
    pixels.resize(size_t(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (quint32(data[(3 * i) % size]) << 16) |
                    (quint32(data[(3 * i + 1) % size]) << 8) | data[(3 * i + 2) % size];
    checkRoundTrip(pixels, width, height);
    return 0;
}
