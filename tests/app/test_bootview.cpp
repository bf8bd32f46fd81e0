// SPDX-License-Identifier: MIT
// What runs when the disk boots, in the window: the chain in Disk
// information, its lines leading to the files, and code the chain enters
// opening as a disassembly from where the loader puts it.
#include "app/contentswindow.h"
#include "app/diskinfowindow.h"
#include "appfixture.h"
#include "diskfiles.h"

#include <QPlainTextEdit>

#include "quillvane.h"

namespace {

const QByteArray kLoad("\xEF", 1);
const QByteArray kCode("\xAF", 1);
const QByteArray kRun("\xF7", 1);
const QByteArray kRandomizeUsr("\xF9\xC0", 2);
// RANDOMIZE USR 15619: REM : runs the TR-DOS command after it.
const QByteArray kTrdos = kRandomizeUsr + basicNumber(15619) + ':' + QByteArray("\xEA", 1) + ':';

// boot runs menu; menu loads game at 30000 and calls into it; "extra" is
// never reached; menu's last sector holds a message after the program.
DiskImage bootDisk()
{
    FileSpec menu =
        basicFile("menu", basicLine(1, kTrdos + kLoad + "\"game\"" + kCode + basicNumber(30000)) +
                              basicLine(2, kRandomizeUsr + basicNumber(30002)));
    menu.bytes += "Greetings to all crackers";
    return diskWith({basicFile("boot", basicLine(10, kTrdos + kRun + "\"menu\"")),
                     menu,
                     {"game", 'C', 25000, 4, QByteArray("\x00\x00\xC9\xC9", 4)},
                     {"extra", 'C', 0, 3, QByteArray("abc")}});
}

QStringList texts(const QListWidget& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

QListWidgetItem* itemWith(const QListWidget& list, const QString& piece)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text().contains(piece))
            return list.item(i);
    ADD_FAILURE() << "no line with " << piece.toStdString();
    return nullptr;
}

void click(QListWidget& list, QListWidgetItem* item)
{
    ASSERT_NE(item, nullptr);
    list.scrollToItem(item);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
}

class BootViewTest : public AppTest
{
};

} // namespace

TEST_F(BootViewTest, DiskInformationShowsTheChainAndWhatItMisses)
{
    DiskInfoWindow info;
    QList<int> chosen, opened;
    QObject::connect(&info, &DiskInfoWindow::fileChosen, [&](int f) { chosen << f; });
    QObject::connect(&info, &DiskInfoWindow::fileOpened, [&](int f) { opened << f; });
    info.showDisk(QStringLiteral("/x/boot.trd"), bootDisk());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));

    auto* steps = control<QListWidget>(info, "bootSteps");
    EXPECT_EQ(texts(*steps),
              (QStringList{"TR-DOS runs boot.B", "    boot.B line 10: RUN \"menu\": menu.B",
                           "        After the program's end: “Greetings to all crackers”",
                           "        menu.B line 1: LOAD \"game\" CODE: game.C at 30000, 4 bytes",
                           "        menu.B line 2: USR 30002: into game.C"}));
    auto* unreached = control<QListWidget>(info, "unreachedFiles");
    EXPECT_EQ(texts(*unreached), QStringList{"extra.C"});

    // A step selects its file and opens it; so does an unreached file.
    struct Case {
        QListWidget* list;
        const char* piece;
        int file;
    };
    const Case cases[] = {{steps, "LOAD", 2}, {steps, "USR", 2},       {steps, "Greetings", 1},
                          {steps, "RUN", 1},  {unreached, "extra", 3}, {steps, "TR-DOS runs", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece);
        chosen.clear();
        opened.clear();
        click(*c.list, itemWith(*c.list, QString::fromUtf8(c.piece)));
        EXPECT_EQ(chosen, QList<int>{c.file});
        EXPECT_EQ(opened, QList<int>{c.file});
    }
    // Enter does what a click does.
    opened.clear();
    steps->setCurrentItem(itemWith(*steps, QStringLiteral("USR")));
    steps->setFocus();
    QTest::keyClick(steps, Qt::Key_Return);
    EXPECT_EQ(opened, QList<int>{2});

    // A disk with no BASIC program runs nothing, and every file is unreached.
    info.showDisk(QStringLiteral("/x/code.trd"), diskWith({{"a", 'C', 0, 1, QByteArray("a")}}));
    EXPECT_EQ(texts(*steps), QStringList{"Nothing: the disk has no BASIC program"});
    EXPECT_EQ(texts(*unreached), QStringList{"a.C"});
    opened.clear();
    click(*steps, steps->item(0));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(BootViewTest, CodeTheChainEntersOpensAsItsDisassembly)
{
    TfmDiskMap& w = makeWindow();
    w.openDiskImage(dir.filePath(QStringLiteral("boot.trd")), bootDisk());
    w.showDiskInformation();
    auto* info = w.findChild<DiskInfoWindow*>();
    ASSERT_NE(info, nullptr);
    emit info->fileOpened(2);
    auto* game = w.findChild<ContentsWindow*>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->file().Name, "game    ");
    EXPECT_EQ(game->currentView(), ContentView::Asm);
    // From where the loader puts it (not its Start, 25000), followed from
    // the USR address: the two bytes before it are data.
    const QString text = control<QPlainTextEdit>(*game, "asmView")->toPlainText();
    EXPECT_TRUE(text.startsWith(QLatin1String("        org 07530h\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("defb 000h,000h"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("L7532:\\n\\s+ret"))))
        << text.toStdString();
    game->close();

    // A code file nothing calls opens as it always did.
    info->close();
    auto* extra = w.openContents(3);
    ASSERT_NE(extra, nullptr);
    EXPECT_NE(extra->currentView(), ContentView::Asm);
    extra->close();
}
