// SPDX-License-Identifier: MIT
#include "appfixture.h"
#include "mapview/cellpainter.h"
#include "mapview/mapgeometry.h"
#include "mapview/mappainters.h"

#include <QMap>
#include <QPainter>

#include "quillvane.h"

using BuildMapTest = AppTest;

namespace {
const QColor kSilver(0xC0, 0xC0, 0xC0);

// A box drawn on its own, to compare with what the window drew.
QImage referenceBox(const QColor& fill, const QColor& label, int widthUnits, const QString& text,
                    const QColor& background)
{
    QImage img(16 * widthUnits, 16, QImage::Format_RGB32);
    img.fill(background);
    QPainter p(&img);
    p.setFont(mapFont());
    DrawBox(p, fill, Qt::black, label, 0, 0, widthUnits, text);
    return img;
}
} // namespace

TEST_F(BuildMapTest, FileListLines)
{
    EntrySpec a;
    a.name = std::string("A\x80"
                         "B",
                         3);
    a.ext = 'C';
    EntrySpec d;
    d.name = "DELETED";
    d.deleted = true;
    d.ext = '#';
    TfmDiskMap& w = makeWindow({ImageBuilder(22).add(a).add(d).write(dir, "l.trd")});
    ASSERT_EQ(control<QListWidget>(w, "LBFiles")->count(), 2);
    EXPECT_EQ(control<QListWidget>(w, "LBFiles")->item(0)->text(), QStringLiteral("A?B     .C"));
    EXPECT_EQ(control<QListWidget>(w, "LBFiles")->item(1)->text(), QStringLiteral("?ELETED .#"));
    EXPECT_EQ(w.fileIndex(), -1);

    TfmDiskMap& e = makeWindow({ImageBuilder(25, 4096).write(dir, "empty.trd")});
    EXPECT_EQ(control<QListWidget>(e, "LBFiles")->count(), 0);
}

TEST_F(BuildMapTest, BitmapSizesFollowTheGeometry)
{
    struct Case {
        uint8_t type;
        int64_t bytes;
        int rows;
    };
    const Case cases[] = {{25, -1, 40}, {22, -1, 160}, {22, 696320, 170}, {24, 4096, 80}};
    TfmDiskMap& w = makeWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        w.OpenImage(ImageBuilder(c.type, c.bytes).write(dir, "s.trd"));
        ASSERT_TRUE(errors.isEmpty());
        ASSERT_TRUE(w.headerBitmap().has_value());
        EXPECT_EQ(w.headerBitmap()->size(), QSize(687, 32));
        EXPECT_EQ(control<OffsetImage>(w, "ImgOffset")->geometry(), QRect(0, 0, 176, 16 * c.rows));
        EXPECT_EQ(control<MapImage>(w, "ImgMap")->geometry(), QRect(176, 0, 511, 16 * c.rows));
        EXPECT_EQ(w.mapBitmap().size(), QSize(511, 16 * c.rows));
        EXPECT_EQ(w.sectors().size(), size_t(16 * c.rows));
    }
}

TEST_F(BuildMapTest, HeaderRowsAndCaptions)
{
    TfmDiskMap& w = makeWindow({ImageBuilder(22).write(dir, "h.trd")});
    const QImage& header = *w.headerBitmap();
    const QColor background = w.palette().window().color();
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 16; ++i) {
            SCOPED_TRACE(row * 100 + i);
            // The real sector numbers run 01..10, the software ones 00..0F.
            const QString label = hexText(row == 0 ? i + 1 : i, 2);
            const QImage want = referenceBox(kSilver, Qt::black, 2, label, background);
            // The last box ends on the bitmap's last column: compare the box
            // itself, 31 x 15 pixels.
            const QImage got = header.copy(176 + 32 * i, 16 * row, 31, 15);
            ASSERT_EQ(got.convertToFormat(QImage::Format_RGB32), want.copy(0, 0, 31, 15));
        }
    }
    // Captions: ink only inside x 0..175 of their own row.
    const QColor ink = w.palette().windowText().color();
    for (int row = 0; row < 2; ++row) {
        int count = 0;
        for (int y = 16 * row; y < 16 * row + 16; ++y)
            for (int x = 0; x < 176; ++x)
                count += header.pixelColor(x, y) == ink;
        EXPECT_GT(count, 20) << row;
    }
    // " Software" starts one blank in, "     Real" five: the first ink of row
    // 0 lies further right than that of row 1.
    auto firstInk = [&](int row) {
        for (int x = 0; x < 176; ++x)
            for (int y = 16 * row; y < 16 * row + 16; ++y)
                if (header.pixelColor(x, y) == ink)
                    return x;
        return -1;
    };
    const int advance = QFontMetrics(mapFont()).horizontalAdvance(QLatin1Char(' '));
    EXPECT_GE(firstInk(0), 5 * advance);
    EXPECT_GE(firstInk(1), advance);
    EXPECT_LT(firstInk(1), 2 * advance);
}

