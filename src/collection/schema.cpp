// SPDX-License-Identifier: MIT
#include "collection/schema.h"

#include "collection/collection.h"
#include "collection/sqlitedb.h"

#include <sqlite3.h>

namespace quillvane::collection {

namespace {

// Version 1. Paths are blobs of the file system's bytes (a name need not be
// UTF-8); hashes are lowercase hex text; times are nanoseconds since 1970.
const char* const CreateVersion1 = R"sql(
CREATE TABLE sources (
    id INTEGER PRIMARY KEY,
    path BLOB NOT NULL UNIQUE,
    size INTEGER NOT NULL,
    mtime INTEGER NOT NULL,
    sha1 TEXT NOT NULL,
    archive INTEGER NOT NULL,
    error TEXT
);
CREATE TABLE images (
    id INTEGER PRIMARY KEY,
    source_id INTEGER NOT NULL REFERENCES sources(id) ON DELETE CASCADE,
    inner_path BLOB NOT NULL,
    format TEXT,
    size INTEGER NOT NULL,
    mtime INTEGER NOT NULL,
    crc32 TEXT,
    md5 TEXT,
    sha1 TEXT,
    title TEXT,
    disk_type INTEGER,
    verdict TEXT NOT NULL,
    findings TEXT,
    UNIQUE (source_id, inner_path)
);
CREATE INDEX images_sha1 ON images(sha1);
CREATE INDEX images_md5 ON images(md5);
CREATE INDEX images_crc32 ON images(crc32);
CREATE TABLE files (
    image_id INTEGER NOT NULL REFERENCES images(id) ON DELETE CASCADE,
    idx INTEGER NOT NULL,
    name TEXT NOT NULL,
    name_key TEXT NOT NULL,
    stem_key TEXT NOT NULL,
    type TEXT NOT NULL,
    start INTEGER NOT NULL,
    length INTEGER NOT NULL,
    sectors INTEGER NOT NULL,
    first_track INTEGER NOT NULL,
    first_sector INTEGER NOT NULL,
    deleted INTEGER NOT NULL,
    sha1 TEXT NOT NULL,
    PRIMARY KEY (image_id, idx)
) WITHOUT ROWID;
CREATE INDEX files_name_key ON files(name_key);
CREATE INDEX files_stem_key ON files(stem_key);
CREATE INDEX files_type ON files(type);
CREATE INDEX files_sha1 ON files(sha1);
CREATE VIRTUAL TABLE titles USING fts5(title, tokenize = 'unicode61');
CREATE TRIGGER images_title_gone AFTER DELETE ON images BEGIN
    DELETE FROM titles WHERE rowid = old.id;
END;
)sql";

// Version 2: the thumbnails of disks inside archives, which the desktop's
// thumbnail cache cannot name. A row is valid while the archive's size and
// time are those recorded; the picture is a PNG file.
const char* const CreateVersion2 = R"sql(
CREATE TABLE member_thumbnails (
    archive BLOB NOT NULL,
    member BLOB NOT NULL,
    size INTEGER NOT NULL,
    archive_size INTEGER NOT NULL,
    archive_mtime INTEGER NOT NULL,
    png BLOB NOT NULL,
    PRIMARY KEY (archive, member, size)
);
)sql";

int pragmaInt(sqlite3* db, const char* sql, bool* ok)
{
    Statement s(db, sql);
    *ok = s.next();
    return *ok ? int(s.int64(0)) : 0;
}

} // namespace

SchemaState schemaState(sqlite3* db, int* version)
{
    bool ok = false;
    // The first read of a file that is no database fails here.
    const int tables = pragmaInt(db, "SELECT count(*) FROM sqlite_master", &ok);
    if (!ok)
        return SchemaState::NotSqlite;
    const int id = pragmaInt(db, "PRAGMA application_id", &ok);
    *version = pragmaInt(db, "PRAGMA user_version", &ok);
    if (!ok)
        return SchemaState::NotSqlite;
    if (id == 0 && tables == 0 && *version == 0)
        return SchemaState::Empty;
    if (id != ApplicationId)
        return SchemaState::Foreign;
    if (*version > SchemaVersion)
        return SchemaState::Newer;
    return *version < SchemaVersion ? SchemaState::Older : SchemaState::Current;
}

bool upgradeSchema(sqlite3* db, int fromVersion)
{
    if (!execute(db, "BEGIN IMMEDIATE"))
        return false;
    bool ok = true;
    // Each step takes the database from version N to N + 1; a later version
    // adds its step here, so any older database climbs one step at a time.
    for (int v = fromVersion; ok && v < SchemaVersion; ++v) {
        switch (v) {
        case 0: ok = execute(db, CreateVersion1); break;
        case 1: ok = execute(db, CreateVersion2); break;
        default: ok = false; break;
        }
    }
    ok = ok && execute(db, ("PRAGMA application_id = " + QByteArray::number(ApplicationId) +
                            "; PRAGMA user_version = " + QByteArray::number(SchemaVersion))
                               .constData());
    if (!ok) {
        execute(db, "ROLLBACK");
        return false;
    }
    return execute(db, "COMMIT");
}

} // namespace quillvane::collection
