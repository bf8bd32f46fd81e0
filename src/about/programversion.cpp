// SPDX-License-Identifier: MIT
#include "programversion.h"

#include <QFile>

#include <cstring>

namespace {

// Reads only the pieces it needs: the ELF header, the section table, the
// section names and the note section, so start-up does not read the whole
// executable.
class ElfFile
{
  public:
    explicit ElfFile(const QString& path) : m_file(path) {}
    bool open() { return m_file.open(QIODevice::ReadOnly); }
    uint64_t size() const { return uint64_t(m_file.size()); }

    template <typename T> bool at(uint64_t offset, T& out)
    {
        return bytes(offset, &out, sizeof(T));
    }
    bool bytes(uint64_t offset, void* out, uint64_t n)
    {
        if (offset > size() || n > size() - offset)
            return false;
        return m_file.seek(qint64(offset)) &&
               m_file.read(static_cast<char*>(out), qint64(n)) == qint64(n);
    }

  private:
    QFile m_file;
};

bool findNote(ElfFile& elf, uint64_t offset, uint64_t size, VersionNumbers& v)
{
    uint64_t pos = offset;
    const uint64_t end = offset + size;
    const uint32_t nameLen = uint32_t(std::strlen(VersionNoteName) + 1);
    while (pos + 12 <= end) {
        uint32_t hdr[3];
        if (!elf.at(pos, hdr))
            return false;
        const uint64_t namesz = hdr[0], descsz = hdr[1], type = hdr[2];
        const uint64_t nameAt = pos + 12;
        const uint64_t descAt = nameAt + ((namesz + 3) & ~uint64_t(3));
        const uint64_t next = descAt + ((descsz + 3) & ~uint64_t(3));
        if (next > end || next <= pos)
            return false;
        if (type == VersionNoteType && namesz == nameLen && descsz == 8) {
            char name[16] = {};
            uint16_t n[4];
            if (elf.bytes(nameAt, name, nameLen) &&
                std::memcmp(name, VersionNoteName, nameLen) == 0) {
                if (!elf.at(descAt, n))
                    return false;
                v.Major = n[0];
                v.Minor = n[1];
                v.Release = n[2];
                v.Build = n[3];
                return true;
            }
        }
        pos = next;
    }
    return false;
}

} // namespace

bool ReadProgramVersion(VersionNumbers& version, const QString& path)
{
    ElfFile elf(path.isEmpty() ? QStringLiteral("/proc/self/exe") : path);
    if (!elf.open())
        return false;
    unsigned char ident[16];
    if (!elf.bytes(0, ident, sizeof ident) || std::memcmp(ident,
                                                          "\x7F"
                                                          "ELF",
                                                          4) != 0)
        return false;
    if (ident[4] != 2 || ident[5] != 1) // 64-bit, little-endian
        return false;
    uint64_t shoff = 0;
    uint16_t shentsize = 0, shnum = 0, shstrndx = 0;
    if (!elf.at(0x28, shoff) || !elf.at(0x3A, shentsize) || !elf.at(0x3C, shnum) ||
        !elf.at(0x3E, shstrndx))
        return false;
    if (shentsize < 64 || shnum == 0 || shstrndx >= shnum)
        return false;
    auto section = [&](uint16_t i, uint32_t& name, uint64_t& offset, uint64_t& size) {
        const uint64_t at = shoff + uint64_t(i) * shentsize;
        return elf.at(at, name) && elf.at(at + 0x18, offset) && elf.at(at + 0x20, size);
    };
    uint32_t strName;
    uint64_t strOff, strSize;
    if (!section(shstrndx, strName, strOff, strSize) || strSize > (16u << 20))
        return false;
    QByteArray names(qsizetype(strSize), '\0');
    if (!elf.bytes(strOff, names.data(), strSize))
        return false;
    const QByteArray wanted(VersionNoteSection);
    for (uint16_t i = 0; i < shnum; ++i) {
        uint32_t name;
        uint64_t offset, size;
        if (!section(i, name, offset, size))
            return false;
        if (name >= strSize || uint64_t(wanted.size()) + 1 > strSize - name)
            continue;
        if (std::memcmp(names.constData() + name, wanted.constData(), size_t(wanted.size()) + 1) !=
            0)
            continue;
        return findNote(elf, offset, size, version);
    }
    return false;
}
