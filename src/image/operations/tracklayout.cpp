// SPDX-License-Identifier: MIT
#include "image/operations/tracklayout.h"

#include <map>
#include <utility>

namespace quillvane::image {

namespace {

TrackLayout layoutOf(const PhysicalDisk& disk, int cylinder, int head)
{
    TrackLayout t;
    t.cylinder = cylinder;
    t.head = head;
    t.sectors = disk.sectorCount(cylinder, head);
    if (t.sectors == 0) {
        t.oddities = NoSectors | MissingRecords;
        return t;
    }
    uint32_t seen = 0; // bit r - 1 for record r of 1..16
    for (int k = 0; k < t.sectors; ++k) {
        const SectorView s = disk.sector(cylinder, head, k);
        const int size = s.id.size();
        t.commonSize = k == 0 ? size : (t.commonSize == size ? size : -1);
        if (s.id.sizeCode != 1)
            t.oddities |= OtherSizes;
        if (s.flags & DeletedData)
            t.oddities |= DeletedMark;
        if (s.flags & (IdCrcError | DataCrcError))
            t.oddities |= CrcError;
        if (s.flags & NoData)
            t.oddities |= NoDataField;
        // A controller compares C with the cylinder it stepped to (its
        // 8-bit track register); an ID with a CRC error is a CRC error.
        if (s.id.cylinder != uint8_t(cylinder) && !(s.flags & IdCrcError))
            t.oddities |= OtherCylinder;
        const int r = s.id.record;
        if (r < 1 || r > PhysicalDisk::IdealSectors) {
            t.oddities |= RecordOutside;
            continue;
        }
        const uint32_t bit = 1u << (r - 1);
        if (seen & bit)
            t.oddities |= DuplicateRecord;
        seen |= bit;
    }
    if (seen != 0xFFFF)
        t.oddities |= MissingRecords;
    return t;
}

} // namespace

std::vector<TrackLayout> trackLayouts(const PhysicalDisk& disk)
{
    std::vector<TrackLayout> out;
    out.reserve(size_t(disk.cylinders()) * size_t(disk.heads()));
    for (int c = 0; c < disk.cylinders(); ++c)
        for (int h = 0; h < disk.heads(); ++h) {
            if (disk.isIdeal()) {
                // The TR-DOS layout by construction; where a short file
                // ends is the data's business, not the layout's.
                TrackLayout t;
                t.cylinder = c;
                t.head = h;
                t.sectors = PhysicalDisk::IdealSectors;
                t.commonSize = PhysicalDisk::IdealSectorSize;
                out.push_back(t);
                continue;
            }
            out.push_back(layoutOf(disk, c, h));
        }
    return out;
}

LayoutSummary summarizeLayouts(const std::vector<TrackLayout>& layouts)
{
    LayoutSummary s;
    s.tracks = int(layouts.size());
    std::map<std::pair<int, int>, int> shapes; // (sectors, size) -> tracks
    for (const TrackLayout& t : layouts) {
        if (t.isStandard())
            continue;
        ++s.nonStandard;
        if (t.oddities & OtherCylinder)
            ++s.otherCylinder;
        if (t.sectors > 0 && t.commonSize > 0)
            ++shapes[{t.sectors, t.commonSize}];
    }
    int best = 0;
    for (const auto& [shape, count] : shapes)
        if (count > best) {
            best = count;
            s.commonSectors = shape.first;
            s.commonSize = shape.second;
        }
    // A layout only names the non-standard tracks when most of them share it,
    // and TR-DOS's own says nothing of why they are non-standard.
    if (best * 2 <= s.nonStandard || (s.commonSectors == PhysicalDisk::IdealSectors &&
                                      s.commonSize == PhysicalDisk::IdealSectorSize))
        s.commonSectors = s.commonSize = 0;
    return s;
}

bool isTaken(SectorState state)
{
    return state <= SectorState::NoData;
}

bool givesLogicalSector(SectorState state)
{
    return state <= SectorState::DataCrcError;
}

std::vector<SectorState> sectorStates(const PhysicalDisk& disk, int cylinder, int head)
{
    const int count = disk.sectorCount(cylinder, head);
    std::vector<SectorState> out;
    out.reserve(size_t(count));
    uint32_t found = 0; // bit r - 1: a controller looking for record r stops before here
    for (int k = 0; k < count; ++k) {
        const SectorView s = disk.sector(cylinder, head, k);
        const int r = s.id.record;
        SectorState state = SectorState::Readable;
        if (r < 1 || r > PhysicalDisk::IdealSectors) {
            state = SectorState::RecordOutside;
        } else if (s.flags & IdCrcError) {
            state = SectorState::IdCrcError;
        } else if (s.id.cylinder != uint8_t(cylinder)) {
            state = SectorState::OtherCylinder;
        } else if (found & (1u << (r - 1))) {
            state = SectorState::DuplicateRecord;
        } else {
            found |= 1u << (r - 1);
            if (s.id.sizeCode != 1)
                state = SectorState::OtherSize;
            else if (s.flags & NoData)
                state = SectorState::NoData;
            else if (s.flags & DataCrcError)
                state = SectorState::DataCrcError;
            else if (s.flags & DeletedData)
                state = SectorState::Deleted;
        }
        out.push_back(state);
    }
    return out;
}

} // namespace quillvane::image
