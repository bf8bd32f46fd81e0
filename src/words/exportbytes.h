// SPDX-License-Identifier: MIT
#pragma once
// The bytes each export of a file is made of, made once for every caller:
// the command line's extract and show, and a mounted disk's files.

#include "image/formats/diskimage.h"

#include <QByteArray>

#include <optional>

namespace quillvane::words {

// What "save every file" writes for `file`: the raw export of the bytes
// TR-DOS loads (a BASIC program with its variables), or with `hobeta` the
// Hobeta file of its whole sectors. Shorter where the image's data ends.
QByteArray savedFileBytes(const image::DiskImage& disk, const image::TTRDFile& file, bool hobeta);

// The bytes a screen's picture is drawn from: its Length bytes, or its whole
// sectors when they hold more. Nothing when the file is no screen (too short).
std::optional<QByteArray> screenSourceBytes(const image::DiskImage& disk,
                                            const image::TTRDFile& file);

// A BASIC program's listing as UTF-8, from its whole sectors: the listing
// needs what follows the program too, the variables and the autostart line
// stored after them.
QByteArray basicListingBytes(const image::DiskImage& disk, const image::TTRDFile& file);

} // namespace quillvane::words
