// SPDX-License-Identifier: MIT
#include "mapview/mapgeometry.h"

#include <gtest/gtest.h>

#include "quillvane.h"

namespace {
SectorTable laidOut(int tracks)
{
    SectorTable t(size_t(tracks) * 16);
    layoutSectors(t);
    return t;
}
} // namespace

TEST(Layout, SixteenWholeCellsPerRow)
{
    SectorTable t(2560);
    EXPECT_EQ(layoutSectors(t), 160);
    for (size_t i = 0; i < t.size(); ++i) {
        ASSERT_EQ(t[i].Row, int(i / 16)) << i;
        ASSERT_EQ(t[i].Col, int(2 * (i % 16))) << i;
        ASSERT_EQ(t[i].WrapRow, -1) << i;
    }
}

TEST(Labels, SectorLabels)
{
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0000"},    {8, "0008"},    {17, "0101"},   {2559, "9F0F"},
        {4095, "FF0F"}, {4096, "0000"}, {4113, "0101"},
    };
    for (const auto& [index, label] : cases)
        EXPECT_EQ(cellLabel(index), QString::fromLatin1(label)) << index;
    EXPECT_EQ(hexText(0x12345, 4), QStringLiteral("12345")); // never cut
    EXPECT_EQ(hexText(0xab, 2), QStringLiteral("AB"));
}

TEST(Labels, OffsetLines)
{
    struct Case {
        int64_t track;
        int sides;
        const char* line;
    };
    const Case cases[] = {
        {0, 1, "00000000 H:00 C:00 T:0000"},   {1, 1, "00001000 H:00 C:01 T:0001"},
        {39, 1, "00027000 H:00 C:27 T:0027"},  {0, 2, "00000000 H:00 C:00 T:0000"},
        {1, 2, "00001000 H:01 C:00 T:0001"},   {159, 2, "0009F000 H:01 C:4F T:009F"},
        {169, 2, "000A9000 H:01 C:54 T:00A9"}, {16383, 1, "03FFF000 H:00 C:3FFF T:3FFF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(offsetLine(c.track, c.sides), QString::fromLatin1(c.line));
}

TEST(HitTest, PointsOnAndAroundTheMap)
{
    const SectorTable t = laidOut(160); // L = 160
    struct Case {
        int x, y, expected;
    };
    const Case cases[] = {
        {0, 0, 0},
        {510, 16 * 160 - 1, 2559},
        {40, 20, 17},
        {31, 0, 0}, // the gap column belongs to the cell on its left
        {32, 0, 1},
        {0, 15, 0}, // the gap row belongs to the row above
        {0, 16, 16},
        {40, -5, 1}, // up to 15 pixels above: row 0
        {40, -15, 1},
        {40, -16, PointAboveMap}, // a whole row above
        {40, -100, PointAboveMap},
        {-1, 20, 16}, // up to 15 pixels left: column 0
        {-15, 20, 16},
        {-16, 20, -1},
        {511, 20, 31}, // the pixel right of the last cell: still that cell
        {512, 20, -1},
        {40, 16 * 160, -1}, // below the last row
        {1000, 16 * 159, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sectorAtPoint(t, c.x, c.y), c.expected) << c.x << "," << c.y;
    EXPECT_EQ(sectorAtPoint(SectorTable{}, 0, 0), PointOverNoSector);
    EXPECT_EQ(sectorAtPoint(SectorTable{}, 0, -16), PointAboveMap);
}
