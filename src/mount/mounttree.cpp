// SPDX-License-Identifier: MIT
#include "mount/mounttree.h"

#include "content/contentview.h"
#include "content/exports.h"
#include "image/formats/hobeta.h"
#include "image/operations/diskcheck.h"
#include "image/plumbing/fileaccess.h"
#include "image/plumbing/visibletext.h"
#include "mount/logging.h"
#include "words/diskreport.h"
#include "words/exportbytes.h"
#include "words/saveplan.h"

#include <set>

namespace quillvane::mount {
using namespace quillvane::image;
using namespace quillvane::content;
using namespace quillvane::words;

namespace {

using DiskPtr = std::shared_ptr<const DiskImage>;

std::unique_ptr<MountNode> fileNode(const QString& name, MountNode::Maker maker)
{
    return std::make_unique<MountNode>(localPath(name), std::move(maker));
}

// A file made from bytes read off the disk is unreadable as a whole when
// any of them is: a listing or a picture cannot say which of its bytes came
// from which sector.
NodeContent derived(QByteArray bytes, const DiskImage& disk, const TTRDFile& file,
                    int64_t sourceLength)
{
    NodeContent content;
    content.bytes = std::move(bytes);
    if (!unreadableRanges(disk, file.firstIndex(), sourceLength).empty() &&
        !content.bytes.isEmpty())
        content.unreadable.push_back({0, int64_t(content.bytes.size())});
    return content;
}

NodeContent rawContent(const DiskPtr& disk, int index)
{
    const TTRDFile& file = disk->image.Files[size_t(index)];
    NodeContent content;
    content.bytes = savedFileBytes(*disk, file, false);
    content.unreadable = unreadableRanges(*disk, file.firstIndex(), content.bytes.size());
    return content;
}

NodeContent hobetaContent(const DiskPtr& disk, int index)
{
    const TTRDFile& file = disk->image.Files[size_t(index)];
    NodeContent content;
    content.bytes = savedFileBytes(*disk, file, true);
    const int64_t data = std::max<int64_t>(0, content.bytes.size() - hobeta::HeaderSize);
    content.unreadable = unreadableRanges(*disk, file.firstIndex(), data, hobeta::HeaderSize);
    return content;
}

NodeContent listingContent(const DiskPtr& disk, int index)
{
    const TTRDFile& file = disk->image.Files[size_t(index)];
    return derived(basicListingBytes(*disk, file), *disk, file,
                   fileBytes(*disk, file, true).size());
}

NodeContent pictureContent(const DiskPtr& disk, int index)
{
    const TTRDFile& file = disk->image.Files[size_t(index)];
    const std::optional<QByteArray> source = screenSourceBytes(*disk, file);
    if (!source)
        return {};
    return derived(screenPng(*source), *disk, file, source->size());
}

// What `list` and then `check` print of the disk.
QByteArray diskText(const DiskImage& disk, const DiskCheck& check, const QString& shownPath)
{
    return visibleText(listText(disk, shownPath)).toUtf8() + '\n' +
           checkReportText(check, disk, displayPath(shownPath));
}

// The deleted entries whose sectors are intact, by catalogue place.
std::set<int> recoverableEntries(const DiskCheck& check)
{
    std::set<int> found;
    for (const Finding& finding : check.findings)
        if (finding.kind == FindingKind::DeletedRecoverable)
            found.insert(finding.files.begin(), finding.files.end());
    return found;
}

} // namespace

MountNode::MountNode(QByteArray name) : m_name(std::move(name)) {}

MountNode::MountNode(QByteArray name, Maker maker)
    : m_name(std::move(name)), m_maker(std::move(maker))
{
}

const MountNode* MountNode::child(const QByteArray& name) const
{
    const auto found = m_index.find(name);
    return found == m_index.end() ? nullptr : m_children[found->second].get();
}

int MountNode::folderCount() const
{
    int count = 0;
    for (const auto& node : m_children)
        count += node->isFolder() ? 1 : 0;
    return count;
}

bool MountNode::add(std::unique_ptr<MountNode> node)
{
    if (m_index.count(node->name()))
        return false;
    m_index.emplace(node->name(), m_children.size());
    m_children.push_back(std::move(node));
    return true;
}

const NodeContent& MountNode::content() const
{
    std::call_once(m_made, [this] {
        if (m_maker)
            m_content = m_maker();
    });
    return m_content;
}

MountTree::MountTree() : m_root(QByteArray()) {}

std::shared_ptr<const MountTree> MountTree::ofDisk(DiskPtr disk, const SectorTable& sectors,
                                                   const QString& shownPath, timespec modified)
{
    std::shared_ptr<MountTree> tree(new MountTree());
    tree->m_disk = disk;
    tree->m_modified = modified;
    const DiskImage& d = *disk;
    MountNode& root = tree->m_root;

    for (const PlannedFile& planned : saveAllPlan(d, ExportKind::Raw, false))
        if (!planned.name.isEmpty())
            root.add(
                fileNode(planned.name, [disk, i = planned.index] { return rawContent(disk, i); }));

    auto hobetas = std::make_unique<MountNode>(hobetaFolderName());
    for (const PlannedFile& planned : saveAllPlan(d, ExportKind::Hobeta, false))
        if (!planned.name.isEmpty())
            hobetas->add(fileNode(planned.name,
                                  [disk, i = planned.index] { return hobetaContent(disk, i); }));
    root.add(std::move(hobetas));

    auto listings = std::make_unique<MountNode>(listingsFolderName());
    std::set<QString> taken;
    for (size_t i = 0; i < d.image.Files.size(); ++i) {
        const TTRDFile& file = d.image.Files[i];
        if (file.Deleted || hasNoData(d, file))
            continue;
        const ContentView view = bestView(file, fileBytes(d, file, false));
        if (view == ContentView::Basic)
            listings->add(fileNode(uniqueFileName(exportFileName(file, ExportKind::Text), taken),
                                   [disk, i = int(i)] { return listingContent(disk, i); }));
        else if (view == ContentView::Screen)
            listings->add(fileNode(uniqueFileName(exportFileName(file, ExportKind::Png), taken),
                                   [disk, i = int(i)] { return pictureContent(disk, i); }));
    }
    root.add(std::move(listings));

    const DiskCheck check = checkDisk(d, sectors);
    const std::set<int> recoverable = recoverableEntries(check);
    auto deleted = std::make_unique<MountNode>(deletedFolderName());
    for (const PlannedFile& planned : saveAllPlan(d, ExportKind::Raw, true))
        if (d.image.Files[size_t(planned.index)].Deleted && recoverable.count(planned.index) &&
            !planned.name.isEmpty())
            deleted->add(
                fileNode(planned.name, [disk, i = planned.index] { return rawContent(disk, i); }));
    root.add(std::move(deleted));

    const QByteArray text = diskText(d, check, shownPath);
    root.add(std::make_unique<MountNode>(diskTextName(), [text] { return NodeContent{text, {}}; }));
    qCDebug(lcMount).noquote() << "tree of" << shownPath << "with" << d.image.Files.size()
                               << "entries," << recoverable.size() << "recoverable";
    return tree;
}

std::shared_ptr<const MountTree> MountTree::withoutDisk(const QString& why, timespec modified)
{
    std::shared_ptr<MountTree> tree(new MountTree());
    tree->m_modified = modified;
    QByteArray text = visibleText(why).toUtf8();
    if (!text.endsWith('\n'))
        text += '\n';
    tree->m_root.add(std::make_unique<MountNode>(diskTextName(), [text] {
        return NodeContent{text, {}};
    }));
    qCDebug(lcMount).noquote() << "tree without a disk:" << why;
    return tree;
}

const MountNode* MountTree::find(const char* path) const
{
    const MountNode* node = &m_root;
    const QByteArray whole(path);
    for (const QByteArray& part : whole.split('/')) {
        if (part.isEmpty())
            continue;
        if (!node->isFolder())
            return nullptr;
        node = node->child(part);
        if (!node)
            return nullptr;
    }
    return node;
}

std::vector<QByteArray> MountTree::paths() const
{
    std::vector<QByteArray> all;
    const std::function<void(const MountNode&, const QByteArray&)> walk =
        [&](const MountNode& folder, const QByteArray& prefix) {
            for (const auto& child : folder.children()) {
                const QByteArray path = prefix + '/' + child->name();
                if (child->isFolder())
                    walk(*child, path);
                all.push_back(path);
            }
        };
    walk(m_root, QByteArray());
    all.push_back(QByteArrayLiteral("/"));
    return all;
}

QByteArray hobetaFolderName()
{
    return QByteArrayLiteral("Hobeta");
}

QByteArray listingsFolderName()
{
    return QByteArrayLiteral("Listings");
}

QByteArray deletedFolderName()
{
    return QByteArrayLiteral("Deleted");
}

QByteArray diskTextName()
{
    return QByteArrayLiteral("disk.txt");
}

std::vector<ByteRange> unreadableRanges(const DiskImage& disk, int64_t firstSector, int64_t length,
                                        int64_t offset)
{
    std::vector<ByteRange> ranges;
    for (const UnreadableSector& sector : disk.unreadable) {
        if (sector.index < firstSector)
            continue;
        const int64_t from = (sector.index - firstSector) * trd::SectorSize;
        if (from >= length)
            break;
        const int64_t to = std::min(length, from + trd::SectorSize);
        if (!ranges.empty() && ranges.back().to == offset + from)
            ranges.back().to = offset + to;
        else
            ranges.push_back({offset + from, offset + to});
    }
    return ranges;
}

} // namespace quillvane::mount
