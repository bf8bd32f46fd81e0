// SPDX-License-Identifier: MIT
// The main window's ways into a file and the disk: Enter and double-click on
// the list, the context menus, Ctrl+I, and findings chosen in the disk
// information window.
#include "app/contentswindow.h"
#include "app/diskinfowindow.h"
#include "appfixture.h"

#include <QAction>
#include <QMenu>

#include "quillvane.h"

namespace {

class LookIntoTest : public AppTest
{
  protected:
    TfmDiskMap& open()
    {
        ImageBuilder b(22);
        EntrySpec e;
        e.name = "first";
        e.sectors = 2;
        b.add(e);
        e.name = "second";
        e.firstSector = 2;
        e.sectors = 3;
        b.add(e);
        e.name = "gone";
        e.deleted = true;
        e.firstSector = 5;
        e.sectors = 1;
        b.add(e);
        return makeWindow({b.write(dir, "look.trd")});
    }

    static QStringList actionTexts(const QMenu& menu)
    {
        QStringList texts;
        for (QAction* a : menu.actions())
            if (!a->isSeparator())
                texts << a->text();
        return texts;
    }
    static QAction* action(const QMenu& menu, const QString& text)
    {
        for (QAction* a : menu.actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    static QList<ContentsWindow*> contentsWindows()
    {
        QList<ContentsWindow*> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<ContentsWindow*>(w); c && c->isVisible())
                windows << c;
        return windows;
    }
};

} // namespace

TEST_F(LookIntoTest, EnterAndDoubleClickOpenOneWindowPerFile)
{
    TfmDiskMap& w = open();
    auto* list = control<QListWidget>(w, "LBFiles");
    list->setFocus();
    w.setFileIndex(1);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(contentsWindows().size(), 1);
    EXPECT_EQ(contentsWindows().first()->file().Name, "second  ");

    // The same file again: the window it has, brought up.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(contentsWindows().size(), 1);

    // A deleted file opens too, by a double click.
    const QRect item = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
    ASSERT_EQ(contentsWindows().size(), 2);
    EXPECT_NE(w.openContents(2), nullptr);
    EXPECT_EQ(contentsWindows().size(), 2);
    for (ContentsWindow* c : contentsWindows())
        c->close();
}

TEST_F(LookIntoTest, ContextMenusOfTheListAndTheMap)
{
    TfmDiskMap& w = open();
    QMenu onEntry, offEntries, onCell, offCells;
    w.fillListMenu(onEntry, 0);
    w.fillListMenu(offEntries, -1);
    w.fillMapMenu(onCell, 17);
    w.fillMapMenu(offCells, PointOverNoSector);
    // With an image open, each menu goes on with the disk as a folder,
    // writing the disk elsewhere, then the search of the whole collection,
    // and ends with editing.
    const QStringList save{QStringLiteral("Open as folder"), QStringLiteral("Save disk as…"),
                           QStringLiteral("Save all files…"),
                           QStringLiteral("Find in collection…")};
    const QStringList disk{QStringLiteral("Move files together"), QStringLiteral("Set title…"),
                           QStringLiteral("Undo"), QStringLiteral("Redo")};
    const QStringList entry{QStringLiteral("Add files…"), QStringLiteral("Erase"),
                            QStringLiteral("Rename"), QStringLiteral("Properties…")};
    EXPECT_EQ(actionTexts(onEntry),
              (QStringList{QStringLiteral("View contents"), QStringLiteral("Save as…"),
                           QStringLiteral("Disk information"), QStringLiteral("Show tracks")} +
               save + entry + disk));
    EXPECT_EQ(actionTexts(offEntries),
              (QStringList{QStringLiteral("Disk information"), QStringLiteral("Show tracks")} +
               save + QStringList{QStringLiteral("Add files…")} + disk));
    EXPECT_EQ(actionTexts(onCell),
              (QStringList{QStringLiteral("Show sector bytes"), QStringLiteral("Show track"),
                           QStringLiteral("Disk information")} +
               save +
               QStringList{QStringLiteral("Edit sector bytes…"), QStringLiteral("Add files…")} +
               disk));
    EXPECT_EQ(actionTexts(offCells),
              (QStringList{QStringLiteral("Disk information"), QStringLiteral("Show tracks")} +
               save + QStringList{QStringLiteral("Add files…")} + disk));
    // A deleted entry can be restored, not erased or renamed.
    QMenu onDeleted;
    w.fillListMenu(onDeleted, 2);
    EXPECT_TRUE(actionTexts(onDeleted).contains(QStringLiteral("Restore…")));
    EXPECT_FALSE(actionTexts(onDeleted).contains(QStringLiteral("Erase")));
    EXPECT_FALSE(actionTexts(onDeleted).contains(QStringLiteral("Rename")));
    EXPECT_FALSE(actionTexts(onEntry).contains(QStringLiteral("Restore…")));

    action(onCell, QStringLiteral("Show sector bytes"))->trigger();
    ASSERT_EQ(contentsWindows().size(), 1);
    EXPECT_EQ(contentsWindows().first()->sectorIndex(), 17);
    contentsWindows().first()->close();

    action(onEntry, QStringLiteral("View contents"))->trigger();
    ASSERT_EQ(contentsWindows().size(), 1);
    EXPECT_EQ(contentsWindows().first()->file().Name, "first   ");
    contentsWindows().first()->close();
}

TEST_F(LookIntoTest, CtrlIShowsTheDiskAndFindingsSelectOnTheMap)
{
    TfmDiskMap& w = open();
    QTest::keyClick(&w, Qt::Key_I, Qt::ControlModifier);
    auto* info = w.findChild<DiskInfoWindow*>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());

    // A finding that names sectors highlights exactly those.
    emit info->sectorsChosen({16, 17, 40});
    EXPECT_EQ(w.selection(), (std::vector<int32_t>{16, 17, 40}));
    // One that names a file chooses it in the list.
    emit info->fileChosen(1);
    EXPECT_EQ(w.fileIndex(), 1);
    info->close();
}

TEST_F(LookIntoTest, NothingToLookIntoBeforeAnImage)
{
    TfmDiskMap& w = makeWindow();
    EXPECT_EQ(w.showDiskInformation(), nullptr);
    EXPECT_EQ(w.showTracks(), nullptr);
    EXPECT_EQ(w.openContents(0), nullptr);
    EXPECT_EQ(w.openSectorBytes(0), nullptr);
}
