// SPDX-License-Identifier: MIT
// BASIC programs built byte by byte, listed as the Spectrum's LIST would.
#include "content/basiclisting.h"
#include "imagebuilder.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "quillvane.h"

namespace {

// Tokens used below.
enum : quint8 {
    // 0xA3 and 0xA4 are keywords only outside quotes and REM; elsewhere the tests expect the same
    // bytes as {UDG T} and {UDG U}.
    Spectrum = 0xA3,
    Play = 0xA4,
    Rnd = 0xA5,
    Inkey = 0xA6,
    Pi = 0xA7,
    Screen = 0xAA,
    At = 0xAC,
    Tab = 0xAD,
    Code = 0xAF,
    Usr = 0xC0,
    Str = 0xC1,
    Not = 0xC3,
    And = 0xC6,
    LessEqual = 0xC7,
    Then = 0xCB,
    To = 0xCC,
    DefFn = 0xCE,
    Open = 0xD3,
    Rem = 0xEA,
    GoTo = 0xEC,
    Load = 0xEF,
    Print = 0xF5,
    Randomize = 0xF9,
    If = 0xFA,
    Cls = 0xFB,
};

// A literal's bytes, NULs included.
template <size_t N> QByteArray raw(const char (&s)[N])
{
    // N counts the literal's closing NUL, which is dropped. Passing the length keeps the NULs
    // inside, where a plain conversion from const char* would stop at the first.
    return QByteArray(s, qsizetype(N - 1));
}

// Turns a token into a one-byte array, so that a line's body can be joined with "+": t(Print) is
// the single byte 0xF5.
QByteArray t(quint8 token)
{
    return QByteArray(1, char(token));
}

QByteArray number(int value)
{
    return basicNumber(value);
}

QByteArray line(int lineNumber, const QByteArray& body)
{
    return basicLine(lineNumber, body);
}

// Program length and total length are both the whole of the data, which leaves no room for
// variables or an autostart marker.
BasicListing decodeProgram(const QByteArray& program)
{
    return decodeBasic(program, int(program.size()), int(program.size()));
}

// The text of a single line 10 holding `body`.
QString listed(const QByteArray& body)
{
    // If nothing was decoded, value(0) gives an empty line, so the comparison in the caller fails
    // instead of the test crashing.
    const BasicListing listing = decodeProgram(line(10, body));
    EXPECT_TRUE(listing.complete) << listing.stopReason.toStdString();
    return listing.lines.value(0).text;
}

} // namespace

TEST(BasicTokens, EveryKeywordFromA3ToFF)
{
    const QStringList expected =
        QStringLiteral(
            "SPECTRUM|PLAY|RND|INKEY$|PI|FN|POINT|SCREEN$|ATTR|AT|TAB|VAL$|CODE|VAL|LEN|SIN|COS|"
            "TAN|ASN|ACS|ATN|LN|EXP|INT|SQR|SGN|ABS|PEEK|IN|USR|STR$|CHR$|NOT|BIN|OR|AND|<=|>=|<>|"
            "LINE|THEN|TO|STEP|DEF FN|CAT|FORMAT|MOVE|ERASE|OPEN #|CLOSE #|MERGE|VERIFY|BEEP|"
            "CIRCLE|INK|PAPER|FLASH|BRIGHT|INVERSE|OVER|OUT|LPRINT|LLIST|STOP|READ|DATA|RESTORE|"
            "NEW|BORDER|CONTINUE|DIM|REM|FOR|GO TO|GO SUB|INPUT|LOAD|LIST|LET|PAUSE|NEXT|POKE|"
            "PRINT|PLOT|RUN|SAVE|RANDOMIZE|IF|CLS|DRAW|CLEAR|RETURN|COPY")
            .split(QLatin1Char('|'));
    // 256 - 163 = 93 words, one per code. This must stop the test on a mismatch, since the loop
    // indexes the list by code - 0xA3.
    ASSERT_EQ(expected.size(), 0x100 - 0xA3);
    for (int code = 0xA3; code <= 0xFF; ++code) {
        SCOPED_TRACE(code);
        const QString word = expected[code - 0xA3];
        EXPECT_EQ(basicKeyword(quint8(code)), word);
        // Listed on its own line, the token shows as its keyword, marked so.
        const BasicLine l = decodeProgram(line(1, t(quint8(code)))).lines.value(0);
        ASSERT_FALSE(l.spans.isEmpty());
        EXPECT_EQ(l.spans[0].kind, BasicSpanKind::Keyword);
        // The span covers the bare keyword, without the spaces that listing puts around it; hence
        // the trim in the check of the whole text.
        EXPECT_EQ(l.text.mid(l.spans[0].start, l.spans[0].length), word);
        EXPECT_EQ(l.text.trimmed(), word);
    }
    // Codes that are no keywords give an empty string: a NUL, a letter, the first UDG, and 0xA2,
    // the last code before the table starts.
    for (int code : {0x00, 0x41, 0x90, 0xA2})
        EXPECT_TRUE(basicKeyword(quint8(code)).isEmpty()) << code;
}

