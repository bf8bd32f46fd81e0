// SPDX-License-Identifier: MIT
#pragma once
// Builds UDI images in memory for tests, from the format's public
// description and independently of the reader under test: every track as
// the MFM bytes a WD1793 writes when formatting it (gaps, sync, marks with
// their missing clock, IDs, data, CRCs), then the clock-mark bitmap, then
// an optional note and the file's CRC-32. A track may be stored compressed
// as emulators store it: type F0, the zlib stream's length less one, the
// track's own type and length, then the stream of its bytes and marks.

#include "trackplan.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// One track as stored: its bytes and which of them are marks.
struct RawTrack {
    uint8_t type = 0; // 0: MFM
    QByteArray bytes;
    std::vector<bool> marks; // as long as `bytes`

    // The track turned by `by` bytes: its last `by` bytes come first, so a
    // field lying across the old position length - by now runs past the
    // end and goes on at the start.
    RawTrack rotated(int by) const;
};

class UdiBuilder
{
  public:
    // A disk of `cylinders` x `heads` of formatted tracks with no sectors.
    UdiBuilder(int cylinders, int heads);
    explicit UdiBuilder(const std::vector<PlannedTrack>& tracks, int cylinders, int heads);

    UdiBuilder& track(int cylinder, int head, const PlannedTrack& sectors);
    UdiBuilder& rawTrack(int cylinder, int head, const RawTrack& raw);
    // Bytes between the last track and the CRC, as converters leave them.
    UdiBuilder& note(const QByteArray& bytes);
    UdiBuilder& extraHeader(const QByteArray& bytes);
    UdiBuilder& version(uint8_t v);
    // Every track stored compressed (compressedRecord), or stored plainly.
    UdiBuilder& compressed(bool on = true);
    // A track's record exactly as given (type byte first), whatever it holds.
    UdiBuilder& storedTrack(int cylinder, int head, const QByteArray& record);

    QByteArray bytes() const;

    // The track a WD1793 writes for these sectors, at least 6250 bytes.
    static RawTrack mfmTrack(const PlannedTrack& sectors);
    // A track's record stored plainly: type, u16 length, bytes, marks.
    static QByteArray plainRecord(const RawTrack& track);
    // The same track stored compressed: F0, u16 stream length - 1, type,
    // u16 length, then `stream` (by default, its bytes and marks through zlib).
    static QByteArray compressedRecord(const RawTrack& track);
    static QByteArray compressedRecord(const RawTrack& track, const QByteArray& stream);
    // What a compressed record's stream inflates to: the track's bytes,
    // then its clock marks.
    static QByteArray bytesAndMarks(const RawTrack& track);
    // `bytes` through zlib's own compressor.
    static QByteArray zlibStream(const QByteArray& bytes);

    // The CRC-16 of the controller (CCITT, from FFFF) over `bytes`.
    static uint16_t crc16(const QByteArray& bytes);
    // The file's CRC-32 as the format's reference code gives it (a signed
    // register, so its top bit stays when shifted).
    static uint32_t crc32(const QByteArray& bytes);

  private:
    int m_cylinders;
    int m_heads;
    std::vector<RawTrack> m_tracks;
    std::vector<QByteArray> m_stored; // a record given as stored, or empty
    bool m_compressed = false;
    QByteArray m_note;
    QByteArray m_extra;
    uint8_t m_version = 0;
};
