// SPDX-License-Identifier: MIT
// quillvane-cli tracks on an image of a real disk: every line of the text
// and of the JSON as written, for a track of every kind of trouble, and
// what it says of tracks stored compressed.
#include "clirun.h"
#include "imagebuilder.h"
#include "udibuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "quillvane.h"

namespace {

// Two cylinders, one head. Cylinder 0: sectors 1 to 6 each read in another
// way (clean, data CRC error, deleted, no data, ID CRC error, 1024 bytes);
// cylinder 1 as TR-DOS formats it.
QByteArray oddDisk(bool compressed)
{
    PlannedTrack odd;
    for (int r = 1; r <= 6; ++r) {
        PlannedSector s;
        s.record = uint8_t(r);
        s.data = QByteArray(256, char(r));
        odd.push_back(s);
    }
    odd[1].dataCrcError = true;
    odd[2].deleted = true;
    odd[3].noData = true;
    odd[4].idCrcError = true;
    odd[5].sizeCode = 3;
    const QByteArray logical = ImageBuilder(24, 2 * 4096).finishDescriptor().bytes();
    return UdiBuilder(2, 1)
        .track(0, 0, odd)
        .track(1, 0, trdosTrack(logical, 1, 0, 1))
        .compressed(compressed)
        .bytes();
}

const char* const OddTrackText =
    "Cylinder 0, head 0: 6 sectors (sectors of mixed sizes (256, 1024 bytes), 10 missing "
    "sectors: 7–16, 1 ID CRC error, 1 data CRC error, 1 deleted mark, 1 sector without data)\n"
    "    0   0   1   1   256\n"
    "    0   0   2   1   256  data CRC error\n"
    "    0   0   3   1   256  deleted\n"
    "    0   0   4   1   256  no data\n"
    "    0   0   5   1   256  ID CRC error\n"
    "    0   0   6   3  1024\n"
    "Cylinder 1, head 0: 16 sectors\n";

class CliTracks : public ::testing::Test
{
  protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString save(const char* name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(saveBytes(path, bytes));
        return path;
    }

    QTemporaryDir m_dir;
};

} // namespace

// The text: the header, then each track and its sectors, flags in words;
// a compressed image has one line more, and the same tracks.
TEST_F(CliTracks, TextOfEveryKindOfSector)
{
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        const QString path = save(compressed ? "z.udi" : "p.udi", oddDisk(compressed));
        const CliRun r = runCli({"tracks", path});
        ASSERT_EQ(r.status, 0) << r.errText().toStdString();
        const QString head =
            QStringLiteral("Image:   ") + path +
            QStringLiteral("\nTracks:  2 cylinders, 1 head\n") +
            (compressed ? QStringLiteral("Stored:  2 of 2 compressed (zlib)\n") : QString()) +
            QStringLiteral("Layout:  1 of 2 tracks non-standard\n\n    C   H   R   N  size\n");
        QString sectors;
        for (const int r : {1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 8, 16})
            sectors += QStringLiteral("    1   0 %1   1   256\n").arg(r, 3);
        EXPECT_EQ(r.outText(), head + QString::fromUtf8(OddTrackText) + sectors);
    }
}

// JSON Lines: one track a line, members in name order as documented, and
// whether the file stored the track compressed.
TEST_F(CliTracks, JsonOfEveryKindOfSector)
{
    const auto sector = [](int c, int r, int n, int bytes, const char* flags) {
        const QByteArray f(flags); // data CRC, deleted, ID CRC, no data
        const auto b = [&](int i) { return f[i] == '1' ? "true" : "false"; };
        return QStringLiteral("{\"c\":%1,\"dataBytes\":%2,\"dataCrcError\":%3,\"deleted\":%4,"
                              "\"h\":0,\"idCrcError\":%5,\"n\":%6,\"noData\":%7,\"r\":%8,"
                              "\"size\":%9}")
            .arg(c)
            .arg(bytes)
            .arg(QLatin1String(b(0)), QLatin1String(b(1)), QLatin1String(b(2)))
            .arg(n)
            .arg(QLatin1String(b(3)))
            .arg(r)
            .arg(128 << n);
    };
    const QString odd = QStringList{sector(0, 1, 1, 256, "0000"), sector(0, 2, 1, 256, "1000"),
                                    sector(0, 3, 1, 256, "0100"), sector(0, 4, 1, 0, "0001"),
                                    sector(0, 5, 1, 256, "0010"), sector(0, 6, 3, 1024, "0000")}
                            .join(QLatin1Char(','));
    QStringList standard;
    for (const int r : {1, 9, 2, 10, 3, 11, 4, 12, 5, 13, 6, 14, 7, 15, 8, 16})
        standard << sector(1, r, 1, 256, "0000");
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        const CliRun r =
            runCli({"tracks", "--json", save(compressed ? "z.udi" : "p.udi", oddDisk(compressed))});
        ASSERT_EQ(r.status, 0) << r.errText().toStdString();
        const QString stored = QLatin1String(compressed ? "true" : "false");
        EXPECT_EQ(r.outText(), QStringLiteral("{\"compressed\":%1,\"cylinder\":0,\"head\":0,"
                                              "\"sectors\":[%2],\"standard\":false}\n"
                                              "{\"compressed\":%1,\"cylinder\":1,\"head\":0,"
                                              "\"sectors\":[%3],\"standard\":true}\n")
                                   .arg(stored, odd, standard.join(QLatin1Char(','))));
    }
}

