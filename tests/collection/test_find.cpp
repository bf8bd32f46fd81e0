// SPDX-License-Identifier: MIT
// The query language of find over a small collection, and dupes.
#include "collectionfixture.h"

#include "collection/query.h"
#include "image/formats/diskimage.h"

#include <QFileInfo>

#include "image/formats/diskreader.h"
#include "quillvane.h"

namespace {

// Two disks with their own files, the first also in a zip (the same bytes
// twice), and a third that shares the first's code file under another name.
class Finding : public CollectionTest
{
  protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        const QByteArray elite = codeDisk("ELITE 1985", "elite", 'E', "boot");
        put(QStringLiteral("elite.trd"), elite);
        put(QStringLiteral("copies/elite.zip"),
            makeArchive(ArchiveKind::Zip, {{"ELITE.TRD", elite}}));
        put(QStringLiteral("other.trd"), codeDisk("Exolon", "exolon", 'X', "boot"));
        // The same 512 bytes of 'E' as elite.C, as a file named "renamed".
        ImageBuilder b(22);
        b.title("RENAMED").add({"renamed", 'C', 24576, 512, 2, 0, 1});
        b.content(16 * 256, QByteArray(512, 'E'));
        b.add({"gone", 'C', 0, 256, 1, 2, 1, true}).content(18 * 256, QByteArray(256, 'E'));
        b.add({"empty", 'C', 0, 0, 0, 3, 1});
        b.finishDescriptor();
        put(QStringLiteral("renamed.trd"), b.bytes());
        index();
        ASSERT_TRUE(m_problems.isEmpty());
    }

    QStringList found(const QString& query)
    {
        QStringList out;
        for (const FoundEntry& e : find(query))
            out << QFileInfo(e.imagePath).fileName() +
                       (e.fileName.isEmpty() ? QString() : QLatin1Char(':') + e.fileName);
        return out;
    }
};

} // namespace

TEST_F(Finding, TermsOfTheQueryLanguage)
{
    DiskImage disk;
    ASSERT_TRUE(parseDiskImage(codeDisk("ELITE 1985", "elite", 'E', "boot"), "e.trd", disk).ok());
    const QString eliteHash = sha1Of(loadedBytes(disk, disk.image.Files[0]));
    struct Case {
        QString query;
        QStringList expected;
    };
    const Case cases[] = {
        {"elite", {"elite.zip:elite.C", "elite.trd:elite.C"}},
        {"ELITE.c", {"elite.zip:elite.C", "elite.trd:elite.C"}},
        {"elite.B", {}},
        {"eli", {}}, // a name without wildcards is the whole name
        {"eli*", {"elite.zip:elite.C", "elite.trd:elite.C"}},
        {"e?ite", {"elite.zip:elite.C", "elite.trd:elite.C"}},
        {"*.b", {"elite.zip:boot.B", "elite.trd:boot.B", "other.trd:boot.B"}},
        {"type:B", {"elite.zip:boot.B", "elite.trd:boot.B", "other.trd:boot.B"}},
        {"type:b", {}},
        {"boot title:exolon", {"other.trd:boot.B"}},
        {"title:EXO*", {"other.trd"}},
        {"title:1985", {"elite.zip", "elite.trd"}},
        {"title:elite title:1985", {"elite.zip", "elite.trd"}},
        {"title:elite title:exolon", {}},
        {"hash:" + eliteHash, {"elite.zip:elite.C", "elite.trd:elite.C", "renamed.trd:renamed.C"}},
        {"hash:" + eliteHash.left(8).toUpper() + " type:C renamed", {"renamed.trd:renamed.C"}},
        {"?one", {"renamed.trd:?one.C"}},
        {"[e]*", {}}, // brackets are no GLOB class here: no name starts with "[e]"
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(c.query), c.expected) << qPrintable(c.query);
}

TEST_F(Finding, LimitAndTheWindowsView)
{
    Collection c;
    QString error;
    ASSERT_TRUE(c.open(dbPath(), Collection::Mode::ReadOnly, &error));
    EXPECT_EQ(c.find(QStringLiteral("*"), 2, &error).size(), 2);
    EXPECT_EQ(c.find(QStringLiteral("*"), 0, &error).size(), 9);
    const QVector<FoundEntry> deleted = c.find(QStringLiteral("?one.C"), 0, &error);
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_TRUE(deleted[0].deleted);
    EXPECT_EQ(deleted[0].fileIndex, 1);
    EXPECT_EQ(deleted[0].title, QStringLiteral("RENAMED"));
}

