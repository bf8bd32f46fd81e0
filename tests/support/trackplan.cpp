// SPDX-License-Identifier: MIT
#include "trackplan.h"

QByteArray PlannedSector::sizedData() const
{
    QByteArray out = data.left(size());
    out.append(QByteArray(size() - out.size(), '\0'));
    return out;
}

PlannedTrack trdosTrack(const QByteArray& logical, int cylinder, int head, int heads)
{
    PlannedTrack track;
    for (int k = 0; k < 16; ++k) {
        const int record = k % 2 == 0 ? k / 2 + 1 : k / 2 + 9;
        PlannedSector s;
        s.cylinder = uint8_t(cylinder);
        s.head = 0;
        s.record = uint8_t(record);
        const qsizetype from =
            qsizetype(((int64_t(cylinder) * heads + head) * 16 + record - 1) * 256);
        s.data = from < logical.size() ? logical.mid(from, 256) : QByteArray();
        track.push_back(s);
    }
    return track;
}

std::vector<PlannedTrack> trdosTracks(const QByteArray& logical, int cylinders, int heads)
{
    std::vector<PlannedTrack> tracks;
    for (int c = 0; c < cylinders; ++c)
        for (int h = 0; h < heads; ++h)
            tracks.push_back(trdosTrack(logical, c, h, heads));
    return tracks;
}
