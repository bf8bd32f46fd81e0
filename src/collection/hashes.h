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

ImageHashes hashImage(const QByteArray& bytes);
QString sha1Hex(const QByteArray& bytes);

} // namespace quillvane::collection
