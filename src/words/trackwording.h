// SPDX-License-Identifier: MIT
#pragma once
// The physical layout in words, the same for the track window and the
// command line: how a track differs from what TR-DOS formats, what went
// wrong reading a sector, and how many tracks are non-standard.

#include "image/formats/physicaldisk.h"
#include "image/formats/trdosview.h"
#include "image/operations/tracklayout.h"

#include <QString>

#include <cstdint>

namespace quillvane::words {

// Whether a sector number is one of TR-DOS's 1..16.
bool isLogicalRecord(int r);

// How a track differs from the TR-DOS format, in words joined by commas:
// "5 × 1024-byte sectors, numbered outside 1–16", "no sectors",
// "2 data CRC errors", "IDs name cylinder 255". Empty for a standard track.
QString oddityText(const image::PhysicalDisk& disk, const image::TrackLayout& layout);

// A sector's flags in words: "ID CRC error, deleted". Empty for none.
QString sectorFlagText(uint8_t flags);

// What TR-DOS makes of a sector, in a few words for a legend: "readable",
// "another size", "ID names another cylinder".
QString sectorStateText(image::SectorState state);

// A track without sectors, for the same legend: "no sectors (missing)".
QString missingTrackText();

// "140 of 158 tracks non-standard: 5 × 1024-byte sectors", "160 of 160
// tracks non-standard: IDs name other cylinders", or "All 160 tracks are
// standard TR-DOS tracks".
QString layoutSummaryText(const image::LayoutSummary& summary);

// "5 × 1024-byte sectors".
QString sectorsOfSizeText(int count, int size);

// Why TR-DOS does not read a sector whose ID names another cylinder than
// the one it lies on: "ID names cylinder 255".
QString idCylinderText(int cylinder);

// What most non-standard tracks of a disk share when that is their IDs'
// cylinders: "IDs name other cylinders".
QString otherCylindersText();

// A run of sectorRuns() for a report: "0A03", or "0000–001F ID names
// cylinder 255".
QString sectorRunText(const image::SectorRun& run);

} // namespace quillvane::words
