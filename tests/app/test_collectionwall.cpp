// SPDX-License-Identifier: MIT
// The collection window's wall of pictures: the toggle and its memory, the
// same results as the table, opening as the table does, the tooltip, the
// model's rows, and the pictures made only for what is in view, in the
// background, never asked for once the window is gone.
#include "app/collectionwall.h"
#include "app/wallmodel.h"
#include "collectionfixture.h"
#include "content/thumbnail.h"
#include "image/formats/diskreader.h"
#include "modelchecks.h"

#include <QLineEdit>
#include <QMutex>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>
#include <QToolButton>

#include <memory>

#include "quillvane.h"

namespace {

// A provider that counts what it is asked, answers `answer` (null: no
// picture), and, while gated, waits for the test to open the gate.
struct FakePictures {
    QMutex mutex;
    QStringList asked; // "path" or "path!member"
    QImage answer;
    bool gated = false;
    QSemaphore gate;

    static std::shared_ptr<FakePictures> make(const QColor& colour, bool gated = false)
    {
        auto fake = std::make_shared<FakePictures>();
        if (colour.isValid()) {
            fake->answer = QImage(128, 96, QImage::Format_RGB32);
            fake->answer.fill(colour);
        }
        fake->gated = gated;
        return fake;
    }
    QStringList seen()
    {
        QMutexLocker lock(&mutex);
        return asked;
    }
    void open() { gate.release(1000); }
};

PictureProvider providerOf(const std::shared_ptr<FakePictures>& fake)
{
    return [fake](const QString& path, const QString& member, int) {
        {
            QMutexLocker lock(&fake->mutex);
            fake->asked << (member.isEmpty() ? path : path + QLatin1Char('!') + member);
        }
        if (fake->gated)
            fake->gate.acquire();
        return fake->answer;
    };
}

// `n` results, one file on each of `n` disks /wall/disk<i>.trd.
QVector<FoundEntry> entries(int n)
{
    QVector<FoundEntry> out;
    for (int i = 0; i < n; ++i) {
        FoundEntry e;
        e.imagePath = QStringLiteral("/wall/disk%1.trd").arg(i);
        e.title = QStringLiteral("T%1").arg(i);
        e.fileName = QStringLiteral("f%1.C").arg(i);
        e.fileIndex = 0;
        out << e;
    }
    return out;
}

QRgb pixelAtPicture(CollectionWall& wall, int row)
{
    const QRect cell = wall.visualRect(wall.model()->index(row, 0));
    const QImage shot = wall.viewport()->grab().toImage();
    return shot.pixel(wall.wallDelegate()->pictureBox(cell).center());
}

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
        QThreadPool::globalInstance()->waitForDone(5000);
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

TEST(WallModel, RowsAsTheTesterWantsThem)
{
    WallModel model;
    model.setPictureProvider(providerOf(FakePictures::make(Qt::red)));
    EXPECT_TRUE(modelTesterComplaints(model, [&] {
                    model.setResults(entries(50));
                    model.setResults({});
                    model.setResults(entries(3));
                }).isEmpty());
    QVector<FoundEntry> rows = entries(3);
    rows[1].deleted = true;
    rows[2].fileName.clear(); // the disk itself, found by its title
    rows[2].fileIndex = -1;
    rows[2].innerPath = QStringLiteral("in/side.scl");
    model.setResults(rows);
    ASSERT_EQ(model.rowCount(), 3);
    struct Row {
        const char* name;
        const char* found;
    };
    const Row expected[] = {
        {"disk0.trd", "f0.C"}, {"disk1.trd", "f1.C (deleted)"}, {"side.scl", "T2"}};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(model.index(r).data().toString(), expected[r].name);
        EXPECT_EQ(model.index(r).data(WallModel::FoundRole).toString(), expected[r].found);
        // No picture until one is made.
        EXPECT_FALSE(model.index(r).data(Qt::DecorationRole).isValid());
    }
    EXPECT_EQ(model.rowCount(model.index(0)), 0);
}

TEST(WallPictures, AskedOnlyForTheCellsInViewAndJustBeyond)
{
    auto fake = FakePictures::make(Qt::red);
    WallModel model;
    model.setPictureProvider(providerOf(fake));
    model.setResults(entries(2000));
    CollectionWall wall(&model, 128);
    wall.resize(420, 320);
    wall.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wall));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !fake->seen().isEmpty() && model.pictures().idle(); }, 5000));
    QStringList inView;
    const QRect area = wall.viewport()->rect();
    for (int r = 0; r < model.rowCount(); ++r)
        if (wall.visualRect(model.index(r)).intersects(area))
            inView << QStringLiteral("/wall/disk%1.trd").arg(r);
    ASSERT_FALSE(inView.isEmpty());
    ASSERT_LT(inView.size(), 40);
    const QStringList asked = fake->seen();
    for (const QString& path : inView)
        EXPECT_TRUE(asked.contains(path)) << path.toStdString();
    // A screenful beyond at most; never far down.
    EXPECT_LE(asked.size(), 2 * inView.size() + 8);
    EXPECT_FALSE(asked.contains(QStringLiteral("/wall/disk1999.trd")));
    EXPECT_EQ(asked.size(), QSet<QString>(asked.begin(), asked.end()).size());

    // At the end: the last ones, and still nowhere near all.
    wall.scrollToBottom();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fake->seen().contains("/wall/disk1999.trd") && model.pictures().idle(); },
        5000));
    EXPECT_LT(fake->seen().size(), 8 * inView.size());
    // The keys move the current cell, and the view keeps it in sight.
    wall.setFocus();
    QTest::keyClick(&wall, Qt::Key_Home);
    EXPECT_EQ(wall.currentIndex().row(), 0);
    QTest::keyClick(&wall, Qt::Key_PageDown);
    QTest::keyClick(&wall, Qt::Key_Down);
    const int down = wall.currentIndex().row();
    EXPECT_GT(down, inView.size() / 2);
    EXPECT_TRUE(wall.visualRect(wall.currentIndex()).intersects(wall.viewport()->rect()));
    QTest::keyClick(&wall, Qt::Key_End);
    EXPECT_EQ(wall.currentIndex().row(), 1999);
    EXPECT_TRUE(wall.visualRect(wall.currentIndex()).intersects(wall.viewport()->rect()));

    // Every picture that came updated its own cell alone.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    wall.scrollToTop();
    wall.scrollTo(model.index(1000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fake->seen().contains("/wall/disk1000.trd") && model.pictures().idle(); },
        5000));
    ASSERT_FALSE(changed.isEmpty());
    for (const QList<QVariant>& signal : changed)
        EXPECT_EQ(signal[0].toModelIndex(), signal[1].toModelIndex());
}

