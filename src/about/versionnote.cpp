// SPDX-License-Identifier: MIT
// The executable's version information as an ELF note, read back at run time
// by ReadProgramVersion.

#include "about/programversion.h"

#include <cstdint>

namespace quillvane::about {

namespace {
struct VersionNote {
    uint32_t namesz, descsz, type;
    char name[12];       // "Quillvane\0", padded to 4 bytes
    uint16_t numbers[4]; // major, minor, release, build
};
static_assert(sizeof(VersionNote) == 32, "note layout");
} // namespace

extern "C" {
__attribute__((section(".note.quillvane.version"), used, aligned(4)))
const VersionNote quillvane_version_note = {10,
                                            8,
                                            VersionNoteType,
                                            "Quillvane",
                                            {QUILLVANE_VERSION_MAJOR, QUILLVANE_VERSION_MINOR,
                                             QUILLVANE_VERSION_PATCH, QUILLVANE_VERSION_TWEAK}};
}

} // namespace quillvane::about
