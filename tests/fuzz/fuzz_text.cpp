// SPDX-License-Identifier: MIT
// Any bytes through the hex rows and the text view.
// Input: the base address (2 bytes, little-endian), then the file's bytes.
#include "content/hexdump.h"
#include "content/textcontent.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "quillvane.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const StackDepthPin pin;
    if (size < 2)
        return 0;
    const int base = data[0] | (data[1] << 8);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    const int rows = hexRowCount(bytes.size());
    if (qsizetype(rows) * hex::BytesPerRow < bytes.size() ||
        qsizetype(rows) * hex::BytesPerRow >= bytes.size() + hex::BytesPerRow)
        std::abort();
    int textWidth = -1;
    for (int row = 0; row < rows; ++row) {
        const HexRow r = hexRow(bytes, row, base);
        const qsizetype count = std::min<qsizetype>(hex::BytesPerRow, bytes.size() - row * 16);
        if ((r.address.size() != 4 && r.address.size() != 5) || r.bytes.size() != 48 ||
            r.characters.size() != count)
            std::abort();
        if (r.address.toInt(nullptr, 16) != base + row * hex::BytesPerRow)
            std::abort();
        // Every row's character column starts at the same place.
        const int width = int(r.address.size() + 2 + r.bytes.size() + 2);
        if (textWidth >= 0 && width != textWidth)
            std::abort();
        textWidth = width;
        for (int i = 0; i < count; ++i) {
            const quint8 b = quint8(bytes[row * 16 + i]);
            const QChar shown = r.characters[i];
            if (shown != ((b >= 0x20 && b < 0x7F) ? QChar(b) : QLatin1Char('.')))
                std::abort();
            if (r.bytes.mid(i * 3 + (i >= 8), 2).toInt(nullptr, 16) != b)
                std::abort();
        }
    }
    if (!hexRow(bytes, rows, base).address.isEmpty())
        std::abort();

    const bool text = isMostlyText(bytes);
    const QStringList lines = textLines(bytes);
    for (const QString& line : lines)
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
            std::abort();
    if (textContent(bytes) != lines.join(QLatin1Char('\n')))
        std::abort();
    if (text && lines.isEmpty())
        std::abort(); // text has something in it, so at least one line
    return 0;
}
