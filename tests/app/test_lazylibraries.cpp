// SPDX-License-Identifier: MIT
// The viewer's SQLite and libarchive, loaded on their first call
// (src/app/lazylibraries.cpp): this program is linked as the viewer is,
// so neither library is there when it starts, and each comes the first
// time the collection or an archive is read, and works as linked.
#include "collection/collection.h"
#include "image/formats/archivereader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstring>

namespace {

bool loaded(const char* soname)
{
    void* handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// A tar archive of one regular file, written field by field (ustar).
QByteArray tarOf(const QByteArray& name, const QByteArray& content)
{
    QByteArray header(512, '\0');
    const auto put = [&](int at, const QByteArray& field) {
        std::memcpy(header.data() + at, field.constData(), size_t(field.size()));
    };
    put(0, name);
    put(100, "0000644");
    put(108, "0000000");
    put(116, "0000000");
    put(124, QByteArray::number(content.size(), 8).rightJustified(11, '0'));
    put(136, "00000000000");
    put(148, "        "); // the checksum counts its own field as blanks
    header[156] = '0';
    put(257, QByteArray("ustar\0", 6));
    put(263, "00");
    unsigned sum = 0;
    for (char c : header)
        sum += quint8(c);
    put(148, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
    QByteArray data = content;
    data.append((512 - content.size() % 512) % 512, '\0');
    return header + data + QByteArray(1024, '\0');
}

} // namespace

TEST(LazyLibraries, LoadedOnTheirFirstCallOnly)
{
    ASSERT_FALSE(loaded(QUILLVANE_SQLITE_SONAME));
    ASSERT_FALSE(loaded(QUILLVANE_LIBARCHIVE_SONAME));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray disk(8192, '\0');
    for (int i = 0; i < disk.size(); ++i)
        disk[i] = char(i * 7);
    const QString tar = dir.filePath("disks.tar");
    {
        QFile f(tar);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(tarOf("game.trd", disk)), 512 + 8192 + 1024);
    }
    QByteArray read;
    QString error;
    ASSERT_TRUE(quillvane::image::readArchiveMember(tar, QStringLiteral("game.trd"), read, &error))
        << error.toStdString();
    EXPECT_EQ(read, disk);
    EXPECT_FALSE(
        quillvane::image::readArchiveMember(tar, QStringLiteral("other.trd"), read, &error));
    EXPECT_EQ(error, tar + QStringLiteral(": the archive holds no other.trd"));
    error.clear();
    EXPECT_TRUE(loaded(QUILLVANE_LIBARCHIVE_SONAME));
    EXPECT_FALSE(loaded(QUILLVANE_SQLITE_SONAME));

    quillvane::collection::Collection collection;
    const QString db = dir.filePath("index/collection.sqlite");
    ASSERT_TRUE(collection.open(db, quillvane::collection::Collection::Mode::ReadWrite, &error))
        << error.toStdString();
    EXPECT_TRUE(collection.find(QStringLiteral("elite"), 10, &error).isEmpty());
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(collection.images(&error).isEmpty());
    collection.close();
    EXPECT_TRUE(QFile::exists(db));
    EXPECT_TRUE(loaded(QUILLVANE_SQLITE_SONAME));
}
