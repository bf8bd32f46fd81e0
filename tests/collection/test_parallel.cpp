// SPDX-License-Identifier: MIT
// The index on many threads gives what it gives on one: the same rows,
// counts and problems in the same order, stopped or not.
#include "collectionfixture.h"

#include "testfiles.h"

#include <QFileInfo>

#include <sqlite3.h>

using namespace quillvane::collection;

namespace {

// Every row of every table, each as one line of text, in a fixed order.
QStringList dump(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return {QStringLiteral("cannot open")};
    }
    const char* const queries[] = {
        "SELECT 'source', id, hex(path), size, mtime, sha1, archive, error FROM sources "
        "ORDER BY id",
        "SELECT 'image', id, source_id, hex(inner_path), format, size, mtime, crc32, md5, sha1, "
        "title, disk_type, verdict, findings FROM images ORDER BY id",
        "SELECT 'file', image_id, idx, name, name_key, stem_key, type, start, length, sectors, "
        "first_track, first_sector, deleted, sha1 FROM files ORDER BY image_id, idx",
        "SELECT 'title', rowid, title FROM titles ORDER BY rowid",
        "SELECT 'thumbnail', hex(archive), hex(member), size, archive_size, archive_mtime, "
        "length(png) FROM member_thumbnails ORDER BY archive, member, size",
    };
    QStringList rows;
    for (const char* sql : queries) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
            rows << QStringLiteral("cannot prepare");
            continue;
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
            QStringList columns;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                columns << (text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
            }
            rows << columns.join(QLatin1Char('|'));
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return rows;
}

QString summaryText(const IndexSummary& s)
{
    return QStringLiteral("%1 files, %2 read, %3 unchanged, %4 removed, %5 images, %6 problems, "
                          "stopped %7")
        .arg(s.files)
        .arg(s.read)
        .arg(s.unchanged)
        .arg(s.removed)
        .arg(s.images)
        .arg(s.problems)
        .arg(s.stopped ? QStringLiteral("yes") : QStringLiteral("no"));
}

struct Outcome {
    QStringList rows;
    QString summary;
    QStringList problems;
    QStringList found;
    QStringList dupes;
};

class ParallelIndex : public CollectionTest
{
  protected:
    // Plain disks, archives of several, duplicates, junk and damage.
    void buildCollection()
    {
        for (int i = 0; i < 40; ++i) {
            const std::string n = std::to_string(i);
            put(QStringLiteral("plain/d%1.trd").arg(i, 2, 10, QLatin1Char('0')),
                codeDisk("DISK" + n, "code" + n, char('A' + i % 20), i % 3 ? "boot" : ""));
        }
        for (int z = 0; z < 12; ++z) {
            QVector<ArchiveMemberSpec> members;
            for (int m = 0; m < 3; ++m) {
                const std::string n = std::to_string(z * 3 + m);
                members.append({QByteArrayLiteral("m") + QByteArray::number(m) + ".trd",
                                codeDisk("ZIP" + n, "zipped" + n, char('a' + m + z % 5))});
            }
            if (z % 4 == 0)
                members.append({QByteArrayLiteral("junk.trd"), QByteArray(300, 'j')});
            if (z % 5 == 0)
                members.append({QByteArrayLiteral("m0.trd"), codeDisk("AGAIN", "again", 'q')});
            put(QStringLiteral("zips/z%1.zip").arg(z, 2, 10, QLatin1Char('0')),
                makeArchive(z % 3 ? ArchiveKind::Zip : ArchiveKind::SevenZip, members));
        }
        put(QStringLiteral("plain/junk.trd"), QByteArray(100, 'x'));
        const QByteArray whole =
            makeArchive(ArchiveKind::Zip, {{"cut.trd", codeDisk("CUT", "cut", 'c')}});
        put(QStringLiteral("zips/cut.zip"), whole.left(whole.size() / 2));
        put(QStringLiteral("copies/same.trd"), codeDisk("DISK1", "code1", 'B', "boot"));
    }

