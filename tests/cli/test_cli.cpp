// SPDX-License-Identifier: MIT
// The built quillvane-cli run as a user runs it, on images made in code:
// what each command prints and writes, its exit status and its messages.
#include "archivebuilder.h"
#include "checkschema.h"
#include "clirun.h"
#include "fdibuilder.h"
#include "image/formats/diskimage.h"
#include "imagebuilder.h"
#include "testfiles.h"
#include "udibuilder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>

#include "image/formats/diskreader.h"
#include "quillvane.h"

// Failures show the text, not its UTF-16 code units.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

int64_t offsetOf(int track, int sector)
{
    return (int64_t(track) * 16 + sector) * 256;
}

// 10 PRINT "Hi" / 20 GO TO 10, then TR-DOS's autostart marker for line 10.
QByteArray basicProgram()
{
    return bytes({0x00, 0x0A, 0x06, 0x00, 0xF5, '"', 'H', 'i',  '"',  0x0D,       // 10 PRINT "Hi"
                  0x00, 0x14, 0x0A, 0x00, 0xEC, '1', '0', 0x0E, 0x00, 0x00, 0x0A, // 20 GO TO 10
                  0x00, 0x00, 0x0D});
}

QByteArray screenData()
{
    QByteArray s(6912, '\0');
    for (int i = 0; i < 6144; ++i)
        s[i] = char(i * 37);
    for (int i = 6144; i < 6912; ++i)
        s[i] = char(0x38 + (i & 7)); // white paper, INK 0-7
    return s;
}

QByteArray codeData()
{
    QByteArray c(512, '\0');
    for (int i = 0; i < c.size(); ++i)
        c[i] = char((i * 13 + 1) & 0xFF);
    return c;
}

const QByteArray Text = "Hello, Spectrum\rSecond line\r";

// The disk every command test works on:
//   #1 boot.B     BASIC, 24 bytes, autostart line 10       1:0
//   #2 screen.C   6912 bytes at 16384                      1:1, 27 sectors
//   #3 ?ld.B      deleted                                  2:12
//   #4 readme.T   text                                     2:13
//   #5 prog.C     300 bytes at 32768 (2 sectors of data)   2:14
//   #6 boot.B     another file of the same name            3:0
QByteArray testDisk()
{
    ImageBuilder b(22);
    b.title("TEST DISK");
    const QByteArray program = basicProgram() + bytes({0x80, 0xAA, 0x0A, 0x00});
    b.add({"boot", 'B', 24, 24, 1, 0, 1}).content(offsetOf(1, 0), program);
    b.add({"screen", 'C', 16384, 6912, 27, 1, 1}).content(offsetOf(1, 1), screenData());
    b.add({"old", 'B', 5, 5, 1, 12, 2, true}).content(offsetOf(2, 12), "gone!");
    b.add({"readme", 'T', 0, uint16_t(Text.size()), 1, 13, 2}).content(offsetOf(2, 13), Text);
    b.add({"prog", 'C', 32768, 300, 2, 14, 2}).content(offsetOf(2, 14), codeData());
    b.add({"boot", 'B', 3, 3, 1, 0, 3}).content(offsetOf(3, 0), "two");
    b.finishDescriptor();
    return b.bytes();
}

// The same disk with its second boot.B named boot2: the check finds only
// the deleted file, which is no problem.
QByteArray testDiskOfUniqueNames()
{
    QByteArray b = testDisk();
    b[5 * trd::EntrySize + 4] = '2';
    return b;
}

// Two live files sharing sectors: the check finds a problem.
QByteArray overlappingDisk()
{
    ImageBuilder b(22);
    b.add({"one", 'C', 0, 1024, 4, 0, 1});
    b.add({"two", 'C', 0, 1024, 4, 2, 1});
    b.finishDescriptor();
    return b.bytes();
}

QByteArray cleanDisk()
{
    ImageBuilder b(23);
    b.add({"only", 'C', 0, 512, 2, 0, 1});
    b.finishDescriptor();
    return b.bytes();
}

class Cli : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_image = m_dir.filePath(QStringLiteral("test.trd"));
        ASSERT_TRUE(saveBytes(m_image, testDisk()));
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("out")));
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString outDir() const { return m_dir.filePath(QStringLiteral("out")); }

    QTemporaryDir m_dir;
    QString m_image;
};

} // namespace

TEST_F(Cli, ListShowsHeaderAndEveryEntry)
{
    const CliRun r = runCli({QStringLiteral("list"), m_image});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_TRUE(r.err.isEmpty());
    const QString expected =
        QStringLiteral("Image:   %1\n").arg(m_image) +
        QStringLiteral("Format:  TR-DOS disk image\n"
                       "Title:   \"TEST DISK  \"\n"
                       "Disk:    80 cylinders, 2 sides (type 0x16)\n"
                       "Files:   6, 1 deleted; 2511 free sectors\n"
                       "\n"
                       "   #  File        Start  Length  Sectors  Track  Sector\n"
                       "   1  boot    .B     24      24        1      1       0\n"
                       "   2  screen  .C  16384    6912       27      1       1\n"
                       "   3  ?ld     .B      5       5        1      2      12  deleted\n"
                       "   4  readme  .T      0      28        1      2      13\n"
                       "   5  prog    .C  32768     300        2      2      14\n"
                       "   6  boot    .B      3       3        1      3       0\n");
    EXPECT_EQ(r.outText(), expected);
}

