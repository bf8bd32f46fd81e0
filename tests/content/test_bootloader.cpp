// SPDX-License-Identifier: MIT
// The LOAD statements of loaders typed in code, and the catalogue entries
// they name.
#include "content/bootloader.h"

#include "imagebuilder.h"

#include <gtest/gtest.h>

#include "quillvane.h"

namespace {

// Each keyword is the single byte that stands for it in a tokenised program. Text such as "PRINT"
// typed out in a case below is therefore plain characters, not a keyword.
const QByteArray kLoad("\xEF", 1);
const QByteArray kCode("\xAF", 1);
const QByteArray kScreen("\xAA", 1);
const QByteArray kData("\xE4", 1);
const QByteArray kRem("\xEA", 1);
// RANDOMIZE USR 15619: REM : the way TR-DOS commands are run from BASIC.
const QByteArray kTrdos = QByteArray("\xF9\xC0", 2) + basicNumber(15619) + ':' + kRem + ':';

// 16384 in the floating-point form a program may carry (2^14: exponent
// 0x8F, mantissa 0.5).
const QByteArray kFloat16384 = QByteArray("16384\x0E\x8F\x00\x00\x00\x00", 11);

// What loadStatements should report for one LOAD. An empty start or length means the statement
// gives no plain number there, and it is not filled in from any catalogue.
struct Expected {
    int line;
    const char* name;
    LoadKind kind;
    std::optional<int> start;
    std::optional<int> length;
};

} // namespace

