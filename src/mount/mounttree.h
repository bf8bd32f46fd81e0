// SPDX-License-Identifier: MIT
#pragma once
// The folder a mounted disk is shown as, built from the disk alone: no
// FUSE, no widgets. At the top every live file under the name and with the
// bytes extract --all gives it; Hobeta/ the same files as Hobeta files;
// Listings/ each BASIC program's listing and each screen's picture;
// Deleted/ the deleted files that can still be read whole; disk.txt what
// list and check say of the disk. A tree is never changed once built: a
// new disk gets a new tree. A file's bytes are made the first time they
// (or its size) are asked for and kept with the tree.

#include "image/formats/diskimage.h"
#include "image/formats/sectortable.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace quillvane::mount {

class MountText
{
    Q_DECLARE_TR_FUNCTIONS(Mount)
};

// Bytes [from, to) of a file.
struct ByteRange {
    int64_t from = 0;
    int64_t to = 0;
    bool operator==(const ByteRange& o) const { return from == o.from && to == o.to; }
};

// A file's bytes, and the ranges of them that come from sectors the disk
// cannot give: reads touching those fail rather than pass on what the
// image holds in their place.
struct NodeContent {
    QByteArray bytes;
    std::vector<ByteRange> unreadable; // sorted, not overlapping
};

class MountNode
{
  public:
    using Maker = std::function<NodeContent()>;

    // A folder, filled with add() while the tree is built.
    explicit MountNode(QByteArray name);
    // A file whose bytes `maker` makes when first asked for.
    MountNode(QByteArray name, Maker maker);
    MountNode(const MountNode&) = delete;
    MountNode& operator=(const MountNode&) = delete;

    // As the file system's bytes.
    const QByteArray& name() const { return m_name; }
    bool isFolder() const { return !m_maker; }

    // A folder's entries in the order they were added; the child named
    // `name`, or null.
    const std::vector<std::unique_ptr<MountNode>>& children() const { return m_children; }
    const MountNode* child(const QByteArray& name) const;
    int folderCount() const;
    // Takes `node` in; false (and `node` dropped) when the name is taken.
    bool add(std::unique_ptr<MountNode> node);

    // A file's bytes, made once; safe to ask from several threads.
    const NodeContent& content() const;
    int64_t size() const { return isFolder() ? 0 : int64_t(content().bytes.size()); }

  private:
    QByteArray m_name;
    Maker m_maker;
    std::vector<std::unique_ptr<MountNode>> m_children;
    std::map<QByteArray, size_t> m_index;
    mutable std::once_flag m_made;
    mutable NodeContent m_content;
};

class MountTree
{
  public:
    // The folder of `disk` (kept by the tree, whose files are made from it),
    // `sectors` its table with the bad marks, as check sees it. `shownPath`
    // is the image as the user named it, for disk.txt; `modified` the
    // image file's time, which every entry shows.
    static std::shared_ptr<const MountTree> ofDisk(std::shared_ptr<const image::DiskImage> disk,
                                                   const image::SectorTable& sectors,
                                                   const QString& shownPath, timespec modified);
    // No disk to show: the folder holds disk.txt alone, saying `why`.
    static std::shared_ptr<const MountTree> withoutDisk(const QString& why, timespec modified);

    const MountNode& root() const { return m_root; }
    // The node at `path` ("/", "/Hobeta/boot.$B"); null when none is.
    const MountNode* find(const char* path) const;
    // Every path of the tree, files before the folder holding them, the
    // root ("/") last.
    std::vector<QByteArray> paths() const;
    timespec modified() const { return m_modified; }

  private:
    MountTree();

    MountNode m_root;
    timespec m_modified{};
    std::shared_ptr<const image::DiskImage> m_disk;
};

// The names of the tree's folders and of disk.txt.
QByteArray hobetaFolderName();
QByteArray listingsFolderName();
QByteArray deletedFolderName();
QByteArray diskTextName();

// The ranges of `length` bytes read from logical sector `firstSector` on
// that come from the disk's unreadable sectors, each moved by `offset` (where
// those bytes stand in the file made of them).
std::vector<ByteRange> unreadableRanges(const image::DiskImage& disk, int64_t firstSector,
                                        int64_t length, int64_t offset = 0);

} // namespace quillvane::mount
