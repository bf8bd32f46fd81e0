// SPDX-License-Identifier: MIT
#pragma once
// The file system handed to libfuse: a read-only mount of a folder whose
// kernel requests MountFileSystem answers, served in a thread of its own
// so that the caller's thread keeps the Qt event loop.

#include "mount/mountfs.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

struct fuse;

namespace quillvane::mount {

class FuseMount
{
  public:
    explicit FuseMount(MountFileSystem& fileSystem);
    // Unmounts when still mounted, and waits for the serving thread.
    ~FuseMount();
    FuseMount(const FuseMount&) = delete;
    FuseMount& operator=(const FuseMount&) = delete;

    // Mounts `folder` (absolute) read-only, for the mounting user alone
    // or with `allowOther` for everyone (as the modes allow). The text to
    // tell the user when that fails; empty once mounted.
    QString mount(const QString& folder, bool allowOther);
    // Leaves the terminal: the process that called this ends (with status
    // 0) once its child, which returns here, has let go of it.
    bool daemonize();
    // Serves the kernel's requests in a thread of its own until the folder
    // is unmounted; `ended` is then called in that thread.
    void serve(std::function<void()> ended);
    // Detaches the folder and ends serving, even while files in it are
    // open (their later reads fail). Only our own mount is detached: when
    // something else has been mounted over the folder since, our session
    // is ended and the folder left to it. From any thread but the serving
    // one; only the first call does anything.
    void unmount();
    // Waits for serving to end and lets the session go.
    void finish();

  private:
    MountFileSystem& m_fileSystem;
    QString m_folder;
    struct fuse* m_fuse = nullptr;
    bool m_mounted = false;
    QByteArray m_device; // "major:minor" of our mount, as the mount table names it
    std::atomic<bool> m_unmountAsked{false};
    std::atomic<bool> m_served{false}; // the serving loop has returned
    std::thread m_thread;
};

} // namespace quillvane::mount
