#pragma once
// The grid of the map: layout constants, where every sector's cell lies, the
// texts of cells and offset lines, and which sector lies under a point.

#include "sectortable.h"

#include <QString>

#include <cstdint>

// Horizontal positions and widths are counted in units of UnitWidth pixels,
// vertical ones in rows of RowHeight pixels.
constexpr int UnitWidth = 16;
constexpr int RowHeight = 16;
constexpr int MapWidthUnits = 32;     // one map row: 16 sector cells
constexpr int SectorCellUnits = 2;    // one sector cell
constexpr int HeaderCellUnits = 2;    // one sector-number box of the header
constexpr int OffsetColumnUnits = 11; // offset column, header captions, legend boxes
constexpr int HexDigits = 4;          // digits of a cell label

constexpr int HeaderBitmapWidth = UnitWidth * (OffsetColumnUnits + MapWidthUnits) - 1; // 687
constexpr int HeaderBitmapHeight = 2 * RowHeight;                                      // 32
constexpr int OffsetBitmapWidth = UnitWidth * OffsetColumnUnits;                       // 176
constexpr int MapBitmapWidth = UnitWidth * MapWidthUnits - 1;                          // 511

// Integer division truncating toward zero, as the layout and hit-test rules
// are written (C++ `/` already does this; the name says it is meant).
constexpr int divTrunc(int a, int b)
{
    return a / b;
}

// Gives every sector its map position in index order: cells are placed left
// to right, a row holds what fits, and a cell that does not fit at the end
// of a row wraps into the next one. Returns the number of rows used.
int64_t layoutSectors(SectorTable& sectors);

// The cell label of a sector: (index div 16) * 256 + index mod 16, low 16
// bits, as four upper-case hexadecimal digits.
uint16_t sectorLabelValue(int64_t index);
QString sectorLabel(int64_t index);

// Upper-case hexadecimal with at least `digits` digits; longer values are
// written in full.
QString hexText(int64_t value, int digits);

// One line of the offset column for logical track `track`:
// "%.8X H:%.2X C:%.2X T:%.4X" of the byte offset, head, cylinder and track.
QString offsetLine(int64_t track, int sides);

// The sector under the point (x, y) of the map image, in its own pixels:
// -2 when the point is at least a whole row above the map, -1 over no
// sector, otherwise the sector's index.
int32_t sectorAtPoint(const SectorTable& sectors, int x, int y);
