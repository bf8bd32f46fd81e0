// SPDX-License-Identifier: MIT
// index, find, dupes and identify as a user runs them: texts, JSON, exit
// statuses, and the database as the only thing written.
#include "archivemaker.h"
#include "clirun.h"
#include "imagebuilder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "quillvane.h"

namespace {

// Builds a one-file disk image whose catalogue entry and stored data agree: the entry declares 3
// sectors and 768 bytes, and 768 bytes of `fill` are placed at offset 16 * 256 = 4096. Different
// fill characters give different SHA-1 sums for both the file and the whole image, so two disks
// count as equal only when every argument is the same.
QByteArray disk(const std::string& title, const std::string& name, char fill)
{
    ImageBuilder b(22);
    b.title(title).add({name, 'C', 32768, 768, 3, 0, 1}).content(16 * 256, QByteArray(768, fill));
    b.finishDescriptor();
    return b.bytes();
}

// Each test gets its own fixture and so its own temporary folder. The collection lies in "disks"
// and the database beside it, not inside it, so a test can check that indexing leaves the
// collection alone. The two files hold three images, and the elite one occurs twice, byte for
// byte.
class CliCollection : public ::testing::Test
{
  protected:
    // A failed ASSERT here is fatal, and googletest then skips the test body, so no test runs on
    // half a collection.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir().mkpath(folder()));
        // Kept as a member because the same bytes go both into the plain file and into the
        // archive, and DupesAndIdentify hashes them again for the sum it expects.
        m_elite = disk("ELITE", "elite", 'E');
        ASSERT_TRUE(saveBytes(folder() + QStringLiteral("/elite.trd"), m_elite));
        ASSERT_TRUE(saveBytes(
            folder() + QStringLiteral("/pack.zip"),
            makeArchive(ArchiveKind::Zip, {{"in/elite.trd", m_elite},
                                           {"lander.trd", disk("LANDER", "lander", 'L')}})));
    }
    QString folder() const { return m_dir.filePath(QStringLiteral("disks")); }
    QString db() const { return m_dir.filePath(QStringLiteral("c.sqlite")); }
    // Puts "--db" and the database path right after the command, so args[0] must be the command:
    // {"find", "elite"} runs as find --db <path> elite. Tests that need another database, or none,
    // call runCli directly.
    CliRun run(QStringList args)
    {
        args.insert(1, QStringLiteral("--db"));
        args.insert(2, db());
        return runCli(args);
    }

    // Removes the folder with everything in it when the fixture is destroyed, databases and caches
    // included.
    QTemporaryDir m_dir;
    QByteArray m_elite;
};

} // namespace

