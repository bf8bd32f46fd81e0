// SPDX-License-Identifier: MIT
// Any bytes through the Z80 disassembler, traced from any entry points.
// Input: the origin (2 bytes, little-endian), a count of extra entry
// points (1 byte, taken modulo 8), that many addresses (2 bytes each,
// little-endian), then the file's bytes.
#include "content/z80disasm.h"
#include "fuzzsupport.h"

#include <QSet>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

#include "quillvane.h"

namespace {

// The number of bytes a "defb" line gives back.
CHECK_ONLY int defbCount(const QString& line)
{
    const qsizetype at = line.indexOf(QLatin1String("defb "));
    if (at < 0)
        return -1;
    const qsizetype comment = line.indexOf(QLatin1Char(';'), at);
    const QString items = line.mid(at + 5, comment < 0 ? -1 : comment - at - 5).trimmed();
    return int(items.count(QLatin1Char(',')) + 1);
}

// Every row's line stands in order in the text and gives back as many
// bytes as the row has: an instruction its text, anything else a defb.
CHECK_ONLY void checkText(const Z80Listing& listing)
{
    const QStringList lines = listing.text().split(QLatin1Char('\n'));
    qsizetype at = 0;
    while (at < lines.size() && !lines[at].trimmed().startsWith(QLatin1String("org ")))
        ++at;
    if (at == lines.size())
        std::abort();
    ++at;
    for (const Z80Row& row : listing.rows) {
        if (!row.label.isEmpty()) {
            if (at >= lines.size() || lines[at] != row.label + QLatin1Char(':'))
                std::abort();
            ++at;
        }
        if (at >= lines.size())
            std::abort();
        const QString& line = lines[at++];
        if (row.code && row.instruction.assemblable) {
            if (!line.trimmed().startsWith(row.instruction.text + QLatin1Char(' ')))
                std::abort();
        } else if (defbCount(line) != row.length) {
            std::abort();
        }
    }
    if (at != lines.size() - 1 || !lines.last().isEmpty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const StackDepthPin pin;
    if (size < 3)
        return 0;
    const int origin = data[0] | (data[1] << 8);
    const size_t count = data[2] % 8;
    size_t pos = 3;
    QList<int> entries;
    for (size_t i = 0; i < count && pos + 1 < size; ++i, pos += 2)
        entries.append(data[pos] | (data[pos + 1] << 8));
    const QByteArray bytes(reinterpret_cast<const char*>(data + pos), qsizetype(size - pos));

    const Z80Listing listing = disassemble(bytes, origin, entries);
    if (listing.origin != origin)
        std::abort();
    QSet<QString> labels;
    qsizetype next = 0;
    for (const Z80Row& row : listing.rows) {
        // Every byte once, in order.
        if (row.offset != next || row.length < 1 || row.bytes != bytes.mid(row.offset, row.length))
            std::abort();
        next += row.length;
        if (!row.label.isEmpty() && (labels.contains(row.label) ||
                                     row.label.mid(1).toInt(nullptr, 16) != origin + row.offset))
            std::abort();
        labels.insert(row.label);
        if (row.code) {
            // An instruction is what decoding its first byte gives, whole,
            // and stays inside the address space.
            const Z80Instruction again = decodeZ80(bytes, row.offset, origin + int(row.offset));
            if (again.flow == Z80Flow::Data || again.length != row.length || again.length > 4 ||
                origin + row.offset + row.length > 0x10000 || row.instruction.text.isEmpty())
                std::abort();
        } else if (row.length > 8) {
            std::abort();
        }
    }
    if (next != bytes.size())
        std::abort();
    checkText(listing);

    // Decoding at any offset stays inside the bytes.
    for (qsizetype off = 0; off < bytes.size(); off += 1 + (off % 3)) {
        const Z80Instruction in = decodeZ80(bytes, off, (origin + int(off)) & 0xFFFF);
        if (in.length < 1 || in.length > 4 || in.length > bytes.size() - off)
            std::abort();
        if (in.operandAt >= 0 && in.operandAt + in.operandLength > in.text.size())
            std::abort();
    }
    return 0;
}
