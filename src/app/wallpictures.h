// SPDX-License-Identifier: MIT
#pragma once
// The pictures of the collection window's wall: made in the background,
// only for the disks asked for (what is in view, and a little beyond),
// kept in memory up to a bound, and announced one by one as they arrive.
// Nothing is asked of the provider once stop() is called or the owner is
// gone; an answer that comes later is dropped.

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

namespace quillvane::app {

// The picture of the disk at `imagePath` (`member` inside it, empty for a
// plain image), no larger than size x size; a null image when there is
// none. Called on worker threads, several at once, and possibly a moment
// after the wall is gone: it must not refer to the window.
using PictureProvider =
    std::function<QImage(const QString& imagePath, const QString& member, int size)>;

// Reads the image, or the archive member, and draws its thumbnail (the
// loading screen, or the map's miniature).
QImage diskPicture(const QString& imagePath, const QString& member, int size);

// The thumbnails the desktop keeps ($XDG_CACHE_HOME/thumbnails), and those
// of disks inside archives that `quillvane-cli index --thumbnails` kept in
// the collection database at `databasePath`, where they are valid; else
// drawn as diskPicture() draws them. The viewer writes no file of its own
// accord, so what it draws is not kept.
PictureProvider cachedDiskPictures(const QString& databasePath);

// One disk of the collection, as the pictures are keyed.
struct DiskRef {
    QString imagePath;
    QString member;
    QString key() const { return imagePath + QChar(0) + member; }
};

class WallPictures : public QObject
{
    Q_OBJECT
  public:
    explicit WallPictures(QObject* parent = nullptr);
    ~WallPictures() override;

    // Where pictures come from; diskPicture unless set. Pictures made
    // before are forgotten.
    void setProvider(PictureProvider provider);
    // The square every picture fits in, in pixels.
    void setSize(int size);
    int size() const { return m_size; }

    // The picture once made; a null image before, and for a disk that has
    // none.
    QImage picture(const QString& key) const;

    // The disks to make pictures of, the most wanted first; those asked
    // for before and not yet started are no longer wanted. Disks already
    // made, failed or being made are passed over.
    void want(const QVector<DiskRef>& disks);
    // Nothing more is asked; answers still on their way are dropped.
    void stop();
    // Disks that had no picture may have one now: asked again when wanted.
    void forgetFailures();
    // Waits up to `ms` for every picture being made, by any wall, to be
    // done; whether they all were.
    static bool waitForAll(int ms);

    // How many provider calls are under way, and whether none is nor is
    // waiting to be made (for tests and benchmarks).
    int running() const { return int(m_running.size()); }
    bool idle() const { return m_queue.isEmpty() && m_running.isEmpty(); }

  signals:
    void pictureReady(const QString& key);

  private:
    struct Mailbox;
    void pump();
    void arrived(const QString& key, const QImage& picture);

    PictureProvider m_provider;
    int m_size = 128;
    QVector<DiskRef> m_queue;
    QSet<QString> m_running;
    QSet<QString> m_failed;
    QCache<QString, QImage> m_cache;
    std::shared_ptr<Mailbox> m_mailbox;
    int m_maxRunning = 2;
};

} // namespace quillvane::app
