#include "imagebuilder.h"

#include <QFile>

int64_t ImageBuilder::nominalSize(uint8_t diskType)
{
    switch (diskType) {
    case 22: return 80 * 2 * 4096;
    case 23: return 40 * 2 * 4096;
    case 24: return 80 * 1 * 4096;
    case 25: return 40 * 1 * 4096;
    default: return 80 * 2 * 4096;
    }
}

ImageBuilder::ImageBuilder(uint8_t diskType, int64_t bytes)
{
    if (bytes < 0)
        bytes = nominalSize(diskType);
    m_data = QByteArray(int(std::max<int64_t>(bytes, 0)), '\0');
    byte(2048, 0);
    byte(2275, diskType);
    byte(2276, 0);
    byte(2279, 16);
}

ImageBuilder& ImageBuilder::byte(int64_t offset, uint8_t value)
{
    if (offset >= 0 && offset < m_data.size())
        m_data[int(offset)] = char(value);
    return *this;
}

ImageBuilder& ImageBuilder::title(const std::string& t)
{
    for (int k = 0; k < 11; ++k)
        byte(2293 + k, k < int(t.size()) ? uint8_t(t[size_t(k)]) : 0);
    return *this;
}

ImageBuilder& ImageBuilder::fileCount(uint8_t n)
{
    return byte(2276, n);
}

ImageBuilder& ImageBuilder::add(const EntrySpec& e)
{
    const int base = m_count * 16;
    for (int j = 0; j < 8; ++j)
        byte(base + j, j < int(e.name.size()) ? uint8_t(e.name[size_t(j)]) : ' ');
    if (e.deleted)
        byte(base, 1);
    byte(base + 8, uint8_t(e.ext));
    byte(base + 9, uint8_t(e.start & 0xFF));
    byte(base + 10, uint8_t(e.start >> 8));
    byte(base + 11, uint8_t(e.length & 0xFF));
    byte(base + 12, uint8_t(e.length >> 8));
    byte(base + 13, e.sectors);
    byte(base + 14, e.firstSector);
    byte(base + 15, e.firstTrack);
    ++m_count;
    return fileCount(uint8_t(m_count));
}

QString ImageBuilder::write(const QTemporaryDir& dir, const QString& name) const
{
    return writeFile(dir, name, m_data);
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& data)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(data);
    return path;
}
