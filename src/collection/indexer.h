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
    qsizetype files = 0;     // images and archives found
    qsizetype read = 0;      // of them, read because new or changed
    qsizetype unchanged = 0; // not read again
    qsizetype removed = 0;   // recorded files no longer there, dropped
    qsizetype images = 0;    // images recorded from the files read
    qsizetype problems = 0;  // IndexProblems reported
    bool stopped = false;    // the progress callback asked to stop
    bool databaseFailed = false;
    QString databaseError; // translated
};

class Indexer
{
  public:
    explicit Indexer(Collection& collection) : m_collection(collection) {}

    // Called before each file; returning false stops the run there, with
    // everything before it kept.
    std::function<bool(const IndexProgress&)> progress;
    // Called for each thing that cannot be read, as it is met.
    std::function<void(const IndexProblem&)> problem;

    // Indexes the folders (or single image and archive files) named.
    IndexSummary run(const QStringList& roots);

  private:
    Collection& m_collection;
};

} // namespace quillvane::collection
