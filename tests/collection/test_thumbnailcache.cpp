// SPDX-License-Identifier: MIT
// Thumbnails in the desktop's cache and, for disks in archives, in the
// collection database: their names, their chunks, when they are valid, how
// they are written, and the database's table through its versions.
#include "collectionfixture.h"

#include "collection/schema.h"
#include "collection/thumbnailcache.h"
#include "content/pngreader.h"
#include "image/plumbing/fileaccess.h"

#include <QDateTime>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace quillvane::collection;
using quillvane::content::Picture;
using quillvane::image::pathFromLocal;

namespace {

// The mode bits of a file or folder.
int modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

void setTime(const QString& path, qint64 secs)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        f.setFileTime(QDateTime::fromSecsSinceEpoch(secs), QFileDevice::FileModificationTime));
}

// A picture of 3 x 2 pixels, each its own colour.
Picture smallPicture()
{
    return {3, 2, {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0, 0xFFD0E0F0, 0xFF000000}};
}

class ThumbnailCacheTest : public CollectionTest
{
  protected:
    QString cacheFolder() const { return m_dir.filePath(QStringLiteral("cache/thumbnails")); }
    QStringList cacheFiles(const char* size) const
    {
        return QDir(cacheFolder() + QLatin1Char('/') + QLatin1String(size))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

} // namespace

TEST(ThumbnailNames, AreTheMd5OfTheFilesUri)
{
    struct Case {
        QString path;
        QByteArray uri;
        QString name; // md5sum of the URI
    };
    const Case cases[] = {
        {QStringLiteral("/home/user/My Games/Элита.trd"),
         "file:///home/user/My%20Games/%D0%AD%D0%BB%D0%B8%D1%82%D0%B0.trd",
         QStringLiteral("b00a97496786731d3cdb49dbf4feedb1")},
        {QStringLiteral("/games/a#b%.trd"), "file:///games/a%23b%25.trd",
         QStringLiteral("5092c24ee5cb7883c1ce832ef0e89fa3")},
        // A name in CP866, no UTF-8: its own bytes encoded.
        {pathFromLocal(QByteArray("/games/\xE8\xEB.trd")), "file:///games/%E8%EB.trd",
         QStringLiteral("f20e348ebd14ee1dfffcb44e5ead69c0")},
    };
    const ThumbnailCache cache(QStringLiteral("/c/thumbnails"));
    for (const Case& c : cases) {
        EXPECT_EQ(thumbnailUri(c.path), c.uri);
        EXPECT_EQ(cache.thumbnailPath(c.path, 128),
                  QStringLiteral("/c/thumbnails/normal/") + c.name + QStringLiteral(".png"));
        EXPECT_EQ(cache.thumbnailPath(c.path, 256),
                  QStringLiteral("/c/thumbnails/large/") + c.name + QStringLiteral(".png"));
    }
    EXPECT_EQ(ThumbnailCache::keptSize(64), 128);
    EXPECT_EQ(ThumbnailCache::keptSize(129), 256);
    EXPECT_EQ(ThumbnailCache::keptSize(1000), 256);
}

TEST(ThumbnailNames, TheFolderIsTheCacheHomes)
{
    const QByteArray saved = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", "/somewhere/cache");
    EXPECT_EQ(defaultThumbnailFolder(), QStringLiteral("/somewhere/cache/thumbnails"));
    qputenv("XDG_CACHE_HOME", "relative/cache"); // not absolute: not taken
    EXPECT_EQ(defaultThumbnailFolder(), QDir::homePath() + QStringLiteral("/.cache/thumbnails"));
    qputenv("XDG_CACHE_HOME", saved);
}

TEST_F(ThumbnailCacheTest, StoresWithTheChunksPrivatelyAndAtomically)
{
    const QString image = put(QStringLiteral("with space/Элита.trd"), codeDisk("E", "e", 'e'));
    setTime(image, 1600000000);
    const ThumbnailCache cache(cacheFolder());
    QString error;
    ASSERT_TRUE(cache.store(image, QString(), 128, smallPicture(), &error)) << qPrintable(error);
    ASSERT_TRUE(cache.store(image, QString(), 128, smallPicture(), &error)) << qPrintable(error);

    const QString file = cache.thumbnailPath(image, 128);
    EXPECT_EQ(cacheFiles("normal"), QStringList({QFileInfo(file).fileName()}));
    EXPECT_EQ(modeOf(file), 0600);
    EXPECT_EQ(modeOf(cacheFolder()), 0700);
    EXPECT_EQ(modeOf(cacheFolder() + QStringLiteral("/normal")), 0700);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto png = quillvane::content::decodePng(f.readAll(), 256);
    ASSERT_TRUE(png);
    EXPECT_EQ(quillvane::content::pngText(*png, "Thumb::URI"), thumbnailUri(image));
    EXPECT_EQ(quillvane::content::pngText(*png, "Thumb::MTime"), QByteArray("1600000000"));
    EXPECT_EQ(quillvane::content::pngText(*png, "Thumb::Size"),
              QByteArray::number(QFileInfo(image).size()));
    EXPECT_EQ(png->picture.pixels, smallPicture().pixels);

    const auto found = cache.lookup(image, QString(), 100);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->pixels, smallPicture().pixels);
    EXPECT_FALSE(cache.lookup(image, QString(), 200)); // no large one yet
}

