// SPDX-License-Identifier: MIT
#pragma once
// ZIP, 7z and tar archives made in memory for the collection's tests,
// through libarchive's writer (the reader under test is its other half, so
// the hostile archives are laid out by hand: tarHeader()).

#include <QByteArray>
#include <QVector>

struct ArchiveMemberSpec {
    QByteArray path;
    QByteArray data;
    qint64 mtime = 1700000000; // seconds since 1970
};

enum class ArchiveKind { Zip, SevenZip, Tar, TarGz };

// The archive holding the members in this order; empty if libarchive
// cannot write it.
QByteArray makeArchive(ArchiveKind kind, const QVector<ArchiveMemberSpec>& members);

// One 512-byte ustar header of a regular file, its size field holding
// `declaredSize` (octal when it fits, else base-256 as GNU tar writes
// huge sizes), with the right checksum. The data, if any, follows in
// 512-byte blocks; two zero blocks end the archive.
QByteArray tarHeader(const QByteArray& path, qint64 declaredSize);
