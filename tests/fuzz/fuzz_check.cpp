// SPDX-License-Identifier: MIT
// The disk check over any catalogue and descriptor, with a bad-sector list
// taken from the input, through the text and JSON reports.
// Input: one byte of flags, one byte giving the length L of the list text,
// L bytes of list text, then the head of the image.
// Flags: bits 0-1 pick the disk type; bit 2 keeps the head exactly as given
// (so the reader may refuse it) instead of making it pass the reader's
// identity checks; bit 3 hands the check only the bytes given (a short
// head); bits 4-7 add that many cylinders past the nominal ones.
#include "badsectorlist.h"
#include "checkreport.h"
#include "diskcheck.h"
#include "sectortable.h"
#include "trdimage.h"

#include <QJsonArray>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const uint8_t flags = data[0];
    const size_t listSize = std::min<size_t>(data[1], size - 2);
    const std::string_view listText(reinterpret_cast<const char*>(data + 2), listSize);
    const uint8_t* rest = data + 2 + listSize;
    const size_t restSize = size - 2 - listSize;

    std::vector<uint8_t> head(trd::HeaderSize, 0);
    std::memcpy(head.data(), rest, std::min<size_t>(restSize, head.size()));
    const bool asGiven = flags & 4;
    uint64_t fileSize = std::max<uint64_t>(restSize, trd::HeaderSize);
    if (!asGiven) {
        head[trd::DescriptorOffset] = 0;
        head[trd::TrdosIdOffset] = 16;
        head[trd::DiskTypeOffset] = uint8_t(22 + (flags & 3));
        const uint64_t sides = (flags & 3) < 2 ? 2 : 1;
        const uint64_t cylinders = ((flags & 1) ? 40 : 80) + (flags >> 4);
        fileSize = sides * cylinders * trd::TrackSize;
    }

    TTRDImage img;
    if (!parseImage(head.data(), head.size(), fileSize, img).ok())
        return 0;
    SectorTable table;
    BuildSectorTable(img, table);
    MarkBadSectors(splitBadSectorLines(listText), img, table);

    const size_t given = (flags & 8) ? std::min<size_t>(restSize, head.size()) : head.size();
    // The image's data ends where the input does: often inside the disk.
    const DiskCheck check = checkDisk(head.data(), given, img, table, int64_t(restSize));

    const int64_t diskSectors = img.logicalTracks() * 16;
    if (check.computed.fileCount > 128 || check.computed.freeSectors < 0 ||
        check.computed.freeSectors > diskSectors || check.computed.trdosId != 16)
        std::abort();
    bool problem = false;
    for (const Finding& f : check.findings) {
        problem = problem || isProblem(f.kind);
        for (Wording w : {Wording::English, Wording::UserLanguage}) {
            const QString text = findingText(f, w);
            if (text.isEmpty() || text.contains(QLatin1Char('\n')))
                std::abort();
        }
        if (f.files.size() != f.names.size() ||
            (f.kind == FindingKind::DeletedLost && f.lossReasons.size() != f.sectors.size()))
            std::abort();
        for (int i : f.files)
            if (i < 0 || (i >= 128 && size_t(i) >= img.Files.size()))
                std::abort();
        for (int64_t s : f.sectors)
            if (s < 0 || s > 255 * 16 + 255 + 254)
                std::abort(); // every sector comes from a record's track, sector and count
    }
    if (problem == check.ok())
        std::abort();
    const QString text = checkText(check, Wording::English);
    if (!text.endsWith(QLatin1Char('\n')) || text.startsWith(QStringLiteral("OK\n")) != check.ok())
        std::abort();
    const QJsonObject json = checkJson(check, QStringLiteral("fuzz.trd"));
    if (json.value(QStringLiteral("findings")).toArray().size() != check.findings.size() ||
        json.value(QStringLiteral("ok")).toBool() != check.ok())
        std::abort();
    return 0;
}
