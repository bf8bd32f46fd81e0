// SPDX-License-Identifier: MIT
// `mount`: the image is read and the folder checked before anything is
// mounted, so that every refusal reaches the terminal with its exit
// status; then the folder is mounted, the process leaves the terminal
// unless asked to stay, and serves until the folder is unmounted or a
// signal (Ctrl+C, SIGTERM, SIGHUP) asks it to unmount.

#include "cli/mountcommand.h"

#include "cli/clitext.h"
#include "cli/commandparser.h"
#include "cli/console.h"
#include "cli/exitstatus.h"
#include "cli/logging.h"
#include "image/plumbing/fileaccess.h"
#include "mount/fuseglue.h"
#include "mount/mountfs.h"
#include "mount/mountsession.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillvane::cli {
using namespace quillvane::image;
using namespace quillvane::mount;

namespace {

constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP};

int g_signalPipe[2] = {-1, -1};

QByteArray& fuseDevice()
{
    static QByteArray device = QByteArrayLiteral("/dev/fuse");
    return device;
}

void onStopSignal(int signal)
{
    const int saved = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

// The signals that end the mount, taken by the event loop's thread through
// a pipe, for as long as this lives.
class StopSignalCatcher
{
  public:
    explicit StopSignalCatcher(std::function<void()> stop)
    {
        if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        m_notifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [stop = std::move(stop)] {
            char byte;
            while (::read(g_signalPipe[0], &byte, 1) > 0) {
            }
            stop();
        });
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (size_t i = 0; i < std::size(StopSignals); ++i)
            ::sigaction(StopSignals[i], &action, &m_before[i]);
    }
    ~StopSignalCatcher()
    {
        if (!m_notifier)
            return;
        for (size_t i = 0; i < std::size(StopSignals); ++i)
            ::sigaction(StopSignals[i], &m_before[i], nullptr);
        m_notifier.reset();
        ::close(g_signalPipe[0]);
        ::close(g_signalPipe[1]);
        g_signalPipe[0] = g_signalPipe[1] = -1;
    }
    StopSignalCatcher(const StopSignalCatcher&) = delete;
    StopSignalCatcher& operator=(const StopSignalCatcher&) = delete;

  private:
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_before[std::size(StopSignals)];
};

// Why `folder` cannot be mounted on; empty when it is an empty folder.
QString folderRefusal(const QString& folder)
{
    const QByteArray local = localPath(folder);
    struct stat st;
    if (::stat(local.constData(), &st) != 0)
        return errno == ENOENT ? CliText::tr("%1: no such folder").arg(folder)
                               : CliText::tr("%1: the folder cannot be read").arg(folder);
    if (!S_ISDIR(st.st_mode))
        return CliText::tr("%1: is no folder").arg(folder);
    DIR* dir = ::opendir(local.constData());
    if (!dir)
        return CliText::tr("%1: the folder cannot be read").arg(folder);
    bool empty = true;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            empty = false;
            break;
        }
    }
    ::closedir(dir);
    return empty ? QString() : CliText::tr("%1: the folder is not empty").arg(folder);
}

} // namespace

void setFuseDeviceForTesting(const QByteArray& path)
{
    fuseDevice() = path;
}

QString MountCommand::name() const
{
    return QStringLiteral("mount");
}

QString MountCommand::description() const
{
    return CliText::tr(
        "Shows the disk as a read-only folder (FUSE) until it is unmounted\n"
        "(fusermount3 -u FOLDER, Ctrl+C, SIGTERM, SIGHUP): each file as NAME.T with\n"
        "the bytes extract --all writes, Hobeta/ the files as Hobeta files, Listings/\n"
        "each BASIC program's listing and each screen as a PNG picture, Deleted/ the\n"
        "deleted files that can still be read whole, disk.txt what list and check\n"
        "print. When the image changes, the folder shows the new disk. A disk inside\n"
        "an archive is named as archive.zip/member.trd. FOLDER must be an empty\n"
        "folder. Reads of bytes from sectors that cannot be read fail (EIO).");
}

int MountCommand::run(const QStringList& arguments, Console& console)
{
    CommandParser p(*this, CliText::tr("[options] IMAGE FOLDER"));
    const QCommandLineOption foreground(
        QStringLiteral("foreground"),
        CliText::tr("Stay in the foreground until unmounted, rather than leave the terminal "
                    "once the folder is ready."));
    const QCommandLineOption allowOther(QStringLiteral("allow-other"),
                                        CliText::tr("Let other users in too (needs "
                                                    "user_allow_other in /etc/fuse.conf)."));
    p.parser().addOption(foreground);
    p.parser().addOption(allowOther);
    addImageArgument(p.parser());
    p.parser().addPositionalArgument(CliText::tr("FOLDER"),
                                     CliText::tr("An empty folder to show the disk in."));
    if (const auto done = p.parse(arguments, 2, 2))
        return *done;
    const QString imagePath = p.arguments()[0];
    const QString folder = p.arguments()[1];

    MountFileSystem fileSystem(::getuid(), ::getgid());
    MountSession session(fileSystem, imagePath);
    const QString unreadable = session.open();
    if (!unreadable.isEmpty()) {
        console.error(unreadable);
        return exitstatus::Unreadable;
    }
    const QString refusal = folderRefusal(folder);
    if (!refusal.isEmpty()) {
        console.error(refusal);
        return exitstatus::NotWritten;
    }
    if (::access(fuseDevice().constData(), R_OK | W_OK) != 0) {
        console.error(CliText::tr("%1: %2; FUSE is needed to mount a disk")
                          .arg(QString::fromLocal8Bit(fuseDevice()),
                               QString::fromLocal8Bit(std::strerror(errno))));
        return exitstatus::NotWritten;
    }

    FuseMount fuse(fileSystem);
    // From here on a signal unmounts, once the folder is mounted: one that
    // comes while it is being mounted is taken when serving begins.
    StopSignalCatcher catcher([&fuse] { fuse.unmount(); });
    const QString failed =
        fuse.mount(QFileInfo(folder).absoluteFilePath(), p.parser().isSet(allowOther));
    if (!failed.isEmpty()) {
        console.error(failed);
        return exitstatus::NotWritten;
    }
    qCDebug(lcCli) << "mounted" << imagePath << "at" << folder;
    if (!p.parser().isSet(foreground)) {
        console.flushOut();
        std::fflush(stderr);
        if (!fuse.daemonize()) {
            console.error(CliText::tr("cannot leave the terminal; unmounting"));
            fuse.unmount();
            fuse.finish();
            return exitstatus::NotWritten;
        }
    }

    fuse.serve([] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
    });
    QCoreApplication::exec();
    fuse.finish();
    qCDebug(lcCli) << "unmounted" << folder;
    return exitstatus::Done;
}

} // namespace quillvane::cli
