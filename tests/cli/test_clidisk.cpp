// SPDX-License-Identifier: MIT
// quillvane-cli thumbnail as a file manager runs it: a PNG of the right
// size, or nothing at all and a failing status; and the physical layout
// tracks prints.
#include "clirun.h"
#include "imagebuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "quillvane.h"

namespace {

// A disk whose boot loads its screen, and one with no screen at all (40
// cylinders, 2 sides: 80 tracks).
QByteArray screenDisk()
{
    ImageBuilder b(22);
    const QByteArray program =
        basicLine(10, QByteArray("\xEF\"pic\"\xAA", 7)); // LOAD "pic" SCREEN$
    b.add({"boot", 'B', uint16_t(program.size()), uint16_t(program.size()), 1, 0, 1})
        .content(16 * 256, trdosBasicFile(program, 10));
    QByteArray screen(6912, '\x55');
    b.add({"pic", 'C', 0, 6912, 27, 1, 1}).content(17 * 256, screen);
    b.finishDescriptor();
    return b.bytes();
}

QByteArray plainDisk()
{
    ImageBuilder b(23);
    b.add({"only", 'C', 0, 512, 2, 0, 1});
    b.finishDescriptor();
    return b.bytes();
}

// Width and height from a PNG's IHDR chunk; 0 x 0 when it is no PNG.
QSize pngSize(const QByteArray& png)
{
    if (!png.startsWith("\x89PNG\r\n\x1A\n") || png.size() < 24 || png.mid(12, 4) != "IHDR")
        return {};
    const auto word = [&](int at) {
        return int((quint8(png[at]) << 24) | (quint8(png[at + 1]) << 16) |
                   (quint8(png[at + 2]) << 8) | quint8(png[at + 3]));
    };
    return {word(16), word(20)};
}

class CliDisk : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(saveBytes(path("screen.trd"), screenDisk()));
        ASSERT_TRUE(saveBytes(path("plain.trd"), plainDisk()));
    }
    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(CliDisk, FitsTheRequestedSize)
{
    struct Case {
        const char* image;
        QStringList size; // the -s option, or none
        QSize expected;
    };
    const Case cases[] = {
        {"screen.trd", {"-s", "128"}, {128, 96}},      {"screen.trd", {}, {256, 192}},
        {"screen.trd", {"--size", "512"}, {512, 384}}, {"screen.trd", {"-s", "1024"}, {1024, 768}},
        {"plain.trd", {"-s", "256"}, {198, 240}}, // the map: 2 bands of 40 tracks
        {"plain.trd", {"-s", "128"}, {99, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.image) + " " + c.size.join(' ').toStdString());
        const QString out = path("out.png");
        QFile::remove(out);
        const CliRun r =
            runCli(QStringList{"thumbnail"} + c.size + QStringList{path(c.image), out});
        ASSERT_EQ(r.status, 0) << r.errText().toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(pngSize(readAll(out)), c.expected);
    }
}

TEST_F(CliDisk, ReplacesTheOutputOrWritesToStandardOutput)
{
    const QString out = path("given.png");
    ASSERT_TRUE(saveBytes(out, "left by the file manager"));
    CliRun r = runCli({"thumbnail", path("screen.trd"), out});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(pngSize(readAll(out)), QSize(256, 192));

    r = runCli({"thumbnail", "-s", "128", path("screen.trd"), "-"});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(pngSize(r.out), QSize(128, 96));
}

