// SPDX-License-Identifier: MIT
// The thumbnailer of file managers: run as `quillvane-cli thumbnail -s %s
// %i %o`, often inside a sandbox that shows it only those two files. So
// it reads the image alone (not the .bslist beside it), and what it writes
// appears whole or not at all.

#include "cli/thumbnailcommand.h"

#include "cli/clitext.h"
#include "cli/commandparser.h"
#include "cli/console.h"
#include "cli/exitstatus.h"
#include "cli/logging.h"
#include "cli/openimage.h"
#include "content/exports.h"
#include "content/pngwriter.h"
#include "content/thumbnail.h"
#include "image/formats/diskimage.h"
#include "image/formats/diskreader.h"

namespace quillvane::cli {
using namespace quillvane::image;
using namespace quillvane::content;

namespace {

// The sizes thumbnail accepts.
constexpr int MinThumbnailSize = 16;
constexpr int MaxThumbnailSize = 1024;

struct ThumbnailRequest {
    QString image;
    QString output;
    int size = 256; // the square the picture must fit in, in pixels
};

// Reads only the image, writes only the output (or nothing).
int thumbnail(const ThumbnailRequest& request, Console& console)
{
    // A .trd is read as far as its catalogue first: a disk that cannot
    // show a loading screen is drawn as its map from that alone, and only
    // one that may show one is read on, as far as its files reach.
    DiskImage disk;
    if (const auto ended = openImage(request.image, disk, console, ReadScope::Catalogue))
        return *ended;
    const bool cutShort = disk.data.size() < disk.dataEnd;
    if (cutShort &&
        (disk.format != ImageFormat::Trd || disk.noCatalogue || mayHaveLoadingScreen(disk.image))) {
        qCDebug(lcCli) << "thumbnail: the catalogue names files to look into; reading them";
        if (const auto ended = openImage(request.image, disk, console, ReadScope::Files))
            return *ended;
    }
    const Picture picture = diskThumbnail(disk, request.size);
    const QByteArray png =
        encodePng(picture.pixels, picture.width, picture.height, PngEffort::Quick);
    if (png.isEmpty()) {
        console.error(CliText::tr("%1: the picture could not be made").arg(request.image));
        return exitstatus::NotWritten;
    }
    if (request.output == QLatin1String("-")) {
        console.out(png);
        return exitstatus::Done;
    }
    // Never over the image itself, whatever name reaches it. The file
    // manager made OUTPUT's name for the picture: where nothing is there
    // yet the file is made in place, with no temporary file to rename.
    QString why;
    if (!writeNewExportFile(request.output, png, request.image, &why)) {
        console.error(why);
        return exitstatus::NotWritten;
    }
    return exitstatus::Done;
}

} // namespace

QString ThumbnailCommand::name() const
{
    return QStringLiteral("thumbnail");
}

QString ThumbnailCommand::description() const
{
    return CliText::tr(
        "Writes a PNG picture of the image for file managers: the screen its boot\n"
        "loader loads (or else its first 6912-byte code file at 16384), or else, for\n"
        "a disk without a TR-DOS catalogue, its surface as tracks --png draws it, or\n"
        "else a miniature of its sector map. The picture fits in SIZE x SIZE pixels, its\n"
        "aspect kept. Only the image is read (not the .bslist beside it); OUTPUT is\n"
        "replaced, - writes to standard output; nothing is written when the image\n"
        "cannot be read.");
}

int ThumbnailCommand::run(const QStringList& arguments, Console& console)
{
    CommandParser p(*this, CliText::tr("[options] IMAGE OUTPUT"));
    const QCommandLineOption size({QStringLiteral("s"), QStringLiteral("size")},
                                  CliText::tr("The largest width and height, %1 to %2 "
                                              "(default 256).")
                                      .arg(MinThumbnailSize)
                                      .arg(MaxThumbnailSize),
                                  CliText::tr("SIZE"), QStringLiteral("256"));
    p.parser().addOption(size);
    addImageArgument(p.parser());
    p.parser().addPositionalArgument(CliText::tr("OUTPUT"),
                                     CliText::tr("The PNG file to write; - for standard output."));
    if (const auto done = p.parse(arguments, 2, 2))
        return *done;
    ThumbnailRequest request;
    request.image = p.arguments()[0];
    request.output = p.arguments()[1];
    bool ok = false;
    request.size = p.parser().value(size).toInt(&ok);
    if (!ok || request.size < MinThumbnailSize || request.size > MaxThumbnailSize) {
        usageError(CliText::tr("--size takes %1 to %2").arg(MinThumbnailSize).arg(MaxThumbnailSize),
                   name());
        return exitstatus::Usage;
    }
    if (request.output.isEmpty()) {
        usageError(CliText::tr("OUTPUT needs a file name, or - for standard output"), name());
        return exitstatus::Usage;
    }
    return thumbnail(request, console);
}

} // namespace quillvane::cli
