// SPDX-License-Identifier: MIT
#include "collection/indexer.h"

#include "collection/collectiontext.h"
#include "collection/folderwalk.h"
#include "collection/hashes.h"
#include "collection/indexpool.h"
#include "collection/localpath.h"
#include "collection/logging.h"
#include "collection/sqlitedb.h"
#include "image/formats/archivereader.h"
#include "image/plumbing/fileaccess.h"
#include "image/plumbing/resourcestringlist.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <sys/stat.h>

namespace quillvane::collection {
using namespace quillvane::image;

namespace {

// A transaction is committed this often: often enough that a stopped run
// loses little, rarely enough that commits cost nothing noticeable.
constexpr qint64 CommitIntervalMs = 500;

// "folder/game.zip" or "folder/game.zip: disk1.trd", for the log.
QString shownPath(const QByteArray& path, const QByteArray& inner)
{
    const QString file = displayPath(pathFromLocal(path));
    return inner.isEmpty() ? file : file + QStringLiteral(": ") + displayPath(pathFromLocal(inner));
}

// The writing of one run: the statements, prepared once, and the counts.
// Everything here runs on the thread that called run(), in the walk's order.
class Run
{
  public:
    Run(Indexer& owner, sqlite3* db, IndexSummary& summary)
        : m_owner(owner), m_db(db), m_summary(summary),
          m_insertSource(db, "INSERT INTO sources (path, size, mtime, sha1, archive, error) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
          m_updateSource(db, "UPDATE sources SET size = ?, mtime = ?, sha1 = ?, archive = ?, "
                             "error = ? WHERE id = ?"),
          m_touchSource(db, "UPDATE sources SET size = ?, mtime = ? WHERE id = ?"),
          m_findSource(db, "SELECT id FROM sources WHERE path = ?"),
          m_dropImages(db, "DELETE FROM images WHERE source_id = ?"),
          m_dropSource(db, "DELETE FROM sources WHERE id = ?"),
          m_insertImage(db, "INSERT OR IGNORE INTO images (source_id, inner_path, format, size, "
                            "mtime, crc32, md5, sha1, title, disk_type, verdict, findings) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          m_insertTitle(db, "INSERT INTO titles (rowid, title) VALUES (?, ?)"),
          m_insertFile(db, "INSERT INTO files (image_id, idx, name, name_key, stem_key, type, "
                           "start, length, sectors, first_track, first_sector, deleted, sha1) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          m_dropThumbnails(db, "DELETE FROM member_thumbnails WHERE archive = ?"),
          m_touchThumbnails(db, "UPDATE member_thumbnails SET archive_size = ?, "
                                "archive_mtime = ? WHERE archive = ?"),
          m_insertThumbnail(db, "INSERT OR REPLACE INTO member_thumbnails (archive, member, "
                                "size, archive_size, archive_mtime, png) "
                                "VALUES (?, ?, ?, ?, ?, ?)")
    {
    }

    bool prepared() const
    {
        return m_insertSource.ok() && m_updateSource.ok() && m_touchSource.ok() &&
               m_findSource.ok() && m_dropImages.ok() && m_dropSource.ok() && m_insertImage.ok() &&
               m_insertTitle.ok() && m_insertFile.ok() && m_dropThumbnails.ok() &&
               m_touchThumbnails.ok() && m_insertThumbnail.ok();
    }

    void report(const QByteArray& path, const QByteArray& inner, const QString& message)
    {
        ++m_summary.problems;
        if (m_owner.problem)
            m_owner.problem({pathFromLocal(path), pathFromLocal(inner), message});
    }

    // Writes failed: everything since the last commit is rolled back.
    bool failed() const { return m_failed; }
    void fail()
    {
        if (!m_failed) {
            m_failed = true;
            m_summary.databaseFailed = true;
            m_summary.databaseError = lastError(m_db);
        }
    }
    bool step(Statement& s)
    {
        if (!m_failed && !s.run())
            fail();
        return !m_failed;
    }

    // One file found by the walk, as a worker made it ready; `known` is its
    // row when recorded before.
    void write(const FoundFile& file, const qint64* knownId, const PreparedFile& work)
    {
        m_summary.thumbnails += work.thumbnailsMade;
        if (m_summary.thumbnailError.isNull() && !work.thumbnailError.isNull())
            m_summary.thumbnailError = work.thumbnailError;
        if (work.kind == PreparedFile::Kind::Unchanged) {
            ++m_summary.unchanged;
            writeThumbnails(file, work);
            return;
        }
        if (work.kind == PreparedFile::Kind::Touched) {
            qCDebug(lcCollection).noquote()
                << "same bytes under a new time:" << shownPath(file.path, QByteArray());
            m_touchSource.bind(1, file.size).bind(2, file.mtimeNs).bind(3, *knownId);
            step(m_touchSource);
            m_touchThumbnails.bind(1, file.size).bind(2, file.mtimeNs).bindBlob(3, file.path);
            step(m_touchThumbnails);
            ++m_summary.unchanged;
            return;
        }
        ++m_summary.read;
        const QString& sha1 = work.sha1;

        // Another run may have recorded the path since this one looked.
        qint64 sourceId = 0;
        if (!knownId) {
            m_findSource.bindBlob(1, file.path);
            if (m_findSource.next())
                sourceId = m_findSource.int64(0);
            m_findSource.reset();
        }
        if (knownId || sourceId) {
            if (knownId)
                sourceId = *knownId;
            m_dropImages.bind(1, sourceId);
            step(m_dropImages);
        } else {
            m_insertSource.bindBlob(1, file.path)
                .bind(2, file.size)
                .bind(3, file.mtimeNs)
                .bind(4, sha1.isNull() ? QStringLiteral("") : sha1)
                .bind(5, qint64(file.archive))
                .bindNull(6);
            if (!step(m_insertSource))
                return;
            sourceId = sqlite3_last_insert_rowid(m_db);
        }
        m_dropThumbnails.bindBlob(1, file.path);
        step(m_dropThumbnails);
        QString sourceError;
        if (!work.trouble.isNull()) {
            report(file.path, QByteArray(), work.trouble);
            sourceError = work.trouble;
            if (!file.archive)
                addUnread(sourceId, file.path, QByteArray(), file.size, file.mtimeNs, work.trouble);
        } else {
            for (const PreparedImage& image : work.images) {
                if (!image.unread.isNull()) {
                    report(file.path, image.inner, image.unread);
                    addUnread(sourceId, file.path, image.inner, image.size, image.mtimeNs,
                              image.unread);
                } else {
                    addImage(sourceId, file, image);
                }
                if (m_failed)
                    break;
            }
            if (file.archive && !m_failed) {
                sourceError = work.archiveError;
                if (!sourceError.isNull()) {
                    report(file.path, QByteArray(),
                           CollectionText::tr("the archive cannot be read whole: %1")
                               .arg(sourceError));
                }
            }
        }
        m_updateSource.bind(1, file.size)
            .bind(2, file.mtimeNs)
            .bind(3, sha1.isNull() ? QStringLiteral("") : sha1)
            .bind(4, qint64(file.archive))
            .bind(5, sourceError)
            .bind(6, sourceId);
        step(m_updateSource);
        writeThumbnails(file, work);
    }

    void drop(qint64 id, const QByteArray& path)
    {
        m_dropSource.bind(1, id);
        if (step(m_dropSource))
            ++m_summary.removed;
        m_dropThumbnails.bindBlob(1, path);
        step(m_dropThumbnails);
    }

  private:
    void writeThumbnails(const FoundFile& file, const PreparedFile& work)
    {
        for (const MemberThumbnail& t : work.thumbnails) {
            m_insertThumbnail.bindBlob(1, file.path)
                .bindBlob(2, t.member)
                .bind(3, qint64(t.size))
                .bind(4, file.size)
                .bind(5, file.mtimeNs)
                .bindBlob(6, t.png);
            if (!step(m_insertThumbnail))
                return;
        }
    }

    // An image whose bytes could not be had: recorded, without hashes.
    void addUnread(qint64 sourceId, const QByteArray& file, const QByteArray& inner, qint64 size,
                   qint64 mtimeNs, const QString& why)
    {
        m_insertImage.bind(1, sourceId)
            .bindBlob(2, inner)
            .bindNull(3)
            .bind(4, size)
            .bind(5, mtimeNs);
        for (int i = 6; i <= 10; ++i)
            m_insertImage.bindNull(i);
        m_insertImage.bind(11, QStringLiteral("unreadable")).bind(12, why);
        step(m_insertImage);
        qCDebug(lcCollection).noquote() << "recorded as unread:" << shownPath(file, inner) << why;
        ++m_summary.images;
    }

    void addImage(qint64 sourceId, const FoundFile& file, const PreparedImage& image)
    {
        const QByteArray& inner = image.inner;
        m_insertImage.bind(1, sourceId)
            .bindBlob(2, inner)
            .bind(4, image.size)
            .bind(5, image.mtimeNs)
            .bind(6, image.hashes.crc32)
            .bind(7, image.hashes.md5)
            .bind(8, image.hashes.sha1);
        if (image.format.isEmpty()) {
            // Recorded with its hashes: a catalogue may still know the bytes.
            m_insertImage.bindNull(3).bindNull(9).bindNull(10);
            m_insertImage.bind(11, QStringLiteral("unreadable")).bind(12, image.whyEnglish);
            step(m_insertImage);
            ++m_summary.images;
            qCDebug(lcCollection).noquote()
                << "recorded as unreadable:" << shownPath(file.path, inner) << image.whyEnglish;
            report(file.path, inner, image.why);
            return;
        }
        m_insertImage.bind(3, image.format)
            .bind(9, image.title)
            .bind(10, image.diskType)
            .bind(11, image.checkOk ? QStringLiteral("ok") : QStringLiteral("problems"))
            .bind(12, image.findings);
        if (!step(m_insertImage))
            return;
        if (sqlite3_changes(m_db) == 0)
            return; // the same path twice in one archive: the first one counts
        qCDebug(lcCollection).noquote().nospace()
            << "recorded: " << shownPath(file.path, inner) << " as " << image.format
            << ", catalogue entries: " << image.entries.size()
            << ", check: " << (image.checkOk ? "ok" : "problems");
        ++m_summary.images;
        const qint64 imageId = sqlite3_last_insert_rowid(m_db);
        m_insertTitle.bind(1, imageId).bind(2, image.title);
        step(m_insertTitle);
        for (size_t i = 0; i < image.entries.size() && !m_failed; ++i) {
            const PreparedEntry& e = image.entries[i];
            m_insertFile.bind(1, imageId)
                .bind(2, qint64(i))
                .bind(3, e.name)
                .bind(4, e.name.toLower())
                .bind(5, e.stem.toLower())
                .bind(6, e.type)
                .bind(7, e.start)
                .bind(8, e.length)
                .bind(9, e.sectors)
                .bind(10, e.firstTrack)
                .bind(11, e.firstSector)
                .bind(12, e.deleted)
                .bind(13, e.sha1);
            step(m_insertFile);
        }
    }

    Indexer& m_owner;
    sqlite3* m_db;
    IndexSummary& m_summary;
    bool m_failed = false;
    Statement m_insertSource, m_updateSource, m_touchSource, m_findSource, m_dropImages,
        m_dropSource, m_insertImage, m_insertTitle, m_insertFile, m_dropThumbnails,
        m_touchThumbnails, m_insertThumbnail;
};

struct Recorded {
    qint64 id = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    QString sha1;
};

// What the database holds under `root` (the root itself, or anything in it).
void recordedUnder(sqlite3* db, const QByteArray& root, QHash<QByteArray, Recorded>& out)
{
    const QByteArray prefix = root.endsWith('/') ? root : root + '/';
    QByteArray upper = prefix;
    upper[upper.size() - 1] = char('/' + 1); // every path starting with the prefix sorts below
    Statement s(db, "SELECT id, path, size, mtime, sha1 FROM sources "
                    "WHERE path = ? OR (path >= ? AND path < ?)");
    s.bindBlob(1, root).bindBlob(2, prefix).bindBlob(3, upper);
    while (s.next())
        out.insert(s.blob(1), {s.int64(0), s.int64(2), s.int64(3), s.text(4)});
}

} // namespace

IndexSummary Indexer::run(const QStringList& roots)
{
    IndexSummary summary;
    sqlite3* db = m_collection.handle();
    if (!db) {
        summary.databaseFailed = true;
        summary.databaseError = CollectionText::tr("no collection database is open");
        return summary;
    }
    const auto problemAt = [&](const QByteArray& path, const QString& message) {
        ++summary.problems;
        if (problem)
            problem({pathFromLocal(path), QString(), message});
    };

    // Everything to look at, and the roots whose records may be pruned.
    std::vector<FoundFile> found;
    QVector<QByteArray> walkedRoots;
    QVector<QByteArray> unreadableFolders;
    QVector<QByteArray> links;
    for (const QString& root : roots) {
        const QByteArray local = localPath(absolutePath(root));
        struct stat st;
        if (::stat(local.constData(), &st) != 0) {
            problemAt(local, CollectionText::tr("no such file or folder"));
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            walkFolder(local, found, unreadableFolders, links);
            walkedRoots.append(local);
        } else if (S_ISREG(st.st_mode)) {
            // Named on the command line: taken whatever its name, as an
            // archive when its name says so and else as an image.
            found.push_back({local, qint64(st.st_size), mtimeOf(st), isArchiveName(local)});
            walkedRoots.append(local);
        } else {
            problemAt(local, resourceString(openFailure(pathKind(pathFromLocal(local)))));
        }
    }
    for (const QByteArray& folder : unreadableFolders)
        problemAt(folder, CollectionText::tr("the folder cannot be read"));
    // Roots inside one another, or named twice, find files twice: each is
    // taken once, where it came first.
    QSet<QByteArray> unique;
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&](const FoundFile& f) {
                                   const bool again = unique.contains(f.path);
                                   unique.insert(f.path);
                                   return again;
                               }),
                found.end());
    summary.files = qsizetype(found.size());

