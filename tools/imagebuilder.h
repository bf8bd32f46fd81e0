// SPDX-License-Identifier: MIT
#pragma once
// Builds TR-DOS images in memory: for the tests, the benchmarks and the demo
// image generator alike, so all of them lay out catalogues the same way.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <string>

struct EntrySpec {
    std::string name = "FILE"; // padded with blanks to 8 bytes
    char ext = 'C';
    uint16_t start = 0;
    uint16_t length = 0;
    uint8_t sectors = 0;
    uint8_t firstSector = 0;
    uint8_t firstTrack = 1;
    bool deleted = false; // first name byte becomes 1
};

class ImageBuilder
{
  public:
    // A formatted disk of the given type, with `bytes` bytes in the file
    // (default: the full nominal size).
    explicit ImageBuilder(uint8_t diskType = 22, int64_t bytes = -1);

    ImageBuilder& title(const std::string& t); // up to 11 bytes, rest 0
    ImageBuilder& add(const EntrySpec& e);     // appends an entry, updates N
    ImageBuilder& byte(int64_t offset, uint8_t value);
    ImageBuilder& fileCount(uint8_t n);
    // Copies `data` into the image at `offset` (what lies past the end is dropped).
    ImageBuilder& content(int64_t offset, const QByteArray& data);
    // Fills the descriptor's bookkeeping as TR-DOS keeps it after writing the
    // entries added so far one after another: first free sector and track
    // (just past the entry that ends last), free sectors and deleted count.
    ImageBuilder& finishDescriptor();

    QByteArray bytes() const { return m_data; }
    // Writes the image into `dir` under `name`; returns the full path.
    QString write(const QTemporaryDir& dir, const QString& name) const;
    // Writes the image to `path`; false when it cannot be written.
    bool save(const QString& path) const;

    static int64_t nominalSize(uint8_t diskType);

  private:
    QByteArray m_data;
    int m_count = 0;
    int m_deleted = 0;
    int64_t m_end = 16; // first sector past every entry, at least track 1
};

// BASIC programs as the Spectrum stores them, for files to look into.
// A number as typed: its digits, then 0x0E and the hidden five-byte integer
// form (0, sign, low, high, 0), which LIST never shows.
QByteArray basicNumber(int value);
// A whole line: its number (high byte first), its length, the body, 0x0D.
QByteArray basicLine(int number, const QByteArray& body);
// A BASIC file as TR-DOS saves it: the program (and variables), then 0x80
// 0xAA and the line it starts at.
QByteArray trdosBasicFile(const QByteArray& program, int autostartLine);

// Writes raw bytes to `path`; false when it cannot be written.
bool saveBytes(const QString& path, const QByteArray& data);
// Writes raw bytes to dir/name and returns the path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& data);
