// SPDX-License-Identifier: MIT
#include "about/programversion.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "quillvane.h"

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

TEST(ReadProgramVersion, CopiesAndSpoiledNotes)
{
    QTemporaryDir dir;
    QFile self(QStringLiteral("/proc/self/exe"));
    ASSERT_TRUE(self.open(QIODevice::ReadOnly));
    const QByteArray elf = self.readAll();
    auto write = [&](const QByteArray& data) {
        QFile f(dir.filePath(QStringLiteral("copy")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(data);
        return f.fileName();
    };
    VersionNumbers v;
    ASSERT_TRUE(ReadProgramVersion(v, write(elf)));
    EXPECT_EQ(v.Major, QUILLVANE_VERSION_MAJOR);
    EXPECT_EQ(v.Build, QUILLVANE_VERSION_TWEAK);

    // The note: name size 10, description size 8, type 1, "Quillvane", the
    // numbers. Put together here, so the test's own constants hold no copy.
    QByteArray note;
    for (uint32_t word : {10u, 8u, VersionNoteType})
        for (int shift = 0; shift < 32; shift += 8)
            note.append(char((word >> shift) & 0xFF));
    note.append(VersionNoteName).append(3, '\0');
    ASSERT_EQ(note.size(), 24);
    const qsizetype at = elf.indexOf(note);
    ASSERT_GE(at, 0);
    struct Spoil {
        qsizetype offset;
        char byte;
    };
    for (Spoil s : {Spoil{4, 9},       // a description of 9 bytes is not the version
                    Spoil{7, '\x7F'},  // one running far past the section
                    Spoil{8, 2},       // another type
                    Spoil{20, 'f'}}) { // another name
        QByteArray spoiled = elf;
        spoiled[at + s.offset] = s.byte;
        VersionNumbers w;
        EXPECT_FALSE(ReadProgramVersion(w, write(spoiled))) << s.offset;
    }
}
