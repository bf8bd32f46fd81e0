// SPDX-License-Identifier: MIT
#pragma once
// The small picture a file manager shows for a disk: the screen the disk
// shows while it loads, or else a miniature of its sector map, which tells
// at a glance how full and how damaged the disk is.

#include "image/formats/diskimage.h"
#include "image/formats/sectortable.h"

#include <QtGlobal>

#include <optional>
#include <vector>

namespace quillvane::content {

// Pixels 0xFFRRGGBB, row-major.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<quint32> pixels;
};

// The colour the map fills sectors of each use with (0xFFRRGGBB).
quint32 useColour(image::SectorUse use);
// The colour of the mark in a bad sector's cell (the map's label colour);
// a cell too small for a mark is filled with it.
quint32 badMarkColour();

// The catalogue entry whose picture stands for the disk: the screen the
// boot loader loads (LOAD "name" SCREEN$, or CODE 16384,6912), else the
// first code file of 6912 bytes at 16384. Deleted entries never count.
std::optional<int> loadingScreen(const image::DiskImage& disk);

// Whether the catalogue alone leaves a loading screen possible: it names a
// boot program or a code file of 6912 bytes at 16384. Without either the
// disk's thumbnail is its map, drawn from the catalogue and what the disk
// cannot give, so no file's bytes need reading.
bool mayHaveLoadingScreen(const image::TTRDImage& image);

// `source` made to fit a size x size square, its aspect kept: enlarged a
// whole number of times (at most screen::MaxZoom), or reduced by averaging
// the pixels that fall on each one; at least 1 x 1.
Picture fitPicture(Picture source, int size);

// The sector map folded into bands of tracks side by side, each sector a
// square cell in its use's colour, outlined in black once cells are large
// enough to show it, bad ones black with a red mark; no larger than
// size x size.
Picture mapMiniature(const image::SectorTable& sectors, int size);

// The disk's thumbnail, no larger than size x size: its loading screen, or
// for a disk without a TR-DOS catalogue its surface (surfacepicture.h), or
// the miniature of its map with the sectors it cannot give marked bad.
Picture diskThumbnail(const image::DiskImage& disk, int size);

} // namespace quillvane::content
