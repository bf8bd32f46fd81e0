// SPDX-License-Identifier: MIT
// Paths kept as the system's bytes, and the one way files are written.
#include "image/formats/badsectorlist.h"
#include "image/formats/diskimage.h"
#include "image/plumbing/fileaccess.h"
#include "image/plumbing/mounttable.h"
#include "image/plumbing/outputfile.h"
#include "imagebuilder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "image/formats/diskreader.h"
#include "quillvane.h"

namespace {

QByteArray readLocal(const QByteArray& path)
{
    QByteArray out;
    FILE* f = std::fopen(path.constData(), "rb");
    if (!f)
        return out;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        out.append(buf, qsizetype(n));
    std::fclose(f);
    return out;
}

bool writeLocal(const QByteArray& path, const QByteArray& bytes)
{
    FILE* f = std::fopen(path.constData(), "wb");
    if (!f)
        return false;
    const bool ok =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f) == size_t(bytes.size());
    return std::fclose(f) == 0 && ok;
}

// Counted by the system: QDir decodes names and would pass over some.
int entriesIn(const QByteArray& folder)
{
    DIR* d = ::opendir(folder.constData());
    if (!d)
        return -1;
    int n = 0;
    while (const dirent* e = ::readdir(d))
        n += std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0;
    ::closedir(d);
    return n;
}

} // namespace

TEST(LocalPaths, EveryByteSurvivesTheRoundTrip)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString shown; // displayPath of the decoded path
    };
    const QString r = QString(QChar::ReplacementCharacter);
    const Case cases[] = {
        {"ASCII", "/games/elite.trd", QStringLiteral("/games/elite.trd")},
        {"UTF-8 Cyrillic", "/\xd0\xb8\xd0\xb3\xd1\x80\xd1\x8b.trd", QStringLiteral("/игры.trd")},
        {"UTF-8 outside the BMP", "/\xf0\x9f\x92\xbe.trd", QStringLiteral("/💾.trd")},
        {"CP866", "/\xa8\xa3\xe0\xeb.trd", QStringLiteral("/%1%1%1%1.trd").arg(r)},
        {"KOI8-R", "/\xc9\xc7\xd2\xd9.trd", QStringLiteral("/%1%1%1%1.trd").arg(r)},
        {"a sequence cut short", "/a\xd0", QStringLiteral("/a%1").arg(r)},
        {"an overlong slash", "/\xc0\xaf", QStringLiteral("/%1%1").arg(r)},
        {"an encoded surrogate", "/\xed\xa0\x80", QStringLiteral("/%1%1%1").arg(r)},
        {"past U+10FFFF", "/\xf4\x90\x80\x80", QStringLiteral("/%1%1%1%1").arg(r)},
        {"the replacement character itself", "/\xef\xbf\xbd", QStringLiteral("/%1").arg(r)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = pathFromLocal(c.bytes);
        EXPECT_EQ(localPath(path), c.bytes);
        EXPECT_EQ(displayPath(path), c.shown);
    }
    // Every single byte but NUL, alone and after a valid character.
    for (int b = 1; b < 256; ++b) {
        const QByteArray bytes = QByteArray(1, char(b)) + "\xc3\xa9" + QByteArray(1, char(b));
        EXPECT_EQ(localPath(pathFromLocal(bytes)), bytes) << b;
    }
}

TEST(LocalPaths, ImagesAndListsWhoseNamesAreNoUtf8Open)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray base = QFile::encodeName(dir.path()) + "/\xa8\xa3\xe0\xeb";
    EntrySpec e;
    e.name = "game";
    e.sectors = 1;
    ASSERT_TRUE(writeLocal(base + ".trd", ImageBuilder(22).title("CP866").add(e).bytes()));
    ASSERT_TRUE(writeLocal(base + ".bslist", "0100\n"));

    const QString path = pathFromLocal(base + ".trd");
    DiskImage disk;
    ASSERT_TRUE(readDiskImage(path, disk).ok());
    EXPECT_EQ(disk.image.Title, "CP866      ");
    ASSERT_EQ(disk.image.Files.size(), 1u);
    BadSectorLines lines;
    ASSERT_EQ(LoadBadSectorList(path, lines), BadListStatus::Loaded);
    EXPECT_EQ(lines, BadSectorLines{"0100"});
}

