// SPDX-License-Identifier: MIT
#pragma once
// What a mounted disk answers the kernel, as plain methods that return
// 0 (or a count) on success and -errno on failure, so they are tested
// without a mount. The tree on show is swapped whole when the disk changes;
// a file opened before keeps reading the tree it was opened in.

#include "mount/mounttree.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>

namespace quillvane::mount {

class MountFileSystem
{
  public:
    // Every entry is owned by `uid` and `gid`: the user who mounted it.
    MountFileSystem(uid_t uid, gid_t gid);
    ~MountFileSystem();
    MountFileSystem(const MountFileSystem&) = delete;
    MountFileSystem& operator=(const MountFileSystem&) = delete;

    // From any thread; the next call sees `tree`. The paths of the tree
    // before are then handed to the forgetter, when there is one.
    void setTree(std::shared_ptr<const MountTree> tree);
    // Tells the kernel to forget what it keeps of these paths (attributes,
    // names, cached bytes), so that a new tree shows at once.
    using Forgetter = std::function<void(const std::vector<QByteArray>& paths)>;
    void setForgetter(Forgetter forget);
    std::shared_ptr<const MountTree> tree() const;

    // Files 0444, folders 0555, the image's time, true sizes.
    int getattr(const char* path, struct stat* st) const;
    // The same of an open file, from the tree it was opened in: after a new
    // tree its name may be gone or stand for other bytes, yet what was
    // opened reads on whole.
    int getattr(uint64_t handle, struct stat* st) const;
    // `fill` takes each entry ("." and ".." first) with its attributes and
    // answers true when it can take no more.
    using DirFiller = std::function<bool(const char* name, const struct stat& st)>;
    int readdir(const char* path, const DirFiller& fill) const;
    // A folder to list: 0, or -ENOENT, -ENOTDIR.
    int opendir(const char* path) const;
    // Opens a file for reading (`flags` as open(2) takes them): `handle` is
    // then given to read() and release(). `uncached` says the kernel must
    // pass every read on as asked (the file has unreadable bytes, and a
    // read ahead of them must not fail a read before them).
    int open(const char* path, int flags, uint64_t& handle, bool& uncached);
    // Copies up to `size` bytes from `offset` into `buffer`: the count
    // (0 at or past the end), or -EIO when any of them is unreadable.
    int read(uint64_t handle, char* buffer, size_t size, off_t offset) const;
    int release(uint64_t handle);
    // F_OK and R_OK/X_OK as the modes allow; W_OK is -EROFS.
    int access(const char* path, int mask) const;
    int statfs(struct statvfs* st) const;

    // Writing, making, removing, renaming, changing modes or times: the
    // disk is shown read-only, and the image is never written.
    static int refuse() { return -EROFS; }

  private:
    // An open file: the tree it was opened in, kept alive while it is open.
    struct OpenFile {
        std::shared_ptr<const MountTree> tree;
        const MountNode* node = nullptr;
    };

    void fillStat(const MountTree& tree, const MountNode& node, struct stat* st) const;
    // The open file of `handle`, its tree held; a null node when none is.
    OpenFile openFile(uint64_t handle) const;

    uid_t m_uid;
    gid_t m_gid;
    mutable std::mutex m_lock;
    std::shared_ptr<const MountTree> m_tree;
    Forgetter m_forget; // set and called from the thread that sets trees
    // Open files by handle; those the kernel never released go with this.
    std::map<uint64_t, OpenFile> m_open;
    uint64_t m_lastHandle = 0;
};

} // namespace quillvane::mount
