// SPDX-License-Identifier: MIT
#pragma once
// The physical layout in words, the same for the track window and the
// command line: how a track differs from what TR-DOS formats, what went
// wrong reading a sector, and how many tracks are non-standard.

#include "image/physicaldisk.h"
#include "image/tracklayout.h"

#include <QString>

#include <cstdint>

namespace quillvane::image {

// Whether a sector number is one of TR-DOS's 1..16.
bool isLogicalRecord(int r);

// How a track differs from the TR-DOS format, in words joined by commas:
// "5 × 1024-byte sectors, numbered outside 1–16", "no sectors",
// "2 data CRC errors". Empty for a standard track.
QString oddityText(const PhysicalDisk& disk, const TrackLayout& layout);

// A sector's flags in words: "ID CRC error, deleted". Empty for none.
QString sectorFlagText(uint8_t flags);

// "140 of 158 tracks non-standard: 5 × 1024-byte sectors", or "All 160
// tracks are standard TR-DOS tracks".
QString layoutSummaryText(const LayoutSummary& summary);

// "5 × 1024-byte sectors".
QString sectorsOfSizeText(int count, int size);

} // namespace quillvane::image
