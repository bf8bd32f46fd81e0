#include "sclarchive.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr char kSignature[] = "SINCLAIR";
constexpr int kSectorCountInHeader = 13;

// The disk an archive is copied onto: type 22, 80 cylinders, two sides.
constexpr uint8_t kDiskType = 22;
constexpr int kSides = 2;
constexpr int kNominalCylinders = 80;
constexpr int kSectorsPerCylinder = kSides * trd::SectorsPerTrack;
constexpr int64_t kFirstFileSector = trd::SectorsPerTrack; // logical track 1, sector 0
constexpr int64_t kFreeOnEmptyDisk =
    int64_t(kNominalCylinders) * kSectorsPerCylinder - kFirstFileSector; // 2544

// FORMAT leaves nine blanks in the descriptor between the TR-DOS id and the
// deleted-file count (bytes 234..242 of sector 8); real disks carry them.
constexpr int kFormatBlanksOffset = 2282;
constexpr int kFormatBlanksLength = 9;

uint32_t byteSum(const uint8_t* bytes, size_t size)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < size; ++i)
        sum += bytes[i];
    return sum;
}

uint32_t littleEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// The (sector, track) bytes naming absolute sector `index`. Up to track 255
// the sector is index % 16; past that the track stays 255 and the sector
// byte carries the rest, which is how far an entry can reach.
void namePosition(int64_t index, uint8_t& sector, uint8_t& track)
{
    const int64_t t = std::min<int64_t>(index / trd::SectorsPerTrack, 255);
    track = uint8_t(t);
    sector = uint8_t(std::min<int64_t>(index - t * trd::SectorsPerTrack, 255));
}

} // namespace

bool hasSclSignature(const uint8_t* bytes, size_t size)
{
    return bytes && size >= size_t(scl::SignatureSize) &&
           std::memcmp(bytes, kSignature, scl::SignatureSize) == 0;
}

uint64_t sclArchiveExtent(const uint8_t* bytes, size_t size)
{
    using namespace scl;
    if (size <= size_t(CountOffset))
        return FirstHeaderOffset;
    const int count = bytes[CountOffset];
    const uint64_t headersEnd = uint64_t(FirstHeaderOffset) + uint64_t(count) * HeaderSize;
    if (size < headersEnd)
        return headersEnd;
    uint64_t sectors = 0;
    for (int i = 0; i < count; ++i)
        sectors += bytes[FirstHeaderOffset + i * HeaderSize + kSectorCountInHeader];
    return headersEnd + sectors * trd::SectorSize + ChecksumSize;
}

ReadResult parseSclArchive(const uint8_t* bytes, size_t size, DiskImage& disk)
{
    using namespace scl;
    if (!hasSclSignature(bytes, size) || size <= size_t(CountOffset))
        return ReadResult::failure(MessageId::DamagedArchive);
    const int count = bytes[CountOffset];
    const size_t headersEnd = size_t(FirstHeaderOffset) + size_t(count) * HeaderSize;
    if (size < headersEnd)
        return ReadResult::failure(MessageId::DamagedArchive);
    const uint8_t* headers = bytes + FirstHeaderOffset;
    size_t sectors = 0;
    for (int i = 0; i < count; ++i)
        sectors += headers[i * HeaderSize + kSectorCountInHeader];
    const size_t dataEnd = headersEnd + sectors * trd::SectorSize;
    if (size < dataEnd)
        return ReadResult::failure(MessageId::DamagedArchive);

    DiskImage next;
    const ReadResult r = layOutArchive(headers, count, bytes + headersEnd, next);
    if (!r.ok())
        return r;
    // Archives made by hand or cut after the data are common; their files
    // are still all there, so they open with the mismatch noted.
    next.checksumMismatch =
        size < dataEnd + ChecksumSize || littleEndian32(bytes + dataEnd) != byteSum(bytes, dataEnd);
    next.format = ImageFormat::Scl;
    next.fileSize = size;
    disk = std::move(next);
    return ReadResult::success();
}

// What happens past 128 files: TR-DOS's catalogue has room for 128 entries
// in sectors 0..7, and the reader, like TR-DOS, takes entry i from byte
// i * 16 of track 0 for every i below the descriptor's file count. Entries
// 128 and on are therefore written where such a reader finds them, into
// sector 8 and beyond, and the descriptor is written after them: its first
// byte (0) and bytes 225..255 win where they meet. Entry 128 then reads
// with a first name byte of 0, entries 142 and 143 mostly as descriptor
// bytes, while entries 129..141 and 144..254 read as the archive has them.
// Their data lies where the layout put it either way.
ReadResult layOutArchive(const uint8_t* headers, int count, const uint8_t* data, DiskImage& disk)
{
    using namespace trd;
    std::vector<int64_t> first(size_t(count > 0 ? count : 0));
    int64_t next = kFirstFileSector;
    for (int i = 0; i < count; ++i) {
        if (next > scl::LastNamedSector)
            return ReadResult::failure(MessageId::ImageTooLarge);
        first[size_t(i)] = next;
        next += headers[i * scl::HeaderSize + kSectorCountInHeader];
    }
    const int64_t used = next - kFirstFileSector;
    // Nothing is cut: files beyond the nominal disk get more cylinders.
    const int64_t cylinders = std::max<int64_t>(
        kNominalCylinders, (next + kSectorsPerCylinder - 1) / kSectorsPerCylinder);

    QByteArray bytes(qsizetype(cylinders * kSectorsPerCylinder * SectorSize), '\0');
    auto* d = reinterpret_cast<uint8_t*>(bytes.data());

    for (int i = 0; i < count; ++i) {
        uint8_t* entry = d + i * EntrySize;
        std::memcpy(entry, headers + i * scl::HeaderSize, scl::HeaderSize);
        namePosition(first[size_t(i)], entry[14], entry[15]);
    }

    d[DescriptorOffset] = 0;
    namePosition(next, d[FirstFreeSectorOffset], d[FirstFreeTrackOffset]);
    d[DiskTypeOffset] = kDiskType;
    d[FileCountOffset] = uint8_t(count);
    const int64_t freeSectors = std::max<int64_t>(kFreeOnEmptyDisk - used, 0);
    d[FreeSectorsOffset] = uint8_t(freeSectors & 0xFF);
    d[FreeSectorsOffset + 1] = uint8_t(freeSectors >> 8);
    d[TrdosIdOffset] = 16;
    d[TrdosIdOffset + 1] = 0;
    d[TrdosIdOffset + 2] = 0;
    std::memset(d + kFormatBlanksOffset, ' ', kFormatBlanksLength);
    d[DeletedCountOffset - 1] = 0;
    d[DeletedCountOffset] = 0;
    std::memset(d + TitleOffset, ' ', TitleLength);

    if (used > 0)
        std::memcpy(d + kFirstFileSector * SectorSize, data, size_t(used) * SectorSize);

    // The catalogue comes from the same parsing as any .trd, so an archive
    // and the disk written from it list exactly the same entries.
    TTRDImage image;
    const ReadResult r = parseImage(d, size_t(trd::HeaderSize), uint64_t(bytes.size()), image);
    if (!r.ok())
        return r;
    disk.image = std::move(image);
    disk.data = std::move(bytes);
    return ReadResult::success();
}
