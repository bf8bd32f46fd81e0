// SPDX-License-Identifier: MIT
// Any physical disk, as an image of a real disk describes it, read as the
// TR-DOS view: tracks with any number of sectors, any ID fields, flags and
// sizes of data, duplicates and gaps.
// Input: one byte of geometry (bits 0-1: cylinders - 1, up to 4; bit 2: two
// heads), then for each track in turn one byte of sector count, and for
// each sector C, H, R, N, flags and a byte giving how many bytes of data
// follow (times 8; none on track 0 gives that sector of a formatted
// catalogue track); the input running out ends the description.
// What TR-DOS makes of each sector (sectorStates) must agree with what the
// view reads, and the disk's surface is drawn and hit-tested.
#include "content/surfacepicture.h"
#include "fuzzsupport.h"
#include "image/formats/trdosview.h"
#include "image/operations/tracklayout.h"
#include "realdiskcheck.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "quillvane.h"

namespace {

// Reads the input front to back; what is not there reads as 0.
class Reader
{
  public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_at >= m_size; }
    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    QByteArray bytes(size_t n)
    {
        n = std::min(n, m_size - std::min(m_at, m_size));
        QByteArray out(reinterpret_cast<const char*>(m_data + m_at), qsizetype(n));
        m_at += n;
        return out;
    }

