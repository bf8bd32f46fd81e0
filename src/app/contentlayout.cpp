// SPDX-License-Identifier: MIT
#include "app/contentlayout.h"

#include "content/zxscreen.h"

#include <algorithm>

namespace quillvane::app {
using namespace quillvane::image;
using namespace quillvane::content;

// Works out zoom sizes, row ranges and scroll limits from plain numbers, and derives the save
// formats and their export kinds. The functions keep no state. Sizes of zero or less are caught
// before a division, and out-of-range zooms and rows are clamped rather than refused.
int clampZoom(int zoom)
{
    return std::clamp(zoom, contents::MinZoom, screen::MaxZoom);
}

QSize zoomedScreenSize(int zoom)
{
    const int z = clampZoom(zoom);
    return QSize(screen::Width * z, screen::Height * z);
}

RowSpan visibleRows(int topRow, int viewportHeight, int lineHeight, int rowCount)
{
    if (lineHeight <= 0 || viewportHeight <= 0 || rowCount <= 0)
        return {};
    const int first = std::clamp(topRow, 0, rowCount);
    // A partly visible row at the bottom counts: round up.
    const int fit = (viewportHeight + lineHeight - 1) / lineHeight;
    // 100 pixels of 16-pixel rows give (100 + 15) / 16 = 7 rows; with first 18 of 20 rows, only
    // min(7, 2) = 2 are left.
    return {first, std::min(fit, rowCount - first)};
}

int rowsPerPage(int viewportHeight, int lineHeight)
{
    if (lineHeight <= 0)
        return 1;
    return std::max(1, viewportHeight / lineHeight);
}

int maxTopRow(int rowCount, int viewportHeight, int lineHeight)
{
    // Counts whole rows only: 100 / 16 = 6 fit, so 20 rows allow a top row of up to 14.
    return std::max(0, rowCount - rowsPerPage(viewportHeight, lineHeight));
}

int scrollExtent(int contentExtent, int viewportExtent)
{
    return std::max(0, contentExtent - viewportExtent);
}

QList<SaveFormat> saveFormats(const QList<ContentView>& views, int zoom)
{
    QList<SaveFormat> formats{SaveFormat::Data, SaveFormat::WholeSectors, SaveFormat::Hobeta};
    if (views.contains(ContentView::Screen)) {
        formats.append(SaveFormat::Picture);
        if (clampZoom(zoom) > 1)
            formats.append(SaveFormat::ZoomedPicture);
    }
    if (views.contains(ContentView::Basic))
        formats.append(SaveFormat::Listing);
    return formats;
}

ExportKind exportKindOf(SaveFormat format)
{
    switch (format) {
    case SaveFormat::Data:
    case SaveFormat::WholeSectors: return ExportKind::Raw;
    case SaveFormat::Hobeta: return ExportKind::Hobeta;
    case SaveFormat::Picture:
    case SaveFormat::ZoomedPicture: return ExportKind::Png;
    case SaveFormat::Listing: return ExportKind::Text;
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return ExportKind::Raw;
}

} // namespace quillvane::app