TEST(FindQuery, TermsThatCannotBeUnderstood)
{
    const char* const bad[] = {"",      "   ",    "hash:1234567", "hash:xyz12345", "type:CC",
                               "type:", "title:", "title:*",      "tile:x",        "a hash:"};
    QStringList queries;
    for (const char* q : bad)
        queries << QString::fromLatin1(q);
    // Past what SQLite takes: a pattern of 100,000 wildcards, 5,000 terms.
    queries << QString(100000, QLatin1Char('*')) << QStringLiteral("a* ").repeated(5000)
            << QStringLiteral("x").repeated(101) << QStringLiteral("a ").repeated(101);
    for (const QString& q : queries) {
        Query query;
        QString error;
        EXPECT_FALSE(parseQuery(q, query, &error)) << q.left(40).toStdString();
        EXPECT_FALSE(error.isEmpty()) << q.left(40).toStdString();
    }
    // The bounds themselves are taken.
    Query query100;
    QString error100;
    EXPECT_TRUE(parseQuery(QStringLiteral("a ").repeated(100), query100, &error100));
    EXPECT_TRUE(parseQuery(QStringLiteral("x").repeated(100), query100, &error100));
    Query query;
    QString error;
    ASSERT_TRUE(
        parseQuery(QStringLiteral("Elite.C  el*  type:c title:\"x hash:ABCDEF12"), query, &error));
    EXPECT_EQ(query.names, QStringList({"elite.c"}));
    EXPECT_EQ(query.patterns, QStringList({"el*"}));
    EXPECT_EQ(query.types, QStringList({"c"}));
    EXPECT_EQ(query.titleWords, QStringList({"\"\"\"x\""})); // a quote is no FTS5 syntax
    EXPECT_EQ(query.hashes, QStringList({"abcdef12"}));
}

TEST_F(Finding, DupesGroupSameImagesAndSharedFiles)
{
    Collection c;
    QString error;
    ASSERT_TRUE(c.open(dbPath(), Collection::Mode::ReadOnly, &error));
    const QVector<DuplicateImages> images = c.duplicateImages(&error);
    ASSERT_EQ(images.size(), 1);
    ASSERT_EQ(images[0].images.size(), 2);
    EXPECT_EQ(images[0].images[0].innerPath, QStringLiteral("ELITE.TRD"));
    EXPECT_EQ(images[0].images[1].imagePath, root() + QStringLiteral("/elite.trd"));

    // elite.C on the elite disk (twice, as it is there twice) and on the
    // renamed one; boot.B on elite and exolon. Not the deleted file, not the
    // empty one (on one disk only anyway), and nothing found on only copies
    // of one image.
    QStringList groups;
    for (const SharedFile& g : c.sharedFiles(&error)) {
        QStringList names;
        for (const FoundEntry& e : g.entries)
            names << QFileInfo(e.imagePath).fileName() + QLatin1Char(':') + e.fileName;
        groups << names.join(QLatin1Char(' '));
    }
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(groups.size(), 2);
    EXPECT_TRUE(groups.contains(
        QStringLiteral("elite.zip:elite.C elite.trd:elite.C renamed.trd:renamed.C")))
        << qPrintable(groups.join(QLatin1Char('\n')));
    EXPECT_TRUE(
        groups.contains(QStringLiteral("elite.zip:boot.B elite.trd:boot.B other.trd:boot.B")))
        << qPrintable(groups.join(QLatin1Char('\n')));
}

TEST_F(Finding, TheImageOfAResultByItsPaths)
{
    Collection c;
    QString error;
    ASSERT_TRUE(c.open(dbPath(), Collection::Mode::ReadOnly, &error));
    struct Case {
        QString imagePath;
        QString innerPath;
        const char* expected; // "title verdict", or "" for none
    };
    const Case cases[] = {
        {root() + QStringLiteral("/elite.trd"), QString(), "ELITE 1985 ok"},
        {root() + QStringLiteral("/copies/elite.zip"), QStringLiteral("ELITE.TRD"),
         "ELITE 1985 ok"},
        {root() + QStringLiteral("/other.trd"), QString(), "Exolon ok"},
        // The archive itself is no image, nor is a member under another case.
        {root() + QStringLiteral("/copies/elite.zip"), QString(), ""},
        {root() + QStringLiteral("/copies/elite.zip"), QStringLiteral("elite.trd"), ""},
        {root() + QStringLiteral("/elite.trd"), QStringLiteral("ELITE.TRD"), ""},
        {root() + QStringLiteral("/none.trd"), QString(), ""},
    };
    for (const Case& k : cases) {
        const std::optional<ImageRecord> r = c.image(k.imagePath, k.innerPath, &error);
        EXPECT_EQ(r ? r->title + QLatin1Char(' ') + r->verdict : QString(),
                  QString::fromUtf8(k.expected))
            << k.imagePath.toStdString() << " " << k.innerPath.toStdString();
        if (r) {
            EXPECT_EQ(r->imagePath, k.imagePath);
            EXPECT_EQ(r->innerPath, k.innerPath);
        }
    }
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // What find() gives names its image exactly.
    const QVector<FoundEntry> found = find(QStringLiteral("exolon"));
    ASSERT_EQ(found.size(), 1);
    const std::optional<ImageRecord> r = c.image(found[0].imagePath, found[0].innerPath, &error);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->title, QStringLiteral("Exolon"));
}
