// SPDX-License-Identifier: MIT
// Thumbnails of disks built in code: which screen stands for a disk, how
// pictures are fitted, and the map miniature's layout and colours.
#include "content/thumbnail.h"

#include "content/zxscreen.h"
#include "diskfiles.h"
#include "image/formats/diskimage.h"
#include "imagebuilder.h"

#include <gtest/gtest.h>

#include "quillvane.h"

namespace {

// These are the address and size that mark a code file as a screen by its header: 6144 bytes of
// bitmap for 256 x 192 pixels at eight a byte, then 768 attribute bytes.
constexpr uint16_t ScreenStart = 16384;
constexpr uint16_t ScreenLength = 6912;

// A screen whose every byte tells where it came from, so two different
// screens never decode alike.
QByteArray patternScreen(int seed)
{
    QByteArray s(screen::Size, '\0');
    // The bytes i * 7 repeat after 256, so i >> 8 shifts each further page by one. With seed 1,
    // byte 0 is 31 and byte 256 is 32. The factor 31 is odd, so seeds that differ by less than 256
    // give different bytes everywhere.
    for (int i = 0; i < screen::Size; ++i)
        s[i] = char((i * 7 + seed * 31 + (i >> 8)) & 0xFF);
    return s;
}

// Header and data agree here, so such a file counts as a screen without any boot. Cases that need
// a wrong type, address or length spell out the FileSpec instead.
FileSpec screenFile(const std::string& name, int seed)
{
    return {name, 'C', ScreenStart, ScreenLength, patternScreen(seed)};
}

// A boot program of one line: `body` after the line number.
FileSpec boot(const QByteArray& body, bool deleted = false)
{
    return basicFile("boot", basicLine(10, body), deleted);
}

// A stored Spectrum BASIC program holds each keyword as a single byte, so these tokens have to be
// joined to the text; the spelled-out word would not be a keyword.
const QByteArray kLoad("\xEF", 1);
const QByteArray kCode("\xAF", 1);
const QByteArray kScreen("\xAA", 1);

// Builds LOAD "name"CODE with an optional start and length. A length needs a start before it,
// since otherwise the comma would directly follow CODE; the cases below keep to that.
QByteArray loadCode(const char* name, std::optional<int> start = {}, std::optional<int> length = {})
{
    QByteArray b = kLoad + '"' + name + '"' + kCode;
    if (start)
        b += basicNumber(*start);
    if (length)
        b += ',' + basicNumber(*length);
    return b;
}

} // namespace

