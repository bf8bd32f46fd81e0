// SPDX-License-Identifier: MIT
// quillvane-cli mount on a real FUSE mount: what ls, cp, dd and mmap see,
// the folder following the image, damaged disks, and every way to end it.
// Skipped, with the reason, where FUSE cannot be used.
#include "clirun.h"
#include "fdibuilder.h"
#include "imagebuilder.h"
#include "testfiles.h"
#include "trackplan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "quillvane.h"

namespace {

// Fills a buffer that tests can work out again instead of storing. Byte i is (i * 7 + seed) % 256,
// so seed 1 gives 1, 8, 15 and so on. Since 7 and 256 share no factor, a run of 256 bytes holds
// each value once and then repeats. The seed shifts the run, which is how the contents of two
// files are told apart.
QByteArray countingBytes(int size, int seed = 0)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed) % 256);
    return bytes;
}

// PRINT "HI" at line 10.
QByteArray program()
{
    // The length 5 counts the token byte, the two quotes and the two letters. The escaped quote
    // also ends the hex escape, which would otherwise take in a following hex digit.
    return basicLine(10, QByteArray("\xF5\"HI\"", 5));
}

// `at` counts sectors from the start of the disk, with 16 to a track, and is split into track and
// sector: 50 becomes track 3, sector 2. `sectors` is not worked out from `length`, so the caller
// must keep the two in step, as with 1000 bytes in 4 sectors of 256.
EntrySpec entry(const std::string& name, char ext, uint16_t start, uint16_t length, uint8_t sectors,
                int at, bool deleted = false)
{
    EntrySpec e;
    e.name = name;
    e.ext = ext;
    e.start = start;
    e.length = length;
    e.sectors = sectors;
    e.firstTrack = uint8_t(at / 16);
    e.firstSector = uint8_t(at % 16);
    e.deleted = deleted;
    return e;
}

// boot.B at sector 16, screen.C at 17..43, code.C at 44..47, a second
// code.C at 48..49, the deleted old.C at 50.
QByteArray sampleDisk(int seed = 0)
{
    // Content is placed by byte offset, which is the sector number times 256, so the last argument
    // of entry() and the offset given to content() must name the same sector. The files follow one
    // another without gaps: 17 + 27 = 44, 44 + 4 = 48, 48 + 2 = 50. With the default seed, code.C
    // holds countingBytes(1000, 1) and the second code.C holds countingBytes(300, 2); the tests
    // below repeat these numbers.
    ImageBuilder b(22);
    const QByteArray basic = trdosBasicFile(program(), 10);
    b.add(entry("boot", 'B', uint16_t(program().size()), uint16_t(program().size()), 1, 16))
        .content(16 * 256, basic);
    b.add(entry("screen", 'C', 16384, 6912, 27, 17)).content(17 * 256, countingBytes(6912, seed));
    b.add(entry("code", 'C', 32768, 1000, 4, 44)).content(44 * 256, countingBytes(1000, seed + 1));
    b.add(entry("code", 'C', 32768, 300, 2, 48)).content(48 * 256, countingBytes(300, seed + 2));
    b.add(entry("old", 'C', 32768, 100, 1, 50, true)).content(50 * 256, countingBytes(100, 9));
    b.finishDescriptor();
    return b.bytes();
}

// A file that cannot be opened gives a marker text, so that it does not compare equal to an empty
// file.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// Asks every 20 ms, so the default limit allows 1000 tries and one last try after the final sleep.
// Time spent inside `done` is not counted, so a slow check makes the whole wait longer than `ms`.
bool waitUntil(const std::function<bool()>& done, int ms = 20000)
{
    for (int waited = 0; waited < ms; waited += 20) {
        if (done())
            return true;
        QThread::msleep(20);
    }
    return done();
}

// Whether `folder` is a mount point now, by the kernel's own list.
bool isMountPoint(const QString& folder)
{
    // The paths are compared as text. The folder must therefore be given without symbolic links,
    // and without characters that the kernel writes as octal escapes in this list, such as a
    // space.
    const QByteArray want = QFileInfo(folder).absoluteFilePath().toUtf8();
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // Fields are parted by single spaces, and the fifth, index 4, is the mount point. Two
        // mounts on one folder give two lines with the same path, so this function cannot tell
        // them apart.
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4 && fields[4] == want)
            return true;
    }
    return false;
}

