// SPDX-License-Identifier: MIT
// "Disk surface" as the track window opens it: by its shortcut and from
// the context menus of its tables; the rows toggle remembered; a click on a
// sector choosing it in the track window's tables; hovering saying what
// TR-DOS makes of it.
#include "app/surfacewindow.h"
#include "app/trackwindow.h"
#include "appfixture.h"
#include "image/formats/trdosview.h"

#include <QAction>
#include <QCheckBox>
#include <QTableView>

#include "quillvane.h"

namespace {

constexpr int Cylinders = 80;
constexpr int Heads = 2;

// Every track as TR-DOS formats it, but side 1 of cylinder 10 holds five
// sectors of 1024 bytes numbered 65 to 69.
std::shared_ptr<PhysicalDisk> surfaceDisk(const QByteArray& logical)
{
    auto disk = std::make_shared<PhysicalDisk>(PhysicalDisk::explicitTracks(Cylinders, Heads));
    for (int c = 0; c < Cylinders; ++c)
        for (int h = 0; h < Heads; ++h) {
            std::vector<PhysicalSector> track;
            if (c == 10 && h == 1) {
                for (int r = 65; r <= 69; ++r)
                    track.push_back({{uint8_t(c), 1, uint8_t(r), 3}, 0, QByteArray(1024, 'P')});
            } else {
                for (int r = 1; r <= 16; ++r) {
                    const int index = (c * Heads + h) * 16 + r - 1;
                    track.push_back(
                        {{uint8_t(c), 0, uint8_t(r), 1}, 0, logical.mid(index * 256, 256)});
                }
            }
            EXPECT_TRUE(disk->setTrack(c, h, std::move(track)));
        }
    return disk;
}

class SurfaceWindowTest : public AppTest
{
  protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The choice of rings or rows lasts for the process: every test
        // starts from rings.
        SurfaceWindow first;
        auto* rows = control<QCheckBox>(first, "surfaceRows");
        if (rows->isChecked())
            rows->click();
    }

    TrackWindow* openTracks()
    {
        const QByteArray logical = ImageBuilder(22).title("SURFACE").finishDescriptor().bytes();
        const QString path = writeFile(dir, QStringLiteral("s.trd"), logical);
        DiskImage disk;
        EXPECT_TRUE(trdosViewOf(surfaceDisk(logical), ImageFormat::Trd, disk).ok());
        TfmDiskMap& w = makeWindow();
        w.openDiskImage(path, std::move(disk));
        TrackWindow* tracks = w.showTracks();
        EXPECT_NE(tracks, nullptr);
        if (tracks) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(tracks));
        }
        return tracks;
    }

    static SurfaceWindow* surfaceOf(TrackWindow& tracks)
    {
        auto* surface = tracks.findChild<SurfaceWindow*>();
        if (!surface) {
            ADD_FAILURE() << "no surface window";
            throw MissingControl("surfaceWindow");
        }
        EXPECT_TRUE(QTest::qWaitForWindowExposed(surface));
        return surface;
    }

    static QAction* surfaceAction(const QWidget& table)
    {
        for (QAction* a : table.actions())
            if (a->text() == QLatin1String("Disk surface"))
                return a;
        ADD_FAILURE() << "no Disk surface in the context menu of "
                      << qPrintable(table.objectName());
        throw MissingControl("Disk surface");
    }

    // A point of the view that shows this sector (-1: between sectors).
    static QPoint pointOf(const SurfaceView& view, int cylinder, int head, int sector)
    {
        const SurfaceHit wanted{cylinder, head, sector};
        for (int y = 0; y < view.height(); ++y)
            for (int x = 0; x < view.width(); ++x)
                if (view.hitAt({x, y}) == wanted)
                    return {x, y};
        ADD_FAILURE() << "no point shows cylinder " << cylinder << " head " << head << " sector "
                      << sector;
        throw MissingControl("surface point");
    }
};

} // namespace

TEST_F(SurfaceWindowTest, OpensByItsShortcutAndFromTheTablesContextMenus)
{
    TrackWindow* tracks = openTracks();
    ASSERT_NE(tracks, nullptr);
    EXPECT_EQ(tracks->findChild<SurfaceWindow*>(), nullptr);
    QTest::keyClick(tracks, Qt::Key_D, Qt::ControlModifier);
    SurfaceWindow* surface = surfaceOf(*tracks);
    EXPECT_TRUE(surface->isVisible());
    EXPECT_EQ(surface->objectName(), QStringLiteral("surfaceWindow"));
    EXPECT_EQ(surface->windowTitle(), QStringLiteral("Disk surface — s.trd"));
    EXPECT_TRUE(surface->isWindow());
    control<QWidget>(*surface, "surfaceLegend");
    surface->close();

    for (const char* name : {"trackList", "sectorTable"}) {
        SCOPED_TRACE(name);
        auto* table = control<QTableView>(*tracks, name);
        EXPECT_EQ(table->contextMenuPolicy(), Qt::ActionsContextMenu);
        QAction* action = surfaceAction(*table);
        EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
        action->trigger();
        EXPECT_TRUE(surface->isVisible());
        EXPECT_EQ(tracks->findChildren<SurfaceWindow*>().size(), 1);
        surface->close();
        EXPECT_FALSE(surface->isVisible());
    }
}

