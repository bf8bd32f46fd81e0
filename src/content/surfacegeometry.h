// SPDX-License-Identifier: MIT
#pragma once
// Where each track and sector of a disk lies in its surface picture, and
// which one a pixel shows. Two shapes:
//
//  - Rings: each side a disc, side 0 on the left; each cylinder a ring,
//    cylinder 0 outermost, around a hub; a track starts at the top (12
//    o'clock) and runs clockwise, as the sectors pass the head.
//  - Rows: each side a panel, side 0 on the left; each cylinder a row,
//    cylinder 0 at the top; a track runs from left to right.
//
// A cylinder takes `pitch` pixels across (a ring's width, a row's height);
// from 3 pixels on, its last pixel is a gap that keeps it apart from the
// next. A sector takes its part of the track's length.

#include <QtGlobal>

#include <vector>

namespace quillvane::content {

enum class SurfaceShape { Rings, Rows };

// A sector's extent along its track, in track bytes from the start.
struct SectorSpan {
    int from = 0;
    int to = 0; // past the last byte
};

// A track's sectors along it, in on-disk order: spans rising, apart, all
// within `length` bytes.
struct SurfaceTrack {
    int length = 1;
    std::vector<SectorSpan> sectors;
};

// What a pixel shows.
struct SurfaceHit {
    int cylinder = -1; // -1: no track (the margins, the hub, a gap between cylinders)
    int head = -1;
    int sector = -1; // the sector's position on its track; -1 between sectors

    bool onTrack() const { return cylinder >= 0; }
    bool operator==(const SurfaceHit& o) const
    {
        return cylinder == o.cylinder && head == o.head && sector == o.sector;
    }
};

class SurfaceGeometry
{
  public:
    SurfaceGeometry() = default;
    // `tracks` cylinder by cylinder and head by head (cylinder * heads +
    // head), as many as cylinders * heads; missing ones have no sectors.
    // Rows are `rowLength` pixels long, or with 0 as long as a disc of the
    // same pitch is wide.
    SurfaceGeometry(SurfaceShape shape, int cylinders, int heads, int pitch,
                    std::vector<SurfaceTrack> tracks, int rowLength = 0);

    // The largest pitch at which the picture fits width x height; 1 when
    // even that does not fit. With `fillWidth`, rows are taken to be made
    // as long as the width allows (rowLengthToFit), so only the height
    // bounds their pitch.
    static int pitchToFit(SurfaceShape shape, int cylinders, int heads, int width, int height,
                          bool fillWidth = false);
    // The row length that makes a picture of rows `width` wide (at least 16).
    static int rowLengthToFit(int heads, int pitch, int width);

    SurfaceShape shape() const { return m_shape; }
    int cylinders() const { return m_cylinders; }
    int heads() const { return m_heads; }
    int pitch() const { return m_pitch; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Pixels around each disc or panel.
    int margin() const { return m_margin; }
    // Rings: the outer radius of a disc and of its hub; Rows: 0.
    int radius() const { return m_radius; }
    int hubRadius() const { return m_hub; }
    // Rows: a track's length in pixels; Rings: 0.
    int rowLength() const { return m_rowLength; }

    SurfaceHit hitAt(int x, int y) const;

    // Where sector `sector` of track `track` (cylinder * heads + head) lies
    // along it, as parts of the track from its start (0 <= from < to <= 1);
    // false when there is no such sector.
    bool sectorExtent(int track, int sector, double& from, double& to) const;
    // The box of disc or panel `head` (x, y, width, height).
    void panelBox(int head, int& x, int& y, int& width, int& height) const;

    // The picture: each sector in sectorColours[track][position], the rest
    // of a track in trackColours[track], everything else in `background`.
    std::vector<quint32> render(const std::vector<std::vector<quint32>>& sectorColours,
                                const std::vector<quint32>& trackColours, quint32 background) const;

  private:
    // Where along a track (0 <= along < 1) a point lies, and on which
    // cylinder; false when on none. Relative to the disc's or panel's
    // top-left corner.
    bool locate(int dx, int dy, int& cylinder, double& along) const;
    // The cylinder `depth` pixels in from the outer edge falls on; false in
    // a gap between cylinders or past the last.
    bool cylinderAt(double depth, int& cylinder) const;
    int sectorAt(int track, double along) const;

    SurfaceShape m_shape = SurfaceShape::Rings;
    int m_cylinders = 0;
    int m_heads = 0;
    int m_pitch = 1;
    int m_margin = 0;
    int m_radius = 0;
    int m_hub = 0;
    int m_rowLength = 0;
    int m_width = 0;
    int m_height = 0;
    int m_panel = 0; // a disc's or panel's width: the next one starts m_panel + m_margin on
    // Per track, the sectors' ends as parts of the track (from, to; rising).
    std::vector<std::vector<double>> m_from;
    std::vector<std::vector<double>> m_to;
};

} // namespace quillvane::content
