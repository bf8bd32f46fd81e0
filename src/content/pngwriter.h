// SPDX-License-Identifier: MIT
#pragma once
// PNG files through libpng (the command-line tool has no QtGui): 8-bit RGB,
// (or a palette, see PngEffort), no interlace, written into memory.

#include <QByteArray>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace quillvane::content {

enum class PngEffort {
    Small, // the smallest file libpng's defaults make: exports people keep
    Quick, // quick to write, for thumbnails made by the thousand: a palette when
           // the picture has 256 colours or fewer, no row filters, light deflate
};

// A tEXt chunk: a Latin-1 keyword of 1 to 79 characters and its text.
using PngText = std::pair<QByteArray, QByteArray>;

// The PNG file of `pixels` (0xAARRGGBB, row-major, width x height; alpha is
// dropped), with `texts` as tEXt chunks before the pixels. Empty when the
// size is not positive, the pixels are too few, a keyword is no valid one
// or libpng fails.
QByteArray encodePng(const std::vector<quint32>& pixels, int width, int height,
                     PngEffort effort = PngEffort::Small, const std::vector<PngText>& texts = {});

} // namespace quillvane::content
