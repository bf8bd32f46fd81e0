// SPDX-License-Identifier: MIT
// `check`: the disk check over named images and folders. Built for passes
// over thousands of images in one process: a .trd is read only for its
// catalogue track, the sector table and the bad-sector lines are reused
// from image to image, and the report of each image is written as one
// block into a buffered standard output.

#include "cli/checkcommand.h"

#include "cli/clitext.h"
#include "cli/commandparser.h"
#include "cli/console.h"
#include "cli/exitstatus.h"
#include "cli/imagewalk.h"
#include "image/formats/badsectorlist.h"
#include "image/formats/diskimage.h"
#include "image/formats/diskreader.h"
#include "image/formats/sectortable.h"
#include "image/formats/trdosview.h"
#include "image/operations/checkreport.h"
#include "image/operations/diskcheck.h"
#include "image/plumbing/fileaccess.h"
#include "image/plumbing/visibletext.h"
#include "words/diskreport.h"
#include "words/formwords.h"

#include <algorithm>
#include <sys/stat.h>

namespace quillvane::cli {
using namespace quillvane::image;
using namespace quillvane::content;
using namespace quillvane::words;

namespace {

struct CheckRequest {
    QStringList paths;
    bool json = false;
    bool recursive = false;
};

struct Checker {
    explicit Checker(Console& c, bool asJson) : console(c), json(asJson) {}

    Console& console;
    bool json = false;
    bool anyUnreadable = false;
    bool anyFindings = false;
    SectorTable table;
    QByteArray report;

    void check(const QByteArray& local)
    {
        const QString path = pathFromLocal(local);
        DiskImage disk;
        BadListStatus list = BadListStatus::NoFile;
        const ReadResult r = openDisk(path, disk, ReadScope::Catalogue, &list);
        if (!r.ok()) {
            console.error(path + QStringLiteral(": ") + resourceString(r.error()));
            anyUnreadable = true;
            return;
        }
        if (list == BadListStatus::Unreadable)
            console.error(
                CliText::tr("%1: cannot be read; checked without it").arg(badSectorListPath(path)));
        // The sectors the disk cannot give and those its list names alike.
        BuildSectorTable(disk.image, table);
        markBadSectors(disk, table);
        const DiskCheck result = checkDisk(disk, table);
        anyFindings = anyFindings || !result.ok();

        report.clear();
        if (json) {
            report = escapedJson(checkJsonText(result, displayPath(path)));
            // The archive's own damage is no finding about the disk; the
            // member is there only when it applies (docs/check-json.md).
            if (disk.checksumMismatch && report.endsWith('}'))
                report.insert(report.size() - 1, ",\"checksumMismatch\":true");
            report += '\n';
        } else {
            report = checkReportText(result, disk, displayPath(path));
        }
        console.out(report);
    }
};

int check(const CheckRequest& request, Console& console)
{
    Checker checker(console, request.json);

    // Everything to check, in the order given, folders expanded in place.
    std::vector<QByteArray> images;
    for (const QString& arg : request.paths) {
        const QByteArray local = localPath(arg);
        struct stat st;
        if (::stat(local.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
            if (!request.recursive) {
                console.error(CliText::tr("%1: is a folder; -r checks the images in it").arg(arg));
                checker.anyUnreadable = true;
                continue;
            }
            FolderWalk walk;
            walkFolder(local, walk);
            for (const QByteArray& folder : walk.unreadableFolders) {
                console.error(
                    CliText::tr("%1: the folder cannot be read").arg(pathFromLocal(folder)));
                checker.anyUnreadable = true;
            }
            images.insert(images.end(), walk.images.begin(), walk.images.end());
        } else {
            // Named explicitly: checked whatever its name, and reported
            // when it cannot be read.
            images.push_back(local);
        }
    }

    const qsizetype total = qsizetype(images.size());
    for (qsizetype i = 0; i < total; ++i) {
        console.progress(i, total);
        checker.check(images[size_t(i)]);
    }
    console.endProgress();
    if (!console.flushOut()) {
        console.error(CliText::tr("cannot write to standard output"));
        return exitstatus::NotWritten;
    }
    if (checker.anyUnreadable)
        return exitstatus::Unreadable;
    return checker.anyFindings ? exitstatus::Findings : exitstatus::Done;
}

} // namespace

QString CheckCommand::name() const
{
    return QStringLiteral("check");
}

QString CheckCommand::description() const
{
    return CliText::tr(
        "Checks each image: the disk descriptor against the catalogue, files that\n"
        "overlap or lie where TR-DOS cannot read them, files on bad sectors (from the\n"
        ".bslist beside the image), deleted files that can still be recovered. Prints\n"
        "\"PATH: OK\" or the findings, one per line, each after the image's path.\n"
        "A folder is walked with -r: its .trd, .scl, .fdi, .udi, .td0 and .$X files\n"
        "(any case), in sorted order, symbolic links not followed; other files are\n"
        "skipped. A file named on the command line is checked whatever its name.\n"
        "Exit status: 0 all OK, 3 problems found, 2 some image could not be read\n"
        "(the others are still checked; 2 wins over 3).");
}

int CheckCommand::run(const QStringList& arguments, Console& console)
{
    CommandParser p(*this, CliText::tr("[options] IMAGE|FOLDER..."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  CliText::tr("One JSON object per image and line, in English "
                                              "(the schema: check-json.md, installed beside the "
                                              "user guide)."));
    const QCommandLineOption recursive({QStringLiteral("r"), QStringLiteral("recursive")},
                                       CliText::tr("Check the images in named folders and "
                                                   "their subfolders."));
    p.parser().addOption(json);
    p.parser().addOption(recursive);
    p.parser().addPositionalArgument(CliText::tr("IMAGE"),
                                     CliText::tr("Images, archives, Hobeta files, folders."));
    if (const auto done = p.parse(arguments, 1, -1))
        return *done;
    CheckRequest request;
    request.paths = p.arguments();
    request.json = p.parser().isSet(json);
    request.recursive = p.parser().isSet(recursive);
    return check(request, console);
}

} // namespace quillvane::cli
