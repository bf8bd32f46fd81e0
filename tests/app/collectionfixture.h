// SPDX-License-Identifier: MIT
#pragma once
// The collection window's tests share a collection indexed in the test: a
// plain disk (intro, elite, music) and a zip holding another (boot, elite)
// beside a text file, and the main window's collection window pointed at
// its index.

#include "app/collectionwindow.h"
#include "appfixture.h"
#include "archivemaker.h"
#include "collection/indexer.h"

#include <QTreeWidget>

#include "quillvane.h"

using namespace quillvane::collection;

// A disk titled `title` with one-sector files of these names.
inline QByteArray diskOf(const char* title, std::initializer_list<const char*> names)
{
    ImageBuilder b(22);
    b.title(title);
    int sector = 0;
    for (const char* name : names) {
        EntrySpec e;
        e.name = name;
        e.sectors = 1;
        e.length = 256;
        e.firstTrack = 1;
        e.firstSector = uint8_t(sector++);
        b.add(e);
    }
    return b.finishDescriptor().bytes();
}

class CollectionWindowTest : public AppTest
{
  protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(dir.filePath("coll/sub")));
        ASSERT_TRUE(saveBytes(dir.filePath("coll/plain.trd"),
                              diskOf("PLAIN", {"intro", "elite", "music"})));
        const QByteArray zip =
            makeArchive(ArchiveKind::Zip, {{"games/space.trd", diskOf("SPACE", {"boot", "elite"})},
                                           {"readme.txt", "not a disk"}});
        ASSERT_FALSE(zip.isEmpty());
        ASSERT_TRUE(saveBytes(dir.filePath("coll/sub/pack.zip"), zip));
        db = dir.filePath("index.sqlite");
        Collection collection;
        QString error;
        ASSERT_TRUE(collection.open(db, Collection::Mode::ReadWrite, &error))
            << error.toStdString();
        Indexer(collection).run({dir.filePath("coll")});
    }

    CollectionWindow* bringUp(TfmDiskMap& w)
    {
        auto* find = w.findChild<CollectionWindow*>();
        if (!find) {
            // The first Ctrl+Shift+F makes the window; point it at the test's
            // index and look again.
            QTest::keyClick(&w, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
            find = w.findChild<CollectionWindow*>();
        }
        EXPECT_NE(find, nullptr);
        if (find) {
            find->setDatabasePath(db);
            find->bringUp();
        }
        return find;
    }

    // "file | title | image", the image's path from the collection's folder.
    QStringList rows(const CollectionWindow& find) const
    {
        const QString root = QDir(dir.filePath("coll")).absolutePath() + '/';
        QStringList out;
        auto* list = control<QTreeWidget>(find, "collectionResults");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            out << item->text(0) + " | " + item->text(3) + " | " +
                       QString(item->text(4)).remove(root);
        }
        out.sort();
        return out;
    }

    QString db;
};