TEST_F(SurfaceWindowTest, TheRowsToggleIsRemembered)
{
    TrackWindow* tracks = openTracks();
    ASSERT_NE(tracks, nullptr);
    SurfaceWindow* surface = tracks->showSurface();
    auto* rows = control<QCheckBox>(*surface, "surfaceRows");
    auto* view = control<SurfaceView>(*surface, "surfaceView");
    EXPECT_FALSE(rows->isChecked());
    EXPECT_EQ(view->shape(), SurfaceShape::Rings);
    EXPECT_EQ(view->geometry().shape(), SurfaceShape::Rings);

    rows->click();
    EXPECT_EQ(view->shape(), SurfaceShape::Rows);
    EXPECT_EQ(view->geometry().shape(), SurfaceShape::Rows);

    // A window made anew starts as the last one was left.
    SurfaceWindow again;
    EXPECT_TRUE(control<QCheckBox>(again, "surfaceRows")->isChecked());
    EXPECT_EQ(control<SurfaceView>(again, "surfaceView")->shape(), SurfaceShape::Rows);

    rows->click();
    EXPECT_EQ(view->shape(), SurfaceShape::Rings);
    SurfaceWindow third;
    EXPECT_FALSE(control<QCheckBox>(third, "surfaceRows")->isChecked());
}

// Cylinder 10 side 1 is row 21 of the track window; its third sector, R
// 67, is numbered outside 1..16.
TEST_F(SurfaceWindowTest, AClickChoosesTheSectorInTheTrackWindowsTables)
{
    TrackWindow* tracks = openTracks();
    ASSERT_NE(tracks, nullptr);
    SurfaceWindow* surface = tracks->showSurface();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(surface));
    auto* view = control<SurfaceView>(*surface, "surfaceView");
    auto* trackList = control<QTableView>(*tracks, "trackList");
    auto* sectorTable = control<QTableView>(*tracks, "sectorTable");
    for (const bool asRows : {false, true}) {
        SCOPED_TRACE(asRows ? "rows" : "rings");
        control<QCheckBox>(*surface, "surfaceRows")->setChecked(asRows);
        tracks->chooseTrack(0);
        ASSERT_EQ(trackList->currentIndex().row(), 0);

        QTest::mouseClick(view, Qt::LeftButton, {}, pointOf(*view, 10, 1, 2));
        EXPECT_EQ(tracks->currentTrack(), 21);
        EXPECT_EQ(tracks->currentSector(), 2);
        EXPECT_EQ(trackList->currentIndex().row(), 21);
        EXPECT_EQ(sectorTable->currentIndex().row(), 2);
        // What is chosen there is outlined here.
        EXPECT_EQ(view->chosen(), (SurfaceHit{10, 1, 2}));

        // Between sectors: the track alone, its first sector chosen.
        QTest::mouseClick(view, Qt::LeftButton, {}, pointOf(*view, 5, 0, -1));
        EXPECT_EQ(tracks->currentTrack(), 10);
        EXPECT_EQ(trackList->currentIndex().row(), 10);
        EXPECT_EQ(tracks->currentSector(), 0);

        EXPECT_EQ(view->chosen(), (SurfaceHit{5, 0, 0}));

        // Off every track: nothing changes.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(0, 0));
        EXPECT_EQ(tracks->currentTrack(), 10);

        // Chosen in the track window's tables: outlined here.
        trackList->setCurrentIndex(trackList->model()->index(7, 0));
        EXPECT_EQ(view->chosen(), (SurfaceHit{3, 1, 0}));
        sectorTable->setCurrentIndex(sectorTable->model()->index(4, 0));
        EXPECT_EQ(view->chosen(), (SurfaceHit{3, 1, 4}));
    }
}

TEST_F(SurfaceWindowTest, HoveringSaysTheTrackSectorAndItsState)
{
    TrackWindow* tracks = openTracks();
    ASSERT_NE(tracks, nullptr);
    SurfaceWindow* surface = tracks->showSurface();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(surface));
    auto* view = control<SurfaceView>(*surface, "surfaceView");
    auto* hover = control<QLabel>(*surface, "surfaceHover");
    struct Case {
        int cylinder, head, sector;
        const char* text;
    };
    const Case cases[] = {
        {10, 1, 2, "Cyl 10 Head 1, sector 3 of 5: R 67, 1024 bytes: numbered outside 1–16"},
        {0, 0, 0, "Cyl 0 Head 0, sector 1 of 16: R 1, 256 bytes: readable"},
        {3, 1, -1, "Cyl 3 Head 1: between sectors"},
        {10, 1, -1,
         "Cyl 10 Head 1: between sectors (5 × 1024-byte sectors, numbered outside 1–16)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QPoint at = pointOf(*view, c.cylinder, c.head, c.sector);
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
        EXPECT_EQ(hover->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(view->toolTip(), QString::fromUtf8(c.text));
    }
}

// A disk of more cylinders than a picture shows says so; one that fits
// says nothing.
TEST_F(SurfaceWindowTest, SaysWhenNotEveryCylinderIsDrawn)
{
    SurfaceWindow surface;
    auto* note = control<QLabel>(surface, "surfaceNote");
    surface.showDisk(QStringLiteral("big.trd"),
                     std::make_shared<const PhysicalDisk>(
                         PhysicalDisk::ideal(QByteArray(300 * 2 * 4096, 'b'), 300, 2)));
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text(), QStringLiteral("Only the first 256 of 300 cylinders are drawn."));
    EXPECT_EQ(control<SurfaceView>(surface, "surfaceView")->geometry().cylinders(), 256);
    surface.showDisk(QStringLiteral("small.trd"),
                     std::make_shared<const PhysicalDisk>(
                         PhysicalDisk::ideal(QByteArray(80 * 2 * 4096, 's'), 80, 2)));
    EXPECT_TRUE(note->isHidden());
    EXPECT_EQ(control<SurfaceView>(surface, "surfaceView")->geometry().cylinders(), 80);
}
