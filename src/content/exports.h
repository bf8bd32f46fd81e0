// SPDX-License-Identifier: MIT
#pragma once
// Saving a file of the image elsewhere: its raw bytes, a Hobeta file, a PNG
// of a screen or a BASIC listing as text. Everything here makes bytes from
// bytes the caller read; writeExportFile is the only part that writes, and
// it refuses to write over the image itself.

#include "content/basiclisting.h"
#include "content/z80disasm.h"
#include "image/formats/trdimage.h"

#include <QByteArray>
#include <QString>

namespace quillvane::content {

enum class ExportKind {
    Raw,    // the file's bytes as they are
    Hobeta, // 17-byte header and whole sectors, as other Spectrum tools read
    Png,    // a screen as a picture
    Text,   // a BASIC listing, hex dump or text, UTF-8
    Asm,    // Z80 assembler source of the file, UTF-8
};

// The raw export: the bytes TR-DOS loads (loadLength(): Length, or for a
// BASIC program the program and its variables) of `sectorData` (the file's
// bytes from its first sector on), or SectorCount whole sectors with
// `wholeSectors`. Shorter where `sectorData` ends.
QByteArray rawExport(const image::TTRDFile& file, const QByteArray& sectorData, bool wholeSectors);

// The Hobeta export: hobetaFile() of the image layer, which writes the
// 17-byte header and SectorCount whole sectors of `sectorData`.
QByteArray hobetaExport(const image::TTRDFile& file, const QByteArray& sectorData);

// The screen in the first 6912 bytes of `data` as a PNG: 256x192 times
// `zoom` (1..4), no border, FLASH cells as stored.
QByteArray screenPng(const QByteArray& data, int zoom = 1);

// The disassembly of a file's bytes `data` at `origin` (-1:
// hexBaseAddress(file)), traced from `entries` and from there as
// `originTrace` says: assembler source, UTF-8.
QByteArray disassemblyUtf8(const image::TTRDFile& file, const QByteArray& data, int origin = -1,
                           const QList<int>& entries = {},
                           OriginTrace originTrace = OriginTrace::Always);

// basicListingText as UTF-8.
QByteArray basicListingUtf8(const BasicListing& listing);

// A file name for `file` with `extension` (given with or without its dot)
// that any Linux file system takes and that is never hidden: the catalogue
// name with blanks trimmed; '/', '\\', NUL and other control bytes (0-31,
// 127) become '_'; leading dots (and blanks among them) are dropped, so the
// name is never ".", ".." or a dot file; an empty name becomes "file". The
// extension is cleaned the same way and left out when nothing of it remains.
QString safeFileName(const image::TTRDFile& file, const QString& extension);

// The default name for an export of `kind`: "name.B" for raw data (the type
// letter; "bin" when the letter is unusable), "name.$B" for Hobeta,
// "name.png", "name.txt", "name.asm".
QString exportFileName(const image::TTRDFile& file, ExportKind kind);

// Writes `bytes` to `path` through a temporary file renamed into place, so
// a failed write leaves any earlier file whole. Refuses (false, with
// `errorText` set when given) a path that is the image file itself,
// `imagePath`, under whatever name or link reaches it. An existing path
// that is no regular file is never replaced: a character device or a FIFO
// is written into (as cp does), anything else is refused.
bool writeExportFile(const QString& path, const QByteArray& bytes, const QString& imagePath,
                     QString* errorText = nullptr);

// The same for a path the caller was handed to write (writeNewOutputFile):
// where nothing is there the file is created in place; a regular file is
// replaced; anything else, a symbolic link, a FIFO or a device included,
// is refused.
bool writeNewExportFile(const QString& path, const QByteArray& bytes, const QString& imagePath,
                        QString* errorText = nullptr);

} // namespace quillvane::content
