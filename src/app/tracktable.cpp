// SPDX-License-Identifier: MIT
#include "app/tracktable.h"

#include <QStringList>

#include <algorithm>
#include <set>

namespace quillvane::app {
using namespace quillvane::image;

namespace {

constexpr int LogicalSectors = PhysicalDisk::IdealSectors;

bool isLogicalRecord(int r)
{
    return r >= 1 && r <= LogicalSectors;
}

// "4, 11–16": numbers in runs, so a track missing most of its sectors
// still reads in a few characters.
QString runsText(const std::vector<int>& numbers)
{
    QStringList parts;
    for (size_t i = 0; i < numbers.size();) {
        size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        parts << (j - i >= 2 ? QStringLiteral("%1–%2").arg(numbers[i]).arg(numbers[j])
                             : QString::number(numbers[i]));
        if (j - i == 1)
            parts << QString::number(numbers[j]);
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

QString sectorsOfSizeText(int count, int size)
{
    return TrackTable::tr("%n × %1-byte sector(s)", nullptr, count).arg(size);
}

} // namespace

QString trackName(int cylinder, int head)
{
    return TrackTable::tr("Cyl %1 Head %2").arg(cylinder).arg(head);
}

QString sectorFlagText(uint8_t flags)
{
    QStringList words;
    if (flags & IdCrcError)
        words << TrackTable::tr("ID CRC error");
    if (flags & DataCrcError)
        words << TrackTable::tr("data CRC error");
    if (flags & DeletedData)
        words << TrackTable::tr("deleted");
    if (flags & NoData)
        words << TrackTable::tr("no data");
    return words.join(QStringLiteral(", "));
}

QString oddityText(const PhysicalDisk& disk, const TrackLayout& layout)
{
    if (layout.isStandard())
        return {};
    if (layout.oddities & NoSectors)
        return TrackTable::tr("no sectors");

    int idCrc = 0, dataCrc = 0, deleted = 0, noData = 0;
    std::set<int> sizes;
    std::set<int> present; // of 1..16
    for (int k = 0; k < layout.sectors; ++k) {
        const SectorView s = disk.sector(layout.cylinder, layout.head, k);
        sizes.insert(s.id.size());
        if (isLogicalRecord(s.id.record))
            present.insert(s.id.record);
        idCrc += (s.flags & IdCrcError) ? 1 : 0;
        dataCrc += (s.flags & DataCrcError) ? 1 : 0;
        deleted += (s.flags & DeletedData) ? 1 : 0;
        noData += (s.flags & NoData) ? 1 : 0;
    }

    QStringList words;
    if (layout.oddities & OtherSizes) {
        if (layout.commonSize > 0) {
            words << sectorsOfSizeText(layout.sectors, layout.commonSize);
        } else {
            QStringList list;
            for (int size : sizes)
                list << QString::number(size);
            words << TrackTable::tr("sectors of mixed sizes (%1 bytes)")
                         .arg(list.join(QStringLiteral(", ")));
        }
    }
    if (layout.oddities & RecordOutside)
        words << TrackTable::tr("numbered outside 1–16");
    if (layout.oddities & DuplicateRecord)
        words << TrackTable::tr("duplicate numbers");
    // A track none of whose sectors is numbered 1..16 misses them all:
    // "numbered outside 1–16" says that already.
    if ((layout.oddities & MissingRecords) && !present.empty()) {
        std::vector<int> missing;
        for (int r = 1; r <= LogicalSectors; ++r)
            if (!present.count(r))
                missing.push_back(r);
        words << TrackTable::tr("%n missing sector(s): %1", nullptr, int(missing.size()))
                     .arg(runsText(missing));
    }
    if (idCrc > 0)
        words << TrackTable::tr("%n ID CRC error(s)", nullptr, idCrc);
    if (dataCrc > 0)
        words << TrackTable::tr("%n data CRC error(s)", nullptr, dataCrc);
    if (deleted > 0)
        words << TrackTable::tr("%n deleted mark(s)", nullptr, deleted);
    if (noData > 0)
        words << TrackTable::tr("%n sector(s) without data", nullptr, noData);
    return words.join(QStringLiteral(", "));
}

QString layoutSummaryText(const LayoutSummary& summary)
{
    if (summary.tracks == 0)
        return TrackTable::tr("The image holds no tracks");
    if (summary.nonStandard == 0)
        return TrackTable::tr("All %n track(s) are standard TR-DOS tracks", nullptr,
                              summary.tracks);
    QString text = TrackTable::tr("%1 of %n track(s) non-standard", nullptr, summary.tracks)
                       .arg(summary.nonStandard);
    if (summary.commonSectors > 0)
        text = TrackTable::tr("%1: %2").arg(
            text, sectorsOfSizeText(summary.commonSectors, summary.commonSize));
    return text;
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
    uint32_t found = 0; // bit r - 1: a controller looking for record r stops before here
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
        // The TR-DOS view takes the first sector with the number whose ID
        // reads cleanly (PhysicalDisk::findRecord), and only when it holds
        // 256 bytes of data; every later one with that number goes unseen.
        const int record = s.id.record;
        if (!isLogicalRecord(record)) {
            r.notReadWhy = tr("numbered outside 1–16");
        } else if (s.flags & IdCrcError) {
            r.notReadWhy = tr("its ID has a CRC error: skipped");
        } else if (found & (1u << (record - 1))) {
            r.notReadWhy = tr("an earlier sector has the same number");
        } else {
            found |= 1u << (record - 1);
            if (s.id.sizeCode != 1)
                r.notReadWhy = tr("not 256 bytes: unreadable");
            else if (s.flags & NoData)
                r.notReadWhy = tr("no data to read");
            else
                r.logicalSector = logicalTrack * LogicalSectors + record - 1;
        }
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

} // namespace quillvane::app
