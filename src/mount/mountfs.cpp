// SPDX-License-Identifier: MIT
#include "mount/mountfs.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace quillvane::mount {

namespace {

constexpr int BlockSize = 4096;

} // namespace

MountFileSystem::MountFileSystem(uid_t uid, gid_t gid) : m_uid(uid), m_gid(gid) {}

MountFileSystem::~MountFileSystem() = default;

void MountFileSystem::setTree(std::shared_ptr<const MountTree> tree)
{
    std::shared_ptr<const MountTree> before;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        before = std::exchange(m_tree, std::move(tree));
    }
    // Outside the lock: the kernel may wait for a read in progress, which
    // needs the tree.
    if (before && m_forget)
        m_forget(before->paths());
}

void MountFileSystem::setForgetter(Forgetter forget)
{
    m_forget = std::move(forget);
}

std::shared_ptr<const MountTree> MountFileSystem::tree() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_tree;
}

void MountFileSystem::fillStat(const MountTree& tree, const MountNode& node, struct stat* st) const
{
    std::memset(st, 0, sizeof *st);
    if (node.isFolder()) {
        st->st_mode = S_IFDIR | 0555;
        st->st_nlink = nlink_t(2 + node.folderCount());
    } else {
        st->st_mode = S_IFREG | 0444;
        st->st_nlink = 1;
        st->st_size = off_t(node.size());
        st->st_blocks = blkcnt_t((node.size() + 511) / 512);
    }
    st->st_uid = m_uid;
    st->st_gid = m_gid;
    st->st_blksize = BlockSize;
    st->st_atim = tree.modified();
    st->st_mtim = tree.modified();
    st->st_ctim = tree.modified();
}

int MountFileSystem::getattr(const char* path, struct stat* st) const
{
    const std::shared_ptr<const MountTree> current = tree();
    const MountNode* node = current ? current->find(path) : nullptr;
    if (!node)
        return -ENOENT;
    fillStat(*current, *node, st);
    return 0;
}

MountFileSystem::OpenFile MountFileSystem::openFile(uint64_t handle) const
{
    std::lock_guard<std::mutex> hold(m_lock);
    const auto open = m_open.find(handle);
    return open == m_open.end() ? OpenFile() : open->second;
}

int MountFileSystem::getattr(uint64_t handle, struct stat* st) const
{
    const OpenFile open = openFile(handle);
    if (!open.node)
        return -EBADF;
    fillStat(*open.tree, *open.node, st);
    return 0;
}

int MountFileSystem::opendir(const char* path) const
{
    const std::shared_ptr<const MountTree> current = tree();
    const MountNode* node = current ? current->find(path) : nullptr;
    if (!node)
        return -ENOENT;
    return node->isFolder() ? 0 : -ENOTDIR;
}

int MountFileSystem::readdir(const char* path, const DirFiller& fill) const
{
    const std::shared_ptr<const MountTree> current = tree();
    const MountNode* node = current ? current->find(path) : nullptr;
    if (!node)
        return -ENOENT;
    if (!node->isFolder())
        return -ENOTDIR;
    struct stat st;
    fillStat(*current, *node, &st);
    if (fill(".", st))
        return 0;
    // The parent's attributes are the kernel's to know; a folder's will do.
    if (fill("..", st))
        return 0;
    for (const auto& child : node->children()) {
        fillStat(*current, *child, &st);
        if (fill(child->name().constData(), st))
            break;
    }
    return 0;
}

int MountFileSystem::open(const char* path, int flags, uint64_t& handle, bool& uncached)
{
    const std::shared_ptr<const MountTree> current = tree();
    const MountNode* node = current ? current->find(path) : nullptr;
    if (!node)
        return (flags & O_CREAT) ? -EROFS : -ENOENT;
    if ((flags & O_ACCMODE) != O_RDONLY || (flags & O_TRUNC))
        return -EROFS;
    if (node->isFolder())
        return -EISDIR;
    uncached = !node->content().unreadable.empty();
    std::lock_guard<std::mutex> hold(m_lock);
    handle = ++m_lastHandle;
    m_open.emplace(handle, OpenFile{current, node});
    return 0;
}

int MountFileSystem::read(uint64_t handle, char* buffer, size_t size, off_t offset) const
{
    // The tree is kept while its bytes are copied, should the file be
    // released meanwhile.
    const OpenFile open = openFile(handle);
    if (!open.node)
        return -EBADF;
    if (offset < 0)
        return -EINVAL;
    const NodeContent& content = open.node->content();
    const int64_t total = content.bytes.size();
    if (offset >= total || size == 0)
        return 0;
    const int64_t end = std::min<int64_t>(total, offset + int64_t(std::min<size_t>(size, 1 << 30)));
    for (const ByteRange& range : content.unreadable)
        if (range.from < end && range.to > offset)
            return -EIO;
    std::memcpy(buffer, content.bytes.constData() + offset, size_t(end - offset));
    return int(end - offset);
}

int MountFileSystem::release(uint64_t handle)
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_open.erase(handle) ? 0 : -EBADF;
}

int MountFileSystem::access(const char* path, int mask) const
{
    const std::shared_ptr<const MountTree> current = tree();
    const MountNode* node = current ? current->find(path) : nullptr;
    if (!node)
        return -ENOENT;
    if (mask & W_OK)
        return -EROFS;
    if ((mask & X_OK) && !node->isFolder())
        return -EACCES;
    return 0;
}

int MountFileSystem::statfs(struct statvfs* st) const
{
    std::memset(st, 0, sizeof *st);
    st->f_bsize = BlockSize;
    st->f_frsize = BlockSize;
    st->f_namemax = 255;
    st->f_flag = ST_RDONLY | ST_NOSUID | ST_NODEV;
    return 0;
}

} // namespace quillvane::mount
