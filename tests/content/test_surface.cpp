// SPDX-License-Identifier: MIT
// The disk's surface: which track and sector each pixel shows, as rings and
// as rows; where a track's sectors lie; the colours of a disk with a sector
// of every state; the thumbnail of a disk without a catalogue.
#include "content/surfacepicture.h"
#include "content/thumbnail.h"
#include "image/formats/diskreader.h"
#include "image/formats/trdosview.h"
#include "testfiles.h"

#include <gtest/gtest.h>

#include "quillvane.h"

namespace {

// Two cylinders, two heads, tracks of 100 bytes: cylinder 0 head 0 two
// halves, head 1 two quarters with gaps ([0, 25) and [50, 75)), cylinder
// 1 one sector all round on head 0 and none on head 1.
std::vector<SurfaceTrack> smallTracks()
{
    return {
        {100, {{0, 50}, {50, 100}}},
        {100, {{0, 25}, {50, 75}}},
        {100, {{0, 100}}},
        {100, {}},
    };
}

struct HitCase {
    const char* what;
    int x, y;
    SurfaceHit expected;
};

void expectHits(const SurfaceGeometry& g, const std::vector<HitCase>& cases)
{
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SurfaceHit hit = g.hitAt(c.x, c.y);
        EXPECT_EQ(hit.cylinder, c.expected.cylinder);
        EXPECT_EQ(hit.head, c.expected.head);
        EXPECT_EQ(hit.sector, c.expected.sector);
    }
}

constexpr SurfaceHit None{};

} // namespace

// Pitch 4: margins of 8, a band of 8, a hub of radius 8, discs of radius 16
// (32 across) at x 8 and 48, centres (24, 24) and (64, 24).
TEST(SurfaceGeometry, RingsPixelToTrackAndSector)
{
    const SurfaceGeometry g(SurfaceShape::Rings, 2, 2, 4, smallTracks());
    EXPECT_EQ(g.width(), 88);
    EXPECT_EQ(g.height(), 48);
    EXPECT_EQ(g.radius(), 16);
    EXPECT_EQ(g.hubRadius(), 8);
    expectHits(g, {
                      {"top of the outer ring", 24, 8, {0, 0, 0}},
                      {"its right: still the first half", 39, 24, {0, 0, 0}},
                      {"its left: the second half", 8, 24, {0, 0, 1}},
                      {"bottom, right of the middle: the first half's end", 24, 39, {0, 0, 0}},
                      {"bottom, left of the middle: the second half", 23, 39, {0, 0, 1}},
                      {"the gap inside cylinder 0's ring", 24, 11, None},
                      {"cylinder 1, all one sector", 24, 12, {1, 0, 0}},
                      {"the gap inside cylinder 1's ring", 24, 15, None},
                      {"the hub", 24, 16, None},
                      {"the centre", 24, 24, None},
                      {"the corner outside the disc", 8, 8, None},
                      {"side 1, top: its first quarter", 64, 8, {0, 1, 0}},
                      {"side 1, right: between its sectors", 79, 24, {0, 1, -1}},
                      {"side 1, bottom left of the middle: its second sector", 63, 39, {0, 1, 1}},
                      {"side 1, left: the end of its second sector", 48, 24, {0, 1, 1}},
                      {"side 1, top left: between its sectors", 53, 13, {0, 1, -1}},
                      {"side 1, cylinder 1: a track without sectors", 64, 12, {1, 1, -1}},
                      {"between the discs", 44, 24, None},
                      {"left of the picture", -1, 24, None},
                      {"right of the picture", 88, 24, None},
                      {"below the picture", 24, 48, None},
                      {"the margin above", 24, 7, None},
                  });
}

// Pitch 4: rows of 32 pixels from x 8 and x 48, cylinder 0 from y 8 (its
// last pixel, y 11, the gap), cylinder 1 from y 12.
TEST(SurfaceGeometry, RowsPixelToTrackAndSector)
{
    const SurfaceGeometry g(SurfaceShape::Rows, 2, 2, 4, smallTracks());
    EXPECT_EQ(g.width(), 88);
    EXPECT_EQ(g.height(), 24);
    EXPECT_EQ(g.rowLength(), 32);
    expectHits(g, {
                      {"the first pixel of track 0", 8, 8, {0, 0, 0}},
                      {"the first half's last pixel", 23, 8, {0, 0, 0}},
                      {"the second half's first pixel", 24, 8, {0, 0, 1}},
                      {"the row's last pixel", 39, 10, {0, 0, 1}},
                      {"past the row", 40, 8, None},
                      {"the gap below cylinder 0", 8, 11, None},
                      {"cylinder 1", 8, 12, {1, 0, 0}},
                      {"the gap below cylinder 1", 8, 15, None},
                      {"below the last cylinder", 8, 16, None},
                      {"side 1, first quarter", 48, 8, {0, 1, 0}},
                      {"side 1, between its sectors", 56, 8, {0, 1, -1}},
                      {"side 1, its second sector", 64, 8, {0, 1, 1}},
                      {"side 1, after its last sector", 79, 8, {0, 1, -1}},
                      {"side 1, cylinder 1: a track without sectors", 60, 13, {1, 1, -1}},
                      {"the left margin", 7, 8, None},
                      {"the top margin", 8, 7, None},
                      {"outside", 100, 100, None},
                  });
}

