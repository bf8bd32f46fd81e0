// SPDX-License-Identifier: MIT
#pragma once
// Brings a collection database up to date with folders on disk.
//
// Each folder is walked as `check -r` walks one (sorted, symbolic links not
// followed) for images and for archives, whose image members are read in
// memory. A file whose size and modification time are those recorded is
// not read again; one whose size or time differ is hashed, and read again
// only when its bytes differ too. What is recorded under a walked folder
// but no longer there is dropped, except under a folder that could not be
// listed (an unmounted disk is not a deleted collection).
//
// Every file is written in one piece: its old images go and its new ones
// come in the same transaction, and transactions are committed every
// fraction of a second, so a run stopped at any point (Ctrl+C, a crash, a
// full disk) leaves a database that is consistent and says only true
// things, and the next run goes on where it stopped.
//
// The files are read, hashed and checked on worker threads, a bounded
// number of them ahead; one thread (the caller's) writes the database, in
// the walk's order, so that a run gives the same database, counts and
// problems, in the same order, whatever the number of threads. The
// callbacks are called on the caller's thread.
//
// With thumbnails asked for, each image read gets its two thumbnails
// (thumbnailcache.h): a plain image's in the desktop's cache, an archive
// member's in the database, in its file's transaction. An unchanged file
// is read again only for thumbnails the cache lacks.

#include "collection/collection.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace quillvane::collection {

struct IndexProgress {
    qsizetype done = 0;  // files handled so far
    qsizetype total = 0; // files found by the walk
};

// Something that could not be read; the run goes on.
struct IndexProblem {
    QString path;      // the file (or folder) on disk
    QString innerPath; // the member of an archive; empty for the file itself
    QString message;   // translated
};

struct IndexSummary {
    qsizetype files = 0;      // images and archives found
    qsizetype read = 0;       // of them, read because new or changed
    qsizetype unchanged = 0;  // not read again
    qsizetype removed = 0;    // recorded files no longer there, dropped
    qsizetype images = 0;     // images recorded from the files read
    qsizetype problems = 0;   // IndexProblems reported
    qsizetype thumbnails = 0; // thumbnails made and kept
    QString thumbnailError;   // translated: the first that could not be kept; null when none
    bool stopped = false;     // the progress callback asked to stop
    bool databaseFailed = false;
    QString databaseError; // translated
};

class ThumbnailCache;

class Indexer
{
  public:
    explicit Indexer(Collection& collection) : m_collection(collection) {}

    // Called before each file; returning false stops the run there, with
    // everything before it kept.
    std::function<bool(const IndexProgress&)> progress;
    // Called for each thing that cannot be read, as it is met.
    std::function<void(const IndexProblem&)> problem;
    // Threads that read files: 0 takes one per core, 1 reads on the
    // caller's thread alone.
    int threads = 0;
    // Where thumbnails are kept; null: none are made.
    const ThumbnailCache* thumbnails = nullptr;

    // Indexes the folders (or single image and archive files) named.
    IndexSummary run(const QStringList& roots);

  private:
    Collection& m_collection;
};

} // namespace quillvane::collection
