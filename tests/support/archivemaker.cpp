// SPDX-License-Identifier: MIT
#include "archivemaker.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstring>

QByteArray makeArchive(ArchiveKind kind, const QVector<ArchiveMemberSpec>& members)
{
    archive* a = archive_write_new();
    switch (kind) {
    case ArchiveKind::Zip: archive_write_set_format_zip(a); break;
    case ArchiveKind::SevenZip: archive_write_set_format_7zip(a); break;
    case ArchiveKind::Tar: archive_write_set_format_pax_restricted(a); break;
    case ArchiveKind::TarGz:
        archive_write_set_format_pax_restricted(a);
        archive_write_add_filter_gzip(a);
        break;
    }
    // Room for the members stored as they are, and never more than 48 MiB:
    // the largest member the tests make is 64 MiB of zeros, which
    // compresses to a small fraction of that.
    qint64 room = 1 << 20;
    for (const ArchiveMemberSpec& m : members)
        room += m.data.size() + 1024;
    QByteArray buffer(qsizetype(std::min<qint64>(room, 48 << 20)), '\0');
    size_t used = 0;
    if (archive_write_open_memory(a, buffer.data(), size_t(buffer.size()), &used) != ARCHIVE_OK) {
        archive_write_free(a);
        return {};
    }
    bool ok = true;
    for (const ArchiveMemberSpec& m : members) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, m.path.constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, m.data.size());
        archive_entry_set_mtime(e, m.mtime, 0);
        ok = ok && archive_write_header(a, e) == ARCHIVE_OK;
        ok = ok && archive_write_data(a, m.data.constData(), size_t(m.data.size())) ==
                       la_ssize_t(m.data.size());
        archive_entry_free(e);
    }
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    if (!ok)
        return {};
    buffer.truncate(qsizetype(used));
    return buffer;
}

QByteArray tarHeader(const QByteArray& path, qint64 declaredSize)
{
    QByteArray h(512, '\0');
    std::memcpy(h.data(), path.constData(), size_t(std::min<qsizetype>(path.size(), 100)));
    std::memcpy(h.data() + 100, "0000644", 7);
    std::memcpy(h.data() + 108, "0000000", 7);
    std::memcpy(h.data() + 116, "0000000", 7);
    if (declaredSize < (qint64(1) << 33)) {
        const QByteArray octal = QByteArray::number(declaredSize, 8).rightJustified(11, '0');
        std::memcpy(h.data() + 124, octal.constData(), 11);
    } else {
        // Base-256: the first byte's top bit set, the number big-endian.
        h[124] = char(0x80);
        for (int i = 0; i < 8; ++i)
            h[135 - i] = char((declaredSize >> (8 * i)) & 0xFF);
    }
    std::memcpy(h.data() + 136, "14000000000", 11);
    h[156] = '0';
    std::memcpy(h.data() + 257, "ustar", 6);
    std::memcpy(h.data() + 263, "00", 2);
    std::memset(h.data() + 148, ' ', 8);
    unsigned sum = 0;
    for (const char c : h)
        sum += uint8_t(c);
    const QByteArray check = QByteArray::number(sum, 8).rightJustified(6, '0');
    std::memcpy(h.data() + 148, check.constData(), 6);
    h[154] = '\0';
    h[155] = ' ';
    return h;
}
