// SPDX-License-Identifier: MIT
// quillvane-cli at the edges: output that cannot be written, files whose
// data the image does not hold, outputs that are no regular files, names
// that are no UTF-8, and files that could be taken for another form.
#include "archivebuilder.h"
#include "clirun.h"
#include "imagebuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>

namespace {

// A BASIC program of 735 bytes saved with 72 bytes of variables: Start 807,
// Length 735, as TR-DOS writes it; then a screen and a code file.
QByteArray programWithVariables()
{
    QByteArray p(807, '\0');
    for (int i = 0; i < p.size(); ++i)
        p[i] = char(i < 735 ? 'P' : 'V');
    return p;
}

QByteArray edgeDisk()
{
    ImageBuilder b(22);
    b.add({"boot", 'B', 807, 735, 4, 0, 1}).content(16 * 256, programWithVariables());
    b.add({"screen", 'C', 16384, 6912, 27, 4, 1}).content(20 * 256, QByteArray(6912, '\x55'));
    b.add({"code", 'C', 32768, 300, 2, 15, 2}).content(47 * 256, QByteArray(300, 'c'));
    b.finishDescriptor();
    return b.bytes();
}

class CliEdges : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_image = path(QStringLiteral("edge.trd"));
        ASSERT_TRUE(saveBytes(m_image, edgeDisk()));
        // The same disk cut after its catalogue track: every file is gone.
        m_cut = path(QStringLiteral("cut.trd"));
        ASSERT_TRUE(saveBytes(m_cut, edgeDisk().left(4096)));
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    void TearDown() override { removeTree(QFile::encodeName(m_dir.path())); }

    QTemporaryDir m_dir;
    QString m_image;
    QString m_cut;
};

} // namespace

// Standard output on a full disk: no command may end "done" without a word.
TEST_F(CliEdges, StandardOutputThatCannotBeWrittenFails)
{
    const QStringList commands[] = {
        {QStringLiteral("list"), m_image},
        {QStringLiteral("show"), m_image, QStringLiteral("code.C")},
        {QStringLiteral("check"), m_image},
        {QStringLiteral("check"), QStringLiteral("--json"), m_image},
        {QStringLiteral("extract"), m_image, QStringLiteral("code.C"), QStringLiteral("-o"),
         QStringLiteral("-")},
        {QStringLiteral("--help")},
        {QStringLiteral("--version")},
    };
    CliOptions options;
    options.stdoutFile = QStringLiteral("/dev/full");
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliRun r = runCli(args, options);
        EXPECT_EQ(r.status, 5);
        EXPECT_TRUE(r.errText().contains(QLatin1String("cannot write to standard output")))
            << r.errText().toStdString();
    }
}

// An image cut short: what is not there is said, never printed as nothing
// or drawn as a black picture.
TEST_F(CliEdges, FilesPastTheImagesDataAreNamed)
{
    const QStringList commands[] = {
        {QStringLiteral("show"), m_cut, QStringLiteral("code.C"), QStringLiteral("--as"),
         QStringLiteral("hex")},
        {QStringLiteral("show"), m_cut, QStringLiteral("boot.B")},
        {QStringLiteral("extract"), m_cut, QStringLiteral("screen.C"), QStringLiteral("--format"),
         QStringLiteral("png"), QStringLiteral("-o"), QStringLiteral("-")},
        {QStringLiteral("extract"), m_cut, QStringLiteral("code.C"), QStringLiteral("-o"),
         QStringLiteral("-")},
        {QStringLiteral("extract"), m_cut, QStringLiteral("code.C"), QStringLiteral("--format"),
         QStringLiteral("hobeta"), QStringLiteral("-o"), QStringLiteral("-")},
    };
    for (const QStringList& args : commands) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliRun r = runCli(args);
        EXPECT_EQ(r.status, 5);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.errText().contains(QLatin1String("is in the image")))
            << r.errText().toStdString();
    }
}

// Raw data stops where the data ends, with the same note for every form:
// an archive's disk is zeros after its last file, not more of the file.
TEST_F(CliEdges, RawDataStopsWhereTheDataEnds)
{
    ArchiveFile f;
    f.name = "long";
    f.type = 'C';
    f.length = 65535;
    f.sectors = 1;
    const QString hobeta = path(QStringLiteral("long.$C"));
    ASSERT_TRUE(saveBytes(hobeta, HobetaBuilder(f).bytes()));
    const QString scl = path(QStringLiteral("long.scl"));
    ASSERT_TRUE(saveBytes(scl, SclBuilder().add(f).bytes()));
    // On a .trd the same entry runs on into the sectors after it, as TR-DOS
    // would load it, up to the end of the file.
    ImageBuilder b(22, 4096 + 1024);
    b.add({"long", 'C', 0, 65535, 1, 0, 1});
    const QString trd = path(QStringLiteral("long.trd"));
    ASSERT_TRUE(saveBytes(trd, b.bytes()));

    const struct {
        QString image;
        int size;
    } cases[] = {{hobeta, 256}, {scl, 256}, {trd, 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image.toStdString());
        const CliRun r = runCli({QStringLiteral("extract"), c.image, QStringLiteral("long.C"),
                                 QStringLiteral("-o"), QStringLiteral("-")});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.size(), c.size);
        EXPECT_TRUE(r.errText().contains(
            QStringLiteral("ends inside long.C: %1 of its 65535 bytes are there").arg(c.size)))
            << r.errText().toStdString();
    }
}

