// SPDX-License-Identifier: MIT
#pragma once
// Trees of disks built in code, and reads through the file system as the
// kernel asks for them.

#include "image/formats/diskimage.h"
#include "mount/mountfs.h"
#include "mount/mounttree.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <string>

// The tree of `disk` (its sector table built and marked as check sees it),
// shown as "t.trd", dated 1700000000.
std::shared_ptr<const quillvane::mount::MountTree> treeOf(const quillvane::image::DiskImage& disk);

// The names in the folder at `path`, in order, without "." and "..".
QStringList namesIn(const quillvane::mount::MountFileSystem& fs, const char* path);
// The same names joined by "|", for messages that show them.
std::string listing(const quillvane::mount::MountFileSystem& fs, const char* path);

// What a read of `size` bytes at `offset` gives: the bytes, or on failure
// "errno N".
std::string readAt(quillvane::mount::MountFileSystem& fs, const char* path, int64_t offset,
                   size_t size);

// The whole file, read in one go.
QByteArray wholeFile(quillvane::mount::MountFileSystem& fs, const char* path);

// Bytes 0, 1, 2, ... (mod 251) for files whose every byte tells its place.
QByteArray countingBytes(int size, int seed = 0);
