// SPDX-License-Identifier: MIT
#pragma once
// The names "save every file" gives, the same for the command line's
// extract --all and the window's "Save all files…".

#include "content/exports.h"
#include "image/formats/diskimage.h"

#include <QString>

#include <set>
#include <vector>

namespace quillvane::words {

struct PlannedFile {
    int index = -1; // the entry's place in the catalogue, from 0
    // Its export name, unique in the plan; empty when none of its data is
    // in the image (hasNoData), so there is nothing to save.
    QString name;
};

// Every live entry (deleted ones too with `deleted`), in catalogue order,
// each under its export name (content::exportFileName). A name that an
// earlier entry took, in any case, gets "_2", "_3", ... before its
// extension: a disk may hold "boot.B" twice, a folder cannot, and on a
// file system that ignores case "A.C" and "a.C" are one name too. Entries
// without data take no name.
// `name`, or when a name in `taken` (lower case) is the same in any case,
// `name` with "_2", "_3", ... before its extension; the name given is added
// to `taken`. The one rule every folder of exports names its files by.
QString uniqueFileName(const QString& name, std::set<QString>& taken);

std::vector<PlannedFile> saveAllPlan(const image::DiskImage& disk, content::ExportKind kind,
                                     bool deleted);

} // namespace quillvane::words
