// SPDX-License-Identifier: MIT
#include "udibuilder.h"

#include <zlib.h>

namespace {

constexpr int StandardTrackLength = 6250;

void appendLong(QByteArray& b, uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b.append(char((v >> (8 * k)) & 0xFF));
}

class TrackWriter
{
  public:
    void fill(uint8_t value, int count)
    {
        for (int k = 0; k < count; ++k)
            put(value, false);
    }
    void put(uint8_t value, bool mark)
    {
        m_track.bytes.append(char(value));
        m_track.marks.push_back(mark);
    }
    // Three A1 sync marks and the mark byte; the CRC starts over there.
    void addressMark(uint8_t mark)
    {
        m_crcFrom = m_track.bytes.size();
        for (int k = 0; k < 3; ++k)
            put(0xA1, true);
        put(mark, false);
    }
    void bytes(const QByteArray& b)
    {
        for (const char c : b)
            put(uint8_t(c), false);
    }
    // The CRC of everything since the last address mark, high byte first;
    // inverted when it is to be wrong.
    void crc(bool wrong)
    {
        uint16_t sum = UdiBuilder::crc16(m_track.bytes.mid(m_crcFrom));
        if (wrong)
            sum ^= 0xFFFF;
        put(uint8_t(sum >> 8), false);
        put(uint8_t(sum & 0xFF), false);
    }
    RawTrack& track() { return m_track; }

  private:
    RawTrack m_track;
    qsizetype m_crcFrom = 0;
};

} // namespace

RawTrack RawTrack::rotated(int by) const
{
    RawTrack out;
    out.type = type;
    const int n = int(bytes.size());
    by = ((by % n) + n) % n;
    out.bytes = bytes.mid(n - by) + bytes.left(n - by);
    out.marks.assign(marks.end() - by, marks.end());
    out.marks.insert(out.marks.end(), marks.begin(), marks.end() - by);
    return out;
}

UdiBuilder::UdiBuilder(int cylinders, int heads)
    : m_cylinders(cylinders), m_heads(heads),
      m_tracks(size_t(cylinders * heads), mfmTrack(PlannedTrack())),
      m_stored(size_t(cylinders * heads))
{
}

UdiBuilder::UdiBuilder(const std::vector<PlannedTrack>& tracks, int cylinders, int heads)
    : UdiBuilder(cylinders, heads)
{
    for (size_t i = 0; i < tracks.size() && i < m_tracks.size(); ++i)
        m_tracks[i] = mfmTrack(tracks[i]);
}

UdiBuilder& UdiBuilder::track(int cylinder, int head, const PlannedTrack& sectors)
{
    return rawTrack(cylinder, head, mfmTrack(sectors));
}

UdiBuilder& UdiBuilder::rawTrack(int cylinder, int head, const RawTrack& raw)
{
    m_tracks[size_t(cylinder * m_heads + head)] = raw;
    m_stored[size_t(cylinder * m_heads + head)].clear();
    return *this;
}

UdiBuilder& UdiBuilder::storedTrack(int cylinder, int head, const QByteArray& record)
{
    m_stored[size_t(cylinder * m_heads + head)] = record;
    return *this;
}

UdiBuilder& UdiBuilder::compressed(bool on)
{
    m_compressed = on;
    return *this;
}

UdiBuilder& UdiBuilder::note(const QByteArray& bytes)
{
    m_note = bytes;
    return *this;
}

UdiBuilder& UdiBuilder::extraHeader(const QByteArray& bytes)
{
    m_extra = bytes;
    return *this;
}

UdiBuilder& UdiBuilder::version(uint8_t v)
{
    m_version = v;
    return *this;
}

