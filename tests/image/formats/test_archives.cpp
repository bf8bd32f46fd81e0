// SPDX-License-Identifier: MIT
// SCL archives and Hobeta files opened as disks, the disk's bytes, and the
// Hobeta writer.
#include "archivebuilder.h"
#include "image/formats/diskimage.h"
#include "image/formats/hobeta.h"
#include "image/formats/sectortable.h"
#include "imagebuilder.h"
#include "testfiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "image/formats/diskreader.h"
#include "quillvane.h"

namespace {

DiskImage sentinelDisk()
{
    DiskImage d;
    d.image.Title = "SENTINEL   ";
    d.image.Cylinders = 41;
    d.data = QByteArray("keep");
    d.format = ImageFormat::Hobeta;
    d.fileSize = 4;
    return d;
}

void expectSentinel(const DiskImage& d)
{
    EXPECT_EQ(d.image.Title, "SENTINEL   ");
    EXPECT_EQ(d.image.Cylinders, 41);
    EXPECT_EQ(d.data, QByteArray("keep"));
    EXPECT_EQ(d.format, ImageFormat::Hobeta);
    EXPECT_EQ(d.fileSize, 4u);
}

int byteAt(const DiskImage& d, int offset)
{
    return uint8_t(d.data.at(offset));
}

int freeSectorsWord(const DiskImage& d)
{
    return byteAt(d, 2277) | (byteAt(d, 2278) << 8);
}

// Opens `bytes` both ways the layer offers: from a file and from memory.
// Both must agree; the file's result is returned.
ReadResult openBoth(const QByteArray& bytes, const QString& name, DiskImage& disk)
{
    QTemporaryDir dir;
    DiskImage fromMemory = disk;
    const ReadResult m = parseDiskImage(bytes, name, fromMemory);
    const ReadResult f = readDiskImage(writeFile(dir, name, bytes), disk);
    EXPECT_EQ(m.ok(), f.ok()) << name.toStdString();
    if (!m.ok() && !f.ok()) {
        EXPECT_EQ(m.error(), f.error());
    } else if (m.ok() && f.ok()) {
        EXPECT_EQ(fromMemory.data, disk.data);
        EXPECT_EQ(fromMemory.image.Files.size(), disk.image.Files.size());
        EXPECT_EQ(fromMemory.checksumMismatch, disk.checksumMismatch);
        EXPECT_EQ(fromMemory.fileSize, disk.fileSize);
    }
    return f;
}

void expectEntriesEqual(const TTRDFile& a, const TTRDFile& b)
{
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Ext, b.Ext);
    EXPECT_EQ(a.Deleted, b.Deleted);
    EXPECT_EQ(a.Start, b.Start);
    EXPECT_EQ(a.Length, b.Length);
    EXPECT_EQ(a.SectorCount, b.SectorCount);
    EXPECT_EQ(a.FirstSector, b.FirstSector);
    EXPECT_EQ(a.FirstTrack, b.FirstTrack);
}

// The laid-out disk written as a .trd must list exactly the same catalogue:
// an archive shows what the disk made from it would show.
void expectSameAsTrd(const DiskImage& disk)
{
    QTemporaryDir dir;
    TTRDImage trd;
    ASSERT_TRUE(ReadImage(writeFile(dir, "laid-out.trd", disk.data), trd).ok());
    EXPECT_EQ(trd.Title, disk.image.Title);
    EXPECT_EQ(trd.Sides, disk.image.Sides);
    EXPECT_EQ(trd.Cylinders, disk.image.Cylinders);
    ASSERT_EQ(trd.Files.size(), disk.image.Files.size());
    for (size_t i = 0; i < trd.Files.size(); ++i) {
        SCOPED_TRACE(i);
        expectEntriesEqual(trd.Files[i], disk.image.Files[i]);
    }
}

} // namespace

