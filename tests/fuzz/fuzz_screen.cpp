// SPDX-License-Identifier: MIT
// Any bytes as a Spectrum screen, decoded in both FLASH phases, scaled and
// written as PNG; and any small picture through the PNG writer, read back.
// Input: one byte choosing the zoom, the checks and a small picture's
// size, then the screen's bytes.
#include "exports.h"
#include "pngwriter.h"
#include "zxscreen.h"

#include <QImage>

#include <cstdint>
#include <cstdlib>

namespace {

// Every component of a Spectrum colour is 0, 0xD7 or 0xFF, and 0xD7 and
// 0xFF never mix.
bool isPaletteColour(quint32 c)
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

// The PNG must read back, with QtGui's own decoder, as exactly `pixels`.
void checkRoundTrip(const std::vector<quint32>& pixels, int width, int height)
{
    const QImage image = QImage::fromData(encodePng(pixels, width, height), "PNG");
    if (image.width() != width || image.height() != height)
        std::abort();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (image.pixel(x, y) != (0xFF000000u | pixels[size_t(y) * width + x]))
                std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int zoom = 1 + (data[0] & 1);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));

    const std::vector<quint32> stored = decodeScreen(bytes, false);
    const std::vector<quint32> inverted = decodeScreen(bytes, true);
    if (stored.size() != size_t(screen::Width) * screen::Height || inverted.size() != stored.size())
        std::abort();
    if (!screenHasFlash(bytes) && stored != inverted)
        std::abort();
    for (quint32 c : stored)
        if (!isPaletteColour(c))
            std::abort();
    // The costlier checks on a part of the inputs each, chosen by the first
    // byte: read the screen's PNG back, or scale and encode it larger.
    if (data[0] & 2)
        checkRoundTrip(stored, screen::Width, screen::Height);
    if (data[0] & 4) {
        const std::vector<quint32> scaled = scaleScreen(stored, zoom);
        for (int y = 0; y < screen::Height * zoom; y += 7)
            for (int x = 0; x < screen::Width * zoom; x += 5)
                if (scaled[size_t(y) * screen::Width * zoom + x] !=
                    stored[size_t(y / zoom) * screen::Width + x / zoom])
                    std::abort();
        if (!screenPng(bytes, zoom).startsWith("\x89PNG\r\n\x1A\n"))
            std::abort();
    }

    // A small picture of arbitrary colours, its size from the first byte.
    const int width = 1 + ((data[0] >> 2) & 7);
    const int height = 1 + (data[0] >> 5);
    std::vector<quint32> pixels(size_t(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = (quint32(data[(3 * i) % size]) << 16) |
                    (quint32(data[(3 * i + 1) % size]) << 8) | data[(3 * i + 2) % size];
    checkRoundTrip(pixels, width, height);
    return 0;
}
