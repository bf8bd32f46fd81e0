// SPDX-License-Identifier: MIT
// Prints how long the surface picture of an 86-cylinder, two-sided disk
// takes to draw, as rings and as rows, against a goal of 20 ms: a disk of
// TR-DOS tracks, and a protected one whose tracks hold five 1024-byte
// sectors numbered above 16, at the command line's pitch and at the pitch
// that fills a 1920 x 1080 window. Median of 9 rounds; never fails on timing.
//
//     bench_surface

#include "benchfiles.h"
#include "content/surfacepicture.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "quillvane.h"

namespace {

constexpr int Cylinders = 86;
constexpr int Heads = 2;
constexpr double GoalMs = 20;

PhysicalDisk standardDisk()
{
    return PhysicalDisk::ideal(QByteArray(Cylinders * Heads * PhysicalDisk::IdealTrackSize, 'S'),
                               Cylinders, Heads);
}

PhysicalDisk protectedDisk()
{
    PhysicalDisk disk = PhysicalDisk::explicitTracks(Cylinders, Heads);
    for (int c = 0; c < Cylinders; ++c)
        for (int h = 0; h < Heads; ++h) {
            std::vector<PhysicalSector> track;
            for (int r = 0; r < 5; ++r)
                track.push_back(
                    {{uint8_t(c), uint8_t(h), uint8_t(65 + r), 3}, 0, QByteArray(1024, 'P')});
            disk.setTrack(c, h, std::move(track));
        }
    return disk;
}

void measure(const char* what, const PhysicalDisk& disk, SurfaceShape shape, int pitch)
{
    Picture picture;
    const double ms = medianUs(9, [&] { picture = surfacePicture(disk, shape, pitch); }) / 1e3;
    std::printf("%-10s %-5s pitch %2d  %5d x %-4d  %7.2f ms   goal %.0f ms: %s\n", what,
                shape == SurfaceShape::Rings ? "rings" : "rows", pitch, picture.width,
                picture.height, ms, GoalMs, ms <= GoalMs ? "met" : "MISSED");
}

} // namespace

int main()
{
    std::printf("The surface of %d cylinders x %d heads (median of 9):\n", Cylinders, Heads);
    const PhysicalDisk standard = standardDisk();
    const PhysicalDisk protectedOne = protectedDisk();
    for (SurfaceShape shape : {SurfaceShape::Rings, SurfaceShape::Rows}) {
        const int window = SurfaceGeometry::pitchToFit(shape, Cylinders, Heads, 1920, 1080);
        for (int pitch : {DefaultSurfacePitch, window}) {
            measure("standard", standard, shape, pitch);
            measure("protected", protectedOne, shape, pitch);
        }
    }
    return 0;
}