    Outcome indexWith(int threads, const QString& database, int stopAfter = -1,
                      const QStringList& roots = {})
    {
        Outcome out;
        Collection c;
        QString error;
        EXPECT_TRUE(c.open(database, Collection::Mode::ReadWrite, &error)) << qPrintable(error);
        Indexer indexer(c);
        indexer.threads = threads;
        indexer.problem = [&](const IndexProblem& p) {
            out.problems << p.path + QLatin1Char('!') + p.innerPath + QLatin1Char(':') + p.message;
        };
        if (stopAfter >= 0)
            indexer.progress = [stopAfter](const IndexProgress& p) { return p.done < stopAfter; };
        const IndexSummary s = indexer.run(roots.isEmpty() ? QStringList{root()} : roots);
        EXPECT_FALSE(s.databaseFailed) << qPrintable(s.databaseError);
        c.close();
        out.summary = summaryText(s);
        out.rows = dump(database);
        EXPECT_TRUE(c.open(database, Collection::Mode::ReadOnly, &error));
        for (const FoundEntry& e : c.find(QStringLiteral("*"), 0, &error))
            out.found << e.imagePath + QLatin1Char('!') + e.innerPath + QLatin1Char(':') +
                             e.fileName;
        for (const DuplicateImages& d : c.duplicateImages(&error)) {
            QStringList places;
            for (const ImageRecord& r : d.images)
                places << r.imagePath + QLatin1Char('!') + r.innerPath;
            out.dupes << d.sha1 + QLatin1Char(' ') + places.join(QLatin1Char(','));
        }
        return out;
    }

    QString db(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
};

void expectSame(const Outcome& parallel, const Outcome& sequential)
{
    EXPECT_EQ(parallel.summary.toStdString(), sequential.summary.toStdString());
    EXPECT_EQ(parallel.rows, sequential.rows);
    EXPECT_EQ(parallel.problems, sequential.problems);
    EXPECT_EQ(parallel.found, sequential.found);
    EXPECT_EQ(parallel.dupes, sequential.dupes);
}

} // namespace

TEST_F(ParallelIndex, GivesWhatOneThreadGives)
{
    buildCollection();
    const Outcome one = indexWith(1, db("one.sqlite"));
    // The collection is what it was built to be, so that the comparison
    // compares something: every disk, the junk and the damage reported.
    EXPECT_EQ(one.summary.toStdString(),
              std::string("55 files, 55 read, 0 unchanged, 0 removed, 82 images, "
                          "6 problems, stopped no"));
    EXPECT_EQ(one.dupes.size(), 2); // the copied disk, and the junk in three archives
    for (const int threads : {2, 3, 8, 16}) {
        SCOPED_TRACE(threads);
        QFile::remove(db("many.sqlite"));
        expectSame(indexWith(threads, db("many.sqlite")), one);
    }
}

TEST_F(ParallelIndex, AgainAfterChangesGivesWhatOneThreadGives)
{
    buildCollection();
    indexWith(1, db("one.sqlite"));
    indexWith(8, db("many.sqlite"));
    put(QStringLiteral("plain/d05.trd"), codeDisk("CHANGED", "changed", 'z'));
    put(QStringLiteral("plain/new.trd"), codeDisk("NEW", "new", 'n'));
    ASSERT_TRUE(QFile::remove(root() + QStringLiteral("/zips/z03.zip")));
    const Outcome one = indexWith(1, db("one.sqlite"));
    EXPECT_EQ(one.summary.toStdString(),
              std::string("55 files, 2 read, 53 unchanged, 1 removed, 2 images, "
                          "0 problems, stopped no"));
    expectSame(indexWith(8, db("many.sqlite")), one);
}

TEST_F(ParallelIndex, StoppedMidwayKeepsWhatOneThreadKeeps)
{
    buildCollection();
    for (const int stop : {0, 1, 7, 30, 54}) {
        SCOPED_TRACE(stop);
        QFile::remove(db("one.sqlite"));
        QFile::remove(db("many.sqlite"));
        const Outcome one = indexWith(1, db("one.sqlite"), stop);
        EXPECT_TRUE(one.summary.endsWith(QStringLiteral("stopped yes")));
        expectSame(indexWith(8, db("many.sqlite"), stop), one);
        // The next run goes on from there to the same end.
        expectSame(indexWith(8, db("many.sqlite")), indexWith(1, db("one.sqlite")));
    }
}

TEST_F(ParallelIndex, RealImagesGiveWhatOneThreadGives)
{
    SKIP_WITHOUT_SHARED_IMAGES();
    const QDir shared(sharedImagePath(QString()));
    int files = 0;
    for (const QFileInfo& info : shared.entryInfoList(QDir::Files)) {
        QFile f(info.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        put(QStringLiteral("plain/") + info.fileName(), bytes);
        put(QStringLiteral("zipped/") + info.fileName() + QStringLiteral(".zip"),
            makeArchive(ArchiveKind::Zip, {{QFile::encodeName(info.fileName()), bytes}}));
        ++files;
    }
    ASSERT_GT(files, 0);
    const Outcome one = indexWith(1, db("one.sqlite"));
    EXPECT_GT(one.found.size(), 0);
    expectSame(indexWith(8, db("many.sqlite")), one);
}
