// SPDX-License-Identifier: MIT
#include "programversion.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ReadProgramVersion, ThisExecutableCarriesTheProjectVersion)
{
    // The test program links the same version note as the viewer.
    VersionNumbers v;
    ASSERT_TRUE(ReadProgramVersion(v));
    EXPECT_EQ(v.Major, QUILLVANE_VERSION_MAJOR);
    EXPECT_EQ(v.Minor, QUILLVANE_VERSION_MINOR);
    EXPECT_EQ(v.Release, QUILLVANE_VERSION_PATCH);
    EXPECT_EQ(v.Build, QUILLVANE_VERSION_TWEAK);
}

TEST(ReadProgramVersion, FilesWithoutTheNote)
{
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& data) {
        QFile f(dir.filePath(QLatin1String(name)));
        f.open(QIODevice::WriteOnly);
        f.write(data);
        return f.fileName();
    };
    QFile self(QStringLiteral("/proc/self/exe"));
    ASSERT_TRUE(self.open(QIODevice::ReadOnly));
    const QByteArray elf = self.readAll();
    QByteArray badTable = elf;
    for (int i = 0x28; i < 0x30; ++i)
        badTable[i] = char(0x7F); // section table far past the end of the file
    const QString cases[] = {
        QStringLiteral("/bin/sh"), // an ELF file without the note
        write("empty", QByteArray()),
        write("text", "just some text, not an executable\n"),
        write("truncated", elf.left(200)),
        write("badtable", badTable),
        dir.filePath(QStringLiteral("missing")),
        dir.path(),
    };
    for (const QString& path : cases) {
        VersionNumbers v;
        v.Build = 77;
        EXPECT_FALSE(ReadProgramVersion(v, path)) << path.toStdString();
    }
}