TEST_F(ThumbnailCacheTest, AStaleOrAnotherFilesThumbnailIsAMiss)
{
    const QString a = put(QStringLiteral("a.trd"), codeDisk("A", "a", 'a'));
    const QString b = put(QStringLiteral("b.trd"), codeDisk("B", "b", 'b'));
    setTime(a, 1600000000);
    setTime(b, 1600000000);
    const ThumbnailCache cache(cacheFolder());
    ASSERT_TRUE(cache.store(a, QString(), 128, smallPicture(), nullptr));
    ASSERT_TRUE(cache.lookup(a, QString(), 128));

    // a's thumbnail under b's name: its URI is not b's.
    ASSERT_TRUE(QFile::copy(cache.thumbnailPath(a, 128), cache.thumbnailPath(b, 128)));
    EXPECT_FALSE(cache.lookup(b, QString(), 128));

    // The file changed since (one second is enough).
    setTime(a, 1600000001);
    EXPECT_FALSE(cache.lookup(a, QString(), 128));
    // A damaged thumbnail is no thumbnail.
    setTime(a, 1600000000);
    QFile f(cache.thumbnailPath(a, 128));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray bytes = f.readAll();
    f.resize(bytes.size() / 2);
    f.close();
    EXPECT_FALSE(cache.lookup(a, QString(), 128));
    EXPECT_FALSE(cache.lookup(root() + QStringLiteral("/gone.trd"), QString(), 128));
}

TEST_F(ThumbnailCacheTest, PictureIsMadeOnceThenTakenFromTheCache)
{
    const QString image = put(QStringLiteral("p.trd"), codeDisk("P", "p", 'p'));
    setTime(image, 1600000000);
    const ThumbnailCache cache(cacheFolder());
    const Picture made = cache.picture(image, QString(), 128);
    ASSERT_GT(made.width, 0);
    EXPECT_LE(made.width, 128);
    EXPECT_LE(made.height, 128);
    ASSERT_TRUE(cache.lookup(image, QString(), 128));

    // Other bytes under the same time: the cached picture is what comes.
    put(QStringLiteral("p.trd"), codeDisk("OTHER", "other", '\xAA', "boot"));
    setTime(image, 1600000000);
    EXPECT_EQ(cache.picture(image, QString(), 128).pixels, made.pixels);
    // A smaller request is the kept one made smaller.
    const Picture small = cache.picture(image, QString(), 64);
    EXPECT_LE(small.width, 64);
    EXPECT_LE(small.height, 64);
    EXPECT_GT(small.width, 0);
    // A new time: made again from the new bytes.
    setTime(image, 1600000005);
    EXPECT_NE(cache.picture(image, QString(), 128).pixels, made.pixels);

    // Not a disk: nothing, and nothing kept.
    const QString junk = put(QStringLiteral("junk.trd"), QByteArray(100, 'x'));
    EXPECT_EQ(cache.picture(junk, QString(), 128).width, 0);
    EXPECT_FALSE(QFileInfo::exists(cache.thumbnailPath(junk, 128)));
}

