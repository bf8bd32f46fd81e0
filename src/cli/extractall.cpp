// SPDX-License-Identifier: MIT
#include "cli/extractall.h"

#include "cli/clitext.h"
#include "cli/console.h"
#include "cli/exitstatus.h"
#include "cli/imagefile.h"
#include "cli/openimage.h"
#include "image/formats/diskimage.h"
#include "image/operations/diskcheck.h"
#include "image/plumbing/fileaccess.h"
#include "image/plumbing/outputfile.h"
#include "words/exportbytes.h"
#include "words/saveplan.h"

namespace quillvane::cli {
using namespace quillvane::image;
using namespace quillvane::content;
using namespace quillvane::words;

int extractAll(const ExtractAllRequest& request, Console& console)
{
    DiskImage disk;
    if (const auto ended = openImage(request.image, disk, console))
        return *ended;
    const QString folder = request.folder.isEmpty() ? QStringLiteral(".") : request.folder;
    int error = 0;
    if (!makeFolders(localPath(folder), error)) {
        console.error(CliText::tr("%1: is no folder and cannot be made one").arg(folder));
        return exitstatus::NotWritten;
    }
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    int status = exitstatus::Done;
    for (const PlannedFile& planned : saveAllPlan(disk, request.format, request.deleted)) {
        const TTRDFile& file = disk.image.Files[size_t(planned.index)];
        if (planned.name.isEmpty()) {
            refuseWithoutData(disk, request.image, file, console);
            status = exitstatus::NotWritten;
            continue;
        }
        const QString path = prefix + planned.name;

        const bool hobeta = request.format == ExportKind::Hobeta;
        const QByteArray bytes = savedFileBytes(disk, file, hobeta);
        if (hobeta)
            warnIfCut(request.image, file, fileBytes(disk, file, true).size(),
                      qsizetype(file.SectorCount) * trd::SectorSize, console);
        else
            warnIfCut(request.image, file, bytes.size(), qsizetype(loadLength(file)), console);
        if (!request.force && anythingAt(path)) {
            console.error(CliText::tr("%1 exists; --force replaces it").arg(path));
            status = exitstatus::NotWritten;
            continue;
        }
        QString why;
        if (!writeExportFile(path, bytes, request.image, &why)) {
            console.error(why);
            status = exitstatus::NotWritten;
            continue;
        }
        console.out(fileDisplayName(file) + QStringLiteral(" -> ") + path + QLatin1Char('\n'));
    }
    return status;
}

} // namespace quillvane::cli