TEST_F(Cli, ListNamesTheFormsAndGeometry)
{
    const QString archive = path(QStringLiteral("games.scl"));
    ASSERT_TRUE(saveBytes(archive, SclBuilder().add({"a", 'C', 0, 300, 2, {}}).bytes()));
    const QString small = path(QStringLiteral("small.trd"));
    ASSERT_TRUE(saveBytes(small, cleanDisk()));
    const QString hobeta = path(QStringLiteral("boot.$B"));
    ASSERT_TRUE(
        saveBytes(hobeta, HobetaBuilder({"boot", 'B', 24, 24, 1, {}}).storedChecksum(1).bytes()));

    const QString fdi = path(QStringLiteral("real.fdi"));
    ASSERT_TRUE(saveBytes(fdi, FdiBuilder(trdosTracks(testDisk(), 80, 2), 80, 2)
                                   .description("made by hand")
                                   .writeProtected()
                                   .bytes()));
    const QString udi = path(QStringLiteral("real.udi"));
    QByteArray udiBytes = UdiBuilder(trdosTracks(testDisk(), 80, 2), 80, 2).bytes();
    udiBytes[udiBytes.size() - 1] = char(udiBytes[udiBytes.size() - 1] ^ 1); // its CRC wrong
    ASSERT_TRUE(saveBytes(udi, udiBytes));

    struct Case {
        QString image;
        QStringList lines; // each somewhere in the output
    };
    const Case cases[] = {
        {fdi,
         {QStringLiteral("Format:       FDI image of a real disk, read as TR-DOS reads it"),
          QStringLiteral("Description:  made by hand"),
          QStringLiteral("Note:         the image is marked write-protected"),
          QStringLiteral("   6  boot    .B      3       3        1      3       0")}},
        {udi,
         {QStringLiteral("Format:  UDI image of a real disk, read as TR-DOS reads it"),
          QStringLiteral("Note:    its checksum is missing or wrong; the files are shown as "
                         "stored"),
          QStringLiteral("   6  boot    .B      3       3        1      3       0")}},
        {archive,
         {QStringLiteral("Format:  SCL archive, shown as the disk TR-DOS writes from it"),
          QStringLiteral("   1  a       .C      0     300        2      1       0")}},
        {small, {QStringLiteral("Disk:    40 cylinders, 2 sides (type 0x17)")}},
        {hobeta,
         {QStringLiteral("Format:  Hobeta file, shown as a disk holding its one file"),
          QStringLiteral("Note:    its checksum is missing or wrong; the files are shown as "
                         "stored"),
          QStringLiteral("   1  boot    .B     24      24        1      1       0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image.toStdString());
        const CliRun r = runCli({QStringLiteral("list"), c.image});
        ASSERT_EQ(r.status, 0) << r.errText().toStdString();
        const QStringList got = r.outText().split(QLatin1Char('\n'));
        for (const QString& line : c.lines)
            EXPECT_TRUE(got.contains(line)) << line.toStdString() << "\n"
                                            << r.outText().toStdString();
    }

    // The check says what the wrong CRC means; it finds nothing else.
    const CliRun check = runCli({QStringLiteral("check"), udi});
    EXPECT_TRUE(check.outText().contains(
        QStringLiteral(": the image file's CRC does not match; its sectors are shown as read\n")))
        << check.outText().toStdString();
}

TEST_F(Cli, FileArgumentsReachTheRightEntry)
{
    struct Case {
        QString file;
        int status;
        QByteArray firstBytes; // what extract -o - gives, its start
        QString err;           // part of the message, when one is expected
    };
    const Case cases[] = {
        {QStringLiteral("screen.C"), 0, screenData().left(16), {}},
        {QStringLiteral("screen  .C"), 0, screenData().left(16), {}},
        {QStringLiteral("#2"), 0, screenData().left(16), {}},
        {QStringLiteral("#5"), 0, codeData().left(16), {}},
        {QStringLiteral("?ld.B"), 0, "gone!", {}},
        {QStringLiteral("#3"), 0, "gone!", {}},
        {QStringLiteral("boot.B"), 0, basicProgram().left(16),
         QStringLiteral("2 entries are named boot.B; taking #1 (also: #6)")},
        {QStringLiteral("#6"), 0, "two", {}},
        {QStringLiteral("nothere.C"), 4, {}, QStringLiteral(": no file nothere.C")},
        {QStringLiteral("BOOT.B"), 4, {}, QStringLiteral("did you mean boot.B?")},
        {QStringLiteral("screen.B"), 4, {}, QStringLiteral(": no file screen.B")},
        {QStringLiteral("#0"), 4, {}, QStringLiteral("no file #0: the catalogue lists 6 entries")},
        {QStringLiteral("#99"), 4, {}, QStringLiteral("no file #99")},
        {QStringLiteral("screen"), 1, {}, QStringLiteral("'screen' names no file")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const CliRun r = runCli({QStringLiteral("extract"), m_image, c.file, QStringLiteral("-o"),
                                 QStringLiteral("-")});
        EXPECT_EQ(r.status, c.status) << r.errText().toStdString();
        EXPECT_TRUE(r.out.startsWith(c.firstBytes));
        if (c.status != 0) {
            EXPECT_TRUE(r.out.isEmpty());
        }
        if (c.err.isEmpty()) {
            EXPECT_TRUE(r.err.isEmpty()) << r.errText().toStdString();
        } else {
            EXPECT_TRUE(r.errText().startsWith(QStringLiteral("quillvane-cli: ")) &&
                        r.errText().contains(c.err))
                << r.errText().toStdString();
        }
    }
}

TEST_F(Cli, ShowPrintsTheBestViewOrTheOneAsked)
{
    struct Case {
        QStringList args;
        int status;
        QString out; // the whole output when `exact`, else a part of it
        bool exact;
    };
    const QString hexRow0 = QStringLiteral(
        "8000  01 0E 1B 28 35 42 4F 5C  69 76 83 90 9D AA B7 C4  ...(5BO\\iv......\n");
    const Case cases[] = {
        {{QStringLiteral("boot.B")},
         0,
         QStringLiteral("  10 PRINT \"Hi\"\n  20 GO TO 10\n"),
         false},
        {{QStringLiteral("#1")}, 0, QStringLiteral("Autostart: line 10\n"), false},
        {{QStringLiteral("readme.T")}, 0, QStringLiteral("Hello, Spectrum\nSecond line\n"), true},
        {{QStringLiteral("prog.C")}, 0, hexRow0, false},
        {{QStringLiteral("prog.C"), QStringLiteral("--as"), QStringLiteral("hex")},
         0,
         hexRow0,
         false},
        {{QStringLiteral("readme.T"), QStringLiteral("--as"), QStringLiteral("hex")},
         0,
         QStringLiteral("0000  48 65 6C 6C 6F 2C 20 53  70 65 63 74 72 75 6D 0D  Hello, "
                        "Spectrum.\n"
                        "0010  53 65 63 6F 6E 64 20 6C  69 6E 65 0D              "
                        "Second line.\n"),
         true},
        {{QStringLiteral("boot.B"), QStringLiteral("--as"), QStringLiteral("text")},
         0,
         QString(),
         false},
        {{QStringLiteral("readme.T"), QStringLiteral("--as"), QStringLiteral("basic")},
         0,
         QStringLiteral("Program: 28 bytes\n"),
         false},
        // Code from its Start; a text file from 0, its words mostly data.
        {{QStringLiteral("prog.C"), QStringLiteral("--as"), QStringLiteral("asm")},
         0,
         QStringLiteral("        org 08000h\nL8000:\n        ld bc,01b0eh"),
         false},
        {{QStringLiteral("readme.T"), QStringLiteral("--as"), QStringLiteral("asm")},
         0,
         QStringLiteral("        org 00000h\nL0000:\n        ld c,b"),
         false},
        // Another origin, and one more entry point, followed first.
        {{QStringLiteral("prog.C"), QStringLiteral("--as"), QStringLiteral("asm"),
          QStringLiteral("--org"), QStringLiteral("0x4000")},
         0,
         QStringLiteral("        org 04000h\nL4000:\n        ld bc,01b0eh"),
         false},
        {{QStringLiteral("prog.C"), QStringLiteral("--as"), QStringLiteral("asm"),
          QStringLiteral("--entry"), QStringLiteral("8011h"), QStringLiteral("--entry"),
          QStringLiteral("32768")},
         0,
         QStringLiteral("\nL8011:\n"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliRun r = runCli(QStringList{QStringLiteral("show"), m_image} + c.args);
        ASSERT_EQ(r.status, c.status) << r.errText().toStdString();
        if (c.exact)
            EXPECT_EQ(r.outText(), c.out);
        else
            EXPECT_TRUE(r.outText().contains(c.out)) << r.outText().toStdString();
    }

    // 300 bytes make 19 rows; whole sectors 32.
    EXPECT_EQ(runCli({QStringLiteral("show"), m_image, QStringLiteral("prog.C")}).out.count('\n'),
              19);
    EXPECT_EQ(runCli({QStringLiteral("show"), m_image, QStringLiteral("prog.C"),
                      QStringLiteral("--whole-sectors")})
                  .out.count('\n'),
              32);
}

TEST_F(Cli, ShowingAScreenPointsToThePicture)
{
    const CliRun r = runCli({QStringLiteral("show"), m_image, QStringLiteral("screen.C")});
    EXPECT_EQ(r.status, 5);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.errText().contains(QStringLiteral("no text form"))) << r.errText().toStdString();
    EXPECT_TRUE(r.errText().contains(QStringLiteral("extract --format png")));
    // Its bytes can still be shown.
    EXPECT_EQ(runCli({QStringLiteral("show"), m_image, QStringLiteral("screen.C"),
                      QStringLiteral("--as"), QStringLiteral("hex")})
                  .status,
              0);
}

TEST_F(Cli, ExtractWritesEachFormat)
{
    const auto extract = [&](const QStringList& args) {
        return runCli(QStringList{QStringLiteral("extract"), m_image} + args, outDir());
    };
    const QDir out(outDir());

    // Raw, under the default name: the Length bytes, or the whole sectors.
    ASSERT_EQ(extract({QStringLiteral("prog.C")}).status, 0);
    EXPECT_EQ(readAll(out.filePath(QStringLiteral("prog.C"))), codeData().left(300));
    ASSERT_EQ(extract({QStringLiteral("prog.C"), QStringLiteral("--whole-sectors"),
                       QStringLiteral("-o"), QStringLiteral("whole.bin")})
                  .status,
              0);
    EXPECT_EQ(readAll(out.filePath(QStringLiteral("whole.bin"))), codeData());

    // Hobeta, read back as the image layer reads any Hobeta file.
    ASSERT_EQ(
        extract({QStringLiteral("prog.C"), QStringLiteral("--format"), QStringLiteral("hobeta")})
            .status,
        0);
    const QByteArray hob = readAll(out.filePath(QStringLiteral("prog.$C")));
    EXPECT_EQ(hob.size(), 17 + 512);
    DiskImage disk;
    ASSERT_TRUE(parseDiskImage(hob, QStringLiteral("prog.$C"), disk).ok());
    EXPECT_EQ(disk.format, ImageFormat::Hobeta);
    EXPECT_FALSE(disk.checksumMismatch);
    ASSERT_EQ(disk.image.Files.size(), 1u);
    const TTRDFile& f = disk.image.Files[0];
    EXPECT_EQ(f.Name, "prog    ");
    EXPECT_EQ(f.Ext, 'C');
    EXPECT_EQ(f.Start, 32768);
    EXPECT_EQ(f.Length, 300);
    EXPECT_EQ(fileBytes(disk, f, true), codeData());

    // PNG: the signature, then IHDR with the size.
    for (int zoom : {1, 3}) {
        SCOPED_TRACE(zoom);
        const QString name = QStringLiteral("screen%1.png").arg(zoom);
        ASSERT_EQ(
            extract({QStringLiteral("screen.C"), QStringLiteral("-f"), QStringLiteral("png"),
                     QStringLiteral("--zoom"), QString::number(zoom), QStringLiteral("-o"), name})
                .status,
            0);
        const QByteArray png = readAll(out.filePath(name));
        ASSERT_GE(png.size(), 33);
        EXPECT_EQ(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(png.mid(12, 4), QByteArray("IHDR"));
        const auto be32 = [&](int at) {
            return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
                   (uint32_t(uint8_t(png[at + 2])) << 8) | uint32_t(uint8_t(png[at + 3]));
        };
        EXPECT_EQ(be32(16), 256u * uint32_t(zoom));
        EXPECT_EQ(be32(20), 192u * uint32_t(zoom));
    }
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("screen1.png"))));
    ASSERT_EQ(extract({QStringLiteral("screen.C"), QStringLiteral("--format=png")}).status, 0);
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("screen.png"))));

    // Text: the BASIC listing, UTF-8.
    ASSERT_EQ(
        extract({QStringLiteral("#1"), QStringLiteral("--format"), QStringLiteral("text")}).status,
        0);
    const QByteArray listing = readAll(out.filePath(QStringLiteral("boot.txt")));
    EXPECT_TRUE(listing.contains("  10 PRINT \"Hi\"\n  20 GO TO 10\n")) << listing.constData();

    // Assembler source, the same show --as asm prints.
    ASSERT_EQ(extract({QStringLiteral("prog.C"), QStringLiteral("--format"), QStringLiteral("asm")})
                  .status,
              0);
    EXPECT_EQ(readAll(out.filePath(QStringLiteral("prog.asm"))),
              runCli({QStringLiteral("show"), m_image, QStringLiteral("prog.C"),
                      QStringLiteral("--as"), QStringLiteral("asm")})
                  .out);

    // Nothing else was written, and the image is as it was.
    EXPECT_EQ(out.entryList(QDir::Files | QDir::Hidden).size(), 8);
    EXPECT_EQ(readAll(m_image), testDisk());
}

