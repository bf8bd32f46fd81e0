// SPDX-License-Identifier: MIT
#include "content/thumbnail.h"

#include "content/bootloader.h"
#include "content/logging.h"
#include "content/surfacepicture.h"
#include "content/zxscreen.h"
#include "image/formats/labels.h"
#include "image/formats/trdosview.h"

#include <algorithm>

namespace quillvane::content {
using namespace quillvane::image;

namespace {

constexpr int ScreenAddress = 16384;
constexpr quint32 Black = 0xFF000000;

// In SectorUse order; the window's map uses the same colours.
constexpr quint32 kUseColours[SectorUseCount] = {
    0xFFFFFF00, // directory: yellow
    0xFF000000, // bad: black
    0xFFFFFFFF, // free: white
    0xFFFF0000, // system: red
    0xFF808080, // a deleted file's: grey
    0xFF008000, // used: green
};

// The colour the map writes a bad sector's label in: in a cell too small
// for a label, a black bad sector would vanish among the outlines.
constexpr quint32 kBadMark = 0xFFFF0000;

bool isScreenLoad(int start, int length)
{
    return start == ScreenAddress && length == screen::Size;
}

// The screen the boot loader loads, if it loads one from this disk.
std::optional<int> bootScreen(const DiskImage& disk)
{
    const std::optional<int> boot = bootFile(disk.image);
    if (!boot)
        return std::nullopt;
    const TTRDFile& file = disk.image.Files[size_t(*boot)];
    const QByteArray program = fileBytes(disk, file, false); // Length: the program
    for (const LoadStatement& s : loadStatements(program)) {
        if (s.kind != LoadKind::Screen && s.kind != LoadKind::Code)
            continue;
        const std::optional<int> loaded = loadedFile(disk.image, s);
        if (!loaded)
            continue;
        const TTRDFile& f = disk.image.Files[size_t(*loaded)];
        if (isScreenLoad(loadedStart(s, f), loadedLength(s, f)))
            return loaded;
    }
    return std::nullopt;
}

struct BandLayout {
    int bands = 1;
    int columns = 0; // cells across, gaps included
    int rows = 0;    // cells down
    int cell = 0;    // pixels a cell
};

// How many bands of tracks make the largest cells in a size x size square;
// of layouts with equal cells, the most compact.
BandLayout bandLayout(int64_t tracks, int size)
{
    BandLayout best;
    for (int bands = 1; bands <= 16; ++bands) {
        BandLayout l;
        l.bands = bands;
        l.columns = bands * trd::SectorsPerTrack + (bands - 1);
        l.rows = int(std::max<int64_t>(1, (tracks + bands - 1) / bands));
        const int extent = std::max(l.columns, l.rows);
        l.cell = size / extent;
        const int bestExtent = std::max(best.columns, best.rows);
        if (best.columns == 0 || l.cell > best.cell || (l.cell == best.cell && extent < bestExtent))
            best = l;
    }
    return best;
}

} // namespace

quint32 useColour(SectorUse use)
{
    return kUseColours[int(use)];
}

quint32 badMarkColour()
{
    return kBadMark;
}

std::optional<int> loadingScreen(const DiskImage& disk)
{
    if (const std::optional<int> fromBoot = bootScreen(disk))
        return fromBoot;
    for (size_t i = 0; i < disk.image.Files.size(); ++i) {
        const TTRDFile& f = disk.image.Files[i];
        if (!f.Deleted && f.Ext == 'C' && isScreenLoad(f.Start, f.Length))
            return int(i);
    }
    return std::nullopt;
}

bool mayHaveLoadingScreen(const TTRDImage& image)
{
    if (bootFile(image))
        return true;
    return std::any_of(image.Files.begin(), image.Files.end(), [](const TTRDFile& f) {
        return !f.Deleted && f.Ext == 'C' && isScreenLoad(f.Start, f.Length);
    });
}

Picture fitPicture(Picture source, int size)
{
    size = std::max(size, 1);
    const int w = source.width;
    const int h = source.height;
    if (w <= 0 || h <= 0 || source.pixels.size() < size_t(w) * size_t(h))
        return {};
    if (w <= size && h <= size) {
        const int zoom = std::min({size / w, size / h, screen::MaxZoom});
        if (zoom == 1 && source.pixels.size() == size_t(w) * size_t(h))
            return source; // as it is: no copy
        return {w * zoom, h * zoom, scalePixels(source.pixels, w, h, zoom)};
    }
    // Each source pixel falls on exactly one output pixel; each output
    // pixel is the mean of those that fall on it.
    const int longer = std::max(w, h);
    const int ow = std::max(1, int(int64_t(w) * size / longer));
    const int oh = std::max(1, int(int64_t(h) * size / longer));
    std::vector<uint64_t> sums(size_t(ow) * size_t(oh) * 3, 0);
    std::vector<uint32_t> counts(size_t(ow) * size_t(oh), 0);
    for (int y = 0; y < h; ++y) {
        const size_t oy = size_t(int64_t(y) * oh / h);
        for (int x = 0; x < w; ++x) {
            const size_t o = oy * size_t(ow) + size_t(int64_t(x) * ow / w);
            const quint32 p = source.pixels[size_t(y) * size_t(w) + size_t(x)];
            sums[o * 3] += (p >> 16) & 0xFF;
            sums[o * 3 + 1] += (p >> 8) & 0xFF;
            sums[o * 3 + 2] += p & 0xFF;
            ++counts[o];
        }
    }
    Picture out{ow, oh, std::vector<quint32>(size_t(ow) * size_t(oh), Black)};
    for (size_t o = 0; o < counts.size(); ++o) {
        const uint64_t n = counts[o];
        if (n == 0)
            continue;
        // Rounded to the nearest.
        const auto mean = [&](int k) { return quint32((sums[o * 3 + size_t(k)] + n / 2) / n); };
        out.pixels[o] = Black | (mean(0) << 16) | (mean(1) << 8) | mean(2);
    }
    return out;
}

Picture mapMiniature(const SectorTable& sectors, int size)
{
    size = std::max(size, 1);
    const int64_t tracks = int64_t(sectors.size()) / trd::SectorsPerTrack;
    BandLayout l = bandLayout(tracks, size);
    // Too many tracks for a pixel each: drawn a pixel a cell, then reduced.
    const bool reduce = l.cell == 0;
    if (reduce)
        l.cell = 1;
    const int cell = l.cell;
    // Outlines as the map draws them, once a cell has room for a colour
    // inside its outline.
    const bool outline = cell >= 3;
    Picture out{l.columns * cell, l.rows * cell, {}};
    out.pixels.assign(size_t(out.width) * size_t(out.height), Black);
    for (size_t i = 0; i < sectors.size(); ++i) {
        const int64_t track = int64_t(i) / trd::SectorsPerTrack;
        const int band = int(track / l.rows);
        if (band >= l.bands)
            break;
        const int col = band * (trd::SectorsPerTrack + 1) + int(i % trd::SectorsPerTrack);
        const int row = int(track % l.rows);
        const SectorUse use = useOf(sectors[i]);
        const int inner = outline ? cell - 1 : cell;
        const auto fill = [&](int from, int to, quint32 colour) {
            for (int y = from; y < to; ++y) {
                quint32* line =
                    &out.pixels[size_t(row * cell + y) * size_t(out.width) + size_t(col * cell)];
                std::fill(line + from, line + to, colour);
            }
        };
        if (use != SectorUse::Bad) {
            fill(0, inner, useColour(use));
        } else if (!outline) {
            fill(0, inner, kBadMark);
        } else {
            // Black with a red middle, as a label in a black box.
            fill(0, inner, useColour(use));
            fill(inner / 3, inner - inner / 3, kBadMark);
        }
    }
    return reduce ? fitPicture(std::move(out), size) : out;
}

Picture diskThumbnail(const DiskImage& disk, int size)
{
    if (const std::optional<int> shown = loadingScreen(disk)) {
        const TTRDFile& file = disk.image.Files[size_t(*shown)];
        qCDebug(lcContent).noquote() << "thumbnail: the loading screen" << fileDisplayName(file);
        const QByteArray bytes = fileBytes(disk, file, true).left(screen::Size);
        return fitPicture({screen::Width, screen::Height, decodeScreen(bytes, false)}, size);
    }
    // Without a catalogue the map is all free sectors; the surface shows
    // what the disk holds instead.
    if (disk.noCatalogue && disk.physical) {
        const PhysicalDisk& physical = *disk.physical;
        qCDebug(lcContent) << "thumbnail: the surface, no loading screen and no catalogue";
        const int pitch = SurfaceGeometry::pitchToFit(
            SurfaceShape::Rings, std::min(physical.cylinders(), MaxSurfaceCylinders),
            physical.heads(), size, size);
        return fitPicture(surfacePicture(physical, SurfaceShape::Rings, pitch), size);
    }
    SectorTable sectors;
    BuildSectorTable(disk.image, sectors);
    markBadSectors(disk, sectors);
    qCDebug(lcContent) << "thumbnail: the map, no loading screen found";
    return mapMiniature(sectors, size);
}

} // namespace quillvane::content
