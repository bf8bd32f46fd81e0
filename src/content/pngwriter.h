// SPDX-License-Identifier: MIT
#pragma once
// PNG files through libpng (the command-line tool has no QtGui): 8-bit RGB,
// no interlace, written into memory.

#include <QByteArray>
#include <QtGlobal>

#include <vector>

namespace quillvane::content {

// The PNG file of `pixels` (0xAARRGGBB, row-major, width x height; alpha is
// dropped). Empty when the size is not positive, the pixels are too few or
// libpng fails.
QByteArray encodePng(const std::vector<quint32>& pixels, int width, int height);

} // namespace quillvane::content
