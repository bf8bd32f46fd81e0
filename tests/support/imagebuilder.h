#pragma once
// Builds TR-DOS images in memory for tests, and writes them to temporary files.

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

    QByteArray bytes() const { return m_data; }
    // Writes the image into `dir` under `name`; returns the full path.
    QString write(const QTemporaryDir& dir, const QString& name) const;

    static int64_t nominalSize(uint8_t diskType);

  private:
    QByteArray m_data;
    int m_count = 0;
};

// Writes raw bytes to dir/name and returns the path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& data);
