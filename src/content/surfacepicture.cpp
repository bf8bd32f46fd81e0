// SPDX-License-Identifier: MIT
#include "content/surfacepicture.h"

#include <algorithm>
#include <numeric>

namespace quillvane::content {
using namespace quillvane::image;

namespace {

// In SectorState order: what reads green, trouble in warm colours, what
// TR-DOS passes over in cool ones.
constexpr quint32 kStateColours[SectorStateCount] = {
    0xFF2CA02C, // readable: green
    0xFF17BECF, // deleted mark: cyan
    0xFFD62728, // data CRC error: red
    0xFFFF7F0E, // another size: orange
    0xFFFFD92F, // no data: yellow
    0xFF9467BD, // numbered outside 1..16: purple
    0xFF8C1A1A, // ID CRC error: dark red
    0xFF1F77B4, // ID names another cylinder: blue
    0xFFE377C2, // duplicate number: pink
};
constexpr quint32 kMissing = 0xFFB0B0B0;    // light grey
constexpr quint32 kGap = 0xFF3C3C3C;        // dark grey, as the bare medium
constexpr quint32 kBackground = 0xFFFFFFFF; // white

} // namespace

quint32 sectorStateColour(SectorState state)
{
    return kStateColours[int(state)];
}

quint32 missingTrackColour()
{
    return kMissing;
}

quint32 trackGapColour()
{
    return kGap;
}

quint32 surfaceBackground()
{
    return kBackground;
}

SurfaceTrack surfaceTrack(const PhysicalDisk& disk, int cylinder, int head)
{
    SurfaceTrack track;
    const int count = disk.sectorCount(cylinder, head);
    std::vector<int> sizes(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k) {
        const SectorView s = disk.sector(cylinder, head, k);
        sizes[size_t(k)] =
            IdFieldBytes + ((s.flags & NoData) ? 0 : DataFieldOverhead + s.id.size());
    }
    const int64_t used = std::accumulate(sizes.begin(), sizes.end(), int64_t(0));
    const int64_t spare = std::max<int64_t>(0, TrackBytes - used);
    const int64_t gaps = int64_t(count) + 1;
    int64_t at = 0;
    track.sectors.reserve(size_t(count));
    for (int k = 0; k < count; ++k) {
        // The k-th gap ends where k + 1 of the spare bytes' shares do.
        at += (spare * (k + 1)) / gaps - (spare * k) / gaps;
        track.sectors.push_back({int(at), int(at + sizes[size_t(k)])});
        at += sizes[size_t(k)];
    }
    track.length = int(std::max<int64_t>(TrackBytes, used));
    return track;
}

SurfaceGeometry surfaceGeometry(const PhysicalDisk& disk, SurfaceShape shape, int pitch,
                                int rowLength)
{
    const int cylinders = std::min(disk.cylinders(), MaxSurfaceCylinders);
    std::vector<SurfaceTrack> tracks;
    tracks.reserve(size_t(cylinders) * size_t(disk.heads()));
    for (int c = 0; c < cylinders; ++c)
        for (int h = 0; h < disk.heads(); ++h)
            tracks.push_back(surfaceTrack(disk, c, h));
    return SurfaceGeometry(shape, cylinders, disk.heads(), pitch, std::move(tracks), rowLength);
}

Picture surfacePicture(const PhysicalDisk& disk, const SurfaceGeometry& geometry)
{
    const int cylinders = std::min(disk.cylinders(), geometry.cylinders());
    const size_t count = size_t(cylinders) * size_t(disk.heads());
    std::vector<std::vector<quint32>> sectorColours(count);
    std::vector<quint32> trackColours(count, kGap);
    for (int c = 0; c < cylinders; ++c)
        for (int h = 0; h < disk.heads(); ++h) {
            const size_t t = size_t(c) * size_t(disk.heads()) + size_t(h);
            const std::vector<SectorState> states = sectorStates(disk, c, h);
            if (states.empty())
                trackColours[t] = kMissing;
            sectorColours[t].reserve(states.size());
            for (SectorState s : states)
                sectorColours[t].push_back(sectorStateColour(s));
        }
    return {geometry.width(), geometry.height(),
            geometry.render(sectorColours, trackColours, kBackground)};
}

Picture surfacePicture(const PhysicalDisk& disk, SurfaceShape shape, int pitch)
{
    return surfacePicture(disk, surfaceGeometry(disk, shape, pitch));
}

} // namespace quillvane::content
