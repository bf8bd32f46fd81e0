// SPDX-License-Identifier: MIT
#include "cli/listcommand.h"

#include "cli/clitext.h"
#include "cli/commandparser.h"
#include "cli/console.h"
#include "cli/exitstatus.h"
#include "cli/filematch.h"
#include "cli/openimage.h"
#include "image/formats/diskimage.h"
#include "image/formats/diskreader.h"
#include "image/plumbing/hex.h"
#include "words/diskreport.h"
#include "words/formwords.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <utility>

namespace quillvane::cli {
using namespace quillvane::image;
using namespace quillvane::words;

namespace {

QString latin1(const std::string& s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// `bytes` in upper-case hexadecimal, two digits each, as the rest of the
// program writes hexadecimal.
QString hexText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// `length` bytes of the disk at `offset`, as stored; `fallback` (the text
// the reader decoded) where the data holds less.
QByteArray storedBytes(const DiskImage& disk, qsizetype offset, qsizetype length,
                       const std::string& fallback)
{
    if (!disk.noCatalogue && offset + length <= disk.data.size())
        return disk.data.mid(offset, length);
    return QByteArray(fallback.data(), qsizetype(fallback.size()));
}

QJsonObject descriptorJson(const trd::Descriptor& d)
{
    return {{QStringLiteral("fileCount"), d.fileCount},
            {QStringLiteral("deletedCount"), d.deletedCount},
            {QStringLiteral("freeSectors"), d.freeSectors},
            {QStringLiteral("firstFreeSector"), d.firstFreeSector},
            {QStringLiteral("firstFreeTrack"), d.firstFreeTrack},
            {QStringLiteral("diskType"), d.diskType},
            {QStringLiteral("trdosId"), d.trdosId}};
}

QJsonObject entryJson(const DiskImage& disk, int i)
{
    const TTRDFile& f = disk.image.Files[size_t(i)];
    const QByteArray record =
        storedBytes(disk, qsizetype(i) * trd::EntrySize, trd::NameLength + 1, f.Name + f.Ext);
    const QString listed = listedFileName(f);
    return {{QStringLiteral("place"), i + 1},
            {QStringLiteral("name"), listed},
            {QStringLiteral("nameHex"), hexText(record.left(trd::NameLength))},
            {QStringLiteral("type"), listed.right(1)},
            {QStringLiteral("typeHex"), hexText(record.mid(trd::NameLength, 1))},
            {QStringLiteral("start"), f.Start},
            {QStringLiteral("length"), f.Length},
            {QStringLiteral("sectors"), f.SectorCount},
            {QStringLiteral("track"), f.FirstTrack},
            {QStringLiteral("sector"), f.FirstSector},
            {QStringLiteral("deleted"), f.Deleted}};
}

// The object docs/list-json.md describes.
QJsonObject listJson(const DiskImage& disk, const QString& imagePath)
{
    const TTRDImage& img = disk.image;
    QJsonArray entries;
    for (size_t i = 0; i < img.Files.size(); ++i)
        entries.append(entryJson(disk, int(i)));
    const QByteArray title = storedBytes(disk, trd::TitleOffset, trd::TitleLength, img.Title);
    return {{QStringLiteral("image"), imagePath},
            {QStringLiteral("form"), formKey(disk.format)},
            {QStringLiteral("title"), latin1(img.Title)},
            {QStringLiteral("titleHex"), hexText(title)},
            {QStringLiteral("cylinders"), img.NominalCylinders},
            {QStringLiteral("sides"), img.Sides},
            {QStringLiteral("diskType"), trd::diskTypeCode(img.NominalCylinders, img.Sides)},
            {QStringLiteral("fileCylinders"), img.Cylinders},
            {QStringLiteral("descriptor"), descriptorJson(disk.descriptor)},
            {QStringLiteral("noCatalogue"), disk.noCatalogue},
            {QStringLiteral("checksumMismatch"), disk.checksumMismatch},
            {QStringLiteral("writeProtected"), disk.container.writeProtected},
            {QStringLiteral("description"), disk.container.description},
            {QStringLiteral("entries"), entries}};
}

// One FILE argument a line, for shell completion: quick (a .trd's first
// track only) and silent, the exit status the only word on failure.
int printNames(const QString& imagePath, Console& console)
{
    DiskImage disk;
    if (!readDiskImage(imagePath, disk, ReadScope::Catalogue).ok())
        return exitstatus::Unreadable;
    QByteArray lines;
    for (size_t i = 0; i < disk.image.Files.size(); ++i)
        lines += fileArgumentFor(disk.image, int(i)).toLatin1() + '\n';
    console.out(lines);
    return exitstatus::Done;
}

} // namespace

QString ListCommand::name() const
{
    return QStringLiteral("list");
}

QString ListCommand::description() const
{
    return CliText::tr("Prints the image's title, disk type and catalogue: place, "
                       "name and type,\nstart, length, sectors, first track and "
                       "sector, and whether the entry is deleted.");
}

int ListCommand::run(const QStringList& arguments, Console& console)
{
    CommandParser p(*this, CliText::tr("[options] IMAGE"));
    const QCommandLineOption json(QStringLiteral("json"),
                                  CliText::tr("One JSON object, in English (the schema: "
                                              "list-json.md, installed beside the user guide)."));
    p.parser().addOption(json);
    // For shell completion, not for people: left out of --help.
    QCommandLineOption names(QStringLiteral("names"));
    names.setFlags(QCommandLineOption::HiddenFromHelp);
    p.parser().addOption(names);
    addImageArgument(p.parser());
    if (const auto done = p.parse(arguments, 1, 1))
        return *done;
    const QString imagePath = p.arguments()[0];
    if (p.parser().isSet(names)) {
        if (p.parser().isSet(json)) {
            usageError(CliText::tr("--names and --json do not go together"), name());
            return exitstatus::Usage;
        }
        return printNames(imagePath, console);
    }
    DiskImage disk;
    if (const auto ended = openImage(imagePath, disk, console))
        return *ended;
    if (p.parser().isSet(json))
        console.out(jsonLine(listJson(disk, imagePath)));
    else
        console.out(listText(disk, imagePath));
    return exitstatus::Done;
}

} // namespace quillvane::cli
