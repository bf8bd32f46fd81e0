// SPDX-License-Identifier: MIT
// Hex rows and text detection.
#include "content/hexdump.h"
#include "content/textcontent.h"

#include <gtest/gtest.h>

#include "quillvane.h"

namespace {

// N counts the literal's closing zero, so N - 1 drops just that one and keeps zeros written inside
// the string: raw("\x00\x00\x1A") is three bytes. Building from the pointer alone would stop at
// the first zero.
template <size_t N> QByteArray raw(const char (&s)[N])
{
    return QByteArray(s, qsizetype(N - 1));
}

// Byte i holds i (modulo 256), so a row's bytes tell which offset they came from.
QByteArray counting(int n)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char(i);
    return b;
}

} // namespace

TEST(HexRows, Counts)
{
    struct Case {
        qsizetype size;
        int rows;
    };
    // A partly filled row counts as a whole one: 17 bytes need 2 rows, while 65280 / 16 is exactly
    // 4080.
    for (const Case c :
         {Case{0, 0}, Case{1, 1}, Case{16, 1}, Case{17, 2}, Case{65536, 4096}, Case{65280, 4080}})
        EXPECT_EQ(hexRowCount(c.size), c.rows) << c.size;
}

TEST(HexRows, Layout)
{
    // 16 counting bytes fill row 0, the next 16 run from "H" to the "d" of "world", and "!" with
    // the written zero are left for row 2.
    QByteArray data = counting(16) + raw("Hello, \x7F\x80\xFF world!\x00");
    ASSERT_EQ(data.size(), 34);

    const HexRow first = hexRow(data, 0, 0xC000);
    EXPECT_EQ(first.address, QStringLiteral("C000"));
    EXPECT_EQ(first.bytes, QStringLiteral("00 01 02 03 04 05 06 07  08 09 0A 0B 0C 0D 0E 0F"));
    EXPECT_EQ(first.characters, QStringLiteral("................"));

    const HexRow second = hexRow(data, 1, 0xC000);
    // The row's offset is added to the base, 0xC000 + 16 = C010. 7F, 80 and FF each show as a dot,
    // but the space, 20, shows as itself.
    EXPECT_EQ(second.text(),
              QStringLiteral("C010  48 65 6C 6C 6F 2C 20 7F  80 FF 20 77 6F 72 6C 64  "
                             "Hello, ... world"));
    // A short last row keeps the character column where the others have it.
    const HexRow last = hexRow(data, 1, 0);
    const QString shortRow = hexRow(QByteArray("ab"), 0, 0).text(); // two bytes only
    // Sixteen bytes take 48 characters: 32 digits, 15 separators and one extra space after the
    // eighth byte. "61 62" takes 5 of them, which leaves 43 to pad.
    EXPECT_EQ(shortRow, QStringLiteral("0000  61 62") + QString(43, QLatin1Char(' ')) +
                            QStringLiteral("  ab"));
    EXPECT_EQ(shortRow.indexOf(QLatin1String("ab")), last.text().indexOf(QLatin1String("Hello")));

    EXPECT_EQ(hexRow(data, 2, 0).text(), QStringLiteral("0020  21 00") +
                                             QString(43, QLatin1Char(' ')) +
                                             QStringLiteral("  !."));
    // Offsets, not addresses, when the base is 0.
    EXPECT_EQ(hexRow(data, 1, 0).address, QStringLiteral("0010"));
}

