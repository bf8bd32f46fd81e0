// SPDX-License-Identifier: MIT
#pragma once
// Reading back a PNG file this program (or another) wrote, through libpng:
// its pixels and its tEXt chunks. The bytes come from outside (a cache a
// file manager shares), so anything is expected of them.

#include "content/thumbnail.h"

#include <QByteArray>

#include <optional>
#include <utility>
#include <vector>

namespace quillvane::content {

// Whether a picture keeps the file's transparency (0xAARRGGBB, not
// premultiplied; opaque where the file has none) or drops it (0xFFRRGGBB).
enum class PngAlpha { Dropped, Kept };

struct PngFile {
    Picture picture;                                      // as PngAlpha asked
    std::vector<std::pair<QByteArray, QByteArray>> texts; // tEXt keywords and texts, in order
};

// The file in `bytes`, or nothing when it is no PNG, is damaged (a bad CRC,
// cut short) or is wider or higher than `maxSide` pixels: a picture larger
// than that is never decoded, so a hostile header cannot make it allocate
// much.
std::optional<PngFile> decodePng(const QByteArray& bytes, int maxSide,
                                 PngAlpha alpha = PngAlpha::Dropped);

// The text of `keyword` in `file`, or a null QByteArray when it has none.
QByteArray pngText(const PngFile& file, const QByteArray& keyword);

} // namespace quillvane::content