TEST_F(CliCollection, IndexThenFindAsTextAndJson)
{
    // Everything below queries this index, hence the ASSERT.
    const CliRun indexed = run({QStringLiteral("index"), folder()});
    ASSERT_EQ(indexed.status, 0) << indexed.err.constData();
    // Files and images are counted apart: elite.trd gives one image and pack.zip two, so 2 files
    // make 3 images.
    EXPECT_EQ(indexed.outText(), QStringLiteral("2 files found: 2 read, 0 unchanged, 0 removed; "
                                                "3 images recorded from the files read\n"));
    EXPECT_TRUE(indexed.err.isEmpty());
    // The second run finds both files unchanged and reads neither. The image count covers only
    // files read in this run, so it is 0 although three images stay recorded.
    EXPECT_EQ(run({QStringLiteral("index"), folder()}).outText(),
              QStringLiteral("2 files found: 0 read, 2 unchanged, 0 removed; 0 images recorded "
                             "from the files read\n"));

    const CliRun found = run({QStringLiteral("find"), QStringLiteral("elite")});
    EXPECT_EQ(found.status, 0);
    EXPECT_EQ(found.outText(),
              folder() +
                  QStringLiteral("/elite.trd: elite.C (start 32768, length 768, 3 sectors)\n") +
                  folder() +
                  QStringLiteral("/pack.zip [in/elite.trd]: elite.C (start 32768, length 768, "
                                 "3 sectors)\n"));
    // A title match is about the disk, so its line carries the title and no file details.
    const CliRun titles = run({QStringLiteral("find"), QStringLiteral("title:lander")});
    EXPECT_EQ(titles.outText(),
              folder() + QStringLiteral("/pack.zip [lander.trd]: title \"LANDER\"\n"));

    // Several arguments are one query; JSON one object a line.
    const CliRun json = run({QStringLiteral("find"), QStringLiteral("--json"),
                             QStringLiteral("type:C"), QStringLiteral("l*")});
    // Both terms must hold for the same file: elite.C also has type C but does not begin with l,
    // so only lander.C is left.
    EXPECT_EQ(json.status, 0);
    // Without trimming, the final newline would give an empty last element and the count would be
    // 2.
    const QList<QByteArray> lines = json.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 1);
    const QJsonObject o = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(o.value(QStringLiteral("image")).toString(), folder() + QStringLiteral("/pack.zip"));
    EXPECT_EQ(o.value(QStringLiteral("inner")).toString(), QStringLiteral("lander.trd"));
    EXPECT_EQ(o.value(QStringLiteral("title")).toString(), QStringLiteral("LANDER"));
    const QJsonObject f = o.value(QStringLiteral("file")).toObject();
    EXPECT_EQ(f.value(QStringLiteral("name")).toString(), QStringLiteral("lander.C"));
    EXPECT_EQ(f.value(QStringLiteral("index")).toInt(), 0);
    EXPECT_EQ(f.value(QStringLiteral("start")).toInt(), 32768);
    // The sum covers the 768 bytes of the file itself, not the image around it.
    EXPECT_EQ(
        f.value(QStringLiteral("sha1")).toString(),
        QString::fromLatin1(
            QCryptographicHash::hash(QByteArray(768, 'L'), QCryptographicHash::Sha1).toHex()));

    // A valid query that matches nothing has its own status, 4, apart from the 1 of a query that
    // is refused.
    EXPECT_EQ(run({QStringLiteral("find"), QStringLiteral("nothing")}).status, 4);
    const CliRun bad = run({QStringLiteral("find"), QStringLiteral("hash:12")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.errText().contains(QStringLiteral("hash:12"))) << bad.err.constData();

    // Queries past what the database takes are the user's to mend too.
    const CliRun stars = run({QStringLiteral("find"), QString(100000, QLatin1Char('*'))});
    EXPECT_EQ(stars.status, 1);
    EXPECT_EQ(stars.errText(), QStringLiteral("quillvane-cli: ********************…: a term takes "
                                              "at most 100 characters\n"));
    // Each term is valid and only two characters long, so the limit on their number is what
    // refuses the query.
    QStringList terms{QStringLiteral("find")};
    for (int i = 0; i < 5000; ++i)
        terms << QStringLiteral("a*");
    const CliRun many = run(terms);
    EXPECT_EQ(many.status, 1);
    EXPECT_EQ(many.errText(),
              QStringLiteral("quillvane-cli: too many terms (5000): a query takes at most 100\n"));
}

