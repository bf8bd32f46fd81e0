// SPDX-License-Identifier: MIT
// The session that follows the image: archive members, and the folder
// following the file as it changes, breaks and goes away.
#include "archivebuilder.h"
#include "archivemaker.h"
#include "fdibuilder.h"
#include "imagebuilder.h"
#include "mount/mountsession.h"
#include "mountfixture.h"
#include "telediskbuilder.h"
#include "testfiles.h"
#include "trackplan.h"
#include "udibuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "quillvane.h"

namespace {

// A disk holding one code file of `bytes`, named `name`.
QByteArray trdWith(const std::string& name, const QByteArray& bytes)
{
    ImageBuilder b(22);
    EntrySpec e;
    e.name = name;
    e.length = uint16_t(bytes.size());
    e.start = 32768;
    e.sectors = uint8_t((bytes.size() + 255) / 256);
    b.add(e).content(16 * 256, bytes).finishDescriptor();
    return b.bytes();
}

struct SourceCase {
    const char* given; // under the temporary folder
    const char* path;
    const char* member;
};

class MountSessionSource : public ::testing::TestWithParam<SourceCase>
{
};

TEST_P(MountSessionSource, WalksDownToAnArchive)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("sub"));
    ASSERT_TRUE(saveBytes(dir.filePath("sub/a.zip"), "zip"));
    ASSERT_TRUE(saveBytes(dir.filePath("plain.trd"), "trd"));
    const SourceCase c = GetParam();
    const QString root = dir.path() + "/";
    const ImageSource source = imageSourceOf(root + c.given);
    EXPECT_EQ(source.path, root + c.path);
    EXPECT_EQ(source.member, QString::fromUtf8(c.member));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, MountSessionSource,
    ::testing::Values(SourceCase{"plain.trd", "plain.trd", ""},
                      SourceCase{"sub/a.zip", "sub/a.zip", ""},
                      SourceCase{"sub/a.zip/disk.trd", "sub/a.zip", "disk.trd"},
                      SourceCase{"sub/a.zip/in/side/disk.trd", "sub/a.zip", "in/side/disk.trd"},
                      SourceCase{"sub/missing.trd", "sub/missing.trd", ""},
                      SourceCase{"nowhere/x.zip/disk.trd", "nowhere/x.zip/disk.trd", ""}));

// The same one-file disk in every form the readers take.
struct FormCase {
    const char* fileName;
    QByteArray (*bytes)();
};

QByteArray codeBytes()
{
    return countingBytes(40, 11);
}
ArchiveFile codeEntry()
{
    return {"code", 'C', 32768, 40, 1, codeBytes()};
}
QByteArray asTrd()
{
    return trdWith("code", codeBytes());
}
QByteArray asScl()
{
    return SclBuilder().add(codeEntry()).bytes();
}
QByteArray asHobeta()
{
    return HobetaBuilder(codeEntry()).bytes();
}
QByteArray asFdi()
{
    return FdiBuilder(trdosTracks(asTrd(), 80, 2), 80, 2).bytes();
}
QByteArray asUdi()
{
    return UdiBuilder(trdosTracks(asTrd(), 80, 2), 80, 2).bytes();
}
QByteArray asTeledisk()
{
    return TelediskBuilder().addTracks(trdosTracks(asTrd(), 80, 2), 2).bytes();
}
QByteArray asPackedTeledisk()
{
    return TelediskBuilder().compressed().addTracks(trdosTracks(asTrd(), 80, 2), 2).bytes();
}

class MountSessionForm : public ::testing::TestWithParam<FormCase>
{
};

TEST_P(MountSessionForm, ShowsTheDiskOfEveryForm)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, GetParam().fileName, GetParam().bytes());
    MountFileSystem fs(0, 0);
    MountSession session(fs, path);
    ASSERT_EQ(session.open(), QString());
    EXPECT_EQ(listing(fs, "/"), "code.C|Hobeta|Listings|Deleted|disk.txt");
    EXPECT_EQ(wholeFile(fs, "/code.C"), codeBytes());
    EXPECT_EQ(wholeFile(fs, "/Hobeta/code.$C").mid(17, 40), codeBytes());
}

INSTANTIATE_TEST_SUITE_P(Forms, MountSessionForm,
                         ::testing::Values(FormCase{"d.trd", asTrd}, FormCase{"d.scl", asScl},
                                           FormCase{"d.$C", asHobeta}, FormCase{"d.fdi", asFdi},
                                           FormCase{"d.udi", asUdi}, FormCase{"d.td0", asTeledisk},
                                           FormCase{"packed.td0", asPackedTeledisk},
                                           FormCase{"raw.img", asTrd}));

TEST(MountSession, ShowsADiskInsideAZip)
{
    QTemporaryDir dir;
    const QByteArray zip =
        makeArchive(ArchiveKind::Zip, {{"games/disk.trd", trdWith("inzip", countingBytes(40))}});
    ASSERT_FALSE(zip.isEmpty());
    const QString archive = writeFile(dir, "set.zip", zip);
    MountFileSystem fs(0, 0);
    MountSession session(fs, archive + "/games/disk.trd");
    EXPECT_EQ(session.open(), QString());
    EXPECT_EQ(namesIn(fs, "/"),
              (QStringList{"inzip.C", "Hobeta", "Listings", "Deleted", "disk.txt"}));
    EXPECT_EQ(wholeFile(fs, "/inzip.C"), countingBytes(40));
}

TEST(MountSession, AMissingMemberIsRefusedBeforeAnythingIsShown)
{
    QTemporaryDir dir;
    const QString archive =
        writeFile(dir, "set.zip", makeArchive(ArchiveKind::Zip, {{"disk.trd", trdWith("x", "1")}}));
    MountFileSystem fs(0, 0);
    MountSession session(fs, archive + "/other.trd");
    EXPECT_TRUE(session.open().startsWith(archive + "/other.trd: "));
    EXPECT_EQ(fs.tree(), nullptr);
}

TEST(MountSession, AnUnreadableImageIsRefused)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "t.trd", "tiny");
    MountFileSystem fs(0, 0);
    MountSession session(fs, path);
    EXPECT_EQ(session.open(), path + ": Image file too small!");
    EXPECT_EQ(fs.tree(), nullptr);
}

TEST(MountSession, FollowsTheImageAsItChangesBreaksAndComesBack)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "t.trd", trdWith("first", countingBytes(30)));
    MountFileSystem fs(0, 0);
    MountSession session(fs, path);
    ASSERT_EQ(session.open(), QString());
    ASSERT_EQ(namesIn(fs, "/").first(), "first.C");

    replaceFileLater(path, trdWith("second", countingBytes(50)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return namesIn(fs, "/").first() == "second.C"; }, 20000));
    EXPECT_EQ(wholeFile(fs, "/second.C"), countingBytes(50));

    replaceFileLater(path, "broken");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return namesIn(fs, "/") == QStringList{"disk.txt"}; }, 20000));
    EXPECT_EQ(wholeFile(fs, "/disk.txt"),
              (path + ": cannot be read: Image file too small!\n").toUtf8());

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return wholeFile(fs, "/disk.txt").contains("the image is gone"); }, 20000));
    EXPECT_EQ(namesIn(fs, "/"), QStringList{"disk.txt"});

    ASSERT_TRUE(saveBytes(path, trdWith("third", countingBytes(10))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return namesIn(fs, "/").first() == "third.C"; }, 20000));
}

} // namespace
