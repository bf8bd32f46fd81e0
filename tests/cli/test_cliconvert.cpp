// SPDX-License-Identifier: MIT
// quillvane-cli convert, create and extract --all as a user runs them: the
// files written, the lines printed, the exit statuses, and nothing written
// where it must not be; and what tracks and check say of the real disk a
// conversion loses sectors of.
#include "archivebuilder.h"
#include "clirun.h"
#include "fdibuilder.h"
#include "image/diskimage.h"
#include "imagebuilder.h"
#include "testfiles.h"
#include "trackplan.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "quillvane.h"

namespace {

QByteArray sampleDisk()
{
    ImageBuilder b(22);
    b.title("SAMPLE");
    b.add({"boot", 'B', 10, 300, 2, 0, 1}).content(16 * 256, patternSectors(0, 2));
    b.add({"old", 'C', 0, 256, 1, 2, 1, true}).content(18 * 256, patternSectors(1, 1));
    b.add({"code", 'C', 32768, 1000, 4, 3, 1}).content(19 * 256, patternSectors(2, 4));
    b.add({"code", 'C', 40000, 256, 1, 7, 1}).content(23 * 256, patternSectors(3, 1));
    b.finishDescriptor();
    return b.bytes();
}

DiskImage opened(const QString& path)
{
    DiskImage disk;
    EXPECT_TRUE(readDiskImage(path, disk).ok()) << path.toStdString();
    return disk;
}

class CliConvert : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_disk = writeFile(m_dir, QStringLiteral("disk.trd"), sampleDisk());
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QStringList entries(const QString& folder = QString()) const
    {
        return QDir(folder.isEmpty() ? m_dir.path() : folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_dir;
    QString m_disk;
};

TEST_F(CliConvert, ConvertsBothWaysAndBack)
{
    CliRun r = runCli({"convert", m_disk, path("disk.scl")});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    const DiskImage scl = opened(path("disk.scl"));
    EXPECT_EQ(scl.format, ImageFormat::Scl);
    EXPECT_EQ(scl.image.Files.size(), 3u);

    r = runCli({"convert", "--to", "trd", path("disk.scl"), path("back.img")});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    const DiskImage back = opened(path("back.img"));
    const DiskImage source = opened(m_disk);
    ASSERT_EQ(back.image.Files.size(), 3u);
    size_t j = 0;
    for (const TTRDFile& f : source.image.Files) {
        if (f.Deleted)
            continue;
        EXPECT_EQ(fileBytes(back, back.image.Files[j], true), fileBytes(source, f, true));
        ++j;
    }
}

TEST_F(CliConvert, UsageAndRefusals)
{
    writeFile(m_dir, QStringLiteral("exists.scl"), "keep");
    QDir(m_dir.path()).mkdir(QStringLiteral("folder.trd"));
    writeFile(m_dir, QStringLiteral("short.scl"), SclBuilder().addMany(2, 3).bytes().left(40));
    struct Case {
        const char* what;
        QStringList args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"no form", {"convert", m_disk, path("out.bin")}, 1, "--to trd"},
        {"unknown form", {"convert", "--to", "dsk", m_disk, path("o.dsk")}, 1, "--to takes"},
        {"missing output", {"convert", m_disk}, 1, "missing"},
        {"-r without --to", {"convert", "-r", m_dir.path(), path("x")}, 1, "-r needs --to"},
        {"unreadable input", {"convert", path("none.trd"), path("o.scl")}, 2, "not found"},
        {"short archive", {"convert", path("short.scl"), path("o.trd")}, 2, ""},
        {"existing output", {"convert", m_disk, path("exists.scl")}, 5, "--force"},
        {"output is input", {"convert", "--force", m_disk, m_disk}, 5, "never written"},
        {"output is a folder",
         {"convert", "--force", m_disk, path("folder.trd")},
         5,
         "not a regular file"},
        {"input is a folder", {"convert", m_dir.path(), path("o.trd")}, 2, "-r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << r.errText().toStdString();
        EXPECT_TRUE(r.errText().contains(QLatin1String(c.says))) << r.errText().toStdString();
    }
    EXPECT_EQ(readAll(path("exists.scl")), QByteArray("keep"));
    EXPECT_EQ(readAll(m_disk), sampleDisk());
    EXPECT_FALSE(QFile::exists(path("o.trd")));
    EXPECT_EQ(runCli({"convert", "--force", m_disk, path("exists.scl")}).status, 0);
    EXPECT_EQ(opened(path("exists.scl")).format, ImageFormat::Scl);
}

TEST_F(CliConvert, AnOutputThatDiffersIsRemovedWithStatus5)
{
    CliOptions options;
    // The first file's first byte, in both forms.
    for (const auto& [name, offset] :
         {std::pair{QStringLiteral("flip.trd"), 4096}, std::pair{QStringLiteral("flip.scl"), 51}}) {
        SCOPED_TRACE(name.toStdString());
        options.environment.insert(QStringLiteral("QUILLVANE_TEST_FLIP_WRITTEN_BYTE"),
                                   QString::number(offset));
        const CliRun r = runCli({"convert", m_disk, path(name)}, options);
        EXPECT_EQ(r.status, 5);
        EXPECT_TRUE(r.errText().contains(QLatin1String("does not read back")))
            << r.errText().toStdString();
    }
    EXPECT_EQ(entries(), QStringList{"disk.trd"});
}

TEST_F(CliConvert, RealDiskLossIsWarnedAndStillWritten)
{
    ImageBuilder b(22);
    b.add({"boot", 'B', 10, 300, 2, 0, 1}).content(16 * 256, patternSectors(0, 2));
    b.finishDescriptor();
    std::vector<PlannedTrack> tracks = trdosTracks(b.bytes(), 80, 2);
    for (PlannedSector& s : tracks[1])
        if (s.record == 2)
            s.dataCrcError = true;
    const QString fdi =
        writeFile(m_dir, QStringLiteral("d.fdi"), FdiBuilder(tracks, 80, 2).bytes());
    const CliRun r = runCli({"convert", fdi, path("d.trd")});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.errText().contains(QLatin1String("1 sector written as zeros (0101)")))
        << r.errText().toStdString();
    EXPECT_TRUE(r.errText().contains(QLatin1String("boot.B")));
    const DiskImage out = opened(path("d.trd"));
    EXPECT_EQ(fileBytes(out, out.image.Files[0], true).mid(256), QByteArray(256, '\0'));
}

// A real disk whose IDs name other cylinders than the ones they lie on:
// code.C's first sector (0103) under cylinder 7's ID, and the whole of
// logical track 2 (cylinder 1, side 0: free sectors) under cylinder 254's.
// tracks says why those tracks are non-standard, check names the file's
// unreadable sector with the cylinder, and convert lists the shifted track
// as one run.
TEST_F(CliConvert, IdsNamingOtherCylindersAreSaidByTracksCheckAndConvert)
{
    std::vector<PlannedTrack> tracks = trdosTracks(sampleDisk(), 80, 2);
    for (PlannedSector& s : tracks[1])
        if (s.record == 4)
            s.cylinder = 7;
    for (PlannedSector& s : tracks[2])
        s.cylinder = 254;
    const QString fdi =
        writeFile(m_dir, QStringLiteral("shifted.fdi"), FdiBuilder(tracks, 80, 2).bytes());

    CliRun r = runCli({"tracks", fdi});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    for (const char* line :
         {"Layout:  2 of 160 tracks non-standard: IDs name other cylinders\n",
          "Cylinder 0, head 1: 16 sectors (an ID names cylinder 7)\n",
          "Cylinder 1, head 0: 16 sectors (IDs name cylinder 254)\n  254   0   1   1   256\n",
          "Cylinder 1, head 1: 16 sectors\n"})
        EXPECT_TRUE(r.outText().contains(QString::fromUtf8(line)))
            << line << r.outText().left(600).toStdString();

    r = runCli({"check", fdi});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.outText().contains(": code.C: 1 of 4 sectors unreadable: 0103 ID names "
                                     "cylinder 7\n"))
        << r.outText().toStdString();
    r = runCli({"check", "--json", fdi});
    bool found = false;
    for (const QJsonValue& f :
         QJsonDocument::fromJson(r.out).object().value("findings").toArray()) {
        const QJsonObject finding = f.toObject();
        if (finding.value("kind").toString() != "unreadableSectors")
            continue;
        found = true;
        EXPECT_EQ(finding.value("sectors").toArray(), QJsonArray{"0103"});
        EXPECT_EQ(finding.value("troubles").toArray(), QJsonArray{"otherCylinder"});
        EXPECT_EQ(finding.value("idCylinders").toArray(), QJsonArray{7});
    }
    EXPECT_TRUE(found) << r.outText().toStdString();

