// SPDX-License-Identifier: MIT
// `tracks`: the physical layout of an image, track by track, each sector
// with its ID field (C, H, R, N), size and what went wrong reading it. For
// a .trd, an SCL archive or a Hobeta file that is the ideal TR-DOS layout.
//
// A protected disk may hold thousands of sectors a track, so each track is
// written as soon as it is made, its lines put together as bytes: the
// output of a whole disk is never held, and a sector costs a few appends.

#include "cli/trackscommand.h"

#include "cli/clitext.h"
#include "cli/commandparser.h"
#include "cli/console.h"
#include "cli/exitstatus.h"
#include "cli/openimage.h"
#include "content/exports.h"
#include "content/pngwriter.h"
#include "content/surfacepicture.h"
#include "image/formats/diskimage.h"
#include "image/operations/tracklayout.h"
#include "words/trackwording.h"

#include <array>

namespace quillvane::cli {
using namespace quillvane::image;
using namespace quillvane::words;
using namespace quillvane::content;

namespace {

struct TracksRequest {
    QString image;
    bool json = false;
    QString png;       // the surface picture's file; empty for the text
    bool rows = false; // the picture's tracks as rows, not rings
};

// The flags of a sector take 4 bits; their words are looked up, not made
// again for every sector.
using FlagTexts = std::array<QByteArray, 16>;

FlagTexts flagTexts()
{
    FlagTexts texts;
    for (size_t f = 0; f < texts.size(); ++f) {
        const QString words = sectorFlagText(uint8_t(f));
        if (!words.isEmpty())
            texts[f] = "  " + words.toUtf8();
    }
    return texts;
}

// `value` in decimal, right-aligned in `width` characters as QString::arg
// pads it. Every number here (ID bytes, sizes, counts) is positive.
void appendNumber(QByteArray& out, unsigned value, int width = 0)
{
    char digits[12];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int k = n; k < width; ++k)
        out.append(' ');
    while (n > 0)
        out.append(digits[--n]);
}

void appendBool(QByteArray& out, const char* member, bool value)
{
    out.append(member);
    out.append(value ? "true" : "false");
}

// One track as a line of compact JSON, its members in name order.
void appendTrackJson(QByteArray& out, const PhysicalDisk& disk, const TrackLayout& t,
                     bool compressed)
{
    appendBool(out, "{\"compressed\":", compressed);
    out.append(",\"cylinder\":");
    appendNumber(out, t.cylinder);
    out.append(",\"head\":");
    appendNumber(out, t.head);
    out.append(",\"sectors\":[");
    for (int k = 0; k < t.sectors; ++k) {
        const SectorView s = disk.sector(t.cylinder, t.head, k);
        out.append(k == 0 ? "{\"c\":" : ",{\"c\":");
        appendNumber(out, s.id.cylinder);
        out.append(",\"dataBytes\":");
        appendNumber(out, int(s.bytes.size()));
        appendBool(out, ",\"dataCrcError\":", s.flags & DataCrcError);
        appendBool(out, ",\"deleted\":", s.flags & DeletedData);
        out.append(",\"h\":");
        appendNumber(out, s.id.head);
        appendBool(out, ",\"idCrcError\":", s.flags & IdCrcError);
        out.append(",\"n\":");
        appendNumber(out, s.id.sizeCode);
        appendBool(out, ",\"noData\":", s.flags & NoData);
        out.append(",\"r\":");
        appendNumber(out, s.id.record);
        out.append(",\"size\":");
        appendNumber(out, s.id.size());
        out.append('}');
    }
    appendBool(out, "],\"standard\":", t.isStandard());
    out.append("}\n");
}

void appendTrackText(QByteArray& out, const PhysicalDisk& disk, const TrackLayout& t,
                     const FlagTexts& flags)
{
    QString head = CliText::tr("Cylinder %1, head %2: %n sector(s)", nullptr, t.sectors)
                       .arg(t.cylinder)
                       .arg(t.head);
    if (!t.isStandard())
        head += QStringLiteral(" (") + oddityText(disk, t) + QLatin1Char(')');
    out.append(head.toUtf8());
    out.append('\n');
    for (int k = 0; k < t.sectors; ++k) {
        const SectorView s = disk.sector(t.cylinder, t.head, k);
        out.append("  ");
        appendNumber(out, s.id.cylinder, 3);
        out.append(' ');
        appendNumber(out, s.id.head, 3);
        out.append(' ');
        appendNumber(out, s.id.record, 3);
        out.append(' ');
        appendNumber(out, s.id.sizeCode, 3);
        out.append(' ');
        appendNumber(out, s.id.size(), 5);
        out.append(flags[s.flags & 0x0F]);
        out.append('\n');
    }
}

// The surface picture, written through a temporary file renamed into
// place (or to standard output for "-"), never over the image.
int writeSurface(const TracksRequest& request, const PhysicalDisk& physical, Console& console)
{
    if (physical.cylinders() > MaxSurfaceCylinders)
        console.error(CliText::tr("%1: only the first %2 of %3 cylinders are drawn")
                          .arg(request.image)
                          .arg(MaxSurfaceCylinders)
                          .arg(physical.cylinders()));
    const Picture picture = surfacePicture(
        physical, request.rows ? SurfaceShape::Rows : SurfaceShape::Rings, DefaultSurfacePitch);
    const QByteArray png = encodePng(picture.pixels, picture.width, picture.height);
    if (png.isEmpty()) {
        console.error(CliText::tr("%1: the picture could not be made").arg(request.image));
        return exitstatus::NotWritten;
    }
    if (request.png == QLatin1String("-")) {
        console.out(png);
        return exitstatus::Done;
    }
    QString why;
    if (!writeExportFile(request.png, png, request.image, &why)) {
        console.error(why);
        return exitstatus::NotWritten;
    }
    return exitstatus::Done;
}

int tracks(const TracksRequest& request, Console& console)
{
    DiskImage disk;
    if (const auto ended = openImage(request.image, disk, console))
        return *ended;
    if (!request.png.isEmpty())
        return writeSurface(request, *disk.physical, console);
    const PhysicalDisk& physical = *disk.physical;
    const ContainerFacts& facts = disk.container;
    const std::vector<TrackLayout> layouts = trackLayouts(physical);
    const auto compressed = [&](const TrackLayout& t) {
        return facts.trackCompressed(t.cylinder, t.head, physical.heads());
    };
    QByteArray chunk;
    if (request.json) {
        for (const TrackLayout& t : layouts) {
            chunk.clear();
            appendTrackJson(chunk, physical, t, compressed(t));
            console.out(chunk);
        }
        return exitstatus::Done;
    }
    QString text = CliText::tr("Image:   %1").arg(request.image) + QLatin1Char('\n');
    text += CliText::tr("Tracks:  %1 cylinders, %n head(s)", nullptr, physical.heads())
                .arg(physical.cylinders()) +
            QLatin1Char('\n');
    // Tracks an emulator stored compressed (UDI), counted under the tracks.
    if (const int stored = facts.compressedTrackCount(); stored > 0)
        text += CliText::tr("Stored:  %1 of %2 compressed (zlib)")
                    .arg(stored)
                    .arg(int(layouts.size())) +
                QLatin1Char('\n');
    text += CliText::tr("Layout:  %1").arg(layoutSummaryText(summarizeLayouts(layouts))) +
            QLatin1Char('\n');
    text += QLatin1Char('\n') + CliText::tr("    C   H   R   N  size") + QLatin1Char('\n');
    console.out(text);
    const FlagTexts flags = flagTexts();
    for (const TrackLayout& t : layouts) {
        chunk.clear();
        appendTrackText(chunk, physical, t, flags);
        console.out(chunk);
    }
    return exitstatus::Done;
}

} // namespace

