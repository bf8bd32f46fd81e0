// SPDX-License-Identifier: MIT
#pragma once
// What the map area draws besides the cells: the header with the two rows of
// sector numbers, the colour legend and the memo's list of sector labels.

#include "mapview/cellpainter.h"

#include <QImage>
#include <QString>

#include <cstdint>

class QPainter;

namespace quillvane::mapview {

// One box of the colour legend: the kind whose colours and caption it shows,
// and where it stands in units and rows.
struct LegendBox {
    SectorKind kind;
    int col;
    int row;
};
// The legend's seven boxes in the order they are drawn: four in the first
// row, three in the second.
extern const LegendBox LegendBoxes[SectorKindCount];

// The header bitmap (HeaderBitmapWidth x HeaderBitmapHeight) on `background`:
// the captions "     Real sector numbers:" and " Software sector numbers:" in
// `text`, each beside a row of 16 numbered boxes: the real sector numbers
// 01 to 10 as the disk controller counts them, and the numbers TR-DOS
// software uses, 00 to 0F, as the map's cell labels show them.
QImage headerBitmap(const QColor& background, const QColor& text);

// Draws the seven legend boxes with their captions on `canvas`, which must
// be at least LegendWidth x LegendHeight pixels to hold them whole.
void paintLegend(QPainter& canvas);

// The legend on its surface: made the first time at least as large as the
// legend and as `controlSize`, kept from then on whatever the control's size
// later (so the legend is always whole), filled with `background` and drawn.
void drawLegendSurface(QImage& surface, const QSize& controlSize, const QColor& background);

// The memo text for `count` sectors from absolute index `first`: their
// labels, eight to a line, separated by single blanks.
QString sectorListText(int64_t first, int count);

} // namespace quillvane::mapview