    r = runCli({"convert", fdi, path("shifted.trd")});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.errText().contains(
        QString::fromUtf8("17 sectors written as zeros (0103 ID names cylinder 7, 0200–020F ID "
                          "names cylinder 254)")))
        << r.errText().toStdString();
    const DiskImage out = opened(path("shifted.trd"));
    EXPECT_EQ(sectorBytes(out, 0x13), QByteArray(256, '\0'));
    EXPECT_EQ(sectorBytes(out, 0x14), sectorBytes(opened(m_disk), 0x14));
}

TEST_F(CliConvert, FolderKeepsItsStructure)
{
    const QString in = path("in");
    QDir().mkpath(in + "/sub/deeper");
    writeFile(m_dir, "in/a.scl", SclBuilder().addMany(3, 2).bytes());
    writeFile(m_dir, "in/sub/b.trd", sampleDisk());
    writeFile(m_dir, "in/sub/deeper/c.$C", HobetaBuilder({"c", 'C', 0, 10, 1, {}}).bytes());
    writeFile(m_dir, "in/sub/deeper/c.scl", SclBuilder().addMany(1, 1).bytes());
    writeFile(m_dir, "in/sub/broken.scl", QByteArray("SINCLAIR\x05"));
    writeFile(m_dir, "in/notes.txt", "not an image");
    const CliRun r = runCli({"convert", "-r", "--to", "trd", in, "--into", path("out")});
    EXPECT_EQ(r.status, 5) << r.errText().toStdString(); // worst: the second c.trd
    const QStringList lines = r.outText().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6) << r.outText().toStdString();
    EXPECT_EQ(lines[0], in + "/a.scl -> " + path("out") + "/a.trd: ok");
    EXPECT_TRUE(lines[1].endsWith("/sub/b.trd: ok")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains("/sub/broken.scl -> ")) << lines[2].toStdString();
    EXPECT_FALSE(lines[2].endsWith(": ok"));
    EXPECT_TRUE(lines[3].endsWith("/sub/deeper/c.trd: ok")) << lines[3].toStdString();
    EXPECT_TRUE(lines[4].endsWith("another image of this run was written there"));
    EXPECT_EQ(lines[5], "3 of 5 images converted");
    EXPECT_EQ(entries(path("out")), (QStringList{"a.trd", "sub"}));
    EXPECT_EQ(entries(path("out/sub")), (QStringList{"b.trd", "deeper"}));
    EXPECT_EQ(opened(path("out/sub/deeper/c.trd")).format, ImageFormat::Trd);
}

