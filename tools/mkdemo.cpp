// Writes the demo image shipped in examples/: a double-sided 80-cylinder
// TR-DOS disk that shows every kind of sector the viewer colours, and the
// bad-sector list beside it. Run it again to regenerate both files:
//
//     mkdemo <folder>      writes <folder>/demo.trd and <folder>/demo.bslist

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string name;
    char ext;
    uint16_t start, length;
    int sectors, sector, track;
    bool deleted;
};

// Live files one after another from track 1, a deleted one among them, and
// one file whose sectors overlap the one before it (a damaged catalogue).
const Entry kEntries[] = {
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

void put16(std::vector<uint8_t>& d, size_t at, uint16_t v)
{
    d[at] = uint8_t(v & 0xFF);
    d[at + 1] = uint8_t(v >> 8);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const int sides = 2, cylinders = 80;
    std::vector<uint8_t> disk(size_t(sides) * cylinders * 4096, 0);

    int count = 0, deleted = 0, lastTrack = 1, lastSector = 0;
    for (const Entry& e : kEntries) {
        const size_t at = size_t(count) * 16;
        for (size_t j = 0; j < 8; ++j)
            disk[at + j] = uint8_t(j < e.name.size() ? e.name[j] : ' ');
        if (e.deleted) {
            disk[at] = 1;
            ++deleted;
        }
        disk[at + 8] = uint8_t(e.ext);
        put16(disk, at + 9, e.start);
        put16(disk, at + 11, e.length);
        disk[at + 13] = uint8_t(e.sectors);
        disk[at + 14] = uint8_t(e.sector);
        disk[at + 15] = uint8_t(e.track);
        // Give each file some content so a hex viewer shows where it lies.
        const int first = e.track * 16 + e.sector;
        for (int k = 0; k < e.sectors; ++k)
            for (int b = 0; b < 256; ++b)
                disk[size_t(first + k) * 256 + size_t(b)] = uint8_t(count * 16 + k + b);
        const int end = first + e.sectors;
        if (end > lastTrack * 16 + lastSector) {
            lastTrack = end / 16;
            lastSector = end % 16;
        }
        ++count;
    }

    // Disk descriptor, logical track 0 sector 8.
    const size_t d = 2048;
    disk[d + 0xE1] = uint8_t(lastSector); // first free sector
    disk[d + 0xE2] = uint8_t(lastTrack);  // first free track
    disk[d + 0xE3] = 22;                  // 80 cylinders, 2 sides
    disk[d + 0xE4] = uint8_t(count);
    put16(disk, d + 0xE5, uint16_t(sides * cylinders * 16 - (lastTrack * 16 + lastSector)));
    disk[d + 0xE7] = 16; // TR-DOS identification
    disk[d + 0xF4] = uint8_t(deleted);
    const std::string title = "QUILLVANE";
    for (size_t k = 0; k < title.size(); ++k)
        disk[d + 0xF5 + k] = uint8_t(title[k]);

    std::ofstream trd(folder + "/demo.trd", std::ios::binary | std::ios::trunc);
    trd.write(reinterpret_cast<const char*>(disk.data()), std::streamsize(disk.size()));
    std::ofstream list(folder + "/demo.bslist", std::ios::binary | std::ios::trunc);
    list << kBadList;
    if (!trd || !list) {
        std::fprintf(stderr, "cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