// Runs a system tool and collects its output. A tool that does not finish within 60 seconds, or
// that dies of a signal, leaves `status` as CliRun sets it at the start. An empty `dir` keeps the
// working directory of the test.
CliRun run(const QString& program, const QStringList& args, const QString& dir = QString())
{
    QProcess p;
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    p.start(program, args);
    CliRun r;
    if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit)
        r.status = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Gives each test its own temporary folder with the sample image and an empty mount folder beside
// it. Tests start the mount themselves, so that they can first note the state of the image or put
// another one in its place.
class CliMount : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        if (!QFile::exists(QStringLiteral("/dev/fuse")))
            GTEST_SKIP() << "/dev/fuse is missing: FUSE is not available here";
        if (QStandardPaths::findExecutable(QStringLiteral("fusermount3")).isEmpty())
            GTEST_SKIP() << "fusermount3 (package fuse3) is not installed";
        ASSERT_TRUE(m_dir.isValid());
        m_image = m_dir.filePath(QStringLiteral("game.trd"));
        ASSERT_TRUE(saveBytes(m_image, sampleDisk()));
        m_folder = m_dir.filePath(QStringLiteral("m"));
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }

    // Unmounting comes first because it is what lets a foreground process end by itself; the kill
    // is for one that still runs 20 seconds later. The -z detaches the folder even while a file in
    // it is open, as after a test that stopped early. All this has to happen before m_dir deletes
    // the folder tree.
    void TearDown() override
    {
        if (isMountPoint(m_folder))
            run(QStringLiteral("fusermount3"),
                {QStringLiteral("-u"), QStringLiteral("-z"), m_folder});
        if (m_mount.state() != QProcess::NotRunning && !m_mount.waitForFinished(20000))
            m_mount.kill();
        m_mount.waitForFinished(5000);
    }

    // Mounts `image` in the foreground; skips when this machine lets no
    // one mount.
    void mount(const QString& image)
    {
        // The error text is searched for English words below, so the program must not answer in
        // the language of the machine.
        m_mount.setProcessEnvironment(englishEnvironment());
        m_mount.start(installedCli(),
                      {QStringLiteral("mount"), image, m_folder, QStringLiteral("--foreground")});
        ASSERT_TRUE(m_mount.waitForStarted());
        // The wait ends for either of two reasons, a mount or a process that has stopped, so a
        // true result does not yet mean success. That is why the mount list is asked again
        // afterwards.
        const bool mounted = waitUntil(
            [&] { return isMountPoint(m_folder) || m_mount.state() == QProcess::NotRunning; });
        if (!isMountPoint(m_folder)) {
            // Lets a failing process finish, so that its error text is complete before it is read.
            m_mount.waitForFinished(5000);
            const QString err = QString::fromUtf8(m_mount.readAllStandardError());
            // The first letter is left off so that both "Permission" and "permission" match.
            if (err.contains(QLatin1String("ermission")) ||
                err.contains(QLatin1String("not permitted")))
                GTEST_SKIP() << "mounting is not allowed here: " << err.toStdString();
            FAIL() << "not mounted (" << mounted << "): " << err.toStdString();
        }
    }

    QString at(const QString& name) const { return m_folder + QLatin1Char('/') + name; }

    // The files extract writes, by name.
    QMap<QString, QByteArray> extracted(const QStringList& options)
    {
        // Each call writes to a new folder, x1, x2 and so on, so files from an earlier call with
        // other options cannot slip into the result.
        const QString out = m_dir.filePath(QStringLiteral("x%1").arg(++m_extracts));
        const CliRun r = runCli(QStringList{QStringLiteral("extract"), QStringLiteral("--all"),
                                            QStringLiteral("-o"), out, m_image} +
                                options);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(out).entryList(QDir::Files))
            files.insert(name, fileBytes(out + QLatin1Char('/') + name));
        return files;
    }

    // Declared first and so destroyed last, after m_mount has been destroyed.
    QTemporaryDir m_dir;
    // The image that extracted() reads. Tests that need another kind of disk assign a new path
    // here before they mount.
    QString m_image;
    QString m_folder;
    // The foreground process started by mount(). It stays NotRunning in tests that run the command
    // through runCli() instead.
    QProcess m_mount;
    int m_extracts = 0;
};

