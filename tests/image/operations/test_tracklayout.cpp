// SPDX-License-Identifier: MIT
// Which tracks differ from the TR-DOS layout, and how, on tracks built in
// code.
#include "image/operations/tracklayout.h"

#include <gtest/gtest.h>

#include "quillvane.h"

namespace {

PhysicalSector sector(int r, int n = 1, uint8_t flags = 0)
{
    PhysicalSector s;
    s.id.record = uint8_t(r);
    s.id.sizeCode = uint8_t(n);
    s.flags = flags;
    s.bytes = QByteArray(128 << n, 'x');
    return s;
}

// 16 sectors of 256 bytes, 1..16, in the interleaved order loaders use.
std::vector<PhysicalSector> standardTrack()
{
    std::vector<PhysicalSector> t;
    for (int r : {1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 8, 16})
        t.push_back(sector(r));
    return t;
}

} // namespace

TEST(TrackLayout, TellsWhatMakesATrackNonStandard)
{
    struct Case {
        const char* what;
        std::vector<PhysicalSector> sectors;
        uint16_t oddities;
        int commonSize;
    };
    std::vector<Case> cases = {
        {"16 x 256 in any order", standardTrack(), 0, 256},
        {"no sectors", {}, NoSectors | MissingRecords, -1},
        {"five of 1024 numbered far above 16",
         {sector(65, 3), sector(66, 3), sector(67, 3), sector(68, 3), sector(69, 3)},
         OtherSizes | RecordOutside | MissingRecords,
         1024},
    };
    const auto changed = [&](const char* what, uint16_t oddities, int commonSize, auto change) {
        std::vector<PhysicalSector> t = standardTrack();
        change(t);
        cases.push_back({what, t, oddities, commonSize});
    };
    changed("a sector missing", MissingRecords, 256, [](auto& t) { t.pop_back(); });
    changed("a duplicate", DuplicateRecord, 256, [](auto& t) { t.push_back(sector(3)); });
    changed("a duplicate in place of another", DuplicateRecord | MissingRecords, 256,
            [](auto& t) { t[0].id.record = 9; });
    changed("a data CRC error", CrcError, 256, [](auto& t) { t[4].flags = DataCrcError; });
    changed("an ID CRC error", CrcError, 256, [](auto& t) { t[4].flags = IdCrcError; });
    changed("a deleted mark", DeletedMark, 256, [](auto& t) { t[2].flags = DeletedData; });
    changed("an ID without data", NoDataField, 256, [](auto& t) { t[2].flags = NoData; });
    changed("one sector of 512", OtherSizes, -1, [](auto& t) { t[7] = sector(t[7].id.record, 2); });
    changed("a 17th sector numbered 0", RecordOutside, 256,
            [](auto& t) { t.push_back(sector(0)); });
    // C is given below as the distance from the track's own cylinder.
    changed("every ID naming another cylinder", OtherCylinder, 256, [](auto& t) {
        for (PhysicalSector& s : t)
            s.id.cylinder = 200;
    });
    changed("one ID naming the next cylinder", OtherCylinder, 256,
            [](auto& t) { t[3].id.cylinder = 1; });
    changed("a copy under another cylinder's ID", OtherCylinder | DuplicateRecord, 256,
            [](auto& t) {
                t.push_back(t[0]);
                t.back().id.cylinder = 7;
            });
    changed("another cylinder under a bad ID CRC is only a CRC error", CrcError, 256, [](auto& t) {
        t[5].id.cylinder = 3;
        t[5].flags = IdCrcError;
    });

    PhysicalDisk disk = PhysicalDisk::explicitTracks(int(cases.size()), 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        std::vector<PhysicalSector> track = cases[i].sectors;
        for (PhysicalSector& s : track)
            s.id.cylinder = uint8_t(s.id.cylinder + i);
        ASSERT_TRUE(disk.setTrack(int(i), 0, track));
    }
    const std::vector<TrackLayout> layouts = trackLayouts(disk);
    ASSERT_EQ(layouts.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(layouts[i].cylinder, int(i));
        EXPECT_EQ(layouts[i].head, 0);
        EXPECT_EQ(layouts[i].sectors, int(cases[i].sectors.size()));
        EXPECT_EQ(layouts[i].oddities, cases[i].oddities);
        EXPECT_EQ(layouts[i].isStandard(), cases[i].oddities == 0);
        EXPECT_EQ(layouts[i].commonSize, cases[i].commonSize);
    }
}

TEST(TrackLayout, IdealDisksAreStandardThroughout)
{
    const PhysicalDisk disk = PhysicalDisk::ideal(QByteArray(4096 * 3, '\0'), 80, 2);
    const std::vector<TrackLayout> layouts = trackLayouts(disk);
    ASSERT_EQ(layouts.size(), 160u);
    EXPECT_EQ(layouts[1].cylinder, 0);
    EXPECT_EQ(layouts[1].head, 1);
    const LayoutSummary s = summarizeLayouts(layouts);
    EXPECT_EQ(s.tracks, 160);
    EXPECT_EQ(s.nonStandard, 0);
    EXPECT_EQ(s.commonSectors, 0);
}

