// SPDX-License-Identifier: MIT
#include "mapview/mappainters.h"

#include "mapview/fixedpitchtext.h"
#include "mapview/mapgeometry.h"

#include <QCoreApplication>
#include <QPainter>

#include <algorithm>

namespace quillvane::mapview {
using namespace quillvane::image;

const LegendBox LegendBoxes[SectorKindCount] = {
    {SectorKind::System, 0, 0},  {SectorKind::Directory, 11, 0}, {SectorKind::Used, 22, 0},
    {SectorKind::Deleted, 0, 1}, {SectorKind::Free, 11, 1},      {SectorKind::Selected, 22, 1},
    {SectorKind::Bad, 33, 0},
};

QImage headerBitmap(const QColor& background, const QColor& text)
{
    QImage bitmap(HeaderBitmapWidth, HeaderBitmapHeight, QImage::Format_RGB32);
    bitmap.fill(background);
    QPainter p(&bitmap);
    p.setFont(mapFont());
    p.setPen(text);
    const int ascent = mapText().ascent(p.font());
    // The captions keep the main window's translation context, where their
    // translations have always lived.
    const QString captions[2] = {
        QCoreApplication::translate("quillvane::app::TfmDiskMap", "     Real sector numbers:"),
        QCoreApplication::translate("quillvane::app::TfmDiskMap", " Software sector numbers:")};
    const QColor silver(0xC0, 0xC0, 0xC0), black(0, 0, 0);
    for (int row = 0; row < 2; ++row) {
        p.save();
        p.setClipRect(QRect(0, row * RowHeight, OffsetBitmapWidth, RowHeight));
        mapText().drawText(p, QPoint(0, row * RowHeight + ascent), captions[row]);
        p.restore();
    }
    BoxBatch boxes(p);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < SlotsPerRow; ++i)
            boxes.add(silver, black, black, OffsetColumnUnits + HeaderCellUnits * i, row,
                      HeaderCellUnits, hexText(row == 0 ? i + 1 : i, 2));
    boxes.finish();
    p.end(); // every label is on the bitmap before it is handed out
    return bitmap;
}

void paintLegend(QPainter& canvas)
{
    canvas.setFont(mapFont());
    BoxBatch boxes(canvas);
    for (const LegendBox& b : LegendBoxes) {
        const KindStyle& st = styleOf(b.kind);
        boxes.add(st.fill, outlineColour(), st.label, b.col, b.row, OffsetColumnUnits,
                  legendCaption(b.kind));
    }
}

void drawLegendSurface(QImage& surface, const QSize& controlSize, const QColor& background)
{
    if (surface.isNull())
        surface = QImage(std::max(controlSize.width(), LegendWidth),
                         std::max(controlSize.height(), LegendHeight), QImage::Format_RGB32);
    surface.fill(background);
    QPainter p(&surface);
    paintLegend(p);
}

QString sectorListText(int64_t first, int count)
{
    QString text;
    text.reserve(count * (HexDigits + 1));
    for (int j = 0; j < count; ++j) {
        if (j > 0)
            text += (j % 8 == 0) ? QLatin1Char('\n') : QLatin1Char(' ');
        text += cellLabel(first + j);
    }
    return text;
}

} // namespace quillvane::mapview
