// SPDX-License-Identifier: MIT
#pragma once
// What the track window shows, made apart from its widgets (its words come
// from image/trackwording.h, shared with the command line): one row per
// physical track, cylinder by cylinder, with how it differs from what
// TR-DOS formats in words, and for one track its sectors in the order they
// pass the head, with their ID fields, what went wrong reading them and
// whether TR-DOS takes them for one of its 256-byte sectors.

#include "image/formats/physicaldisk.h"
#include "image/operations/tracklayout.h"
#include "words/trackwording.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace quillvane::words {

struct TrackRow {
    int cylinder = 0;
    int head = 0;
    int sectors = 0;
    bool standard = true;
    QString name;     // "Cyl 3 Head 1"
    QString oddities; // "5 × 1024-byte sectors, numbered outside 1–16"; empty when standard
};

struct SectorRow {
    int position = 0; // 0-based, in on-disk order
    image::SectorId id;
    uint8_t flags = 0; // image::SectorFlag bits
    int size = 0;      // 128 << N
    int held = 0;      // bytes the image holds of it
    QString flagText;  // "data CRC error, deleted"; empty for a clean sector
    image::SectorState state = image::SectorState::Readable; // what TR-DOS makes of it
    // The logical sector TR-DOS reads this one as (track * 16 + R - 1), or
    // -1 when it reads another one or none in its place.
    int64_t logicalSector = -1;
    // Why it is not read as a logical sector; empty when it is.
    QString notReadWhy;
};

class TrackTable
{
    Q_DECLARE_TR_FUNCTIONS(quillvane::app::TrackWindow)

  public:
    TrackTable() = default;
    explicit TrackTable(std::shared_ptr<const image::PhysicalDisk> disk);

    const image::PhysicalDisk* disk() const { return m_disk.get(); }
    const std::shared_ptr<const image::PhysicalDisk>& sharedDisk() const { return m_disk; }
    const std::vector<TrackRow>& tracks() const { return m_tracks; }
    const image::LayoutSummary& summary() const { return m_summary; }
    // The row of a track, or -1 when the disk has no such track.
    int rowOf(int cylinder, int head) const;

    // The sectors of track `row`, in on-disk order (none for a row outside).
    std::vector<SectorRow> sectors(int row) const;
    // What the image holds of sector `position` of track `row`.
    QByteArray sectorBytes(int row, int position) const;

    // The track logical sector `index` lies on, as the TR-DOS view reads
    // it: logical track index / 16 is cylinder track / heads, head track %
    // heads. A logical track past the physical disk (a descriptor that
    // claims more than the image holds) gives the nearest track there is;
    // -1 for a disk without tracks or a negative index.
    int rowOfLogicalSector(int64_t index) const;

  private:
    std::shared_ptr<const image::PhysicalDisk> m_disk;
    std::vector<TrackRow> m_tracks;
    image::LayoutSummary m_summary;
};

// Why TR-DOS reads nothing from a sector in `state` (its ID `id`): "not
// 256 bytes: unreadable". Empty for a sector it reads.
QString notReadText(image::SectorState state, const image::SectorId& id);

// "Cyl 3 Head 1".
QString trackName(int cylinder, int head);

// The same as one fact of the disk information window: "140 of 158
// non-standard: 5 × 1024-byte sectors", or "all standard".
QString layoutFactText(const image::LayoutSummary& summary);

} // namespace quillvane::words
