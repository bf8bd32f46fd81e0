// SPDX-License-Identifier: MIT
// libfuse's high-level interface over MountFileSystem: each callback hands
// its request on and returns the answer; everything that would change the
// disk answers EROFS.
#define FUSE_USE_VERSION 35
#include "mount/fuseglue.h"

#include "image/plumbing/fileaccess.h"
#include "image/plumbing/mounttable.h"
#include "mount/logging.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <fuse.h>

#include <chrono>
#include <csignal>
#include <vector>

#include <pthread.h>
#include <sys/mount.h>

namespace quillvane::mount {
using namespace quillvane::image;

namespace {

MountFileSystem& fileSystem()
{
    return *static_cast<MountFileSystem*>(fuse_get_context()->private_data);
}

void* onInit(fuse_conn_info*, fuse_config* config)
{
    config->use_ino = 0;
    config->kernel_cache = 0; // a new tree after a change on disk: read again on open
    config->entry_timeout = 1.0;
    config->attr_timeout = 1.0;
    config->negative_timeout = 1.0;
    return fuse_get_context()->private_data;
}

int onGetattr(const char* path, struct stat* st, fuse_file_info* info)
{
    // The kernel names the open file when it asks about one (fstat, and
    // before reads): answered from the tree it was opened in.
    if (info && info->fh)
        return fileSystem().getattr(info->fh, st);
    return fileSystem().getattr(path, st);
}

int onOpendir(const char* path, fuse_file_info*)
{
    return fileSystem().opendir(path);
}

int onReaddir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t, fuse_file_info*,
              fuse_readdir_flags)
{
    return fileSystem().readdir(path, [&](const char* name, const struct stat& st) {
        return fill(buffer, name, &st, 0, FUSE_FILL_DIR_PLUS) != 0;
    });
}

int onOpen(const char* path, fuse_file_info* info)
{
    uint64_t handle = 0;
    bool uncached = false;
    const int result = fileSystem().open(path, info->flags, handle, uncached);
    if (result == 0) {
        info->fh = handle;
        info->direct_io = uncached ? 1 : 0;
        info->keep_cache = 0;
        info->noflush = 1; // nothing is ever written: a close needs no answer
    }
    return result;
}

int onRead(const char*, char* buffer, size_t size, off_t offset, fuse_file_info* info)
{
    return fileSystem().read(info->fh, buffer, size, offset);
}

int onRelease(const char*, fuse_file_info* info)
{
    return fileSystem().release(info->fh);
}

int onAccess(const char* path, int mask)
{
    return fileSystem().access(path, mask);
}

int onStatfs(const char*, struct statvfs* st)
{
    return fileSystem().statfs(st);
}

// The signal that wakes the serving thread out of its wait for the
// kernel's next request once it is told to end; it does nothing else.
constexpr int WakeSignal = SIGUSR2;

void onWake(int) {}

fuse_operations operations()
{
    fuse_operations ops{};
    ops.init = onInit;
    ops.getattr = onGetattr;
    ops.opendir = onOpendir;
    ops.readdir = onReaddir;
    ops.open = onOpen;
    ops.read = onRead;
    ops.release = onRelease;
    ops.access = onAccess;
    ops.statfs = onStatfs;
    ops.mknod = [](const char*, mode_t, dev_t) { return MountFileSystem::refuse(); };
    ops.mkdir = [](const char*, mode_t) { return MountFileSystem::refuse(); };
    ops.unlink = [](const char*) { return MountFileSystem::refuse(); };
    ops.rmdir = [](const char*) { return MountFileSystem::refuse(); };
    ops.symlink = [](const char*, const char*) { return MountFileSystem::refuse(); };
    ops.rename = [](const char*, const char*, unsigned) { return MountFileSystem::refuse(); };
    ops.link = [](const char*, const char*) { return MountFileSystem::refuse(); };
    ops.chmod = [](const char*, mode_t, fuse_file_info*) { return MountFileSystem::refuse(); };
    ops.chown = [](const char*, uid_t, gid_t, fuse_file_info*) {
        return MountFileSystem::refuse();
    };
    ops.truncate = [](const char*, off_t, fuse_file_info*) { return MountFileSystem::refuse(); };
    ops.write = [](const char*, const char*, size_t, off_t, fuse_file_info*) {
        return MountFileSystem::refuse();
    };
    ops.create = [](const char*, mode_t, fuse_file_info*) { return MountFileSystem::refuse(); };
    ops.utimens = [](const char*, const timespec*, fuse_file_info*) {
        return MountFileSystem::refuse();
    };
    ops.setxattr = [](const char*, const char*, const char*, size_t, int) {
        return MountFileSystem::refuse();
    };
    ops.removexattr = [](const char*, const char*) { return MountFileSystem::refuse(); };
    ops.fallocate = [](const char*, int, off_t, off_t, fuse_file_info*) {
        return MountFileSystem::refuse();
    };
    return ops;
}

} // namespace