// Rows of a given length: 100 pixels from x 8, side 1's from x 116.
TEST(SurfaceGeometry, RowsOfAGivenLength)
{
    const SurfaceGeometry g(SurfaceShape::Rows, 2, 2, 4, smallTracks(), 100);
    EXPECT_EQ(g.width(), 224);
    EXPECT_EQ(g.height(), 24);
    EXPECT_EQ(g.rowLength(), 100);
    expectHits(g, {
                      {"the first half's last pixel", 57, 8, {0, 0, 0}},
                      {"the second half's first pixel", 58, 8, {0, 0, 1}},
                      {"the row's last pixel", 107, 8, {0, 0, 1}},
                      {"between the panels", 115, 8, None},
                      {"side 1's first pixel", 116, 8, {0, 1, 0}},
                      {"side 1's last pixel: after its last sector", 215, 8, {0, 1, -1}},
                      {"the right margin", 216, 8, None},
                  });
    // A ring's radius is no business of rows.
    EXPECT_EQ(g.radius(), 0);
    EXPECT_EQ(SurfaceGeometry::rowLengthToFit(2, 3, 1000), 491);
    EXPECT_EQ(SurfaceGeometry::rowLengthToFit(2, 3, 10), 16);
    EXPECT_EQ(SurfaceGeometry::rowLengthToFit(1, 4, 100), 84);
}

// Below 3 pixels a cylinder has no gap: pitch 2, margins of 4.
TEST(SurfaceGeometry, NarrowCylindersHaveNoGap)
{
    const SurfaceGeometry g(SurfaceShape::Rows, 2, 2, 2, smallTracks());
    expectHits(g, {
                      {"cylinder 0, first line", 4, 4, {0, 0, 0}},
                      {"cylinder 0, second line", 4, 5, {0, 0, 0}},
                      {"cylinder 1, first line", 4, 6, {1, 0, 0}},
                      {"cylinder 1, second line", 4, 7, {1, 0, 0}},
                      {"below", 4, 8, None},
                  });
}

