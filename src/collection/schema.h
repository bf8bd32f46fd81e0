// SPDX-License-Identifier: MIT
#pragma once
// The database's layout (docs/collection-schema.md) and its versions.

#include <QString>

struct sqlite3;

namespace quillvane::collection {

// PRAGMA application_id of every collection database: "QVCL", so that no
// other program's SQLite file is taken for one (or written into).
constexpr int ApplicationId = 0x5156434C;

enum class SchemaState {
    Current,   // this program's version
    Empty,     // a new, empty database
    Older,     // an older version, to be brought up to date
    Newer,     // written by a newer program
    Foreign,   // some other program's database
    NotSqlite, // not an SQLite database at all, or damaged
};

// What the database is, and its user_version in `version`.
SchemaState schemaState(sqlite3* db, int* version);

// Creates the tables in an empty database or brings an older one up to
// SchemaVersion, in one transaction; false (and nothing changed) on error.
bool upgradeSchema(sqlite3* db, int fromVersion);

} // namespace quillvane::collection