// The file manager names a file that is not there yet: it is made in
// place, and nothing else appears beside it. A regular file there is
// replaced by a new file; a link, a folder or a FIFO at the path is
// refused and left as it was.
TEST_F(CliDisk, OutputIsMadeNewOrReplacedButNeverThroughSomethingElse)
{
    QTemporaryDir outDir;
    ASSERT_TRUE(outDir.isValid());
    const auto inOut = [&](const char* name) { return outDir.filePath(QString::fromUtf8(name)); };
    CliRun r = runCli({"thumbnail", path("screen.trd"), inOut("new.png")});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(pngSize(readAll(inOut("new.png"))), QSize(256, 192));
    EXPECT_EQ(QDir(outDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"new.png"});

    struct stat before, after;
    ASSERT_EQ(::stat(QFile::encodeName(inOut("new.png")).constData(), &before), 0);
    r = runCli({"thumbnail", "-s", "128", path("plain.trd"), inOut("new.png")});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(pngSize(readAll(inOut("new.png"))), QSize(99, 120));
    ASSERT_EQ(::stat(QFile::encodeName(inOut("new.png")).constData(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);

    ASSERT_TRUE(QFile::link(inOut("new.png"), inOut("link.png")));
    ASSERT_TRUE(QDir(outDir.path()).mkdir(QStringLiteral("folder.png")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(inOut("fifo.png")).constData(), 0600), 0);
    const QByteArray kept = readAll(inOut("new.png"));
    for (const char* name : {"link.png", "folder.png", "fifo.png"}) {
        SCOPED_TRACE(name);
        r = runCli({"thumbnail", path("screen.trd"), inOut(name)});
        EXPECT_EQ(r.status, 5);
        EXPECT_EQ(r.errText(), QStringLiteral("quillvane-cli: %1 is not a regular file; it is not "
                                              "replaced.\n")
                                   .arg(inOut(name)));
    }
    EXPECT_TRUE(QFileInfo(inOut("link.png")).isSymLink());
    EXPECT_EQ(readAll(inOut("new.png")), kept);
    EXPECT_TRUE(QFileInfo(inOut("folder.png")).isDir());
    struct stat fifo;
    ASSERT_EQ(::lstat(QFile::encodeName(inOut("fifo.png")).constData(), &fifo), 0);
    EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
    EXPECT_EQ(QDir(outDir.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
              (QStringList{"fifo.png", "folder.png", "link.png", "new.png"}));
}

TEST_F(CliDisk, WhatCannotBeReadGivesNoOutput)
{
    ASSERT_TRUE(saveBytes(path("zeros.trd"), QByteArray(4096, '\0')));
    ASSERT_TRUE(saveBytes(path("empty.scl"), QByteArray()));
    ASSERT_TRUE(saveBytes(path("cut.scl"), QByteArray("SINCLAIR\x05", 9)));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.trd")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder.trd")));
    for (const char* name :
         {"missing.trd", "zeros.trd", "empty.scl", "cut.scl", "fifo.trd", "folder.trd"}) {
        SCOPED_TRACE(name);
        const QString out = path("never.png");
        const CliRun r = runCli({"thumbnail", path(name), out});
        EXPECT_EQ(r.status, 2);
        EXPECT_FALSE(r.errText().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

TEST_F(CliDisk, RefusesBadArgumentsAndNeverWritesTheImage)
{
    for (const char* size : {"15", "1025", "big", ""}) {
        const CliRun r = runCli({"thumbnail", "-s", size, path("screen.trd"), path("x.png")});
        EXPECT_EQ(r.status, 1) << size;
        EXPECT_FALSE(QFileInfo::exists(path("x.png"))) << size;
    }
    EXPECT_EQ(runCli({"thumbnail", path("screen.trd")}).status, 1);
    EXPECT_EQ(runCli({"thumbnail", path("screen.trd"), ""}).status, 1);

    const CliRun r = runCli({"thumbnail", path("screen.trd"), path("screen.trd")});
    EXPECT_EQ(r.status, 5);
    EXPECT_EQ(readAll(path("screen.trd")), screenDisk());
}

// The physical layout of the ideal disk a .trd is: the JSON against its
// schema's members, and the text's summary.
TEST_F(CliDisk, TracksOfAnIdealDisk)
{
    CliRun r = runCli({"tracks", "--json", path("plain.trd")});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    const QList<QByteArray> lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 80); // 40 cylinders, 2 heads
    for (int i = 0; i < lines.size(); ++i) {
        const QJsonObject track = QJsonDocument::fromJson(lines[i]).object();
        EXPECT_EQ(track.value("cylinder").toInt(), i / 2);
        EXPECT_EQ(track.value("head").toInt(), i % 2);
        EXPECT_TRUE(track.value("standard").toBool());
        const QJsonArray sectors = track.value("sectors").toArray();
        ASSERT_EQ(sectors.size(), 16);
        for (int k = 0; k < 16; ++k) {
            const QJsonObject s = sectors[k].toObject();
            EXPECT_EQ(s.value("c").toInt(), i / 2);
            EXPECT_EQ(s.value("h").toInt(), i % 2);
            EXPECT_EQ(s.value("r").toInt(), k + 1);
            EXPECT_EQ(s.value("n").toInt(), 1);
            EXPECT_EQ(s.value("size").toInt(), 256);
            EXPECT_EQ(s.value("dataBytes").toInt(), 256);
            for (const char* flag : {"idCrcError", "dataCrcError", "deleted", "noData"})
                EXPECT_FALSE(s.value(flag).toBool(true)) << flag;
        }
    }

    r = runCli({"tracks", path("plain.trd")});
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(r.outText().contains("Tracks:  40 cylinders, 2 heads\n"
                                     "Layout:  All 80 tracks are standard TR-DOS tracks\n"))
        << r.outText().left(300).toStdString();
    EXPECT_TRUE(r.outText().contains("Cylinder 39, head 1: 16 sectors\n   39   1   1   1   256\n"));
    EXPECT_TRUE(r.outText().endsWith("   39   1  16   1   256\n"));

    r = runCli({"tracks", path("missing.trd")});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.isEmpty());
}

// What runs when the disk boots: the text and the JSON.
TEST_F(CliDisk, BootChain)
{
    CliRun r = runCli({"boot", path("screen.trd")});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(r.outText(),
              "Boot:    boot.B\n"
              "  boot.B         10  LOAD \"pic\" SCREEN$: pic.C at 16384, 6912 bytes\n");
    r = runCli({"boot", "--json", path("plain.trd")});
    ASSERT_EQ(r.status, 0);
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    EXPECT_TRUE(o.value("start").isNull());
    EXPECT_TRUE(o.value("steps").toArray().isEmpty());
    EXPECT_EQ(o.value("unreached").toArray(), QJsonArray{"only.C"});
    r = runCli({"boot", "--json", path("screen.trd")});
    const QJsonObject step =
        QJsonDocument::fromJson(r.out).object().value("steps").toArray().at(0).toObject();
    EXPECT_EQ(step.value("kind").toString(), "load");
    EXPECT_EQ(step.value("as").toString(), "screen");
    EXPECT_EQ(step.value("file").toString(), "pic.C");
    EXPECT_EQ(step.value("address").toInt(), 16384);
    EXPECT_EQ(runCli({"boot", path("missing.trd")}).status, 2);
}

// Code the boot chain loads and calls is disassembled from where the
// loader puts it and traced from the call; options given still win.
TEST_F(CliDisk, DisassemblyFollowsTheBootChain)
{
    ImageBuilder b(22);
    // LOAD "game" CODE 30000: RANDOMIZE USR 30002
    const QByteArray program =
        basicLine(10, QByteArray("\xEF\"game\"\xAF", 8) + basicNumber(30000) + ':' +
                          QByteArray("\xF9\xC0", 2) + basicNumber(30002));
    b.add({"boot", 'B', uint16_t(program.size()), uint16_t(program.size()), 1, 0, 1})
        .content(16 * 256, trdosBasicFile(program, 10));
    b.add({"game", 'C', 25000, 4, 1, 1, 1}).content(17 * 256, QByteArray("\x00\x00\xC9\xC9", 4));
    b.finishDescriptor();
    ASSERT_TRUE(saveBytes(path("game.trd"), b.bytes()));

    CliRun r = runCli({"show", "--as", "asm", path("game.trd"), "game.C"});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_TRUE(r.outText().startsWith("        org 07530h\n        defb 000h,000h"))
        << r.outText().toStdString();
    EXPECT_TRUE(r.outText().contains("L7532:\n        ret")) << r.outText().toStdString();

    r = runCli(
        {"show", "--as", "asm", "--org", "25000", "--entry", "25000", path("game.trd"), "game.C"});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_TRUE(r.outText().startsWith("        org 061a8h\nL61A8:\n        nop"))
        << r.outText().toStdString();
}
