// SPDX-License-Identifier: MIT
#include "content/pngwriter.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdint>

namespace quillvane::content {

namespace {

void appendToBuffer(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

void noFlush(png_structp) {}

// libpng reports errors by longjmp to the setjmp in encode(); warnings
// (none are expected for what is written here) are not worth a word.
void ignoreWarning(png_structp, png_const_charp) {}

// A picture's pixels as PNG rows: RGB, or indices into a palette of at
// most 256 colours packed 1, 2, 4 or 8 to a byte.
struct PngRows {
    int colourType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    std::vector<png_color> palette;
    std::vector<png_byte> bytes;
    size_t stride = 0;
};

// The picture's colours in order of first use; false when there are more
// than 256.
bool collectPalette(const std::vector<quint32>& pixels, size_t count, std::vector<quint32>& colours,
                    std::vector<png_byte>& indices)
{
    indices.resize(count);
    // Each colour's index by open addressing: twice the slots of the most
    // colours a palette holds, so a look-up ends after a probe or two.
    constexpr size_t Slots = 512;
    std::array<quint32, Slots> keys{};
    std::array<int, Slots> index;
    index.fill(-1);
    quint32 last = 0;
    png_byte lastIndex = 0;
    bool haveLast = false;
    for (size_t i = 0; i < count; ++i) {
        const quint32 p = pixels[i] & 0xFFFFFF;
        if (!haveLast || p != last) {
            // Runs of one colour are the rule; a look-up only at each change.
            size_t h = (p * 2654435761u) >> 23; // 9 bits: 0 to Slots - 1
            while (index[h] >= 0 && keys[h] != p)
                h = (h + 1) % Slots;
            if (index[h] < 0) {
                if (colours.size() == 256)
                    return false;
                keys[h] = p;
                index[h] = int(colours.size());
                colours.push_back(p);
            }
            last = p;
            lastIndex = png_byte(index[h]);
            haveLast = true;
        }
        indices[i] = lastIndex;
    }
    return true;
}

PngRows pngRows(const std::vector<quint32>& pixels, int width, int height, PngEffort effort)
{
    const size_t w = size_t(width);
    const size_t count = w * size_t(height);
    PngRows rows;
    std::vector<quint32> colours;
    std::vector<png_byte> indices;
    if (effort == PngEffort::Quick && collectPalette(pixels, count, colours, indices)) {
        rows.colourType = PNG_COLOR_TYPE_PALETTE;
        rows.bitDepth = colours.size() <= 2    ? 1
                        : colours.size() <= 4  ? 2
                        : colours.size() <= 16 ? 4
                                               : 8;
        for (quint32 c : colours)
            rows.palette.push_back({png_byte(c >> 16), png_byte(c >> 8), png_byte(c)});
        const size_t perByte = size_t(8 / rows.bitDepth);
        rows.stride = (w + perByte - 1) / perByte;
        rows.bytes.assign(rows.stride * size_t(height), 0);
        // The first pixel of each byte in its highest bits; a row's last
        // byte is filled up with zero bits.
        const unsigned depth = unsigned(rows.bitDepth);
        for (size_t y = 0; y < size_t(height); ++y) {
            const png_byte* from = indices.data() + y * w;
            png_byte* to = rows.bytes.data() + y * rows.stride;
            unsigned bits = 0, used = 0;
            for (size_t x = 0; x < w; ++x) {
                bits = (bits << depth) | from[x];
                used += depth;
                if (used == 8) {
                    *to++ = png_byte(bits);
                    bits = used = 0;
                }
            }
            if (used > 0)
                *to = png_byte(bits << (8 - used));
        }
        return rows;
    }
    rows.stride = w * 3;
    rows.bytes.resize(count * 3);
    for (size_t i = 0; i < count; ++i) {
        rows.bytes[i * 3] = png_byte(pixels[i] >> 16);
        rows.bytes[i * 3 + 1] = png_byte(pixels[i] >> 8);
        rows.bytes[i * 3 + 2] = png_byte(pixels[i]);
    }
    return rows;
}

// Everything with a destructor lives in the caller, so the longjmp that
// ends a failed write skips no C++ object's clean-up.
bool encode(const PngRows& rows, const std::vector<png_bytep>& rowPointers,
            std::vector<png_text>& texts, int width, int height, PngEffort effort, QByteArray& out)
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, ignoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &out, appendToBuffer, noFlush);
    if (effort == PngEffort::Quick) {
        // Trying every row filter and deflating hard cost several times
        // what the rest of a thumbnail does, for a file a little smaller.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 1);
    }
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), rows.bitDepth, rows.colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!rows.palette.empty())
        png_set_PLTE(png, info, rows.palette.data(), int(rows.palette.size()));
    if (!texts.empty())
        png_set_text(png, info, texts.data(), int(texts.size()));
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rowPointers.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// PNG's rule for keywords: 1 to 79 printable Latin-1 characters, no
// leading, trailing or doubled spaces.
bool validKeyword(const QByteArray& key)
{
    if (key.isEmpty() || key.size() > 79 || key.startsWith(' ') || key.endsWith(' ') ||
        key.contains("  "))
        return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        const auto b = uint8_t(c);
        return (b >= 32 && b <= 126) || b >= 161;
    });
}

} // namespace

QByteArray encodePng(const std::vector<quint32>& pixels, int width, int height, PngEffort effort,
                     const std::vector<PngText>& texts)
{
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height))
        return QByteArray();
    // libpng keeps pointers to the texts until the file is written; the
    // texts themselves stay in `texts`, which outlives the write.
    std::vector<png_text> chunks;
    for (const PngText& t : texts) {
        if (!validKeyword(t.first) || t.second.contains('\0'))
            return QByteArray();
        png_text c{};
        c.compression = PNG_TEXT_COMPRESSION_NONE;
        c.key = const_cast<char*>(t.first.constData());
        c.text = const_cast<char*>(t.second.constData());
        c.text_length = size_t(t.second.size());
        chunks.push_back(c);
    }
    PngRows rows = pngRows(pixels, width, height, effort);
    std::vector<png_bytep> rowPointers(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rowPointers[size_t(y)] = rows.bytes.data() + size_t(y) * rows.stride;
    QByteArray out;
    if (!encode(rows, rowPointers, chunks, width, height, effort, out))
        return QByteArray();
    return out;
}

} // namespace quillvane::content
