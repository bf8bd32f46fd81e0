// SPDX-License-Identifier: MIT
// The collection window's wall of pictures: the toggle and its memory, the
// same results as the table, opening as the table does, the tooltip, the
// disks' own pictures, and none asked for once the window is closed or
// gone.
#include "collection/thumbnailcache.h"
#include "collectionfixture.h"
#include "content/thumbnail.h"
#include "image/formats/diskreader.h"
#include "wallfixture.h"

#include "app/wallpictures.h"
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>

#include <QThreadPool>
#include <QToolButton>

#include "quillvane.h"

namespace {

// A double click as the window system delivers one to the widget under
// the pointer.
void doubleClick(QWidget* widget, const QPoint& at)
{
    const QPointF local(at), global(widget->mapToGlobal(at));
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
}

class WallTest : public CollectionWindowTest
{
  protected:
    void TearDown() override
    {
        // The choice is the program's: leave the table for the next test.
        CollectionWindow().showWall(false);
        WallPictures::waitForAll(5000);
        CollectionWindowTest::TearDown();
    }

    // "image | found" of each of the wall's cells, sorted.
    static QStringList wallRows(const CollectionWindow& find)
    {
        QStringList out;
        const WallModel* model = find.wallModel();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r).data().toString() + " | " +
                       model->index(r).data(WallModel::FoundRole).toString();
        out.sort();
        return out;
    }
    // The same of the table: its file and the image's name.
    static QStringList tableRows(const CollectionWindow& find)
    {
        QStringList out;
        auto* list = control<QTreeWidget>(find, "collectionResults");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << QFileInfo(list->topLevelItem(i)->text(4)).fileName() + " | " +
                       list->topLevelItem(i)->text(0);
        out.sort();
        return out;
    }
};

} // namespace

TEST_F(WallTest, TheToggleSwitchesAndIsRememberedAcrossWindows)
{
    TfmDiskMap& w = makeWindow();
    CollectionWindow* find = bringUp(w);
    ASSERT_NE(find, nullptr);
    auto* toggle = control<QToolButton>(*find, "collectionWallToggle");
    auto* table = control<QTreeWidget>(*find, "collectionResults");
    auto* wall = control<CollectionWall>(*find, "collectionWall");
    // The table by default.
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(wall->isVisible());

    toggle->click();
    EXPECT_TRUE(find->wallShown());
    EXPECT_TRUE(wall->isVisible());
    EXPECT_FALSE(table->isVisible());
    {
        CollectionWindow other;
        other.show();
        EXPECT_TRUE(control<QToolButton>(other, "collectionWallToggle")->isChecked());
        EXPECT_TRUE(control<CollectionWall>(other, "collectionWall")->isVisible());
        EXPECT_FALSE(control<QTreeWidget>(other, "collectionResults")->isVisible());
        // Switched back there, it is the table for the windows after.
        control<QToolButton>(other, "collectionWallToggle")->click();
        EXPECT_TRUE(control<QTreeWidget>(other, "collectionResults")->isVisible());
    }
    CollectionWindow third;
    EXPECT_FALSE(third.wallShown());
    EXPECT_FALSE(control<QToolButton>(third, "collectionWallToggle")->isChecked());
    // The first window keeps what it shows until it is switched.
    EXPECT_TRUE(find->wallShown());
    toggle->click();
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(wall->isVisible());
}

