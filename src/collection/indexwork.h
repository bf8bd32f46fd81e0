// SPDX-License-Identifier: MIT
#pragma once
// The indexer's reading, hashing and checking of one file (indexer.h),
// done on a worker thread: everything the database will be told about the
// file, worked out without the database, so that one thread alone writes
// it, in the order the walk found the files.

#include "collection/folderwalk.h"
#include "collection/hashes.h"
#include "image/formats/sectortable.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace quillvane::collection {

class ThumbnailCache;

// A catalogue entry of an image, as the files table holds it.
struct PreparedEntry {
    QString name, stem, type, sha1;
    qint64 start = 0, length = 0, sectors = 0, firstTrack = 0, firstSector = 0, deleted = 0;
};

// An image: a plain file, or a member of an archive.
struct PreparedImage {
    QByteArray inner; // the member's path; empty for a plain image
    qint64 size = 0;
    qint64 mtimeNs = 0;
    // Null when the bytes were had; else why not (reported, then recorded
    // without hashes).
    QString unread;
    ImageHashes hashes;
    // Empty when the bytes are no disk: `why` (reported) and `whyEnglish`
    // (recorded) say why.
    QString format;
    QString why;
    QString whyEnglish;
    QString title;
    qint64 diskType = 0;
    bool checkOk = false;
    QString findings; // the check's JSON
    std::vector<PreparedEntry> entries;
};

// The PNG of an archive member's thumbnail, for the database.
struct MemberThumbnail {
    QByteArray member;
    int size = 0;
    QByteArray png;
};

struct PreparedFile {
    enum class Kind {
        Unchanged, // size and time as recorded: not read (at most for thumbnails)
        Touched,   // a new time, the same bytes
        Read,      // new or changed: its images below
    };
    Kind kind = Kind::Read;
    QString sha1;
    QString trouble;      // null, or why the file itself cannot be read
    QString archiveError; // null, or why (the rest of) the archive cannot be read
    std::vector<PreparedImage> images;
    std::vector<MemberThumbnail> thumbnails;
    qsizetype thumbnailsMade = 0;
    QString thumbnailError; // the first thumbnail that could not be kept
};

struct IndexJob {
    const FoundFile* file = nullptr;
    bool known = false; // recorded before
    bool unchanged = false;
    QString knownSha1;
    // Thumbnails are made for the file's images (or, of an unchanged one,
    // for those the cache lacks; `thumbnailsKept`: an archive whose members
    // have them in the database already).
    bool thumbnails = false;
    bool thumbnailsKept = false;
};

// The work for one file. Safe to call from several threads at once, each
// with a table of its own; `cache` may be null when `job.thumbnails` is off.
PreparedFile prepareFile(const IndexJob& job, const ThumbnailCache* cache,
                         image::SectorTable& table);

} // namespace quillvane::collection