    QHash<QByteArray, Recorded> recorded;
    for (const QByteArray& root : walkedRoots)
        recordedUnder(db, root, recorded);

    Run run(*this, db, summary);
    if (!run.prepared()) {
        summary.databaseFailed = true;
        summary.databaseError = lastError(db);
        return summary;
    }
    QElapsedTimer sinceCommit;
    sinceCommit.start();
    if (!execute(db, "BEGIN IMMEDIATE")) {
        summary.databaseFailed = true;
        summary.databaseError = lastError(db);
        return summary;
    }
    const auto commit = [&]() {
        if (run.failed() || !execute(db, "COMMIT")) {
            execute(db, "ROLLBACK");
            run.fail();
            return false;
        }
        return true;
    };

    // What each file needs: read, or looked at for thumbnails, or nothing.
    QSet<QByteArray> withThumbnails;
    if (thumbnails) {
        Statement s(db, "SELECT DISTINCT archive FROM member_thumbnails");
        while (s.next())
            withThumbnails.insert(s.blob(0));
    }
    std::vector<IndexJob> jobs(found.size());
    std::vector<const Recorded*> knownRows(found.size(), nullptr);
    for (size_t i = 0; i < found.size(); ++i) {
        IndexJob& job = jobs[i];
        job.file = &found[i];
        const auto known = recorded.constFind(found[i].path);
        if (known != recorded.constEnd()) {
            knownRows[i] = &*known;
            job.known = true;
            job.knownSha1 = known->sha1;
            job.unchanged = known->size == found[i].size && known->mtimeNs == found[i].mtimeNs;
        }
        job.thumbnails = thumbnails != nullptr;
        job.thumbnailsKept = withThumbnails.contains(found[i].path);
    }
    const int workers = threads > 0 ? threads : QThread::idealThreadCount();
    IndexPool pool(jobs, thumbnails, workers);

