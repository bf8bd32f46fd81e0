// SPDX-License-Identifier: MIT
#include "mount/mountsession.h"

#include "image/plumbing/fileaccess.h"
#include "mount/logging.h"

#include <sys/stat.h>

namespace quillvane::mount {
using namespace quillvane::image;
using namespace quillvane::document;

namespace {

bool isFile(const QString& path)
{
    struct stat st;
    return ::stat(localPath(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

} // namespace

ImageSource imageSourceOf(const QString& argument)
{
    if (isFile(argument) || !argument.contains(QLatin1Char('/')))
        return {argument, QString()};
    for (qsizetype slash = argument.indexOf(QLatin1Char('/'), 1); slash > 0;
         slash = argument.indexOf(QLatin1Char('/'), slash + 1)) {
        const QString head = argument.left(slash);
        if (isFile(head)) {
            const QString member = argument.mid(slash + 1);
            if (member.isEmpty())
                break;
            return {head, member};
        }
    }
    return {argument, QString()};
}

timespec modificationTime(const QString& path)
{
    struct stat st;
    if (::stat(localPath(path).constData(), &st) != 0)
        return timespec{};
    return st.st_mtim;
}

MountSession::MountSession(MountFileSystem& fileSystem, const QString& shownPath, QObject* parent)
    : QObject(parent), m_fileSystem(fileSystem), m_shownPath(shownPath)
{
    connect(&m_document, &DiskDocument::diskChanged, this, [this] { showDisk(); });
    connect(&m_document, &DiskDocument::readFailed, this, [this](const QString& error) {
        showNoDisk(MountText::tr("%1: cannot be read: %2").arg(m_shownPath, error));
    });
    connect(&m_document, &DiskDocument::sourceLost, this, [this] {
        showNoDisk(MountText::tr("%1: the image is gone; the folder shows it again once it is "
                                 "back")
                       .arg(m_shownPath));
    });
}

QString MountSession::open()
{
    const ImageSource source = imageSourceOf(m_shownPath);
    const QString error = source.member.isEmpty()
                              ? m_document.openImage(source.path)
                              : m_document.openArchiveMember(source.path, source.member);
    if (!error.isEmpty())
        return m_shownPath + QStringLiteral(": ") + error;
    return QString();
}

void MountSession::showDisk()
{
    auto disk = std::make_shared<const DiskImage>(m_document.disk());
    m_fileSystem.setTree(MountTree::ofDisk(disk, m_document.sectors(), m_shownPath,
                                           modificationTime(m_document.imagePath())));
}

void MountSession::showNoDisk(const QString& why)
{
    qCDebug(lcMount).noquote() << "no disk to show:" << why;
    m_fileSystem.setTree(MountTree::withoutDisk(why, modificationTime(m_document.imagePath())));
}

} // namespace quillvane::mount
