// SPDX-License-Identifier: MIT
#include "app/wallpictures.h"

#include "app/applog.h"
#include "collection/thumbnailcache.h"
#include "content/thumbnail.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstring>
#include <memory>

namespace quillvane::app {

namespace {

// Pictures kept in memory: about 1,700 of 128 x 96.
constexpr qsizetype CacheBytes = 80 * 1024 * 1024;

QImage imageOf(const content::Picture& picture)
{
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != size_t(picture.width) * size_t(picture.height))
        return QImage();
    QImage out(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(out.scanLine(y), picture.pixels.data() + size_t(y) * size_t(picture.width),
                    size_t(picture.width) * sizeof(quint32));
    return out;
}

} // namespace

QImage diskPicture(const QString& imagePath, const QString& member, int size)
{
    return imageOf(collection::drawnThumbnail(imagePath, member, size));
}

PictureProvider cachedDiskPictures(const QString& databasePath)
{
    auto cache = std::make_shared<const collection::ThumbnailCache>(
        collection::defaultThumbnailFolder(), databasePath, true);
    return [cache](const QString& imagePath, const QString& member, int size) {
        return imageOf(cache->picture(imagePath, member, size));
    };
}

// Where a worker hands its answer: the pictures while they still want it,
// nobody once they are stopped or gone. Shared by every task started
// through it, so that a late answer finds out under the lock.
struct WallPictures::Mailbox {
    QMutex mutex;
    WallPictures* target = nullptr;
};

WallPictures::WallPictures(QObject* parent)
    : QObject(parent), m_provider(&diskPicture), m_cache(CacheBytes),
      m_mailbox(std::make_shared<Mailbox>())
{
    m_mailbox->target = this;
    // Leave cores for the window and the rest of the system.
    m_maxRunning = std::clamp(QThread::idealThreadCount() / 2, 1, 4);
}

WallPictures::~WallPictures()
{
    QMutexLocker lock(&m_mailbox->mutex);
    m_mailbox->target = nullptr;
}

void WallPictures::setProvider(PictureProvider provider)
{
    stop();
    m_provider = provider ? std::move(provider) : PictureProvider(&diskPicture);
    m_cache.clear();
    m_failed.clear();
}

void WallPictures::setSize(int size)
{
    if (size == m_size)
        return;
    stop();
    m_size = std::max(1, size);
    m_cache.clear();
    m_failed.clear();
}

QImage WallPictures::picture(const QString& key) const
{
    const QImage* image = m_cache.object(key);
    return image ? *image : QImage();
}

void WallPictures::want(const QVector<DiskRef>& disks)
{
    m_queue.clear();
    QSet<QString> queued;
    for (const DiskRef& disk : disks) {
        const QString key = disk.key();
        if (m_cache.contains(key) || m_failed.contains(key) || m_running.contains(key) ||
            queued.contains(key))
            continue;
        queued.insert(key);
        m_queue.append(disk);
    }
    pump();
}

void WallPictures::stop()
{
    m_queue.clear();
    m_running.clear();
    {
        QMutexLocker lock(&m_mailbox->mutex);
        m_mailbox->target = nullptr;
    }
    // Tasks started from now on answer through a fresh mailbox.
    m_mailbox = std::make_shared<Mailbox>();
    m_mailbox->target = this;
}

void WallPictures::forgetFailures()
{
    m_failed.clear();
}

// The wall's own threads. Not Qt's global pool: the raster engine splits
// large fills over that one and waits for every slice, so a slow disk
// read there would stall the window's painting. Made on first use and
// owned by the application, whose end waits for a picture being made.
static QThreadPool* picturePool()
{
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool(QCoreApplication::instance());
        made->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        return made;
    }();
    return pool;
}

bool WallPictures::waitForAll(int ms)
{
    return picturePool()->waitForDone(ms);
}

void WallPictures::pump()
{
    while (m_running.size() < m_maxRunning && !m_queue.isEmpty()) {
        const DiskRef disk = m_queue.takeFirst();
        const QString key = disk.key();
        m_running.insert(key);
        picturePool()->start(
            [mailbox = m_mailbox, provider = m_provider, disk, key, size = m_size] {
                {
                    // Stopped while waiting for a thread: nothing is asked.
                    QMutexLocker lock(&mailbox->mutex);
                    if (!mailbox->target)
                        return;
                }
                const QImage picture = provider(disk.imagePath, disk.member, size);
                QMutexLocker lock(&mailbox->mutex);
                WallPictures* target = mailbox->target;
                if (!target)
                    return;
                // Delivered on the owner's thread; dropped with the owner
                // should it go before the event is handled.
                QMetaObject::invokeMethod(
                    target, [target, key, picture] { target->arrived(key, picture); },
                    Qt::QueuedConnection);
            });
    }
}

void WallPictures::arrived(const QString& key, const QImage& picture)
{
    if (!m_running.remove(key))
        return; // asked before a stop: no longer anybody's
    if (picture.isNull()) {
        qCDebug(lcApp) << "wall: no picture for" << key.section(QChar(0), 0, 0)
                       << key.section(QChar(0), 1);
        m_failed.insert(key);
    } else {
        m_cache.insert(key, new QImage(picture), std::max<qsizetype>(1, picture.sizeInBytes()));
        emit pictureReady(key);
    }
    pump();
}

} // namespace quillvane::app
