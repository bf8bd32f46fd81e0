// SPDX-License-Identifier: MIT
#include "collection/hashes.h"

#include <QCryptographicHash>

#include <zlib.h>

namespace quillvane::collection {

ImageHashes hashImage(const QByteArray& bytes, const QString& knownSha1)
{
    // zlib takes at most 4 GiB at a time; an image is at most 64 MiB.
    const uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size()));
    ImageHashes h;
    h.crc32 = QStringLiteral("%1").arg(qulonglong(crc), 8, 16, QLatin1Char('0'));
    h.md5 = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    h.sha1 = knownSha1.isEmpty() ? sha1Hex(bytes) : knownSha1;
    return h;
}

QString sha1Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

} // namespace quillvane::collection
