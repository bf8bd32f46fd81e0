// SPDX-License-Identifier: MIT
// The wall's model and its pictures on their own: the model's rows, the
// pictures asked only for the cells in view and just beyond, the
// placeholder until a picture comes, and a provider that has none.
#include "modelchecks.h"
#include "wallfixture.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "quillvane.h"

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
    // The chosen cell is marked as a whole, under its picture too.
    wall.setCurrentIndex(model.index(1));
    const QImage shot = wall.viewport()->grab().toImage();
    const auto under = [&](int row) {
        const QRect cell = wall.visualRect(model.index(row));
        return QColor(shot.pixel(cell.left() + 3, cell.bottom() - 3)).name();
    };
    EXPECT_NE(under(1), under(0));
    EXPECT_EQ(under(0), under(2));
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