TEST(SclArchive, FilesLaidOutFromTrackOne)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> sectors;
        // Expected start of each file as (track, sector).
        std::vector<std::pair<int, int>> starts;
    };
    const Case cases[] = {
        {"no files", {}, {}},
        {"one sector", {1}, {{1, 0}}},
        {"a whole track then more", {16, 3, 14}, {{1, 0}, {2, 0}, {2, 3}}},
        {"an empty file takes no room", {5, 0, 2}, {{1, 0}, {1, 5}, {1, 5}}},
        {"full-size files", {255, 255, 1}, {{1, 0}, {16, 15}, {32, 14}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SclBuilder b;
        int used = 0;
        for (size_t i = 0; i < c.sectors.size(); ++i) {
            ArchiveFile f;
            f.name = "FILE" + std::to_string(i);
            f.type = char('A' + i);
            f.start = uint16_t(0x6000 + i);
            f.length = uint16_t(c.sectors[i] * 256 - 7);
            f.sectors = c.sectors[i];
            b.add(f);
            used += c.sectors[i];
        }
        DiskImage disk;
        const QByteArray bytes = b.bytes();
        ASSERT_TRUE(openBoth(bytes, "a.scl", disk).ok());
        EXPECT_EQ(disk.format, ImageFormat::Scl);
        EXPECT_FALSE(disk.checksumMismatch);
        EXPECT_EQ(disk.fileSize, uint64_t(bytes.size()));
        EXPECT_EQ(disk.image.Sides, 2);
        EXPECT_EQ(disk.image.NominalCylinders, 80);
        EXPECT_EQ(disk.image.Cylinders, 80);
        EXPECT_EQ(disk.image.Title, "           ");
        EXPECT_EQ(disk.data.size(), 655360);
        ASSERT_EQ(disk.image.Files.size(), c.sectors.size());
        for (size_t i = 0; i < c.sectors.size(); ++i) {
            SCOPED_TRACE(i);
            const TTRDFile& f = disk.image.Files[i];
            EXPECT_EQ(f.Name, "FILE" + std::to_string(i) + "   ");
            EXPECT_EQ(f.Ext, char('A' + i));
            EXPECT_FALSE(f.Deleted);
            EXPECT_EQ(f.Start, 0x6000 + i);
            EXPECT_EQ(f.Length, uint16_t(c.sectors[i] * 256 - 7));
            EXPECT_EQ(f.SectorCount, c.sectors[i]);
            EXPECT_EQ(f.FirstTrack, c.starts[i].first);
            EXPECT_EQ(f.FirstSector, c.starts[i].second);
            EXPECT_EQ(fileBytes(disk, f, true), b.sectorData(i));
        }
        // The descriptor as TR-DOS keeps it.
        const int next = 16 + used;
        EXPECT_EQ(byteAt(disk, 2048), 0);
        EXPECT_EQ(byteAt(disk, 2273), next % 16);
        EXPECT_EQ(byteAt(disk, 2274), next / 16);
        EXPECT_EQ(byteAt(disk, 2275), 22);
        EXPECT_EQ(byteAt(disk, 2276), int(c.sectors.size()));
        EXPECT_EQ(freeSectorsWord(disk), 2544 - used);
        EXPECT_EQ(byteAt(disk, 2279), 16);
        EXPECT_EQ(disk.data.mid(2280, 2), QByteArray(2, '\0'));
        EXPECT_EQ(disk.data.mid(2282, 9), QByteArray(9, ' '));
        EXPECT_EQ(byteAt(disk, 2291), 0);
        EXPECT_EQ(byteAt(disk, 2292), 0);
        EXPECT_EQ(disk.data.mid(2293, 11), QByteArray(11, ' '));
        // Nothing else on the disk: unused sectors are zero.
        EXPECT_EQ(disk.data.mid(4096 + used * 256), QByteArray(655360 - 4096 - used * 256, '\0'));
        expectSameAsTrd(disk);
    }
}

TEST(SclArchive, DamagedWhenShorterThanItsHeadersAndData)
{
    SclBuilder b;
    ArchiveFile f;
    f.sectors = 2;
    b.add(f);
    f.sectors = 1;
    b.add(f);
    const QByteArray whole = b.bytes();
    struct Case {
        const char* what;
        int size;
    };
    const Case cases[] = {
        {"signature only", 8},
        {"inside the first header", 9 + 5},
        {"last header byte missing", b.headersEnd() - 1},
        {"no data", b.headersEnd()},
        {"inside the first file", b.headersEnd() + 300},
        {"last data byte missing", b.dataEnd() - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The name does not matter: the content says SCL.
        for (const char* name : {"cut.scl", "cut.trd", "cut.$C"}) {
            DiskImage disk = sentinelDisk();
            const ReadResult r = openBoth(whole.left(c.size), name, disk);
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error(), MessageId::DamagedArchive);
            expectSentinel(disk);
        }
    }
}

TEST(SclArchive, ChecksumMissingWrongOrFollowedByMore)
{
    SclBuilder b;
    ArchiveFile f;
    f.sectors = 3;
    b.add(f);
    const QByteArray good = b.bytes();
    QByteArray wrongSum = good;
    wrongSum[good.size() - 1] = char(wrongSum[good.size() - 1] ^ 0x01);
    QByteArray wrongData = good;
    wrongData[b.headersEnd() + 10] = char(wrongData[b.headersEnd() + 10] ^ 0x40);
    struct Case {
        const char* what;
        QByteArray bytes;
        bool mismatch;
    };
    const Case cases[] = {
        {"right", good, false},
        {"missing", b.withoutChecksum(), true},
        {"half of it", good.left(good.size() - 2), true},
        {"stored sum wrong", wrongSum, true},
        {"a data byte changed", wrongData, true},
        {"bytes after it are ignored", good + QByteArray(1000, 'x'), false},
        {"bytes after a wrong one", wrongSum + QByteArray(3, 'x'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DiskImage disk;
        ASSERT_TRUE(openBoth(c.bytes, "c.scl", disk).ok());
        EXPECT_EQ(disk.checksumMismatch, c.mismatch);
        EXPECT_EQ(disk.fileSize, uint64_t(c.bytes.size()));
        ASSERT_EQ(disk.image.Files.size(), 1u);
        // Whatever the checksum, the disk holds the archive's data.
        EXPECT_EQ(fileBytes(disk, disk.image.Files[0], true), c.bytes.mid(b.headersEnd(), 3 * 256));
    }
}

// Past 128 files the catalogue is full: the first 128 are listed, the file
// count keeps the archive's figure (the check reports it), and every file's
// data is laid out where TR-DOS would have put it. Nothing is written into
// the descriptor sector or after it.
TEST(SclArchive, MoreThan128Files)
{
    for (int n : {128, 129, 200, 255}) {
        SCOPED_TRACE(n);
        SclBuilder b;
        b.addMany(n, 1);
        DiskImage disk;
        ASSERT_TRUE(openBoth(b.bytes(), "many.scl", disk).ok());
        ASSERT_EQ(disk.image.Files.size(), size_t(std::min(n, 128)));
        EXPECT_EQ(byteAt(disk, 2048), 0);
        EXPECT_EQ(byteAt(disk, 2276), n);
        EXPECT_EQ(byteAt(disk, 2279), 16);
        EXPECT_EQ(freeSectorsWord(disk), 2544 - n);
        EXPECT_EQ(disk.dataEnd, int64_t(16 + n) * 256);
        for (int i = 0; i < int(disk.image.Files.size()); ++i) {
            SCOPED_TRACE(i);
            const TTRDFile& f = disk.image.Files[size_t(i)];
            std::string name = "F" + std::to_string(i);
            name.resize(8, ' ');
            EXPECT_EQ(f.Name, name);
            EXPECT_EQ(f.SectorCount, 1);
            EXPECT_EQ(f.firstIndex(), 16 + i);
            EXPECT_EQ(fileBytes(disk, f, true), patternSectors(i, 1));
        }
        for (int i = 128; i < n; ++i) // unlisted, but where the layout puts them
            EXPECT_EQ(disk.data.mid((16 + i) * 256, 256), patternSectors(i, 1));
        for (int at = 2304; at < 4096; ++at)
            ASSERT_EQ(byteAt(disk, at), 0) << at;
        expectSameAsTrd(disk);
    }
}

TEST(SclArchive, MoreDataThanOneDiskHolds)
{
    struct Case {
        int files;
        uint8_t sectors;
        int cylinders;
    };
    // 2544 free sectors on the nominal disk; 16 more sectors per cylinder
    // side. Nothing is cut.
    const Case cases[] = {
        {8, 255, 80}, {9, 255, 80}, {10, 255, 81}, {11, 255, 89}, {16, 255, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        SclBuilder b;
        b.addMany(c.files, c.sectors);
        DiskImage disk;
        ASSERT_TRUE(openBoth(b.bytes(), "big.scl", disk).ok());
        const int used = c.files * c.sectors;
        EXPECT_EQ(disk.image.Cylinders, c.cylinders);
        EXPECT_EQ(disk.image.NominalCylinders, 80);
        EXPECT_EQ(disk.data.size(), c.cylinders * 2 * 4096);
        EXPECT_EQ(byteAt(disk, 2275), 22);
        EXPECT_EQ(freeSectorsWord(disk), std::max(2544 - used, 0));
        const TTRDFile& last = disk.image.Files.back();
        EXPECT_EQ(fileBytes(disk, last, true), patternSectors(c.files - 1, c.sectors));
        expectSameAsTrd(disk);
    }
}

TEST(SclArchive, FileStartBeyondWhatAnEntryCanName)
{
    // 16 files of 255 sectors end at sector 4096 = track 256, which an entry
    // names as track 255 sector 16; its sector byte reaches index 4335.
    struct Case {
        const char* what;
        std::vector<uint8_t> tail; // after the 16 full files
        bool ok;
        int lastTrack, lastSector;
    };
    const Case cases[] = {
        {"starts at track 255 sector 16", {1}, true, 255, 16},
        {"starts at the last index an entry names", {239, 1}, true, 255, 255},
        {"an empty file there too", {239, 0}, true, 255, 255},
        {"one sector further", {239, 1, 0}, false, 0, 0},
        {"a whole file further", {255, 1}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SclBuilder b;
        b.addMany(16, 255);
        for (uint8_t s : c.tail)
            b.addMany(1, s);
        DiskImage disk = sentinelDisk();
        const ReadResult r = openBoth(b.bytes(), "far.scl", disk);
        if (!c.ok) {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error(), MessageId::ImageTooLarge);
            expectSentinel(disk);
            continue;
        }
        ASSERT_TRUE(r.ok());
        const TTRDFile& last = disk.image.Files.back();
        EXPECT_EQ(last.FirstTrack, c.lastTrack);
        EXPECT_EQ(last.FirstSector, c.lastSector);
        EXPECT_EQ(fileBytes(disk, last, true),
                  b.sectorData(disk.image.Files.size() - 1)); // where the entry says
        SectorTable t;
        BuildSectorTable(disk.image, t);
        if (last.SectorCount > 0) {
            EXPECT_EQ(t[size_t(last.firstIndex())].Owner, int(disk.image.Files.size() - 1));
        }
    }
}

// The form comes from what the bytes are, not from their first eight: a
// disk whose first file is named SINCLAIR is a disk, the Hobeta file of such
// a file is a Hobeta file, and only where two readings both hold does the
// name's extension decide (and the disk says so).
TEST(FormByEvidence, EveryConsistentReadingConsidered)
{
    EntrySpec sinclair;
    sinclair.name = "SINCLAIR";
    sinclair.ext = 'C';
    sinclair.start = 32768;
    sinclair.length = 300;
    sinclair.sectors = 2;
    const QByteArray sinclairDisk = ImageBuilder(22).title("REAL").add(sinclair).bytes();

    ArchiveFile sinclairFile;
    sinclairFile.name = "SINCLAIR";
    sinclairFile.type = 'B';
    sinclairFile.start = 300;
    sinclairFile.length = 280;
    sinclairFile.sectors = 2;
    const QByteArray sinclairHobeta = HobetaBuilder(sinclairFile).bytes();

    SclBuilder archive;
    archive.addMany(2, 1);
    const QByteArray scl = archive.bytes();

    // An SCL archive that is also a valid .trd: over 4096 bytes, and its
    // descriptor bytes are those of a type 22 disk with no files.
    SclBuilder both;
    ArchiveFile big;
    big.name = "BIG";
    big.sectors = 16;
    big.data = QByteArray(16 * 256, '\0');
    // The file's data starts at byte 9 + 14 = 23 of the archive.
    big.data[2275 - 23] = 22;
    big.data[2279 - 23] = 16;
    both.add(big);
    const QByteArray ambiguous = both.bytes();

    struct Case {
        const char* what;
        QByteArray bytes;
        const char* name;
        bool ok;
        ImageFormat form;
        bool noted;
        size_t files;
    };
    const Case cases[] = {
        {"disk whose first file is SINCLAIR.C", sinclairDisk, "game.trd", true, ImageFormat::Trd,
         false, 1},
        {"the same without a name", sinclairDisk, "game", true, ImageFormat::Trd, false, 1},
        {"the same named .scl", sinclairDisk, "game.scl", true, ImageFormat::Trd, true, 1},
        {"Hobeta file of SINCLAIR.B", sinclairHobeta, "SINCLAIR.$B", true, ImageFormat::Hobeta,
         false, 1},
        {"the same under another name", sinclairHobeta, "x.bin", true, ImageFormat::Hobeta, false,
         1},
        {"an archive", scl, "a.scl", true, ImageFormat::Scl, false, 2},
        {"an archive named .trd", scl, "a.trd", true, ImageFormat::Scl, true, 2},
        {"an archive with bytes after its checksum", scl + "junk", "a.scl", true, ImageFormat::Scl,
         false, 2},
        {"both readings, .trd", ambiguous, "b.trd", true, ImageFormat::Trd, true, 0},
        {"both readings, .scl", ambiguous, "b.scl", true, ImageFormat::Scl, true, 1},
        {"both readings, no extension: the archive", ambiguous, "b", true, ImageFormat::Scl, true,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DiskImage disk = sentinelDisk();
        const ReadResult r = openBoth(c.bytes, QString::fromLatin1(c.name), disk);
        ASSERT_EQ(r.ok(), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(disk.format, c.form);
        EXPECT_EQ(disk.formNoted, c.noted);
        EXPECT_EQ(disk.image.Files.size(), c.files);
        EXPECT_FALSE(disk.checksumMismatch);
    }
}

TEST(FormByEvidence, SinclairDiskKeepsItsCatalogue)
{
    EntrySpec sinclair;
    sinclair.name = "SINCLAIR";
    sinclair.ext = 'C';
    sinclair.length = 300;
    sinclair.sectors = 2;
    ImageBuilder b(22);
    b.title("REAL").add(sinclair).finishDescriptor();
    b.content(4096, QByteArray(512, 'S'));
    DiskImage disk;
    ASSERT_TRUE(openBoth(b.bytes(), "game.trd", disk).ok());
    ASSERT_EQ(disk.image.Files.size(), 1u);
    EXPECT_EQ(disk.image.Files[0].Name, "SINCLAIR");
    EXPECT_EQ(disk.image.Title, "REAL       ");
    EXPECT_EQ(fileBytes(disk, disk.image.Files[0], false), QByteArray(300, 'S'));

    // Its Hobeta file reads back as that one file.
    DiskImage back;
    ASSERT_TRUE(
        openBoth(hobetaFile(disk.image.Files[0], fileBytes(disk, disk.image.Files[0], true)),
                 "SINCLAIR.$C", back)
            .ok());
    EXPECT_EQ(back.format, ImageFormat::Hobeta);
    ASSERT_EQ(back.image.Files.size(), 1u);
    EXPECT_EQ(back.image.Files[0].Name, "SINCLAIR");
}

TEST(FormByEvidence, NothingConsistentGivesTheClosestError)
{
    SclBuilder archive;
    archive.addMany(2, 3);
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* name;
        MessageId error;
    };
    const Case cases[] = {
        {"an archive cut inside its data", archive.bytes().left(archive.dataEnd() - 1), "a.scl",
         MessageId::DamagedArchive},
        {"the same named .trd", archive.bytes().left(archive.dataEnd() - 1), "a.trd",
         MessageId::DamagedArchive},
        {"neither", QByteArray(5000, 'x'), "x.scl", MessageId::errormsgntrd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DiskImage disk = sentinelDisk();
        const ReadResult r = openBoth(c.bytes, QString::fromLatin1(c.name), disk);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error(), c.error);
        expectSentinel(disk);
    }
}

TEST(HobetaFile, RecognisedByChecksumOrByName)
{
    ArchiveFile f;
    f.name = "screen";
    f.type = 'C';
    f.start = 16384;
    f.length = 6912;
    f.sectors = 27;
    const QByteArray good = HobetaBuilder(f).bytes();
    const QByteArray badSum = HobetaBuilder(f).storedChecksum(0x1234).bytes();
    ArchiveFile empty = f;
    empty.sectors = 0;
    empty.length = 0;
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* name;
        bool ok;
        bool mismatch;
        MessageId error;
    };
    // Whatever is not a Hobeta file goes on to the .trd checks: these are
    // over 4096 bytes with no descriptor, or under 4096.
    const MessageId notTrd = MessageId::errormsgntrd;
    const MessageId tooSmall = MessageId::errormsgifts;
    const Case cases[] = {
        {"right checksum", good, "screen.$C", true, false, notTrd},
        {"right checksum, any name", good, "screen.bin", true, false, notTrd},
        {"wrong checksum, Hobeta name", badSum, "screen.$C", true, true, notTrd},
        {"wrong checksum, other letter", badSum, "screen.$$", true, true, notTrd},
        {"wrong checksum, not a Hobeta name", badSum, "screen.bin", false, false, notTrd},
        {"wrong checksum, '.$' alone", badSum, "screen.$", false, false, notTrd},
        {"wrong checksum, two letters", badSum, "screen.$CC", false, false, notTrd},
        {"one byte too many", good + 'x', "screen.$C", false, false, notTrd},
        {"one byte too few", good.chopped(1), "screen.$C", false, false, notTrd},
        {"no sectors at all", HobetaBuilder(empty).bytes(), "e.bin", true, false, tooSmall},
        {"header only, count and size disagree", QByteArray(17, 'A'), "a.$A", false, false,
         tooSmall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DiskImage disk = sentinelDisk();
        const ReadResult r = openBoth(c.bytes, QString::fromLatin1(c.name), disk);
        if (!c.ok) {
            ASSERT_FALSE(r.ok());
            EXPECT_EQ(r.error(), c.error);
            expectSentinel(disk);
            continue;
        }
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(disk.format, ImageFormat::Hobeta);
        EXPECT_EQ(disk.checksumMismatch, c.mismatch);
        EXPECT_EQ(disk.fileSize, uint64_t(c.bytes.size()));
        ASSERT_EQ(disk.image.Files.size(), 1u);
        const TTRDFile& e = disk.image.Files[0];
        EXPECT_EQ(e.Name, "screen  ");
        EXPECT_EQ(e.Ext, 'C');
        EXPECT_EQ(e.Start, 16384);
        EXPECT_EQ(e.FirstTrack, 1);
        EXPECT_EQ(e.FirstSector, 0);
        EXPECT_EQ(fileBytes(disk, e, true), c.bytes.mid(17));
        EXPECT_EQ(freeSectorsWord(disk), 2544 - e.SectorCount);
        expectSameAsTrd(disk);
    }
}

TEST(HobetaFile, Checksum)
{
    struct Case {
        uint8_t fill;
        quint16 sum;
    };
    // 15 * fill * 257 + 105, mod 65536.
    const Case cases[] = {{0x00, 0x0069}, {0x01, 0x0F78}, {0xFF, 0x005A}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.fill));
        const QByteArray header(15, char(c.fill));
        const auto* h = reinterpret_cast<const uint8_t*>(header.constData());
        EXPECT_EQ(hobetaChecksum(h), c.sum);
        EXPECT_EQ(hobetaChecksum(h), HobetaBuilder::checksum(h));
    }
    const QByteArray mixed("boot    B\xF1\x00\xF1\x00\x00\x01", 15);
    const auto* m = reinterpret_cast<const uint8_t*>(mixed.constData());
    EXPECT_EQ(hobetaChecksum(m), HobetaBuilder::checksum(m));
}

TEST(HobetaFile, WrittenThenReadBack)
{
    struct Case {
        const char* what;
        TTRDFile entry;
        QByteArray data;
        int keep; // bytes of `data` that end up in the file
    };
    TTRDFile plain;
    plain.Name = "loader  ";
    plain.Ext = 'B';
    plain.Start = 0x1234;
    plain.Length = 300;
    plain.SectorCount = 2;
    TTRDFile odd = plain;
    odd.Name = "?ONE?X  "; // a deleted entry's name, with an unprintable byte
    odd.Ext = '\x03';
    odd.SectorCount = 1;
    TTRDFile none = plain;
    none.SectorCount = 0;
    none.Length = 0;
    const Case cases[] = {
        {"whole sectors", plain, patternSectors(3, 2), 512},
        {"data short of the sectors is padded", plain, QByteArray(300, 'q'), 300},
        {"data past the sectors is cut", odd, patternSectors(1, 3), 256},
        {"no sectors", none, QByteArray(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = hobetaFile(c.entry, c.data);
        ASSERT_EQ(bytes.size(), 17 + c.entry.SectorCount * 256);
        EXPECT_EQ(uint8_t(bytes[13]), 0);
        DiskImage disk;
        ASSERT_TRUE(parseDiskImage(bytes, QStringLiteral("out.bin"), disk).ok());
        EXPECT_EQ(disk.format, ImageFormat::Hobeta);
        EXPECT_FALSE(disk.checksumMismatch);
        ASSERT_EQ(disk.image.Files.size(), 1u);
        const TTRDFile& e = disk.image.Files[0];
        EXPECT_EQ(e.Name, c.entry.Name);
        EXPECT_EQ(e.Ext, c.entry.Ext);
        EXPECT_EQ(e.Start, c.entry.Start);
        EXPECT_EQ(e.Length, c.entry.Length);
        EXPECT_EQ(e.SectorCount, c.entry.SectorCount);
        QByteArray expected = c.data.left(c.keep);
        expected.resize(c.entry.SectorCount * 256, '\0');
        EXPECT_EQ(fileBytes(disk, e, true), expected);
    }
}

TEST(DiskImageBytes, ScopeAndDataOfATrd)
{
    QTemporaryDir dir;
    ImageBuilder b(22);
    EntrySpec e;
    e.sectors = 2;
    e.length = 300;
    e.firstTrack = 1;
    e.firstSector = 15;
    b.add(e);
    for (int i = 0; i < 512; ++i)
        b.byte(31 * 256 + i, uint8_t(i * 3));
    const QString path = b.write(dir, "d.trd");

    DiskImage whole;
    ASSERT_TRUE(readDiskImage(path, whole).ok());
    EXPECT_EQ(whole.format, ImageFormat::Trd);
    EXPECT_FALSE(whole.checksumMismatch);
    EXPECT_EQ(whole.fileSize, 655360u);
    EXPECT_EQ(whole.data, b.bytes());
    EXPECT_EQ(fileBytes(whole, whole.image.Files[0], true), b.bytes().mid(31 * 256, 512));
    EXPECT_EQ(fileBytes(whole, whole.image.Files[0], false), b.bytes().mid(31 * 256, 300));

    DiskImage catalogue;
    ASSERT_TRUE(readDiskImage(path, catalogue, ReadScope::Catalogue).ok());
    EXPECT_EQ(catalogue.fileSize, 655360u);
    EXPECT_EQ(catalogue.data, b.bytes().left(4096));
    EXPECT_EQ(catalogue.image.Files.size(), 1u);
    EXPECT_TRUE(fileBytes(catalogue, catalogue.image.Files[0], true).isEmpty());

    // As far as the entries reach (track 1 sector 15 and the sector after
    // it): the file's bytes as a whole read gives them, no free space.
    DiskImage files;
    ASSERT_TRUE(readDiskImage(path, files, ReadScope::Files).ok());
    EXPECT_EQ(files.fileSize, 655360u);
    EXPECT_EQ(files.dataEnd, 655360);
    EXPECT_EQ(files.data, b.bytes().left(33 * 256));
    EXPECT_EQ(fileBytes(files, files.image.Files[0], true), b.bytes().mid(31 * 256, 512));
    EXPECT_EQ(fileBytes(files, files.image.Files[0], false), b.bytes().mid(31 * 256, 300));

    // Failures name one message and leave the disk alone, in ReadImage's order.
    for (const QString& p :
         {dir.filePath("none.scl"), writeFile(dir, "short.trd", QByteArray(4095, '\0')),
          writeFile(dir, "zeros.scl", QByteArray(4096, '\0'))}) {
        SCOPED_TRACE(p.toStdString());
        DiskImage d = sentinelDisk();
        EXPECT_FALSE(readDiskImage(p, d).ok());
        expectSentinel(d);
    }
}

// The furthest entry decides how far a files read goes, a deleted one too;
// it stops at the file's end, and an archive is read whole.
TEST(DiskImageBytes, FilesScopeReachesTheFurthestEntry)
{
    QTemporaryDir dir;
    struct Case {
        const char* what;
        std::vector<EntrySpec> entries;
        int64_t fileBytes; // the image's size; -1 for the full disk
        int expected;      // bytes read
    };
    const Case cases[] = {
        {"no entries: the catalogue track", {}, -1, 4096},
        {"two files, the later one decides",
         {{"a", 'C', 0, 256, 1, 0, 1}, {"b", 'C', 0, 512, 2, 4, 3}},
         -1,
         (3 * 16 + 4 + 2) * 256},
        {"a deleted entry counts",
         {{"a", 'C', 0, 256, 1, 0, 1}, {"gone", 'C', 0, 256, 3, 0, 9, true}},
         -1,
         (9 * 16 + 3) * 256},
        {"an entry past the end of a short file",
         {{"a", 'C', 0, 256, 8, 0, 7}},
         6 * 4096,
         6 * 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageBuilder b(22, c.fileBytes);
        for (const EntrySpec& e : c.entries)
            b.add(e);
        const QString path = b.write(dir, "f.trd");
        DiskImage disk;
        ASSERT_TRUE(readDiskImage(path, disk, ReadScope::Files).ok());
        EXPECT_EQ(disk.data, b.bytes().left(c.expected));
        EXPECT_EQ(disk.dataEnd, b.bytes().size());
    }
}

TEST(DiskImageBytes, NeverPastTheData)
{
    DiskImage d;
    d.data = patternSectors(5, 16) + QByteArray(100, 'z'); // 16 sectors and a bit
    d.dataEnd = d.data.size();
    struct SectorCase {
        int64_t index;
        int size;
    };
    const SectorCase sectors[] = {
        {-1, 0}, {0, 256}, {15, 256}, {16, 100}, {17, 0}, {INT64_MAX / 2, 0}, {INT64_MIN, 0},
    };
    for (const SectorCase& c : sectors) {
        SCOPED_TRACE(c.index);
        const QByteArray s = sectorBytes(d, c.index);
        ASSERT_EQ(s.size(), c.size);
        if (c.size > 0) {
            EXPECT_EQ(s, d.data.mid(c.index * 256, c.size));
        }
    }
    struct FileCase {
        const char* what;
        uint8_t track, sector, count;
        uint16_t length;
        bool whole;
        int from, size;
    };
    const FileCase files[] = {
        {"length inside", 0, 2, 3, 700, false, 512, 700},
        {"whole sectors", 0, 2, 3, 700, true, 512, 768},
        {"cut where the data ends", 0, 15, 4, 1000, true, 15 * 256, 356},
        {"length beyond its sectors", 0, 0, 1, 5000, false, 0, 4196},
        {"starts past the data", 1, 1, 2, 10, true, 0, 0},
        {"far past it", 255, 255, 255, 65535, true, 0, 0},
        {"nothing asked", 0, 0, 0, 0, true, 0, 0},
    };
    for (const FileCase& c : files) {
        SCOPED_TRACE(c.what);
        TTRDFile f;
        f.FirstTrack = c.track;
        f.FirstSector = c.sector;
        f.SectorCount = c.count;
        f.Length = c.length;
        const QByteArray got = fileBytes(d, f, c.whole);
        ASSERT_EQ(got.size(), c.size);
        EXPECT_EQ(got, d.data.mid(c.from, c.size));
    }
}

// An archive's disk is zeros after its last file: a Length that runs on
// past the archive's sectors stops where they end, as on a cut .trd.
TEST(DiskImageBytes, ArchiveDataEndsWithItsSectors)
{
    ArchiveFile f;
    f.name = "long";
    f.length = 65535; // claims far more than its one sector
    f.sectors = 1;
    for (const char* name : {"long.$C", "long.scl"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = QByteArray(name).endsWith("scl") ? SclBuilder().add(f).bytes()
                                                                  : HobetaBuilder(f).bytes();
        DiskImage disk;
        ASSERT_TRUE(openBoth(bytes, QString::fromLatin1(name), disk).ok());
        EXPECT_EQ(disk.dataEnd, 17 * 256);
        EXPECT_EQ(fileBytes(disk, disk.image.Files[0], false), patternSectors(0, 1));
        EXPECT_EQ(loadLength(disk.image.Files[0]), 65535);
    }
}

TEST(RealArchives, SclOpensAsTheDiskMadeFromIt)
{
    SKIP_WITHOUT_SHARED_IMAGES();
    DiskImage scl, trd;
    ASSERT_TRUE(readDiskImage(sharedImagePath(QStringLiteral("xnx.scl")), scl).ok());
    ASSERT_TRUE(readDiskImage(sharedImagePath(QStringLiteral("xnx-from-scl.trd")), trd).ok());
    EXPECT_EQ(scl.format, ImageFormat::Scl);
    EXPECT_FALSE(scl.checksumMismatch);
    ASSERT_EQ(scl.image.Files.size(), 4u);
    ASSERT_EQ(scl.image.Files.size(), trd.image.Files.size());
    int sectors = 0;
    for (size_t i = 0; i < scl.image.Files.size(); ++i) {
        SCOPED_TRACE(i);
        const TTRDFile& a = scl.image.Files[i];
        const TTRDFile& b = trd.image.Files[i];
        expectEntriesEqual(a, b);
        EXPECT_EQ(fileBytes(scl, a, true), fileBytes(trd, b, true));
        sectors += a.SectorCount;
    }
    EXPECT_EQ(sectors, 889);
    SectorTable ts, tt;
    BuildSectorTable(scl.image, ts);
    BuildSectorTable(trd.image, tt);
    ASSERT_EQ(ts.size(), tt.size());
    for (size_t k = 0; k < ts.size(); ++k) {
        ASSERT_EQ(ts[k].Owner, tt[k].Owner) << "sector " << k;
        ASSERT_EQ(ts[k].IsDeleted, tt[k].IsDeleted) << "sector " << k;
    }
    // The descriptor agrees too, save the title the other program wrote.
    EXPECT_EQ(scl.data.mid(2273, 20), trd.data.mid(2273, 20));
}

TEST(RealArchives, HobetaWithTheWrongChecksumOpensByName)
{
    SKIP_WITHOUT_SHARED_IMAGES();
    const QString path = sharedImagePath(QStringLiteral("tunnel-boot.$B"));
    DiskImage disk;
    ASSERT_TRUE(readDiskImage(path, disk).ok());
    EXPECT_EQ(disk.format, ImageFormat::Hobeta);
    EXPECT_TRUE(disk.checksumMismatch);
    EXPECT_EQ(disk.fileSize, 273u);
    ASSERT_EQ(disk.image.Files.size(), 1u);
    const TTRDFile& f = disk.image.Files[0];
    EXPECT_EQ(f.Name + '.' + f.Ext, "boot    .B");
    EXPECT_EQ(f.Length, 241);
    EXPECT_EQ(f.SectorCount, 1);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(hobetaChecksum(reinterpret_cast<const uint8_t*>(bytes.constData())), 0x5DC2);
    EXPECT_EQ(fileBytes(disk, f, true), bytes.mid(17));
    // Under another name its wrong checksum gives it away: not a disk.
    DiskImage renamed;
    EXPECT_FALSE(parseDiskImage(bytes, QStringLiteral("boot.bin"), renamed).ok());
    // ReadImage opens it as well.
    TTRDImage img;
    ASSERT_TRUE(ReadImage(path, img).ok());
    ASSERT_EQ(img.Files.size(), 1u);
    EXPECT_EQ(img.Files[0].Name, "boot    ");
}
