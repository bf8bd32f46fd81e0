// SPDX-License-Identifier: MIT
// The tree a disk is shown as: which files stand where under which names,
// their sizes, their bytes at any offset, and the bytes that cannot be read.
#include "diskfiles.h"
#include "imagebuilder.h"
#include "mountfixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>

#include "quillvane.h"

namespace {

// PRINT "HI": 10 bytes as the Spectrum stores the line.
QByteArray printLine()
{
    return basicLine(10, QByteArray("\xF5\"HI\"", 5));
}

FileSpec codeFile(const std::string& name, const QByteArray& bytes, uint16_t start = 32768)
{
    return {name, 'C', start, uint16_t(bytes.size()), bytes};
}

// The file system showing `disk`.
struct Shown {
    explicit Shown(const DiskImage& disk) { fs.setTree(treeOf(disk)); }
    MountFileSystem fs{1000, 1000};
};

TEST(MountTree, NamesFollowTheRuleOfExtractAll)
{
    const DiskImage disk = diskWith({
        basicFile("boot", printLine()),
        basicFile("boot", printLine()),
        codeFile("A", QByteArray(10, 'a')),
        codeFile("a", QByteArray(10, 'b')),
        codeFile("x/y", QByteArray(10, 'c')),
        codeFile("sp ace", QByteArray(10, 'd')),
        codeFile("\x02"
                 "bad",
                 QByteArray(10, 'e')),
        codeFile("..dots", QByteArray(10, 'f')),
    });
    Shown shown(disk);
    MountFileSystem& fs = shown.fs;
    // Names shared in any case get "_2"; '/' becomes '_'; blanks around a
    // name go, leading dots too; a control byte in the catalogue reads '?'.
    EXPECT_EQ(listing(fs, "/"), "boot.B|boot_2.B|A.C|a_2.C|x_y.C|sp ace.C|?bad.C|dots.C|"
                                "Hobeta|Listings|Deleted|disk.txt");
    EXPECT_EQ(listing(fs, "/Hobeta"),
              "boot.$B|boot_2.$B|A.$C|a_2.$C|x_y.$C|sp ace.$C|?bad.$C|dots.$C");
    EXPECT_EQ(namesIn(fs, "/Listings"), (QStringList{"boot.txt", "boot_2.txt"}));
    EXPECT_TRUE(namesIn(fs, "/Deleted").isEmpty());
}

TEST(MountTree, ListingsHoldBasicProgramsAndScreens)
{
    const DiskImage disk = diskWith({
        basicFile("prog", printLine()),
        codeFile("pic", countingBytes(6912), 16384),
        codeFile("code", countingBytes(300)),
        {"data", 'D', 0, 6912, countingBytes(6912)},
    });
    Shown shown(disk);
    MountFileSystem& fs = shown.fs;
    // A code file of 6912 bytes loaded at 16384 is a screen; so is any file
    // of exactly 6912 bytes.
    EXPECT_EQ(namesIn(fs, "/Listings"), (QStringList{"prog.txt", "pic.png", "data.png"}));
    const QByteArray png = wholeFile(fs, "/Listings/pic.png");
    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    struct stat st;
    ASSERT_EQ(fs.getattr("/Listings/pic.png", &st), 0);
    EXPECT_EQ(st.st_size, png.size());
}

TEST(MountTree, FilesHoldTheBytesTrdosLoads)
{
    QByteArray program = printLine();
    // The variables after the program: Start counts them, Length does not.
    FileSpec basic = basicFile("prog", program);
    basic.bytes = trdosBasicFile(program + QByteArray("\x80", 1), 10);
    basic.start = 11;
    const QByteArray code = countingBytes(600);
    const DiskImage disk = diskWith({basic, codeFile("code", code)});
    Shown shown(disk);
    MountFileSystem& fs = shown.fs;

    EXPECT_EQ(wholeFile(fs, "/prog.B"), program + QByteArray("\x80", 1));
    EXPECT_EQ(wholeFile(fs, "/code.C"), code);
    struct stat st;
    ASSERT_EQ(fs.getattr("/code.C", &st), 0);
    EXPECT_EQ(st.st_size, 600);
    ASSERT_EQ(fs.getattr("/prog.B", &st), 0);
    EXPECT_EQ(st.st_size, 11);

    // Hobeta: the 17-byte header, then the whole sectors.
    const QByteArray hobeta = wholeFile(fs, "/Hobeta/code.$C");
    ASSERT_EQ(hobeta.size(), 17 + 3 * 256);
    EXPECT_EQ(hobeta.left(9), QByteArray("code    C"));
    EXPECT_EQ(hobeta.mid(17, 600), code);
    EXPECT_EQ(hobeta.mid(17 + 600), QByteArray(168, '\0'));
}

struct ReadCase {
    int64_t offset;
    size_t size;
    int from; // the bytes expected: code[from, to)
    int to;
};

class MountTreeReads : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(MountTreeReads, GiveTheBytesAtAnyOffset)
{
    const QByteArray code = countingBytes(600, 7);
    Shown shown(diskWith({codeFile("code", code)}));
    MountFileSystem& fs = shown.fs;
    const ReadCase c = GetParam();
    const QByteArray want = code.mid(c.from, c.to - c.from);
    EXPECT_EQ(readAt(fs, "/code.C", c.offset, c.size), want.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Offsets, MountTreeReads,
                         ::testing::Values(ReadCase{0, 600, 0, 600}, ReadCase{0, 4096, 0, 600},
                                           ReadCase{253, 7, 253, 260}, ReadCase{1, 1, 1, 2},
                                           ReadCase{255, 2, 255, 257}, ReadCase{590, 100, 590, 600},
                                           ReadCase{599, 1, 599, 600}, ReadCase{600, 10, 0, 0},
                                           ReadCase{100000, 10, 0, 0}, ReadCase{17, 0, 0, 0}));

// A file of three sectors whose middle one cannot be read, and a BASIC
// program on an unreadable sector.
DiskImage damagedDisk()
{
    DiskImage disk = diskWith({codeFile("bad", countingBytes(768)), basicFile("prog", printLine()),
                               codeFile("good", countingBytes(100))});
    // bad.C is sectors 16..18, prog.B sector 19, good.C sector 20.
    disk.unreadable = {{17, SectorTrouble::DataCrcError, -1}, {19, SectorTrouble::Missing, -1}};
    return disk;
}

struct DamagedCase {
    const char* path;
    int64_t offset;
    size_t size;
    bool fails;
};

class MountTreeDamaged : public ::testing::TestWithParam<DamagedCase>
{
};

TEST_P(MountTreeDamaged, FailsReadsTouchingUnreadableBytes)
{
    Shown shown(damagedDisk());
    MountFileSystem& fs = shown.fs;
    const DamagedCase c = GetParam();
    const std::string got = readAt(fs, c.path, c.offset, c.size);
    if (c.fails)
        EXPECT_EQ(got, "errno 5");
    else
        EXPECT_EQ(got.size(), c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, MountTreeDamaged,
    ::testing::Values(
        DamagedCase{"/bad.C", 0, 256, false}, DamagedCase{"/bad.C", 0, 257, true},
        DamagedCase{"/bad.C", 255, 1, false}, DamagedCase{"/bad.C", 300, 10, true},
        DamagedCase{"/bad.C", 511, 1, true}, DamagedCase{"/bad.C", 512, 256, false},
        DamagedCase{"/bad.C", 0, 4096, true}, DamagedCase{"/Hobeta/bad.$C", 0, 273, false},
        DamagedCase{"/Hobeta/bad.$C", 272, 2, true}, DamagedCase{"/Hobeta/bad.$C", 529, 256, false},
        DamagedCase{"/prog.B", 0, 1, true}, DamagedCase{"/Listings/prog.txt", 0, 1, true},
        DamagedCase{"/good.C", 0, 100, false}));

TEST(MountTree, UnreadableFilesAreReadUncached)
{
    Shown shown(damagedDisk());
    MountFileSystem& fs = shown.fs;
    uint64_t handle = 0;
    bool uncached = false;
    ASSERT_EQ(fs.open("/bad.C", O_RDONLY, handle, uncached), 0);
    EXPECT_TRUE(uncached);
    fs.release(handle);
    ASSERT_EQ(fs.open("/good.C", O_RDONLY, handle, uncached), 0);
    EXPECT_FALSE(uncached);
    fs.release(handle);
}

TEST(MountTree, DeletedHoldsTheFilesThatCanStillBeReadWhole)
{
    DiskImage disk = diskWith({codeFile("keep", countingBytes(256)),
                               {"gone", 'C', 32768, 300, countingBytes(300, 3), true},
                               {"lost", 'C', 32768, 10, countingBytes(10), true}});
    // lost.C's one sector (19) cannot be read.
    disk.unreadable = {{19, SectorTrouble::DataCrcError, -1}};
    Shown shown(disk);
    MountFileSystem& fs = shown.fs;
    EXPECT_EQ(namesIn(fs, "/"),
              (QStringList{"keep.C", "Hobeta", "Listings", "Deleted", "disk.txt"}));
    EXPECT_EQ(namesIn(fs, "/Deleted"), (QStringList{"?one.C"}));
    EXPECT_EQ(wholeFile(fs, "/Deleted/?one.C"), countingBytes(300, 3));
}

TEST(MountTree, DiskTextSaysWhatListAndCheckSay)
{
    Shown shown(diskWith({codeFile("code", countingBytes(10))}));
    MountFileSystem& fs = shown.fs;
    const QString text = QString::fromUtf8(wholeFile(fs, "/disk.txt"));
    EXPECT_TRUE(text.startsWith("Image:   t.trd\n")) << qPrintable(text);
    EXPECT_TRUE(text.contains("   1  code    .C  32768      10        1      1       0\n"))
        << qPrintable(text);
    EXPECT_TRUE(text.endsWith("\n\nt.trd: OK\n")) << qPrintable(text);
}

TEST(MountTree, AFullCatalogueIsShownWhole)
{
    std::vector<FileSpec> files;
    for (int i = 1; i <= 128; ++i)
        files.push_back(
            codeFile(QStringLiteral("f%1").arg(i, 3, 10, QLatin1Char('0')).toStdString(),
                     countingBytes(i, i)));
    Shown shown(diskWith(files));
    MountFileSystem& fs = shown.fs;
    const QStringList names = namesIn(fs, "/");
    ASSERT_EQ(names.size(), 128 + 4);
    EXPECT_EQ(names.first(), "f001.C");
    EXPECT_EQ(names[127], "f128.C");
    EXPECT_EQ(namesIn(fs, "/Hobeta").size(), 128);
    struct stat st;
    ASSERT_EQ(fs.getattr("/f077.C", &st), 0);
    EXPECT_EQ(st.st_size, 77);
    EXPECT_EQ(wholeFile(fs, "/f128.C"), countingBytes(128, 128));
}

TEST(MountTree, WithoutADiskOnlyDiskTextRemains)
{
    MountFileSystem fs(1000, 1000);
    fs.setTree(
        MountTree::withoutDisk(QStringLiteral("t.trd: cannot be read: broken"), timespec{5, 0}));
    EXPECT_EQ(namesIn(fs, "/"), (QStringList{"disk.txt"}));
    EXPECT_EQ(wholeFile(fs, "/disk.txt"), QByteArray("t.trd: cannot be read: broken\n"));
    struct stat st;
    EXPECT_EQ(fs.getattr("/code.C", &st), -ENOENT);
    EXPECT_EQ(fs.getattr("/Hobeta", &st), -ENOENT);
}

TEST(MountTree, ControlCharactersInDiskTextAreDrawn)
{
    MountFileSystem fs(1000, 1000);
    fs.setTree(MountTree::withoutDisk(QStringLiteral("t\x1b[2J.trd"), timespec{5, 0}));
    EXPECT_EQ(QString::fromUtf8(wholeFile(fs, "/disk.txt")), QStringLiteral("t\u241B[2J.trd\n"));
}

} // namespace
