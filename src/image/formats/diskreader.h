// SPDX-License-Identifier: MIT
#pragma once
// Which form a file is, and the disk read from it: the one place above
// every container reader (.trd, SCL, Hobeta, FDI, UDI, Teledisk) that
// weighs the evidence and hands the file to one of them.

#include "image/formats/diskimage.h"
#include "image/formats/readresult.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace quillvane::image {

enum class ReadScope {
    Whole,     // every byte of the file
    Catalogue, // a .trd: only its first 4096 bytes (quick checks of big
               // collections); archives are always read whole
    Files,     // a .trd: as far as its catalogue's entries reach, so every
               // file's bytes are there but free space past them is not
               // read; archives are always read whole
};

// Opens the file at `path` and decides its form by evidence, not by its
// first bytes alone (formOf() in diskreader.cpp). On failure `disk` is
// untouched; the file is closed on every path.
ReadResult readDiskImage(const QString& path, DiskImage& disk, ReadScope scope = ReadScope::Whole);

// The same over a whole file already in memory; `fileName` only matters for
// its extension.
ReadResult parseDiskImage(const QByteArray& bytes, const QString& fileName, DiskImage& disk);

// Reads and checks the image at `path`. On success `image` holds the new
// disk; on failure it is untouched. The file is closed on every path. SCL
// archives and Hobeta files open too, as the disk they are laid out as
// (readDiskImage gives the disk's bytes too).
ReadResult ReadImage(const QString& path, TTRDImage& image);

// The form a name's extension claims: ".trd", ".scl", ".$X", ".fdi" or
// ".udi", ".td0" (any case); nothing for any other name.
std::optional<ImageFormat> formNamedBy(const QString& fileName);

// Whether a name, as the file system's bytes, has one of those extensions:
// what folder walks take for an image without decoding every name.
bool hasImageName(const QByteArray& fileName);

} // namespace quillvane::image
