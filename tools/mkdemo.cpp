// SPDX-License-Identifier: MIT
// Writes the demo image shipped in examples/: a double-sided 80-cylinder
// TR-DOS disk that shows every kind of sector the viewer colours, files worth
// looking into (a BASIC loader, a screen, an older deleted program, text),
// and the bad-sector list beside it. Run it again to regenerate both files:
//
//     mkdemo <folder>      writes <folder>/demo.trd and <folder>/demo.bslist

#include "imagebuilder.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace {

// Live files one after another from track 1, a deleted one among them, and
// one file whose sectors overlap the one before it (a damaged catalogue).
// The BASIC files' Start and Length words are filled in from their programs.
EntrySpec kEntries[] = {
    {"boot", 'B', 0, 0, 5, 0, 1, false},           {"screen", 'C', 16384, 6912, 27, 5, 1, false},
    {"oldgame", 'B', 0, 0, 10, 0, 3, true},        {"music", 'C', 49152, 3072, 12, 10, 3, false},
    {"overlap", 'C', 32768, 1024, 4, 4, 4, false}, {"levels", 'D', 0, 9216, 36, 6, 4, false},
    {"empty", 'C', 0, 0, 0, 0, 0, false},
};

QByteArray tokens(std::initializer_list<int> bytes)
{
    QByteArray b;
    for (int v : bytes)
        b += char(v);
    return b;
}

// 10 BORDER 1: PAPER 1: INK 7: CLS
// 20 PRINT AT 10,8;"Quillvane demo"
// 30 RANDOMIZE USR 15619: REM : LOAD "screen"CODE
// 40 PAUSE 0
QByteArray bootProgram()
{
    return basicLine(10, tokens({0xE7}) + basicNumber(1) + ":" + tokens({0xDA}) + basicNumber(1) +
                             ":" + tokens({0xD9}) + basicNumber(7) + ":" + tokens({0xFB})) +
           basicLine(20, tokens({0xF5, 0xAC}) + basicNumber(10) + "," + basicNumber(8) +
                             ";\"Quillvane demo\"") +
           basicLine(30, tokens({0xF9, 0xC0}) + basicNumber(15619) + ":" + tokens({0xEA}) + ":" +
                             tokens({0xEF}) + "\"screen\"" + tokens({0xAF})) +
           basicLine(40, tokens({0xF2}) + basicNumber(0));
}

// The older version the user erased: 10 REM old version, 20 GO TO 10.
QByteArray oldProgram()
{
    return basicLine(10, tokens({0xEA}) + "old version") +
           basicLine(20, tokens({0xEC}) + basicNumber(10));
}

// A screen: eight colour bands of diagonal stripes, bright on every other
// band, and one flashing row of attributes.
QByteArray demoScreen()
{
    QByteArray screen(6912, '\0');
    for (int y = 0; y < 192; ++y)
        for (int column = 0; column < 32; ++column) {
            // The bitmap's thirds, character rows and pixel lines interleave.
            const int at = ((y & 0xC0) << 5) | ((y & 0x07) << 8) | ((y & 0x38) << 2) | column;
            screen[at] = char(uint8_t(0x0F << ((y + column) % 4)) | 0x81);
        }
    for (int row = 0; row < 24; ++row)
        for (int column = 0; column < 32; ++column) {
            const int band = column / 4;
            const bool bright = (row / 3) % 2 == 1;
            const bool flash = row == 12;
            screen[6144 + row * 32 + column] =
                char((flash ? 0x80 : 0) | (bright ? 0x40 : 0) | ((7 - band) << 3) | band);
        }
    return screen;
}

// The levels file is plain text with CR LF line ends.
QByteArray levelsText()
{
    QByteArray text;
    for (int level = 1; level <= 40; ++level)
        text += "LEVEL " + QByteArray::number(level) + ": rooms " +
                QByteArray::number(level * 3 % 17 + 4) + ", keys " + QByteArray::number(level % 5) +
                "\r\n";
    return text;
}

const char* const kBadList =
    "This line is a note: only lines of 4 or 8 characters name sectors.\r\n"
    "0A03\r\n"     // one sector: track 0A, sector 03
    "1400140F\r\n" // a whole track, 14:00 to 14:0F
    "0500\r\n"     // a sector of the file \"levels\"
    "\r\n"
    "2E0F2F01\r\n"; // a range across a track end

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    ImageBuilder disk(22); // 80 cylinders, 2 sides
    const QByteArray boot = bootProgram(), old = oldProgram();
    // BASIC: Start is the program with its variables (none here), Length the
    // program alone.
    kEntries[0].start = kEntries[0].length = uint16_t(boot.size());
    kEntries[2].start = kEntries[2].length = uint16_t(old.size());
    const QByteArray contents[] = {
        trdosBasicFile(boot, 10), demoScreen(), trdosBasicFile(old, 10), {}, {}, levelsText(), {}};
    int index = 0;
    for (const EntrySpec& e : kEntries) {
        disk.add(e);
        const int first = e.firstTrack * 16 + e.firstSector;
        if (!contents[index].isEmpty()) {
            disk.content(int64_t(first) * 256, contents[index]);
        } else {
            // Some recognisable bytes, so the hex view shows where a file lies.
            QByteArray sector(256, '\0');
            for (int k = 0; k < e.sectors; ++k) {
                for (int b = 0; b < 256; ++b)
                    sector[b] = char(uint8_t(index * 16 + k + b));
                disk.content(int64_t(first + k) * 256, sector);
            }
        }
        ++index;
    }
    disk.title("QUILLVANE").finishDescriptor();

    if (!disk.save(folder + QStringLiteral("/demo.trd")) ||
        !saveBytes(folder + QStringLiteral("/demo.bslist"), QByteArray(kBadList))) {
        std::fprintf(stderr, "cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
