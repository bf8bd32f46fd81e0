// SPDX-License-Identifier: MIT
#include "appfixture.h"
#include "mapview/mapgeometry.h"

#include <QWheelEvent>

#include "quillvane.h"

namespace {

class InspectionTest : public AppTest
{
  protected:
    TfmDiskMap& open()
    {
        ImageBuilder b(22);
        auto add = [&](const char* name, int sectors, int track, int sector, bool deleted = false) {
            EntrySpec e;
            e.name = name;
            e.sectors = uint8_t(sectors);
            e.firstTrack = uint8_t(track);
            e.firstSector = uint8_t(sector);
            e.deleted = deleted;
            b.add(e);
        };
        add("ZERO", 0, 5, 0);        // 0
        add("THREE", 3, 1, 14);      // 1: 010E 010F 0200
        add("EIGHT", 8, 3, 0);       // 2
        add("NINE", 9, 4, 0);        // 3
        add("SIXTEEN", 16, 10, 0);   // 4: map row 10
        add("DAMAGED", 10, 159, 10); // 5: runs past the end of the table
        add("FAR", 5, 200, 0);       // 6: wholly past the end
        add("OLD", 2, 6, 0, true);   // 7: deleted
        add("  SP  ", 1, 7, 0);      // 8: blanks around the name
        TfmDiskMap& w = makeWindow({b.write(dir, "inspect.trd")});
        EXPECT_TRUE(errors.isEmpty());
        return w;
    }

    QPoint cellCentre(int index) const
    {
        return QPoint(32 * (index % 16) + 15, 16 * (index / 16) + 7);
    }

    // Scrolls so that `index` is in view and clicks its cell.
    void clickSector(int index, bool twice = false)
    {
        control<QScrollArea>(*window, "SBoxMap")
            ->ensureVisible(176 + 32 * (index % 16), 16 * (index / 16), 0, 20);
        const QPoint p = cellCentre(index);
        if (twice)
            QTest::mouseDClick(control<MapImage>(*window, "ImgMap"), Qt::LeftButton, {}, p);
        else
            QTest::mouseClick(control<MapImage>(*window, "ImgMap"), Qt::LeftButton, {}, p);
    }
    // Chooses a file the way a user does: a click on its line in the list.
    void chooseFile(int index)
    {
        auto* list = control<QListWidget>(*window, "LBFiles");
        list->scrollToItem(list->item(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(index)).center());
        ASSERT_EQ(window->fileIndex(), index);
    }

    int scroll() const
    {
        return control<QScrollArea>(*window, "SBoxMap")->verticalScrollBar()->value();
    }
    QStringList sectorPane() const
    {
        return {control<QLabel>(*window, "LbTrkNum")->text(),
                control<QLabel>(*window, "LbSecNum")->text(),
                control<QLabel>(*window, "LbSize")->text(),
                control<QLabel>(*window, "LbFile")->text()};
    }
    QColor fillOnScreen(int index) const
    {
        return control<MapImage>(*window, "ImgMap")
            ->map()
            .toImage(Qt::magenta, index / 16, 1)
            .pixelColor(32 * (index % 16) + 1, 13);
    }
    std::vector<int32_t> range(int from, int count) const
    {
        std::vector<int32_t> v;
        for (int i = 0; i < count; ++i)
            v.push_back(from + i);
        return v;
    }
    void wheel(QWidget* target, int delta)
    {
        const QPointF at(5, 5);
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &e);
        EXPECT_TRUE(e.isAccepted());
    }
};

const QString kBytes256 = QStringLiteral("256 bytes");

} // namespace

