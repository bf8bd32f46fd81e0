// SPDX-License-Identifier: MIT
#include "imagebuilder.h"

#include <QFile>

#include <algorithm>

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
    m_deleted += e.deleted;
    m_end = std::max<int64_t>(m_end, int64_t(e.firstTrack) * 16 + e.firstSector + e.sectors);
    return fileCount(uint8_t(m_count));
}

ImageBuilder& ImageBuilder::content(int64_t offset, const QByteArray& data)
{
    for (int64_t k = 0; k < data.size(); ++k)
        byte(offset + k, uint8_t(data[qsizetype(k)]));
    return *this;
}

ImageBuilder& ImageBuilder::finishDescriptor()
{
    const uint8_t type = m_data.size() > 2275 ? uint8_t(m_data[2275]) : 22;
    const int64_t total = nominalSize(type) / 256;
    const int64_t free = std::max<int64_t>(0, total - m_end);
    byte(2048 + 0xE1, uint8_t(m_end % 16)); // first free sector
    byte(2048 + 0xE2, uint8_t(m_end / 16)); // first free track
    byte(2048 + 0xE5, uint8_t(free & 0xFF));
    byte(2048 + 0xE6, uint8_t(free >> 8));
    return byte(2048 + 0xF4, uint8_t(m_deleted));
}

QByteArray basicNumber(int value)
{
    QByteArray b = QByteArray::number(value);
    b += char(0x0E);
    b += char(0);
    b += char(0);
    b += char(value & 0xFF);
    b += char(value >> 8);
    b += char(0);
    return b;
}

QByteArray basicLine(int number, const QByteArray& body)
{
    const int length = int(body.size()) + 1;
    QByteArray b;
    b += char(number >> 8);
    b += char(number & 0xFF);
    b += char(length & 0xFF);
    b += char(length >> 8);
    return b + body + char(0x0D);
}

QByteArray trdosBasicFile(const QByteArray& program, int autostartLine)
{
    QByteArray f = program;
    f += char(0x80);
    f += char(0xAA);
    f += char(autostartLine & 0xFF);
    f += char(autostartLine >> 8);
    return f;
}

bool saveBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size() &&
           f.flush();
}

bool ImageBuilder::save(const QString& path) const
{
    return saveBytes(path, m_data);
}

QString ImageBuilder::write(const QTemporaryDir& dir, const QString& name) const
{
    return writeFile(dir, name, m_data);
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& data)
{
    const QString path = dir.filePath(name);
    saveBytes(path, data);
    return path;
}
