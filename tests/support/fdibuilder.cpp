// SPDX-License-Identifier: MIT
#include "fdibuilder.h"

namespace {

void putWord(QByteArray& b, int at, uint32_t v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

void appendWord(QByteArray& b, uint32_t v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

void appendLong(QByteArray& b, uint32_t v)
{
    appendWord(b, v & 0xFFFF);
    appendWord(b, v >> 16);
}

} // namespace

FdiBuilder::FdiBuilder(int cylinders, int heads)
    : m_cylinders(cylinders), m_heads(heads), m_tracks(size_t(cylinders * heads))
{
}

FdiBuilder::FdiBuilder(const std::vector<PlannedTrack>& tracks, int cylinders, int heads)
    : m_cylinders(cylinders), m_heads(heads), m_tracks(tracks)
{
    m_tracks.resize(size_t(cylinders * heads));
}

FdiBuilder& FdiBuilder::track(int cylinder, int head, const PlannedTrack& sectors)
{
    m_tracks[size_t(cylinder * m_heads + head)] = sectors;
    return *this;
}

FdiBuilder& FdiBuilder::description(const QByteArray& text)
{
    m_description = text;
    return *this;
}

FdiBuilder& FdiBuilder::writeProtected(bool on)
{
    m_protected = on;
    return *this;
}

FdiBuilder& FdiBuilder::extraHeader(const QByteArray& bytes)
{
    m_extra = bytes;
    return *this;
}

uint8_t FdiBuilder::flagsOf(const PlannedSector& s)
{
    if (s.fdiFlags >= 0)
        return uint8_t(s.fdiFlags);
    uint8_t f = 0;
    if (s.noData)
        f |= 0x40;
    else if (!s.dataCrcError)
        f |= uint8_t(1 << s.sizeCode);
    if (s.deleted)
        f |= 0x80;
    return f;
}

int FdiBuilder::dataAreaAt() const
{
    int headers = trackHeadersAt();
    for (const PlannedTrack& t : m_tracks)
        headers += 7 + 7 * int(t.size());
    return headers + int(m_description.size()) + 1;
}

QByteArray FdiBuilder::bytes() const
{
    QByteArray out("FDI");
    out.append(char(m_protected ? 1 : 0));
    appendWord(out, uint32_t(m_cylinders));
    appendWord(out, uint32_t(m_heads));
    appendWord(out, 0); // description offset, filled in below
    appendWord(out, 0); // data area offset
    appendWord(out, uint32_t(m_extra.size()));
    out.append(m_extra);

    QByteArray data;
    for (const PlannedTrack& t : m_tracks) {
        appendLong(out, uint32_t(data.size()));
        appendWord(out, 0);
        out.append(char(t.size()));
        QByteArray trackData;
        for (const PlannedSector& s : t) {
            out.append(char(s.cylinder));
            out.append(char(s.head));
            out.append(char(s.record));
            out.append(char(s.sizeCode));
            out.append(char(flagsOf(s)));
            appendWord(out, uint32_t(trackData.size()));
            if (!s.noData)
                trackData.append(s.sizedData());
        }
        data.append(trackData);
    }
    putWord(out, 8, uint32_t(out.size()));
    out.append(m_description);
    out.append('\0');
    putWord(out, 10, uint32_t(out.size()));
    out.append(data);
    return out;
}
