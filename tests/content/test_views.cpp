// SPDX-License-Identifier: MIT
// Which views a file offers and which opens first.
#include "content/contentview.h"

#include <gtest/gtest.h>

#include "quillvane.h"

namespace {

// Checks which views a catalogue entry gets, which opens first, where hex addresses begin and what
// the views are called. Entries are built by hand and the bytes are passed separately, so no disk
// image is needed and a row can make Length disagree with the data it comes with.
TTRDFile entry(char ext, uint16_t start, uint16_t length)
{
    TTRDFile f;
    f.Name = "FILE    ";
    f.Ext = ext;
    f.Start = start;
    f.Length = length;
    // Rounds up to whole 256-byte sectors: 280 gives 2, 6912 gives 27 and 0 gives 0. Lengths up to
    // 65280 fit the byte.
    f.SectorCount = uint8_t((length + 255) / 256);
    return f;
}

} // namespace

TEST(ContentViews, AvailableAndBest)
{
    using V = ContentView;
    const QByteArray text("10 REM notes\r20 more\r");
    const QByteArray binary(512, char(0xC9));
    struct Case {
        const char* what;
        TTRDFile file;
        QByteArray data;
        // Compared as a list, so the order of the views counts as well as their presence.
        QList<V> views;
        V best;
    };
    // For code files, offering Screen and opening it are separate decisions. Length 6912 opens it
    // at any Start, even with 100 bytes of data; 9000 bytes open it from 16384 but only offer it
    // from 24576. Length 6900 with 6912 bytes of data offers it, yet Hex opens.
    const Case cases[] = {
        {"BASIC", entry('B', 300, 280), binary.left(300), {V::Basic, V::Hex, V::Asm}, V::Basic},
        {"deleted BASIC",
         [] {
             TTRDFile f = entry('B', 0, 0);
             f.Deleted = true;
             return f;
         }(),
         QByteArray(),
         {V::Basic, V::Hex, V::Asm},
         V::Basic},
        {"a screen",
         entry('C', 16384, 6912),
         QByteArray(6912, '\0'),
         {V::Screen, V::Hex, V::Asm},
         V::Screen},
        {"a screen saved elsewhere",
         entry('C', 32768, 6912),
         QByteArray(6912, '\0'),
         {V::Screen, V::Hex, V::Asm},
         V::Screen},
        {"a screen with more after it, loaded at 16384",
         entry('C', 16384, 9000),
         QByteArray(9000, '\0'),
         {V::Screen, V::Hex, V::Asm},
         V::Screen},
        {"a big code file elsewhere",
         entry('C', 24576, 9000),
         QByteArray(9000, char(0xC9)),
         {V::Screen, V::Hex, V::Asm},
         V::Hex},
        {"Length says screen, the data is cut short",
         entry('C', 16384, 6912),
         QByteArray(100, '\0'),
         {V::Screen, V::Hex, V::Asm},
         V::Screen},
        {"whole sectors reach 6912, Length does not",
         entry('C', 40000, 6900),
         QByteArray(6912, char(0xC9)),
         {V::Screen, V::Hex, V::Asm},
         V::Hex},
        {"short code", entry('C', 40000, 512), binary, {V::Hex, V::Asm}, V::Hex},
        {"text", entry('T', 0, quint16(text.size())), text, {V::Text, V::Hex, V::Asm}, V::Text},
        {"BASIC that looks like text",
         entry('B', quint16(text.size()), quint16(text.size())),
         text,
         {V::Basic, V::Text, V::Hex, V::Asm},
         V::Basic},
        {"a data array", entry('D', 0, 20), QByteArray(20, '\x01'), {V::Hex, V::Asm}, V::Hex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(availableViews(c.file, c.data), c.views);
        EXPECT_EQ(bestView(c.file, c.data), c.best);
        // The view that opens must be one of those offered.
        EXPECT_TRUE(c.views.contains(bestView(c.file, c.data)));
    }
}

// Only the code entry's Start becomes the hex base; the B and D entries count from 0 although
// their Start is 300 and 1234.
TEST(ContentViews, HexBaseAndNames)
{
    EXPECT_EQ(hexBaseAddress(entry('C', 49152, 10)), 49152);
    EXPECT_EQ(hexBaseAddress(entry('B', 300, 280)), 0);
    EXPECT_EQ(hexBaseAddress(entry('D', 1234, 10)), 0);
    QStringList names;
    // This order must match the expected names below.
    for (ContentView v : {ContentView::Basic, ContentView::Screen, ContentView::Hex,
                          ContentView::Text, ContentView::Asm})
        names.append(contentViewName(v));
    EXPECT_EQ(names, (QStringList{"BASIC", "Screen", "Hex", "Text", "Disassembly"}));
}