TEST(OutputFile, ReplacesThroughATemporaryFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray target = QFile::encodeName(dir.path()) + "/\xe9xport.bin"; // no UTF-8
    const QString path = pathFromLocal(target);

    ASSERT_TRUE(writeOutputFile(path, "first").ok);
    EXPECT_EQ(readLocal(target), QByteArray("first"));
    // A new file gets the usual permissions; an existing one keeps its own.
    struct stat st;
    ASSERT_EQ(::chmod(target.constData(), 0640), 0);
    ASSERT_TRUE(writeOutputFile(path, "second").ok);
    EXPECT_EQ(readLocal(target), QByteArray("second"));
    ASSERT_EQ(::stat(target.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A link is followed: the file it leads to is replaced, the link stays.
    const QByteArray link = QFile::encodeName(dir.path()) + "/link";
    ASSERT_EQ(::symlink(target.constData(), link.constData()), 0);
    ASSERT_TRUE(writeOutputFile(pathFromLocal(link), "through the link").ok);
    EXPECT_EQ(readLocal(target), QByteArray("through the link"));
    ASSERT_EQ(::lstat(link.constData(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    // A folder that cannot be written: the old file stays whole and no
    // temporary file is left behind.
    if (::geteuid() != 0) { // root writes anywhere
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0500), 0);
        const OutputResult r = writeOutputFile(path, "third");
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.why.isEmpty());
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0700), 0);
        EXPECT_EQ(readLocal(target), QByteArray("through the link"));
    }
    EXPECT_EQ(entriesIn(QFile::encodeName(dir.path())), 2); // the file and the link
}

// What is at a path that is no regular file, told without opening it (a
// FIFO with no writer would block), and the same from ReadOnlyFile.
TEST(LocalPaths, KindsOfPathsThatAreNoFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray root = QFile::encodeName(dir.path());
    ASSERT_TRUE(writeLocal(root + "/\xe9"
                                  "file",
                           "x"));
    ASSERT_EQ(::mkdir((root + "/\xe9"
                              "folder")
                          .constData(),
                      0700),
              0);
    ASSERT_EQ(::mkfifo((root + "/\xe9"
                               "fifo")
                           .constData(),
                       0600),
              0);
    ASSERT_EQ(::symlink("nowhere", (root + "/dangling").constData()), 0);
    const struct {
        QByteArray path;
        OpenStatus kind;
        bool anything;
    } cases[] = {
        {root + "/\xe9"
                "file",
         OpenStatus::Opened, true},
        {root + "/\xe9"
                "folder",
         OpenStatus::Folder, true},
        {root + "/\xe9"
                "fifo",
         OpenStatus::Fifo, true},
        {"/dev/null", OpenStatus::Device, true},
        {root + "/missing", OpenStatus::NotFound, false},
        {root + "/dangling", OpenStatus::NotFound, true},
        {QByteArray(), OpenStatus::NotFound, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString path = pathFromLocal(c.path);
        EXPECT_EQ(pathKind(path), c.kind);
        EXPECT_EQ(anythingAt(path), c.anything);
        ReadOnlyFile f;
        EXPECT_EQ(f.open(path), c.kind);
    }
}

// Both writers name their temporary file `.qv<random>.tmp` beside the
// target, so a target named with the most bytes a name may have is written.
TEST(OutputFile, TemporaryNamesAreShortHiddenAndNew)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray root = QFile::encodeName(dir.path());
    const QByteArray target = root + '/' + QByteArray(255, 'n');
    QByteArray temp;
    int error = 0;
    const int fd = createTemporaryBeside(target, temp, error);
    ASSERT_GE(fd, 0) << std::strerror(error);
    ::close(fd);
    ASSERT_TRUE(temp.startsWith(root + "/.qv")) << temp.toStdString();
    EXPECT_TRUE(temp.endsWith(".tmp"));
    EXPECT_LE(temp.size() - root.size() - 1, 24);
    QByteArray other;
    const int fd2 = createTemporaryBeside(target, other, error);
    ASSERT_GE(fd2, 0);
    ::close(fd2);
    EXPECT_NE(other, temp);
    ASSERT_EQ(::unlink(temp.constData()), 0);
    ASSERT_EQ(::unlink(other.constData()), 0);

    // The writer itself takes such a name.
    ASSERT_TRUE(writeOutputFile(pathFromLocal(target), "long").ok);
    EXPECT_EQ(readLocal(target), QByteArray("long"));
    EXPECT_EQ(entriesIn(root), 1);
    // In a folder that cannot be written, the system's reason.
    EXPECT_EQ(createTemporaryBeside("/proc/version", temp, error), -1);
    EXPECT_NE(error, 0);
}