TEST(Thumbnail, ChoosesTheLoadingScreen)
{
    struct Case {
        const char* what;
        std::vector<FileSpec> files;
        // Index into `files`, counting the boot and deleted files too; nullopt when no file
        // qualifies.
        std::optional<int> expected;
    };
    // A screen the running boot loads beats an earlier file that only looks like one. "pic" has
    // start 0 in its header, so it can be found only through SCREEN$, which is why the deleted
    // boot must lead to index 2 and not 1. An address in the boot overrides the header: "game"
    // goes to 32768, so the boot names no screen, and the search falls back to the first file with
    // a screen's header, which is "game" itself at index 1.
    const Case cases[] = {
        {"the first code file of 6912 bytes at 16384",
         {{"code", 'C', 32768, 100, QByteArray(100, 'x')},
          screenFile("one", 1),
          screenFile("two", 2)},
         1},
        {"the one the boot loads as SCREEN$, whatever its header",
         {screenFile("first", 1),
          boot(kLoad + "\"pic\"" + kScreen),
          {"pic", 'C', 0, 6912, patternScreen(3)}},
         2},
        {"the one the boot loads as CODE 16384,6912",
         {screenFile("first", 1),
          boot(loadCode("s2", 16384, 6912)),
          {"s2", 'C', 40000, 6912, patternScreen(3)}},
         2},
        {"CODE without numbers loads at the header's address",
         {screenFile("first", 1),
          boot(loadCode("game") + ':' + loadCode("s")),
          {"game", 'C', 24000, 200, QByteArray(200, 'g')},
          screenFile("s", 2)},
         3},
        {"a boot loading something else leaves the first screen file",
         {boot(loadCode("game", 32768)),
          {"game", 'C', 16384, 6912, patternScreen(4)},
          screenFile("later", 2)},
         1},
        {"a boot naming a file not on the disk",
         {boot(kLoad + "\"gone\"" + kScreen), screenFile("s", 1)},
         1},
        {"a deleted boot is not run",
         {boot(kLoad + "\"pic\"" + kScreen, true),
          {"pic", 'C', 0, 6912, patternScreen(3)},
          screenFile("s", 1)},
         2},
        {"deleted screens, other types and sizes do not count",
         {{"del", 'C', ScreenStart, ScreenLength, patternScreen(1), true},
          {"basic", 'B', ScreenStart, ScreenLength, patternScreen(1)},
          {"long", 'C', ScreenStart, ScreenLength + 1, patternScreen(1) + 'x'},
          {"elsewhere", 'C', ScreenStart + 1, ScreenLength, patternScreen(1)}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loadingScreen(diskWith(c.files)), c.expected);
    }
}

// Whether the catalogue leaves a loading screen possible, which decides
// whether a thumbnail reads past it.
TEST(Thumbnail, MayHaveALoadingScreenFromTheCatalogueAlone)
{
    struct Case {
        const char* what;
        std::vector<FileSpec> files;
        bool expected;
    };
    // The answer may be true without a screen: the lone boot loads a "game" that is not on the
    // disk, yet it has to give true, because its program is not read at this stage.
    const Case cases[] = {
        {"no files", {}, false},
        {"a code file of 6912 bytes at 16384", {screenFile("pic", 1)}, true},
        {"a boot, whatever it loads", {boot(loadCode("game", 32768))}, true},
        {"a deleted boot is not run", {boot(kLoad + "\"pic\"" + kScreen, true)}, false},
        {"deleted screens, other types and sizes do not count",
         {{"del", 'C', ScreenStart, ScreenLength, patternScreen(1), true},
          {"basic", 'B', ScreenStart, ScreenLength, patternScreen(1)},
          {"long", 'C', ScreenStart, ScreenLength + 1, patternScreen(1) + 'x'},
          {"elsewhere", 'C', ScreenStart + 1, ScreenLength, patternScreen(1)}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DiskImage disk = diskWith(c.files);
        EXPECT_EQ(mayHaveLoadingScreen(disk.image), c.expected);
        // Never false where a loading screen is found.
        if (loadingScreen(disk)) {
            // The implication runs one way. A wrong true costs only further reading, while a wrong
            // false would lose a thumbnail that loadingScreen() could have found.
            EXPECT_TRUE(mayHaveLoadingScreen(disk.image));
        }
    }
}

TEST(Thumbnail, ScreenPixelsFollowTheDecoder)
{
    const DiskImage disk = diskWith({screenFile("s", 5)});
    const std::vector<quint32> screen = decodeScreen(patternScreen(5), false);
    const auto at = [&](int x, int y) { return screen[size_t(y) * screen::Width + size_t(x)]; };

    // As large as fits: whole-number enlargements.
    for (int size : {256, 300, 512, 1024}) {
        const Picture p = diskThumbnail(disk, size);
        // Integer division gives the largest whole enlargement: 300 / 256 is 1, so the picture
        // stays 256 x 192, while 1024 gives 4 and 1024 x 768.
        const int zoom = size / screen::Width;
        ASSERT_EQ(p.width, screen::Width * zoom) << size;
        ASSERT_EQ(p.height, screen::Height * zoom) << size;
        // The steps 3 and 5 share no factor with the zooms 1, 2 and 4, so the samples still reach
        // every position within an enlarged pixel.
        for (int y = 0; y < p.height; y += 3)
            for (int x = 0; x < p.width; x += 5)
                ASSERT_EQ(p.pixels[size_t(y) * size_t(p.width) + size_t(x)], at(x / zoom, y / zoom))
                    << size << " at " << x << "," << y;
    }
    // Half size: each pixel the rounded mean of its 2 x 2 square.
    const Picture half = diskThumbnail(disk, 128);
    ASSERT_EQ(half.width, 128);
    ASSERT_EQ(half.height, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 128; ++x) {
            // Alpha starts opaque and stays out of the averaging; the loop fills in red, green and
            // blue.
            quint32 expected = 0xFF000000;
            for (int shift : {16, 8, 0}) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += int((at(2 * x + dx, 2 * y + dy) >> shift) & 0xFF);
                // Adding 2 before dividing by 4 rounds halves up. Two pixels of 215 and two of 0
                // sum to 430, and 432 / 4 is 108 where plain division would give 107.
                expected |= quint32((sum + 2) / 4) << shift;
            }
            ASSERT_EQ(half.pixels[size_t(y) * 128 + size_t(x)], expected) << x << "," << y;
        }
    // Any size keeps the aspect.
    const Picture odd = diskThumbnail(disk, 100);
    EXPECT_EQ(odd.width, 100);
    EXPECT_EQ(odd.height, 75);
}

TEST(Thumbnail, FitKeepsEveryPictureInside)
{
    struct Case {
        int width, height, size;
        int expectedWidth, expectedHeight;
    };
    // Enlargement is by whole numbers and stops at 4: 3 x 3 in 16 gives 12, although 15 would fit,
    // and 1 x 1 in 1024 gives 4. Reduction makes the longer side equal to the size and scales the
    // other: 5 x 4 in 4 becomes 4 x 3, from 3.2.
    const Case cases[] = {
        {256, 192, 128, 128, 96}, {256, 192, 16, 16, 12}, {10, 1000, 100, 1, 100},
        {1000, 10, 100, 100, 1},  {3, 3, 16, 12, 12},     {1, 1, 1024, 4, 4},
        {5, 4, 4, 4, 3},
    };
    for (const Case& c : cases) {
        const Picture source{c.width, c.height,
                             std::vector<quint32>(size_t(c.width) * size_t(c.height), 0xFF123456)};
        const Picture p = fitPicture(source, c.size);
        EXPECT_EQ(p.width, c.expectedWidth) << c.width << "x" << c.height << " in " << c.size;
        EXPECT_EQ(p.height, c.expectedHeight) << c.width << "x" << c.height << " in " << c.size;
        ASSERT_EQ(p.pixels.size(), size_t(p.width) * size_t(p.height));
        EXPECT_EQ(p.pixels.front(), 0xFF123456u); // a plain picture stays plain
    }
    EXPECT_TRUE(fitPicture(Picture{}, 128).pixels.empty());
    // A size that promises 16 pixels with none behind it must give an empty picture, not a read
    // past the end.
    EXPECT_TRUE(fitPicture(Picture{4, 4, {}}, 128).pixels.empty()); // pixels missing
}

TEST(Thumbnail, MapMiniatureLayout)
{
    struct Case {
        int64_t tracks;
        int size;
        int width, height; // what the bands and cells come to
    };
    // A band is 16 cells wide with one empty cell between bands, so 3 bands take 3 * 17 - 1 = 50
    // cells. For 160 tracks in 256 pixels, 50 x 54 cells allow 4 pixels a cell, where 2 bands of
    // 80 tracks would allow only 3.
    const Case cases[] = {
        {160, 256, 200, 216},  // 3 bands of 54 tracks, 4-pixel cells
        {160, 128, 100, 108},  // the same with 2-pixel cells
        {80, 256, 198, 240},   // 2 bands of 40, 6-pixel cells
        {1, 128, 128, 8},      // one track: one band, 8-pixel cells
        {172, 1024, 850, 986}, // 3 bands of 58, 17-pixel cells
    };
    for (const Case& c : cases) {
        const SectorTable sectors(size_t(c.tracks) * 16);
        const Picture p = mapMiniature(sectors, c.size);
        EXPECT_EQ(p.width, c.width) << c.tracks << " in " << c.size;
        EXPECT_EQ(p.height, c.height) << c.tracks << " in " << c.size;
    }
    // However many tracks, the miniature fits.
    for (int64_t tracks : {int64_t(0), int64_t(2), int64_t(500), int64_t(16384)})
        for (int size : {16, 128, 1024}) {
            const Picture p = mapMiniature(SectorTable(size_t(tracks) * 16), size);
            EXPECT_GE(p.width, 1) << tracks << " in " << size;
            EXPECT_GE(p.height, 1) << tracks << " in " << size;
            EXPECT_LE(p.width, size) << tracks << " in " << size;
            EXPECT_LE(p.height, size) << tracks << " in " << size;
            EXPECT_EQ(p.pixels.size(), size_t(p.width) * size_t(p.height));
        }
}

TEST(Thumbnail, MapMiniatureColours)
{
    // A file on track 1, a deleted one after it, a bad sector among the free.
    DiskImage disk = diskWith({{"code", 'C', 32768, 512, QByteArray(512, 'c')},
                               {"old", 'C', 32768, 256, QByteArray(256, 'o'), true}});
    SectorTable sectors;
    BuildSectorTable(disk.image, sectors);
    // Index 40 is sector 8 of track 2, beyond both files, so without this mark it would be free.
    // It is set once the table has been filled from the image.
    sectors[40].IsBad = true;

    struct Cell {
        int index;
        SectorUse use;
    };
    // Files start at index 16, the first sector of track 1. "code" takes 512 bytes, so sectors 16
    // and 17, which puts the deleted file's single sector at 18.
    const Cell cells[] = {{0, SectorUse::Directory}, {8, SectorUse::System},
                          {9, SectorUse::Free},      {16, SectorUse::Used},
                          {18, SectorUse::Deleted},  {40, SectorUse::Bad}};
    // 160 tracks: 54 tracks a band. 4-pixel cells have a black outline on
    // their last row and column; 2-pixel ones have none.
    for (int cell : {4, 2}) {
        const Picture p = mapMiniature(sectors, cell == 4 ? 256 : 128);
        const auto pixel = [&](int index, int dx, int dy) {
            const int track = index / 16;
            // Each band moves the column on by 17, its 16 sectors and the gap. Index 40 is track
            // 2, so column 8, row 2, and with 4-pixel cells its corner is at (32, 8).
            const int col = (track / 54) * 17 + index % 16;
            const int row = track % 54;
            return p.pixels[size_t(row * cell + dy) * size_t(p.width) + size_t(col * cell + dx)];
        };
        for (const Cell& c : cells) {
            SCOPED_TRACE(c.index);
            if (c.use == SectorUse::Bad) {
                // Black with a red middle, or all red when too small for that.
                EXPECT_EQ(pixel(c.index, 1, 1), badMarkColour());
                EXPECT_EQ(pixel(c.index, 0, 0),
                          cell == 4 ? useColour(SectorUse::Bad) : badMarkColour());
            } else {
                EXPECT_EQ(pixel(c.index, 0, 0), useColour(c.use));
                // In a 2-pixel cell (1, 1) is the last row and column, so this also shows that no
                // outline is drawn there.
                EXPECT_EQ(pixel(c.index, 1, 1), useColour(c.use));
            }
            if (cell == 4) {
                EXPECT_EQ(pixel(c.index, 3, 3), 0xFF000000u); // the outline
            }
        }
    }
}

TEST(Thumbnail, DiskWithoutScreenShowsItsMapWithUnreadableSectorsBad)
{
    DiskImage disk = diskWith({{"code", 'C', 32768, 512, QByteArray(512, 'c')}});
    // Sector 17 is the second half of "code", so the thumbnail has to show trouble from the
    // `unreadable` list over a sector the catalogue counts as used.
    disk.unreadable.push_back({17, SectorTrouble::DataCrcError});
    SectorTable sectors;
    BuildSectorTable(disk.image, sectors);
    // The same mark made by hand. If diskThumbnail() ignored the list, only this cell's pixels
    // would differ, which is why the whole pictures are compared.
    sectors[17].IsBad = true;
    const Picture expected = mapMiniature(sectors, 256);
    const Picture p = diskThumbnail(disk, 256);
    EXPECT_EQ(p.width, expected.width);
    EXPECT_EQ(p.height, expected.height);
    EXPECT_EQ(p.pixels, expected.pixels);
}
