// SPDX-License-Identifier: MIT
#include "mapview/cellpainter.h"

#include "content/thumbnail.h"
#include "mapview/mapgeometry.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

#include <iterator>
#include <utility>

#include "quillvane.h"

namespace {

const QColor kBackground(0x12, 0x34, 0x56); // no box or label uses it

QImage canvas(int w = 800, int h = 64)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kBackground);
    return img;
}

QColor at(const QImage& img, int x, int y)
{
    return img.pixelColor(x, y);
}

void drawBox(QImage& img, QColor fill, QColor pen, QColor text, int col, int row, int w,
             const QString& label)
{
    QPainter p(&img);
    p.setFont(mapFont());
    DrawBox(p, fill, pen, text, col, row, w, label);
}

} // namespace

TEST(mapFont, CourierNewWithA14PixelCell)
{
    const QFont f = mapFont();
    const QFontMetrics m(f);
    EXPECT_EQ(m.ascent() + m.descent(), 14);
    EXPECT_TRUE(QFontInfo(f).fixedPitch());
    EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(listFont().pixelSize(), 11);
}

// An outline that lets the fill show through is drawn over the fill, side
// by side, so its pixels mix both colours, and the corners, where two sides
// meet, mix them twice; an opaque one is its own colour.
// mapFont() measures the size above its answer on a copy of the face the
// answer loaded: at every size, such a copy has the cell a font loaded at
// that size has.
TEST(mapFont, ACopyOfTheFaceMeasuresAsALoadedFont)
{
    for (int px = 6; px <= 30; ++px) {
        SCOPED_TRACE(px);
        QFont below = mapFont();
        below.setPixelSize(px - 1);
        QRawFont copy = QRawFont::fromFont(below);
        ASSERT_TRUE(copy.isValid());
        copy.setPixelSize(px);
        ASSERT_TRUE(copy.isValid());
        QFont loaded = mapFont();
        loaded.setPixelSize(px);
        const QFontMetrics m(loaded);
        EXPECT_EQ(qRound(copy.ascent()), m.ascent());
        EXPECT_EQ(qRound(copy.descent()), m.descent());
    }
}

TEST(DrawBox, TranslucentOutlineLiesOverTheFill)
{
    struct Case {
        QColor pen;
        QColor side;   // the outline's pixels on a white fill
        QColor corner; // where two sides overlap
    };
    const Case cases[] = {
        {QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0)},
        {QColor(0, 0, 0, 0), QColor(0xFF, 0xFF, 0xFF), QColor(0xFF, 0xFF, 0xFF)},
        {QColor(0, 0, 0xFF, 0x80), QColor(0x7F, 0x7F, 0xFF), QColor(0x3F, 0x3F, 0xFF)},
    };
    const auto expectNear = [](const QColor& got, const QColor& want, const QPoint& p) {
        EXPECT_NEAR(got.red(), want.red(), 1) << p.x() << "," << p.y();
        EXPECT_NEAR(got.green(), want.green(), 1) << p.x() << "," << p.y();
        EXPECT_EQ(got.blue(), want.blue()) << p.x() << "," << p.y();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen.name(QColor::HexArgb).toStdString());
        QImage img = canvas(64, 32);
        drawBox(img, QColor(0xFF, 0xFF, 0xFF), c.pen, QColor(0, 0, 0), 0, 0, 2, QString());
        for (const QPoint p : {QPoint(15, 0), QPoint(0, 7), QPoint(30, 7), QPoint(15, 14)})
            expectNear(at(img, p.x(), p.y()), c.side, p);
        for (const QPoint p : {QPoint(0, 0), QPoint(30, 0), QPoint(0, 14), QPoint(30, 14)})
            expectNear(at(img, p.x(), p.y()), c.corner, p);
        EXPECT_EQ(at(img, 15, 7), QColor(0xFF, 0xFF, 0xFF)); // the fill inside
        EXPECT_EQ(at(img, 31, 7), kBackground);              // the gap
    }
}

TEST(DrawBox, OutlineFillAndUntouchedGap)
{
    struct Case {
        int col, row, width;
    };
    // 11 units: 175 pixels; 2 units: 31 pixels; both 15 high.
    const Case cases[] = {{0, 0, 11}, {3, 1, 2}, {20, 2, 11}, {1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col * 1000 + c.row * 100 + c.width);
        QImage img = canvas(800, 64);
        const QColor fill(0xFF, 0xFF, 0x00), pen(0, 0, 0);
        drawBox(img, fill, pen, QColor(0, 0, 0), c.col, c.row, c.width, QString());
        const int left = 16 * c.col, top = 16 * c.row;
        const int right = 16 * (c.col + c.width) - 2, bottom = top + 14;
        EXPECT_EQ(right - left + 1, 16 * c.width - 1);
        for (int x = left - 1; x <= right + 1; ++x) {
            for (int y = top - 1; y <= bottom + 1; ++y) {
                if (x < 0 || y < 0)
                    continue;
                QColor want;
                if (x < left || x > right || y < top || y > bottom)
                    want = kBackground; // includes the gap column and gap row
                else if (x == left || x == right || y == top || y == bottom)
                    want = pen;
                else
                    want = fill;
                ASSERT_EQ(at(img, x, y), want) << x << "," << y;
            }
        }
    }
}