TEST_F(WallTest, TheWallShowsTheTablesResultsAsOneTypes)
{
    TfmDiskMap& w = makeWindow();
    CollectionWindow* find = bringUp(w);
    ASSERT_NE(find, nullptr);
    find->setPictureProvider(providerOf(FakePictures::make(Qt::red)));
    find->showWall(true);
    auto* query = control<QLineEdit>(*find, "collectionQuery");
    EXPECT_TRUE(wallRows(*find).isEmpty());

    struct Step {
        const char* typed; // added to the query
        QStringList rows;
    };
    const Step steps[] = {
        {"eli", {"plain.trd | elite.C", "space.trd | elite.C"}},
        {"te.C", {"plain.trd | elite.C", "space.trd | elite.C"}},
        {"x", {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        const QString before = query->text();
        QTest::keyClicks(query, step.typed);
        EXPECT_EQ(query->text(), before + step.typed);
        // Searched once the keys pause, as the table is.
        EXPECT_TRUE(QTest::qWaitFor([&] { return wallRows(*find) == step.rows; }, 3000))
            << wallRows(*find).join(", ").toStdString();
        EXPECT_EQ(tableRows(*find), wallRows(*find));
    }
    // A disk found by its title shows the title under its name.
    query->setText(QStringLiteral("title:spa"));
    find->search();
    EXPECT_EQ(wallRows(*find), QStringList{"space.trd | SPACE"});
    EXPECT_EQ(tableRows(*find), QStringList{"space.trd | (the disk)"});
}

TEST_F(WallTest, DoubleClickAndEnterOpenWhatTheTableOpens)
{
    TfmDiskMap& w = makeWindow();
    CollectionWindow* find = bringUp(w);
    ASSERT_NE(find, nullptr);
    find->setPictureProvider(providerOf(FakePictures::make(Qt::red)));
    auto* query = control<QLineEdit>(*find, "collectionQuery");
    auto* table = control<QTreeWidget>(*find, "collectionResults");
    auto* wall = control<CollectionWall>(*find, "collectionWall");
    struct Opened {
        QString path, member;
        int file;
        bool operator==(const Opened& o) const
        {
            return path == o.path && member == o.member && file == o.file;
        }
    };
    const auto opened = [&] { return Opened{w.imagePath(), w.archiveMember(), w.fileIndex()}; };

    // The second "elite" by the table: down one row, Enter.
    query->setText(QStringLiteral("elite"));
    find->search();
    ASSERT_EQ(find->results().size(), 2);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Return);
    const Opened byTable = opened();
    EXPECT_EQ(byTable.file, 1);
    EXPECT_FALSE(byTable.path.isEmpty());

    // The wall: the same row, by the arrow to its right, Enter. The row
    // chosen in the table is carried over: back to the first, then right.
    find->showWall(true);
    EXPECT_EQ(wall->currentIndex().row(), 1);
    QTest::keyClick(wall, Qt::Key_Left);
    EXPECT_EQ(wall->currentIndex().row(), 0);
    QTest::keyClick(wall, Qt::Key_Right);
    EXPECT_EQ(wall->currentIndex().row(), 1);
    const auto openOther = [&] {
        w.OpenImage(dir.filePath("coll/plain.trd"));
        w.setFileIndex(0);
        ASSERT_FALSE(opened() == byTable);
    };
    openOther();
    QTest::keyClick(wall, Qt::Key_Return);
    EXPECT_TRUE(opened() == byTable);

    // A member of an archive by a double click on its cell, its file chosen.
    query->setText(QStringLiteral("boot"));
    find->search();
    ASSERT_EQ(find->wallModel()->rowCount(), 1);
    const QPoint cell = wall->visualRect(find->wallModel()->index(0)).center();
    doubleClick(wall->viewport(), cell);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(w.imagePath(), QFileInfo(dir.filePath("coll/sub/pack.zip")).absoluteFilePath());
    EXPECT_EQ(w.archiveMember(), QStringLiteral("games/space.trd"));
    EXPECT_EQ(w.fileIndex(), 0);

    // Enter in the query opens the wall's current cell; the chosen result
    // stays chosen through a new search that still finds it.
    query->setText(QStringLiteral("elite"));
    find->search();
    wall->setCurrentIndex(find->wallModel()->index(1));
    const FoundEntry second = find->results()[1];
    query->setText(QStringLiteral("elite.C"));
    find->search();
    ASSERT_EQ(find->results().size(), 2);
    const int row = wall->currentIndex().row();
    ASSERT_GE(row, 0);
    EXPECT_EQ(find->results()[row].imagePath, second.imagePath);
    EXPECT_EQ(find->results()[row].innerPath, second.innerPath);
    openOther();
    query->setFocus();
    QTest::keyClick(query, Qt::Key_Return);
    EXPECT_TRUE(opened() == byTable);
    // Down from the query goes to the wall.
    query->setFocus();
    QTest::keyClick(query, Qt::Key_Down);
    EXPECT_EQ(find->focusWidget(), wall);
}

TEST_F(WallTest, TheTooltipNamesTheImageItsArchiveAndTheVerdict)
{
    TfmDiskMap& w = makeWindow();
    CollectionWindow* find = bringUp(w);
    ASSERT_NE(find, nullptr);
    find->setPictureProvider(providerOf(FakePictures::make(Qt::red)));
    control<QLineEdit>(*find, "collectionQuery")->setText(QStringLiteral("elite"));
    find->search();
    const QString root = QDir(dir.filePath("coll")).absolutePath();
    QStringList tips;
    for (int r = 0; r < find->wallModel()->rowCount(); ++r)
        tips << find->wallModel()->index(r).data(Qt::ToolTipRole).toString();
    tips.sort();
    EXPECT_EQ(tips, (QStringList{"Image: " + root + "/plain.trd\nCheck: no problems found",
                                 "Image: games/space.trd\nArchive: " + root +
                                     "/sub/pack.zip\nCheck: no problems found"}));

    // What the collection records of each verdict, and where it records none.
    WallModel model;
    FoundEntry e = entries(1)[0];
    QString verdict;
    model.setVerdictLookup([&](const FoundEntry&) { return verdict; });
    struct Case {
        const char* verdict;
        const char* line;
    };
    const Case cases[] = {
        {"ok", "Check: no problems found"},
        {"problems", "Check: problems found (quillvane-cli check tells which)"},
        {"unreadable", "Check: unreadable as a disk"},
        {"", "Check: not recorded"},
    };
    for (const Case& c : cases) {
        verdict = QString::fromUtf8(c.verdict);
        EXPECT_EQ(model.toolTip(e), "Image: /wall/disk0.trd\n" + QString::fromUtf8(c.line));
    }
}

TEST_F(WallTest, TheDefaultPicturesAreTheDisksThumbnails)
{
    // The member's thumbnail kept by an index run: a plain blue picture the
    // disk itself would never give. The plain image has none kept.
    const QString pack = QDir(dir.filePath("coll/sub")).absoluteFilePath("pack.zip");
    const QString plain = QDir(dir.filePath("coll")).absoluteFilePath("plain.trd");
    {
        const ThumbnailCache writer(dir.filePath("cache/thumbnails"), db);
        Picture blue;
        blue.width = 128;
        blue.height = 96;
        blue.pixels.assign(size_t(128 * 96), 0xFF0000FFu);
        QString error;
        ASSERT_TRUE(writer.store(pack, QStringLiteral("games/space.trd"), 128, blue, &error))
            << error.toStdString();
    }
    TfmDiskMap& w = makeWindow();
    CollectionWindow* find = bringUp(w);
    ASSERT_NE(find, nullptr);
    find->showWall(true);
    control<QLineEdit>(*find, "collectionQuery")->setText(QStringLiteral("elite"));
    find->search();
    WallModel* model = find->wallModel();
    ASSERT_EQ(model->rowCount(), 2);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return model->index(0).data(Qt::DecorationRole).isValid() &&
                   model->index(1).data(Qt::DecorationRole).isValid();
        },
        5000));
    for (int r = 0; r < 2; ++r) {
        const QImage picture = model->index(r).data(Qt::DecorationRole).value<QImage>();
        ASSERT_FALSE(picture.isNull()) << r;
        const FoundEntry& e = find->results()[r];
        if (!e.innerPath.isEmpty()) {
            // The kept one.
            ASSERT_EQ(picture.size(), QSize(128, 96));
            EXPECT_EQ(picture.pixel(0, 0), 0xFF0000FFu);
            EXPECT_EQ(picture.pixel(127, 95), 0xFF0000FFu);
            continue;
        }
        // Drawn: the map's miniature of a disk without a loading screen, as
        // the disk's thumbnail is drawn.
        DiskImage disk;
        ASSERT_TRUE(
            parseDiskImage(diskOf("PLAIN", {"intro", "elite", "music"}), "d.trd", disk).ok());
        const Picture expected = diskThumbnail(disk, 128);
        ASSERT_EQ(picture.size(), QSize(expected.width, expected.height));
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x)
                ASSERT_EQ(picture.pixel(x, y),
                          expected.pixels[size_t(y) * size_t(expected.width) + size_t(x)])
                    << x << "," << y;
    }
    // What the wall drew is not kept: the viewer writes no file of its own
    // accord.
    const QByteArray uri = "file://" + QFile::encodeName(plain);
    const QString kept = dir.filePath("cache/thumbnails/normal/") +
                         QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex() + ".png";
    EXPECT_FALSE(QFileInfo::exists(kept)) << kept.toStdString();
    EXPECT_FALSE(ThumbnailCache(dir.filePath("cache/thumbnails"), db)
                     .lookup(plain, QString(), 128)
                     .has_value());
    // Nothing to draw of what cannot be read.
    EXPECT_TRUE(diskPicture(dir.filePath("none.trd"), QString(), 128).isNull());
    EXPECT_TRUE(diskPicture(dir.filePath("coll/sub/pack.zip"), "readme.txt", 128).isNull());
    EXPECT_TRUE(diskPicture(dir.filePath("coll/sub/pack.zip"), "none.trd", 128).isNull());
}

