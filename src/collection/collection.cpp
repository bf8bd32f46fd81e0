// SPDX-License-Identifier: MIT
#include "collection/collection.h"

#include "collection/collectiontext.h"
#include "collection/localpath.h"
#include "collection/query.h"
#include "collection/schema.h"
#include "collection/sqlitedb.h"
#include "image/plumbing/fileaccess.h"
#include "image/plumbing/outputfile.h"

#include <QStandardPaths>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>

namespace quillvane::collection {
using namespace quillvane::image;

namespace {

// The SHA-1 of no bytes: every empty file has it, so it says nothing about
// files shared between disks.
const char* const EmptySha1 = "da39a3ee5e6b4b0d3255bfef95601890afd80709";

QString trimmedTitle(const QString& title)
{
    QString t = title;
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

// The columns FoundEntry is read from, in this order, for every query that
// lists files.
const char* const FileColumns =
    "s.path, i.inner_path, i.title, f.name, f.idx, f.type, f.start, f.length, f.sectors, "
    "f.deleted, f.sha1 FROM files f JOIN images i ON i.id = f.image_id "
    "JOIN sources s ON s.id = i.source_id ";

FoundEntry foundFile(const Statement& s)
{
    FoundEntry e;
    e.imagePath = pathFromLocal(s.blob(0));
    e.innerPath = pathFromLocal(s.blob(1));
    e.title = trimmedTitle(s.text(2));
    e.fileName = s.text(3);
    e.fileIndex = int(s.int64(4));
    e.fileType = s.text(5);
    e.start = int(s.int64(6));
    e.length = int(s.int64(7));
    e.sectors = int(s.int64(8));
    e.deleted = s.int64(9) != 0;
    e.fileHash = s.text(10);
    return e;
}

const char* const ImageColumns =
    "i.id, s.path, i.inner_path, i.format, i.size, i.crc32, i.md5, i.sha1, i.title, i.verdict "
    "FROM images i JOIN sources s ON s.id = i.source_id ";

ImageRecord imageRecord(const Statement& s)
{
    ImageRecord r;
    r.id = s.int64(0);
    r.imagePath = pathFromLocal(s.blob(1));
    r.innerPath = pathFromLocal(s.blob(2));
    r.format = s.text(3);
    r.size = s.int64(4);
    r.crc32 = s.text(5);
    r.md5 = s.text(6);
    r.sha1 = s.text(7);
    r.title = trimmedTitle(s.text(8));
    r.verdict = s.text(9);
    return r;
}

QString readFailed(sqlite3* db)
{
    return CollectionText::tr("the collection database cannot be read: %1").arg(lastError(db));
}

} // namespace

QString defaultDatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/quillvane/collection.sqlite");
}

Collection::~Collection()
{
    close();
}

void Collection::close()
{
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
    m_path.clear();
}

bool Collection::open(const QString& path, Mode mode, QString* error)
{
    close();
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        if (m_db)
            sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    };
    const QByteArray local = localPath(path);
    struct stat st;
    const bool exists = ::stat(local.constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        return fail(
            CollectionText::tr("%1: not a regular file, so not a collection database").arg(path));
    if (!exists && mode == Mode::ReadOnly)
        return fail(CollectionText::tr("%1: no collection database there").arg(path));
    if (!exists) {
        // Made from the name's own bytes: Qt would make a folder named
        // with U+FFFD for one that is no UTF-8, and leave it there.
        const QString absolute = absolutePath(path);
        const QString folder =
            absolute.left(std::max<qsizetype>(absolute.lastIndexOf(QLatin1Char('/')), 1));
        int why = 0;
        if (!makeFolders(localPath(folder), why))
            return fail(CollectionText::tr("%1: the folder cannot be made").arg(folder));
    }

    // No URIs and no shared cache: the path is a plain file name.
    const int flags =
        mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(local.constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
        return fail(CollectionText::tr("%1: cannot be opened: %2").arg(path, lastError(m_db)));
    // Another process indexing at the same time holds the lock for moments only.
    sqlite3_busy_timeout(m_db, 10000);
    // The hash and name indexes take each row at a random place: a page
    // cache the size of a large collection's indexes keeps writing them from
    // going to the file for every row.
    execute(m_db,
            "PRAGMA foreign_keys = ON; PRAGMA temp_store = MEMORY; PRAGMA cache_size = -65536");

    int version = 0;
    switch (schemaState(m_db, &version)) {
    case SchemaState::Current: break;
    case SchemaState::NotSqlite:
        return fail(
            CollectionText::tr("%1: not a collection database (not SQLite, or damaged)").arg(path));
    case SchemaState::Foreign:
        return fail(CollectionText::tr("%1: an SQLite database of another program, not a "
                                       "collection database")
                        .arg(path));
    case SchemaState::Newer:
        return fail(CollectionText::tr("%1: written by a newer version of Quillvane (collection "
                                       "schema %2; this version knows up to %3): use that version "
                                       "or index into a new database")
                        .arg(path)
                        .arg(version)
                        .arg(SchemaVersion));
    case SchemaState::Empty:
    case SchemaState::Older:
        if (mode == Mode::ReadOnly)
            return fail(CollectionText::tr("%1: collection schema %2 is older than this version's "
                                           "%3; index again to bring it up to date")
                            .arg(path)
                            .arg(version)
                            .arg(SchemaVersion));
        if (!upgradeSchema(m_db, version))
            return fail(CollectionText::tr("%1: the collection database cannot be written: %2")
                            .arg(path, lastError(m_db)));
        break;
    }
    m_path = path;
    return true;
}

QVector<FoundEntry> Collection::find(const QString& text, int limit, QString* error) const
{
    QVector<FoundEntry> found;
    Query query;
    if (!parseQuery(text, query, error))
        return found;
    if (!m_db) {
        if (error)
            *error = CollectionText::tr("no collection database is open");
        return found;
    }

    // Every term becomes one condition, its values bound in order.
    QStringList conditions;
    QStringList values;
    for (const QString& name : query.names) {
        conditions << QStringLiteral("(f.stem_key = ? OR f.name_key = ?)");
        values << name << name;
    }
    for (const QString& pattern : query.patterns) {
        conditions << QStringLiteral("(f.name_key GLOB ? OR f.stem_key GLOB ?)");
        values << pattern << pattern;
    }
    // A type letter is shared by thousands of files: with a name or a hash
    // to go by, SQLite must not be tempted to start from the type's index
    // (the unary plus keeps it from that index).
    const bool narrower =
        !query.names.isEmpty() || !query.patterns.isEmpty() || !query.hashes.isEmpty();
    for (const QString& type : query.types) {
        conditions << (narrower ? QStringLiteral("+f.type = ?") : QStringLiteral("f.type = ?"));
        values << type;
    }
    for (const QString& hash : query.hashes) {
        conditions << (hash.size() == 40 ? QStringLiteral("f.sha1 = ?")
                                         : QStringLiteral("f.sha1 GLOB ?"));
        values << (hash.size() == 40 ? hash : hash + QLatin1Char('*'));
    }
    if (!query.titleWords.isEmpty()) {
        conditions << QStringLiteral("i.id IN (SELECT rowid FROM titles WHERE titles MATCH ?)");
        values << query.titleWords.join(QLatin1Char(' '));
    }
    const QString where = QStringLiteral("WHERE ") + conditions.join(QStringLiteral(" AND "));
    QString sql;
    if (query.listsFiles())
        sql = QStringLiteral("SELECT ") + QLatin1String(FileColumns) + where +
              QStringLiteral(" ORDER BY s.path, i.inner_path, f.idx");
    else
        sql = QStringLiteral("SELECT s.path, i.inner_path, i.title FROM images i "
                             "JOIN sources s ON s.id = i.source_id ") +
              where + QStringLiteral(" ORDER BY s.path, i.inner_path");
    sql += QStringLiteral(" LIMIT ?");

    Statement s(m_db, sql.toUtf8().constData());
    int at = 1;
    for (const QString& v : values)
        s.bind(at++, v);
    s.bind(at, qint64(limit > 0 ? limit : -1));
    while (s.next()) {
        if (query.listsFiles()) {
            found.append(foundFile(s));
        } else {
            FoundEntry e;
            e.imagePath = pathFromLocal(s.blob(0));
            e.innerPath = pathFromLocal(s.blob(1));
            e.title = trimmedTitle(s.text(2));
            found.append(e);
        }
    }
    if (s.failed() && error)
        *error = readFailed(m_db);
    return found;
}

QVector<DuplicateImages> Collection::duplicateImages(QString* error) const
{
    QVector<DuplicateImages> groups;
    if (!m_db)
        return groups;
    Statement s(m_db, (QByteArray("SELECT ") + ImageColumns +
                       "WHERE i.sha1 IN (SELECT sha1 FROM images WHERE sha1 IS NOT NULL "
                       "GROUP BY sha1 HAVING count(*) > 1) "
                       "ORDER BY i.sha1, s.path, i.inner_path")
                          .constData());
    while (s.next()) {
        ImageRecord r = imageRecord(s);
        if (groups.isEmpty() || groups.last().sha1 != r.sha1)
            groups.append({r.sha1, {}});
        groups.last().images.append(std::move(r));
    }
    if (s.failed() && error)
        *error = readFailed(m_db);
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return a.images.size() > b.images.size();
    });
    return groups;
}

