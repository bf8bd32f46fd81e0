// SPDX-License-Identifier: MIT
#pragma once
// The arithmetic behind the contents window, apart from any widget: zoom
// steps and the screen's size, the FLASH clock, which hex rows a viewport
// shows, and which exports a file offers.

#include "content/contentview.h"
#include "content/exports.h"

#include <QList>
#include <QSize>

namespace quillvane::app {

namespace contents {
constexpr int MinZoom = 1;
constexpr int DefaultZoom = 2;
// The Spectrum swaps the colours of FLASH cells every 16 frames of its
// 50 Hz picture.
constexpr int FlashIntervalMs = 16 * 1000 / 50; // 320
} // namespace contents

// `zoom` brought into MinZoom..screen::MaxZoom.
int clampZoom(int zoom);

// The screen picture's size on screen at `zoom` (clamped): 256x192 times it.
QSize zoomedScreenSize(int zoom);

// The rows of a list of `rowCount` rows, each `lineHeight` pixels high,
// that a viewport `viewportHeight` pixels high shows with row `topRow` at
// its top: the last one may be partly visible. Empty (count 0) when nothing
// is in view.
struct RowSpan {
    int first = 0;
    int count = 0;
    bool operator==(const RowSpan& o) const { return first == o.first && count == o.count; }
};
RowSpan visibleRows(int topRow, int viewportHeight, int lineHeight, int rowCount);

// Rows that fit wholly in the viewport, at least 1: a page step.
int rowsPerPage(int viewportHeight, int lineHeight);

// The highest top row, with which the last row is the last wholly visible
// one; 0 when every row fits.
int maxTopRow(int rowCount, int viewportHeight, int lineHeight);

// How far a scroll bar runs for `contentExtent` pixels seen through
// `viewportExtent`: 0 when it all fits.
int scrollExtent(int contentExtent, int viewportExtent);

// What "Save as…" offers for a file of the disk.
enum class SaveFormat {
    Data,          // Length bytes
    WholeSectors,  // SectorCount whole sectors
    Hobeta,        // header and whole sectors
    Picture,       // the screen as PNG at 1x
    ZoomedPicture, // the screen as PNG at the zoom shown (not at 1x)
    Listing,       // the BASIC listing, UTF-8
};

// The formats that apply to a file whose views are `views`, shown at
// `zoom`, in menu order: the data, whole sectors and Hobeta always; the
// pictures when the file has a Screen view (the zoomed one only above 1x);
// the listing when it has a BASIC view.
QList<SaveFormat> saveFormats(const QList<content::ContentView>& views, int zoom);

// The export kind a format writes (its default name comes from it).
content::ExportKind exportKindOf(SaveFormat format);

} // namespace quillvane::app