TEST_F(CliConvert, CreateFromHobetaAndRawFiles)
{
    const ArchiveFile tune{"tune", 'C', 40000, 700, 3, {}};
    writeFile(m_dir, "tune.$C", HobetaBuilder(tune).bytes());
    writeFile(m_dir, "loader.B", QByteArray(100, 'L'));
    writeFile(m_dir, "picture.bin", QByteArray(6912, 'P'));
    const CliRun r =
        runCli({"create", "--title", "MY DISK", path("new.trd"), path("tune.$C"), path("loader.B"),
                "--name", "scr", "--start", "0x4000", path("picture.bin")});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    const DiskImage disk = opened(path("new.trd"));
    EXPECT_EQ(disk.image.Title, "MY DISK    ");
    ASSERT_EQ(disk.image.Files.size(), 3u);
    struct Expected {
        const char* name;
        char type;
        uint16_t start;
        uint16_t length;
        int firstIndex;
    };
    const Expected expected[] = {
        {"tune    ", 'C', 40000, 700, 16},
        {"loader  ", 'B', 0, 100, 19},
        {"scr     ", 'C', 0x4000, 6912, 20},
    };
    for (size_t i = 0; i < 3; ++i) {
        const TTRDFile& f = disk.image.Files[i];
        EXPECT_EQ(f.Name, expected[i].name);
        EXPECT_EQ(f.Ext, expected[i].type);
        EXPECT_EQ(f.Start, expected[i].start);
        EXPECT_EQ(f.Length, expected[i].length);
        EXPECT_EQ(f.firstIndex(), expected[i].firstIndex);
    }
    EXPECT_EQ(fileBytes(disk, disk.image.Files[0], true), HobetaBuilder(tune).sectorData());
    EXPECT_EQ(fileBytes(disk, disk.image.Files[2], false), QByteArray(6912, 'P'));
}

TEST_F(CliConvert, CreateRefusals)
{
    writeFile(m_dir, "bad.$C",
              HobetaBuilder({"x", 'C', 0, 10, 1, {}}).storedChecksum(0x1234).bytes());
    writeFile(m_dir, "big.C", QByteArray(65281, 'x'));
    writeFile(m_dir, "long-name.C", QByteArray(10, 'x'));
    writeFile(m_dir, "ok.C", QByteArray(10, 'x'));
    struct Case {
        const char* what;
        QStringList args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"wrong Hobeta checksum",
         {"create", path("o.trd"), path("bad.$C")},
         2,
         "checksum is wrong"},
        {"missing file", {"create", path("o.trd"), path("none.C")}, 2, "none.C"},
        {"too long", {"create", path("o.trd"), path("big.C")}, 5, "65280"},
        {"name too long", {"create", path("o.trd"), path("long-name.C")}, 1, "--name"},
        {"not .trd", {"create", path("o.scl"), path("ok.C")}, 1, ".trd"},
        {"option after the last file",
         {"create", path("o.trd"), path("ok.C"), "--name", "x"},
         1,
         "go before"},
        {"bad start", {"create", path("o.trd"), "--start", "70000", path("ok.C")}, 1, "65535"},
        {"exists", {"create", m_disk, path("ok.C")}, 5, "--force"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << r.errText().toStdString();
        EXPECT_TRUE(r.errText().contains(QLatin1String(c.says))) << r.errText().toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("o.trd")));
    EXPECT_EQ(readAll(m_disk), sampleDisk());
}

