// SPDX-License-Identifier: MIT
#include "words/trackwording.h"

#include "image/formats/labels.h"

#include <QCoreApplication>
#include <QStringList>

#include <set>
#include <vector>

namespace quillvane::words {
using namespace quillvane::image;

namespace {

class TrackWording
{
    Q_DECLARE_TR_FUNCTIONS(TrackWording)
};

constexpr int LogicalSectors = PhysicalDisk::IdealSectors;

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

} // namespace

bool isLogicalRecord(int r)
{
    return r >= 1 && r <= LogicalSectors;
}

QString sectorsOfSizeText(int count, int size)
{
    return TrackWording::tr("%n × %1-byte sector(s)", nullptr, count).arg(size);
}

QString sectorFlagText(uint8_t flags)
{
    QStringList words;
    if (flags & IdCrcError)
        words << TrackWording::tr("ID CRC error");
    if (flags & DataCrcError)
        words << TrackWording::tr("data CRC error");
    if (flags & DeletedData)
        words << TrackWording::tr("deleted");
    if (flags & NoData)
        words << TrackWording::tr("no data");
    return words.join(QStringLiteral(", "));
}

QString oddityText(const PhysicalDisk& disk, const TrackLayout& layout)
{
    if (layout.isStandard())
        return {};
    if (layout.oddities & NoSectors)
        return TrackWording::tr("no sectors");

    int idCrc = 0, dataCrc = 0, deleted = 0, noData = 0, otherCylinder = 0;
    std::set<int> sizes;
    std::set<int> present;   // of 1..16
    std::set<int> cylinders; // named by IDs of another cylinder
    for (int k = 0; k < layout.sectors; ++k) {
        const SectorView s = disk.sector(layout.cylinder, layout.head, k);
        sizes.insert(s.id.size());
        if (s.id.cylinder != uint8_t(layout.cylinder) && !(s.flags & IdCrcError)) {
            ++otherCylinder;
            cylinders.insert(s.id.cylinder);
        }
        if (isLogicalRecord(s.id.record))
            present.insert(s.id.record);
        idCrc += (s.flags & IdCrcError) ? 1 : 0;
        dataCrc += (s.flags & DataCrcError) ? 1 : 0;
        deleted += (s.flags & DeletedData) ? 1 : 0;
        noData += (s.flags & NoData) ? 1 : 0;
    }

    QStringList words;
    // First: TR-DOS reads none of these sectors, whatever else is right
    // about them.
    if (otherCylinder > 0) {
        const std::vector<int> named(cylinders.begin(), cylinders.end());
        words << (otherCylinder == 1      ? TrackWording::tr("an ID names cylinder %1")
                  : cylinders.size() == 1 ? TrackWording::tr("IDs name cylinder %1")
                                          : TrackWording::tr("IDs name cylinders %1"))
                     .arg(runsText(named));
    }
    if (layout.oddities & OtherSizes) {
        if (layout.commonSize > 0) {
            words << sectorsOfSizeText(layout.sectors, layout.commonSize);
        } else {
            QStringList list;
            for (int size : sizes)
                list << QString::number(size);
            words << TrackWording::tr("sectors of mixed sizes (%1 bytes)")
                         .arg(list.join(QStringLiteral(", ")));
        }
    }
    if (layout.oddities & RecordOutside)
        words << TrackWording::tr("numbered outside 1–16");
    if (layout.oddities & DuplicateRecord)
        words << TrackWording::tr("duplicate numbers");
    // A track none of whose sectors is numbered 1..16 misses them all:
    // "numbered outside 1–16" says that already.
    if ((layout.oddities & MissingRecords) && !present.empty()) {
        std::vector<int> missing;
        for (int r = 1; r <= LogicalSectors; ++r)
            if (!present.count(r))
                missing.push_back(r);
        words << TrackWording::tr("%n missing sector(s): %1", nullptr, int(missing.size()))
                     .arg(runsText(missing));
    }
    if (idCrc > 0)
        words << TrackWording::tr("%n ID CRC error(s)", nullptr, idCrc);
    if (dataCrc > 0)
        words << TrackWording::tr("%n data CRC error(s)", nullptr, dataCrc);
    if (deleted > 0)
        words << TrackWording::tr("%n deleted mark(s)", nullptr, deleted);
    if (noData > 0)
        words << TrackWording::tr("%n sector(s) without data", nullptr, noData);
    return words.join(QStringLiteral(", "));
}

QString sectorStateText(SectorState state)
{
    switch (state) {
    case SectorState::Readable: return TrackWording::tr("readable");
    case SectorState::Deleted: return TrackWording::tr("deleted mark");
    case SectorState::DataCrcError: return TrackWording::tr("data CRC error");
    case SectorState::OtherSize: return TrackWording::tr("another size");
    case SectorState::NoData: return TrackWording::tr("no data");
    case SectorState::RecordOutside: return TrackWording::tr("numbered outside 1–16");
    case SectorState::IdCrcError: return TrackWording::tr("ID CRC error");
    case SectorState::OtherCylinder: return TrackWording::tr("ID names another cylinder");
    case SectorState::DuplicateRecord: return TrackWording::tr("duplicate number");
    }
    return {};
}

QString missingTrackText()
{
    return TrackWording::tr("no sectors (missing)");
}

QString otherCylindersText()
{
    return TrackWording::tr("IDs name other cylinders");
}

QString idCylinderText(int cylinder)
{
    return TrackWording::tr("ID names cylinder %1").arg(cylinder);
}

QString sectorRunText(const SectorRun& run)
{
    QString text = sectorLabel(run.first);
    if (run.last != run.first)
        text += QStringLiteral("–") + sectorLabel(run.last);
    if (run.idCylinder >= 0)
        text += QLatin1Char(' ') + idCylinderText(run.idCylinder);
    return text;
}

QString layoutSummaryText(const LayoutSummary& summary)
{
    if (summary.tracks == 0)
        return TrackWording::tr("The image holds no tracks");
    if (summary.nonStandard == 0)
        return TrackWording::tr("All %n track(s) are standard TR-DOS tracks", nullptr,
                                summary.tracks);
    QString text = TrackWording::tr("%1 of %n track(s) non-standard", nullptr, summary.tracks)
                       .arg(summary.nonStandard);
    if (summary.commonSectors > 0)
        text = TrackWording::tr("%1: %2").arg(
            text, sectorsOfSizeText(summary.commonSectors, summary.commonSize));
    else if (summary.otherCylinder * 2 > summary.nonStandard)
        text = TrackWording::tr("%1: %2").arg(text, otherCylindersText());
    return text;
}

} // namespace quillvane::words
