// SPDX-License-Identifier: MIT
#pragma once
// The map bitmap and the offset column, kept as what was drawn rather than
// as pixels. A map is 511 pixels wide and 16 pixels per logical track tall;
// for the largest image the viewer maps, a pixel copy would take hundreds of
// megabytes, while this takes a few bytes per cell and paints any rectangle
// on demand with exactly the pixels the full bitmap would hold.

#include "mapview/cellpainter.h"
#include "mapview/mapgeometry.h"

#include <QImage>
#include <QRegion>
#include <QSize>

#include <cstdint>
#include <vector>

class QPainter;
class QRect;

namespace quillvane::mapview {

class MapBitmap
{
  public:
    MapBitmap() = default;
    // A blank bitmap of 511 x 16*rows pixels (nothing drawn: background).
    explicit MapBitmap(int64_t rows);

    QSize size() const;
    int64_t rows() const { return m_rows; }

    // A sector-cell box (SectorCellUnits wide) in the given kind's colours,
    // replacing whatever was drawn there.
    void drawCell(int col, int row, SectorKind look, uint16_t label);

    // The area drawn on since the last call, in bitmap pixels; a refresh
    // repaints only that much.
    QRegion takeDirty();

    // What the cell box at (col, row) was last drawn as; false if never.
    bool cellAt(int col, int row, SectorKind* look, uint16_t* label) const;

    // Paints the part of the bitmap inside `area` (bitmap pixels) with the
    // painter's current font; background pixels are left untouched, so
    // whatever lies behind shows through.
    void paint(QPainter& painter, const QRect& area) const;

    // A pixel copy of rows [firstRow, firstRow + rowCount) on `background`,
    // for tests and screenshots.
    QImage toImage(const QColor& background, int64_t firstRow = 0, int64_t rowCount = -1) const;

  private:
    struct Cell {
        uint16_t label = 0;
        uint8_t look = 0xFF; // SectorKind, or 0xFF: never drawn
    };
    int64_t m_rows = 0;
    std::vector<Cell> m_cells;
    // What changed since the last takeDirty: a new bitmap is all new, after
    // that the cells drawn (a region is only built when asked for, since
    // growing a QRegion cell by cell is slow).
    bool m_allDirty = true;
    std::vector<QRect> m_dirty;
};

// The column left of the map: one line per logical track with its byte
// offset, head, cylinder and track number.
class OffsetColumn
{
  public:
    OffsetColumn() = default;
    OffsetColumn(int cylinders, int sides) : m_cylinders(cylinders), m_sides(sides) {}

    int64_t rows() const { return int64_t(m_cylinders) * m_sides; }
    QSize size() const;
    // Paints the lines inside `area` with the painter's current font and pen,
    // each clipped to x 0..175 and its own 16-pixel row; no background.
    void paint(QPainter& painter, const QRect& area) const;

  private:
    int m_cylinders = 0;
    int m_sides = 1;
};

// Rows of `area` (pixels) that the given row range can touch, clamped.
void rowsInArea(const QRect& area, int64_t rows, int64_t* first, int64_t* last);

} // namespace quillvane::mapview
