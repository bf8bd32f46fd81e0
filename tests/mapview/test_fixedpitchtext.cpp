// SPDX-License-Identifier: MIT
// The map's labels drawn as glyph runs must be the pixels drawText gives:
// each case draws the same text both ways and compares whole images.
#include "mapview/cellpainter.h"
#include "mapview/fixedpitchtext.h"
#include "mapview/mapbitmap.h"
#include "mapview/mapgeometry.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "quillvane.h"

namespace {

const QColor kBackground(0x12, 0x34, 0x56);

QImage blank(int w = 400, int h = 40)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kBackground);
    return img;
}

// One text drawn at `at` in `pen`, by the table or by drawText.
QImage drawn(const QString& text, const QPoint& at, const QColor& pen, bool byTable,
             bool* taken = nullptr)
{
    QImage img = blank();
    QPainter p(&img);
    p.setFont(mapFont());
    p.setPen(pen);
    if (byTable) {
        const bool ok = mapText().draw(p, at, text);
        if (taken)
            *taken = ok;
    } else {
        p.drawText(at, text);
    }
    return img;
}

QString printableAscii()
{
    QString all;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        all += QChar(c);
    return all;
}

// Every pixel that is not the background.
QRect inkIn(const QImage& img)
{
    QRect ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != kBackground)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

} // namespace

