// SPDX-License-Identifier: MIT
#pragma once
// What an image of a real disk (FDI, UDI, Teledisk) gives besides the
// bytes: the physical disk it describes and the container's own facts.
// Each reader fills one of these from the whole file in memory, refuses a
// file whose headers contradict themselves or its size, and never reads
// past the buffer it is given.

#include "image/physicaldisk.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace quillvane::image {

// Whether the file carries a checksum of itself, and whether it matches.
enum class FileCrc : uint8_t { NotStored, Matches, Mismatch };

struct ContainerFacts {
    QString description; // the FDI description, UDI description or Teledisk comment
    bool writeProtected = false;
    FileCrc fileCrc = FileCrc::NotStored;
};

struct ContainerDisk {
    std::shared_ptr<const PhysicalDisk> disk;
    ContainerFacts facts;
};

} // namespace quillvane::image
