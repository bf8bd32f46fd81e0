// SPDX-License-Identifier: MIT
#pragma once
// The images `check -r` takes from a folder.
//
// A folder is walked depth first, each folder's entries in byte order of
// their names, so the same tree is always reported in the same order
// whatever the file system returns. Only regular files are taken: symbolic
// links are not followed (no loops, no file checked twice), and devices,
// FIFOs and sockets are passed over. Of the regular files, only those whose
// name says image are taken: ".trd", ".scl", the Hobeta ".$X" (one
// character after "$"), and the images of real disks ".fdi" and ".udi", in
// any case. Everything else in a collection
// (bad-sector lists, notes, tape files) is skipped unread.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace quillvane::cli {

// True when the file name (a path is fine) ends in .trd, .scl, .$X, .fdi
// or .udi.
bool hasImageExtension(const QString& fileName);
bool hasImageExtension(const QByteArray& fileName);

struct FolderWalk {
    std::vector<QByteArray> images;            // paths as given plus the names found, '/'-separated
    std::vector<QByteArray> unreadableFolders; // folders that could not be listed
};

// A folder as the file system knows it, whatever path leads to it.
struct FolderId {
    unsigned long long device = 0;
    unsigned long long inode = 0;
};
// The folder at `path` (as localPath() gives it); nothing when there is none.
std::optional<FolderId> folderIdOf(const QByteArray& path);

// Appends what `folder` (a path in the local 8-bit encoding) holds, walked
// as described above, to `walk`. A folder below it that is `skip` is passed
// over with all it holds.
void walkFolder(const QByteArray& folder, FolderWalk& walk,
                const std::optional<FolderId>& skip = std::nullopt);

} // namespace quillvane::cli