TEST_F(InspectionTest, FilePaneAndMemo)
{
    TfmDiskMap& w = open();
    struct Case {
        int index;
        const char* name;
        const char* size;
        const char* count;
        const char* memo;
    };
    const Case cases[] = {
        {1, "THREE   .C", "768 bytes", "3", "010E 010F 0200"},
        {2, "EIGHT   .C", "2048 bytes", "8", "0300 0301 0302 0303 0304 0305 0306 0307"},
        {3, "NINE    .C", "2304 bytes", "9", "0400 0401 0402 0403 0404 0405 0406 0407\n0408"},
        {4, "SIXTEEN .C", "4096 bytes", "16",
         "0A00 0A01 0A02 0A03 0A04 0A05 0A06 0A07\n0A08 0A09 0A0A 0A0B 0A0C 0A0D 0A0E 0A0F"},
        {0, "ZERO    .C", "0 bytes", "0", ""},
        // All labels, also those past the table (track A0 wraps nothing: 16-bit labels).
        {5, "DAMAGED .C", "2560 bytes", "10", "9F0A 9F0B 9F0C 9F0D 9F0E 9F0F A000 A001\nA002 A003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chooseFile(c.index);
        EXPECT_EQ(control<QLabel>(w, "LbFileName")->text(), QLatin1String(c.name));
        EXPECT_EQ(control<QLabel>(w, "LbFileSize")->text(), QLatin1String(c.size));
        EXPECT_EQ(control<QLabel>(w, "LbSectors")->text(), QLatin1String(c.count));
        EXPECT_EQ(control<QPlainTextEdit>(w, "MemoSectors")->toPlainText(), QLatin1String(c.memo));
    }
}

TEST_F(InspectionTest, ChoosingAFileHighlightsAndScrolls)
{
    TfmDiskMap& w = open();
    chooseFile(4); // row 10
    EXPECT_EQ(w.selection(), range(160, 16));
    EXPECT_EQ(scroll(), 144);
    EXPECT_EQ(fillOnScreen(160), QColor(0, 0, 255));
    EXPECT_EQ(fillOnScreen(175), QColor(0, 0, 255));
    EXPECT_EQ(sectorPane(), (QStringList{"0A", "00", kBytes256, "SIXTEEN.C"}));

    chooseFile(1); // rows 1 and 2: first row 1 gives position 0
    EXPECT_EQ(w.selection(), range(30, 3));
    EXPECT_EQ(scroll(), 0);
    EXPECT_EQ(fillOnScreen(160), QColor(0, 128, 0)); // the old highlight is gone
    EXPECT_EQ(sectorPane(), (QStringList{"01", "0E", kBytes256, "THREE.C"}));

    // No sectors: highlight removed, no scroll, sector pane unchanged.
    control<QScrollArea>(w, "SBoxMap")->verticalScrollBar()->setValue(64);
    chooseFile(0);
    EXPECT_TRUE(w.selection().empty());
    EXPECT_EQ(fillOnScreen(30), QColor(0, 128, 0));
    EXPECT_EQ(scroll(), 64);
    EXPECT_EQ(sectorPane(), (QStringList{"01", "0E", kBytes256, "THREE.C"}));

    // Past the end of the table: only the sectors inside are highlighted; the
    // first one is inside, so the view scrolls as far as it can.
    chooseFile(5);
    EXPECT_EQ(w.selection(), range(2554, 6));
    EXPECT_EQ(scroll(), control<QScrollArea>(w, "SBoxMap")->verticalScrollBar()->maximum());
    EXPECT_EQ(sectorPane(), (QStringList{"9F", "0A", kBytes256, "DAMAGED.C"}));

    // Wholly past the end: nothing highlighted, no scroll, pane unchanged.
    control<QScrollArea>(w, "SBoxMap")->verticalScrollBar()->setValue(32);
    chooseFile(6);
    EXPECT_TRUE(w.selection().empty());
    EXPECT_EQ(scroll(), 32);
    EXPECT_EQ(sectorPane(), (QStringList{"9F", "0A", kBytes256, "DAMAGED.C"}));
    EXPECT_EQ(control<QLabel>(w, "LbSectors")->text(), QStringLiteral("5"));

    // Names are trimmed of blanks in the sector pane.
    chooseFile(8);
    EXPECT_EQ(control<QLabel>(w, "LbFile")->text(), QStringLiteral("SP.C"));
}

TEST_F(InspectionTest, KeyboardNavigationRunsForEveryEntry)
{
    TfmDiskMap& w = open();
    control<QListWidget>(w, "LBFiles")->setFocus();
    w.setFileIndex(2);
    control<QScrollArea>(w, "SBoxMap")->verticalScrollBar()->setValue(0);
    QTest::keyClick(control<QListWidget>(w, "LBFiles"), Qt::Key_Down); // NINE, row 4
    EXPECT_EQ(w.fileIndex(), 3);
    EXPECT_EQ(scroll(), 48);
    QTest::keyClick(control<QListWidget>(w, "LBFiles"), Qt::Key_Down); // SIXTEEN, row 10
    EXPECT_EQ(w.fileIndex(), 4);
    EXPECT_EQ(scroll(), 144);
    EXPECT_EQ(w.selection(), range(160, 16));
}

TEST_F(InspectionTest, ClickingSectors)
{
    TfmDiskMap& w = open();

    clickSector(31); // a sector of THREE
    EXPECT_EQ(w.selection(), (std::vector<int32_t>{31}));
    EXPECT_EQ(fillOnScreen(31), QColor(0, 0, 255));
    EXPECT_EQ(sectorPane(), (QStringList{"01", "0F", kBytes256, "THREE.C"}));

    clickSector(8); // the descriptor: its whole index, and no stale sector number
    EXPECT_EQ(w.selection(), (std::vector<int32_t>{8}));
    EXPECT_EQ(fillOnScreen(31), QColor(0, 128, 0));
    EXPECT_EQ(sectorPane(), (QStringList{"0008", "", kBytes256, "<System sector>"}));

    clickSector(3); // an unclaimed catalogue sector
    EXPECT_EQ(sectorPane(), (QStringList{"0003", "", kBytes256, "<Directory sector>"}));

    clickSector(180); // free, logical track 11 sector 4
    EXPECT_EQ(control<QLabel>(w, "LbTrkNum")->text(), QStringLiteral("00B4"));
    EXPECT_EQ(control<QLabel>(w, "LbFile")->text(), QStringLiteral("<Empty sector>"));

    clickSector(96); // deleted file's sector
    EXPECT_EQ(sectorPane(), (QStringList{"06", "00", kBytes256, "?LD.C"}));

    // A click left of the map (no click on the map itself lands there): no sector.
    w.ImgMapClick(QPoint(-20, 40));
    EXPECT_TRUE(w.selection().empty());
    EXPECT_EQ(fillOnScreen(96), QColor(128, 128, 128));
    EXPECT_EQ(sectorPane(), (QStringList{"-", "", kBytes256, "<Not used disk space>"}));
}

TEST_F(InspectionTest, PointAboveTheMapGivesMinusTwo)
{
    TfmDiskMap& w = open();
    EXPECT_EQ(w.GetSectorByCoords(QPoint(40, -20)), PointAboveMap);
    EXPECT_EQ(w.GetSectorByCoords(QPoint(40, -5)), 1);
    w.ImgMapClick(QPoint(40, -5));
    EXPECT_EQ(w.selection(), (std::vector<int32_t>{1}));
    w.ImgMapClick(QPoint(40, -20));
    EXPECT_TRUE(w.selection().empty());
    EXPECT_EQ(sectorPane(), (QStringList{"-", "", kBytes256, "<System sector>"}));
}

TEST_F(InspectionTest, DoubleClickChoosesTheOwner)
{
    TfmDiskMap& w = open();
    control<QScrollArea>(w, "SBoxMap")->verticalScrollBar()->setValue(0);
    // Not selected before: chosen, all sectors highlighted, the pane shows
    // the first sector, and the map does not scroll.
    clickSector(51, true); // a sector of EIGHT (0303)
    EXPECT_EQ(w.fileIndex(), 2);
    EXPECT_EQ(w.selection(), range(48, 8));
    EXPECT_EQ(sectorPane(), (QStringList{"03", "00", kBytes256, "EIGHT.C"}));
    EXPECT_EQ(scroll(), 0);
    EXPECT_FALSE(w.syncingFromMap());

    // Already selected: chosen afresh, the same result.
    clickSector(52, true);
    EXPECT_EQ(w.fileIndex(), 2);
    EXPECT_EQ(w.selection(), range(48, 8));
    EXPECT_EQ(control<QLabel>(w, "LbSecNum")->text(), QStringLiteral("00"));

    // A deleted file's sector chooses the deleted entry.
    clickSector(97, true);
    EXPECT_EQ(w.fileIndex(), 7);
    EXPECT_EQ(w.selection(), range(96, 2));

    // A free sector behaves as a click.
    clickSector(200, true);
    EXPECT_EQ(w.fileIndex(), 7);
    EXPECT_EQ(w.selection(), (std::vector<int32_t>{200}));
    EXPECT_EQ(control<QLabel>(w, "LbFile")->text(), QStringLiteral("<Empty sector>"));
}

TEST_F(InspectionTest, DoubleClickEventOrder)
{
    // Press and release make a click; the second press makes the double
    // click; its release does nothing more. Each carries its own point.
    TfmDiskMap& w = open();
    auto* map = control<MapImage>(w, "ImgMap");
    QList<QPoint> clicks, doubles;
    QObject::connect(map, &MapImage::clicked, [&](const QPoint& at) { clicks << at; });
    QObject::connect(map, &MapImage::doubleClicked, [&](const QPoint& at) { doubles << at; });
    const QPoint p = cellCentre(35);
    QTest::mousePress(map, Qt::LeftButton, {}, p);
    EXPECT_EQ(clicks.size() + doubles.size(), 0);
    QTest::mouseRelease(map, Qt::LeftButton, {}, p);
    EXPECT_EQ(clicks, QList<QPoint>{p});
    const QPoint q = p + QPoint(1, 2);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, q, map->mapToGlobal(q), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(map, &dbl);
    EXPECT_EQ(doubles, QList<QPoint>{q});
    QTest::mouseRelease(map, Qt::LeftButton, {}, q);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(doubles.size(), 1);
}

TEST_F(InspectionTest, WheelScrollsByRows)
{
    TfmDiskMap& w = open();
    QScrollBar* bar = control<QScrollArea>(w, "SBoxMap")->verticalScrollBar();
    struct Step {
        int delta, expected;
    };
    bar->setValue(160);
    const Step steps[] = {
        {120, 144},  {-240, 176}, {60, 176}, {-119, 176}, // less than a notch: nothing
        {-120, 192},                                      // a full notch after a fraction
        {60, 192},   {60, 176},                           // two halves make a notch
    };
    for (const Step& s : steps) {
        wheel(control<MapImage>(w, "ImgMap"), s.delta);
        EXPECT_EQ(bar->value(), s.expected) << s.delta;
    }
    // Every control of the map area scrolls; the view is clamped.
    wheel(control<PictureImage>(w, "ImgLegend"), 120 * 50);
    EXPECT_EQ(bar->value(), 0);
    wheel(control<OffsetImage>(w, "ImgOffset"), -240);
    EXPECT_EQ(bar->value(), 32);
    wheel(control<QScrollArea>(w, "SBoxMap")->viewport(), -120 * 1000);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(bar->maximum(), 2560 - control<QScrollArea>(w, "SBoxMap")->viewport()->height());
}

TEST_F(InspectionTest, EveryValueStaysBesideItsCaption)
{
    TfmDiskMap& w = open();
    auto lineOf = [&](const char* label) { return control<QLabel>(w, label)->y(); };
    auto expectAligned = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(lineOf("LbTrkNum"), lineOf("Label8"));
        EXPECT_EQ(lineOf("LbSecNum"), lineOf("Label11"));
        EXPECT_EQ(lineOf("LbSize"), lineOf("Label10"));
    };
    expectAligned("after opening, all empty");
    clickSector(1 * 16 + 14); // a file's sector: every value present
    expectAligned("a file's sector");
    EXPECT_FALSE(control<QLabel>(w, "LbSecNum")->text().isEmpty());
    w.OpenImage(dir.filePath("inspect.trd")); // empties the pane again
    clickSector(100);                         // a free sector: the sector value stays empty
    ASSERT_EQ(sectorPane()[2], QStringLiteral("256 bytes"));
    ASSERT_TRUE(sectorPane()[1].isEmpty());
    expectAligned("a free sector");
}

TEST_F(InspectionTest, WheelOverTheScrollBarMovesOneRowANotch)
{
    TfmDiskMap& w = open();
    QScrollBar* bar = control<QScrollArea>(w, "SBoxMap")->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    bar->setValue(160);
    wheel(bar, -120);
    EXPECT_EQ(scroll(), 176);
    wheel(bar, 240);
    EXPECT_EQ(scroll(), 144);
}
