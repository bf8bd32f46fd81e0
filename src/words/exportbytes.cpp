// SPDX-License-Identifier: MIT
#include "words/exportbytes.h"

#include "content/basiclisting.h"
#include "content/contentview.h"
#include "content/exports.h"

namespace quillvane::words {
using namespace quillvane::image;
using namespace quillvane::content;

QByteArray savedFileBytes(const DiskImage& disk, const TTRDFile& file, bool hobeta)
{
    if (hobeta)
        return hobetaExport(file, fileBytes(disk, file, true));
    return rawExport(file, loadedBytes(disk, file), false);
}

std::optional<QByteArray> screenSourceBytes(const DiskImage& disk, const TTRDFile& file)
{
    const QByteArray lengthBytes = fileBytes(disk, file, false);
    if (!availableViews(file, lengthBytes).contains(ContentView::Screen))
        return std::nullopt;
    const QByteArray sectors = fileBytes(disk, file, true);
    return lengthBytes.size() > sectors.size() ? lengthBytes : sectors;
}

QByteArray basicListingBytes(const DiskImage& disk, const TTRDFile& file)
{
    return basicListingUtf8(decodeBasicFile(file, fileBytes(disk, file, true)));
}

} // namespace quillvane::words