namespace {

QImage readPng(const QString& path)
{
    return QImage::fromData(readAll(path), "PNG").convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The surface as a PNG: 2 cylinders, 1 head at pitch 3 make a disc of
// radius 12 in margins of 6 (36 x 36), or rows of 24 pixels (36 x 18):
// cylinder 0 at y 6-7, cylinder 1 at y 9-10, from x 6. Cylinder 0's
// sectors lie at bytes 549-867 (clean), 1417-1735 (data CRC error), …,
// 4614-5700 (1024 bytes) of its 6,250.
TEST_F(CliTracks, PngOfTheSurface)
{
    const QString image = save("p.udi", oddDisk(false));
    const QString rings = m_dir.filePath(QStringLiteral("rings.png"));
    const CliRun r = runCli({"tracks", image, "--png", rings});
    ASSERT_EQ(r.status, 0) << r.errText().toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    const QImage disc = readPng(rings);
    EXPECT_EQ(disc.size(), QSize(36, 36));
    EXPECT_EQ(disc.pixel(0, 0), 0xFFFFFFFFu);   // outside the disc
    EXPECT_EQ(disc.pixel(18, 18), 0xFFFFFFFFu); // the hub

    const QString rowsPath = m_dir.filePath(QStringLiteral("rows.png"));
    ASSERT_EQ(runCli({"tracks", "--rows", "--png", rowsPath, image}).status, 0);
    const QImage rows = readPng(rowsPath);
    ASSERT_EQ(rows.size(), QSize(36, 18));
    struct Point {
        const char* what;
        int x, y;
        QRgb colour;
    };
    const Point points[] = {
        {"cylinder 0, the clean sector: green", 8, 6, 0xFF2CA02C},
        {"cylinder 0, the data CRC error: red", 11, 6, 0xFFD62728},
        {"cylinder 0, the 1024-byte sector: orange", 26, 7, 0xFFFF7F0E},
        {"cylinder 0, before its first sector: the gap", 6, 6, 0xFF3C3C3C},
        {"the line between the cylinders", 8, 8, 0xFFFFFFFF},
        {"cylinder 1, its second sector: green", 8, 9, 0xFF2CA02C},
        {"the margin", 0, 0, 0xFFFFFFFF},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.what);
        EXPECT_EQ(rows.pixel(p.x, p.y), p.colour);
    }
    // Standard output for -.
    const CliRun out = runCli({"tracks", image, "--png", "-"});
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.out, readAll(rings));
}

// Refused: no file name, with --json, --rows alone (usage, 1); over the
// image itself or a folder (5), leaving both as they were; an unreadable
// image writes nothing (2).
TEST_F(CliTracks, PngRefusesBadOutputs)
{
    const QString image = save("p.udi", oddDisk(false));
    const QByteArray imageBytes = readAll(image);
    const QString png = m_dir.filePath(QStringLiteral("s.png"));
    EXPECT_EQ(runCli({"tracks", image, "--png="}).status, 1);
    EXPECT_EQ(runCli({"tracks", image, "--json", "--png", png}).status, 1);
    EXPECT_EQ(runCli({"tracks", image, "--rows"}).status, 1);
    EXPECT_FALSE(QFile::exists(png));

    const CliRun self = runCli({"tracks", image, "--png", image});
    EXPECT_EQ(self.status, 5);
    EXPECT_TRUE(self.errText().contains(QStringLiteral("is the disk image itself")))
        << self.errText().toStdString();
    EXPECT_EQ(readAll(image), imageBytes);

    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    const CliRun folder = runCli({"tracks", image, "--png", m_dir.filePath("folder")});
    EXPECT_EQ(folder.status, 5);
    EXPECT_TRUE(folder.errText().contains(QStringLiteral("is not a regular file")))
        << folder.errText().toStdString();
    EXPECT_TRUE(QFileInfo(m_dir.filePath("folder")).isDir());

    const QString junk = save("junk.trd", QByteArray(100, 'j'));
    EXPECT_EQ(runCli({"tracks", junk, "--png", png}).status, 2);
    EXPECT_FALSE(QFile::exists(png));
}
