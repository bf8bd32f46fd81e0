// SPDX-License-Identifier: MIT
#pragma once
// Paths of the collection's own files and roots, kept as the system has
// them (see image/fileaccess.h).

#include <QString>

namespace quillvane::collection {

// `path` made absolute against the working folder and cleaned of "./",
// "..", doubled and trailing slashes (QDir::cleanPath), keeping every byte
// of both: Qt's own absolute paths lose the bytes of a name that is no
// UTF-8. Nothing below the working folder is asked of the file system, so
// a path to nothing is made absolute too.
QString absolutePath(const QString& path);

} // namespace quillvane::collection
