// SPDX-License-Identifier: MIT
#pragma once
// A small PNG encoder over Qt Core alone (the command-line tool has no
// QtGui): 8-bit RGB, no interlace, filter 0 on every row, one IDAT chunk
// of zlib data from qCompress.

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// CRC-32 as PNG and zlib use it (polynomial 0xEDB88320, reflected), of
// `size` bytes, continuing from `crc` (0 to start).
quint32 crc32(const char* data, qsizetype size, quint32 crc = 0);

// The PNG file of `pixels` (0xAARRGGBB, row-major, width x height; alpha is
// dropped). Empty when the size is not positive or the pixels are too few.
QByteArray encodePng(const std::vector<quint32>& pixels, int width, int height);