TEST_F(CliMount, LsShowsReadOnlyEntriesOfTheUserWithTheImagesTime)
{
    mount(m_image);
    struct stat image;
    ASSERT_EQ(::stat(QFile::encodeName(m_image).constData(), &image), 0);
    // Numeric owners and a time in plain seconds make the listing independent of user names,
    // locale and time zone.
    const CliRun ls = run(QStringLiteral("ls"),
                          {QStringLiteral("-ln"), QStringLiteral("--time-style=+%s"), m_folder});
    ASSERT_EQ(ls.status, 0);
    const QString owner = QStringLiteral("%1 %2").arg(::getuid()).arg(::getgid());
    const QString time = QString::number(image.st_mtim.tv_sec);
    QStringList lines;
    // ls pads its columns to line them up; simplified() reduces each gap to one space so that
    // whole lines can be compared.
    for (const QString& line : ls.outText().split(QLatin1Char('\n')))
        lines << line.simplified();
    // %1 takes the user and group together and so fills two columns; %2 is the time of the image
    // file. The second code.C appears as code_2.C, because a folder cannot hold one name twice.
    for (const QString& want : {QStringLiteral("-r--r--r-- 1 %1 1000 %2 code.C"),
                                QStringLiteral("-r--r--r-- 1 %1 300 %2 code_2.C"),
                                QStringLiteral("-r--r--r-- 1 %1 6912 %2 screen.C"),
                                QStringLiteral("dr-xr-xr-x 2 %1 0 %2 Hobeta"),
                                QStringLiteral("dr-xr-xr-x 2 %1 0 %2 Deleted")})
        EXPECT_TRUE(lines.contains(want.arg(owner, time))) << ls.out.toStdString();
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(at("Hobeta/screen.$C")).constData(), &st), 0);
    // A Hobeta file is a 17-byte header followed by whole sectors: 17 + 6912 = 6929 bytes.
    EXPECT_EQ(st.st_size, 17 + 27 * 256);
    EXPECT_EQ(st.st_mode, mode_t(S_IFREG | 0444));
}

TEST_F(CliMount, CopiedFilesAreWhatExtractWrites)
{
    mount(m_image);
    const QString copy = m_dir.filePath(QStringLiteral("copy"));
    const CliRun cp = run(QStringLiteral("cp"), {QStringLiteral("-r"), m_folder, copy});
    ASSERT_EQ(cp.status, 0) << cp.err.toStdString();

    // Checks the number of files as well as their contents, so an extra file in the folder fails
    // too. Subfolders are not counted, which lets the top folder be compared while Hobeta, Deleted
    // and Listings lie in it.
    const auto compare = [&](const QMap<QString, QByteArray>& want, const QString& folder) {
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), want.size()) << folder.toStdString();
        for (auto it = want.begin(); it != want.end(); ++it)
            EXPECT_EQ(fileBytes(folder + QLatin1Char('/') + it.key()), it.value())
                << it.key().toStdString();
    };
    QMap<QString, QByteArray> raw = extracted({});
    ASSERT_EQ(raw.keys(), (QStringList{"boot.B", "code.C", "code_2.C", "screen.C"}));
    // extract does not write disk.txt. Its expected text is the output of list, an empty line's
    // worth of separation by one newline, then the output of check.
    raw.insert(QStringLiteral("disk.txt"), runCli({QStringLiteral("list"), m_image}).out + '\n' +
                                               runCli({QStringLiteral("check"), m_image}).out);
    compare(raw, copy);
    compare(extracted({QStringLiteral("--format"), QStringLiteral("hobeta")}), copy + "/Hobeta");

    QMap<QString, QByteArray> withDeleted = extracted({QStringLiteral("--deleted")});
    ASSERT_TRUE(withDeleted.contains(QStringLiteral("?ld.C")));
    // A deleted entry shows a question mark in place of its first letter. The options used here
    // also return the files that are not deleted, so the one expected in this folder is picked
    // out.
    compare({{QStringLiteral("?ld.C"), withDeleted.value(QStringLiteral("?ld.C"))}},
            copy + "/Deleted");

    compare({{QStringLiteral("boot.txt"),
              runCli({QStringLiteral("show"), m_image, QStringLiteral("boot.B")}).out},
             {QStringLiteral("screen.png"),
              runCli({QStringLiteral("extract"), m_image, QStringLiteral("screen.C"),
                      QStringLiteral("--format"), QStringLiteral("png"), QStringLiteral("-o"),
                      QStringLiteral("-")})
                  .out}},
            copy + "/Listings");
}

