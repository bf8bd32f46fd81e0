// SPDX-License-Identifier: MIT
#include "archivebuilder.h"

namespace {

void appendHeader(QByteArray& out, const ArchiveFile& f)
{
    for (int j = 0; j < 8; ++j)
        out.append(j < int(f.name.size()) ? f.name[size_t(j)] : ' ');
    out.append(f.type);
    out.append(char(f.start & 0xFF));
    out.append(char(f.start >> 8));
    out.append(char(f.length & 0xFF));
    out.append(char(f.length >> 8));
}

QByteArray sized(QByteArray data, int sectors, int index)
{
    if (data.isEmpty())
        return patternSectors(index, sectors);
    data.resize(sectors * 256, '\0');
    return data;
}

} // namespace

QByteArray patternSectors(int file, int sectors)
{
    QByteArray out;
    for (int k = 0; k < sectors; ++k) {
        QByteArray s(256, char((file * 7 + k) & 0xFF));
        s[0] = char(file & 0xFF);
        s[1] = char(k & 0xFF);
        s[2] = char(0xA5);
        out += s;
    }
    return out;
}

SclBuilder& SclBuilder::add(const ArchiveFile& f)
{
    m_files.push_back(f);
    return *this;
}

SclBuilder& SclBuilder::addMany(int n, uint8_t sectors)
{
    for (int i = 0; i < n; ++i) {
        ArchiveFile f;
        f.name = "F" + std::to_string(m_files.size());
        f.sectors = sectors;
        f.length = uint16_t(sectors * 256);
        add(f);
    }
    return *this;
}

QByteArray SclBuilder::sectorData(size_t index) const
{
    return sized(m_files[index].data, m_files[index].sectors, int(index));
}

int SclBuilder::dataEnd() const
{
    int end = headersEnd();
    for (const ArchiveFile& f : m_files)
        end += f.sectors * 256;
    return end;
}

QByteArray SclBuilder::withoutChecksum() const
{
    QByteArray out("SINCLAIR");
    out.append(char(m_files.size()));
    for (const ArchiveFile& f : m_files) {
        appendHeader(out, f);
        out.append(char(f.sectors));
    }
    for (size_t i = 0; i < m_files.size(); ++i)
        out += sectorData(i);
    return out;
}

QByteArray SclBuilder::bytes() const
{
    QByteArray out = withoutChecksum();
    uint32_t sum = 0;
    for (char c : out)
        sum += uint8_t(c);
    for (int k = 0; k < 4; ++k)
        out.append(char((sum >> (8 * k)) & 0xFF));
    return out;
}

uint16_t HobetaBuilder::checksum(const uint8_t* header15)
{
    uint32_t sum = 0;
    for (int i = 0; i < 15; ++i)
        sum += uint32_t(header15[i]) * 257 + uint32_t(i);
    return uint16_t(sum);
}

HobetaBuilder& HobetaBuilder::storedChecksum(uint16_t sum)
{
    m_storedChecksum = sum;
    return *this;
}

QByteArray HobetaBuilder::sectorData() const
{
    return sized(m_file.data, m_file.sectors, 0);
}

QByteArray HobetaBuilder::bytes() const
{
    QByteArray out;
    appendHeader(out, m_file);
    out.append('\0');
    out.append(char(m_file.sectors));
    const uint16_t sum = m_storedChecksum >= 0
                             ? uint16_t(m_storedChecksum)
                             : checksum(reinterpret_cast<const uint8_t*>(out.constData()));
    out.append(char(sum & 0xFF));
    out.append(char(sum >> 8));
    return out + sectorData();
}
