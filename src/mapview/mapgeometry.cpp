#include "mapgeometry.h"

static_assert(MapWidthUnits % SectorCellUnits == 0,
              "whole cells per row: the renderer keeps one cell slot per sector");

int64_t layoutSectors(SectorTable& sectors)
{
    const int64_t n = int64_t(sectors.size());
    int col = 0;
    int64_t row = 0;
    int64_t i = 0;
    while (i < n) {
        while (col + SectorCellUnits <= MapWidthUnits && i < n) {
            sectors[size_t(i)].Col = col;
            sectors[size_t(i)].Row = int32_t(row);
            col += SectorCellUnits;
            ++i;
        }
        if (col == MapWidthUnits || i == n) {
            col = 0;
            ++row;
        } else {
            // The next cell runs past the end of the row: its first part
            // stays here and the rest continues at the start of the next row.
            sectors[size_t(i)].Col = col;
            sectors[size_t(i)].Row = int32_t(row);
            ++row;
            sectors[size_t(i)].WrapRow = int32_t(row);
            col = col - MapWidthUnits + SectorCellUnits;
            ++i;
        }
    }
    return row;
}

uint16_t sectorLabelValue(int64_t index)
{
    return uint16_t(((index / 16) * 256 + index % 16) & 0xFFFF);
}

QString hexText(int64_t value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
}

QString sectorLabel(int64_t index)
{
    return hexText(sectorLabelValue(index), HexDigits);
}

QString offsetLine(int64_t track, int sides)
{
    const int64_t cylinder = track / sides;
    const int64_t head = track % sides;
    return QStringLiteral("%1 H:%2 C:%3 T:%4")
        .arg(hexText(track * 4096, 8), hexText(head, 2), hexText(cylinder, 2), hexText(track, 4));
}

int32_t sectorAtPoint(const SectorTable& sectors, int x, int y)
{
    const int column = divTrunc(x, UnitWidth);
    const int row = divTrunc(y, RowHeight);
    if (row < 0)
        return -2;
    if (sectors.empty())
        return -1;
    const TSector& last = sectors.back();
    if (row == last.Row && column > last.Col + SectorCellUnits)
        return -1;
    // With the layout above, row r holds sectors 16r .. 16r + 15 in order,
    // so the first pass of the general search ("first sector whose cell
    // covers the point") starts at the only candidate.
    const int64_t perRow = MapWidthUnits / SectorCellUnits;
    if (column >= 0 && column < MapWidthUnits) {
        const int64_t guess = int64_t(row) * perRow + column / SectorCellUnits;
        if (guess >= 0 && guess < int64_t(sectors.size())) {
            const TSector& s = sectors[size_t(guess)];
            if (s.Row == row && s.Col <= column && column < s.Col + SectorCellUnits)
                return int32_t(guess);
        }
    }
    // General search, for cells placed otherwise (wrapped cells).
    for (size_t i = 0; i < sectors.size(); ++i) {
        const TSector& s = sectors[i];
        if (s.Row == row && s.Col <= column && column < s.Col + SectorCellUnits)
            return int32_t(i);
    }
    for (size_t i = 0; i < sectors.size(); ++i)
        if (sectors[i].WrapRow == row)
            return int32_t(i);
    return -1;
}
