// SPDX-License-Identifier: MIT
#pragma once
// Writing a file that the user named: never half-written, never putting a
// regular file where something else was.

#include <QByteArray>
#include <QString>

#include <vector>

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

// Writes `bytes` to `path`, a path the caller was handed to write (a file
// manager makes one for its thumbnailer):
//  - nothing there: the file is created exclusively (O_CREAT | O_EXCL,
//    mode 0644 less the umask) and written in place, which replaces
//    nothing; a failed write removes what it had written;
//  - a regular file: replaced through a temporary file renamed into place,
//    keeping its permissions, as writeOutputFile() does;
//  - anything else (a symbolic link, a folder, a FIFO, a device, a
//    socket): refused (notRegular) and left as it is.
OutputResult writeNewOutputFile(const QString& path, const QByteArray& bytes);

// Writes all of `bytes` to `fd`, going on after interrupted or short
// writes; false with the system's error (ENOSPC for a write of nothing).
bool writeAllBytes(int fd, const QByteArray& bytes, int& error);

// Creates a new, empty file for writing beside `target` (a path as
// localPath() gives it), to be renamed over it: hidden, unique, made with
// O_EXCL and mode 0666 (less the umask). Its name `.qv<random>.tmp` is short
// whatever the target is called, so a target named up to the system's
// limit can be written too. The descriptor, with the file's path in `temp`;
// -1 with the system's error in `error`.
int createTemporaryBeside(const QByteArray& target, QByteArray& temp, int& error);

// Makes the folder `path` and any missing folders above it, as mkdir -p;
// those it made are appended to `made` (outermost first) when given. False
// with the system's error in `error` when a part cannot be made or exists
// and is no folder.
bool makeFolders(const QByteArray& path, int& error, std::vector<QByteArray>* made = nullptr);

// Removes the folders of `made` (as makeFolders() lists them) that are
// still empty, innermost first; a folder with anything in it stays.
void removeEmptyFolders(const std::vector<QByteArray>& made);

} // namespace quillvane::image
