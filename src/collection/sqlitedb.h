// SPDX-License-Identifier: MIT
#pragma once
// A thin layer over SQLite's C interface: a prepared statement that
// finalizes itself, binds Qt types and reads columns back as Qt types. Paths
// are bound as blobs of their local bytes, since a file name need not be
// UTF-8 and a text column would not keep it.

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace quillvane::collection {

class Statement
{
  public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_stmt != nullptr; }

    // Parameters count from 1, as SQLite's do.
    Statement& bind(int index, qint64 value);
    Statement& bind(int index, const QString& text); // a null QString binds NULL
    Statement& bindBlob(int index, const QByteArray& bytes);
    Statement& bindNull(int index);

    // One step: true while a row is there. `failed()` tells an error from
    // the end of the rows.
    bool next();
    bool failed() const { return m_failed; }
    // Steps to the end and resets for the next use; false on an error.
    bool run();
    void reset();

    // Columns count from 0.
    qint64 int64(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;
    bool isNull(int column) const;

  private:
    sqlite3_stmt* m_stmt = nullptr;
    bool m_failed = false;
};

// Runs SQL without results (several statements allowed); false on an error.
bool execute(sqlite3* db, const char* sql);

// SQLite's text of the last error on `db`.
QString lastError(sqlite3* db);

} // namespace quillvane::collection
