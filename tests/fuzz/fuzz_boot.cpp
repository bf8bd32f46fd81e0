// SPDX-License-Identifier: MIT
// Any bytes as a disk's boot loader: the LOAD statements read from it, the
// screen chosen for the disk's thumbnail, and the thumbnail itself.
// Input: one byte of thumbnail size (16 + 4 * (n % 64): the sizes above
// that only cost time), one byte
// whose bits drop catalogue entries, then the boot program's bytes.
#include "content/bootchain.h"
#include "content/bootloader.h"
#include "content/bootwording.h"
#include "content/thumbnail.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "quillvane.h"

namespace {

struct Entry {
    const char* name;
    char ext;
    uint16_t start;
    uint16_t length;
};

// Files a loader may name, each on its own sectors after the boot's.
const Entry kEntries[] = {
    {"screen  ", 'C', 16384, 6912}, {"pic     ", 'C', 0, 6912}, {"code    ", 'C', 32768, 100},
    {"levels  ", 'D', 0, 300},      {"menu    ", 'B', 50, 50},  {"s       ", 'C', 16384, 6913},
};

CHECK_ONLY void checkPicture(const Picture& p, int size)
{
    if (p.width < 1 || p.height < 1 || p.width > size || p.height > size ||
        p.pixels.size() != size_t(p.width) * size_t(p.height))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const StackDepthPin pin;
    if (size < 2)
        return 0;
    const int thumbnailSize = 16 + 4 * (data[0] % 64);
    const uint8_t dropped = data[1];
    const QByteArray program(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    for (const LoadStatement& s : loadStatements(program))
        if (s.line < 0 || s.line > 16383 || (s.start && (*s.start < 0 || *s.start > 65535)) ||
            (s.length && (*s.length < 0 || *s.length > 65535)) ||
            (s.kind != LoadKind::Code && (s.start || s.length)))
            std::abort();

    // A one-sided 40-track disk: the boot from track 1, then the others.
    DiskImage disk;
    disk.image.Sides = 1;
    disk.image.Cylinders = disk.image.NominalCylinders = 40;
    disk.data = QByteArray(40 * 16 * 256, '\0');
    disk.dataEnd = disk.data.size();
    TTRDFile boot;
    boot.Name = "boot    ";
    boot.Ext = 'B';
    boot.Length = boot.Start = uint16_t(std::min<qsizetype>(program.size(), 65535));
    boot.SectorCount = uint8_t(std::min<qsizetype>((program.size() + 255) / 256, 255));
    boot.FirstTrack = 1;
    disk.image.Files.push_back(boot);
    disk.data.replace(16 * 256, std::min<qsizetype>(program.size(), 255 * 256),
                      program.left(255 * 256));
    int64_t next = 16 + boot.SectorCount;
    for (size_t i = 0; i < std::size(kEntries); ++i) {
        if (dropped & (1u << i))
            continue;
        TTRDFile f;
        f.Name = kEntries[i].name;
        f.Ext = kEntries[i].ext;
        f.Start = kEntries[i].start;
        f.Length = kEntries[i].length;
        f.SectorCount = uint8_t((f.Length + 255) / 256);
        f.FirstTrack = uint8_t(next / 16);
        f.FirstSector = uint8_t(next % 16);
        next += f.SectorCount;
        disk.image.Files.push_back(f);
    }

    if (const std::optional<int> shown = loadingScreen(disk)) {
        if (*shown < 0 || size_t(*shown) >= disk.image.Files.size() ||
            disk.image.Files[size_t(*shown)].Ext != 'C')
            std::abort();
    }
    checkPicture(diskThumbnail(disk, thumbnailSize), thumbnailSize);

    // The chain it starts: every step in a program the chain ran, every file
    // it names on the disk, nothing both reached and listed as unreached.
    const BootChain chain = bootChain(disk);
    if (chain.start != std::optional<int>(0))
        std::abort();
    const auto inside = [&](int f) { return f >= 0 && size_t(f) < disk.image.Files.size(); };
    for (const BootStep& s : chain.steps) {
        if (!inside(s.program) || disk.image.Files[size_t(s.program)].Ext != 'B' ||
            (s.file && !inside(*s.file)))
            std::abort();
        for (int u : chain.unreached)
            if (s.file == u)
                std::abort();
        if (bootStepText(disk, s).isEmpty())
            std::abort();
    }
    // What the window and the disassembly take from it.
    for (size_t f = 0; f < disk.image.Files.size(); ++f) {
        const CodeEntry entry = codeEntryOf(chain, int(f));
        for (int address : entry.entries)
            if (address < 0 || address > 0xFFFF)
                std::abort();
        (void)slackText(disk, disk.image.Files[f]);
    }
    return 0;
}
