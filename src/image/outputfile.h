// SPDX-License-Identifier: MIT
#pragma once
// Writing a file that the user named: never half-written, never putting a
// regular file where something else was.

#include <QByteArray>
#include <QString>

namespace quillvane::image {

// Writes `bytes` to `path` (a path as pathFromLocal() decodes them):
//  - a regular file, or nothing yet: through a temporary file beside it
//    that is renamed into place, so a failed write leaves an earlier file
//    whole; a symbolic link is followed and its target replaced, keeping the
//    target's permissions;
//  - a character device or a FIFO (a terminal, /dev/null, a pipe): written
//    into as it is, as cp does;
//  - anything else (a folder, a socket, a block device): refused.
struct OutputResult {
    bool ok = true;
    bool notRegular = false; // refused: the path is no regular file, device or FIFO
    QString why;             // the system's reason for a failure
};
OutputResult writeOutputFile(const QString& path, const QByteArray& bytes);

// Writes all of `bytes` to `fd`, going on after interrupted or short
// writes; false with the system's error (ENOSPC for a write of nothing).
bool writeAllBytes(int fd, const QByteArray& bytes, int& error);

} // namespace quillvane::image
