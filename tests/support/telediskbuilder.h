// SPDX-License-Identifier: MIT
#pragma once
// Builds Teledisk images (.td0) in memory for tests and fuzz seeds, in the
// plain form ("TD") and the compressed one ("td": LZSS with adaptive
// Huffman codes over everything after the header). Written from the
// format's public descriptions, independently of the reader under test,
// and able to write what a damaged file holds: wrong CRCs, made-up blocks.

#include "trackplan.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <vector>

enum class TdEncoding { Raw, RepeatedPairs, RunLength };

// Teledisk's sector flags.
namespace tdflag {
constexpr uint8_t Duplicate = 0x01;
constexpr uint8_t CrcError = 0x02;
constexpr uint8_t Deleted = 0x04;
constexpr uint8_t Skipped = 0x10; // no data kept: DOS said the sector was free
constexpr uint8_t NoData = 0x20;  // an ID field with no data field
constexpr uint8_t NoId = 0x40;    // data with no ID field: the header is made up
} // namespace tdflag

struct TdSector {
    uint8_t cylinder = 0;
    uint8_t head = 0;
    uint8_t record = 1;
    uint8_t sizeCode = 1;
    uint8_t flags = 0;
    // The sector's bytes (128 << sizeCode of them), written in `encoding`;
    // nothing is written when the flags say no data or sizeCode is past 6.
    QByteArray data;
    TdEncoding encoding = TdEncoding::Raw;
    // For damaged files: the block written instead (its encoding byte
    // first; the length before it is the block's own), and a CRC byte
    // stored instead of the right one.
    std::optional<QByteArray> block;
    int storedCrc = -1;

    bool hasData() const { return !(flags & (tdflag::Skipped | tdflag::NoData)) && sizeCode <= 6; }
};

struct TdTrack {
    uint8_t cylinder = 0;
    uint8_t head = 0; // as written: bit 7 marks a single-density track
    std::vector<TdSector> sectors;
    int storedCrc = -1;
};

class TelediskBuilder
{
  public:
    TelediskBuilder& compressed(bool on = true);
    // Stored as given: NUL bytes end the lines.
    TelediskBuilder& comment(const QByteArray& text);
    TelediskBuilder& sides(uint8_t n);
    TelediskBuilder& version(uint8_t v);
    TelediskBuilder& storedHeaderCrc(uint16_t crc);
    TelediskBuilder& storedCommentCrc(uint16_t crc);
    TelediskBuilder& add(const TdTrack& track);
    // The tracks the FDI and UDI builders write, cylinder after cylinder
    // and head after head, each sector's flags as Teledisk keeps them.
    TelediskBuilder& addTracks(const std::vector<PlannedTrack>& tracks, int heads);

    // The whole file.
    QByteArray bytes() const;
    // The 12-byte header alone.
    QByteArray header() const;
    // Everything after the header, before any compression.
    QByteArray body() const;
    // Where, in body(), each header begins: the comment's, every track's,
    // every sector's, every data block's length, and the end marker last.
    std::vector<int> boundaries() const;

    const std::vector<TdTrack>& tracks() const { return m_tracks; }

  private:
    QByteArray buildBody(std::vector<int>* marks) const;

    bool m_compressed = false;
    std::optional<QByteArray> m_comment;
    uint8_t m_sides = 2;
    uint8_t m_version = 0x15;
    int m_headerCrc = -1;
    int m_commentCrc = -1;
    std::vector<TdTrack> m_tracks;
};

// The encoding byte and the bytes after it for `data` in `encoding`.
// RepeatedPairs takes data of even length, as every sector size is.
QByteArray tdEncodeBlock(TdEncoding encoding, const QByteArray& data);

// Teledisk's CRC-16: polynomial 0xA097, preset 0, nothing reflected.
uint16_t tdCrc(QByteArrayView bytes, uint16_t crc = 0);

// The compressed form of `plain`: LZSS over a 4096-byte window preset to
// spaces (matches of 3 to 60 bytes), its symbols coded with an adaptive
// Huffman tree, a match's position as a fixed code for its upper six bits
// and six bits as they are; the last byte padded with bits that complete
// no code, so that the stream gives exactly `plain` and nothing after it.
QByteArray lzhufCompress(QByteArrayView plain);

// A track as TR-DOS formats it: 16 sectors of 256 bytes, interleaved
// 1, 9, 2, 10, ..., each filled from `fill(record)` and written in
// `encoding`.
TdTrack tdTrdosTrack(uint8_t cylinder, uint8_t head, TdEncoding encoding,
                     QByteArray (*fill)(int cylinder, int head, int record));