QString TracksCommand::name() const
{
    return QStringLiteral("tracks");
}

QString TracksCommand::description() const
{
    return CliText::tr("Prints the physical layout of the image: each track, cylinder by "
                       "cylinder and\nhead by head, with its sectors in the order they "
                       "pass the head: C, H, R and\nN of the ID field, the size, and "
                       "what went wrong reading it (CRC errors,\ndeleted data mark, no "
                       "data). Tracks that differ from the TR-DOS format (16\nsectors of "
                       "256 bytes numbered 1 to 16) say how. A .trd, an SCL archive or\na "
                       "Hobeta file is the ideal TR-DOS layout.\n\nWith --png the "
                       "same is drawn as a picture: each side a disc, each\ntrack a ring "
                       "(cylinder 0 outermost; with --rows a row, cylinder 0 at the\ntop), "
                       "each sector in the order and for the length it takes on the\ntrack, "
                       "coloured by what TR-DOS makes of it: green readable, cyan\ndeleted "
                       "mark, red data CRC error, dark red ID CRC error, orange another\n"
                       "size, yellow no data, purple numbered outside 1 to 16, blue ID "
                       "naming\nanother cylinder, pink a number given twice; a track without "
                       "sectors light\ngrey, the gaps between sectors dark grey.");
}

int TracksCommand::run(const QStringList& arguments, Console& console)
{
    CommandParser p(*this, CliText::tr("[options] IMAGE"));
    const QCommandLineOption json(QStringLiteral("json"),
                                  CliText::tr("One JSON object per track and line, in English "
                                              "(the schema: check-json.md)."));
    const QCommandLineOption png(QStringLiteral("png"),
                                 CliText::tr("Writes the disk's surface as a PNG picture to OUT "
                                             "in place of the text; - for standard output."),
                                 CliText::tr("OUT"));
    const QCommandLineOption rows(QStringLiteral("rows"),
                                  CliText::tr("With --png: each track a row, not a ring."));
    p.parser().addOption(json);
    p.parser().addOption(png);
    p.parser().addOption(rows);
    addImageArgument(p.parser());
    if (const auto done = p.parse(arguments, 1, 1))
        return *done;
    TracksRequest request;
    request.image = p.arguments()[0];
    request.json = p.parser().isSet(json);
    request.rows = p.parser().isSet(rows);
    if (p.parser().isSet(png)) {
        request.png = p.parser().value(png);
        if (request.png.isEmpty()) {
            usageError(CliText::tr("--png needs a file name"), name());
            return exitstatus::Usage;
        }
        if (request.json) {
            usageError(CliText::tr("--png and --json cannot be given together"), name());
            return exitstatus::Usage;
        }
    } else if (request.rows) {
        usageError(CliText::tr("--rows needs --png"), name());
        return exitstatus::Usage;
    }
    return tracks(request, console);
}

} // namespace quillvane::cli
