// SPDX-License-Identifier: MIT
#include "content/surfacegeometry.h"

#include <algorithm>
#include <cmath>

namespace quillvane::content {

namespace {

constexpr int MaxPitch = 64;
constexpr double TwoPi = 6.283185307179586;

struct Extent {
    int margin = 0;
    int band = 0; // the cylinders across
    int hub = 0;
    int radius = 0;
    int panel = 0;
    int width = 0;
    int height = 0;
};

int marginOf(int pitch)
{
    return std::max(2, 2 * pitch);
}

Extent extentOf(SurfaceShape shape, int cylinders, int heads, int pitch, int rowLength = 0)
{
    Extent e;
    e.margin = marginOf(pitch);
    e.band = cylinders * pitch;
    // A hub a third of the band wide: the innermost rings keep room for
    // their sectors, as on a real disk.
    e.hub = std::max(2 * pitch, e.band / 3);
    e.radius = e.hub + e.band;
    // Rows as long as a disc is wide, so both shapes take a similar width.
    e.panel = shape == SurfaceShape::Rows && rowLength > 0 ? rowLength : 2 * e.radius;
    e.width = heads * e.panel + (heads + 1) * e.margin;
    e.height = (shape == SurfaceShape::Rings ? e.panel : e.band) + 2 * e.margin;
    return e;
}

} // namespace

SurfaceGeometry::SurfaceGeometry(SurfaceShape shape, int cylinders, int heads, int pitch,
                                 std::vector<SurfaceTrack> tracks, int rowLength)
    : m_shape(shape), m_cylinders(std::max(0, cylinders)), m_heads(std::max(0, heads)),
      m_pitch(std::clamp(pitch, 1, MaxPitch))
{
    const Extent e = extentOf(shape, m_cylinders, m_heads, m_pitch, std::max(0, rowLength));
    m_margin = e.margin;
    m_panel = e.panel;
    m_width = e.width;
    m_height = e.height;
    if (shape == SurfaceShape::Rings) {
        m_radius = e.radius;
        m_hub = e.hub;
    } else {
        m_rowLength = e.panel;
    }
    const size_t count = size_t(m_cylinders) * size_t(m_heads);
    tracks.resize(count);
    m_from.resize(count);
    m_to.resize(count);
    for (size_t t = 0; t < count; ++t) {
        const SurfaceTrack& track = tracks[t];
        const double length = std::max(1, track.length);
        m_from[t].reserve(track.sectors.size());
        m_to[t].reserve(track.sectors.size());
        for (const SectorSpan& s : track.sectors) {
            m_from[t].push_back(s.from / length);
            m_to[t].push_back(s.to / length);
        }
    }
}

int SurfaceGeometry::pitchToFit(SurfaceShape shape, int cylinders, int heads, int width, int height,
                                bool fillWidth)
{
    const bool anyLength = fillWidth && shape == SurfaceShape::Rows;
    int best = 1;
    for (int p = 2; p <= MaxPitch; ++p) {
        const Extent e = extentOf(shape, cylinders, heads, p);
        if ((!anyLength && e.width > width) || e.height > height)
            break;
        best = p;
    }
    return best;
}

int SurfaceGeometry::rowLengthToFit(int heads, int pitch, int width)
{
    const int h = std::max(1, heads);
    return std::max(16, (width - (h + 1) * marginOf(std::clamp(pitch, 1, MaxPitch))) / h);
}

namespace {

// Where along its ring a point lies, from its angle `base` to the vertical
// axis in its quadrant (0 to pi/2, from atan2(|x|, |y|)): a track starts at
// the top and runs clockwise, and y grows downwards. Pixel centres lie
// half a pixel off the axes, so no point is on one; mirrored points have
// the same `base`, so a quarter of the disc gives the whole.
double alongRing(double base, bool left, bool below)
{
    const double a = base / TwoPi; // 0 to 1/4
    const double along = below ? (left ? 0.5 + a : 0.5 - a) : (left ? 1 - a : a);
    return along >= 1 ? 0 : along;
}

} // namespace

bool SurfaceGeometry::cylinderAt(double depth, int& cylinder) const
{
    if (depth < 0 || depth >= double(m_cylinders) * m_pitch)
        return false;
    cylinder = std::min(int(depth / m_pitch), m_cylinders - 1);
    // The inner side of each ring, the lower of each row, keeps cylinders apart.
    return m_pitch < 3 || depth - double(cylinder) * m_pitch < m_pitch - 1;
}

bool SurfaceGeometry::locate(int dx, int dy, int& cylinder, double& along) const
{
    if (m_shape == SurfaceShape::Rings) {
        const double px = dx + 0.5 - m_radius;
        const double py = dy + 0.5 - m_radius;
        const double ax = std::fabs(px);
        const double ay = std::fabs(py);
        if (!cylinderAt(m_radius - std::sqrt(ax * ax + ay * ay), cylinder))
            return false;
        along = alongRing(std::atan2(ax, ay), px<0, py> 0);
        return true;
    }
    if (dx < 0 || dx >= m_rowLength || dy < 0)
        return false;
    along = (dx + 0.5) / m_rowLength;
    return cylinderAt(dy, cylinder);
}

int SurfaceGeometry::sectorAt(int track, double along) const
{
    const std::vector<double>& to = m_to[size_t(track)];
    const auto k = size_t(std::upper_bound(to.begin(), to.end(), along) - to.begin());
    if (k < to.size() && m_from[size_t(track)][k] <= along)
        return int(k);
    return -1;
}

bool SurfaceGeometry::sectorExtent(int track, int sector, double& from, double& to) const
{
    if (track < 0 || size_t(track) >= m_to.size() || sector < 0 ||
        size_t(sector) >= m_to[size_t(track)].size())
        return false;
    from = m_from[size_t(track)][size_t(sector)];
    to = m_to[size_t(track)][size_t(sector)];
    return true;
}

void SurfaceGeometry::panelBox(int head, int& x, int& y, int& width, int& height) const
{
    x = m_margin + head * (m_panel + m_margin);
    y = m_margin;
    width = m_panel;
    height = m_height - 2 * m_margin;
}

SurfaceHit SurfaceGeometry::hitAt(int x, int y) const
{
    SurfaceHit hit;
    if (m_heads <= 0 || m_cylinders <= 0 || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return hit;
    const int stride = m_panel + m_margin;
    const int dx = x - m_margin;
    if (dx < 0)
        return hit;
    const int head = dx / stride;
    const int inPanel = dx % stride;
    if (head >= m_heads || inPanel >= m_panel)
        return hit;
    int cylinder = 0;
    double along = 0;
    if (!locate(inPanel, y - m_margin, cylinder, along))
        return hit;
    hit.cylinder = cylinder;
    hit.head = head;
    hit.sector = sectorAt(cylinder * m_heads + head, along);
    return hit;
}

std::vector<quint32> SurfaceGeometry::render(const std::vector<std::vector<quint32>>& sectorColours,
                                             const std::vector<quint32>& trackColours,
                                             quint32 background) const
{
    std::vector<quint32> pixels(size_t(m_width) * size_t(m_height), background);
    const int panelHeight = m_height - 2 * m_margin;
    const auto colourOf = [&](int track, int sector) {
        if (sector >= 0 && size_t(track) < sectorColours.size() &&
            size_t(sector) < sectorColours[size_t(track)].size())
            return sectorColours[size_t(track)][size_t(sector)];
        return size_t(track) < trackColours.size() ? trackColours[size_t(track)] : background;
    };
    // Every disc or panel has the same shape: each point is located once
    // and painted on each side.
    const auto paint = [&](int dx, int dy, int cylinder, double along) {
        quint32* at = &pixels[size_t(dy + m_margin) * size_t(m_width) + size_t(m_margin + dx)];
        for (int head = 0; head < m_heads; ++head) {
            const int track = cylinder * m_heads + head;
            at[size_t(head) * size_t(m_panel + m_margin)] = colourOf(track, sectorAt(track, along));
        }
    };
    if (m_shape == SurfaceShape::Rows) {
        for (int dy = 0; dy < panelHeight; ++dy)
            for (int dx = 0; dx < m_panel; ++dx) {
                int cylinder = 0;
                double along = 0;
                if (locate(dx, dy, cylinder, along))
                    paint(dx, dy, cylinder, along);
            }
        return pixels;
    }
    // The top right quarter, and each point mirrored into the other three
    // (as locate() takes them).
    const int r = m_radius;
    for (int dy = 0; dy < r; ++dy)
        for (int dx = r; dx < 2 * r; ++dx) {
            const double ax = dx + 0.5 - r;
            const double ay = r - (dy + 0.5);
            int cylinder = 0;
            if (!cylinderAt(r - std::sqrt(ax * ax + ay * ay), cylinder))
                continue;
            const double base = std::atan2(ax, ay);
            const int mx = 2 * r - 1 - dx;
            const int my = 2 * r - 1 - dy;
            paint(dx, dy, cylinder, alongRing(base, false, false));
            paint(mx, dy, cylinder, alongRing(base, true, false));
            paint(dx, my, cylinder, alongRing(base, false, true));
            paint(mx, my, cylinder, alongRing(base, true, true));
        }
    return pixels;
}

} // namespace quillvane::content
