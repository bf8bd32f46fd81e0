// SPDX-License-Identifier: MIT
#pragma once
// The opening of every command that reads one image.

#include "image/formats/diskreader.h"

#include <QString>

#include <optional>

namespace quillvane::image {
struct DiskImage;
} // namespace quillvane::image

namespace quillvane::cli {

class Console;

// Reads the image at `path` into `disk`: whole, or as far as `scope`
// says. When it cannot be read, says why ("PATH: reason") on standard
// error and gives the exit status the run ends with
// (exitstatus::Unreadable); else nothing.
std::optional<int> openImage(const QString& path, image::DiskImage& disk, Console& console,
                             image::ReadScope scope = image::ReadScope::Whole);

} // namespace quillvane::cli
