// SPDX-License-Identifier: MIT
#pragma once
// The file version of an executable, carried as an ELF note named
// "Quillvane" (type 1) in the section ".note.quillvane.version": four
// little-endian 16-bit numbers, major, minor, release, build.

#include <QString>

#include <cstdint>

namespace quillvane::about {

struct VersionNumbers {
    uint16_t Major = 0, Minor = 0, Release = 0, Build = 0;
};

constexpr const char* VersionNoteSection = ".note.quillvane.version";
constexpr const char* VersionNoteName = "Quillvane";
constexpr uint32_t VersionNoteType = 1;

// Reads the numbers from the ELF file at `path` (default: the running
// executable). False when the file has none or cannot be read; never throws.
bool ReadProgramVersion(VersionNumbers& version, const QString& path = QString());

} // namespace quillvane::about