TEST(TrackLayout, SummaryNamesTheLayoutMostOddTracksShare)
{
    const auto layout = [](int sectors, int size, uint16_t oddities) {
        TrackLayout t;
        t.sectors = sectors;
        t.commonSize = size;
        t.oddities = oddities;
        return t;
    };
    struct Case {
        std::vector<TrackLayout> layouts;
        LayoutSummary expected;
    };
    const TrackLayout standard = layout(16, 256, 0);
    const TrackLayout five = layout(5, 1024, OtherSizes | RecordOutside | MissingRecords);
    const TrackLayout empty = layout(0, -1, NoSectors | MissingRecords);
    const TrackLayout mixed = layout(9, -1, OtherSizes);
    const TrackLayout shifted = layout(16, 256, OtherCylinder);
    const Case cases[] = {
        {{standard, five, five, five, empty}, {5, 4, 5, 1024}},
        // TR-DOS's own layout names nothing: those tracks differ otherwise.
        {{shifted, shifted, shifted, empty}, {4, 4, 0, 0, 3}},
        {{five, five, shifted}, {3, 3, 5, 1024, 1}},
        {{standard, five, empty, mixed}, {4, 3, 0, 0}}, // no layout most share
        {{five, five, empty, empty}, {4, 4, 0, 0}},     // half is not most
        {{}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const LayoutSummary s = summarizeLayouts(c.layouts);
        EXPECT_EQ(s.tracks, c.expected.tracks);
        EXPECT_EQ(s.nonStandard, c.expected.nonStandard);
        EXPECT_EQ(s.commonSectors, c.expected.commonSectors);
        EXPECT_EQ(s.commonSize, c.expected.commonSize);
        EXPECT_EQ(s.otherCylinder, c.expected.otherCylinder);
    }
}

// What TR-DOS makes of each sector of a track on cylinder 3: the first
// with a number, a clean ID and this cylinder is taken, and read unless it
// is of another size or has no data; the order of the tests decides when
// several apply.
TEST(TrackLayout, SectorStatesInOnDiskOrder)
{
    struct Case {
        const char* what;
        int cylinder, record, sizeCode;
        uint8_t flags;
        SectorState expected;
    };
    const Case cases[] = {
        {"clean", 3, 1, 1, 0, SectorState::Readable},
        {"deleted mark", 3, 2, 1, DeletedData, SectorState::Deleted},
        {"data CRC error", 3, 3, 1, DataCrcError, SectorState::DataCrcError},
        {"data CRC error and deleted mark", 3, 4, 1, DataCrcError | DeletedData,
         SectorState::DataCrcError},
        {"512 bytes", 3, 5, 2, 0, SectorState::OtherSize},
        {"512 bytes, no data", 3, 6, 2, NoData, SectorState::OtherSize},
        {"no data", 3, 7, 1, NoData, SectorState::NoData},
        {"numbered 0", 3, 0, 1, 0, SectorState::RecordOutside},
        {"numbered 17, with an ID CRC error", 3, 17, 1, IdCrcError, SectorState::RecordOutside},
        {"ID CRC error", 3, 8, 1, IdCrcError, SectorState::IdCrcError},
        {"ID CRC error and another cylinder", 9, 9, 1, IdCrcError, SectorState::IdCrcError},
        {"another cylinder", 9, 10, 1, 0, SectorState::OtherCylinder},
        {"1 again", 3, 1, 1, 0, SectorState::DuplicateRecord},
        {"8 after its ID CRC error: the first clean 8", 3, 8, 1, 0, SectorState::Readable},
        {"10 after another cylinder's: the first here", 3, 10, 1, 0, SectorState::Readable},
        {"5 again, clean, after the 512-byte one", 3, 5, 1, 0, SectorState::DuplicateRecord},
    };
    PhysicalDisk disk = PhysicalDisk::explicitTracks(4, 1);
    std::vector<PhysicalSector> track;
    for (const Case& c : cases) {
        PhysicalSector s = sector(c.record, c.sizeCode, c.flags);
        s.id.cylinder = uint8_t(c.cylinder);
        track.push_back(s);
    }
    ASSERT_TRUE(disk.setTrack(3, 0, track));
    const std::vector<SectorState> states = sectorStates(disk, 3, 0);
    ASSERT_EQ(states.size(), std::size(cases));
    for (size_t k = 0; k < states.size(); ++k) {
        SCOPED_TRACE(cases[k].what);
        EXPECT_EQ(states[k], cases[k].expected);
    }
    EXPECT_TRUE(sectorStates(disk, 0, 0).empty());
}
