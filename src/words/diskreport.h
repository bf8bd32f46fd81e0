// SPDX-License-Identifier: MIT
#pragma once
// The text reports on one disk that the command line prints and a mounted
// disk's disk.txt holds: list's facts and catalogue, check's findings. In
// the translation context "CommandLine", as the command line's other texts.

#include "image/formats/diskimage.h"
#include "image/operations/diskcheck.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace quillvane::words {

class ReportText
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// The catalogue name as `list` prints it, blanks kept: "boot    .B"; a
// type byte no line of text shows is "?".
QString listedFileName(const image::TTRDFile& file);

// What `list IMAGE` prints: the facts above the catalogue (labels padded to
// the longest one), a blank line, the catalogue's columns. `imagePath` as
// the user named the image. Control characters are left as they are.
QString listText(const image::DiskImage& disk, const QString& imagePath);

// What `check IMAGE` prints for one image: each line of the findings (or
// "OK") after "PATH: ", in the user's language, control characters drawn,
// UTF-8, ending with a line end. `shownPath` is the path as displayed.
QByteArray checkReportText(const image::DiskCheck& result, const image::DiskImage& disk,
                           const QString& shownPath);

} // namespace quillvane::words
