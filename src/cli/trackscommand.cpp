// SPDX-License-Identifier: MIT
// `tracks`: the physical layout of an image, track by track, each sector
// with its ID field (C, H, R, N), size and what went wrong reading it. For
// a .trd, an SCL archive or a Hobeta file that is the ideal TR-DOS layout.

#include "cli/clitext.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/exitstatus.h"
#include "image/diskimage.h"
#include "image/tracklayout.h"
#include "image/trackwording.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillvane::cli {
using namespace quillvane::image;

namespace {

QJsonObject trackJson(const PhysicalDisk& disk, const TrackLayout& t)
{
    QJsonArray sectors;
    for (int k = 0; k < t.sectors; ++k) {
        const SectorView s = disk.sector(t.cylinder, t.head, k);
        sectors.append(QJsonObject{
            {QStringLiteral("c"), s.id.cylinder},
            {QStringLiteral("h"), s.id.head},
            {QStringLiteral("r"), s.id.record},
            {QStringLiteral("n"), s.id.sizeCode},
            {QStringLiteral("size"), s.id.size()},
            {QStringLiteral("dataBytes"), int(s.bytes.size())},
            {QStringLiteral("idCrcError"), bool(s.flags & IdCrcError)},
            {QStringLiteral("dataCrcError"), bool(s.flags & DataCrcError)},
            {QStringLiteral("deleted"), bool(s.flags & DeletedData)},
            {QStringLiteral("noData"), bool(s.flags & NoData)},
        });
    }
    return QJsonObject{{QStringLiteral("cylinder"), t.cylinder},
                       {QStringLiteral("head"), t.head},
                       {QStringLiteral("standard"), t.isStandard()},
                       {QStringLiteral("sectors"), sectors}};
}

QString trackText(const PhysicalDisk& disk, const TrackLayout& t)
{
    QString text = CliText::tr("Cylinder %1, head %2: %n sector(s)", nullptr, t.sectors)
                       .arg(t.cylinder)
                       .arg(t.head);
    if (!t.isStandard())
        text += QStringLiteral(" (") + oddityText(disk, t) + QLatin1Char(')');
    text += QLatin1Char('\n');
    for (int k = 0; k < t.sectors; ++k) {
        const SectorView s = disk.sector(t.cylinder, t.head, k);
        QString line = QStringLiteral("  %1 %2 %3 %4 %5")
                           .arg(s.id.cylinder, 3)
                           .arg(s.id.head, 3)
                           .arg(s.id.record, 3)
                           .arg(s.id.sizeCode, 3)
                           .arg(s.id.size(), 5);
        const QString flags = sectorFlagText(s.flags);
        if (!flags.isEmpty())
            line += QStringLiteral("  ") + flags;
        text += line + QLatin1Char('\n');
    }
    return text;
}

} // namespace

int tracksCommand(const TracksRequest& request, Console& console)
{
    DiskImage disk;
    const ReadResult r = readDiskImage(request.image, disk, ReadScope::Whole);
    if (!r.ok()) {
        console.error(request.image + QStringLiteral(": ") + resourceString(r.error()));
        return exitstatus::Unreadable;
    }
    const PhysicalDisk& physical = *disk.physical;
    const std::vector<TrackLayout> layouts = trackLayouts(physical);
    if (request.json) {
        for (const TrackLayout& t : layouts)
            console.out(QJsonDocument(trackJson(physical, t)).toJson(QJsonDocument::Compact) +
                        '\n');
        return exitstatus::Done;
    }
    QString text = CliText::tr("Image:   %1").arg(request.image) + QLatin1Char('\n');
    text += CliText::tr("Tracks:  %1 cylinders, %n head(s)", nullptr, physical.heads())
                .arg(physical.cylinders()) +
            QLatin1Char('\n');
    text += CliText::tr("Layout:  %1").arg(layoutSummaryText(summarizeLayouts(layouts))) +
            QLatin1Char('\n');
    text += QLatin1Char('\n') + CliText::tr("    C   H   R   N  size") + QLatin1Char('\n');
    console.out(text);
    for (const TrackLayout& t : layouts)
        console.out(trackText(physical, t));
    return exitstatus::Done;
}

} // namespace quillvane::cli
