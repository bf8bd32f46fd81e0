// SPDX-License-Identifier: MIT
// "Open as folder": the disk on show mounted by a child quillvane-cli in a
// folder of its own under the runtime folder, opened by the desktop once it
// is a mount point, and unmounted when the window closes or another disk is
// opened. A shell script stands in for quillvane-cli (it records its
// arguments and waits for SIGTERM), and a seam says when the folder counts
// as mounted; one test mounts for real where the system can.
#include "app/foldermount.h"
#include "appfixture.h"
#include "archivemaker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

#include <functional>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

#include "quillvane.h"

namespace {

// Waits for SIGTERM as the real mount does, having written its arguments
// (one per line, appended for every start) and its process id.
const char* const WaitingCli = "printf '%s\\n' \"$@\" >> \"$0.args\"\n"
                               "echo $$ > \"$0.pid\"\n"
                               "echo 'mount: still starting' >&2\n"
                               "exec sleep 600\n";
const char* const StubbornCli = "echo $$ > \"$0.pid\"\n"
                                "trap '' TERM\n"
                                "exec sleep 600\n";
const char* const FailingCli = "echo \"$$\" > \"$0.pid\"\n"
                               "echo 'mount: /dev/fuse: Permission denied' >&2\n"
                               "exit 2\n";

class FolderTest : public AppTest
{
  protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(runtime.isValid());
        hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        program = script(WaitingCli);
        installHooks();
    }
    void TearDown() override
    {
        window.reset(); // ends its mount while the hooks still answer
        FolderMount::setHooks({});
        if (hadRuntime)
            qputenv("XDG_RUNTIME_DIR", savedRuntime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
        AppTest::TearDown();
    }
    void installHooks(int readyTimeoutMs = 0)
    {
        FolderMount::Hooks h;
        h.program = [this] { return program; };
        h.isMountPoint = [this](const QString& folder) { return mounted.contains(folder); };
        h.openUrl = [this](const QUrl& url) {
            opened << url;
            return desktopOpens;
        };
        h.readyTimeoutMs = readyTimeoutMs;
        FolderMount::setHooks(h);
    }
    // An executable shell script in the test's folder.
    QString script(const char* body)
    {
        const QString path = dir.filePath(QStringLiteral("fake-cli"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("#!/bin/sh\n") + body);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QString image(const char* name)
    {
        ImageBuilder b(22);
        EntrySpec e;
        e.name = "hello";
        e.sectors = 1;
        b.add(e);
        return b.write(dir, QString::fromLatin1(name));
    }
    QStringList childArguments() const
    {
        QFile f(program + QStringLiteral(".args"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    pid_t childPid() const
    {
        QFile f(program + QStringLiteral(".pid"));
        return f.open(QIODevice::ReadOnly) ? pid_t(f.readAll().trimmed().toInt()) : 0;
    }
    // The waits are for the event loop to deliver, not timings: the bound
    // only keeps a fault from hanging the test.
    static bool eventually(const std::function<bool()>& condition, int ms = 10000)
    {
        return QTest::qWaitFor(condition, ms);
    }
    static bool gone(pid_t pid) { return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH; }
    static int modeOf(const QString& path)
    {
        struct stat st = {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    }
    static QAction* action(const QMenu& menu, const QString& text)
    {
        for (QAction* a : menu.actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    // Opens `name` as a folder and lets the fake child count as mounted
    // once it runs; the folder.
    QString mountShown()
    {
        window->openAsFolder();
        const QString folder = window->folderMount().folder();
        EXPECT_FALSE(folder.isEmpty());
        EXPECT_TRUE(eventually([&] { return childPid() > 0; }));
        mounted << folder;
        EXPECT_TRUE(eventually([&] { return opened.size() == 1; }));
        return folder;
    }

    QTemporaryDir runtime;
    bool hadRuntime = false;
    QByteArray savedRuntime;
    QString program;
    QSet<QString> mounted;
    QList<QUrl> opened;
    bool desktopOpens = true;
};

const QString Entry = QStringLiteral("Open as folder");

} // namespace

TEST_F(FolderTest, TheMenuEntryIsEnabledOnlyWithADiskOnShow)
{
    TfmDiskMap& w = makeWindow();
    for (int withDisk = 0; withDisk < 2; ++withDisk) {
        if (withDisk)
            w.OpenImage(image("game.trd"));
        QMenu list, mapCell, mapOff;
        w.fillListMenu(list, withDisk ? 0 : -1);
        w.fillMapMenu(mapCell, 17);
        w.fillMapMenu(mapOff, -1);
        for (QMenu* menu : {&list, &mapCell, &mapOff}) {
            QAction* a = action(*menu, Entry);
            ASSERT_NE(a, nullptr) << withDisk;
            EXPECT_EQ(a->isEnabled(), bool(withDisk));
            EXPECT_EQ(a->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+O")));
        }
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FolderTest, WithoutADiskNothingIsStarted)
{
    TfmDiskMap& w = makeWindow();
    w.openAsFolder();
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.folderMount().state(), FolderMount::State::Idle);
    EXPECT_TRUE(childArguments().isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FolderTest, MountsUnderTheRuntimeFolderAndOpensItOnceMounted)
{
    const QString disk = image("game.trd");
    TfmDiskMap& w = makeWindow({disk});
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    const QString base = runtime.path() + QStringLiteral("/quillvane");
    const QString folder = base + QStringLiteral("/game.trd");
    EXPECT_EQ(w.folderMount().folder(), folder);
    EXPECT_EQ(w.folderMount().state(), FolderMount::State::Mounting);
    ASSERT_TRUE(eventually([&] { return childPid() > 0; }));
    EXPECT_EQ(childArguments(),
              (QStringList{QStringLiteral("mount"), disk, folder, QStringLiteral("--foreground")}));
    EXPECT_EQ(modeOf(base), 0700);
    EXPECT_EQ(modeOf(folder), 0700);
    // Not a mount point yet: nothing is opened.
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened.isEmpty());

    mounted << folder;
    ASSERT_TRUE(eventually([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    EXPECT_EQ(w.folderMount().state(), FolderMount::State::Mounted);
    EXPECT_TRUE(errors.isEmpty());

    // Mounted already: the folder is opened again, by the same child.
    QMenu menu;
    w.fillListMenu(menu, -1);
    action(menu, Entry)->trigger();
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(folder), QUrl::fromLocalFile(folder)}));
    EXPECT_EQ(childArguments().size(), 4);
}

TEST_F(FolderTest, AFolderNameTakenGetsANumber)
{
    const QString base = runtime.path() + QStringLiteral("/quillvane");
    ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/game.trd")));
    QFile taken(base + QStringLiteral("/game.trd (2)"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly)); // a file takes the name as well
    taken.close();
    makeWindow({image("game.trd")});
    EXPECT_EQ(mountShown(), base + QStringLiteral("/game.trd (3)"));
    // What was there stays.
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/game.trd")).isDir());
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/game.trd (2)")).isFile());
}

TEST_F(FolderTest, ClosingTheWindowEndsTheChildAndRemovesTheFolder)
{
    TfmDiskMap& w = makeWindow({image("game.trd")});
    const QString folder = mountShown();
    const pid_t pid = childPid();
    ASSERT_FALSE(gone(pid));
    w.close();
    EXPECT_TRUE(eventually([&] { return gone(pid); }));
    EXPECT_TRUE(eventually([&] { return !QFileInfo::exists(folder); }));
    EXPECT_EQ(w.folderMount().state(), FolderMount::State::Idle);
    EXPECT_TRUE(QFileInfo(runtime.path() + QStringLiteral("/quillvane")).isDir());
}

TEST_F(FolderTest, OpeningAnotherImageEndsTheMount)
{
    TfmDiskMap& w = makeWindow({image("game.trd")});
    const QString folder = mountShown();
    const pid_t pid = childPid();
    w.OpenImage(image("other.trd"));
    EXPECT_EQ(w.folderMount().state(), FolderMount::State::Idle);
    EXPECT_TRUE(eventually([&] { return gone(pid); }));
    EXPECT_TRUE(eventually([&] { return !QFileInfo::exists(folder); }));

    // The new disk gets a folder of its own.
    opened.clear();
    EXPECT_EQ(mountShown(), runtime.path() + QStringLiteral("/quillvane/other.trd"));
}

TEST_F(FolderTest, AMountOnItsWayEndsWithTheWindow)
{
    makeWindow({image("game.trd")});
    window->openAsFolder();
    const QString folder = window->folderMount().folder();
    EXPECT_TRUE(eventually([&] { return childPid() > 0; }));
    const pid_t pid = childPid();
    // Destroyed without closing (the viewer quitting): ended before it goes.
    window.reset();
    EXPECT_TRUE(gone(pid));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(FolderTest, AnArchiveMemberIsMountedByItsArchivesPath)
{
    ImageBuilder b(22);
    b.finishDescriptor();
    const QString zip = writeFile(dir, QStringLiteral("disks.zip"),
                                  makeArchive(ArchiveKind::Zip, {{"games/inner.trd", b.bytes()}}));
    TfmDiskMap& w = makeWindow();
    ASSERT_TRUE(w.openArchiveMember(zip, QStringLiteral("games/inner.trd")));
    const QString folder = mountShown();
    EXPECT_EQ(folder, runtime.path() + QStringLiteral("/quillvane/inner.trd"));
    EXPECT_EQ(childArguments(),
              (QStringList{QStringLiteral("mount"), zip + QStringLiteral("/games/inner.trd"),
                           folder, QStringLiteral("--foreground")}));
}

TEST_F(FolderTest, AChildThatFailsShowsItsErrors)
{
    program = script(FailingCli);
    TfmDiskMap& w = makeWindow({image("game.trd")});
    w.openAsFolder();
    const QString folder = w.folderMount().folder();
    ASSERT_TRUE(eventually([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(
        errors[0].startsWith(QStringLiteral("The disk cannot be opened as a folder: quillvane-cli "
                                            "mount ended before the folder was ready.")))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[0].endsWith(QStringLiteral("\n\nmount: /dev/fuse: Permission denied")))
        << errors[0].toStdString();
    EXPECT_EQ(w.folderMount().state(), FolderMount::State::Idle);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(FolderTest, AMountThatNeverComesIsGivenUp)
{
    installHooks(300);
    TfmDiskMap& w = makeWindow({image("game.trd")});
    w.openAsFolder();
    const QString folder = w.folderMount().folder();
    ASSERT_TRUE(eventually([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("The disk did not appear as a folder within 1 second.\n\n"
                                        "mount: still starting"));
    const pid_t pid = childPid();
    EXPECT_TRUE(eventually([&] { return gone(pid); }));
    EXPECT_TRUE(eventually([&] { return !QFileInfo::exists(folder); }));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(FolderTest, AProgramThatCannotRunIsNamed)
{
    program = dir.filePath(QStringLiteral("no-such-cli"));
    TfmDiskMap& w = makeWindow({image("game.trd")});
    w.openAsFolder();
    ASSERT_TRUE(eventually([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(program)) << errors[0].toStdString();
    EXPECT_TRUE(QDir(runtime.path() + QStringLiteral("/quillvane"))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                    .isEmpty());
    EXPECT_EQ(w.folderMount().state(), FolderMount::State::Idle);
}

TEST_F(FolderTest, WithoutXdgRuntimeDirQtsRuntimeLocationIsUsed)
{
    qunsetenv("XDG_RUNTIME_DIR");
    const QString qts = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    ASSERT_FALSE(qts.isEmpty());
    EXPECT_EQ(FolderMount::runtimeFolder(), qts + QStringLiteral("/quillvane"));
    qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
    EXPECT_EQ(FolderMount::runtimeFolder(), QStringLiteral("/run/user/4242/quillvane"));
}

TEST_F(FolderTest, ARealMountShowsTheDisk)
{
    const QString cli = QStringLiteral(QUILLVANE_CLI);
    QProcess probe;
    probe.start(cli, {QStringLiteral("mount"), QStringLiteral("--help")});
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        GTEST_SKIP() << "quillvane-cli has no mount command";
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        GTEST_SKIP() << "/dev/fuse is missing or not usable here";
    if (QStandardPaths::findExecutable(QStringLiteral("fusermount3")).isEmpty())
        GTEST_SKIP() << "fusermount3 is not installed";
    FolderMount::Hooks h;
    h.program = [cli] { return cli; };
    h.openUrl = [this](const QUrl& url) {
        opened << url;
        return true;
    };
    FolderMount::setHooks(h);

    TfmDiskMap& w = makeWindow({image("game.trd")});
    w.openAsFolder();
    const QString folder = w.folderMount().folder();
    EXPECT_TRUE(eventually([&] { return !opened.isEmpty() || !errors.isEmpty(); }, 15000));
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    EXPECT_TRUE(FolderMount::isMountPoint(folder));
    EXPECT_FALSE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    w.close();
    EXPECT_TRUE(eventually([&] { return !QFileInfo::exists(folder); }, 10000));
}

TEST_F(FolderTest, ARuntimeFolderThatCannotBeMadeIsSaid)
{
    // A regular file where the runtime folder, or its quillvane folder, would be.
    const QString file = writeFile(dir, QStringLiteral("plain"), QByteArray("x"));
    const QString inner = runtime.path() + QStringLiteral("/quillvane");
    ASSERT_EQ(writeFile(runtime, QStringLiteral("quillvane"), QByteArray("x")), inner);
    const struct {
        QString runtimeDir;
        QString folder;
    } cases[] = {{file, file + QStringLiteral("/quillvane")}, {runtime.path(), inner}};
    TfmDiskMap& w = makeWindow({image("game.trd")});
    for (const auto& c : cases) {
        errors.clear();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(c.runtimeDir));
        w.openAsFolder();
        ASSERT_EQ(errors.size(), 1) << c.runtimeDir.toStdString();
        EXPECT_EQ(errors[0], QStringLiteral("The disk cannot be opened as a folder: the folder ") +
                                 c.folder +
                                 QStringLiteral(" cannot be created (Not a directory)."));
        EXPECT_EQ(w.folderMount().state(), FolderMount::State::Idle);
    }
    EXPECT_TRUE(childArguments().isEmpty());
    EXPECT_TRUE(QFileInfo(inner).isFile());
}

TEST_F(FolderTest, AMountPointIsOnAnotherFileSystemThanItsParent)
{
    FolderMount::setHooks({});
    EXPECT_FALSE(FolderMount::isMountPoint(dir.path()));
    EXPECT_FALSE(FolderMount::isMountPoint(dir.filePath(QStringLiteral("missing"))));
    if (!QFileInfo(QStringLiteral("/proc/self")).exists())
        GTEST_SKIP() << "no /proc file system mounted here";
    EXPECT_TRUE(FolderMount::isMountPoint(QStringLiteral("/proc")));

    // The kernel's table writes a blank and a backslash as octal escapes.
    const QString odd = dir.filePath(QStringLiteral("with blank\\and slash"));
    ASSERT_TRUE(QDir().mkpath(odd));
    EXPECT_FALSE(FolderMount::isMountPoint(odd));
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                    QStringLiteral("none"), odd}) != 0)
        GTEST_SKIP() << "no right to mount a tmpfs here";
    EXPECT_TRUE(FolderMount::isMountPoint(odd));
    EXPECT_FALSE(FolderMount::isMountPoint(dir.path()));
    EXPECT_EQ(QProcess::execute(QStringLiteral("umount"), {odd}), 0);
    EXPECT_FALSE(FolderMount::isMountPoint(odd));
}

TEST_F(FolderTest, WithoutAFileManagerTheFolderIsNamed)
{
    desktopOpens = false;
    TfmDiskMap& w = makeWindow({image("game.trd")});
    const QString folder = mountShown();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("The disk is mounted as the folder ") + folder +
                             QStringLiteral(", but the desktop could not open it."));
    // It stays mounted, to be opened by hand.
    EXPECT_EQ(w.folderMount().state(), FolderMount::State::Mounted);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(FolderTest, AChildDeafToSigtermIsKilled)
{
    program = script(StubbornCli);
    TfmDiskMap& w = makeWindow({image("game.trd")});
    const QString folder = mountShown();
    const pid_t pid = childPid();
    w.close();
    EXPECT_FALSE(gone(pid)); // SIGTERM alone does not end it
    EXPECT_TRUE(eventually([&] { return gone(pid); }));
    EXPECT_TRUE(eventually([&] { return !QFileInfo::exists(folder); }));
}

TEST_F(FolderTest, AChildThatSaysMuchIsShownByItsEnd)
{
    program = script("i=0\n"
                     "while [ $i -lt 2000 ]; do echo \"line $i\"; i=$((i + 1)); done >&2\n"
                     "exit 2\n");
    TfmDiskMap& w = makeWindow({image("game.trd")});
    w.openAsFolder();
    ASSERT_TRUE(eventually([&] { return !errors.isEmpty(); }));
    const QString message = errors[0];
    EXPECT_TRUE(message.endsWith(QStringLiteral("\nline 1998\nline 1999"))) << message.size();
    EXPECT_FALSE(message.contains(QStringLiteral("\nline 0\n")));
    EXPECT_TRUE(message.contains(QStringLiteral("\n\n…")));
    EXPECT_LT(message.size(), 4200);
}