TEST_F(CliMount, DdReadsAtOddOffsets)
{
    mount(m_image);
    const QByteArray code = countingBytes(1000, 1);
    struct Case {
        int bs, skip, count;
    };
    // dd skips whole blocks, so the start is bs * skip. The cases read 35 bytes from 91, inside
    // one sector; 3 single bytes from 255, across a sector border; from 666 with 2997 asked for,
    // where the file ends after 334; and the whole file with one read larger than it. mid() cuts
    // at the end in the same way.
    for (const Case c : {Case{7, 13, 5}, Case{1, 255, 3}, Case{333, 2, 9}, Case{4096, 0, 1}}) {
        const CliRun dd =
            run(QStringLiteral("dd"),
                {QStringLiteral("if=") + at("code.C"), QStringLiteral("bs=%1").arg(c.bs),
                 QStringLiteral("skip=%1").arg(c.skip), QStringLiteral("count=%1").arg(c.count),
                 QStringLiteral("status=none")});
        EXPECT_EQ(dd.status, 0);
        EXPECT_EQ(dd.out, code.mid(c.bs * c.skip, c.bs * c.count)) << c.bs << " " << c.skip;
    }
}

TEST_F(CliMount, TwoReadersAtOnceAndMmapSeeTheSameBytes)
{
    mount(m_image);
    // Both threads add to this counter, hence the atomic; it is checked once they have been
    // joined.
    std::atomic<int> wrong{0};
    const auto reader = [&](const QString& path, const QByteArray& want) {
        for (int i = 0; i < 30; ++i)
            if (fileBytes(path) != want)
                ++wrong;
    };
    std::thread a(reader, at("screen.C"), countingBytes(6912, 0));
    std::thread b(reader, at("code.C"), countingBytes(1000, 1));
    a.join();
    b.join();
    EXPECT_EQ(wrong.load(), 0);

    const int fd = ::open(QFile::encodeName(at("code.C")).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // A shared mapping is filled by the kernel page by page, a different way in from read(), and a
    // file system may refuse it although plain reads work.
    void* map = ::mmap(nullptr, 1000, PROT_READ, MAP_SHARED, fd, 0);
    ASSERT_NE(map, MAP_FAILED) << std::strerror(errno);
    EXPECT_EQ(QByteArray(static_cast<const char*>(map), 1000), countingBytes(1000, 1));
    ::munmap(map, 1000);
    ::close(fd);
}

TEST_F(CliMount, RefusesEveryChangeAndNeverTouchesTheImage)
{
    struct stat before;
    ASSERT_EQ(::stat(QFile::encodeName(m_image).constData(), &before), 0);
    mount(m_image);
    const QByteArray code = QFile::encodeName(at("code.C"));
    errno = 0;
    EXPECT_LT(::open(code.constData(), O_WRONLY), 0);
    // EROFS rather than EACCES shows that the refusal comes from the file system being read-only
    // and not from the 0444 mode of the file.
    EXPECT_EQ(errno, EROFS);
    EXPECT_LT(::open(QFile::encodeName(at("new.C")).constData(), O_WRONLY | O_CREAT, 0644), 0);
    EXPECT_EQ(errno, EROFS);
    EXPECT_NE(::mkdir(QFile::encodeName(at("more")).constData(), 0755), 0);
    EXPECT_EQ(errno, EROFS);
    EXPECT_NE(::unlink(code.constData()), 0);
    EXPECT_EQ(errno, EROFS);
    EXPECT_NE(::rename(code.constData(), QFile::encodeName(at("other.C")).constData()), 0);
    EXPECT_EQ(errno, EROFS);
    EXPECT_NE(::chmod(code.constData(), 0666), 0);
    EXPECT_EQ(errno, EROFS);
    // Reads the whole tree once. Its result does not matter here, just that the image is unchanged
    // afterwards.
    run(QStringLiteral("cp"), {QStringLiteral("-r"), m_folder, m_dir.filePath("again")});

    // The image is compared after the process has ended, so that a write made while closing down
    // would be noticed as well.
    ASSERT_EQ(run(QStringLiteral("fusermount3"), {QStringLiteral("-u"), m_folder}).status, 0);
    ASSERT_TRUE(m_mount.waitForFinished(20000));
    struct stat after;
    ASSERT_EQ(::stat(QFile::encodeName(m_image).constData(), &after), 0);
    EXPECT_EQ(fileBytes(m_image), sampleDisk());
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST_F(CliMount, FollowsTheImageAsItChangesAndBreaks)
{
    mount(m_image);
    // A file open when the image changes, its name gone from the new disk,
    // reads on as it was opened.
    const int fd = ::open(QFile::encodeName(at("code.C")).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The new disk has a single file, fresh.C, so code.C must vanish from the folder while the
    // descriptor opened above stays usable.
    ImageBuilder other(22);
    other.add(entry("fresh", 'C', 32768, 20, 1, 16)).content(16 * 256, countingBytes(20, 5));
    replaceFileLater(m_image, other.finishDescriptor().bytes());
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(at("fresh.C")); }));
    EXPECT_FALSE(QFile::exists(at("code.C")));
    EXPECT_TRUE(waitUntil([&] { return fileBytes(at("fresh.C")) == countingBytes(20, 5); }));
    char buffer[2000];
    // The buffer is larger than the file, so a result of exactly 1000 shows that the old size
    // still holds along with the old bytes.
    EXPECT_EQ(::pread(fd, buffer, sizeof buffer, 0), 1000);
    EXPECT_EQ(QByteArray(buffer, 1000), countingBytes(1000, 1));
    ::close(fd);

    // Six bytes are too few for a disk image. The mount stays, and the folder shrinks to disk.txt,
    // which gives the reason. The change is noticed some time after it is made, hence the waits.
    replaceFileLater(m_image, "broken");
    EXPECT_TRUE(waitUntil([&] {
        return QDir(m_folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) ==
               QStringList{"disk.txt"};
    }));
    EXPECT_TRUE(waitUntil([&] {
        return fileBytes(at("disk.txt")) ==
               (m_image + ": cannot be read: Image file too small!\n").toUtf8();
    })) << fileBytes(at("disk.txt")).toStdString();
    EXPECT_TRUE(isMountPoint(m_folder));
}

