// SPDX-License-Identifier: MIT
// Any bytes as a PNG file from the thumbnail cache, read as the cache
// reads one: bounded sides, every CRC checked, text chunks taken; then
// again keeping its transparency, as the viewer reads a picture of its
// style's, which must give the same picture but for the alpha.
// Input: the file's bytes.
#include "content/pngreader.h"
#include "fuzzsupport.h"

#include <cstdint>
#include <cstdlib>

#include "quillvane.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const StackDepthPin pin;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto file = decodePng(bytes, 256);
    if (!file)
        return 0;
    const Picture& p = file->picture;
    if (p.width <= 0 || p.height <= 0 || p.width > 256 || p.height > 256 ||
        p.pixels.size() != size_t(p.width) * size_t(p.height))
        std::abort();
    for (const quint32 pixel : p.pixels)
        if ((pixel >> 24) != 0xFF)
            std::abort();
    for (const auto& text : file->texts)
        if (text.first.isEmpty() || text.first.size() > 79)
            std::abort();
    const auto withAlpha = decodePng(bytes, 256, PngAlpha::Kept);
    if (!withAlpha || withAlpha->picture.width != p.width ||
        withAlpha->picture.height != p.height || withAlpha->texts != file->texts)
        std::abort();
    for (size_t i = 0; i < p.pixels.size(); ++i) {
        const quint32 kept = withAlpha->picture.pixels[i];
        // Dropping the alpha leaves the colour channels as they are.
        if ((kept & 0xFFFFFFu) != (p.pixels[i] & 0xFFFFFFu))
            std::abort();
    }
    return 0;
}
