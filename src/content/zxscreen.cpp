// SPDX-License-Identifier: MIT
#include "content/zxscreen.h"

#include <algorithm>

namespace quillvane::content {

// Turns a dump of the Spectrum's screen memory into 32-bit pixels and enlarges pictures.
// decodeScreen expands each bitmap byte into eight pixels, taking both colours of the cell from
// spectrumColour, and scaleScreen hands such a picture to scalePixels. screenHasFlash tells a
// caller whether decoding a second time with flashInverted set can give a different picture. The
// functions share no state, so they can be called in any order.
quint32 spectrumColour(int index, bool bright)
{
    const quint32 level = bright ? 0xFF : 0xD7;
    const quint32 blue = (index & 1) ? level : 0;
    const quint32 red = (index & 2) ? level : 0;
    const quint32 green = (index & 4) ? level : 0;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

std::vector<quint32> decodeScreen(const QByteArray& data, bool flashInverted)
{
    // Short data is read as if padded with zeros.
    QByteArray bytes = data.left(screen::Size);
    if (bytes.size() < screen::Size)
        bytes.append(screen::Size - bytes.size(), '\0');
    const auto* memory = reinterpret_cast<const quint8*>(bytes.constData());

    std::vector<quint32> pixels(size_t(screen::Width) * screen::Height);
    for (int y = 0; y < screen::Height; ++y) {
        // Row 74, for example, is in the second third (2048), pixel row 2 of its cell (512) and
        // character row 1 of that third (32), so it starts at byte 2592.
        const int rowOffset = 2048 * (y / 64) + 256 * (y % 8) + 32 * ((y / 8) % 8);
        const quint8* attributes = memory + screen::BitmapSize + 32 * (y / 8);
        quint32* out = pixels.data() + size_t(y) * screen::Width;
        for (int column = 0; column < 32; ++column) {
            const quint8 attribute = attributes[column];
            const bool bright = attribute & 0x40;
            quint32 ink = spectrumColour(attribute & 7, bright);
            quint32 paper = spectrumColour((attribute >> 3) & 7, bright);
            if ((attribute & 0x80) && flashInverted)
                std::swap(ink, paper);
            const quint8 bits = memory[rowOffset + column];
            for (int bit = 0; bit < 8; ++bit)
                out[column * 8 + bit] = (bits & (0x80 >> bit)) ? ink : paper;
        }
    }
    return pixels;
}

bool screenHasFlash(const QByteArray& data)
{
    // Data that ends before the attributes makes the loop run zero times, so the answer is false.
    const int end = std::min<int>(int(data.size()), screen::Size);
    for (int i = screen::BitmapSize; i < end; ++i)
        if (quint8(data[i]) & 0x80)
            return true;
    return false;
}

std::vector<quint32> scalePixels(const std::vector<quint32>& pixels, int width, int height,
                                 int zoom)
{
    zoom = std::clamp(zoom, 1, screen::MaxZoom);
    // The signs are tested first: a negative size cast to size_t would become a huge number.
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height))
        return {};
    if (zoom == 1)
        return std::vector<quint32>(pixels.begin(), pixels.begin() + size_t(width) * height);
    const size_t outWidth = size_t(width) * zoom;
    std::vector<quint32> out(outWidth * size_t(height) * zoom);
    for (int y = 0; y < height; ++y) {
        quint32* first = out.data() + size_t(y) * zoom * outWidth;
        const quint32* in = pixels.data() + size_t(y) * width;
        for (int x = 0; x < width; ++x)
            std::fill_n(first + size_t(x) * zoom, zoom, in[x]);
        // Only the first output row of each group is built pixel by pixel; the other zoom - 1 rows
        // are copies of it.
        for (int copy = 1; copy < zoom; ++copy)
            std::copy_n(first, outWidth, first + copy * outWidth);
    }
    return out;
}

std::vector<quint32> scaleScreen(const std::vector<quint32>& pixels, int zoom)
{
    return scalePixels(pixels, screen::Width, screen::Height, zoom);
}

} // namespace quillvane::content