TEST(SurfaceGeometry, PitchToFit)
{
    struct Case {
        SurfaceShape shape;
        int cylinders, heads, width, height, pitch;
        bool fillWidth = false;
    };
    // Without rows made to fit, a narrow width gives the least pitch.
    EXPECT_EQ(SurfaceGeometry::pitchToFit(SurfaceShape::Rows, 80, 2, 100, 252), 1);
    // Rings of 80 cylinders, two sides, pitch 3: 1298 x 652; pitch 2: 864 x 434.
    const Case cases[] = {
        {SurfaceShape::Rings, 80, 2, 1298, 652, 3},
        {SurfaceShape::Rings, 80, 2, 1297, 652, 2},
        {SurfaceShape::Rings, 80, 2, 1298, 651, 2},
        {SurfaceShape::Rings, 80, 2, 1000, 1000, 2},
        {SurfaceShape::Rings, 80, 2, 10, 10, 1},
        // Rows of the same: pitch 3 takes 1298 x 252.
        {SurfaceShape::Rows, 80, 2, 1298, 252, 3},
        {SurfaceShape::Rows, 80, 2, 1298, 251, 2},
        // Rows made as long as the width allows: the height alone decides.
        {SurfaceShape::Rows, 80, 2, 100, 252, 3, true},
        {SurfaceShape::Rows, 80, 2, 100, 10000, 64, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(SurfaceGeometry::pitchToFit(c.shape, c.cylinders, c.heads, c.width, c.height,
                                              c.fillWidth),
                  c.pitch);
    }
}

// Each sector takes 44 bytes of ID field and gap, then 18 and its size of
// data field; the rest of the 6,250 bytes is shared out as gaps.
TEST(SurfacePicture, SectorsTakeTheirBytesOfTheTrack)
{
    PhysicalDisk disk = PhysicalDisk::explicitTracks(3, 1);
    std::vector<PhysicalSector> five;
    for (int r = 65; r < 70; ++r)
        five.push_back({{0, 0, uint8_t(r), 3}, 0, QByteArray(1024, 'x')});
    ASSERT_TRUE(disk.setTrack(0, 0, five));
    std::vector<PhysicalSector> seven;
    for (int r = 1; r <= 7; ++r)
        seven.push_back({{1, 0, uint8_t(r), 3}, 0, QByteArray(1024, 'x')});
    ASSERT_TRUE(disk.setTrack(1, 0, seven));
    ASSERT_TRUE(disk.setTrack(2, 0, {{{2, 0, 1, 1}, NoData, {}}, {{2, 0, 2, 1}, 0, {}}}));

    // 5 x 1086 bytes, 820 spare in 6 gaps of 136 or 137.
    const SurfaceTrack t0 = surfaceTrack(disk, 0, 0);
    EXPECT_EQ(t0.length, 6250);
    ASSERT_EQ(t0.sectors.size(), 5u);
    EXPECT_EQ(t0.sectors[0].from, 136);
    EXPECT_EQ(t0.sectors[0].to, 1222);
    EXPECT_EQ(t0.sectors[1].from, 1359);
    EXPECT_EQ(t0.sectors[1].to, 2445);
    EXPECT_EQ(t0.sectors[4].to, 6250 - 137);
    // 7 x 1086 = 7602 bytes: more than a turn, no gaps.
    const SurfaceTrack t1 = surfaceTrack(disk, 1, 0);
    EXPECT_EQ(t1.length, 7602);
    EXPECT_EQ(t1.sectors[0].from, 0);
    EXPECT_EQ(t1.sectors[0].to, 1086);
    EXPECT_EQ(t1.sectors[6].to, 7602);
    // No data field: the ID alone; 44 + 318 bytes, 5888 spare in 3 gaps.
    const SurfaceTrack t2 = surfaceTrack(disk, 2, 0);
    EXPECT_EQ(t2.sectors[0].from, 1962);
    EXPECT_EQ(t2.sectors[0].to, 2006);
    EXPECT_EQ(t2.sectors[1].from, 3969);
    EXPECT_EQ(t2.sectors[1].to, 4287);
    // The ideal layout: 16 x 318, gaps of 68 or 69.
    const PhysicalDisk ideal = PhysicalDisk::ideal(QByteArray(4096, 'i'), 1, 1);
    const SurfaceTrack t = surfaceTrack(ideal, 0, 0);
    ASSERT_EQ(t.sectors.size(), 16u);
    EXPECT_EQ(t.sectors[0].from, 68);
    EXPECT_EQ(t.sectors[0].to, 386);
    EXPECT_EQ(t.sectors[15].to, 6250 - 69);
}

// One track with a sector of every state, in this order, and a track
// without sectors below it: rows at pitch 64 put the track 512 pixels
// long from x 128, cylinder 0 at y 128..190, cylinder 1 at y 192..254.
// The sectors lie at (from the byte model) 340-658, 999-1317, 1657-1975,
// 2316-2890, 3231-3275, 3615-3933, 4274-4592, 4932-5250, 5591-5909.
TEST(SurfacePicture, EachStateInItsColour)
{
    PhysicalDisk disk = PhysicalDisk::explicitTracks(2, 1);
    const QByteArray data(256, 'd');
    ASSERT_TRUE(disk.setTrack(0, 0,
                              {
                                  {{0, 0, 1, 1}, 0, data},                 // readable
                                  {{0, 0, 2, 1}, DeletedData, data},       // deleted
                                  {{0, 0, 3, 1}, DataCrcError, data},      // data CRC
                                  {{0, 0, 4, 2}, 0, QByteArray(512, 'd')}, // 512 bytes
                                  {{0, 0, 5, 1}, NoData, {}},              // no data
                                  {{0, 0, 20, 1}, 0, data},                // R outside
                                  {{0, 0, 6, 1}, IdCrcError, data},        // ID CRC
                                  {{5, 0, 7, 1}, 0, data},                 // C = 5
                                  {{0, 0, 1, 1}, 0, data},                 // R 1 again
                              }));
    const Picture p = surfacePicture(disk, SurfaceShape::Rows, 64);
    ASSERT_EQ(p.width, 768);
    ASSERT_EQ(p.height, 384);
    const auto at = [&](int x, int y) { return p.pixels[size_t(y) * size_t(p.width) + size_t(x)]; };
    struct Point {
        const char* what;
        int x, y;
        quint32 colour;
    };
    const Point points[] = {
        {"readable: green", 168, 140, 0xFF2CA02C},
        {"deleted mark: cyan", 222, 140, 0xFF17BECF},
        {"data CRC error: red", 276, 140, 0xFFD62728},
        {"another size: orange", 341, 140, 0xFFFF7F0E},
        {"no data: yellow", 394, 140, 0xFFFFD92F},
        {"numbered outside 1-16: purple", 437, 140, 0xFF9467BD},
        {"ID CRC error: dark red", 491, 140, 0xFF8C1A1A},
        {"ID naming another cylinder: blue", 545, 140, 0xFF1F77B4},
        {"a number given twice: pink", 599, 140, 0xFFE377C2},
        {"before the first sector: the gap's dark grey", 141, 140, 0xFF3C3C3C},
        {"after the last: dark grey", 635, 140, 0xFF3C3C3C},
        {"the line between cylinders: background", 168, 191, 0xFFFFFFFF},
        {"the track without sectors: light grey", 168, 200, 0xFFB0B0B0},
        {"the margin: background", 5, 5, 0xFFFFFFFF},
        {"right of the track: the margin", 700, 140, 0xFFFFFFFF},
    };
    for (const Point& pt : points) {
        SCOPED_TRACE(pt.what);
        EXPECT_EQ(at(pt.x, pt.y), pt.colour);
    }
}

// As rings, the same disk in the same colours: the first sector (340-658
// of 6250 bytes) lies clockwise from the top, near 25 degrees; the ring of
// cylinder 0 is the outermost.
TEST(SurfacePicture, RingsDrawTheSameStates)
{
    PhysicalDisk disk = PhysicalDisk::explicitTracks(1, 1);
    ASSERT_TRUE(disk.setTrack(0, 0, {{{0, 0, 1, 1}, 0, QByteArray(256, 'd')}}));
    // Pitch 8: margin 16, band 8, hub 16, radius 24; the disc's centre at
    // (40, 40). One 318-byte sector in a 6250-byte turn: from 2966 to 3284,
    // that is from 170.8 to 189.2 degrees: at the bottom.
    const Picture p = surfacePicture(disk, SurfaceShape::Rings, 8);
    ASSERT_EQ(p.width, 80);
    ASSERT_EQ(p.height, 80);
    const auto at = [&](int x, int y) { return p.pixels[size_t(y) * size_t(p.width) + size_t(x)]; };
    EXPECT_EQ(at(40, 61), 0xFF2CA02C); // the bottom of the ring: the sector
    EXPECT_EQ(at(40, 18), 0xFF3C3C3C); // the top: the gap
    EXPECT_EQ(at(40, 40), 0xFFFFFFFF); // the hub
    EXPECT_EQ(at(17, 17), 0xFFFFFFFF); // outside the disc
}

namespace {

// A disk of 40 cylinders, one head, whose track 0 holds one 1024-byte
// sector R 9 and no catalogue; the rest as TR-DOS formats them.
DiskImage diskWithoutCatalogue()
{
    auto physical = std::make_shared<PhysicalDisk>(PhysicalDisk::explicitTracks(40, 1));
    EXPECT_TRUE(physical->setTrack(0, 0, {{{0, 0, 9, 3}, 0, QByteArray(1024, 'L')}}));
    for (int c = 1; c < 40; ++c) {
        std::vector<PhysicalSector> track;
        for (int r = 1; r <= 16; ++r)
            track.push_back({{uint8_t(c), 0, uint8_t(r), 1}, 0, QByteArray(256, 'g')});
        EXPECT_TRUE(physical->setTrack(c, 0, std::move(track)));
    }
    DiskImage disk;
    EXPECT_TRUE(trdosViewOf(physical, ImageFormat::Fdi, disk).ok());
    return disk;
}

} // namespace

// Its thumbnail is the surface at pitch 2 (220 x 220 fits 256; the disc's
// centre at (110, 110)): white around, the outer ring's sector orange at
// the bottom, its gap at the top.
TEST(SurfacePicture, ThumbnailOfADiskWithoutCatalogueIsItsSurface)
{
    const DiskImage disk = diskWithoutCatalogue();
    ASSERT_TRUE(disk.noCatalogue);
    const Picture t = diskThumbnail(disk, 256);
    ASSERT_EQ(t.width, 220);
    ASSERT_EQ(t.height, 220);
    const auto at = [&](int x, int y) { return t.pixels[size_t(y) * size_t(t.width) + size_t(x)]; };
    EXPECT_EQ(at(0, 0), 0xFFFFFFFF);
    EXPECT_EQ(at(110, 215), 0xFFFF7F0E); // track 0's one sector: another size
    EXPECT_EQ(at(110, 4), 0xFF3C3C3C);   // before it: the gap
    // Cylinder 2 at 108 degrees, byte 1876: its fifth sector (1613-1931), readable.
    EXPECT_EQ(at(206, 141), 0xFF2CA02C);
}

// VORON1.FDI (81 cylinders, 2 sides, no catalogue) at 256: the surface at
// pitch 1 (438 x 220) reduced to 256 x 128.
TEST(SurfacePicture, ThumbnailOfARealDiskWithoutCatalogue)
{
    SKIP_WITHOUT_SHARED_IMAGES();
    DiskImage disk;
    ASSERT_TRUE(readDiskImage(sharedImagePath(QStringLiteral("VORON1.FDI")), disk).ok());
    ASSERT_TRUE(disk.noCatalogue);
    const Picture t = diskThumbnail(disk, 256);
    EXPECT_EQ(t.width, 256);
    EXPECT_EQ(t.height, 128);
    EXPECT_EQ(t.pixels[0], 0xFFFFFFFF);
}

// An image far larger than any disk draws its first 256 cylinders: at
// pitch 1 a band of 256, a hub of 85, discs of radius 341.
TEST(SurfacePicture, AtMost256CylindersAreDrawn)
{
    const PhysicalDisk disk = PhysicalDisk::ideal(QByteArray(300 * 2 * 4096, 'h'), 300, 2);
    const SurfaceGeometry g = surfaceGeometry(disk, SurfaceShape::Rings, 1);
    EXPECT_EQ(g.cylinders(), 256);
    EXPECT_EQ(g.radius(), 341);
    const Picture p = surfacePicture(disk, g);
    EXPECT_EQ(p.width, 1370);
    EXPECT_EQ(p.height, 686);
    EXPECT_EQ(p.pixels.size(), size_t(1370) * 686);
}

// The picture paints every pixel as hitAt() names it: each quarter of a
// disc is drawn from the one it mirrors, and a click must land on the
// sector drawn under it. Colours tell track and sector apart.
TEST(SurfaceGeometry, ThePictureShowsWhatEachPixelIsNamedFor)
{
    std::vector<SurfaceTrack> tracks;
    for (int t = 0; t < 6; ++t) {
        SurfaceTrack track{997, {}};
        for (int k = 0; k < t + 2; ++k)
            track.sectors.push_back({k * 997 / (t + 2) + t, (k + 1) * 997 / (t + 2) - 3});
        tracks.push_back(track);
    }
    tracks[3].sectors.clear();
    for (const SurfaceShape shape : {SurfaceShape::Rings, SurfaceShape::Rows})
        for (const int pitch : {1, 2, 3, 5}) {
            SCOPED_TRACE(pitch);
            const SurfaceGeometry g(shape, 3, 2, pitch, tracks);
            std::vector<std::vector<quint32>> sectorColours(6);
            std::vector<quint32> trackColours(6);
            for (quint32 t = 0; t < 6; ++t) {
                trackColours[t] = 0xFF000000 | (t << 8) | 0xFF;
                for (quint32 k = 0; k < tracks[t].sectors.size(); ++k)
                    sectorColours[t].push_back(0xFF000000 | (t << 8) | k);
            }
            const std::vector<quint32> pixels = g.render(sectorColours, trackColours, 0xFFFFFFFF);
            ASSERT_EQ(pixels.size(), size_t(g.width()) * size_t(g.height()));
            int wrong = 0;
            int onSectors = 0;
            for (int y = 0; y < g.height(); ++y)
                for (int x = 0; x < g.width(); ++x) {
                    const SurfaceHit hit = g.hitAt(x, y);
                    const size_t t = size_t(hit.cylinder * 2 + hit.head);
                    const quint32 expected = !hit.onTrack() ? 0xFFFFFFFF
                                             : hit.sector < 0
                                                 ? trackColours[t]
                                                 : sectorColours[t][size_t(hit.sector)];
                    onSectors += hit.sector >= 0 ? 1 : 0;
                    wrong += pixels[size_t(y) * size_t(g.width()) + size_t(x)] != expected ? 1 : 0;
                }
            EXPECT_EQ(wrong, 0);
            EXPECT_GT(onSectors, g.width() * g.height() / 10);
        }
}