TEST(BasicTokens, SpacingFollowsTheRom)
{
    struct Case {
        const char* what;
        QByteArray body;
        const char* text;
    };
    // A command gets a space before it unless a flag says that a space was printed last, so a line
    // that starts with one begins with a space. In the first case LOAD brings both its spaces,
    // while CODE, a function, adds only the one after it and so sits right against the closing
    // quote. In the block graphics case the typed space sets the flag and the graphic leaves it
    // set, so PRINT gets no space; in the colour code case the "a" has cleared it, so PRINT does.
    const Case cases[] = {
        {"function after a string: no leading space", t(Load) + "\"x\"" + t(Code) + number(49152),
         " LOAD \"x\"CODE 49152"},
        {"function after a command; command after ':'",
         t(Randomize) + t(Usr) + number(15619) + ':' + t(Rem) + ':' + t(Load) + "\"y\"",
         " RANDOMIZE USR 15619: REM : LOAD \"y\""},
        {"INKEY$ has no trailing space; THEN and GO TO do",
         t(If) + t(Inkey) + "=\"\"" + t(Then) + t(GoTo) + number(10),
         " IF INKEY$=\"\" THEN GO TO 10"},
        {"operators: <= bare, AND spaced, NOT only after; PI bare",
         t(If) + "a" + t(LessEqual) + "b" + t(And) + t(Not) + "c" + t(Then) + t(Print) + t(Pi) +
             "*" + number(2),
         " IF a<=b AND NOT c THEN PRINT PI*2"},
        {"AT and TAB are functions",
         t(Print) + t(At) + number(0) + ',' + number(0) + ';' + t(Tab) + number(5) + ";\"x\"",
         " PRINT AT 0,0;TAB 5;\"x\""},
        {"a '$' keyword keeps its trailing space", "p$=\"P\"+" + t(Str) + "(a)",
         "p$=\"P\"+STR$ (a)"},
        {"'#' ends OPEN # without a space", t(Open) + number(2) + ",\"p\"", " OPEN #2,\"p\""},
        {"a two-word command", t(DefFn) + "f(x)=x", " DEF FN f(x)=x"},
        {"the trailing space at the end of a line is dropped", t(Load) + "\"\"" + t(Screen),
         " LOAD \"\"SCREEN$"},
        {"a space before ':'", t(Cls) + ':' + t(Print) + t(Rnd), " CLS : PRINT RND"},
        {"a typed space suppresses the leading space", t(Rem) + "a " + t(Print), " REM a PRINT"},
        {"block graphics leave the flag as it was", t(Rem) + ' ' + '\x83' + t(Print),
         " REM  \u2580PRINT"},
        {"colour codes leave the flag as it was", t(Rem) + "a\x10\x02" + t(Print),
         " REM a{INK 2} PRINT"},
        {"128K keywords outside quotes", t(Spectrum) + ':' + t(Play) + "\"a\"",
         " SPECTRUM : PLAY \"a\""},
        {"a line starting with no keyword", "x=1", "x=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listed(c.body), QString::fromUtf8(c.text));
    }
}

TEST(BasicNumbers, HiddenFormsNeverShow)
{
    struct Case {
        const char* what;
        QByteArray body;
        const char* text;
    };
    // The marker 0x0E and the five bytes after it are skipped. In the second case those bytes hold
    // 0x5FB3, or 24499, but the typed 0 is what is listed. The 0x0D bytes in the fourth must not
    // end the line, so its end has to come from the stored length. The last case is split before
    // "b" because the compiler would otherwise read that letter as part of the escape \x45.
    const Case cases[] = {
        {"typed digits with their hidden form", t(Print) + number(65535), " PRINT 65535"},
        {"a hidden form that differs from what was typed (shown as typed)",
         t(Print) + raw("0\x0E\x00\x00\xB3\x5F\x00") + '+' + number(1), " PRINT 0+1"},
        {"digits without a hidden form", t(Rem) + "123", " REM 123"},
        {"the hidden form's bytes may hold 0x0D and tokens",
         t(Print) + "1\x0E\x0D\xF5\xEA\x0D\x0D" + ";2", " PRINT 1;2"},
        {"a marker with fewer than five bytes left hides them", t(Print) + raw("7\x0E\x00\x00"),
         " PRINT 7"},
        {"the marker is skipped inside strings too (as the ROM does)",
         t(Print) + "\"a\x0E\x41\x42\x43\x44\x45" + "b\"", " PRINT \"ab\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listed(c.body), QString::fromUtf8(c.text));
    }
}

TEST(BasicCodes, ControlCodesGraphicsAndUdgsAreVisible)
{
    struct Case {
        QByteArray inString; // bytes between the quotes of PRINT "..."
        const char* shown;
        BasicSpanKind kind;
    };
    // TAB takes its low byte first: 4 + 1 * 256 = 260. Values out of range, such as INK 200, are
    // shown as they are. A UDG's letter is counted from 0x90, so 0xA4 is 20 letters after A, which
    // is U. The low four bits of a block graphic are its quarters: 1 top right, 2 top left, 4
    // bottom right, 8 bottom left; 0x86 is thus top left with bottom right. 0x80 has none and
    // shows as a space, but is still marked Graphic.
    const Case cases[] = {
        {"\x10\x02", "{INK 2}", BasicSpanKind::Code},
        {"\x11\x07", "{PAPER 7}", BasicSpanKind::Code},
        {"\x12\x01", "{FLASH 1}", BasicSpanKind::Code},
        {"\x13\x01", "{BRIGHT 1}", BasicSpanKind::Code},
        {"\x14\x01", "{INVERSE 1}", BasicSpanKind::Code},
        {raw("\x15\x00"), "{OVER 0}", BasicSpanKind::Code},
        {"\x10\xC8", "{INK 200}", BasicSpanKind::Code},
        {"\x16\x03\x04", "{AT 3,4}", BasicSpanKind::Code},
        {"\x17\x04\x01", "{TAB 260}", BasicSpanKind::Code},
        {"\x06", "{CHR$ 6}", BasicSpanKind::Code},
        {"\x0D", "{CHR$ 13}", BasicSpanKind::Code},
        {"\x1F", "{CHR$ 31}", BasicSpanKind::Code},
        {"\x90", "{UDG A}", BasicSpanKind::Code},
        {"\xA2", "{UDG S}", BasicSpanKind::Code},
        {"\xA3", "{UDG T}", BasicSpanKind::Code},
        {"\xA4", "{UDG U}", BasicSpanKind::Code},
        {"\x80", " ", BasicSpanKind::Graphic},
        {"\x81", "\u259D", BasicSpanKind::Graphic},
        {"\x82", "\u2598", BasicSpanKind::Graphic},
        {"\x83", "\u2580", BasicSpanKind::Graphic},
        {"\x84", "\u2597", BasicSpanKind::Graphic},
        {"\x85", "\u2590", BasicSpanKind::Graphic},
        {"\x86", "\u259A", BasicSpanKind::Graphic},
        {"\x87", "\u259C", BasicSpanKind::Graphic},
        {"\x88", "\u2596", BasicSpanKind::Graphic},
        {"\x89", "\u259E", BasicSpanKind::Graphic},
        {"\x8A", "\u258C", BasicSpanKind::Graphic},
        {"\x8B", "\u259B", BasicSpanKind::Graphic},
        {"\x8C", "\u2584", BasicSpanKind::Graphic},
        {"\x8D", "\u259F", BasicSpanKind::Graphic},
        {"\x8E", "\u2599", BasicSpanKind::Graphic},
        {"\x8F", "\u2588", BasicSpanKind::Graphic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Inside quotes 0xA3 and 0xA4 must come out as UDGs, where the same bytes in the open
        // would be SPECTRUM and PLAY.
        const BasicLine l =
            decodeProgram(line(10, t(Print) + '"' + c.inString + '"')).lines.value(0);
        const QString shown = QString::fromUtf8(c.shown);
        EXPECT_EQ(l.text, QStringLiteral(" PRINT \"") + shown + '"');
        // One span for PRINT and one for the code; the quotes are plain text and get none.
        ASSERT_EQ(l.spans.size(), 2);
        EXPECT_EQ(l.spans[1].kind, c.kind);
        // Spans count characters of the listed text, not bytes of the program: a space, PRINT, a
        // space and the quote take up 0 to 7.
        EXPECT_EQ(l.spans[1].start, 8);
        EXPECT_EQ(l.spans[1].length, shown.size());
    }
}

TEST(BasicCodes, SpectrumGlyphsAndCutParameters)
{
    // Three places where the Spectrum's character set parts from ASCII: 0x60, 0x7F and 0x5E.
    EXPECT_EQ(listed(t(Print) + "\"\x60\x7F\x5E\""), QStringLiteral(" PRINT \"£©↑\""));
    // After REM a UDG is meant, not a 128K keyword.
    EXPECT_EQ(listed(t(Rem) + "\xA3"), QStringLiteral(" REM {UDG T}"));
    // Parameters cut off by the end of the line.
    EXPECT_EQ(listed(t(Rem) + "\x10"), QStringLiteral(" REM {INK ?}"));
    // AT has two separate parameters, so the one that is there is still shown.
    EXPECT_EQ(listed(t(Rem) + "\x16\x03"), QStringLiteral(" REM {AT 3,?}"));
    // TAB's two bytes make one number, so with only the low byte left nothing of it can be shown.
    EXPECT_EQ(listed(t(Rem) + "\x17\x05"), QStringLiteral(" REM {TAB ?}"));
    // A literal brace is text, told apart by the spans.
    const BasicLine l = decodeProgram(line(1, t(Rem) + "{INK 2}")).lines.value(0);
    // The same text as a real INK code gives, but with no Code span: anything that must tell the
    // two apart has to look at the spans, not the text.
    EXPECT_EQ(l.text, QStringLiteral(" REM {INK 2}"));
    ASSERT_EQ(l.spans.size(), 1);
    EXPECT_EQ(l.spans[0].kind, BasicSpanKind::Keyword);
}

TEST(BasicProgram, LinesNumbersAndOffsets)
{
    const QByteArray first = line(10, t(Cls));
    // 16383 is the highest line number accepted; the next test has 16384 refused.
    const QByteArray program = first + line(9999, t(Print) + number(1)) + line(16383, "x");
    const BasicListing listing = decodeProgram(program);
    EXPECT_TRUE(listing.complete);
    ASSERT_EQ(listing.lines.size(), 3);
    EXPECT_EQ(listing.lines[0].number, 10);
    EXPECT_EQ(listing.lines[0].offset, 0);
    EXPECT_EQ(listing.lines[1].number, 9999);
    // An offset is the place of the line's first header byte, counted from the start of the
    // program.
    EXPECT_EQ(listing.lines[1].offset, first.size());
    EXPECT_EQ(listing.lines[2].number, 16383);
    // Numbers are padded to four places and nothing is put after them: the gap before CLS is the
    // keyword's own leading space. Hence "16383x", five digits and a text that starts with no
    // keyword.
    EXPECT_EQ(basicLineText(listing.lines[0]), QStringLiteral("  10 CLS"));
    EXPECT_EQ(basicLineText(listing.lines[1]), QStringLiteral("9999 PRINT 1"));
    EXPECT_EQ(basicLineText(listing.lines[2]), QStringLiteral("16383x"));
    for (const BasicLine& l : listing.lines)
        EXPECT_FALSE(l.truncated);
}

TEST(BasicProgram, DamagedProgramsListWhatCanBeRead)
{
    const QByteArray good = line(10, t(Cls));
    const QByteArray second = line(20, t(Print) + "\"hello\"");
    struct Case {
        const char* what;
        QByteArray data;
        int programLength;     // -1: all of the data
        int lines;             // lines listed
        bool lastTruncated;    // the last one cut short
        const char* lastText;  // its text
        const char* reasonHas; // a piece of the stop reason
    };
    // A line has four bytes of header, so second.left(9) leaves five of its body: PRINT, the quote
    // and "hel". In the next case the data is whole but the program length allows just eight bytes
    // of the second line, one letter less, and the reason names the program instead of the file.
    // The bad line number in the last case ends the listing there: the good line after it is not
    // looked for.
    const Case cases[] = {
        {"the data ends in the middle of a line", good + second.left(9),
         int(good.size() + second.size()), 2, true, " PRINT \"hel", "file ends"},
        {"a length running past the end of the program", good + second, int(good.size() + 8), 2,
         true, " PRINT \"he", "program ends"},
        {"an empty file with a program expected", QByteArray(), 40, 0, false, "", "byte 0"},
        {"a header cut short", good + second.left(2), int(good.size() + 2), 1, false, " CLS",
         "too few"},
        {"the data ends between lines", good, int(good.size() + second.size()), 1, false, " CLS",
         "should run"},
        {"a line number above 16383", good + line(16384, "x") + second, -1, 1, false, " CLS",
         "16384"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int length = c.programLength < 0 ? int(c.data.size()) : c.programLength;
        const BasicListing listing = decodeBasic(c.data, length, length);
        EXPECT_FALSE(listing.complete);
        EXPECT_TRUE(listing.stopReason.contains(QLatin1String(c.reasonHas)))
            << listing.stopReason.toStdString();
        ASSERT_EQ(listing.lines.size(), c.lines);
        // last() must not be called on an empty list, and the empty file lists no lines.
        if (c.lines > 0) {
            EXPECT_EQ(listing.lines.last().truncated, c.lastTruncated);
            EXPECT_EQ(listing.lines.last().text, QString::fromUtf8(c.lastText));
        }
        // The reason is also the last line of the text form, so a reader of the listing learns
        // that it is cut short.
        EXPECT_TRUE(basicListingText(listing).endsWith(listing.stopReason + QLatin1Char('\n')));
    }
}

TEST(BasicProgram, EmptyProgramIsComplete)
{
    // The second data starts with an autostart marker. With a program length of 0 its bytes must
    // not be taken for a line.
    for (const QByteArray& data : {QByteArray(), QByteArray("\x80\xAA\x0A\x00", 4)}) {
        const BasicListing listing = decodeBasic(data, 0, 0);
        EXPECT_TRUE(listing.complete);
        EXPECT_TRUE(listing.lines.isEmpty());
        EXPECT_TRUE(listing.stopReason.isEmpty());
    }
    // The marker is found even with no program before it: 0x0A + 0 * 256 = 10.
    EXPECT_EQ(decodeBasic(QByteArray("\x80\xAA\x0A\x00", 4), 0, 0).autostartLine, 10);
}

TEST(BasicProgram, AutostartAndVariables)
{
    const QByteArray program = line(10, t(Cls));
    const int p = int(program.size());
    // One byte of name and five of value; the length is given because the value holds NULs.
    const QByteArray variables("\x61\x00\x00\x01\x00\x00", 6); // a numeric variable "a"
    struct Case {
        const char* what;
        QByteArray data;
        // Program and variables together, counted from the start of the data; the marker is looked
        // for where this ends.
        int total;
        // -1 stands for no autostart, since 0 is a line number the marker can give.
        int autostart;
        int variablesLength;
    };
    // After 0x80 0xAA comes the line, low byte first: 0x2C + 1 * 256 = 300. In the second case the
    // total of p + 7 takes in the 0x80 itself, so the marker starts one byte before the total
    // ends, and the variables count as 7. 0x8000 is above 16383 and is treated as no autostart. A
    // total smaller than the program gives 0 bytes of variables, not -3, and the line is still
    // listed.
    const Case cases[] = {
        {"marker after the variables", program + variables + "\x80\xAA\x2C\x01", p + 6, 300, 6},
        {"variables' end marker counted in the total", program + variables + "\x80\xAA\x2C\x01",
         p + 7, 300, 7},
        {"no variables, marker straight after the program",
         program + QByteArray("\x80\xAA\x00\x00", 4), p, 0, 0},
        {"no marker", program + variables + raw("\x80\x00\x0A\x00"), p + 6, -1, 6},
        {"marker cut short", program + QByteArray("\x80\xAA\x0A", 3), p, -1, 0},
        {"a value no line can have", program + QByteArray("\x80\xAA\x00\x80", 4), p, -1, 0},
        {"the highest line", program + QByteArray("\x80\xAA\xFF\x3F", 4), p, 16383, 0},
        {"a total short of the program", program, p - 3, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BasicListing listing = decodeBasic(c.data, p, c.total);
        EXPECT_EQ(listing.autostartLine, c.autostart);
        EXPECT_EQ(listing.variablesLength, c.variablesLength);
        EXPECT_EQ(listing.lines.size(), 1);
    }

    // For a BASIC file the directory entry holds both lengths: Length is the program alone, Start
    // the program with its variables. The difference, here 6, is the size of the variables.
    TTRDFile file;
    file.Ext = 'B';
    file.Length = quint16(p);
    file.Start = quint16(p + 6);
    const BasicListing fromEntry = decodeBasicFile(file, program + variables + "\x80\xAA\x2C\x01");
    EXPECT_EQ(fromEntry.autostartLine, 300);
    EXPECT_EQ(fromEntry.variablesLength, 6);
    EXPECT_EQ(fromEntry.programLength, p);
}

TEST(BasicProgram, ListingText)
{
    const QByteArray program = line(10, t(Cls)) + line(20, t(Print) + "\"\x60\"");
    const int p = int(program.size());
    const BasicListing listing = decodeBasic(program + raw("\x01\x02\x80\xAA\x0A\x00"), p, p + 2);
    EXPECT_EQ(basicListingText(listing), QStringLiteral("Program: %1 bytes\n"
                                                        "Variables: 2 bytes\n"
                                                        "Autostart: line 10\n"
                                                        "\n"
                                                        "  10 CLS\n"
                                                        "  20 PRINT \"£\"\n")
                                             .arg(p));
    // The bare program has nothing after it, so no marker is found, and the text says so instead
    // of leaving the line out.
    EXPECT_TRUE(
        basicListingText(decodeProgram(program)).contains(QLatin1String("Autostart: none")));
}