TEST_F(WallTest, NothingIsAskedOnceTheWindowIsClosed)
{
    TfmDiskMap& w = makeWindow();
    CollectionWindow* find = bringUp(w);
    ASSERT_NE(find, nullptr);
    auto fake = FakePictures::make(Qt::red);
    find->setPictureProvider(providerOf(fake));
    find->showWall(true);
    control<QLineEdit>(*find, "collectionQuery")->setText(QStringLiteral("elite"));
    find->search();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake->seen().size() == 2; }, 5000));
    find->close();
    control<QLineEdit>(*find, "collectionQuery")->setText(QStringLiteral("boot"));
    find->search();
    find->wallModel()->setPictureProvider(providerOf(fake)); // the pictures made are forgotten
    QTest::qWait(50);
    EXPECT_EQ(fake->seen().size(), 2);
    // Shown again, it asks again.
    find->bringUp();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fake->seen().size() == 3; }, 5000));
}

TEST_F(WallTest, AnAnswerAfterTheWindowIsGoneIsDropped)
{
    TfmDiskMap& w = makeWindow();
    CollectionWindow* find = bringUp(w);
    ASSERT_NE(find, nullptr);
    auto fake = FakePictures::make(Qt::red, true);
    find->setPictureProvider(providerOf(fake));
    find->showWall(true);
    control<QLineEdit>(*find, "collectionQuery")->setText(QStringLiteral("elite"));
    find->search();
    // Every call started is inside the provider, waiting.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const int running = find->wallModel()->pictures().running();
            return running > 0 && fake->seen().size() == running;
        },
        5000));
    const int asked = int(fake->seen().size());
    delete find;
    fake->open();
    EXPECT_TRUE(WallPictures::waitForAll(5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(fake->seen().size(), asked);
    // The main window makes a new one when asked.
    EXPECT_NE(w.findInCollection(), nullptr);
}

TEST_F(WallTest, ADiskWithoutAPictureIsTriedAgainWhenTheWindowIsBroughtUp)
{
    TfmDiskMap& w = makeWindow();
    CollectionWindow* find = bringUp(w);
    ASSERT_NE(find, nullptr);
    auto fake = FakePictures::make(QColor());
    find->setPictureProvider(providerOf(fake));
    find->showWall(true);
    control<QLineEdit>(*find, "collectionQuery")->setText(QStringLiteral("boot"));
    find->search();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fake->seen().size() == 1 && find->wallModel()->pictures().idle(); }, 5000));
    find->search();
    QTest::qWait(50);
    EXPECT_EQ(fake->seen().size(), 1);
    // The index may have been made anew since: another try.
    find->bringUp();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fake->seen().size() == 2; }, 5000));
}

