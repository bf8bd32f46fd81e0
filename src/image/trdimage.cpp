#include "trdimage.h"

#include "fileaccess.h"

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

    const int count = head[FileCountOffset];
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

ReadResult ReadImage(const QString& path, TTRDImage& image)
{
    ReadOnlyFile file;
    switch (file.open(path)) {
    case OpenStatus::NotFound: return ReadResult::failure(MessageId::errormsgfnf);
    case OpenStatus::Busy: return ReadResult::failure(MessageId::errormsgfbusy);
    case OpenStatus::Opened: break;
    }
    const uint64_t size = file.size();
    if (size < uint64_t(trd::HeaderSize))
        return ReadResult::failure(MessageId::errormsgifts);

    uint8_t head[trd::HeaderSize];
    if (!file.readAt(0, head, sizeof head))
        return ReadResult::failure(MessageId::errormsgfbusy);
    return parseImage(head, sizeof head, size, image);
    // `file` closes on every path as it goes out of scope.
}