TEST(BootLoader, FindsLoadStatements)
{
    struct Case {
        const char* what;
        QByteArray program;
        std::vector<Expected> expected;
    };
    // The two REM cases differ in the address before them: after USR 15619 the REM holds a command
    // and is read, after USR 40000 it is a remark. The cut line keeps 8 bytes, four of header and
    // then LOAD, a quote and "cu", so its name has no closing quote. In the last case the bytes 80
    // AA read as line number 32938, which is above 16383 and ends the program.
    const Case cases[] = {
        {"the REM trick with CODE and both numbers",
         basicLine(10, kTrdos + kLoad + "\"screen\"" + kCode + basicNumber(16384) + ',' +
                           basicNumber(6912)),
         {{10, "screen", LoadKind::Code, 16384, 6912}}},
        {"SCREEN$, blanks between",
         basicLine(20, kTrdos + ' ' + kLoad + "  \"pic\" " + kScreen),
         {{20, "pic", LoadKind::Screen, {}, {}}}},
        {"a program, DATA, and CODE without numbers, over two lines",
         basicLine(1, kTrdos + kLoad + "\"menu\"") +
             basicLine(2, kTrdos + kLoad + "\"tab\"" + kData + "a()" + ':' + kTrdos + kLoad +
                              "\"game\"" + kCode),
         {{1, "menu", LoadKind::Program, {}, {}},
          {2, "tab", LoadKind::Data, {}, {}},
          {2, "game", LoadKind::Code, {}, {}}}},
        {"an address in floating-point form",
         basicLine(5, kLoad + "\"s\"" + kCode + kFloat16384),
         {{5, "s", LoadKind::Code, 16384, {}}}},
        {"an address that is an expression is not taken for a number",
         basicLine(5, kLoad + "\"s\"" + kCode + basicNumber(16000) + '+' + basicNumber(384)),
         {{5, "s", LoadKind::Code, {}, {}}}},
        {"a length that is an expression",
         basicLine(5, kLoad + "\"s\"" + kCode + basicNumber(16384) + ',' + "a"),
         {{5, "s", LoadKind::Code, 16384, {}}}},
        {"a name from a variable cannot be followed", basicLine(5, kLoad + "p$" + kCode), {}},
        {"LOAD inside a string is text", basicLine(5, "PRINT \"" + kLoad + "\"x\"\""), {}},
        {"a doubled quote stands for one",
         basicLine(5, kLoad + "\"a\"\"b\""),
         {{5, "a\"b", LoadKind::Program, {}, {}}}},
        {"a number's hidden form is never a keyword",
         basicLine(5, QByteArray("1\x0E\xEF\x00\x00\x00\x00", 7)),
         {}},
        {"0x0D in a TR-DOS command's REM does not end the line",
         basicLine(5, QByteArray("\xF9\xC0", 2) + basicNumber(15619) + ':' + kRem +
                          QByteArray("\x0D\x3E", 2) + ':' + kLoad + "\"late\""),
         {{5, "late", LoadKind::Program, {}, {}}}},
        {"what any other REM hides is no statement",
         basicLine(5, kRem + ':' + kLoad + "\"hidden\"") +
             basicLine(6, QByteArray("\xF9\xC0", 2) + basicNumber(40000) + ':' + kRem + ':' +
                              kLoad + "\"hidden\""),
         {}},
        {"a string left open at the end of the line", basicLine(5, kLoad + "\"open"), {}},
        {"a line longer than the program is read as far as it goes",
         basicLine(5, kLoad + "\"cut\"" + kCode).left(8),
         {}},
        {"nothing after line 16383 counts",
         basicLine(10, kLoad + "\"a\"") + QByteArray("\x80\xAA\x0A\x00", 4) +
             basicLine(20, kLoad + "\"b\""),
         {{10, "a", LoadKind::Program, {}, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<LoadStatement> found = loadStatements(c.program);
        // A wrong count ends the whole test and not just this case, because the loop below indexes
        // both lists by the same number.
        ASSERT_EQ(found.size(), c.expected.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].line, c.expected[i].line);
            EXPECT_EQ(found[i].name, QByteArray(c.expected[i].name));
            EXPECT_EQ(found[i].kind, c.expected[i].kind);
            EXPECT_EQ(found[i].start, c.expected[i].start);
            EXPECT_EQ(found[i].length, c.expected[i].length);
        }
    }
}

TEST(BootLoader, NamesCatalogueEntries)
{
    TTRDImage image;
    // The order of the calls fixes the indexes that the table below expects, from 0 for the first
    // entry to 7 for the last. Insert new entries at the end.
    const auto add = [&](const char* name, char ext, bool deleted = false) {
        TTRDFile f;
        f.Name = name;
        f.Ext = ext;
        f.Deleted = deleted;
        image.Files.push_back(f);
    };
    // Catalogue names are eight characters, filled up with blanks, while the names in statements
    // come without the blanks.
    add("boot    ", 'C');
    add("?oot    ", 'B', true); // a deleted boot
    add("screen  ", 'C', true);
    add("screen  ", 'C');
    add("boot    ", 'B');
    add("levels  ", 'D');
    add("longname", 'C');
    add("pic?    ", 'C'); // a byte outside 32..127, listed as '?'

    struct Case {
        QByteArray name;
        LoadKind kind;
        std::optional<int> expected;
    };
    // The kind picks the type letter, so "boot" finds entry 4 as a program and entry 0 as code. A
    // type written into the name wins over the kind, as with "levels.D". A name longer than eight
    // characters is matched by its first eight, and a byte outside the printable range matches the
    // '?' it is listed as.
    const Case cases[] = {
        {"boot", LoadKind::Program, 4},
        {"boot", LoadKind::Code, 0},
        {"screen", LoadKind::Screen, 3}, // the deleted one before it does not count
        {"levels", LoadKind::Data, 5},
        {"levels", LoadKind::Code, std::nullopt},
        {"levels.D", LoadKind::Program, 5}, // the type given with the name
        {"longnameandmore", LoadKind::Code, 6},
        {QByteArray("pic\x90", 4), LoadKind::Code, 7},
        {"Boot", LoadKind::Program, std::nullopt}, // letters count
        {"", LoadKind::Program, std::nullopt},
    };
    for (const Case& c : cases) {
        LoadStatement s;
        s.name = c.name;
        s.kind = c.kind;
        EXPECT_EQ(loadedFile(image, s), c.expected) << c.name.constData();
    }
    // Entry 0 has the right name but is code, and entry 1 is deleted, so the boot program is entry
    // 4.
    EXPECT_EQ(bootFile(image), 4);
}

TEST(BootLoader, WhereAStatementLoads)
{
    // The catalogue's numbers stand in while the statement has none of its own.
    TTRDFile file;
    file.Start = 32768;
    file.Length = 1000;
    LoadStatement s;
    s.kind = LoadKind::Code;
    EXPECT_EQ(loadedStart(s, file), 32768);
    EXPECT_EQ(loadedLength(s, file), 1000);
    // Numbers written in the statement take precedence over the catalogue's, for the address and
    // the length alike.
    s.start = 16384;
    s.length = 6912;
    EXPECT_EQ(loadedStart(s, file), 16384);
    EXPECT_EQ(loadedLength(s, file), 6912);
    // SCREEN$ means the display memory, so the result is 16384 and 6912 whatever the file's own
    // 32768 and 1000 say.
    LoadStatement screen;
    screen.kind = LoadKind::Screen;
    EXPECT_EQ(loadedStart(screen, file), 16384);
    EXPECT_EQ(loadedLength(screen, file), 6912);
}