TEST_F(ThumbnailCacheTest, AnUnwritableCacheFailsClearlyAndThePictureStillComes)
{
    const QString image = put(QStringLiteral("u.trd"), codeDisk("U", "u", 'u'));
    // The cache folder's place is taken by a file.
    const QString blocked = m_dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(saveBytes(blocked, QByteArray("x")));
    const ThumbnailCache cache(blocked + QStringLiteral("/thumbnails"));
    QString error;
    EXPECT_FALSE(cache.store(image, QString(), 128, smallPicture(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be written"))) << qPrintable(error);
    EXPECT_TRUE(error.contains(blocked)) << qPrintable(error);
    EXPECT_GT(cache.picture(image, QString(), 128).width, 0);
    QFile b(blocked);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll(), QByteArray("x"));
}

TEST_F(ThumbnailCacheTest, ArchiveMembersAreKeptInTheDatabaseUntilTheArchiveChanges)
{
    const QString zip = put(QStringLiteral("pack.zip"),
                            makeArchive(ArchiveKind::Zip, {{"in/one.trd", codeDisk("O", "o", 'o')},
                                                           {"two.trd", codeDisk("T", "t", 't')}}));
    setTime(zip, 1600000000);
    const ThumbnailCache cache(cacheFolder(), dbPath());
    const Picture one = cache.picture(zip, QStringLiteral("in/one.trd"), 256);
    ASSERT_GT(one.width, 0);
    EXPECT_TRUE(cacheFiles("large").isEmpty()); // no file manager could name it
    const auto kept = cache.lookup(zip, QStringLiteral("in/one.trd"), 256);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->pixels, one.pixels);
    EXPECT_FALSE(cache.lookup(zip, QStringLiteral("two.trd"), 256));
    EXPECT_FALSE(cache.lookup(zip, QStringLiteral("in/one.trd"), 128));
    EXPECT_TRUE(cache.store(zip, QStringLiteral("two.trd"), 128, smallPicture(), nullptr));
    ASSERT_TRUE(cache.lookup(zip, QStringLiteral("two.trd"), 128));
    EXPECT_EQ(cache.lookup(zip, QStringLiteral("two.trd"), 128)->pixels, smallPicture().pixels);
    EXPECT_EQ(cache.picture(zip, QStringLiteral("nothere.trd"), 128).width, 0);

    // The archive changes: every member's thumbnail is stale.
    setTime(zip, 1600000001);
    EXPECT_FALSE(cache.lookup(zip, QStringLiteral("in/one.trd"), 256));
    EXPECT_FALSE(cache.lookup(zip, QStringLiteral("two.trd"), 128));
}

TEST_F(ThumbnailCacheTest, AnOldDatabaseGainsTheTableAndKeepsItsRecords)
{
    put(QStringLiteral("a.trd"), codeDisk("A", "alpha", 'a'));
    index();
    // The database as the previous version left it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(dbPath()).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE member_thumbnails; PRAGMA user_version = 1", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    int version = 0;
    EXPECT_EQ(schemaState(db, &version), SchemaState::Older);
    EXPECT_EQ(version, 1);
    sqlite3_close(db);

    Collection c;
    QString error;
    ASSERT_TRUE(c.open(dbPath(), Collection::Mode::ReadWrite, &error)) << qPrintable(error);
    EXPECT_EQ(schemaState(c.handle(), &version), SchemaState::Current);
    EXPECT_EQ(version, 2);
    c.close();
    EXPECT_EQ(find(QStringLiteral("alpha")).size(), 1);
    const QString zip = put(QStringLiteral("z.zip"),
                            makeArchive(ArchiveKind::Zip, {{"z.trd", codeDisk("Z", "z", 'z')}}));
    const ThumbnailCache cache(cacheFolder(), dbPath());
    EXPECT_TRUE(cache.store(zip, QStringLiteral("z.trd"), 128, smallPicture(), &error))
        << qPrintable(error);
}

TEST_F(ThumbnailCacheTest, IndexingMakesThemAllAndKeepsThemThroughATouch)
{
    const QString plain = put(QStringLiteral("plain.trd"), codeDisk("PLAIN", "plain", 'p'));
    const QString zip = put(QStringLiteral("pack.zip"),
                            makeArchive(ArchiveKind::Zip, {{"m.trd", codeDisk("M", "m", 'm')},
                                                           {"junk.trd", QByteArray(100, 'j')}}));
    put(QStringLiteral("junk.trd"), QByteArray(100, 'x'));
    const ThumbnailCache cache(cacheFolder(), dbPath());
    const auto run = [&](const ThumbnailCache* thumbnails) {
        Collection c;
        QString error;
        EXPECT_TRUE(c.open(dbPath(), Collection::Mode::ReadWrite, &error));
        Indexer indexer(c);
        indexer.thumbnails = thumbnails;
        return indexer.run({root()});
    };
    const IndexSummary s = run(&cache);
    EXPECT_EQ(s.thumbnails, 4); // two of each disk
    EXPECT_TRUE(s.thumbnailError.isNull());
    for (const int size : {128, 256}) {
        EXPECT_TRUE(cache.lookup(plain, QString(), size)) << size;
        EXPECT_TRUE(cache.lookup(zip, QStringLiteral("m.trd"), size)) << size;
    }
    EXPECT_EQ(cacheFiles("normal").size(), 1);
    EXPECT_EQ(cacheFiles("large").size(), 1);

    // Nothing more to make; a touched archive keeps its members' ones.
    EXPECT_EQ(run(&cache).thumbnails, 0);
    setTime(zip, QFileInfo(zip).lastModified().toSecsSinceEpoch() + 10);
    const IndexSummary touched = run(&cache);
    EXPECT_EQ(touched.unchanged, 3);
    EXPECT_EQ(touched.thumbnails, 0);
    EXPECT_TRUE(cache.lookup(zip, QStringLiteral("m.trd"), 128));

    // A removed thumbnail is made again, with nothing recorded read again.
    ASSERT_TRUE(QFile::remove(cache.thumbnailPath(plain, 256)));
    const IndexSummary again = run(&cache);
    EXPECT_EQ(again.read, 0);
    EXPECT_EQ(again.thumbnails, 2);
    EXPECT_TRUE(cache.lookup(plain, QString(), 256));

    // A changed archive loses the old ones with its old records.
    put(QStringLiteral("pack.zip"),
        makeArchive(ArchiveKind::Zip, {{"n.trd", codeDisk("N", "n", 'n')}}));
    setTime(zip, 1500000000);
    const IndexSummary changed = run(nullptr);
    EXPECT_EQ(changed.read, 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(dbPath()).constData(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM member_thumbnails", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(ThumbnailCacheTest, IndexingIntoAnUnwritableCacheSaysSo)
{
    put(QStringLiteral("plain.trd"), codeDisk("PLAIN", "plain", 'p'));
    const QString blocked = m_dir.filePath(QStringLiteral("blocked"));
    ASSERT_TRUE(saveBytes(blocked, QByteArray("x")));
    const ThumbnailCache cache(blocked + QStringLiteral("/thumbnails"), dbPath());
    Collection c;
    QString error;
    ASSERT_TRUE(c.open(dbPath(), Collection::Mode::ReadWrite, &error));
    Indexer indexer(c);
    indexer.thumbnails = &cache;
    const IndexSummary s = indexer.run({root()});
    EXPECT_EQ(s.images, 1); // the index itself is whole
    EXPECT_EQ(s.thumbnails, 0);
    EXPECT_TRUE(s.thumbnailError.contains(blocked)) << qPrintable(s.thumbnailError);
}