TEST(OutputFile, FoldersAreMadeAsTheirBytesSayAndRemovedWhenLeftEmpty)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray root = QFile::encodeName(dir.path());
    ASSERT_TRUE(writeLocal(root + "/file", "x"));
    std::vector<QByteArray> made;
    int error = 0;
    ASSERT_TRUE(makeFolders(root + "/\xe9"
                                   "a//b/",
                            error, &made));
    EXPECT_EQ(made, (std::vector<QByteArray>{root + "/\xe9"
                                                    "a",
                                             root + "/\xe9"
                                                    "a//b"}));
    struct stat st;
    ASSERT_EQ(::stat((root + "/\xe9"
                             "a/b")
                         .constData(),
                     &st),
              0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Made already: nothing new.
    std::vector<QByteArray> again;
    EXPECT_TRUE(makeFolders(root + "/\xe9"
                                   "a/b",
                            error, &again));
    EXPECT_TRUE(again.empty());
    // A file on the way.
    EXPECT_FALSE(makeFolders(root + "/file/c", error));
    EXPECT_EQ(error, ENOTDIR);
    EXPECT_FALSE(makeFolders(root + "/file", error));
    EXPECT_EQ(error, ENOTDIR);
    EXPECT_FALSE(makeFolders(QByteArray(), error));

    // Only what is still empty goes; a folder with anything in it stays,
    // and so does every folder above it.
    ASSERT_TRUE(writeLocal(root + "/\xe9"
                                  "a/kept",
                           "k"));
    removeEmptyFolders(made);
    EXPECT_NE(::stat((root + "/\xe9"
                             "a/b")
                         .constData(),
                     &st),
              0);
    EXPECT_EQ(::stat((root + "/\xe9"
                             "a/kept")
                         .constData(),
                     &st),
              0);
    ASSERT_EQ(::unlink((root + "/\xe9"
                               "a/kept")
                           .constData()),
              0);
    ASSERT_TRUE(makeFolders(root + "/\xe9"
                                   "a/b",
                            error, &again));
    removeEmptyFolders(made);
    EXPECT_EQ(entriesIn(root), 1); // the file alone
}

// The kernel's mount table: the topmost mount at a folder, its point's
// blanks and backslashes written as octal escapes.
TEST(MountTable, TheTopmostMountAtAFolder)
{
    const QByteArray table =
        "22 1 0:21 / /proc rw - proc proc rw\n"
        "50 32 0:44 / /run/user/0/quillvane/my\\040disk.trd ro - fuse.quillvane "
        "quillvane ro\n"
        "51 32 0:45 / /tmp/back\\134slash rw - tmpfs none rw\n"
        "52 50 0:46 / /run/user/0/quillvane/my\\040disk.trd rw - tmpfs over rw\n";
    const struct {
        const char* point;
        const char* device;
    } cases[] = {
        {"/proc", "0:21"},
        {"/run/user/0/quillvane/my disk.trd", "0:46"}, // the later mount, over the first
        {"/tmp/back\\slash", "0:45"},
        {"/run/user/0/quillvane/my\\040disk.trd", ""}, // as escaped, no folder's name
        {"/tmp", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(topMountIn(table, c.point), QByteArray(c.device)) << c.point;
    EXPECT_TRUE(topMountIn(QByteArray(), "/proc").isEmpty());
}
