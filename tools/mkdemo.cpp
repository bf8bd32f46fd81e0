// Writes the demo image shipped in examples/: a double-sided 80-cylinder
// TR-DOS disk that shows every kind of sector the viewer colours, and the
// bad-sector list beside it. Run it again to regenerate both files:
//
//     mkdemo <folder>      writes <folder>/demo.trd and <folder>/demo.bslist

#include "imagebuilder.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

namespace {

// Live files one after another from track 1, a deleted one among them, and
// one file whose sectors overlap the one before it (a damaged catalogue).
const EntrySpec kEntries[] = {
    {"boot", 'B', 10, 1092, 5, 0, 1, false},       {"screen", 'C', 16384, 6912, 27, 5, 1, false},
    {"oldgame", 'B', 23760, 2560, 10, 0, 3, true}, {"music", 'C', 49152, 3072, 12, 10, 3, false},
    {"overlap", 'C', 32768, 1024, 4, 4, 4, false}, {"levels", 'D', 0, 9216, 36, 6, 4, false},
    {"empty", 'C', 0, 0, 0, 0, 0, false},
};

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
    int index = 0;
    for (const EntrySpec& e : kEntries) {
        disk.add(e);
        // Give each file some content so a hex viewer shows where it lies.
        const int first = e.firstTrack * 16 + e.firstSector;
        QByteArray sector(256, '\0');
        for (int k = 0; k < e.sectors; ++k) {
            for (int b = 0; b < 256; ++b)
                sector[b] = char(uint8_t(index * 16 + k + b));
            disk.content(int64_t(first + k) * 256, sector);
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