TEST(HexRows, OutsideAndWideAddresses)
{
    const QByteArray data = counting(40);
    // 40 bytes make rows 0 to 2, so 3 is the first row past the end. Such rows come back with
    // empty fields.
    for (int row : {-1, 3, 1000}) {
        const HexRow r = hexRow(data, row, 0);
        EXPECT_TRUE(r.address.isEmpty() && r.bytes.isEmpty() && r.characters.isEmpty()) << row;
    }
    EXPECT_TRUE(hexRow(QByteArray(), 0, 0).address.isEmpty());
    // A code file running past 0xFFFF gets five digits on every row.
    EXPECT_EQ(hexRow(data, 0, 0xFFF0).address, QStringLiteral("0FFF0"));
    // The address of the last byte sets the width for the whole dump: 0xFFF0 + 39 is 0x10017, so
    // even row 0, itself below 0x10000, gets a fifth digit.
    EXPECT_EQ(hexRow(data, 2, 0xFFF0).address, QStringLiteral("10010"));
    EXPECT_EQ(hexRow(data, 0, 0xFFD8).address, QStringLiteral("FFD8")); // last byte at 0xFFFF

    const QString dump = hexDump(data, 0x8000);
    // Three rows and three newlines: the last row is ended by one too.
    EXPECT_EQ(dump.count(QLatin1Char('\n')), 3);
    EXPECT_TRUE(dump.startsWith(hexRow(data, 0, 0x8000).text() + QLatin1Char('\n')));
    EXPECT_TRUE(hexDump(QByteArray(), 0).isEmpty());
}

TEST(TextDetection, Threshold)
{
    // The two arrays sit on either side of the limit: 90 printable bytes in 100 are enough, 89 are
    // not.
    QByteArray ninety(90, 'a');
    ninety += QByteArray(10, '\x01');
    QByteArray eightyNine(89, 'a');
    eightyNine += QByteArray(11, '\x01');
    // 37 is odd, so the products run through all 256 values before repeating, and 512 steps give
    // each value exactly twice.
    QByteArray code;
    for (int i = 0; i < 512; ++i)
        code += char((i * 37 + 11) & 0xFF); // every byte value about equally
    struct Case {
        const char* what;
        QByteArray data;
        bool text;
    };
    // Trailing 0x00 and 0x1A bytes must be left out of the share: "ORG 25000\r" is 10 bytes
    // against 300 zeros, about 3% if they counted. Data that is nothing but filler has no text
    // left and is refused.
    const Case cases[] = {
        {"empty", QByteArray(), false},
        {"filler only", raw("\x00\x00\x1A"), false},
        {"a line", "Hello, world\r\n", true},
        {"tabs and both line ends", "a\tb\rc\nd\r\n", true},
        {"text padded with zeros", QByteArray("ORG 25000\r") + QByteArray(300, '\0'), true},
        {"text padded with 0x1A", QByteArray("note\n") + QByteArray(100, '\x1A'), true},
        {"90% text", ninety, true},
        {"89% text", eightyNine, false},
        {"byte values spread evenly", code, false},
        {"a screen of zeros", QByteArray(6912, '\0'), false},
        {"8-bit letters", QByteArray(50, char(0xE0)) + "abc", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isMostlyText(c.data), c.text) << c.what;
}

TEST(TextDetection, LinesAtEveryLineEnd)
{
    struct Case {
        const char* what;
        QByteArray data;
        QStringList lines;
    };
    // A line end closes a line and does not open another, so "one\rtwo\r" gives two lines, not
    // three. CR LF is taken as a pair, but in LF CR each byte ends a line, which puts an empty one
    // between "a" and "b".
    const Case cases[] = {
        {"CR (the Spectrum's)", "one\rtwo\r", {"one", "two"}},
        {"LF", "one\ntwo", {"one", "two"}},
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"mixed, with empty lines", "a\r\n\nb\r\rc", {"a", "", "b", "", "c"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"a tab kept, other bytes replaced",
         raw("x\ty\x01z\x80"),
         {QStringLiteral("x\ty\uFFFDz\uFFFD")}},
        {"trailing filler dropped", raw("end\r\x00\x1A\x00"), {"end"}},
        {"nothing", QByteArray(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(textLines(c.data), c.lines);
        // The joined text has LF between lines and none after the last, whatever line ends the
        // data used.
        EXPECT_EQ(textContent(c.data), c.lines.join(QLatin1Char('\n')));
    }
}
