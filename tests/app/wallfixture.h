// SPDX-License-Identifier: MIT
#pragma once
// What the wall's tests share: a provider of pictures that counts what it
// is asked and can be held back, results built in code, and the colour a
// cell's picture box shows.

#include "app/collectionwall.h"
#include "app/wallmodel.h"
#include "collection/collection.h"

#include <QAbstractItemView>
#include <QMutex>
#include <QSemaphore>

#include <memory>

#include "quillvane.h"

// A provider that counts what it is asked, answers `answer` (null: no
// picture), and, while gated, waits for the test to open the gate.
struct FakePictures {
    QMutex mutex;
    QStringList asked; // "path" or "path!member"
    QImage answer;
    bool gated = false;
    QSemaphore gate;

    static std::shared_ptr<FakePictures> make(const QColor& colour, bool gated = false)
    {
        auto fake = std::make_shared<FakePictures>();
        if (colour.isValid()) {
            fake->answer = QImage(128, 96, QImage::Format_RGB32);
            fake->answer.fill(colour);
        }
        fake->gated = gated;
        return fake;
    }
    QStringList seen()
    {
        QMutexLocker lock(&mutex);
        return asked;
    }
    void open() { gate.release(1000); }
};

inline PictureProvider providerOf(const std::shared_ptr<FakePictures>& fake)
{
    return [fake](const QString& path, const QString& member, int) {
        {
            QMutexLocker lock(&fake->mutex);
            fake->asked << (member.isEmpty() ? path : path + QLatin1Char('!') + member);
        }
        if (fake->gated)
            fake->gate.acquire();
        return fake->answer;
    };
}

// `n` results, one file on each of `n` disks /wall/disk<i>.trd.
inline QVector<FoundEntry> entries(int n)
{
    QVector<FoundEntry> out;
    for (int i = 0; i < n; ++i) {
        FoundEntry e;
        e.imagePath = QStringLiteral("/wall/disk%1.trd").arg(i);
        e.title = QStringLiteral("T%1").arg(i);
        e.fileName = QStringLiteral("f%1.C").arg(i);
        e.fileIndex = 0;
        out << e;
    }
    return out;
}

inline QRgb pixelAtPicture(CollectionWall& wall, int row)
{
    const QRect cell = wall.visualRect(wall.model()->index(row, 0));
    const QImage shot = wall.viewport()->grab().toImage();
    return shot.pixel(wall.wallDelegate()->pictureBox(cell).center());
}
