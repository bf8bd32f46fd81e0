// SPDX-License-Identifier: MIT
#include "collection/thumbnailcache.h"

#include "collection/collection.h"
#include "collection/collectiontext.h"
#include "collection/folderwalk.h"
#include "collection/localpath.h"
#include "collection/logging.h"
#include "collection/sqlitedb.h"
#include "content/pngreader.h"
#include "content/pngwriter.h"
#include "image/formats/archivereader.h"
#include "image/formats/diskreader.h"
#include "image/plumbing/fileaccess.h"
#include "image/plumbing/outputfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillvane::collection {
using namespace quillvane::image;

namespace {

// A cached file larger than this is no thumbnail of ours or anyone's.
constexpr qint64 MaxThumbnailFile = qint64(4) << 20;
// The sides of any picture taken from the cache: the largest size the
// standard names (xx-large) and no more.
constexpr int MaxCachedSide = 1024;

const QByteArray UriKey = QByteArrayLiteral("Thumb::URI");
const QByteArray MTimeKey = QByteArrayLiteral("Thumb::MTime");
const QByteArray SizeKey = QByteArrayLiteral("Thumb::Size");

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Whole seconds, as the standard records a modification time.
qint64 seconds(qint64 ns)
{
    return ns >= 0 ? ns / 1000000000 : -((-ns + 999999999) / 1000000000);
}

QString subfolder(int size)
{
    return ThumbnailCache::keptSize(size) == ThumbnailCache::NormalSize ? QStringLiteral("normal")
                                                                        : QStringLiteral("large");
}

// The percent-encoding of a path that is no UTF-8: its bytes, as GLib
// encodes them, keeping what a URI path may hold as it is.
QByteArray encodeBytes(const QByteArray& local)
{
    return "file://" + local.toPercentEncoding("/!$&'()*+,;=:@");
}

// Makes `folder` (local bytes) and any missing folders above it, each
// readable by its owner alone.
bool makePrivateFolder(const QByteArray& folder, int& error)
{
    struct stat st;
    if (::stat(folder.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return true;
        error = ENOTDIR;
        return false;
    }
    const qsizetype slash = folder.lastIndexOf('/');
    if (slash > 0 && !makePrivateFolder(folder.left(slash), error))
        return false;
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) {
        error = errno;
        return false;
    }
    return true;
}

// Writes `bytes` as `target` through a temporary file in the same folder,
// renamed into place, readable and writable by its owner alone.
bool writePrivateFile(const QByteArray& target, const QByteArray& bytes, int& error)
{
    struct stat st;
    if (::lstat(target.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = EEXIST;
        return false;
    }
    QByteArray temp;
    const int fd = createTemporaryBeside(target, temp, error);
    if (fd < 0)
        return false;
    const bool written = ::fchmod(fd, 0600) == 0 && writeAllBytes(fd, bytes, error);
    if (!written && error == 0)
        error = errno;
    if (::close(fd) != 0 && written)
        error = errno;
    if (written && error == 0 && ::rename(temp.constData(), target.constData()) == 0)
        return true;
    if (error == 0)
        error = errno;
    ::unlink(temp.constData());
    return false;
}

// The file's size and time, or false when it is no regular file.
bool fileState(const QByteArray& path, qint64& size, qint64& mtimeNs)
{
    struct stat st;
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    size = qint64(st.st_size);
    mtimeNs = mtimeOf(st);
    return true;
}

content::Picture fitted(content::Picture picture, int size)
{
    if (picture.width > size || picture.height > size)
        return content::fitPicture(picture, size);
    return picture;
}

} // namespace

QString defaultThumbnailFolder()
{
    const QByteArray xdg = qgetenv("XDG_CACHE_HOME");
    // The standard takes only an absolute $XDG_CACHE_HOME.
    if (xdg.startsWith('/'))
        return pathFromLocal(xdg) + QStringLiteral("/thumbnails");
    return QDir::homePath() + QStringLiteral("/.cache/thumbnails");
}

QByteArray thumbnailUri(const QString& path)
{
    const QString absolute = absolutePath(path);
    const QByteArray local = localPath(absolute);
    if (QString::fromUtf8(local).toUtf8() != local)
        return encodeBytes(local);
    return QUrl::fromLocalFile(absolute).toEncoded();
}

content::Picture drawnThumbnail(const QString& imagePath, const QString& member, int size)
{
    DiskImage disk;
    if (member.isEmpty()) {
        if (!readDiskImage(imagePath, disk).ok())
            return {};
    } else {
        QByteArray bytes;
        if (!readArchiveMember(imagePath, member, bytes, nullptr) ||
            !parseDiskImage(bytes, member, disk).ok())
            return {};
    }
    return content::diskThumbnail(disk, size);
}

ThumbnailCache::ThumbnailCache(const QString& folder, const QString& databasePath, bool lookOnly)
    : m_folder(folder), m_databasePath(databasePath), m_lookOnly(lookOnly)
{
}

ThumbnailCache::~ThumbnailCache() = default;

int ThumbnailCache::keptSize(int size)
{
    return size <= NormalSize ? NormalSize : LargeSize;
}

QString ThumbnailCache::thumbnailPath(const QString& imagePath, int size) const
{
    const QByteArray name =
        QCryptographicHash::hash(thumbnailUri(imagePath), QCryptographicHash::Md5).toHex();
    return m_folder + QLatin1Char('/') + subfolder(size) + QLatin1Char('/') +
           QString::fromLatin1(name) + QStringLiteral(".png");
}

bool ThumbnailCache::holdsFile(const QByteArray& path, qint64 mtimeNs, int size) const
{
    const QString file = thumbnailPath(pathFromLocal(path), size);
    ReadOnlyFile f;
    if (f.open(file) != OpenStatus::Opened || f.size() > uint64_t(MaxThumbnailFile))
        return false;
    QByteArray bytes(qsizetype(f.size()), Qt::Uninitialized);
    if (!f.readAt(0, bytes.data(), size_t(bytes.size())))
        return false;
    const auto png = content::decodePng(bytes, MaxCachedSide);
    return png && content::pngText(*png, UriKey) == thumbnailUri(pathFromLocal(path)) &&
           content::pngText(*png, MTimeKey) == QByteArray::number(seconds(mtimeNs));
}

std::optional<content::Picture> ThumbnailCache::lookup(const QString& imagePath,
                                                       const QString& member, int size) const
{
    const QByteArray local = localPath(absolutePath(imagePath));
    qint64 fileSize = 0;
    qint64 mtimeNs = 0;
    if (!fileState(local, fileSize, mtimeNs))
        return std::nullopt;
    if (!member.isEmpty())
        return lookupMember(local, localPath(member), size);
    ReadOnlyFile f;
    if (f.open(thumbnailPath(imagePath, size)) != OpenStatus::Opened ||
        f.size() > uint64_t(MaxThumbnailFile))
        return std::nullopt;
    QByteArray bytes(qsizetype(f.size()), Qt::Uninitialized);
    if (!f.readAt(0, bytes.data(), size_t(bytes.size())))
        return std::nullopt;
    auto png = content::decodePng(bytes, MaxCachedSide);
    if (!png || content::pngText(*png, UriKey) != thumbnailUri(imagePath) ||
        content::pngText(*png, MTimeKey) != QByteArray::number(seconds(mtimeNs)))
        return std::nullopt;
    return std::move(png->picture);
}

bool ThumbnailCache::storeFile(const QByteArray& path, qint64 mtimeNs, qint64 fileSize, int size,
                               const content::Picture& picture, QString* error) const
{
    const QString imagePath = pathFromLocal(path);
    const QByteArray png =
        content::encodePng(picture.pixels, picture.width, picture.height, content::PngEffort::Quick,
                           {{UriKey, thumbnailUri(imagePath)},
                            {MTimeKey, QByteArray::number(seconds(mtimeNs))},
                            {SizeKey, QByteArray::number(fileSize)}});
    const QString target = thumbnailPath(imagePath, size);
    const QString folder = target.left(target.lastIndexOf(QLatin1Char('/')));
    int why = 0;
    if (png.isEmpty()) {
        if (error)
            *error = CollectionText::tr("%1: no thumbnail can be made of this picture").arg(target);
        return false;
    }
    if (!makePrivateFolder(localPath(folder), why) ||
        !writePrivateFile(localPath(target), png, why)) {
        if (error)
            *error = CollectionText::tr("%1: the thumbnail cannot be written: %2")
                         .arg(displayPath(target), systemError(why));
        qCDebug(lcCollection).noquote()
            << "thumbnail not written:" << displayPath(target) << systemError(why);
        return false;
    }
    return true;
}

bool ThumbnailCache::store(const QString& imagePath, const QString& member, int size,
                           const content::Picture& picture, QString* error) const
{
    const QByteArray local = localPath(absolutePath(imagePath));
    qint64 fileSize = 0;
    qint64 mtimeNs = 0;
    if (!fileState(local, fileSize, mtimeNs)) {
        if (error)
            *error = CollectionText::tr("%1: no such file").arg(displayPath(imagePath));
        return false;
    }
    if (!member.isEmpty())
        return storeMember(local, localPath(member), size, picture, fileSize, mtimeNs, error);
    return storeFile(local, mtimeNs, fileSize, keptSize(size), picture, error);
}

content::Picture ThumbnailCache::picture(const QString& imagePath, const QString& member,
                                         int size) const
{
    if (size <= 0)
        return {};
    const int kept = keptSize(size);
    if (auto cached = lookup(imagePath, member, kept))
        return fitted(std::move(*cached), size);
    // The file's state before it is read: a thumbnail made of newer bytes
    // than this is only ever taken for stale, never the other way round.
    const QByteArray local = localPath(absolutePath(imagePath));
    qint64 fileSize = 0;
    qint64 mtimeNs = 0;
    if (!fileState(local, fileSize, mtimeNs))
        return {};
    content::Picture made = drawnThumbnail(imagePath, member, kept);
    if (made.width <= 0)
        return {};
    if (m_lookOnly)
        return fitted(std::move(made), size);
    QString error;
    const bool kept_ = member.isEmpty() ? storeFile(local, mtimeNs, fileSize, kept, made, &error)
                                        : storeMember(local, localPath(member), kept, made,
                                                      fileSize, mtimeNs, &error);
    if (!kept_)
        qCDebug(lcCollection).noquote() << "thumbnail made, not kept:" << error;
    return fitted(std::move(made), size);
}

QByteArray ThumbnailCache::memberPng(const content::Picture& picture)
{
    return content::encodePng(picture.pixels, picture.width, picture.height,
                              content::PngEffort::Quick);
}

Collection* ThumbnailCache::database(QString* error) const
{
    if (!m_database && m_databaseError.isNull()) {
        if (m_databasePath.isEmpty()) {
            m_databaseError = CollectionText::tr("no collection database is open");
        } else {
            auto db = std::make_unique<Collection>();
            QString why;
            const Collection::Mode mode =
                m_lookOnly ? Collection::Mode::ReadOnly : Collection::Mode::ReadWrite;
            if (db->open(m_databasePath, mode, &why))
                m_database = std::move(db);
            else
                m_databaseError = why;
        }
    }
    if (!m_database && error)
        *error = m_databaseError;
    return m_database.get();
}

std::optional<content::Picture>
ThumbnailCache::lookupMember(const QByteArray& archive, const QByteArray& member, int size) const
{
    qint64 fileSize = 0;
    qint64 mtimeNs = 0;
    if (!fileState(archive, fileSize, mtimeNs))
        return std::nullopt;
    QByteArray png;
    {
        const std::lock_guard<std::mutex> lock(m_databaseLock);
        Collection* db = database(nullptr);
        if (!db)
            return std::nullopt;
        Statement s(db->handle(), "SELECT png FROM member_thumbnails WHERE archive = ? AND "
                                  "member = ? AND size = ? AND archive_size = ? AND "
                                  "archive_mtime = ?");
        s.bindBlob(1, archive).bindBlob(2, member).bind(3, qint64(keptSize(size)));
        s.bind(4, fileSize).bind(5, mtimeNs);
        if (!s.next())
            return std::nullopt;
        png = s.blob(0);
    }
    auto file = content::decodePng(png, MaxCachedSide);
    if (!file)
        return std::nullopt;
    return std::move(file->picture);
}

bool ThumbnailCache::storeMember(const QByteArray& archive, const QByteArray& member, int size,
                                 const content::Picture& picture, qint64 archiveSize,
                                 qint64 archiveMtimeNs, QString* error) const
{
    const QByteArray png = memberPng(picture);
    const std::lock_guard<std::mutex> lock(m_databaseLock);
    QString why;
    Collection* db = database(&why);
    if (db && !png.isEmpty()) {
        Statement s(db->handle(),
                    "INSERT OR REPLACE INTO member_thumbnails (archive, member, size, "
                    "archive_size, archive_mtime, png) VALUES (?, ?, ?, ?, ?, ?)");
        s.bindBlob(1, archive).bindBlob(2, member).bind(3, qint64(keptSize(size)));
        s.bind(4, archiveSize).bind(5, archiveMtimeNs).bindBlob(6, png);
        if (s.run())
            return true;
        why = lastError(db->handle());
    }
    if (error)
        *error = CollectionText::tr("the thumbnail of %1 cannot be kept: %2")
                     .arg(displayPath(pathFromLocal(archive)) + QStringLiteral(": ") +
                              displayPath(pathFromLocal(member)),
                          why);
    return false;
}

} // namespace quillvane::collection
