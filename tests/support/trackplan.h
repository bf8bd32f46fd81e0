// SPDX-License-Identifier: MIT
#pragma once
// What the FDI and UDI builders write: tracks of sectors, each with its ID
// and how it reads, as a disk-copying tool found them. Shared so that one
// test can write the same disk in both forms.

#include <QByteArray>

#include <cstdint>
#include <vector>

struct PlannedSector {
    uint8_t cylinder = 0;
    uint8_t head = 0;
    uint8_t record = 1;
    uint8_t sizeCode = 1; // 128 << sizeCode bytes
    // Padded with zeros, or cut, to 128 << sizeCode bytes.
    QByteArray data;
    bool dataCrcError = false;
    bool idCrcError = false; // UDI only: FDI has no way to say it
    bool deleted = false;    // written with the deleted data mark
    bool noData = false;     // an ID with no data field
    // FDI only: the flags byte as stored, instead of the one these give.
    int fdiFlags = -1;

    int size() const { return 128 << sizeCode; }
    QByteArray sizedData() const;
};

using PlannedTrack = std::vector<PlannedSector>;

// The sectors of a track as TR-DOS formats it: 16 of 256 bytes, R in the
// interleaved order 1, 9, 2, 10, ..., H = 0 on both sides, each sector's
// bytes those of logical sector (cylinder * heads + head) * 16 + R - 1 of
// `logical` (zeros past its end).
PlannedTrack trdosTrack(const QByteArray& logical, int cylinder, int head, int heads);

// Every track of a TR-DOS disk of `cylinders` x `heads`, as above, in the
// order both forms store them: cylinder after cylinder, head after head.
std::vector<PlannedTrack> trdosTracks(const QByteArray& logical, int cylinders, int heads);