TEST_F(CliEdges, RawBasicProgramKeepsItsVariables)
{
    const CliRun r = runCli({QStringLiteral("extract"), m_image, QStringLiteral("boot.B"),
                             QStringLiteral("-o"), QStringLiteral("-")});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(r.out, programWithVariables());
    EXPECT_TRUE(r.err.isEmpty());
}

// An existing output that is no regular file is never replaced by one.
TEST_F(CliEdges, OutputsThatAreNoRegularFiles)
{
    const QStringList extract = {QStringLiteral("extract"), m_image, QStringLiteral("code.C"),
                                 QStringLiteral("--force"), QStringLiteral("-o")};
    // A device is written into and stays a device.
    CliRun r = runCli(extract + QStringList{QStringLiteral("/dev/null")});
    EXPECT_EQ(r.status, 0) << r.errText().toStdString();
    struct stat st;
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // A device that takes nothing: the failure is reported.
    r = runCli(extract + QStringList{QStringLiteral("/dev/full")});
    EXPECT_EQ(r.status, 5);
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // A folder is refused.
    const QString folder = path(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    r = runCli(extract + QStringList{folder});
    EXPECT_EQ(r.status, 5);
    EXPECT_TRUE(r.errText().contains(QLatin1String("not a regular file")))
        << r.errText().toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // A FIFO gets the bytes and stays a FIFO.
    const QString fifo = path(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray received;
    std::thread reader([&] { received = readAll(fifo); });
    r = runCli(extract + QStringList{fifo});
    reader.join();
    EXPECT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_EQ(received, QByteArray(300, 'c'));
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Names in CP866 or KOI8-R are no UTF-8: every command still reaches the
// file, and shows the bytes it cannot decode as U+FFFD.
TEST_F(CliEdges, NamesThatAreNoUtf8)
{
    const QByteArray folder = QFile::encodeName(m_dir.path()) + "/\xe9gry";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const QByteArray file = folder + "/\xe9gra.trd"; // Latin-1 or KOI8-R, not UTF-8
    {
        FILE* f = std::fopen(file.constData(), "wb");
        ASSERT_NE(f, nullptr);
        const QByteArray bytes = edgeDisk();
        ASSERT_EQ(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f), size_t(bytes.size()));
        std::fclose(f);
    }
    const QString replacement = QString(QChar::ReplacementCharacter);
    CliRun r = runCliShell(QStringLiteral("exec \"$CLI\" list ./*gry/*gra.trd"), m_dir.path());
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_TRUE(r.outText().contains(QStringLiteral("Image:   ./%1gry/%1gra.trd").arg(replacement)))
        << r.outText().toStdString();
    r = runCliShell(QStringLiteral("exec \"$CLI\" show ./*gry/*gra.trd code.C --as text"),
                    m_dir.path());
    EXPECT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_TRUE(r.outText().startsWith(QLatin1String("ccc")));
    r = runCliShell(QStringLiteral("exec \"$CLI\" check -r ."), m_dir.path());
    EXPECT_TRUE(r.outText().contains(QStringLiteral("./%1gry/%1gra.trd: ").arg(replacement)))
        << r.outText().toStdString();
    EXPECT_FALSE(r.errText().contains(QLatin1String("File not found")))
        << r.errText().toStdString();
}

// A disk whose first file is named SINCLAIR is a disk, whatever it is
// called; where the name says otherwise, list says what it was taken for.
TEST_F(CliEdges, SinclairDiskIsADisk)
{
    ImageBuilder b(22);
    b.title("REAL").add({"SINCLAIR", 'C', 0, 300, 2, 0, 1}).finishDescriptor();
    for (const char* name : {"sinclair.trd", "sinclair.scl"}) {
        SCOPED_TRACE(name);
        const QString image = path(QString::fromLatin1(name));
        ASSERT_TRUE(saveBytes(image, b.bytes()));
        const CliRun r = runCli({QStringLiteral("list"), image});
        ASSERT_EQ(r.status, 0) << r.errText().toStdString();
        EXPECT_TRUE(r.outText().contains(QLatin1String("Format:  TR-DOS disk image\n")));
        EXPECT_TRUE(r.outText().contains(QLatin1String("Files:   1, 0 deleted")));
        EXPECT_EQ(r.outText().contains(QLatin1String("Note:    opened as a TR-DOS disk image")),
                  QByteArray(name).endsWith(".scl"));
        const CliRun check = runCli({QStringLiteral("check"), image});
        EXPECT_EQ(check.status, 0) << check.outText().toStdString();
    }
}
