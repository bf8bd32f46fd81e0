// SPDX-License-Identifier: MIT
#include "mountfixture.h"

#include "image/formats/sectortable.h"
#include "image/formats/trdosview.h"

#include <fcntl.h>

#include "quillvane.h"

std::shared_ptr<const MountTree> treeOf(const DiskImage& disk)
{
    SectorTable sectors;
    BuildSectorTable(disk.image, sectors);
    markBadSectors(disk, sectors);
    return MountTree::ofDisk(std::make_shared<const DiskImage>(disk), sectors,
                             QStringLiteral("t.trd"), timespec{1700000000, 0});
}

QStringList namesIn(const MountFileSystem& fs, const char* path)
{
    QStringList names;
    fs.readdir(path, [&](const char* name, const struct stat&) {
        if (std::string(name) != "." && std::string(name) != "..")
            names << QString::fromUtf8(name);
        return false;
    });
    return names;
}

std::string listing(const MountFileSystem& fs, const char* path)
{
    return namesIn(fs, path).join(QLatin1Char('|')).toStdString();
}

std::string readAt(MountFileSystem& fs, const char* path, int64_t offset, size_t size)
{
    uint64_t handle = 0;
    bool uncached = false;
    const int opened = fs.open(path, O_RDONLY, handle, uncached);
    if (opened != 0)
        return "errno " + std::to_string(-opened);
    std::string buffer(size, '\0');
    const int got = fs.read(handle, buffer.data(), size, off_t(offset));
    fs.release(handle);
    if (got < 0)
        return "errno " + std::to_string(-got);
    buffer.resize(size_t(got));
    return buffer;
}

QByteArray wholeFile(MountFileSystem& fs, const char* path)
{
    const std::string bytes = readAt(fs, path, 0, 1 << 20);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

QByteArray countingBytes(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i + seed) % 251);
    return bytes;
}