    QSet<QByteArray> seen;
    for (size_t i = 0; i < found.size() && !run.failed(); ++i) {
        if (progress && !progress({qsizetype(i), summary.files})) {
            summary.stopped = true;
            break;
        }
        const FoundFile& file = found[i];
        seen.insert(file.path);
        const PreparedFile work = pool.take(i);
        run.write(file, knownRows[i] ? &knownRows[i]->id : nullptr, work);
        if (sinceCommit.elapsed() >= CommitIntervalMs) {
            if (!commit())
                break;
            if (!execute(db, "BEGIN IMMEDIATE")) {
                run.fail(); // nothing more is written, nothing pruned
                break;
            }
            sinceCommit.restart();
        }
    }
    // Only a walk that went to its end knows what is gone.
    if (!summary.stopped && !run.failed()) {
        for (auto it = recorded.constBegin(); it != recorded.constEnd(); ++it) {
            if (seen.contains(it.key()))
                continue;
            // Only what this walk could have found is gone: not what lies
            // behind an unreadable folder or a link, nor a file named on
            // its own whose name the walk passes over.
            const auto under = [&](const QByteArray& f) { return isUnder(it.key(), f); };
            const QByteArray base = it.key().mid(it.key().lastIndexOf('/') + 1);
            const bool walkable = isImageName(base) || isArchiveName(base);
            if (walkable &&
                std::none_of(unreadableFolders.begin(), unreadableFolders.end(), under) &&
                std::none_of(links.begin(), links.end(), under)) {
                qCDebug(lcCollection).noquote()
                    << "gone, its record dropped:" << shownPath(it.key(), QByteArray());
                run.drop(it->id, it.key());
            }
        }
    }
    if (!run.failed())
        commit();
    else
        execute(db, "ROLLBACK"); // what failed since the last commit is undone, never left open
    if (summary.databaseFailed && summary.databaseError.isEmpty())
        summary.databaseError = lastError(db);
    qCDebug(lcCollection).noquote().nospace()
        << "index run: " << summary.files << " files found, " << summary.read << " read, "
        << summary.unchanged << " unchanged, " << summary.images << " images recorded, "
        << summary.removed << " dropped, " << summary.problems << " problems"
        << (summary.stopped ? ", stopped" : "")
        << (summary.databaseFailed ? QStringLiteral(", database failed: ") + summary.databaseError
                                   : QString());
    return summary;
}

} // namespace quillvane::collection
