// SPDX-License-Identifier: MIT
// Files for the quillvane-cli benchmarks (bench/cli.sh,
// bench/check-collection.sh, bench/tracks.sh), built with the image builder.
//
//     bench_clifixtures --make-files DIR
//         DIR/bench.trd: code.C, 255 sectors (65,280 bytes, the most a
//         TR-DOS file holds), and prog.B, a BASIC program of 40 KiB.
//     bench_clifixtures --make-packed-udi FILE
//         FILE: a UDI of 255 cylinders, 2 heads, every track 65,535 bytes
//         packed with 6,553 ID fields back to back (track 0 side 0 first
//         holds a TR-DOS catalogue), after a 25 MiB extra header: 62 MiB,
//         3.3 million sectors, the most the reader's budget lets through.
//     bench_clifixtures --make-collection DIR [COUNT]
//         COUNT (default 10000) standard 640 KiB images in 100 subfolders:
//         catalogues of 0 to 128 files of varied sizes, some deleted; one in
//         20 with overlapping files, one in 20 with a stale descriptor, one
//         in 50 with a .bslist beside it, one in 500 that is no TR-DOS disk.

#include "benchfiles.h"
#include "imagebuilder.h"

#include <QByteArray>
#include <QDir>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int DiskSectors = 2560;

QByteArray codeBytes(int size)
{
    QByteArray out(size, '\0');
    Random r(7);
    for (int i = 0; i < size; ++i)
        out[i] = char(r.next() & 0xFF);
    return out;
}

// Lines such as 1230 PRINT AT 5,7;"LINE 1230": LET a=a+123: IF a>9 THEN GO TO 10
// until `size` bytes; numbers carry their hidden five-byte form as typed
// programs do.
QByteArray basicBytes(int size)
{
    QByteArray out;
    const auto number = [](QByteArray& body, int value) { body += basicNumber(value); };
    for (int line = 10; line <= 16380; line += 10) {
        QByteArray body;
        body += char(0xF5); // PRINT
        body += char(0xAC); // AT
        number(body, line % 22);
        body += ',';
        number(body, line % 32);
        body += ";\"LINE " + QByteArray::number(line) + "\":";
        body += char(0xF1); // LET
        body += "a=a+";
        number(body, line % 1000);
        body += ':';
        body += char(0xFA); // IF
        body += "a>";
        number(body, 9);
        body += char(0xCB); // THEN
        body += char(0xEC); // GO TO
        number(body, 10);
        const QByteArray whole = basicLine(line, body);
        if (out.size() + whole.size() > size)
            break;
        out += whole;
    }
    return out;
}

int makeFiles(const QString& dir)
{
    if (!QDir().mkpath(dir))
        return 1;
    const QByteArray code = codeBytes(255 * 256);
    const QByteArray basic = basicBytes(40 * 1024);
    const int basicSectors = int((basic.size() + 255) / 256);
    ImageBuilder b(22);
    b.title("CLI BENCH");
    b.add({"code", 'C', 32768, uint16_t(code.size()), 255, 0, 1}).content(16 * 256, code);
    const int at = 16 + 255;
    b.add({"prog", 'B', uint16_t(basic.size()), uint16_t(basic.size()), uint8_t(basicSectors),
           uint8_t(at % 16), uint8_t(at / 16)})
        .content(int64_t(at) * 256, basic);
    b.finishDescriptor();
    const QString path = QDir(dir).filePath(QStringLiteral("bench.trd"));
    if (!b.save(path))
        return 1;
    std::printf("%s: code.C %d bytes, prog.B %d bytes\n", qPrintable(path), int(code.size()),
                int(basic.size()));
    return 0;
}

