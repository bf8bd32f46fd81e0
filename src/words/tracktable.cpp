// SPDX-License-Identifier: MIT
#include "words/tracktable.h"

#include <QStringList>

#include <algorithm>
#include <set>

namespace quillvane::words {
using namespace quillvane::image;

namespace {

constexpr int LogicalSectors = PhysicalDisk::IdealSectors;

} // namespace

QString notReadText(SectorState state, const SectorId& id)
{
    switch (state) {
    case SectorState::Readable:
    case SectorState::Deleted:
    case SectorState::DataCrcError: return {};
    case SectorState::OtherSize: return TrackTable::tr("not 256 bytes: unreadable");
    case SectorState::NoData: return TrackTable::tr("no data to read");
    case SectorState::RecordOutside: return TrackTable::tr("numbered outside 1–16");
    case SectorState::IdCrcError: return TrackTable::tr("its ID has a CRC error: skipped");
    case SectorState::OtherCylinder: return idCylinderText(id.cylinder);
    case SectorState::DuplicateRecord:
        return TrackTable::tr("an earlier sector has the same number");
    }
    return {};
}

QString trackName(int cylinder, int head)
{
    return TrackTable::tr("Cyl %1 Head %2").arg(cylinder).arg(head);
}

QString layoutFactText(const LayoutSummary& summary)
{
    if (summary.tracks == 0)
        return TrackTable::tr("none");
    if (summary.nonStandard == 0)
        return TrackTable::tr("all standard");
    QString text =
        TrackTable::tr("%1 of %2 non-standard").arg(summary.nonStandard).arg(summary.tracks);
    if (summary.commonSectors > 0)
        text = TrackTable::tr("%1: %2").arg(
            text, sectorsOfSizeText(summary.commonSectors, summary.commonSize));
    else if (summary.otherCylinder * 2 > summary.nonStandard)
        text = TrackTable::tr("%1: %2").arg(text, otherCylindersText());
    return text;
}

TrackTable::TrackTable(std::shared_ptr<const PhysicalDisk> disk) : m_disk(std::move(disk))
{
    if (!m_disk)
        return;
    const std::vector<TrackLayout> layouts = trackLayouts(*m_disk);
    m_summary = summarizeLayouts(layouts);
    m_tracks.reserve(layouts.size());
    for (const TrackLayout& layout : layouts) {
        TrackRow row;
        row.cylinder = layout.cylinder;
        row.head = layout.head;
        row.sectors = layout.sectors;
        row.standard = layout.isStandard();
        row.name = trackName(layout.cylinder, layout.head);
        row.oddities = oddityText(*m_disk, layout);
        m_tracks.push_back(row);
    }
}

int TrackTable::rowOf(int cylinder, int head) const
{
    if (!m_disk || cylinder < 0 || cylinder >= m_disk->cylinders() || head < 0 ||
        head >= m_disk->heads())
        return -1;
    return cylinder * m_disk->heads() + head;
}

int TrackTable::rowOfLogicalSector(int64_t index) const
{
    if (!m_disk || index < 0 || m_tracks.empty())
        return -1;
    const int heads = m_disk->heads();
    const int64_t track = index / LogicalSectors;
    const int cylinder = int(std::min<int64_t>(track / heads, m_disk->cylinders() - 1));
    return rowOf(cylinder, int(track % heads));
}

std::vector<SectorRow> TrackTable::sectors(int row) const
{
    std::vector<SectorRow> out;
    if (!m_disk || row < 0 || size_t(row) >= m_tracks.size())
        return out;
    const TrackRow& track = m_tracks[size_t(row)];
    const int64_t logicalTrack = int64_t(track.cylinder) * m_disk->heads() + track.head;
    const std::vector<SectorState> states = sectorStates(*m_disk, track.cylinder, track.head);
    out.reserve(size_t(track.sectors));
    for (int k = 0; k < track.sectors; ++k) {
        const SectorView s = m_disk->sector(track.cylinder, track.head, k);
        SectorRow r;
        r.position = k;
        r.id = s.id;
        r.flags = s.flags;
        r.size = s.id.size();
        r.held = int(s.bytes.size());
        r.flagText = sectorFlagText(s.flags);
        r.state = states[size_t(k)];
        if (givesLogicalSector(r.state))
            r.logicalSector = logicalTrack * LogicalSectors + s.id.record - 1;
        else
            r.notReadWhy = notReadText(r.state, s.id);
        out.push_back(r);
    }
    return out;
}

QByteArray TrackTable::sectorBytes(int row, int position) const
{
    if (!m_disk || row < 0 || size_t(row) >= m_tracks.size())
        return {};
    const TrackRow& track = m_tracks[size_t(row)];
    return m_disk->sector(track.cylinder, track.head, position).bytes.toByteArray();
}

} // namespace quillvane::words
