// SPDX-License-Identifier: MIT
// Opening the database: created only when asked, refused (and left as it
// was) when it is no collection, a newer one, or no regular file.
#include "collectionfixture.h"

#include "collection/schema.h"

#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace quillvane::collection;

namespace {

// The bytes of a regular file (a FIFO would block its reader).
QByteArray contents(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return QByteArray();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An SQLite file made by "another program": the given statements run on it.
void makeSqlite(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

TEST_F(CollectionTest, ReadOnlyNeverCreates)
{
    Collection c;
    QString error;
    EXPECT_FALSE(c.open(dbPath(), Collection::Mode::ReadOnly, &error));
    EXPECT_TRUE(error.contains(dbPath()));
    EXPECT_FALSE(QFileInfo::exists(dbPath()));

    // ReadWrite makes it and its folders, at the current version.
    const QString deep = m_dir.filePath(QStringLiteral("x/y/c.sqlite"));
    ASSERT_TRUE(c.open(deep, Collection::Mode::ReadWrite, &error)) << qPrintable(error);
    c.close();
    int version = 0;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(deep).constData(), &db), SQLITE_OK);
    EXPECT_EQ(schemaState(db, &version), SchemaState::Current);
    EXPECT_EQ(version, SchemaVersion);
    sqlite3_close(db);
    EXPECT_TRUE(c.open(deep, Collection::Mode::ReadOnly, &error));
    EXPECT_EQ(c.imageCount(), 0);
}

TEST_F(CollectionTest, RefusesWhatIsNoCollectionAndLeavesItAlone)
{
    struct Case {
        const char* name;
        const char* expected; // in the error
    };
    const QString newer = m_dir.filePath(QStringLiteral("newer.sqlite"));
    makeSqlite(newer, ("CREATE TABLE sources (x); PRAGMA application_id = " +
                       QByteArray::number(ApplicationId) + "; PRAGMA user_version = 99")
                          .constData());
    const QString foreign = m_dir.filePath(QStringLiteral("foreign.sqlite"));
    makeSqlite(foreign, "CREATE TABLE mine (x); INSERT INTO mine VALUES (1)");
    const QString text = m_dir.filePath(QStringLiteral("text.sqlite"));
    ASSERT_TRUE(saveBytes(text, QByteArray(2048, 'z')));
    const QString folder = m_dir.filePath(QStringLiteral("folder.sqlite"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = m_dir.filePath(QStringLiteral("fifo.sqlite"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const Case cases[] = {
        {"newer.sqlite", "schema 99"},
        {"foreign.sqlite", "another program"},
        {"text.sqlite", "not a collection database"},
        {"folder.sqlite", "not a regular file"},
        {"fifo.sqlite", "not a regular file"},
    };
    for (const Case& c : cases) {
        const QString path = m_dir.filePath(QString::fromLatin1(c.name));
        const QByteArray before = contents(path);
        for (const auto mode : {Collection::Mode::ReadOnly, Collection::Mode::ReadWrite}) {
            Collection collection;
            QString error;
            EXPECT_FALSE(collection.open(path, mode, &error)) << c.name;
            EXPECT_TRUE(error.contains(QLatin1String(c.expected))) << qPrintable(error);
            EXPECT_FALSE(collection.isOpen());
        }
        EXPECT_EQ(contents(path), before) << c.name;
    }
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(CollectionTest, AReadOnlyDatabaseIsQueriedNotWritten)
{
    put(QStringLiteral("a.trd"), codeDisk("A", "a", 'a'));
    index();
    ASSERT_EQ(::chmod(QFile::encodeName(dbPath()).constData(), 0444), 0);
    const QByteArray before = contents(dbPath());
    EXPECT_EQ(find(QStringLiteral("a")).size(), 1);
    EXPECT_EQ(contents(dbPath()), before);
}