uint16_t crc16(const QByteArray& bytes)
{
    uint16_t crc = 0xFFFF;
    for (const char c : bytes) {
        crc ^= uint16_t(uint8_t(c) << 8);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

// A UDI track being written: bytes, and which are address marks.
struct PackedTrack {
    QByteArray bytes;
    QByteArray clocks;
    void put(const QByteArray& b, int marks = 0)
    {
        for (int k = 0; k < b.size(); ++k) {
            const qsizetype i = bytes.size();
            if (clocks.size() <= i / 8)
                clocks.append('\0');
            if (k < marks)
                clocks[i / 8] = char(clocks[i / 8] | (1 << (i % 8)));
            bytes.append(b[k]);
        }
    }
    // Three A1 marks, `mark`, `body` and their CRC.
    void field(uint8_t mark, const QByteArray& body)
    {
        QByteArray f = QByteArray::fromHex("a1a1a1") + char(mark) + body;
        const uint16_t crc = crc16(f);
        put(f + char(crc >> 8) + char(crc & 0xFF), 3);
    }
};

int makePackedUdi(const QString& path)
{
    constexpr int Cylinders = 255, Heads = 2, Length = 0xFFFF, ExtraHeader = 25 << 20;
    const QByteArray catalogue = ImageBuilder(22).title("PACKED").finishDescriptor().bytes();
    QByteArray out("UDI!");
    out += QByteArray(4, '\0');
    out += char(0);
    out += char(Cylinders - 1);
    out += char(Heads - 1);
    out += char(0);
    out += char(ExtraHeader & 0xFF);
    out += char((ExtraHeader >> 8) & 0xFF);
    out += char((ExtraHeader >> 16) & 0xFF);
    out += char(ExtraHeader >> 24);
    out += QByteArray(ExtraHeader, '\0');
    for (int c = 0; c < Cylinders; ++c)
        for (int h = 0; h < Heads; ++h) {
            PackedTrack t;
            if (c == 0 && h == 0)
                for (int r = 1; r <= 16; ++r) {
                    t.field(0xFE, QByteArray::fromHex("0000") + char(r) + char(1));
                    t.put(QByteArray(22, 0x4E) + QByteArray(12, '\0'));
                    t.field(0xFB, catalogue.mid((r - 1) * 256, 256));
                    t.put(QByteArray(24, 0x4E));
                }
            for (int r = 0; t.bytes.size() + 10 <= Length; ++r)
                t.field(0xFE, QByteArray() + char(c) + char(h) + char(r % 16 + 1) + char(1));
            t.put(QByteArray(Length - int(t.bytes.size()), 0x4E));
            out += char(0);
            out += char(Length & 0xFF);
            out += char(Length >> 8);
            out += t.bytes + t.clocks;
        }
    const uint32_t size = uint32_t(out.size());
    for (int k = 0; k < 4; ++k)
        out[4 + k] = char((size >> (8 * k)) & 0xFF);
    // The format's CRC-32: reflected, its register shifted as a signed number.
    uint32_t table[256];
    for (uint32_t b = 0; b < 256; ++b) {
        uint32_t x = b;
        for (int k = 0; k < 8; ++k)
            x = ((x >> 1) | (x & 0x80000000u)) ^ ((x & 1) ? 0xEDB88320u : 0u);
        table[b] = x;
    }
    uint32_t crc = 0xFFFFFFFF;
    for (const char c : out) {
        const uint32_t x = crc ^ 0xFFFFFFFFu ^ uint8_t(c);
        const uint32_t high = (x >> 8) | ((x & 0x80000000u) ? 0xFF000000u : 0u);
        crc = (high ^ table[x & 0xFF]) ^ 0xFFFFFFFFu;
    }
    for (int k = 0; k < 4; ++k)
        out += char((crc >> (8 * k)) & 0xFF);
    if (!saveBytes(path, out))
        return 1;
    std::printf("%s: %lld bytes\n", qPrintable(path), static_cast<long long>(out.size()));
    return 0;
}

QByteArray collectionImage(int index, QByteArray* badList)
{
    Random r{uint32_t(index)};
    ImageBuilder b(22);
    b.title("DISK " + std::to_string(index));
    if (index % 500 == 13)
        return b.byte(2275, 0x42).bytes(); // no TR-DOS disk type: unreadable

    const int files = index % 97 == 0 ? 128 : r.below(60);
    int at = 16;
    for (int k = 0; k < files && at < DiskSectors; ++k) {
        const int left = DiskSectors - at;
        const int room = std::max(1, left / std::max(1, files - k));
        const int sectors = std::min({255, left, 1 + r.below(std::min(255, 2 * room))});
        static const char types[] = {'B', 'C', 'C', 'D', '#'};
        EntrySpec e;
        e.name = "f" + std::to_string(index % 1000) + "_" + std::to_string(k);
        e.ext = types[r.below(5)];
        e.start = uint16_t(r.next());
        e.length = uint16_t(std::max(1, sectors * 256 - r.below(256)));
        e.sectors = uint8_t(sectors);
        // One in 20 disks has a file that starts inside the one before it.
        const int start = (index % 20 == 3 && k == files / 2 && at > 20) ? at - 3 : at;
        e.firstSector = uint8_t(start % 16);
        e.firstTrack = uint8_t(start / 16);
        e.deleted = r.below(10) == 0;
        b.add(e);
        b.byte(int64_t(start) * 256, uint8_t(k)); // something in every file's first sector
        at = start + sectors;
    }
    if (index % 20 != 7) // one in 20 keeps the descriptor of an empty disk
        b.finishDescriptor();
    if (index % 50 == 11) {
        *badList = "Bad sectors found by hand\n0A03\n1400140F\n" +
                   QByteArray::number(1 + r.below(150), 16).rightJustified(2, '0').toUpper() +
                   "00\n";
    }
    return b.bytes();
}

int makeCollection(const QString& dir, int count)
{
    int lists = 0;
    for (int i = 0; i < count; ++i) {
        const QString folder =
            QDir(dir).filePath(QStringLiteral("set%1").arg(i % 100, 2, 10, QLatin1Char('0')));
        if (i < 100 && !QDir().mkpath(folder))
            return 1;
        QByteArray bad;
        const QByteArray image = collectionImage(i, &bad);
        const QString base =
            QDir(folder).filePath(QStringLiteral("disk%1").arg(i, 5, 10, QLatin1Char('0')));
        if (!saveBytes(base + QStringLiteral(".trd"), image))
            return 1;
        if (!bad.isEmpty()) {
            ++lists;
            if (!saveBytes(base + QStringLiteral(".bslist"), bad))
                return 1;
        }
    }
    std::printf("%d images of 640 KiB and %d bad-sector lists in %s\n", count, lists,
                qPrintable(dir));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--make-files") == 0)
        return makeFiles(QString::fromLocal8Bit(argv[2]));
    if (argc >= 3 && std::strcmp(argv[1], "--make-packed-udi") == 0)
        return makePackedUdi(QString::fromLocal8Bit(argv[2]));
    if (argc >= 3 && std::strcmp(argv[1], "--make-collection") == 0)
        return makeCollection(QString::fromLocal8Bit(argv[2]),
                              argc > 3 ? std::max(1, std::atoi(argv[3])) : 10000);
    std::fprintf(
        stderr,
        "usage: %s --make-files DIR | --make-packed-udi FILE | --make-collection DIR [COUNT]\n",
        argv[0]);
    return 1;
}
