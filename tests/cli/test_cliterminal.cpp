// SPDX-License-Identifier: MIT
// Bytes inside files never reach the terminal as commands: type letters,
// comments and archive members are shown with their control characters
// drawn, in text and in JSON.
#include "archivebuilder.h"
#include "archivemaker.h"
#include "clirun.h"
#include "imagebuilder.h"
#include "telediskbuilder.h"
#include "testfiles.h"
#include "trackplan.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "quillvane.h"

namespace {

// The bytes a terminal would obey: C0 controls but the line end, DEL, and
// the C1 controls as UTF-8 encodes them.
bool hasTerminalControls(const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = uint8_t(bytes[i]);
        if ((b < 0x20 && b != '\n') || b == 0x7F)
            return true;
        if (b == 0xC2 && i + 1 < bytes.size() && uint8_t(bytes[i + 1]) >= 0x80 &&
            uint8_t(bytes[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

// A disk whose one entry's type letter is ESC.
QByteArray hostileDisk()
{
    ImageBuilder b(22);
    b.add({"game", '\x1b', 32768, 256, 1, 0, 1});
    b.finishDescriptor();
    return b.bytes();
}

} // namespace

TEST(CliTerminal, TextFromFilesIsDrawn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString trd = dir.filePath(QStringLiteral("type.trd"));
    ASSERT_TRUE(saveBytes(trd, hostileDisk()));
    const QString td0 = dir.filePath(QStringLiteral("comment.td0"));
    ASSERT_TRUE(saveBytes(td0, TelediskBuilder()
                                   .comment(QByteArray("\x1b[2J\x07wiped\x08\x08", 11) + '\0' +
                                            QByteArray("line\x9b"
                                                       "31m",
                                                       8) +
                                            '\0')
                                   .addTracks(trdosTracks(hostileDisk(), 80, 2), 2)
                                   .bytes()));
    // A type letter DEL on an entry the check has a finding about: its
    // length needs more sectors than it has.
    ImageBuilder del(22);
    del.add({"game", '\x7f', 32768, 4000, 1, 0, 1});
    const QString delDisk = dir.filePath(QStringLiteral("del.trd"));
    ASSERT_TRUE(saveBytes(delDisk, del.finishDescriptor().bytes()));
    // A walk meets a name with a line end, which could forge a result line.
    const QString walked = dir.filePath(QStringLiteral("walked"));
    ASSERT_TRUE(QDir().mkpath(walked));
    ASSERT_TRUE(saveBytes(walked + QStringLiteral("/a\nb.trd"), hostileDisk()));
    const QString hobeta = dir.filePath(QStringLiteral("esc.$C"));
    ASSERT_TRUE(saveBytes(hobeta, HobetaBuilder({"\x1b[2J\x07", 'C', 0, 10, 1, {}}).bytes()));
    const QString db = dir.filePath(QStringLiteral("c.sqlite"));
    const QString folder = dir.filePath(QStringLiteral("coll"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(saveBytes(folder + QStringLiteral("/pack.zip"),
                          makeArchive(ArchiveKind::Zip, {{"\x1b[2J.trd", hostileDisk()}})));
    ASSERT_EQ(runCli({QStringLiteral("index"), QStringLiteral("--db"), db, folder}).status, 0);

    struct Case {
        const char* what;
        QStringList args;
        QStringList shown; // each somewhere in the output or the errors
    };
    const Case cases[] = {
        {"list: the type letter",
         {QStringLiteral("list"), trd},
         {QStringLiteral("   1  game    .?  32768")}},
        {"list: a Teledisk comment",
         {QStringLiteral("list"), td0},
         {QStringLiteral("[2J wiped"), QString::fromUtf8("line\ufffd31m")}},
        {"find: an archive member's name",
         {QStringLiteral("find"), QStringLiteral("--db"), db, QStringLiteral("game")},
         {QString::fromUtf8("[\u241b[2J.trd]: game.?")}},
        {"find --json: the same",
         {QStringLiteral("find"), QStringLiteral("--db"), db, QStringLiteral("--json"),
          QStringLiteral("game")},
         {QStringLiteral("\"inner\":\"\\u001b[2J.trd\"")}},
        {"create: a Hobeta name refused",
         {QStringLiteral("create"), dir.filePath(QStringLiteral("new.trd")), hobeta},
         {QString::fromUtf8("the name '\u241b[2J\u2407' does not fit TR-DOS")}},
        {"check: a finding naming a file whose type is DEL",
         {QStringLiteral("check"), delDisk},
         {QString::fromUtf8("game.\u2421 is 4000 bytes long")}},
        {"convert -r: a name with a line end",
         {QStringLiteral("convert"), QStringLiteral("-r"), QStringLiteral("--to"),
          QStringLiteral("scl"), walked, QStringLiteral("--into"),
          dir.filePath(QStringLiteral("out"))},
         {QString::fromUtf8("/a\u240ab.trd -> ")}},
        {"check --json: the path of an image named with ESC",
         {QStringLiteral("check"), QStringLiteral("--json"), folder + QStringLiteral("/pack.zip")},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun r = runCli(c.args);
        EXPECT_FALSE(hasTerminalControls(r.out)) << r.out.toHex(' ').constData();
        EXPECT_FALSE(hasTerminalControls(r.err)) << r.err.toHex(' ').constData();
        for (const QString& line : c.shown)
            EXPECT_TRUE(r.outText().contains(line) || r.errText().contains(line))
                << r.out.constData() << r.err.constData();
    }
}