  private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

// The catalogue track of a formatted disk, so that most inputs get past
// the descriptor checks and reach the sector reading.
QByteArray formattedTrackZero()
{
    QByteArray t(4096, '\0');
    t[2275] = 22;
    t[2279] = 16;
    t[2276] = 1;
    t[13] = 40; // one file of 40 sectors from track 1
    t[15] = 1;
    return t;
}

// The trouble the view gives logical sector `record` of a track, from the
// states of its sectors: the one taken with that number decides; none
// taken leaves it missing (or under another cylinder's ID).
void checkStates(const DiskImage& view, int cylinder, int head)
{
    const PhysicalDisk& disk = *view.physical;
    const std::vector<SectorState> states = sectorStates(disk, cylinder, head);
    if (int(states.size()) != disk.sectorCount(cylinder, head))
        std::abort();
    for (int record = 1; record <= 16; ++record) {
        int taken = -1;
        for (size_t k = 0; k < states.size(); ++k)
            if (isTaken(states[k]) && disk.sector(cylinder, head, int(k)).id.record == record) {
                if (taken >= 0)
                    std::abort(); // one sector a number at most
                taken = int(k);
            }
        const int64_t index = (int64_t(cylinder) * disk.heads() + head) * 16 + record - 1;
        const std::optional<SectorTrouble> trouble = sectorTrouble(view, index);
        if (taken < 0) {
            if (!trouble ||
                (*trouble != SectorTrouble::Missing && *trouble != SectorTrouble::OtherCylinder))
                std::abort();
            continue;
        }
        const SectorState state = states[size_t(taken)];
        const bool clean = state == SectorState::Readable || state == SectorState::Deleted;
        if (clean != !trouble ||
            (state == SectorState::DataCrcError && trouble != SectorTrouble::DataCrcError) ||
            // Of another size and without data: the view names the missing
            // data, the track window the size; both hold.
            (state == SectorState::OtherSize && trouble != SectorTrouble::OtherSize &&
             trouble != SectorTrouble::NoData) ||
            (state == SectorState::NoData && trouble != SectorTrouble::NoData))
            std::abort();
    }
}

// The surface in both shapes: the picture as large as its geometry, every
// pixel naming a track of the disk and a sector of that track, or nothing.
void checkSurface(const PhysicalDisk& disk)
{
    for (const SurfaceShape shape : {SurfaceShape::Rings, SurfaceShape::Rows}) {
        const SurfaceGeometry g = surfaceGeometry(disk, shape, 1 + disk.cylinders() % 4);
        const Picture p = surfacePicture(disk, g);
        if (p.width != g.width() || p.height != g.height() ||
            p.pixels.size() != size_t(p.width) * size_t(p.height))
            std::abort();
        for (int y = -1; y <= p.height; y += 3)
            for (int x = -1; x <= p.width; x += 3) {
                const SurfaceHit hit = g.hitAt(x, y);
                if (!hit.onTrack())
                    continue;
                if (hit.cylinder >= disk.cylinders() || hit.head < 0 || hit.head >= disk.heads() ||
                    hit.sector >= disk.sectorCount(hit.cylinder, hit.head))
                    std::abort();
            }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const StackDepthPin pin;
    Reader in(data, size);
    const uint8_t geometry = in.byte();
    const int cylinders = 1 + (geometry & 3);
    const int heads = (geometry & 4) ? 2 : 1;
    PhysicalDisk disk = PhysicalDisk::explicitTracks(cylinders, heads);
    static const QByteArray trackZero = formattedTrackZero();
    for (int t = 0; t < cylinders * heads && !in.atEnd(); ++t) {
        const int count = in.byte() % 24;
        std::vector<PhysicalSector> sectors;
        for (int k = 0; k < count && !in.atEnd(); ++k) {
            PhysicalSector s;
            s.id = {in.byte(), in.byte(), in.byte(), in.byte()};
            s.flags = in.byte() & 15;
            const size_t length = size_t(in.byte()) * 8;
            s.bytes = in.bytes(length);
            // A sector of track 0 given no data carries that of a formatted
            // catalogue track, so that most inputs reach the sector reading.
            if (t == 0 && length == 0 && s.id.record >= 1 && s.id.record <= 16)
                s.bytes = trackZero.mid((s.id.record - 1) * 256, 256);
            sectors.push_back(std::move(s));
        }
        if (!disk.setTrack(t / heads, t % heads, std::move(sectors)))
            std::abort();
    }

    DiskImage view;
    view.image.Title = "UNTOUCHED";
    const ReadResult r =
        trdosViewOf(std::make_shared<const PhysicalDisk>(std::move(disk)), ImageFormat::Trd, view);
    if (!r.ok()) {
        if (view.image.Title != "UNTOUCHED" || !view.data.isEmpty())
            std::abort(); // a failure leaves the disk as it was
        return 0;
    }
    const int64_t sectors = int64_t(cylinders) * heads * 16;
    if (view.data.size() != sectors * 256 || view.dataEnd != view.data.size() ||
        view.image.logicalTracks() * 16 < sectors)
        std::abort();
    int64_t last = -1;
    for (const UnreadableSector& u : view.unreadable) {
        if (u.index <= last || u.index >= sectors || sectorTrouble(view, u.index) != u.trouble)
            std::abort(); // sorted, unique, inside the disk, found again
        // Another cylinder is named only where an ID with the number names
        // it, and no ID of the track's own cylinder has the number.
        const int cylinder = int(u.index / 16 / heads), head = int(u.index / 16 % heads);
        const int record = int(u.index % 16) + 1;
        if (u.trouble == SectorTrouble::OtherCylinder) {
            bool named = false;
            for (int k = 0; k < view.physical->sectorCount(cylinder, head); ++k) {
                const SectorView v = view.physical->sector(cylinder, head, k);
                if (v.id.record != record)
                    continue;
                if (v.id.cylinder == cylinder)
                    std::abort();
                named = named || (v.id.cylinder == u.idCylinder && !(v.flags & IdCrcError));
            }
            if (!named)
                std::abort();
        } else if (u.idCylinder != -1) {
            std::abort();
        }
        last = u.index;
    }
    // A readable sector holds exactly what the controller would find.
    for (int64_t i = 0; i < sectors; ++i) {
        if (sectorTrouble(view, i))
            continue;
        const std::optional<SectorView> found =
            view.physical->findRecord(int(i / 16 / heads), int(i / 16 % heads), int(i % 16) + 1);
        if (!found || found->id.sizeCode != 1 || (found->flags & (NoData | DataCrcError)))
            std::abort();
        const QByteArray got = sectorBytes(view, i);
        if (got.size() != 256 ||
            !got.startsWith(
                found->bytes.first(std::min<qsizetype>(256, found->bytes.size())).toByteArray()))
            std::abort();
    }
    for (int c = 0; c < cylinders; ++c)
        for (int h = 0; h < heads; ++h)
            checkStates(view, c, h);
    checkSurface(*view.physical);
    checkMarksAndFindings(view);
    return 0;
}
