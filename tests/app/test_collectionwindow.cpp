// SPDX-License-Identifier: MIT
// "Find in collection": a collection indexed in the test, searched as the
// user types, and a result opened in the main window (from an archive too,
// without unpacking it) with its file chosen.
#include "app/collectionwindow.h"
#include "app/filedialogs.h"
#include "collectionfixture.h"

#include <QLineEdit>
#include <QTreeWidget>

#include "quillvane.h"

TEST(CollectionQuery, TypingSearchesForWhatIsBeingTyped)
{
    struct Case {
        const char* typed;
        const char* searched;
    };
    const Case cases[] = {
        {"eli", "eli*"},
        {"type:C eli", "type:C eli*"},
        {"eli ", "eli "}, // a word ended by a blank is a whole word
        {"elite.C", "elite.C*"},
        {"el?te", "el?te"},
        {"type:C", "type:C"},
        {"hash:0123abcd", "hash:0123abcd"},
        {"title:spa", "title:spa*"},
        {"title:", "title:"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CollectionWindow::queryAsTyped(QString::fromUtf8(c.typed)),
                  QString::fromUtf8(c.searched))
            << c.typed;
}

TEST_F(CollectionWindowTest, SearchesAsTypedAndOpensTheChosenFile)
{
    TfmDiskMap& w = makeWindow();
    CollectionWindow* find = bringUp(w);
    ASSERT_NE(find, nullptr);
    auto* query = control<QLineEdit>(*find, "collectionQuery");
    EXPECT_TRUE(control<QLabel>(*find, "collectionStatus")->text().startsWith("2 disk images"))
        << control<QLabel>(*find, "collectionStatus")->text().toStdString();

    QTest::keyClicks(query, "eli");
    EXPECT_TRUE(rows(*find).isEmpty()); // not before the keys pause
    find->search();
    EXPECT_EQ(rows(*find), (QStringList{"elite.C | PLAIN | plain.trd",
                                        "elite.C | SPACE | sub/pack.zip/games/space.trd"}));
    // A blank after the word makes it whole: "eli" is no file's name.
    QTest::keyClicks(query, " ");
    find->search();
    EXPECT_TRUE(rows(*find).isEmpty());

    // A disk inside an archive opens from it, its file chosen.
    query->setText(QStringLiteral("boot"));
    find->search();
    ASSERT_EQ(rows(*find).size(), 1);
    query->setFocus();
    QTest::keyClick(query, Qt::Key_Return);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(w.imagePath(), QFileInfo(dir.filePath("coll/sub/pack.zip")).absoluteFilePath());
    EXPECT_EQ(w.archiveMember(), QStringLiteral("games/space.trd"));
    EXPECT_EQ(w.fileIndex(), 0);
    EXPECT_TRUE(w.windowTitle().contains("pack.zip/games/space.trd [SPACE"))
        << w.windowTitle().toStdString();
    // "Save disk as…" offers the disk's own name, beside the archive.
    QString suggested;
    FileDialogs::setSaveHook([&](QWidget*, const QString&, const QString& name, const QString&) {
        suggested = name;
        return QString(); // cancelled
    });
    EXPECT_TRUE(w.saveDiskAs().isEmpty());
    FileDialogs::setSaveHook({});
    EXPECT_EQ(suggested, QDir(dir.filePath("coll/sub")).filePath("space.trd"));
    // F5 reads it from the archive again, and so does a change of the
    // archive on disk.
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(w.image().Files.size(), 2u);
    ASSERT_TRUE(
        saveBytes(dir.filePath("coll/sub/pack.zip"),
                  makeArchive(ArchiveKind::Zip,
                              {{"games/space.trd", diskOf("SPACE", {"boot", "elite", "x"})}})));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.image().Files.size() == 3; }, 5000));
    EXPECT_EQ(w.archiveMember(), QStringLiteral("games/space.trd"));

    // A plain image opens as Ctrl+O would; Enter in the list opens the
    // current row.
    query->setText(QStringLiteral("music"));
    find->search();
    auto* list = control<QTreeWidget>(*find, "collectionResults");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(w.imagePath(), QFileInfo(dir.filePath("coll/plain.trd")).absoluteFilePath());
    EXPECT_TRUE(w.archiveMember().isEmpty());
    EXPECT_EQ(w.fileIndex(), 2);
}

TEST_F(CollectionWindowTest, WhatTheIndexNoLongerMatches)
{
    TfmDiskMap& w = makeWindow();
    CollectionWindow* find = bringUp(w);
    ASSERT_NE(find, nullptr);
    find->search();
    control<QLineEdit>(*find, "collectionQuery")->setText(QStringLiteral("music"));
    find->search();
    ASSERT_EQ(find->results().size(), 1);
    FoundEntry music = find->results().first();

    // The disk changed since it was indexed: music is now the first file.
    ASSERT_TRUE(saveBytes(dir.filePath("coll/plain.trd"), diskOf("PLAIN", {"music", "intro"})));
    emit find->entryChosen(music);
    EXPECT_EQ(w.fileIndex(), 0);
    // Gone from the disk: the disk opens, no file is chosen.
    ASSERT_TRUE(saveBytes(dir.filePath("coll/plain.trd"), diskOf("PLAIN", {"intro"})));
    emit find->entryChosen(music);
    EXPECT_EQ(w.fileIndex(), -1);
    // Gone altogether: said in an error box, the disk on show stays.
    ASSERT_TRUE(QFile::remove(dir.filePath("coll/sub/pack.zip")));
    FoundEntry space = music;
    space.imagePath = dir.filePath("coll/sub/pack.zip");
    space.innerPath = QStringLiteral("games/space.trd");
    emit find->entryChosen(space);
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(w.imagePath(), QFileInfo(dir.filePath("coll/plain.trd")).absoluteFilePath());

    // A query the index cannot take, and no index at all, are said in the
    // status line.
    control<QLineEdit>(*find, "collectionQuery")->setText(QStringLiteral("hash:12"));
    find->search();
    EXPECT_TRUE(find->results().isEmpty());
    EXPECT_TRUE(control<QLabel>(*find, "collectionStatus")->text().startsWith("hash:12"))
        << control<QLabel>(*find, "collectionStatus")->text().toStdString();
    find->setDatabasePath(dir.filePath("none.sqlite"));
    find->search();
    EXPECT_TRUE(control<QLabel>(*find, "collectionStatus")->text().contains("quillvane-cli index"));
    EXPECT_FALSE(QFile::exists(dir.filePath("none.sqlite")));
}
