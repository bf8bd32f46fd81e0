// SPDX-License-Identifier: MIT
#pragma once
// A disk and its bytes, whichever form it came in: a .trd image, an SCL
// archive or a single Hobeta file. Archives are shown as the disk TR-DOS
// would write from them, so everything above this layer (sector table, map,
// file contents) sees one kind of disk.

#include "trdimage.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

enum class ImageFormat { Trd, Scl, Hobeta };

enum class ReadScope {
    Whole,     // every byte of the file
    Catalogue, // a .trd: only its first 4096 bytes (quick checks of big
               // collections); archives are always read whole
};

struct DiskImage {
    TTRDImage image;
    // The disk's bytes, sector i at i * 256: the .trd file as read, or the
    // disk an archive is laid out as. May be shorter than the geometry (a
    // short .trd file, or one read for its catalogue only).
    QByteArray data;
    ImageFormat format = ImageFormat::Trd;
    // The SCL checksum is missing or wrong, or a Hobeta file was opened by
    // its name despite a wrong header checksum. The disk itself is whole.
    bool checksumMismatch = false;
    uint64_t fileSize = 0;
};

// Opens the file at `path`, recognising its form by content: "SINCLAIR" at
// the start is an SCL archive, a valid Hobeta header (or a Hobeta name with
// a size that fits its header) a Hobeta file, anything else goes through the
// .trd checks of ReadImage. On failure `disk` is untouched; the file is
// closed on every path.
ReadResult readDiskImage(const QString& path, DiskImage& disk, ReadScope scope = ReadScope::Whole);

// The same over a whole file already in memory; `fileName` only matters for
// a Hobeta file recognised by its name.
ReadResult parseDiskImage(const QByteArray& bytes, const QString& fileName, DiskImage& disk);

// The 256 bytes of sector `index`; shorter, or empty, where the data ends.
QByteArray sectorBytes(const DiskImage& disk, int64_t index);

// The file's bytes from its first sector on: Length bytes, or SectorCount
// whole sectors. Cut short where the data ends.
QByteArray fileBytes(const DiskImage& disk, const TTRDFile& file, bool wholeSectors);