TEST_F(CliMount, ReadsOfUnreadableSectorsFail)
{
    // The sample disk as an FDI image whose sector 45 (code.C's second)
    // has a CRC error: logical track 2 is cylinder 1, head 0; R = 14.
    std::vector<PlannedTrack> tracks = trdosTracks(sampleDisk(), 80, 2);
    // Sector 45 is 2 * 16 + 13. Records are numbered from 1, so index 13 is record 14.
    for (PlannedSector& s : tracks[2])
        if (s.record == 14)
            s.dataCrcError = true;
    m_image = m_dir.filePath(QStringLiteral("damaged.fdi"));
    ASSERT_TRUE(saveBytes(m_image, FdiBuilder(tracks, 80, 2).bytes()));
    mount(m_image);

    const QByteArray code = countingBytes(1000, 1);
    const int fd = ::open(QFile::encodeName(at("code.C")).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    char buffer[2000];
    EXPECT_EQ(::pread(fd, buffer, 256, 0), 256);
    EXPECT_EQ(QByteArray(buffer, 256), code.left(256));
    // Bytes 250 to 259 reach into the damaged sector, which covers 256 to 511. The read fails as a
    // whole instead of returning the 6 good bytes before it.
    EXPECT_EQ(::pread(fd, buffer, 10, 250), -1);
    EXPECT_EQ(errno, EIO);
    // The sectors behind the damaged one can still be read: 1000 - 512 leaves 488 bytes.
    EXPECT_EQ(::pread(fd, buffer, 488, 512), 488);
    EXPECT_EQ(QByteArray(buffer, 488), code.mid(512));
    ::close(fd);
    EXPECT_EQ(run(QStringLiteral("cat"), {at("code.C")}).status, 1);
    // code_2.C lies in sectors 48 and 49, so the damage to its neighbour must not affect it.
    EXPECT_EQ(fileBytes(at("code_2.C")), countingBytes(300, 2));
    EXPECT_TRUE(fileBytes(at("disk.txt")).contains("code.C"));
}

TEST_F(CliMount, ShowsADiskInsideAZip)
{
    m_image = m_dir.filePath(QStringLiteral("set.zip"));
    ASSERT_TRUE(saveBytes(m_image, QByteArray()));
    ASSERT_TRUE(QFile::remove(m_image));
    // The command runs inside the temporary folder, so its relative names find game.trd there. The
    // steps are joined with &&, so a failure in one of them gives a status other than zero and the
    // test is skipped.
    const CliRun zip = run(QStringLiteral("sh"),
                           {QStringLiteral("-c"),
                            QStringLiteral("mkdir -p in && cp game.trd in/disk.trd && "
                                           "python3 -c \"import zipfile; z=zipfile.ZipFile("
                                           "'set.zip','w'); z.write('in/disk.trd'); z.close()\"")},
                           m_dir.path());
    if (zip.status != 0)
        GTEST_SKIP() << "python3 cannot make the zip here: " << zip.err.toStdString();
    // The disk is named by the path of the archive followed by its path inside the archive.
    mount(m_image + QStringLiteral("/in/disk.trd"));
    EXPECT_EQ(fileBytes(at("code.C")), countingBytes(1000, 1));
}

// TEST_P needs a fixture that carries a parameter; deriving one here leaves CliMount itself usable
// with TEST_F.
class CliMountEnd : public CliMount, public ::testing::WithParamInterface<int>
{
};

TEST_P(CliMountEnd, ASignalUnmountsAndEndsWithStatusZero)
{
    mount(m_image);
    ::kill(pid_t(m_mount.processId()), GetParam());
    ASSERT_TRUE(m_mount.waitForFinished(20000));
    // A process killed by the signal itself would be reported as CrashExit, so this shows that the
    // signal was handled.
    EXPECT_EQ(m_mount.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_mount.exitCode(), 0) << m_mount.readAllStandardError().toStdString();
    EXPECT_FALSE(isMountPoint(m_folder));
}

INSTANTIATE_TEST_SUITE_P(Signals, CliMountEnd, ::testing::Values(SIGINT, SIGTERM, SIGHUP));

// A file open in the folder, or a shell in it, does not hold the end: its
// later reads fail instead.
TEST_F(CliMount, ASignalEndsTheMountWhileAFileInItIsOpen)
{
    mount(m_image);
    const int fd = ::open(QFile::encodeName(at("code.C")).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ::kill(pid_t(m_mount.processId()), SIGTERM);
    // A shorter limit than in the other tests, since the open file must not delay the end.
    ASSERT_TRUE(m_mount.waitForFinished(5000));
    EXPECT_EQ(m_mount.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_mount.exitCode(), 0) << m_mount.readAllStandardError().toStdString();
    EXPECT_FALSE(isMountPoint(m_folder));
    char buffer[16];
    // The descriptor outlives the mount, but nothing is left to answer it, so the read fails
    // instead of returning old data.
    EXPECT_EQ(::pread(fd, buffer, sizeof buffer, 0), -1);
    ::close(fd);
}

// Something mounted over the folder since is not ours to detach.
TEST_F(CliMount, ASignalLeavesAMountMadeOverTheFolder)
{
    mount(m_image);
    // Mounting a tmpfs usually needs root. The word "over" is the source name, by which the mount
    // is found in the table later.
    if (run(QStringLiteral("mount"),
            {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("over"), m_folder})
            .status != 0)
        GTEST_SKIP() << "no right to mount a tmpfs here";
    ::kill(pid_t(m_mount.processId()), SIGTERM);
    ASSERT_TRUE(m_mount.waitForFinished(5000));
    EXPECT_EQ(m_mount.exitCode(), 0);
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    // After the dash, mountinfo lists the file system type and then the source. isMountPoint()
    // would not do here, because the tmpfs and the session below it share one path.
    EXPECT_TRUE(table.readAll().contains(" - tmpfs over "));
    // The tmpfs, then the session it covered.
    run(QStringLiteral("umount"), {m_folder});
    run(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    EXPECT_FALSE(isMountPoint(m_folder));
}

TEST_F(CliMount, FusermountUnmountsAndEndsWithStatusZero)
{
    mount(m_image);
    ASSERT_EQ(run(QStringLiteral("fusermount3"), {QStringLiteral("-u"), m_folder}).status, 0);
    ASSERT_TRUE(m_mount.waitForFinished(20000));
    EXPECT_EQ(m_mount.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_mount.exitCode(), 0);
    EXPECT_FALSE(isMountPoint(m_folder));
}

TEST_F(CliMount, WithoutForegroundReturnsOnceTheFolderCanBeUsed)
{
    // The command returns by itself while the folder goes on being served, so the checks that
    // follow need no waiting. m_mount knows nothing of this process; fusermount3 is what ends it.
    const CliRun r = runCli({QStringLiteral("mount"), m_image, m_folder});
    if (r.status != 0 && (r.errText().contains(QLatin1String("ermission")) ||
                          r.errText().contains(QLatin1String("not permitted"))))
        GTEST_SKIP() << "mounting is not allowed here: " << r.err.toStdString();
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(isMountPoint(m_folder));
    EXPECT_EQ(fileBytes(at("code_2.C")), countingBytes(300, 2));
    ASSERT_EQ(run(QStringLiteral("fusermount3"), {QStringLiteral("-u"), m_folder}).status, 0);
    EXPECT_FALSE(isMountPoint(m_folder));
}

// In `message`, %1 stands for the full path of the image and %2 for that of the folder, since the
// temporary folder is not known until the test runs.
struct RefusalCase {
    const char* image;  // under the temporary folder
    const char* folder; // under the temporary folder
    int status;
    const char* message; // the end of standard error
};

class CliMountRefusal : public CliMount, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(CliMountRefusal, SaysWhyBeforeMounting)
{
    // "full" holds one file and "empty" none. "none" is never created, and game.trd, written by
    // SetUp, serves as the folder that is a plain file.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("full")));
    ASSERT_TRUE(saveBytes(m_dir.filePath("full/inside"), "x"));
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("empty")));
    const RefusalCase c = GetParam();
    const QString image = m_dir.filePath(QString::fromUtf8(c.image));
    const QString folder = m_dir.filePath(QString::fromUtf8(c.folder));
    const CliRun r = runCli({QStringLiteral("mount"), image, folder});
    EXPECT_EQ(r.status, c.status);
    const QString message = QString::fromUtf8(c.message)
                                .replace(QLatin1String("%1"), image)
                                .replace(QLatin1String("%2"), folder);
    // Just the end is compared, so the table need not spell out what comes before the message.
    EXPECT_TRUE(r.errText().endsWith(message)) << r.err.toStdString();
    EXPECT_FALSE(isMountPoint(folder));
}

// Trouble with the folder gives status 5 and a missing image gives 2. The last case uses a folder
// that is fit for mounting, so the image is the sole reason to refuse.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliMountRefusal,
    ::testing::Values(RefusalCase{"game.trd", "full", 5, "%2: the folder is not empty\n"},
                      RefusalCase{"game.trd", "none", 5, "%2: no such folder\n"},
                      RefusalCase{"game.trd", "game.trd", 5, "%2: is no folder\n"},
                      RefusalCase{"missing.trd", "empty", 2, "%1: File not found!\n"}));

// Without FUSE nothing is mounted, and the user hears why.
TEST(CliMountWithoutFuse, SaysSoBeforeMounting)
{
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("game.trd"));
    ASSERT_TRUE(saveBytes(image, sampleDisk()));
    const QString folder = dir.filePath(QStringLiteral("m"));
    ASSERT_TRUE(QDir().mkpath(folder));
    CliOptions options;
    options.program = seamsCli();
    // Names a device file that does not exist, which stands for a machine without FUSE. The same
    // path is expected back in the error text.
    options.environment.insert(QStringLiteral("QUILLVANE_TEST_FUSE_DEVICE"),
                               dir.filePath(QStringLiteral("no-fuse")));
    const CliRun r = runCli({QStringLiteral("mount"), image, folder}, options);
    EXPECT_EQ(r.status, 5);
    EXPECT_EQ(r.errText(), QStringLiteral("quillvane-cli: %1: No such file or directory; FUSE is "
                                          "needed to mount a disk\n")
                               .arg(dir.filePath(QStringLiteral("no-fuse"))));
    EXPECT_FALSE(isMountPoint(folder));
}

} // namespace
