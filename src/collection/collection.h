// SPDX-License-Identifier: MIT
#pragma once
// A collection index: every disk image found in folders and in the archives
// there (ZIP, 7z, RAR, tar), with its hashes, title, check verdict and
// catalogue, kept in one SQLite database (docs/collection-schema.md). The
// command line's index, find, dupes and identify work on it, and so does
// the window.
//
// The query language of find(): terms separated by blanks, all of which
// must hold.
//   word       a file name, case-insensitive; `*` and `?` are wildcards;
//              without them a name matches with or without its ".T" type
//              suffix ("elite" and "elite.C" both find "elite.C")
//   type:C     the file's type letter, exactly as stored (TR-DOS tells C
//              from c)
//   title:word a word of the disk's title (SQLite's full-text index; a
//              trailing `*` makes it a prefix)
//   hash:HEX   the SHA-1 of the file's bytes, or a prefix of at least 8 hex
//              digits
// A query of title terms alone lists images; any other term lists files.

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

struct sqlite3;

namespace quillvane::collection {

// $XDG_DATA_HOME/quillvane/collection.sqlite (~/.local/share/... by default).
QString defaultDatabasePath();

struct FoundEntry {
    QString imagePath;  // the file on disk (an archive or an image)
    QString innerPath;  // path inside the archive; empty for a plain image
    QString title;      // the disk's title
    QString fileName;   // as the catalogue list shows it, e.g. "elite.C"; empty when the match is
                        // the image itself
    int fileIndex = -1; // catalogue index of the file (0-based as in the disk's file list), -1
                        // when none
    QString fileType;
    int start = 0;
    int length = 0;
    int sectors = 0;
    bool deleted = false;
    QString fileHash; // hex SHA-1
};

// One image as the index holds it.
struct ImageRecord {
    qint64 id = 0;
    QString imagePath;
    QString innerPath;
    QString format;  // "trd", "scl", "hobeta", "fdi", "udi", "teledisk"; empty when unreadable
    qint64 size = 0; // bytes
    QString crc32;   // lowercase hex; all three empty when the bytes could not be read
    QString md5;
    QString sha1;
    QString title;
    QString verdict; // "ok", "problems" or "unreadable"
};

// Images with the same bytes.
struct DuplicateImages {
    QString sha1;
    QVector<ImageRecord> images;
};

// One file's bytes found on several images that differ.
struct SharedFile {
    QString fileHash;
    QVector<FoundEntry> entries;
};

// The database's layout version (PRAGMA user_version). A database of an
// older version is brought up to this one when opened for writing; a newer
// one is refused.
constexpr int SchemaVersion = 2;

class Collection
{
  public:
    enum class Mode { ReadOnly, ReadWrite };

    Collection() = default;
    ~Collection();
    Collection(const Collection&) = delete;
    Collection& operator=(const Collection&) = delete;

    // ReadOnly never creates the file; ReadWrite creates it (and its
    // folder) when missing, and never writes over something that is not a
    // regular file. On failure `error` says why, translated.
    bool open(const QString& path, Mode mode, QString* error);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    // The same query language as `find` (above); `limit` <= 0: all. An
    // empty result is no error; a query that cannot be understood is.
    QVector<FoundEntry> find(const QString& query, int limit, QString* error) const;

    // Groups of two or more images with the same SHA-1, largest first.
    QVector<DuplicateImages> duplicateImages(QString* error) const;
    // Files (not deleted, not empty) whose bytes are on images with
    // different contents, most widespread first.
    QVector<SharedFile> sharedFiles(QString* error) const;
    // Every image, ordered by path.
    QVector<ImageRecord> images(QString* error) const;
    // The one image at `imagePath` (and `innerPath` inside it, empty for a
    // plain image), as find() names it; nothing when the index holds none.
    std::optional<ImageRecord> image(const QString& imagePath, const QString& innerPath,
                                     QString* error) const;

    qint64 imageCount() const;

    // For the indexer, which writes through the same connection.
    sqlite3* handle() const { return m_db; }

  private:
    sqlite3* m_db = nullptr;
    QString m_path;
};

} // namespace quillvane::collection