TEST(WallPictures, ThePlaceholderUntilThePictureComes)
{
    auto fake = FakePictures::make(QColor(255, 0, 0), true);
    WallModel model;
    model.setPictureProvider(providerOf(fake));
    // Two results on one disk, one on another.
    QVector<FoundEntry> rows = entries(2);
    rows.insert(1, rows[0]);
    rows[1].fileName = QStringLiteral("g.B");
    model.setResults(rows);
    CollectionWall wall(&model, 128);
    wall.resize(500, 300);
    wall.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wall));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fake->seen().size() == 2; }, 5000));
    const QColor placeholder = WallDelegate::placeholderColor(wall.palette());
    for (int r = 0; r < 3; ++r) {
        EXPECT_FALSE(model.index(r).data(Qt::DecorationRole).isValid());
        EXPECT_EQ(QColor(pixelAtPicture(wall, r)).name(), placeholder.name()) << r;
    }
    fake->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.pictures().idle(); }, 5000));
    QCoreApplication::processEvents();
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(model.index(r).data(Qt::DecorationRole).isValid());
        EXPECT_EQ(QColor(pixelAtPicture(wall, r)).name(), QStringLiteral("#ff0000")) << r;
    }
    // Each disk asked once, however many results it has (in whichever
    // order the workers took them).
    QStringList asked = fake->seen();
    asked.sort();
    EXPECT_EQ(asked, (QStringList{"/wall/disk0.trd", "/wall/disk1.trd"}));
}

TEST(WallPictures, NoPictureLeavesThePlaceholder)
{
    auto fake = FakePictures::make(QColor());
    WallModel model;
    model.setPictureProvider(providerOf(fake));
    model.setResults(entries(3));
    CollectionWall wall(&model, 128);
    wall.resize(500, 300);
    wall.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wall));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return fake->seen().size() == 3 && model.pictures().idle(); }, 5000));
    QCoreApplication::processEvents();
    const QColor placeholder = WallDelegate::placeholderColor(wall.palette());
    for (int r = 0; r < 3; ++r) {
        EXPECT_FALSE(model.index(r).data(Qt::DecorationRole).isValid());
        EXPECT_EQ(QColor(pixelAtPicture(wall, r)).name(), placeholder.name()) << r;
    }
    // Not asked again each time the cells come into view.
    model.wantPictures({0, 1, 2});
    EXPECT_TRUE(model.pictures().idle());
    EXPECT_EQ(fake->seen().size(), 3);
}

TEST_F(WallTest, TheDefaultPicturesAreTheDisksThumbnails)
{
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
        // The map's miniature of a disk without a loading screen, as the
        // disk's thumbnail is drawn.
        const FoundEntry& e = find->results()[r];
        DiskImage disk;
        ASSERT_TRUE(parseDiskImage(e.innerPath.isEmpty()
                                       ? diskOf("PLAIN", {"intro", "elite", "music"})
                                       : diskOf("SPACE", {"boot", "elite"}),
                                   "d.trd", disk)
                        .ok());
        const Picture expected = diskThumbnail(disk, 128);
        ASSERT_EQ(picture.size(), QSize(expected.width, expected.height));
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x)
                ASSERT_EQ(picture.pixel(x, y),
                          expected.pixels[size_t(y) * size_t(expected.width) + size_t(x)])
                    << x << "," << y;
    }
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
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(5000));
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

TEST(WallPictures, AnotherProviderRedrawsWhatIsInView)
{
    auto first = FakePictures::make(QColor(255, 0, 0));
    auto second = FakePictures::make(QColor(0, 0, 255));
    WallModel model;
    model.setPictureProvider(providerOf(first));
    model.setResults(entries(2));
    CollectionWall wall(&model, 128);
    wall.resize(500, 300);
    wall.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wall));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return first->seen().size() == 2 && model.pictures().idle(); }, 5000));
    model.setPictureProvider(providerOf(second));
    EXPECT_FALSE(model.index(0).data(Qt::DecorationRole).isValid());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return second->seen().size() == 2 && model.pictures().idle(); }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(QColor(pixelAtPicture(wall, 1)).name(), QStringLiteral("#0000ff"));
    EXPECT_EQ(first->seen().size(), 2);
}