TEST(FixedPitchText, DrawsWhatDrawTextDraws)
{
    struct Case {
        QString text;
        QPoint at;
        QColor pen;
    };
    const Case cases[] = {
        {QStringLiteral("0123"), QPoint(1, 10), QColor(0, 0, 0)},
        {QStringLiteral("89AB"), QPoint(33, 26), QColor(0xFF, 0, 0)},
        {QStringLiteral("CDEF"), QPoint(0, 12), QColor(0xFF, 0xFF, 0xFF)},
        {QStringLiteral("00001A00 H:01 C:0D T:001B"), QPoint(0, 10), QColor(0, 0, 0)},
        {QStringLiteral("     Real sector numbers:"), QPoint(3, 27), QColor(0, 0, 0)},
        {QStringLiteral("Used by deleted file"), QPoint(5, 11), QColor(0, 0, 0)},
        {printableAscii().left(48), QPoint(2, 11), QColor(0, 0x80, 0)},
        {printableAscii().mid(48), QPoint(2, 30), QColor(0, 0, 0xFF)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        bool taken = false;
        const QImage table = drawn(c.text, c.at, c.pen, true, &taken);
        EXPECT_TRUE(taken);
        EXPECT_EQ(table, drawn(c.text, c.at, c.pen, false));
        EXPECT_EQ(mapText().width(c.text), QFontMetrics(mapFont()).horizontalAdvance(c.text));
    }
    EXPECT_EQ(mapText().ascent(), QFontMetrics(mapFont()).ascent());
}

TEST(FixedPitchText, LeavesToDrawTextWhatItDoesNotTake)
{
    const QString ascii = QStringLiteral("0123");
    struct Case {
        const char* why;
        QString text;
        QFont font;
        Qt::LayoutDirection direction;
        bool tableHasIt; // the characters are in the table (ink() knows them)
        qreal scale = 1;
    };
    QFont other(QStringLiteral("DejaVu Sans"));
    other.setPixelSize(12);
    const Case cases[] = {
        {"Cyrillic", QStringLiteral("Сектор"), mapFont(), Qt::LeftToRight, false},
        {"a tab", QStringLiteral("0\t1"), mapFont(), Qt::LeftToRight, false},
        {"longer than a run", QString(65, QLatin1Char('0')), mapFont(), Qt::LeftToRight, false},
        {"another font on the painter", ascii, other, Qt::LeftToRight, true},
        {"a right-to-left painter", QStringLiteral("H:01 C:"), mapFont(), Qt::RightToLeft, true},
        {"a scaled painter", ascii, mapFont(), Qt::LeftToRight, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto setUp = [&c](QPainter& p) {
            p.scale(c.scale, c.scale);
            p.setFont(c.font);
            p.setLayoutDirection(c.direction);
            p.setPen(Qt::black);
        };
        QImage img = blank();
        QPainter p(&img);
        setUp(p);
        EXPECT_FALSE(mapText().draw(p, QPoint(2, 12), c.text));
        EXPECT_EQ(inkIn(img), QRect()); // nothing drawn
        // drawText() then draws it as QPainter does.
        mapText().drawText(p, QPoint(2, 12), c.text);
        p.end();
        QImage want = blank();
        QPainter q(&want);
        setUp(q);
        q.drawText(QPoint(2, 12), c.text);
        q.end();
        EXPECT_EQ(img, want);
        EXPECT_EQ(mapText().ink(c.text).isEmpty(), !c.tableHasIt);
    }
    // A face whose characters differ in advance takes nothing.
    const FixedPitchText proportional(other);
    EXPECT_TRUE(proportional.ink(ascii).isEmpty());
    EXPECT_EQ(proportional.width(ascii), QFontMetrics(other).horizontalAdvance(ascii));
    // Measured in another font, the map's table answers as QFontMetrics.
    EXPECT_EQ(mapText().width(other, ascii), QFontMetrics(other).horizontalAdvance(ascii));
    EXPECT_EQ(mapText().ascent(other), QFontMetrics(other).ascent());
    EXPECT_EQ(mapText().width(mapFont(), ascii), QFontMetrics(mapFont()).horizontalAdvance(ascii));
}

TEST(FixedPitchText, InkHoldsEveryPixelOfEachCharacter)
{
    const QPoint at(20, 20);
    for (QChar c : printableAscii()) {
        SCOPED_TRACE(c.unicode());
        const QImage img = drawn(QString(c), at, QColor(0, 0, 0), false);
        const QRect pixels = inkIn(img);
        const QRect ink = mapText().ink(QString(c)).translated(at);
        if (!pixels.isEmpty())
            EXPECT_TRUE(ink.contains(pixels))
                << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    }
}

TEST(LabelBatch, TakesOnlyLabelsWhoseInkStaysInTheirBox)
{
    QImage img = blank();
    QPainter p(&img);
    p.setFont(mapFont());
    LabelBatch batch(mapText(), p);
    const QRect cell = boxRect(0, 0, SectorCellUnits);
    const QPoint baseline =
        labelBaseline(cell, SectorCellUnits, mapText().width(u"01AF"), mapText().ascent());
    EXPECT_TRUE(batch.add(qRgb(0, 0, 0), baseline, u"01AF", cell));
    EXPECT_FALSE(batch.add(qRgb(0, 0, 0), baseline, u"01AF", cell.adjusted(4, 0, 0, 0)));
    EXPECT_FALSE(batch.add(qRgb(0, 0, 0), baseline, u"01AF", cell.adjusted(0, 0, 0, -8)));
    EXPECT_FALSE(batch.add(qRgb(0, 0, 0), baseline, u"Ж", cell));

    QImage other = blank();
    QPainter q(&other);
    q.setFont(mapFont());
    q.setLayoutDirection(Qt::RightToLeft);
    LabelBatch refused(mapText(), q);
    EXPECT_FALSE(refused.add(qRgb(0, 0, 0), baseline, u"01AF", cell));
}

// The map paints its cells' labels together; each cell must look as a box
// with its label drawn alone by drawText, in every kind and for every digit.
TEST(LabelBatch, MapCellsAreTheBoxesDrawBoxDraws)
{
    constexpr int Rows = 12;
    MapBitmap map(Rows);
    QImage want(MapBitmapWidth, Rows * RowHeight, QImage::Format_RGB32);
    want.fill(kBackground);
    QPainter p(&want);
    p.setFont(mapFont());
    for (int row = 0; row < Rows; ++row) {
        for (int slot = 0; slot < SlotsPerRow; ++slot) {
            if ((row * 7 + slot) % 11 == 3)
                continue; // a few cells never drawn
            const auto kind = SectorKind((row + slot) % SectorKindCount);
            const auto label = uint16_t((row * SlotsPerRow + slot) * 0x1111 + row);
            map.drawCell(slot * SectorCellUnits, row, kind, label);
            // The box, then its label through drawText, clipped to the box.
            const QRect box = boxRect(slot * SectorCellUnits, row, SectorCellUnits);
            p.fillRect(box, outlineColour());
            p.fillRect(box.adjusted(1, 1, -1, -1), styleOf(kind).fill);
            const QString text = hexText(label, HexDigits);
            p.save();
            p.setClipRect(box);
            p.setPen(styleOf(kind).label);
            p.drawText(labelBaseline(box, SectorCellUnits, p.fontMetrics().horizontalAdvance(text),
                                     p.fontMetrics().ascent()),
                       text);
            p.restore();
        }
    }
    p.end();
    EXPECT_EQ(map.toImage(kBackground), want);
    // A part painted on its own, from a row and a slot that are not the first.
    EXPECT_EQ(map.toImage(kBackground, 5, 4), want.copy(0, 5 * RowHeight, MapBitmapWidth, 64));
}