TEST_F(CliCollection, DupesAndIdentify)
{
    ASSERT_EQ(run({QStringLiteral("index"), folder()}).status, 0);
    const QString sha1 =
        QString::fromLatin1(QCryptographicHash::hash(m_elite, QCryptographicHash::Sha1).toHex());
    const CliRun dupes = run({QStringLiteral("dupes")});
    EXPECT_EQ(dupes.status, 0);
    // The two-argument arg() fills both places in one pass, so a percent sign in the folder's path
    // is not taken for another place marker.
    EXPECT_EQ(dupes.outText(), QStringLiteral("the same image (SHA-1 %1) 2 times:\n  %2/elite.trd\n"
                                              "  %2/pack.zip [in/elite.trd]\n")
                                   .arg(sha1, folder()));

    // The DAT lies in a subfolder while the command is given the top one, so the search has to go
    // down into folders.
    const QString dats = m_dir.filePath(QStringLiteral("dats"));
    ASSERT_TRUE(QDir().mkpath(dats + QStringLiteral("/sub")));
    // The rom is called e.trd, unlike either image, so only the SHA-1 can make the match. The name
    // printed is the game's, not the rom's.
    ASSERT_TRUE(saveBytes(dats + QStringLiteral("/sub/tr.dat"),
                          "<datafile><game name=\"Elite (1985)(Firebird)\"><rom name=\"e.trd\" "
                          "sha1=\"" +
                              sha1.toLatin1() + "\"/></game></datafile>"));
    const CliRun identified = run({QStringLiteral("identify"), QStringLiteral("--dat"), dats});
    EXPECT_EQ(identified.status, 0) << identified.err.constData();
    // An image no DAT knows is listed as unknown and does not change the status.
    EXPECT_EQ(identified.outText(),
              QStringLiteral("%1/elite.trd: Elite (1985)(Firebird)\n"
                             "%1/pack.zip [in/elite.trd]: Elite (1985)(Firebird)\n"
                             "%1/pack.zip [lander.trd]: unknown\n")
                  .arg(folder()));

    // A DAT that cannot be read is said; the others still count.
    ASSERT_TRUE(saveBytes(dats + QStringLiteral("/broken.xml"), "<datafile><game"));
    const CliRun partly = run({QStringLiteral("identify"), QStringLiteral("--dat"), dats});
    EXPECT_EQ(partly.status, 2);
    EXPECT_TRUE(partly.errText().contains(QStringLiteral("broken.xml")));
    EXPECT_EQ(partly.out, identified.out);
    // Without --dat the command is misused, which is status 1, not the 2 of a DAT that cannot be
    // read.
    EXPECT_EQ(run({QStringLiteral("identify")}).status, 1);
}

TEST_F(CliCollection, TheDatabaseIsTheOnlyThingWritten)
{
    // Reading commands never create it.
    for (const char* command : {"find", "dupes"}) {
        QStringList args{QString::fromLatin1(command)};
        // find is given a term so that the absent database is what stops it; dupes takes no
        // arguments.
        if (args[0] == QLatin1String("find"))
            args << QStringLiteral("x");
        const CliRun r = run(args);
        EXPECT_EQ(r.status, 2) << command;
        EXPECT_TRUE(r.errText().contains(db())) << r.err.constData();
        EXPECT_FALSE(QFileInfo::exists(db()));
    }
    // Nor is anything but a regular file written as one.
    ASSERT_TRUE(QDir().mkpath(db()));
    // A folder now stands at the database's path. It is made only after the loop above, which
    // needs that path to be free.
    const CliRun folderDb = run({QStringLiteral("index"), folder()});
    EXPECT_EQ(folderDb.status, 5);
    EXPECT_TRUE(folderDb.errText().contains(QStringLiteral("not a regular file")));
    EXPECT_TRUE(QDir(db()).isEmpty());

    // The collection's folder gains nothing.
    const QStringList before = QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // db() is a folder by now, so this run needs another path and goes through runCli, since run()
    // would insert db().
    const QString good = m_dir.filePath(QStringLiteral("good.sqlite"));
    EXPECT_EQ(runCli({QStringLiteral("index"), QStringLiteral("--db"), good, folder()}).status, 0);
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    EXPECT_TRUE(QFileInfo(good).isFile());
}

TEST_F(CliCollection, UnreadableImagesAreSaidAndTheRunGoesOn)
{
    ASSERT_TRUE(saveBytes(folder() + QStringLiteral("/broken.trd"), QByteArray(300, 'x')));
    // One run meets both kinds of trouble, an image too damaged to read and a path that does not
    // exist. Status 2 reports them, yet the good images are recorded, as the find below shows.
    const CliRun r =
        run({QStringLiteral("index"), folder(), m_dir.filePath(QStringLiteral("missing"))});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.errText().contains(folder() + QStringLiteral("/broken.trd: ")))
        << r.err.constData();
    EXPECT_TRUE(r.errText().contains(QStringLiteral("missing: no such file or folder")));
    EXPECT_EQ(run({QStringLiteral("find"), QStringLiteral("lander")}).status, 0);
}