TEST_F(BuildMapTest, LegendIsWholeWhateverTheWindowSize)
{
    TfmDiskMap& w = makeWindow();
    w.resize(400, 500); // narrower than the legend
    QCoreApplication::processEvents();
    w.OpenImage(ImageBuilder(22).write(dir, "g.trd"));
    const QImage& legend = control<PictureImage>(w, "ImgLegendText")->picture();
    ASSERT_GE(legend.width(), 703);
    ASSERT_GE(legend.height(), 31);
    const QColor bg = w.palette().window().color();
    struct Box {
        const char* caption;
        int col, row;
        QColor fill, label;
    };
    const Box boxes[] = {
        {"System sector", 0, 0, QColor(0xFF, 0, 0), QColor(0, 0, 0)},
        {"Directory Sector", 11, 0, QColor(0xFF, 0xFF, 0), QColor(0, 0, 0)},
        {"Used Sector", 22, 0, QColor(0, 0x80, 0), QColor(0, 0, 0)},
        {"Used by deleted file", 0, 1, QColor(0x80, 0x80, 0x80), QColor(0, 0, 0)},
        {"Unused Sector", 11, 1, QColor(0xFF, 0xFF, 0xFF), QColor(0, 0, 0)},
        {"Selected Sector", 22, 1, QColor(0, 0, 0xFF), QColor(0xFF, 0xFF, 0xFF)},
        {"Bad Sector", 33, 0, QColor(0, 0, 0), QColor(0xFF, 0, 0)},
    };
    for (const Box& b : boxes) {
        const QImage want = referenceBox(b.fill, b.label, 11, QString::fromLatin1(b.caption), bg);
        EXPECT_EQ(legend.copy(16 * b.col, 16 * b.row, 175, 15), want.copy(0, 0, 175, 15))
            << b.caption;
    }
    EXPECT_EQ(legend.pixelColor(33 * 16 + 174, 14), QColor(Qt::black)); // right end of "Bad Sector"
    EXPECT_EQ(legend.pixelColor(33 * 16 + 100, 20), bg);                // below it: nothing
}

TEST_F(BuildMapTest, MapShowsEveryKind)
{
    EntrySpec live;
    live.name = "LIVE";
    live.sectors = 4;
    live.firstTrack = 1;
    EntrySpec gone;
    gone.name = "GONE";
    gone.deleted = true;
    gone.sectors = 4;
    gone.firstTrack = 1;
    gone.firstSector = 2; // 18, 19 taken by LIVE; 20, 21 deleted-only
    const QString path = ImageBuilder(22).add(live).add(gone).write(dir, "k.trd");
    writeFile(dir, "k.bslist", "0003\n0008\n0101\n0105\n");
    TfmDiskMap& w = makeWindow({path});
    const QImage pixels = control<MapImage>(w, "ImgMap")->map().toImage(Qt::magenta);
    auto fillOf = [&](int i) { return pixels.pixelColor(32 * (i % 16) + 1, 16 * (i / 16) + 13); };
    EXPECT_EQ(fillOf(0), QColor(255, 255, 0));
    EXPECT_EQ(fillOf(3), QColor(255, 255, 0));
    EXPECT_EQ(fillOf(8), QColor(Qt::black));
    EXPECT_EQ(fillOf(9), QColor(Qt::white));
    EXPECT_EQ(fillOf(16), QColor(0, 128, 0));
    EXPECT_EQ(fillOf(17), QColor(Qt::black)); // bad live sector
    EXPECT_EQ(fillOf(19), QColor(0, 128, 0));
    EXPECT_EQ(fillOf(20), QColor(128, 128, 128));
    EXPECT_EQ(fillOf(21), QColor(Qt::black)); // bad deleted sector
    EXPECT_EQ(fillOf(22), QColor(Qt::white));
}

TEST_F(BuildMapTest, RealImagesShowEveryCellInItsKind)
{
    SKIP_WITHOUT_SHARED_IMAGES();
    TfmDiskMap& w = makeWindow();
    // Cells of each colour, from the images' README figures: directory
    // (yellow), system (red), used (green), deleted files' (gray), free.
    const auto counts = [](int used, int deleted, int free) {
        QMap<QRgb, int> c{{qRgb(0xFF, 0xFF, 0), 8},
                          {qRgb(0xFF, 0, 0), 1},
                          {qRgb(0, 0x80, 0), used},
                          {qRgb(0xFF, 0xFF, 0xFF), free}};
        if (deleted)
            c.insert(qRgb(0x80, 0x80, 0x80), deleted);
        return c;
    };
    const std::pair<const char*, QMap<QRgb, int>> images[] = {
        {"slideshow-256c.trd", counts(2315, 4, 232)},
        {"migrator.trd", counts(2043, 0, 508)},
        {"xnx-from-scl.trd", counts(889, 0, 1662)},
    };
    for (const auto& [name, want] : images) {
        SCOPED_TRACE(name);
        w.OpenImage(sharedImagePath(QLatin1String(name)));
        ASSERT_TRUE(errors.isEmpty());
        const QImage img = control<MapImage>(w, "ImgMap")->map().toImage(Qt::magenta);
        QMap<QRgb, int> cells;
        for (size_t i = 0; i < w.sectors().size(); ++i)
            ++cells[img.pixelColor(32 * int(i % 16) + 1, 16 * int(i / 16) + 13).rgb()];
        EXPECT_EQ(cells, want);
    }
}

TEST_F(BuildMapTest, MapIsTransparentOverTheScrollBox)
{
    TfmDiskMap& w = makeWindow({ImageBuilder(22).write(dir, "t.trd")});
    const QImage shot = control<QScrollArea>(w, "SBoxMap")->viewport()->grab().toImage();
    const QColor behind =
        control<QScrollArea>(w, "SBoxMap")->viewport()->palette().window().color();
    // The gap column right of cell 0 and the gap row below row 0.
    EXPECT_EQ(shot.pixelColor(176 + 31, 5), behind);
    EXPECT_EQ(shot.pixelColor(176 + 5, 15), behind);
    EXPECT_EQ(shot.pixelColor(176 + 1, 13), QColor(255, 255, 0));
    // Offset column text sits on the window colour.
    EXPECT_EQ(shot.pixelColor(175, 15), behind);
}
