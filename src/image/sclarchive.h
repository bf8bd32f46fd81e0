#pragma once
// SCL archives: "SINCLAIR", a file count, one 14-byte header per file (the
// first 14 bytes of a TR-DOS catalogue entry: name, type, start, length,
// sector count), every file's sectors one after another, then a 32-bit
// little-endian sum of all the bytes before it.
//
// An archive is shown as the disk TR-DOS writes when the files are copied
// one by one onto a freshly formatted 80-cylinder double-sided disk; the
// Hobeta reader lays its single file out the same way.

#include "diskimage.h"

#include <cstddef>
#include <cstdint>

namespace scl {
constexpr int SignatureSize = 8;
constexpr int CountOffset = 8;
constexpr int FirstHeaderOffset = 9;
constexpr int HeaderSize = 14;
constexpr int ChecksumSize = 4;

// A catalogue entry names its first sector by two bytes, the logical track
// and the sector within it. The sector byte is not limited to 0..15, so the
// last index an entry can name is track 255, sector 255.
constexpr int64_t LastNamedSector = 255 * 16 + 255;
} // namespace scl

// True when the bytes start with "SINCLAIR".
bool hasSclSignature(const uint8_t* bytes, size_t size);

// How many bytes of the archive matter: signature, headers, data and
// checksum as its own headers count them. When the bytes end inside the
// headers, the smallest size that could hold them. Lets a reader stop at
// the checksum instead of reading whatever follows it.
uint64_t sclArchiveExtent(const uint8_t* bytes, size_t size);

// Reads an archive (bytes starting with "SINCLAIR"). Fails with
// DamagedArchive when the bytes end before the headers and data they
// announce, and with ImageTooLarge when a file would start where no
// catalogue entry can name it. Bytes after the checksum are ignored.
ReadResult parseSclArchive(const uint8_t* bytes, size_t size, DiskImage& disk);

// Lays `count` files out as TR-DOS copies them onto an empty disk: from
// logical track 1 sector 0 on, in the given order, each 14-byte header in
// `headers` becoming a catalogue entry with its start filled in, the data
// (the files' sectors back to back, as many as the headers count) placed
// after track 0, and the descriptor updated. Fills `disk.image` and
// `disk.data`; the caller sets the rest.
ReadResult layOutArchive(const uint8_t* headers, int count, const uint8_t* data, DiskImage& disk);
