// SPDX-License-Identifier: MIT
#pragma once
// A disk's surface as a picture: every track a ring (or a row), its sectors
// in the order they pass the head, each taking the part of the track its
// bytes take, coloured by what TR-DOS makes of it (image::SectorState).
// Where a protected disk is unusual shows at a glance.

#include "content/surfacegeometry.h"
#include "content/thumbnail.h"
#include "image/formats/physicaldisk.h"
#include "image/operations/tracklayout.h"

#include <QtGlobal>

namespace quillvane::content {

// The bytes of one turn of a double-density track (250 kbit/s at 300 rpm).
constexpr int TrackBytes = 6250;
// What a sector takes besides its data: the ID field with its sync,
// address mark and CRC, and the gap after it (12 + 4 + 4 + 2 + 22 bytes);
// then the data field's sync, address mark and CRC (12 + 4 + 2).
constexpr int IdFieldBytes = 44;
constexpr int DataFieldOverhead = 18;

// The most cylinders a picture shows: an ID names one of 256, and a
// picture of thousands (an image file far larger than any disk) would take
// gigabytes. Cylinders past these are left out.
constexpr int MaxSurfaceCylinders = 256;

// The pitch the command line draws at: rings two pixels wide, a pixel apart.
constexpr int DefaultSurfacePitch = 3;

// The colours (0xFFRRGGBB): each state's, a track without sectors', a
// track's between its sectors, and the background's.
quint32 sectorStateColour(image::SectorState state);
quint32 missingTrackColour();
quint32 trackGapColour();
quint32 surfaceBackground();

// Where the sectors of a track lie: each takes its ID field, and its data
// field unless it has none, in on-disk order; the bytes a turn holds beyond
// them are shared out as equal gaps before each sector and after the last.
// A track holding more than a turn takes as long as its sectors.
SurfaceTrack surfaceTrack(const image::PhysicalDisk& disk, int cylinder, int head);

// The disk laid out in `shape` with `pitch` pixels a cylinder (its first
// MaxSurfaceCylinders cylinders).
// Rows `rowLength` pixels long, or with 0 as long as a disc is wide.
SurfaceGeometry surfaceGeometry(const image::PhysicalDisk& disk, SurfaceShape shape, int pitch,
                                int rowLength = 0);

// The picture of `disk` as `geometry` (made from it) lays it out.
Picture surfacePicture(const image::PhysicalDisk& disk, const SurfaceGeometry& geometry);
Picture surfacePicture(const image::PhysicalDisk& disk, SurfaceShape shape, int pitch);

} // namespace quillvane::content
