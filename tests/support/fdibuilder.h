// SPDX-License-Identifier: MIT
#pragma once
// Builds FDI images in memory for tests, from the format's public
// description and independently of the reader under test: the 14-byte
// header, an optional extra header, the track headers, the description and
// the data area, each track's sectors stored one after another.

#include "trackplan.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

class FdiBuilder
{
  public:
    // A disk of `cylinders` x `heads` whose tracks have no sectors yet.
    FdiBuilder(int cylinders, int heads);
    // All tracks at once, cylinder after cylinder, head after head.
    explicit FdiBuilder(const std::vector<PlannedTrack>& tracks, int cylinders, int heads);

    FdiBuilder& track(int cylinder, int head, const PlannedTrack& sectors);
    // The description's bytes, stored with a zero after them.
    FdiBuilder& description(const QByteArray& text);
    FdiBuilder& writeProtected(bool on = true);
    FdiBuilder& extraHeader(const QByteArray& bytes);

    QByteArray bytes() const;

    // Offsets into bytes(), for tests that damage an image: where the
    // track headers start, and where the data area does.
    int trackHeadersAt() const { return 14 + int(m_extra.size()); }
    int dataAreaAt() const;

    // The flags byte the builder writes for a sector.
    static uint8_t flagsOf(const PlannedSector& s);

  private:
    int m_cylinders;
    int m_heads;
    std::vector<PlannedTrack> m_tracks;
    QByteArray m_description;
    QByteArray m_extra;
    bool m_protected = false;
};
