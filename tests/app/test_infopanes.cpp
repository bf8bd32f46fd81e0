// SPDX-License-Identifier: MIT
// The file and sector panes: what they are given shows, and clear() empties
// every value, the memo included.
#include "app/infopanes.h"
#include "appfixture.h"

#include "quillvane.h"

// Both panes are filled before clear() is called, because a new pane could show empty labels
// anyway and the later checks would then prove nothing about clear().
TEST(InfoPanes, ShowAndClear)
{
    FileInfoPane files;
    files.showFile(QStringLiteral("screen  .C"), QStringLiteral("6912 bytes"), QStringLiteral("27"),
                   QStringLiteral("0100 0101\n0102"));
    SectorInfoPane sectors;
    sectors.showSector(QStringLiteral("01"), QStringLiteral("0E"), QStringLiteral("256 bytes"),
                       QStringLiteral("screen.C"));
    // Object names of the value labels, walked once after filling and once after clearing. The
    // memo is left out because it is a QPlainTextEdit, not a QLabel, and is read through
    // toPlainText().
    const char* fileValues[] = {"LbFileName", "LbFileSize", "LbSectors"};
    const char* sectorValues[] = {"LbTrkNum", "LbSecNum", "LbSize", "LbFile"};
    EXPECT_EQ(control<QLabel>(files, "LbFileSize")->text(), QStringLiteral("6912 bytes"));
    // The line break must survive, as the memo shows the sectors in rows.
    EXPECT_EQ(control<QPlainTextEdit>(files, "MemoSectors")->toPlainText(),
              QStringLiteral("0100 0101\n0102"));
    EXPECT_EQ(control<QLabel>(sectors, "LbSecNum")->text(), QStringLiteral("0E"));
    // Every value has to be present here, so that the empty texts found below can only come from
    // clear().
    for (const char* name : fileValues)
        EXPECT_FALSE(control<QLabel>(files, name)->text().isEmpty()) << name;
    for (const char* name : sectorValues)
        EXPECT_FALSE(control<QLabel>(sectors, name)->text().isEmpty()) << name;

    files.clear();
    sectors.clear();
    for (const char* name : fileValues)
        EXPECT_TRUE(control<QLabel>(files, name)->text().isEmpty()) << name;
    EXPECT_TRUE(control<QPlainTextEdit>(files, "MemoSectors")->toPlainText().isEmpty());
    for (const char* name : sectorValues)
        EXPECT_TRUE(control<QLabel>(sectors, name)->text().isEmpty()) << name;
    // Captions stay.
    EXPECT_FALSE(control<QLabel>(files, "Label1")->text().isEmpty());
    EXPECT_FALSE(control<QLabel>(sectors, "Label8")->text().isEmpty());
}
