// SPDX-License-Identifier: MIT
#include "mapview/mapbitmap.h"

#include "image/plumbing/hex.h"
#include "mapview/fixedpitchtext.h"

#include <QPainter>
#include <QRect>

#include <algorithm>

namespace quillvane::mapview {
using namespace quillvane::image;

void rowsInArea(const QRect& area, int64_t rows, int64_t* first, int64_t* last)
{
    *first = std::max<int64_t>(0, area.top() / RowHeight);
    *last = std::min<int64_t>(rows - 1, area.bottom() / RowHeight);
}

MapBitmap::MapBitmap(int64_t rows)
    : m_rows(rows), m_cells(size_t(rows > 0 ? rows : 0) * SlotsPerRow)
{
}

QSize MapBitmap::size() const
{
    return QSize(MapBitmapWidth, int(m_rows * RowHeight));
}

void MapBitmap::drawCell(int col, int row, SectorKind look, uint16_t label)
{
    if (row < 0 || row >= m_rows)
        return; // wholly outside the bitmap
    if (col < 0 || col % SectorCellUnits != 0 || col + SectorCellUnits > MapWidthUnits)
        return; // not a cell slot: the layout never places a cell there
    if (!m_allDirty)
        m_dirty.emplace_back(col * UnitWidth, row * RowHeight, SectorCellUnits * UnitWidth,
                             RowHeight);
    Cell& c = m_cells[size_t(row) * SlotsPerRow + size_t(col / SectorCellUnits)];
    c.look = uint8_t(look);
    c.label = label;
}

QRegion MapBitmap::takeDirty()
{
    QRegion dirty;
    if (m_allDirty)
        dirty = QRect(QPoint(0, 0), size());
    else
        for (const QRect& r : m_dirty)
            dirty += r;
    m_allDirty = false;
    m_dirty.clear();
    return dirty;
}

bool MapBitmap::cellAt(int col, int row, SectorKind* look, uint16_t* label) const
{
    if (row < 0 || row >= m_rows || col < 0 || col % SectorCellUnits != 0 ||
        col + SectorCellUnits > MapWidthUnits)
        return false;
    const Cell& c = m_cells[size_t(row) * SlotsPerRow + size_t(col / SectorCellUnits)];
    if (c.look == 0xFF)
        return false;
    *look = SectorKind(c.look);
    *label = c.label;
    return true;
}

void MapBitmap::paint(QPainter& painter, const QRect& area) const
{
    int64_t first, last;
    rowsInArea(area, m_rows, &first, &last);
    const int firstSlot = std::max(0, area.left() / (UnitWidth * SectorCellUnits));
    const int lastSlot = std::min(SlotsPerRow - 1, area.right() / (UnitWidth * SectorCellUnits));
    painter.save();
    painter.setClipRect(QRect(QPoint(0, 0), size()), Qt::IntersectClip);
    BoxBatch boxes(painter);
    const QColor outline = outlineColour();
    char16_t digits[HexDigits];
    for (int64_t row = first; row <= last; ++row) {
        for (int slot = firstSlot; slot <= lastSlot; ++slot) {
            const Cell& c = m_cells[size_t(row) * SlotsPerRow + size_t(slot)];
            if (c.look == 0xFF)
                continue;
            const KindStyle& style = styleOf(SectorKind(c.look));
            for (int i = 0; i < HexDigits; ++i)
                digits[i] = char16_t(hex::digit(c.label >> (4 * (HexDigits - 1 - i))));
            boxes.add(style.fill, outline, style.label, slot * SectorCellUnits, int(row),
                      SectorCellUnits, QStringView(digits, HexDigits));
        }
    }
    boxes.finish();
    painter.restore();
}

QImage MapBitmap::toImage(const QColor& background, int64_t firstRow, int64_t rowCount) const
{
    if (rowCount < 0)
        rowCount = m_rows - firstRow;
    QImage img(MapBitmapWidth, int(rowCount * RowHeight), QImage::Format_RGB32);
    img.fill(background);
    QPainter p(&img);
    p.setFont(mapFont());
    p.translate(0, -int(firstRow * RowHeight));
    paint(p, QRect(0, int(firstRow * RowHeight), MapBitmapWidth, img.height()));
    return img;
}

QSize OffsetColumn::size() const
{
    return QSize(OffsetBitmapWidth, int(rows() * RowHeight));
}

void OffsetColumn::paint(QPainter& painter, const QRect& area) const
{
    int64_t first, last;
    rowsInArea(area, rows(), &first, &last);
    const FixedPitchText& table = mapText();
    const int ascent = table.ascent(painter.font());
    for (int64_t t = first; t <= last; ++t) {
        const int top = int(t * RowHeight);
        painter.save();
        painter.setClipRect(QRect(0, top, OffsetBitmapWidth, RowHeight), Qt::IntersectClip);
        table.drawText(painter, QPoint(0, top + ascent), offsetLine(t, m_sides));
        painter.restore();
    }
}

} // namespace quillvane::mapview
