// SPDX-License-Identifier: MIT
#pragma once
// Builds SCL archives and Hobeta files in memory for tests. Written from the
// formats' public descriptions, independently of the readers under test.

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

struct ArchiveFile {
    std::string name = "FILE"; // padded with blanks to 8 bytes
    char type = 'C';
    uint16_t start = 0;
    uint16_t length = 0;
    uint8_t sectors = 0;
    // The file's sectors; padded with zeros (or cut) to sectors * 256. Empty
    // means patternSectors() of the file's position in the archive.
    QByteArray data;
};

// Recognisable sector contents: sector k of file i starts with i, k, 0xA5
// and is filled with (i * 7 + k) & 0xFF, so a test can tell where any sector
// came from.
QByteArray patternSectors(int file, int sectors);

class SclBuilder
{
  public:
    SclBuilder& add(const ArchiveFile& f);
    // Adds `n` files of `sectors` sectors each, named F0, F1, ...
    SclBuilder& addMany(int n, uint8_t sectors);

    // Signature, count, headers, data and the right checksum.
    QByteArray bytes() const;
    // The same without the checksum: the file ends right after the data.
    QByteArray withoutChecksum() const;

    // Offsets into bytes(), for tests that cut or damage an archive.
    int headersEnd() const { return 9 + 14 * int(m_files.size()); }
    int dataEnd() const;

    const std::vector<ArchiveFile>& files() const { return m_files; }
    // A file's data exactly as the archive holds it (sectors * 256 bytes).
    QByteArray sectorData(size_t index) const;

  private:
    std::vector<ArchiveFile> m_files;
};

class HobetaBuilder
{
  public:
    explicit HobetaBuilder(const ArchiveFile& f) : m_file(f) {}
    // Stores this checksum instead of the right one.
    HobetaBuilder& storedChecksum(uint16_t sum);

    QByteArray bytes() const;
    QByteArray sectorData() const;

    // Each header byte i counted as byte * 257 + i, the form the format's
    // descriptions give.
    static uint16_t checksum(const uint8_t* header15);

  private:
    ArchiveFile m_file;
    int m_storedChecksum = -1;
};