TEST(DrawBox, LabelIsCentredAndClippedToTheBox)
{
    struct Case {
        QString text;
        int width;
    };
    const Case cases[] = {
        {QStringLiteral("0A0F"), 2},
        {QStringLiteral("System sector"), 11},
        {QStringLiteral("WWWWWWWWWWWWWWWW"), 2},
        {QStringLiteral("&&&&"), 2},
    };
    const QColor fill(0, 0x80, 0), textColour(0xFF, 0xFF, 0xFF);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const int col = 5, row = 1;
        QImage img = canvas(800, 64);
        drawBox(img, fill, QColor(0, 0, 0), textColour, col, row, c.width, c.text);
        const int left = 16 * col, top = 16 * row;
        const int right = 16 * (col + c.width) - 2, bottom = top + 14;
        int minX = INT_MAX, maxX = INT_MIN, count = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (at(img, x, y) == textColour) {
                    ++count;
                    ASSERT_TRUE(x >= left && x <= right && y >= top && y <= bottom)
                        << "label pixel outside the box at " << x << "," << y;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        ASSERT_GT(count, 0);
        const int t = QFontMetrics(mapFont()).horizontalAdvance(c.text);
        if (t < 16 * c.width - 1) {
            // Centred: the glyphs lie within the advance box placed by
            // truncating division.
            const int textLeft = left + (16 * c.width - 1 - t) / 2;
            EXPECT_GE(minX, textLeft);
            EXPECT_LT(maxX, textLeft + t);
        } else {
            // Too wide: both ends are cut, so glyph pixels reach both inner edges.
            EXPECT_LE(minX, left + 3);
            EXPECT_GE(maxX, right - 3);
        }
    }
}

TEST(DrawBox, AmpersandIsPrintedNotAMnemonic)
{
    QImage one = canvas(), two = canvas();
    drawBox(one, Qt::white, Qt::black, Qt::black, 0, 0, 11, QStringLiteral("A&B"));
    drawBox(two, Qt::white, Qt::black, Qt::black, 0, 0, 11, QStringLiteral("AB"));
    EXPECT_NE(one, two);
    int inkOne = 0;
    for (int x = 1; x < 174; ++x)
        for (int y = 1; y < 14; ++y)
            inkOne += at(one, x, y) == QColor(Qt::black);
    EXPECT_GT(inkOne, 0);
}

TEST(SectorKinds, ColoursAndPrecedence)
{
    auto sector = [](int owner, bool dir, bool bad, bool deleted) {
        TSector s;
        s.Owner = owner;
        s.IsDirectory = dir;
        s.IsBad = bad;
        s.IsDeleted = deleted;
        return s;
    };
    struct Case {
        const char* what;
        TSector s;
        SectorKind kind;
        QColor fill, label;
    };
    const Case cases[] = {
        {"catalogue", sector(-1, true, false, false), SectorKind::Directory, QColor(255, 255, 0),
         Qt::black},
        {"claimed catalogue", sector(3, true, false, false), SectorKind::Directory,
         QColor(255, 255, 0), Qt::black},
        {"bad catalogue stays yellow", sector(-1, true, true, false), SectorKind::Directory,
         QColor(255, 255, 0), Qt::black},
        {"bad descriptor", sector(-2, false, true, false), SectorKind::Bad, Qt::black,
         QColor(255, 0, 0)},
        {"bad live file", sector(4, false, true, false), SectorKind::Bad, Qt::black,
         QColor(255, 0, 0)},
        {"bad deleted file", sector(4, false, true, true), SectorKind::Bad, Qt::black,
         QColor(255, 0, 0)},
        {"free", sector(-1, false, false, false), SectorKind::Free, Qt::white, Qt::black},
        {"descriptor", sector(-2, false, false, false), SectorKind::System, QColor(255, 0, 0),
         Qt::black},
        {"deleted", sector(1, false, false, true), SectorKind::Deleted, QColor(128, 128, 128),
         Qt::black},
        {"live", sector(1, false, false, false), SectorKind::Used, QColor(0, 128, 0), Qt::black},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kindOf(c.s), c.kind);
        EXPECT_EQ(styleOf(c.kind).fill, c.fill);
        EXPECT_EQ(styleOf(c.kind).label, c.label);
    }
    EXPECT_EQ(styleOf(SectorKind::Selected).fill, QColor(0, 0, 255));
    EXPECT_EQ(styleOf(SectorKind::Selected).label, QColor(255, 255, 255));
    EXPECT_EQ(legendCaption(SectorKind::Deleted), QStringLiteral("Used by deleted file"));
    EXPECT_EQ(legendCaption(SectorKind::System), QStringLiteral("System sector"));
}

// The thumbnail's miniature map (drawn without QtGui) uses the window's
// colours: both tables hold the colours of the map's legend, so one may not
// drift from the other.
TEST(CellPainter, ThumbnailColoursAreTheMapColours)
{
    const std::pair<SectorUse, QColor> colours[] = {
        {SectorUse::Directory, QColor(255, 255, 0)}, {SectorUse::Bad, QColor(0, 0, 0)},
        {SectorUse::Free, QColor(255, 255, 255)},    {SectorUse::System, QColor(255, 0, 0)},
        {SectorUse::Deleted, QColor(128, 128, 128)}, {SectorUse::Used, QColor(0, 128, 0)},
    };
    ASSERT_EQ(int(std::size(colours)), SectorUseCount);
    for (const auto& [use, colour] : colours) {
        EXPECT_EQ(QColor::fromRgba(useColour(use)), colour) << int(use);
        EXPECT_EQ(styleOf(SectorKind(use)).fill, colour) << int(use);
    }
    EXPECT_EQ(QColor::fromRgba(badMarkColour()), QColor(255, 0, 0));
    EXPECT_EQ(styleOf(SectorKind::Bad).label, QColor(255, 0, 0));
}