RawTrack UdiBuilder::mfmTrack(const PlannedTrack& sectors)
{
    TrackWriter w;
    w.fill(0x4E, 80); // gap 4a, sync and the index mark
    w.fill(0x00, 12);
    for (int k = 0; k < 3; ++k)
        w.put(0xC2, true);
    w.put(0xFC, false);
    w.fill(0x4E, 50);
    for (const PlannedSector& s : sectors) {
        w.fill(0x00, 12);
        w.addressMark(0xFE);
        const char id[4] = {char(s.cylinder), char(s.head), char(s.record), char(s.sizeCode)};
        w.bytes(QByteArray(id, 4));
        w.crc(s.idCrcError);
        w.fill(0x4E, 22);
        if (!s.noData) {
            w.fill(0x00, 12);
            w.addressMark(s.deleted ? 0xF8 : 0xFB);
            w.bytes(s.sizedData());
            w.crc(s.dataCrcError);
        }
        w.fill(0x4E, 54);
    }
    RawTrack& t = w.track();
    if (t.bytes.size() < StandardTrackLength)
        w.fill(0x4E, int(StandardTrackLength - t.bytes.size()));
    return t;
}

namespace {

void appendWord(QByteArray& b, qsizetype v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

} // namespace

// The clock marks a bit a byte, from bit 0 up.
QByteArray UdiBuilder::bytesAndMarks(const RawTrack& t)
{
    QByteArray clocks((t.bytes.size() + 7) / 8, '\0');
    for (size_t i = 0; i < t.marks.size(); ++i)
        if (t.marks[i])
            clocks[qsizetype(i / 8)] = char(clocks[qsizetype(i / 8)] | (1 << (i % 8)));
    return t.bytes + clocks;
}

QByteArray UdiBuilder::plainRecord(const RawTrack& track)
{
    QByteArray out(1, char(track.type));
    appendWord(out, track.bytes.size());
    return out + bytesAndMarks(track);
}

QByteArray UdiBuilder::zlibStream(const QByteArray& bytes)
{
    uLongf size = compressBound(uLong(bytes.size()));
    QByteArray out(qsizetype(size), '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(qsizetype(size));
    return out;
}

QByteArray UdiBuilder::compressedRecord(const RawTrack& track)
{
    return compressedRecord(track, zlibStream(bytesAndMarks(track)));
}

QByteArray UdiBuilder::compressedRecord(const RawTrack& track, const QByteArray& stream)
{
    QByteArray out(1, char(0xF0));
    appendWord(out, stream.size() - 1);
    out.append(char(track.type));
    appendWord(out, track.bytes.size());
    return out + stream;
}

uint16_t UdiBuilder::crc16(const QByteArray& bytes)
{
    uint16_t crc = 0xFFFF;
    for (const char c : bytes) {
        for (int bit = 7; bit >= 0; --bit) {
            const bool in = ((uint8_t(c) >> bit) & 1) != 0;
            const bool top = (crc & 0x8000) != 0;
            crc = uint16_t(crc << 1);
            if (in != top)
                crc ^= 0x1021;
        }
    }
    return crc;
}

uint32_t UdiBuilder::crc32(const QByteArray& bytes)
{
    int32_t crc = -1;
    for (const char c : bytes) {
        crc ^= int32_t(~uint32_t(uint8_t(c)));
        for (int k = 0; k < 8; ++k) {
            const int32_t low = -(crc & 1);
            crc >>= 1; // arithmetic: the sign bit stays, as in the reference code
            crc ^= int32_t(0xEDB88320u) & low;
        }
        crc = ~crc;
    }
    return uint32_t(crc);
}

QByteArray UdiBuilder::bytes() const
{
    QByteArray out("UDI!");
    appendLong(out, 0); // size, filled in below
    out.append(char(m_version));
    out.append(char(m_cylinders - 1));
    out.append(char(m_heads - 1));
    out.append('\0');
    appendLong(out, uint32_t(m_extra.size()));
    out.append(m_extra);
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        if (!m_stored[i].isEmpty())
            out.append(m_stored[i]);
        else
            out.append(m_compressed ? compressedRecord(m_tracks[i]) : plainRecord(m_tracks[i]));
    }
    out.append(m_note);
    const uint32_t size = uint32_t(out.size());
    for (int k = 0; k < 4; ++k)
        out[4 + k] = char((size >> (8 * k)) & 0xFF);
    appendLong(out, crc32(out));
    return out;
}