TEST_F(CliConvert, ExtractAllWritesEveryFileUnderItsOwnName)
{
    CliRun r = runCli({"extract", "--all", "-o", path("raw"), m_disk});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(entries(path("raw")), (QStringList{"boot.B", "code.C", "code_2.C"}));
    EXPECT_EQ(readAll(path("raw/code.C")), patternSectors(2, 4).left(1000));
    EXPECT_EQ(readAll(path("raw/code_2.C")), patternSectors(3, 1));

    r = runCli({"extract", "--all", "--deleted", "--format", "hobeta", "-o", path("hob"), m_disk});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    const QStringList hob = entries(path("hob"));
    EXPECT_EQ(hob.size(), 4);
    EXPECT_TRUE(hob.contains("code_2.$C"));
    const DiskImage one = opened(path("hob/code.$C"));
    EXPECT_EQ(one.format, ImageFormat::Hobeta);
    EXPECT_EQ(one.image.Files[0].Start, 32768);

    // Again: every file exists, none is replaced without --force.
    writeFile(m_dir, "raw/boot.B", "keep");
    r = runCli({"extract", "--all", "-o", path("raw"), m_disk});
    EXPECT_EQ(r.status, 5);
    EXPECT_TRUE(r.errText().contains("--force"));
    EXPECT_EQ(readAll(path("raw/boot.B")), QByteArray("keep"));
    EXPECT_EQ(runCli({"extract", "--all", "--force", "-o", path("raw"), m_disk}).status, 0);
    EXPECT_EQ(readAll(path("raw/boot.B")).size(), 300);

    EXPECT_EQ(runCli({"extract", "--all", "--format", "png", m_disk}).status, 1);
    EXPECT_EQ(runCli({"extract", "--deleted", m_disk, "boot.B"}).status, 1);
}

} // namespace

// An independent reference: Debian's scl2trd (fuse-emulator-utils) lays out
// the same archives on the same sectors with the same descriptor. Only the
// title differs: scl2trd writes its own name there and two bytes after it.
TEST_F(CliConvert, SclToTrdAgreesWithScl2trd)
{
    const QString scl2trd = QStandardPaths::findExecutable(QStringLiteral("scl2trd"));
    if (scl2trd.isEmpty())
        GTEST_SKIP() << "scl2trd (package fuse-emulator-utils) is not installed";
    struct Case {
        const char* what;
        QByteArray archive;
    };
    SclBuilder many;
    many.addMany(40, 9);
    const Case cases[] = {
        {"one file", SclBuilder().add({"boot", 'B', 120, 120, 1, {}}).bytes()},
        {"files of every size", SclBuilder()
                                    .add({"a", 'C', 32768, 1, 1, {}})
                                    .add({"b", 'C', 0, 65280, 255, {}})
                                    .add({"c", 'D', 0, 3000, 12, {}})
                                    .bytes()},
        {"forty files", many.bytes()},
    };
    constexpr int TitleFrom = 2293; // the title, then the two bytes scl2trd fills
    constexpr int TitleTo = 2306;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString scl = writeFile(m_dir, QStringLiteral("in.scl"), c.archive);
        QFile::remove(path("ours.trd"));
        QFile::remove(path("theirs.trd"));
        ASSERT_EQ(runCli({"convert", scl, path("ours.trd")}).status, 0);
        QProcess reference;
        reference.start(scl2trd, {scl, path("theirs.trd")});
        ASSERT_TRUE(reference.waitForFinished(20000));
        ASSERT_EQ(reference.exitCode(), 0) << reference.readAllStandardError().toStdString();
        QByteArray ours = readAll(path("ours.trd"));
        QByteArray theirs = readAll(path("theirs.trd"));
        ASSERT_EQ(ours.size(), theirs.size());
        ours.replace(TitleFrom, TitleTo - TitleFrom, QByteArray(TitleTo - TitleFrom, '\0'));
        theirs.replace(TitleFrom, TitleTo - TitleFrom, QByteArray(TitleTo - TitleFrom, '\0'));
        EXPECT_TRUE(ours == theirs);
    }
}
