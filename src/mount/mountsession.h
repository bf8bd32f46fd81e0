// SPDX-License-Identifier: MIT
#pragma once
// The disk a mount shows, kept up to date: a document holds the image (or
// the archive member) and watches its file, and every disk it reads becomes
// a new tree of the file system. When the image becomes unreadable or goes
// away, the folder empties but for disk.txt, which says why; once it can be
// read again, it shows the disk again. Runs in the thread of the Qt event
// loop; the file system is read from any thread.

#include "document/diskdocument.h"
#include "mount/mountfs.h"

#include <QObject>
#include <QString>

namespace quillvane::mount {

// Where an image named as `archive.zip/inner/disk.trd` is: the path as it
// is when it names a file; otherwise the first part of it, from its start,
// that is a file (the archive), and the rest, the member's path inside it.
// The argument as it is, without a member, when no part of it names a file.
struct ImageSource {
    QString path;   // the image file, or the archive
    QString member; // the path inside the archive; empty for an image file
};
ImageSource imageSourceOf(const QString& argument);

class MountSession : public QObject
{
    Q_OBJECT
  public:
    // `shownPath` is the image as the user named it, which disk.txt shows.
    MountSession(MountFileSystem& fileSystem, const QString& shownPath, QObject* parent = nullptr);

    // Reads the image and puts its tree in the file system. The text to
    // tell the user when it cannot be read (the file system is untouched
    // then); empty on success.
    QString open();

    const document::DiskDocument& document() const { return m_document; }

  private:
    void showDisk();
    void showNoDisk(const QString& why);

    MountFileSystem& m_fileSystem;
    QString m_shownPath;
    document::DiskDocument m_document;
};

// The modification time of the file at `path`; zero when it has none.
timespec modificationTime(const QString& path);

} // namespace quillvane::mount