TEST_F(CliCollection, HelpForEachCommand)
{
    for (const char* command : {"index", "find", "dupes", "identify"}) {
        const CliRun r = runCli({QString::fromLatin1(command), QStringLiteral("--help")});
        EXPECT_EQ(r.status, 0) << command;
        EXPECT_TRUE(r.outText().startsWith(QStringLiteral("Usage: quillvane-cli ") +
                                           QString::fromLatin1(command)))
            << r.out.constData();
        EXPECT_TRUE(r.outText().contains(QStringLiteral("--db"))) << command;
    }
    EXPECT_TRUE(
        runCli({QStringLiteral("--help")}).outText().contains(QStringLiteral("identify --dat")));
    // index needs something to index and dupes takes no arguments; both mistakes are status 1.
    EXPECT_EQ(runCli({QStringLiteral("index")}).status, 1);
    EXPECT_EQ(runCli({QStringLiteral("dupes"), QStringLiteral("extra")}).status, 1);
}

TEST_F(CliCollection, IndexWithThumbnails)
{
    const QString cache = m_dir.filePath(QStringLiteral("cache"));
    CliOptions options;
    // The cache folder is handed over in the run's options, so the thumbnails land in the
    // temporary folder.
    options.environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache);
    const QStringList args{QStringLiteral("index"), QStringLiteral("--db"), db(),
                           QStringLiteral("--thumbnails"), folder()};
    const CliRun r = runCli(args, options);
    EXPECT_EQ(r.status, 0) << r.err.constData();
    // Three images in two sizes make 6: two files in the cache for elite.trd, and four in the
    // database for the archive's two members.
    EXPECT_EQ(r.outText(), QStringLiteral("2 files found: 2 read, 0 unchanged, 0 removed; 3 "
                                          "images recorded from the files read; 6 thumbnails "
                                          "made\n"));
    // The plain image's two in the desktop's cache, named by its URI's MD5;
    // the archive's members' in the database.
    const QByteArray uri =
        "file://" + QFile::encodeName(folder()).toPercentEncoding("/") + "/elite.trd";
    const QString name = QString::fromLatin1(
        QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png");
    for (const char* size : {"normal", "large"}) {
        const QString thumbnail =
            cache + QStringLiteral("/thumbnails/") + QLatin1String(size) + QLatin1Char('/') + name;
        EXPECT_TRUE(QFileInfo(thumbnail).isFile()) << size;
        const QByteArray png = readAll(thumbnail);
        // The length is given because the key ends in a NUL that a plain C string would drop: 10
        // characters and the NUL make 11. In a PNG text chunk that NUL parts the key from its
        // value.
        EXPECT_TRUE(png.contains(QByteArray("Thumb::URI\0", 11) + uri)) << size;
        // Hidden files are counted too, so a temporary file left behind would fail this, as would
        // a thumbnail of an archive member.
        EXPECT_EQ(QDir(QFileInfo(thumbnail).path()).entryList(QDir::Files | QDir::Hidden).size(),
                  1);
    }
    // Nothing new to make the second time.
    const CliRun again = runCli(args, options);
    EXPECT_EQ(again.status, 0);
    EXPECT_TRUE(again.outText().contains(QStringLiteral("; 0 thumbnails made")))
        << again.out.constData();

    // A cache that cannot be written: said, status 5, the index whole.
    const QString blocked = m_dir.filePath(QStringLiteral("blocked"));
    // An ordinary file stands where the cache folder should be, so no folder can be made beneath
    // it, whatever rights the user running the test has.
    ASSERT_TRUE(saveBytes(blocked, QByteArray("x")));
    options.environment.insert(QStringLiteral("XDG_CACHE_HOME"), blocked);
    // A new database makes every file count as unread, so the run has thumbnails to make again.
    const QString other = m_dir.filePath(QStringLiteral("other.sqlite"));
    const CliRun failed = runCli({QStringLiteral("index"), QStringLiteral("--db"), other,
                                  QStringLiteral("--thumbnails"), folder()},
                                 options);
    EXPECT_EQ(failed.status, 5);
    EXPECT_TRUE(failed.errText().contains(QStringLiteral("the thumbnail cannot be written")))
        << failed.err.constData();
    EXPECT_TRUE(run({QStringLiteral("find"), QStringLiteral("lander")})
                    .outText()
                    .contains(QStringLiteral("lander")));
}
