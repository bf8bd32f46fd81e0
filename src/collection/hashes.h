// SPDX-License-Identifier: MIT
#pragma once
// The hashes an image is known by: CRC-32, MD5 and SHA-1, the three that
// preservation catalogues (DAT files) list, as lowercase hex.

#include <QByteArray>
#include <QString>

namespace quillvane::collection {

struct ImageHashes {
    QString crc32; // 8 digits
    QString md5;
    QString sha1;
};

// `knownSha1`, when given, is taken as the bytes' SHA-1 rather than
// computed again (a plain image's file was hashed already).
ImageHashes hashImage(const QByteArray& bytes, const QString& knownSha1 = QString());
QString sha1Hex(const QByteArray& bytes);

} // namespace quillvane::collection
