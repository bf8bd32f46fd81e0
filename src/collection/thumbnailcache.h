// SPDX-License-Identifier: MIT
#pragma once
// Thumbnails kept where the desktop keeps them, so that file managers and
// the collection window share them: the freedesktop.org thumbnail cache,
// $XDG_CACHE_HOME/thumbnails (~/.cache/thumbnails), "normal" 128 and
// "large" 256 pixel PNG files named by the MD5 of the file's URI, each
// saying in its Thumb::URI and Thumb::MTime chunks which file it shows and
// that file's modification time; a thumbnail whose file changed since is
// no longer valid. A disk inside an archive has no URI a file manager
// would look up: its thumbnails are kept in the collection database,
// valid while the archive keeps its size and time.
//
// Every method may be called from several threads at once.

#include "content/thumbnail.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>

namespace quillvane::collection {

class Collection;

// $XDG_CACHE_HOME/thumbnails, ~/.cache/thumbnails when that is not set.
QString defaultThumbnailFolder();

// The file's URI as the cache names it: "file://" and the absolute path,
// percent-encoded (QUrl's form; a name that is no UTF-8 by its bytes).
QByteArray thumbnailUri(const QString& path);

// The disk at `imagePath` (`member` inside it, empty for a plain image)
// read and its thumbnail drawn (content::diskThumbnail), no larger than
// size x size; an empty picture (0 x 0) when it cannot be read.
content::Picture drawnThumbnail(const QString& imagePath, const QString& member, int size);

class ThumbnailCache
{
  public:
    static constexpr int NormalSize = 128;
    static constexpr int LargeSize = 256;

    // `databasePath` empty: thumbnails of archive members are made but not
    // kept. `lookOnly`: nothing is ever kept, and the database is opened
    // read-only (an old one left as it is).
    explicit ThumbnailCache(const QString& folder = defaultThumbnailFolder(),
                            const QString& databasePath = QString(), bool lookOnly = false);
    ~ThumbnailCache();
    ThumbnailCache(const ThumbnailCache&) = delete;
    ThumbnailCache& operator=(const ThumbnailCache&) = delete;

    QString folder() const { return m_folder; }

    // The size kept for a request: normal up to 128 pixels, else large.
    static int keptSize(int size);
    // The cache's file for the plain image at `imagePath` at that size.
    QString thumbnailPath(const QString& imagePath, int size) const;

    // The valid kept thumbnail of a plain image (`member` empty) or of an
    // archive's member, at keptSize(size); nothing when there is none or
    // it is stale or damaged.
    std::optional<content::Picture> lookup(const QString& imagePath, const QString& member,
                                           int size) const;
    // Keeps `picture` as the thumbnail at keptSize(size), valid for the
    // file as it is now. False, with `error` saying why, when it cannot be
    // written.
    bool store(const QString& imagePath, const QString& member, int size,
               const content::Picture& picture, QString* error) const;
    // The thumbnail, no larger than size x size: the kept one when valid,
    // else drawnThumbnail() and kept (unless `lookOnly`). An empty picture
    // (0 x 0) when the disk cannot be read.
    content::Picture picture(const QString& imagePath, const QString& member, int size) const;

    // For the indexer, which knows the file's size and time from its walk
    // (`path` in local bytes).
    bool holdsFile(const QByteArray& path, qint64 mtimeNs, int size) const;
    bool storeFile(const QByteArray& path, qint64 mtimeNs, qint64 fileSize, int size,
                   const content::Picture& picture, QString* error) const;
    // A member's thumbnail as the database keeps it.
    static QByteArray memberPng(const content::Picture& picture);

  private:
    std::optional<content::Picture> lookupMember(const QByteArray& archive,
                                                 const QByteArray& member, int size) const;
    bool storeMember(const QByteArray& archive, const QByteArray& member, int size,
                     const content::Picture& picture, qint64 archiveSize, qint64 archiveMtimeNs,
                     QString* error) const;
    // The database, opened on first use; null when it cannot be.
    Collection* database(QString* error) const;

    QString m_folder;
    QString m_databasePath;
    bool m_lookOnly = false;
    mutable std::mutex m_databaseLock;
    mutable std::unique_ptr<Collection> m_database;
    mutable QString m_databaseError;
};

} // namespace quillvane::collection
