// SPDX-License-Identifier: MIT
#include "cli/openimage.h"

#include "cli/console.h"
#include "cli/exitstatus.h"
#include "cli/logging.h"
#include "image/formats/diskimage.h"
#include "image/formats/diskreader.h"

namespace quillvane::cli {
using namespace quillvane::image;

std::optional<int> openImage(const QString& path, DiskImage& disk, Console& console,
                             ReadScope scope)
{
    const ReadResult r = readDiskImage(path, disk, scope);
    if (!r.ok()) {
        qCDebug(lcCli) << "cannot open" << path;
        console.error(path + QStringLiteral(": ") + resourceString(r.error()));
        return exitstatus::Unreadable;
    }
    qCDebug(lcCli) << "opened" << path << "with" << disk.image.Files.size() << "files";
    return std::nullopt;
}

} // namespace quillvane::cli
