// SPDX-License-Identifier: MIT
#pragma once
// How each physical track differs from what TR-DOS formats: 16 sectors of
// 256 bytes numbered 1 to 16, each once, read cleanly, their IDs naming the
// cylinder they lie on (C; H does not count, TR-DOS never compares it).
// The order they pass
// the head in does not count (loaders interleave them). A protected disk
// shows at a glance by how many of its tracks are something else.

#include "image/formats/physicaldisk.h"

#include <cstdint>
#include <vector>

namespace quillvane::image {

enum TrackOddity : uint16_t {
    OtherSizes = 1,      // a sector of another size than 256 bytes
    RecordOutside = 2,   // a sector numbered outside 1..16
    DuplicateRecord = 4, // a number given twice
    DeletedMark = 8,     // a sector written with the deleted data mark
    CrcError = 16,       // an ID or data CRC error
    NoDataField = 32,    // an ID without data
    MissingRecords = 64, // some of 1..16 not there
    NoSectors = 128,     // nothing a controller finds
    OtherCylinder = 256, // an ID (with a right CRC) naming another cylinder than the track's
};

struct TrackLayout {
    int cylinder = 0;
    int head = 0;
    int sectors = 0;
    uint16_t oddities = 0; // TrackOddity bits; 0 for a standard track
    // The size every sector has, when they all have one (-1 when they differ
    // or there are none): "5 x 1024-byte sectors".
    int commonSize = -1;

    bool isStandard() const { return oddities == 0; }
};

// Every track of the disk, cylinder by cylinder and head by head.
std::vector<TrackLayout> trackLayouts(const PhysicalDisk& disk);

// The non-standard tracks in a few words: how many of all, and the layout
// most of them share (sectors and size), when one does and it is not
// TR-DOS's own 16 x 256 (then something else makes them non-standard).
struct LayoutSummary {
    int tracks = 0;
    int nonStandard = 0;
    int commonSectors = 0; // 0: no layout shared by the most non-standard tracks
    int commonSize = 0;
    int otherCylinder = 0; // non-standard tracks with IDs naming other cylinders
};
LayoutSummary summarizeLayouts(const std::vector<TrackLayout>& layouts);

// What TR-DOS makes of one sector of a track, looking for records 1..16
// as PhysicalDisk::findRecord does: the first sector with the number whose
// ID reads cleanly and names the track's cylinder is the one it takes, and
// it gives data when it holds 256 bytes; every other sector goes unseen.
enum class SectorState : uint8_t {
    Readable,       // taken and read as its logical sector
    Deleted,        // taken and read; written with the deleted data mark
    DataCrcError,   // taken; its data arrive with a CRC error
    OtherSize,      // taken; not 256 bytes, so unreadable
    NoData,         // taken; an ID without data
    RecordOutside,  // numbered outside 1..16
    IdCrcError,     // its ID has a CRC error: the controller skips it
    OtherCylinder,  // its ID names another cylinder
    DuplicateRecord // an earlier sector of the track has the same number
};
constexpr int SectorStateCount = 9;

// Whether TR-DOS takes the sector as the one of its number (it then reads
// it as a logical sector unless it is of another size or has no data).
bool isTaken(SectorState state);
// Whether TR-DOS reads data from the sector as its logical sector.
bool givesLogicalSector(SectorState state);

// The state of every sector of a track, in on-disk order.
std::vector<SectorState> sectorStates(const PhysicalDisk& disk, int cylinder, int head);

} // namespace quillvane::image