QVector<SharedFile> Collection::sharedFiles(QString* error) const
{
    QVector<SharedFile> groups;
    if (!m_db)
        return groups;
    const QByteArray live = QByteArray("f.deleted = 0 AND f.sha1 <> '") + EmptySha1 + "' ";
    Statement s(m_db, (QByteArray("SELECT ") + FileColumns + "WHERE " + live +
                       "AND f.sha1 IN (SELECT f.sha1 FROM files f JOIN images i ON "
                       "i.id = f.image_id WHERE " +
                       live +
                       "GROUP BY f.sha1 HAVING count(DISTINCT i.sha1) > 1) "
                       "ORDER BY f.sha1, s.path, i.inner_path, f.idx")
                          .constData());
    while (s.next()) {
        FoundEntry e = foundFile(s);
        if (groups.isEmpty() || groups.last().fileHash != e.fileHash)
            groups.append({e.fileHash, {}});
        groups.last().entries.append(std::move(e));
    }
    if (s.failed() && error)
        *error = readFailed(m_db);
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        return a.entries.size() > b.entries.size();
    });
    return groups;
}

QVector<ImageRecord> Collection::images(QString* error) const
{
    QVector<ImageRecord> all;
    if (!m_db)
        return all;
    Statement s(
        m_db, (QByteArray("SELECT ") + ImageColumns + "ORDER BY s.path, i.inner_path").constData());
    while (s.next())
        all.append(imageRecord(s));
    if (s.failed() && error)
        *error = readFailed(m_db);
    return all;
}

std::optional<ImageRecord> Collection::image(const QString& imagePath, const QString& innerPath,
                                             QString* error) const
{
    if (!m_db)
        return std::nullopt;
    Statement s(m_db,
                (QByteArray("SELECT ") + ImageColumns + "WHERE s.path = ? AND i.inner_path = ?")
                    .constData());
    s.bindBlob(1, localPath(imagePath)).bindBlob(2, localPath(innerPath));
    if (s.next())
        return imageRecord(s);
    if (s.failed() && error)
        *error = readFailed(m_db);
    return std::nullopt;
}

qint64 Collection::imageCount() const
{
    if (!m_db)
        return 0;
    Statement s(m_db, "SELECT count(*) FROM images");
    return s.next() ? s.int64(0) : 0;
}

} // namespace quillvane::collection