TEST_F(Cli, ExtractRefusesWhatDoesNotFit)
{
    struct Case {
        QStringList args;
        int status;
        QString err;
    };
    const Case cases[] = {
        {{QStringLiteral("prog.C"), QStringLiteral("--format"), QStringLiteral("png")},
         5,
         QStringLiteral("prog.C is no screen: it has 300 bytes, a screen 6912")},
        {{QStringLiteral("screen.C"), QStringLiteral("--format"), QStringLiteral("text")},
         5,
         QStringLiteral("no text form")},
        {{QStringLiteral("screen.C"), QStringLiteral("--format"), QStringLiteral("png"),
          QStringLiteral("--zoom"), QStringLiteral("5")},
         1,
         QStringLiteral("--zoom takes 1 to 4")},
        {{QStringLiteral("screen.C"), QStringLiteral("--format"), QStringLiteral("gif")},
         1,
         QStringLiteral("--format takes raw, hobeta, png, text or asm")},
        {{QStringLiteral("screen.C"), QStringLiteral("--format"), QStringLiteral("asm"),
          QStringLiteral("--entry"), QStringLiteral("65536")},
         1,
         QStringLiteral("65536 is no address")},
        {{QStringLiteral("screen.C"), QStringLiteral("--format"), QStringLiteral("asm"),
          QStringLiteral("--org"), QStringLiteral("0xG")},
         1,
         QStringLiteral("0xG is no address")},
        {{QStringLiteral("screen.C"), QStringLiteral("--as"), QStringLiteral("picture")},
         1,
         QStringLiteral("--as takes basic, hex, text or asm")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliRun r = runCli(QStringList{QStringLiteral("extract"), m_image} + c.args, outDir());
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.errText().contains(c.err)) << r.errText().toStdString();
    }
    EXPECT_TRUE(QDir(outDir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(Cli, ExtractNeverOverwritesUnlessForced)
{
    const QString target = QDir(outDir()).filePath(QStringLiteral("prog.C"));
    ASSERT_TRUE(saveBytes(target, "keep me"));
    const CliRun refused =
        runCli({QStringLiteral("extract"), m_image, QStringLiteral("prog.C")}, outDir());
    EXPECT_EQ(refused.status, 5);
    EXPECT_EQ(refused.errText(),
              QStringLiteral("quillvane-cli: prog.C exists; --force replaces it\n"));
    EXPECT_EQ(readAll(target), QByteArray("keep me"));

    const CliRun forced = runCli(
        {QStringLiteral("extract"), m_image, QStringLiteral("prog.C"), QStringLiteral("--force")},
        outDir());
    EXPECT_EQ(forced.status, 0);
    EXPECT_EQ(readAll(target), codeData().left(300));

    // Not even --force writes over the image.
    const CliRun self = runCli({QStringLiteral("extract"), m_image, QStringLiteral("prog.C"),
                                QStringLiteral("-o"), m_image, QStringLiteral("--force")});
    EXPECT_EQ(self.status, 5);
    EXPECT_TRUE(self.errText().contains(QStringLiteral("never written")))
        << self.errText().toStdString();
    EXPECT_EQ(readAll(m_image), testDisk());
}

TEST_F(Cli, ExtractToStandardOutput)
{
    const CliRun r = runCli({QStringLiteral("extract"), m_image, QStringLiteral("#5"),
                             QStringLiteral("-o"), QStringLiteral("-")},
                            outDir());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, codeData().left(300));
    EXPECT_TRUE(QDir(outDir()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(Cli, ExtractFromAnImageCutShortSaysSo)
{
    // The file ends 904 bytes into track 1, inside the file's first 1000.
    ImageBuilder b(22, 4096 + 904);
    b.add({"cut", 'C', 0, 1000, 4, 0, 1}).content(4096, QByteArray(904, 'z'));
    b.finishDescriptor();
    const QString image = path(QStringLiteral("cut.trd"));
    ASSERT_TRUE(saveBytes(image, b.bytes()));
    for (const char* format : {"raw", "hobeta"}) {
        SCOPED_TRACE(format);
        const CliRun r =
            runCli({QStringLiteral("extract"), image, QStringLiteral("cut.C"), QStringLiteral("-f"),
                    QString::fromLatin1(format), QStringLiteral("-o"), QStringLiteral("-")});
        EXPECT_EQ(r.status, 0);
        const bool raw = std::string(format) == "raw";
        EXPECT_EQ(r.out.size(), raw ? 904 : 17 + 1024); // Hobeta pads to whole sectors
        EXPECT_EQ(r.errText(),
                  QStringLiteral("quillvane-cli: %1: the image ends inside cut.C: 904 of its %2 "
                                 "bytes are there\n")
                      .arg(image)
                      .arg(raw ? 1000 : 1024));
    }
}

TEST_F(Cli, ImagesThatCannotBeReadSayWhy)
{
    const QString tiny = path(QStringLiteral("tiny.trd"));
    ASSERT_TRUE(saveBytes(tiny, QByteArray(100, '\0')));
    const QString foreign = path(QStringLiteral("foreign.trd"));
    ASSERT_TRUE(saveBytes(foreign, ImageBuilder(22).byte(2275, 0x42).bytes()));
    const QString missing = path(QStringLiteral("missing.trd"));
    struct Case {
        QString image;
        QString message;
    };
    const Case cases[] = {
        {missing, QStringLiteral("File not found!")},
        {tiny, QStringLiteral("Image file too small!")},
        {foreign, QStringLiteral("Wrong disk format!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image.toStdString());
        for (const QStringList& args :
             {QStringList{QStringLiteral("list"), c.image},
              QStringList{QStringLiteral("show"), c.image, QStringLiteral("#1")},
              QStringList{QStringLiteral("extract"), c.image, QStringLiteral("#1")}}) {
            const CliRun r = runCli(args, outDir());
            EXPECT_EQ(r.status, 2);
            EXPECT_TRUE(r.out.isEmpty());
            EXPECT_EQ(r.errText(),
                      QStringLiteral("quillvane-cli: %1: %2\n").arg(c.image, c.message));
        }
    }
}

TEST_F(Cli, CheckExitStatusFollowsTheWorstImage)
{
    const QString clean = path(QStringLiteral("clean.trd"));
    ASSERT_TRUE(saveBytes(clean, cleanDisk()));
    const QString overlap = path(QStringLiteral("overlap.trd"));
    ASSERT_TRUE(saveBytes(overlap, overlappingDisk()));
    const QString broken = path(QStringLiteral("broken.trd"));
    ASSERT_TRUE(saveBytes(broken, QByteArray(5000, 'x')));
    const QString unique = path(QStringLiteral("unique.trd"));
    ASSERT_TRUE(saveBytes(unique, testDiskOfUniqueNames()));

    struct Case {
        QStringList images;
        int status;
    };
    const Case cases[] = {
        {{clean}, 0},
        {{clean, unique}, 0},  // a recoverable deleted file is no problem
        {{clean, m_image}, 3}, // two live boot.B
        {{clean, overlap}, 3},
        {{broken}, 2},
        {{broken, overlap, clean}, 2}, // unreadable wins, and the rest is still checked
        {{overlap, path(QStringLiteral("missing.trd"))}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.images.join(QLatin1Char(' ')).toStdString());
        const CliRun r = runCli(QStringList{QStringLiteral("check")} + c.images);
        EXPECT_EQ(r.status, c.status) << r.errText().toStdString();
        for (const QString& image : c.images) {
            const bool readable = image != broken && !image.endsWith(QLatin1String("missing.trd"));
            EXPECT_EQ(r.outText().contains(image + QStringLiteral(": ")), readable);
            EXPECT_EQ(r.errText().contains(image + QStringLiteral(": ")), !readable);
        }
    }

    const CliRun text = runCli({QStringLiteral("check"), clean, overlap, m_image, broken});
    EXPECT_EQ(text.outText(),
              clean + QStringLiteral(": OK\n") + overlap +
                  QStringLiteral(": one.C and two.C share 2 sectors: 0102, 0103\n") + m_image +
                  QStringLiteral(": boot.B is in catalogue entries 1, 6: TR-DOS finds only the "
                                 "first\n") +
                  m_image +
                  QStringLiteral(": ?ld.B (deleted) can be recovered: none of its 1 sector is "
                                 "used by a live file or bad\n"));
    EXPECT_EQ(text.errText(),
              QStringLiteral("quillvane-cli: %1: Not TR-DOS image file!\n").arg(broken));
}

TEST_F(Cli, CheckAppliesTheBadSectorList)
{
    const QString clean = path(QStringLiteral("clean.trd"));
    ASSERT_TRUE(saveBytes(clean, cleanDisk()));
    EXPECT_EQ(runCli({QStringLiteral("check"), clean}).status, 0);
    ASSERT_TRUE(saveBytes(path(QStringLiteral("clean.bslist")), "noted by hand\n0101\n"));
    const CliRun r = runCli({QStringLiteral("check"), clean});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.outText(), clean + QStringLiteral(": only.C: 1 of 2 sectors bad: 0101\n"));
}

TEST_F(Cli, CheckJsonIsOneObjectPerLine)
{
    const QString overlap = path(QStringLiteral("overlap.trd"));
    ASSERT_TRUE(saveBytes(overlap, overlappingDisk()));
    const QString hobeta = path(QStringLiteral("boot.$B"));
    ASSERT_TRUE(
        saveBytes(hobeta, HobetaBuilder({"boot", 'B', 24, 24, 1, {}}).storedChecksum(1).bytes()));
    const QString broken = path(QStringLiteral("broken.trd"));
    ASSERT_TRUE(saveBytes(broken, QByteArray(10, 'x')));

    const CliRun r = runCli(
        {QStringLiteral("check"), QStringLiteral("--json"), m_image, broken, overlap, hobeta});
    EXPECT_EQ(r.status, 2);
    const QList<QByteArray> lines = r.out.split('\n');
    ASSERT_EQ(lines.size(), 4); // three objects and the empty rest after the last line end
    EXPECT_TRUE(lines[3].isEmpty());
    struct Expected {
        QString image;
        bool ok;
        int findings;
        bool checksumMismatch;
    };
    const Expected expected[] = {// m_image: two live boot.B, one deleted file
                                 {m_image, false, 2, false},
                                 {overlap, false, 1, false},
                                 {hobeta, true, 0, true}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        expectMatchesCheckSchema(lines[i]);
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(lines[i], &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << lines[i].constData();
        const QJsonObject o = doc.object();
        EXPECT_EQ(o.value(QLatin1String("image")).toString(), expected[i].image);
        EXPECT_EQ(o.value(QLatin1String("ok")).toBool(), expected[i].ok);
        EXPECT_EQ(o.value(QLatin1String("findings")).toArray().size(), expected[i].findings);
        EXPECT_EQ(o.contains(QLatin1String("checksumMismatch")), expected[i].checksumMismatch);
        EXPECT_EQ(o.value(QLatin1String("checksumMismatch")).toBool(),
                  expected[i].checksumMismatch);
    }
    EXPECT_EQ(r.errText(),
              QStringLiteral("quillvane-cli: %1: Image file too small!\n").arg(broken));
}

// Under a Russian language (LANGUAGE, as Qt and gettext read it) every
// text is Russian, counted ones in their forms, Qt's own parser messages
// too; JSON stays byte for byte the English one.
TEST_F(Cli, SpeaksTheUsersLanguageButJsonStaysEnglish)
{
    const QString clean = path(QStringLiteral("clean.trd"));
    ASSERT_TRUE(saveBytes(clean, cleanDisk()));
    const QString overlap = path(QStringLiteral("overlap.trd"));
    ASSERT_TRUE(saveBytes(overlap, overlappingDisk()));
    const QString cut = path(QStringLiteral("cut.trd"));
    ASSERT_TRUE(saveBytes(cut, testDiskOfUniqueNames().left(4096)));
    const QString unique = path(QStringLiteral("unique.trd"));
    ASSERT_TRUE(saveBytes(unique, testDiskOfUniqueNames()));
    CliOptions russian;
    russian.environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("ru"));
    russian.environment.insert(QStringLiteral("LANG"), QStringLiteral("ru_RU.UTF-8"));

    const CliRun list = runCli({QStringLiteral("list"), m_image}, russian);
    ASSERT_EQ(list.status, 0) << list.errText().toStdString();
    EXPECT_EQ(
        list.outText(),
        QStringLiteral(u"Образ:      %1\n").arg(m_image) +
            QStringLiteral(u"Формат:     образ диска TR-DOS\n"
                           u"Имя диска:  \"TEST DISK  \"\n"
                           u"Диск:       80 цилиндров, 2 стороны (тип 0x16)\n"
                           u"Файлы:      6, удалённых 1; 2511 свободных секторов\n"
                           u"\n"
                           u"   №  Файл        Начало   Длина  Секторов  Дорожка  Сектор\n"
                           u"   1  boot    .B      24      24         1        1       0\n"
                           u"   2  screen  .C   16384    6912        27        1       1\n"
                           u"   3  ?ld     .B       5       5         1        2      12  удалён\n"
                           u"   4  readme  .T       0      28         1        2      13\n"
                           u"   5  prog    .C   32768     300         2        2      14\n"
                           u"   6  boot    .B       3       3         1        3       0\n"));

    const QStringList images{clean, overlap, unique, cut};
    const CliRun text = runCli(QStringList{QStringLiteral("check")} + images, russian);
    EXPECT_EQ(text.status, 3);
    EXPECT_EQ(text.outText(),
              clean + QStringLiteral(u": в порядке\n") + overlap +
                  QStringLiteral(u": у one.C и two.C общие 2 сектора: 0102, 0103\n") + unique +
                  QStringLiteral(u": в порядке\n") + unique +
                  QStringLiteral(u": ?ld.B (удалён) можно восстановить: ни один из его 1 "
                                 u"сектора не занят другим файлом и не сбойный\n") +
                  cut +
                  QStringLiteral(u": 5 из 5 файлов лежат за концом данных образа: boot.B, "
                                 u"screen.C, readme.T, prog.C, boot2.B\n") +
                  cut +
                  QStringLiteral(u": ?ld.B (удалён) нельзя восстановить: за концом данных "
                                 u"образа — 1 из 1 сектора\n"));

    QStringList json{QStringLiteral("check"), QStringLiteral("--json")};
    json += images;
    const CliRun english = runCli(json);
    const CliRun inRussian = runCli(json, russian);
    EXPECT_EQ(inRussian.status, 3);
    EXPECT_EQ(inRussian.out, english.out);
    EXPECT_TRUE(english.out.contains("\"text\":\"one.C and two.C share 2 sectors: 0102, 0103\""));
    EXPECT_TRUE(english.out.contains("\"kind\":\"pastData\""));

    struct Case {
        QStringList args;
        int status;
        QString err;
    };
    const Case errors[] = {
        {{QStringLiteral("list")},
         1,
         QStringLiteral(u"quillvane-cli: list: не хватает аргумента\n"
                        u"Подробнее: «quillvane-cli list --help».\n")},
        {{QStringLiteral("list"), QStringLiteral("--bogus"), m_image},
         1,
         QStringLiteral(u"quillvane-cli: Неизвестный параметр «bogus».\n"
                        u"Подробнее: «quillvane-cli list --help».\n")},
        {{QStringLiteral("show"), m_image, QStringLiteral("nothing.C")},
         4,
         QStringLiteral(u"quillvane-cli: %1: нет файла nothing.C\n").arg(m_image)},
        {{QStringLiteral("check"), path(QStringLiteral("missing.trd"))},
         2,
         QStringLiteral(u"quillvane-cli: %1: Файл не найден!\n")
             .arg(path(QStringLiteral("missing.trd")))},
    };
    for (const Case& c : errors) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliRun r = runCli(c.args, russian);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.errText(), c.err);
    }
    const CliRun help = runCli({QStringLiteral("--help")}, russian);
    EXPECT_TRUE(help.outText().startsWith(
        QStringLiteral(u"Использование: quillvane-cli КОМАНДА [параметры] АРГУМЕНТЫ\n")))
        << help.outText().toStdString();
}

TEST_F(Cli, CheckWalksFoldersWithR)
{
    QDir root(path(QStringLiteral("collection")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("b/deeper")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("a")));
    ASSERT_TRUE(saveBytes(root.filePath(QStringLiteral("a/one.trd")), cleanDisk()));
    ASSERT_TRUE(saveBytes(root.filePath(QStringLiteral("a/one.bslist")), "0100\n"));
    ASSERT_TRUE(saveBytes(root.filePath(QStringLiteral("b/deeper/arc.SCL")),
                          SclBuilder().add({"x", 'C', 0, 256, 1, {}}).bytes()));
    ASSERT_TRUE(saveBytes(root.filePath(QStringLiteral("b/two.trd")), cleanDisk()));
    ASSERT_TRUE(saveBytes(root.filePath(QStringLiteral("b/boot.$B")),
                          HobetaBuilder({"boot", 'B', 24, 24, 1, {}}).bytes()));
    // Not images by name: skipped unread, whatever they hold.
    ASSERT_TRUE(saveBytes(root.filePath(QStringLiteral("notes.txt")), "just notes"));
    ASSERT_TRUE(saveBytes(root.filePath(QStringLiteral("b/copy.img")), cleanDisk()));

    const QString base = root.path();
    const CliRun r = runCli({QStringLiteral("check"), QStringLiteral("-r"), base});
    EXPECT_EQ(r.status, 3) << r.errText().toStdString();
    EXPECT_EQ(r.outText(), base + QStringLiteral("/a/one.trd: only.C: 1 of 2 sectors bad: 0100\n") +
                               base + QStringLiteral("/b/boot.$B: OK\n") + base +
                               QStringLiteral("/b/deeper/arc.SCL: OK\n") + base +
                               QStringLiteral("/b/two.trd: OK\n"));
    EXPECT_TRUE(r.err.isEmpty()) << r.errText().toStdString();

    // Without -r a folder is refused, but the other images are checked.
    const QString single = root.filePath(QStringLiteral("b/two.trd"));
    const CliRun noR = runCli({QStringLiteral("check"), base, single});
    EXPECT_EQ(noR.status, 2);
    EXPECT_EQ(noR.outText(), single + QStringLiteral(": OK\n"));
    EXPECT_EQ(
        noR.errText(),
        QStringLiteral("quillvane-cli: %1: is a folder; -r checks the images in it\n").arg(base));

    // An image by name that cannot be read counts; junk without an image
    // name is never looked at.
    ASSERT_TRUE(saveBytes(root.filePath(QStringLiteral("a/junk.trd")), "not a disk"));
    const CliRun junk = runCli({QStringLiteral("check"), QStringLiteral("--recursive"), base});
    EXPECT_EQ(junk.status, 2);
    EXPECT_EQ(junk.errText(),
              QStringLiteral("quillvane-cli: %1/a/junk.trd: Image file too small!\n").arg(base));
}

TEST(CliUsage, HelpVersionAndUsageErrors)
{
    struct Case {
        QStringList args;
        int status;
        QString out; // start of standard output
        QString err; // part of standard error
    };
    const Case cases[] = {
        {{QStringLiteral("--help")}, 0, QStringLiteral("Usage: quillvane-cli COMMAND"), {}},
        {{QStringLiteral("-h")}, 0, QStringLiteral("Usage: quillvane-cli COMMAND"), {}},
        {{QStringLiteral("--version")}, 0, QStringLiteral("Quillvane " QUILLVANE_VERSION "\n"), {}},
        {{QStringLiteral("show"), QStringLiteral("--help")},
         0,
         QStringLiteral("Usage: quillvane-cli show [options] IMAGE FILE\n"),
         {}},
        {{QStringLiteral("check"), QStringLiteral("-h")},
         0,
         QStringLiteral("Usage: quillvane-cli check [options] IMAGE|FOLDER...\n"),
         {}},
        {{}, 1, {}, QStringLiteral("a command is missing")},
        {{QStringLiteral("lsit")}, 1, {}, QStringLiteral("unknown command 'lsit'")},
        {{QStringLiteral("list")}, 1, {}, QStringLiteral("list: an argument is missing")},
        {{QStringLiteral("list"), QStringLiteral("a"), QStringLiteral("b")},
         1,
         {},
         QStringLiteral("list: too many arguments")},
        {{QStringLiteral("show"), QStringLiteral("x.trd")},
         1,
         {},
         QStringLiteral("show: an argument is missing")},
        {{QStringLiteral("check")}, 1, {}, QStringLiteral("check: an argument is missing")},
        {{QStringLiteral("check"), QStringLiteral("--bogus"), QStringLiteral("x.trd")},
         1,
         {},
         QStringLiteral("Unknown option 'bogus'")},
        {{QStringLiteral("extract"), QStringLiteral("x.trd"), QStringLiteral("#1"),
          QStringLiteral("-o")},
         1,
         {},
         QStringLiteral("Missing value after '-o'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.outText().startsWith(c.out)) << r.outText().toStdString();
        EXPECT_TRUE(r.errText().contains(c.err)) << r.errText().toStdString();
        if (c.status == 1) {
            EXPECT_TRUE(r.errText().contains(QStringLiteral("--help' for more")));
        }
    }
}

// Every command is reached by its name and tells its usage; the general
// help names each of them.
TEST(CliUsage, EveryCommandTellsItsUsage)
{
    const std::pair<const char*, const char*> commands[] = {
        {"list", "list [options] IMAGE"},
        {"show", "show [options] IMAGE FILE"},
        {"extract", "extract [options] IMAGE FILE | --all [options] IMAGE"},
        {"check", "check [options] IMAGE|FOLDER..."},
        {"tracks", "tracks [options] IMAGE"},
        {"boot", "boot [options] IMAGE"},
        {"thumbnail", "thumbnail [options] IMAGE OUTPUT"},
        {"convert", "convert [options] IMAGE OUTPUT | -r --to FORM [options] FOLDER OUTFOLDER"},
        {"create", "create [--title T] [--force] [--rename-duplicates]"},
        {"edit", "edit IMAGE -o OUT [--force] OPERATION..."},
        {"index", "index [--db FILE] [--thumbnails] FOLDER..."},
        {"find", "find [--db FILE] [--json] [--limit N] QUERY..."},
        {"dupes", "dupes [--db FILE] [--json]"},
        {"identify", "identify [--db FILE] [--json] --dat FOLDER"},
    };
    const QString general = runCli({QStringLiteral("--help")}).outText();
    for (const auto& [name, usage] : commands) {
        SCOPED_TRACE(name);
        const CliRun help = runCli({QString::fromLatin1(name), QStringLiteral("--help")});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.err, QByteArray());
        EXPECT_TRUE(help.outText().startsWith(
            QStringLiteral("Usage: quillvane-cli %1\n").arg(QString::fromLatin1(usage))))
            << help.out.constData();
        const CliRun shortHelp = runCli({QString::fromLatin1(name), QStringLiteral("-h")});
        EXPECT_EQ(shortHelp.status, 0);
        EXPECT_EQ(shortHelp.out, help.out);
        EXPECT_TRUE(general.contains(QStringLiteral("\n  %1 ").arg(QString::fromLatin1(name))));
    }
}

// Other people's images, with the findings recorded once from this program.
TEST(CliRealImages, CheckFindingsAsRecorded)
{
    SKIP_WITHOUT_SHARED_IMAGES();
    QStringList images;
    for (const char* name : {"slideshow-256c.trd", "migrator.trd", "mem-wrong-format.trd",
                             "xnx-from-scl.trd", "xnx.scl", "tunnel-boot.$B"})
        images << sharedImagePath(QString::fromLatin1(name));
    const CliRun r = runCli(QStringList{QStringLiteral("check")} + images);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.errText(),
              QStringLiteral("quillvane-cli: %1: Wrong disk format!\n").arg(images[2]));
    const QString expected = QStringLiteral(
        "%1: OK\n"
        "%1: ?oot.B (deleted) can be recovered: none of its 4 sectors is used by a live file or "
        "bad\n"
        "%2: OK\n"
        "%3: OK\n"
        "%4: OK\n"
        "%5: OK\n"
        "%5: the Hobeta header's checksum is wrong\n");
    EXPECT_EQ(r.outText(), expected.arg(images[0], images[1], images[3], images[4], images[5]));
}