// The table lists the first 500 results; the wall, which draws only the
// cells in view, shows all that a large collection finds, and going back
// to the table cuts them again.
TEST_F(WallTest, TheWallShowsMoreResultsThanTheTablesFirstFiveHundred)
{
    ImageBuilder b(22);
    b.title("MANY");
    for (int i = 0; i < 128; ++i) {
        EntrySpec e;
        const std::string name = "many" + std::to_string(1000 + i).substr(1);
        e.name = name.c_str();
        e.sectors = 1;
        e.length = 256;
        e.firstTrack = uint8_t(1 + i / 16);
        e.firstSector = uint8_t(i % 16);
        b.add(e);
    }
    const QByteArray many = b.finishDescriptor().bytes();
    for (int copy = 0; copy < 5; ++copy)
        ASSERT_TRUE(saveBytes(dir.filePath(QStringLiteral("coll/many%1.trd").arg(copy)), many));
    {
        Collection collection;
        QString error;
        ASSERT_TRUE(collection.open(db, Collection::Mode::ReadWrite, &error));
        Indexer(collection).run({dir.filePath("coll")});
    }
    TfmDiskMap& w = makeWindow();
    CollectionWindow* find = bringUp(w);
    ASSERT_NE(find, nullptr);
    find->setPictureProvider(providerOf(FakePictures::make(Qt::red)));
    auto* list = control<QTreeWidget>(*find, "collectionResults");
    auto* status = control<QLabel>(*find, "collectionStatus");
    control<QLineEdit>(*find, "collectionQuery")->setText(QStringLiteral("many"));
    find->search();
    EXPECT_EQ(list->topLevelItemCount(), 500);
    EXPECT_EQ(status->text(),
              QStringLiteral("The first 500 results; say more to narrow the search."));

    find->showWall(true);
    EXPECT_EQ(find->wallModel()->rowCount(), 640);
    EXPECT_EQ(status->text(), QStringLiteral("640 results. Enter or a double click opens one."));

    find->showWall(false);
    EXPECT_EQ(list->topLevelItemCount(), 500);
    EXPECT_EQ(find->wallModel()->rowCount(), 500);
    EXPECT_EQ(status->text(),
              QStringLiteral("The first 500 results; say more to narrow the search."));
}
