// SPDX-License-Identifier: MIT
// Ways in besides the command line and drops: archives, the Open dialog, F5
// and reading the image again when it changes on disk.
#include "app/filedialogs.h"
#include "appfixture.h"
#include "archivebuilder.h"

#include <QFile>
#include <QScrollBar>

#include "quillvane.h"

namespace {

class ReloadTest : public AppTest
{
  protected:
    void TearDown() override
    {
        FileDialogs::setOpenHook({});
        AppTest::TearDown();
    }

    // A disk with a few files, the chosen one ("MIDDLE") far down the map.
    static ImageBuilder disk(const char* title, bool withExtra)
    {
        ImageBuilder b(22);
        b.title(title);
        EntrySpec e;
        if (withExtra) {
            e.name = "EXTRA";
            e.sectors = 2;
            b.add(e);
        }
        e.name = "FIRST";
        e.sectors = 3;
        e.firstTrack = 2;
        b.add(e);
        e.name = "MIDDLE";
        e.sectors = 4;
        e.firstTrack = 90;
        b.add(e);
        return b;
    }

    QScrollBar* bar(TfmDiskMap& w)
    {
        return control<QScrollArea>(w, "SBoxMap")->verticalScrollBar();
    }
};

} // namespace

TEST_F(ReloadTest, ArchivesOpenLikeImages)
{
    SclBuilder scl;
    ArchiveFile f;
    f.name = "game";
    f.type = 'B';
    f.sectors = 3;
    scl.add(f);
    f.name = "screen";
    f.type = 'C';
    f.sectors = 27;
    scl.add(f);
    // Recognised by content, whatever the name.
    const QString path = writeFile(dir, "archive.bin", scl.bytes());
    TfmDiskMap& w = makeWindow({path});
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillvane - archive.bin [           ]"));
    ASSERT_EQ(control<QListWidget>(w, "LBFiles")->count(), 2);
    EXPECT_EQ(w.sectors()[16].Owner, 0);     // laid out from track 1
    EXPECT_EQ(w.sectors()[16 + 3].Owner, 1); // one after another

    // A wrong checksum still opens, and the caption says so.
    QByteArray wrong = scl.bytes();
    wrong[wrong.size() - 1] = char(wrong.back() ^ 0x5A);
    w.OpenImage(writeFile(dir, "wrong.scl", wrong));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(
        w.windowTitle(),
        QStringLiteral("Quillvane - wrong.scl [           ] - archive checksum does not match"));

    // Cut short: refused, nothing changes.
    w.OpenImage(writeFile(dir, "cut.scl", scl.bytes().left(scl.headersEnd() + 100)));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Damaged archive!")});
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Quillvane - wrong.scl")));
}

TEST_F(ReloadTest, CtrlOOpensWhatTheDialogGivesStartingInTheImagesFolder)
{
    const QString first = disk("ONE", false).write(dir, "one.trd");
    const QString second = disk("TWO", false).write(dir, "two.trd");
    QString askedIn;
    QString answer = second;
    FileDialogs::setOpenHook([&](QWidget*, const QString&, const QString& folder, const QString&) {
        askedIn = folder;
        return answer;
    });
    TfmDiskMap& w = makeWindow({first});
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(askedIn, QFileInfo(first).absolutePath());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillvane - two.trd [TWO        ]"));

    answer.clear(); // cancelled: nothing changes
    QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillvane - two.trd [TWO        ]"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ReloadTest, F5ReadsTheImageAgainKeepingTheChosenFileAndScroll)
{
    const QString path = disk("OLD", false).write(dir, "d.trd");
    TfmDiskMap& w = makeWindow({path});
    w.setFileIndex(1); // MIDDLE
    bar(w)->setValue(bar(w)->value() + 32);
    const int scroll = bar(w)->value();

    // Rewritten with an entry in front: MIDDLE moves to index 2.
    disk("NEW", true).save(path);
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillvane - d.trd [NEW        ]"));
    EXPECT_EQ(w.fileIndex(), 2);
    EXPECT_EQ(control<QLabel>(w, "LbFileName")->text(), QStringLiteral("MIDDLE  .C"));
    EXPECT_EQ(bar(w)->value(), scroll);

    // A reload the user asked for reports a failure like an open.
    QFile::remove(path);
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_EQ(errors, QStringList{QStringLiteral("File not found!")});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillvane - d.trd [NEW        ]"));
}

TEST_F(ReloadTest, ChangesOnDiskAreReadByThemselves)
{
    const QString path = disk("OLD", false).write(dir, "live.trd");
    TfmDiskMap& w = makeWindow({path});
    w.setFileIndex(1);

    // An emulator writes the image: read again, the chosen file kept.
    disk("NEW", true).save(path);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w.windowTitle() == QStringLiteral("Quillvane - live.trd [NEW        ]"); },
        5000));
    EXPECT_EQ(w.fileIndex(), 2);

    // Saved by writing a new file and renaming it over the old one.
    const QString temp = disk("RENAMED", false).write(dir, "live.tmp");
    QFile::remove(path);
    ASSERT_TRUE(QFile::rename(temp, path));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w.windowTitle() == QStringLiteral("Quillvane - live.trd [RENAMED    ]"); },
        5000));

    // Gone: the last good image stays, and the caption says so; no box.
    QFile::remove(path);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w.windowTitle().endsWith(QStringLiteral("gone: showing it as last read")); },
        5000))
        << w.windowTitle().toStdString();
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Quillvane - live.trd [RENAMED    ]")));
    EXPECT_EQ(control<QListWidget>(w, "LBFiles")->count(), 2);
    EXPECT_TRUE(errors.isEmpty());

    // Back again: read, and the notice goes.
    disk("BACK", false).save(path);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w.windowTitle() == QStringLiteral("Quillvane - live.trd [BACK       ]"); },
        5000))
        << w.windowTitle().toStdString();
}
