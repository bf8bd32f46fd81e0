// SPDX-License-Identifier: MIT
#include "pngwriter.h"

#include <array>

namespace {

std::array<quint32, 256> makeCrcTable()
{
    std::array<quint32, 256> table{};
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void appendBigEndian(QByteArray& out, quint32 value)
{
    out.append(char(value >> 24));
    out.append(char(value >> 16));
    out.append(char(value >> 8));
    out.append(char(value));
}

// Length, type, data, and the CRC of type and data.
void appendChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    appendBigEndian(out, quint32(data.size()));
    const qsizetype typeAt = out.size();
    out.append(type, 4);
    out.append(data);
    appendBigEndian(out, crc32(out.constData() + typeAt, 4 + data.size()));
}

} // namespace

quint32 crc32(const char* data, qsizetype size, quint32 crc)
{
    static const std::array<quint32, 256> table = makeCrcTable();
    crc = ~crc;
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ quint8(data[i])) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

QByteArray encodePng(const std::vector<quint32>& pixels, int width, int height)
{
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height))
        return QByteArray();

    QByteArray header;
    appendBigEndian(header, quint32(width));
    appendBigEndian(header, quint32(height));
    header.append(char(8)); // bits per component
    header.append(char(2)); // colour type: RGB
    header.append(char(0)); // compression: deflate
    header.append(char(0)); // filter method 0
    header.append(char(0)); // no interlace

    // Each row: filter type 0 (none), then R G B per pixel.
    const qsizetype rowBytes = 1 + qsizetype(width) * 3;
    QByteArray raw(rowBytes * height, Qt::Uninitialized);
    char* out = raw.data();
    for (int y = 0; y < height; ++y) {
        *out++ = 0;
        const quint32* in = pixels.data() + size_t(y) * width;
        for (int x = 0; x < width; ++x) {
            *out++ = char(in[x] >> 16);
            *out++ = char(in[x] >> 8);
            *out++ = char(in[x]);
        }
    }
    // qCompress puts the uncompressed size in 4 bytes before the zlib stream.
    const QByteArray zlib = qCompress(raw).mid(4);

    QByteArray png("\x89PNG\r\n\x1A\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", zlib);
    appendChunk(png, "IEND", QByteArray());
    return png;
}
