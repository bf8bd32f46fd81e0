// SPDX-License-Identifier: MIT
// Paths kept as the system's bytes, and the one way files are written.
#include "image/badsectorlist.h"
#include "image/diskimage.h"
#include "image/fileaccess.h"
#include "image/outputfile.h"
#include "imagebuilder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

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