FuseMount::FuseMount(MountFileSystem& fileSystem) : m_fileSystem(fileSystem) {}

FuseMount::~FuseMount()
{
    if (m_thread.joinable())
        unmount();
    finish();
}

QString FuseMount::mount(const QString& folder, bool allowOther)
{
    m_folder = folder;
    // Read-only, and the modes are the kernel's to enforce; without
    // allow_other FUSE lets no other user in at all.
    QByteArray options = "ro,default_permissions,fsname=quillvane,subtype=quillvane";
    if (allowOther)
        options += ",allow_other";
    std::vector<QByteArray> words = {"quillvane-cli", "-o", options};
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    fuse_args args = FUSE_ARGS_INIT(int(argv.size()), argv.data());
    const fuse_operations ops = operations();
    m_fuse = fuse_new(&args, &ops, sizeof ops, &m_fileSystem);
    // Parsing the options copies them into memory of libfuse's own, which
    // the new session does not keep.
    fuse_opt_free_args(&args);
    if (!m_fuse)
        return MountText::tr("the mount options were refused");
    if (fuse_mount(m_fuse, localPath(folder).constData()) != 0) {
        fuse_destroy(m_fuse);
        m_fuse = nullptr;
        return MountText::tr("%1: cannot be mounted (see the message above)").arg(folder);
    }
    m_mounted = true;
    m_device = topMountAt(folder);
    m_fileSystem.setForgetter([this](const std::vector<QByteArray>& paths) {
        for (const QByteArray& path : paths)
            fuse_invalidate_path(m_fuse, path.constData());
    });
    qCDebug(lcMount).noquote() << "mounted at" << folder;
    return QString();
}

bool FuseMount::daemonize()
{
    return fuse_daemonize(0) == 0;
}

void FuseMount::serve(std::function<void()> ended)
{
    struct sigaction wake = {};
    wake.sa_handler = onWake; // without SA_RESTART: the wait for a request ends
    sigemptyset(&wake.sa_mask);
    sigaction(WakeSignal, &wake, nullptr);
    m_thread = std::thread([this, ended = std::move(ended)] {
        // Signals are the event loop's thread's to take, but the wake-up.
        sigset_t all;
        sigfillset(&all);
        sigdelset(&all, WakeSignal);
        pthread_sigmask(SIG_BLOCK, &all, nullptr);
        const int result = fuse_loop(m_fuse);
        m_served = true;
        qCDebug(lcMount) << "serving ended with" << result;
        if (ended)
            ended();
    });
}

void FuseMount::unmount()
{
    if (!m_mounted || m_unmountAsked.exchange(true))
        return;
    qCDebug(lcMount).noquote() << "unmounting" << m_folder;
    fuse_exit(m_fuse);
    // Detached, the folder is gone for new lookups at once. Only when our
    // mount is still the one on top: a path names whatever is mounted last.
    if (!m_device.isEmpty() && topMountAt(m_folder) == m_device) {
        const QByteArray folder = localPath(QFileInfo(m_folder).canonicalFilePath());
        if (::umount2(folder.constData(), MNT_DETACH) != 0)
            QProcess::execute(QStringLiteral("fusermount3"),
                              {QStringLiteral("-u"), QStringLiteral("-q"), QStringLiteral("-z"),
                               QStringLiteral("--"), m_folder});
    } else {
        qCDebug(lcMount).noquote() << "another mount is over" << m_folder << "- left to it";
    }
    // Files still open in the folder keep the kernel's session, and the
    // serving thread waiting on it: woken, it sees it is to end, and
    // ending closes the session under them. Woken again should the first
    // signal come just before it began to wait.
    if (!m_thread.joinable())
        return;
    const pthread_t serving = m_thread.native_handle();
    for (int tries = 0; tries < 200 && !m_served; ++tries) {
        pthread_kill(serving, WakeSignal);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void FuseMount::finish()
{
    if (m_thread.joinable())
        m_thread.join();
    m_fileSystem.setForgetter(nullptr);
    if (m_fuse) {
        // libfuse's own unmount names the folder by its path too: only
        // when nobody asked for one, and then it finds the session gone
        // when the folder was unmounted from outside.
        if (m_mounted && !m_unmountAsked)
            fuse_unmount(m_fuse);
        fuse_destroy(m_fuse);
        m_fuse = nullptr;
        m_mounted = false;
    }
}

} // namespace quillvane::mount
