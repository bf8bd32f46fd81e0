// SPDX-License-Identifier: MIT
#include "trdimage.h"

#include "diskimage.h"

#include <algorithm>

namespace {

int diskGeometry(uint8_t type, int32_t& sides, int32_t& cylinders)
{
    switch (type) {
    case 22:
        sides = 2;
        cylinders = 80;
        return 1;
    case 23:
        sides = 2;
        cylinders = 40;
        return 1;
    case 24:
        sides = 1;
        cylinders = 80;
        return 1;
    case 25:
        sides = 1;
        cylinders = 40;
        return 1;
    default: return 0;
    }
}

char printableOrQuestion(uint8_t b)
{
    return (b < 32 || b > 127) ? '?' : char(b);
}

} // namespace

ReadResult parseImage(const uint8_t* head, size_t headSize, uint64_t fileSize, TTRDImage& image)
{
    using namespace trd;
    if (fileSize < uint64_t(HeaderSize))
        return ReadResult::failure(MessageId::errormsgifts);
    // The caller hands over the first 4096 bytes; anything less means the
    // file changed under it, and nothing past the buffer may be touched.
    if (!head || headSize < size_t(HeaderSize))
        return ReadResult::failure(MessageId::errormsgfbusy);

    if (head[DescriptorOffset] != 0)
        return ReadResult::failure(MessageId::errormsgntrd);
    if (head[TrdosIdOffset] != 16)
        return ReadResult::failure(MessageId::errormsgntrd);

    int32_t sides = 0, nominal = 0;
    if (!diskGeometry(head[DiskTypeOffset], sides, nominal))
        return ReadResult::failure(MessageId::errormsgwdf);

    // 64-bit division; a partial cylinder at the end is not counted, and a
    // short file still gets the nominal geometry.
    const uint64_t fullCylinders = fileSize / (uint64_t(sides) * TrackSize);
    const uint64_t cylinders = std::max<uint64_t>(fullCylinders, uint64_t(nominal));
    if (cylinders * uint64_t(sides) > uint64_t(MaxMappedTracks))
        return ReadResult::failure(MessageId::ImageTooLarge);

    TTRDImage next;
    next.Sides = sides;
    next.NominalCylinders = nominal;
    next.Cylinders = int32_t(cylinders);

    // TR-DOS keeps at most 128 records; a larger count (a damaged
    // descriptor) would list the descriptor and the sectors after it as
    // files. The disk check reports such a count.
    const int count = std::min<int>(head[FileCountOffset], CatalogueSlots);
    next.Files.resize(size_t(count));

    next.Title.assign(TitleLength, ' ');
    for (int k = 0; k < TitleLength; ++k) {
        const uint8_t b = head[TitleOffset + k];
        if (b < 32 || b > 127)
            break;
        next.Title[size_t(k)] = char(b);
    }

    for (int i = 0; i < count; ++i) {
        const uint8_t* e = head + i * EntrySize;
        TTRDFile& f = next.Files[size_t(i)];
        f.Deleted = e[0] == 1;
        f.Name.assign(NameLength, ' ');
        for (int j = 0; j < NameLength; ++j)
            f.Name[size_t(j)] = printableOrQuestion(e[j]);
        f.Ext = char(e[8]);
        f.Start = uint16_t(e[9] | (e[10] << 8));
        f.Length = uint16_t(e[11] | (e[12] << 8));
        f.SectorCount = e[13];
        f.FirstSector = e[14];
        f.FirstTrack = e[15];
    }

    image = std::move(next);
    return ReadResult::success();
}

// The archive forms are recognised first. A .trd is read no further than
// its catalogue track here, so opening one stays a single 4 KiB read
// however large the file.
ReadResult ReadImage(const QString& path, TTRDImage& image)
{
    DiskImage disk;
    const ReadResult r = readDiskImage(path, disk, ReadScope::Catalogue);
    if (r.ok())
        image = std::move(disk.image);
    return r;
}
