// SPDX-License-Identifier: MIT
// The baseline of bench/collection.sh: the least any index of a zipped
// collection must do, in one process on one thread. Every archive under
// the folders is read into memory, every member inflated through
// libarchive, and each member's CRC-32 (zlib), MD5 and SHA-1 (Qt) computed;
// nothing else is looked at or written.
//
//     bench_inflate FOLDER...

#include <QByteArray>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>

namespace {

struct Totals {
    long long archives = 0;
    long long members = 0;
    long long bytes = 0;
    quint32 digest = 0; // of every hash, so that none of the work can be left out
};

void hashMember(const QByteArray& bytes, Totals& t)
{
    const uLong crc =
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size()));
    const QByteArray md5 = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    const QByteArray sha1 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    t.digest ^= quint32(crc) ^ quint32(uchar(md5[0])) ^ quint32(uchar(sha1[0])) << 8;
    ++t.members;
    t.bytes += bytes.size();
}

bool readArchive(const QString& path, Totals& t)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray zip = f.readAll();
    archive* a = archive_read_new();
    archive_read_support_filter_all(a);
    archive_read_support_format_all(a);
    bool ok = archive_read_open_memory(a, zip.constData(), size_t(zip.size())) == ARCHIVE_OK;
    archive_entry* entry = nullptr;
    QByteArray member;
    while (ok && archive_read_next_header(a, &entry) == ARCHIVE_OK) {
        const la_int64_t size = archive_entry_size(entry);
        member.resize(qsizetype(std::max<la_int64_t>(size, 0)));
        const la_ssize_t n = archive_read_data(a, member.data(), size_t(member.size()));
        ok = n == la_ssize_t(member.size());
        if (ok)
            hashMember(member, t);
    }
    archive_read_free(a);
    ++t.archives;
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_inflate FOLDER...\n");
        return 1;
    }
    Totals t;
    for (int i = 1; i < argc; ++i) {
        QStringList archives;
        QDirIterator it(QString::fromLocal8Bit(argv[i]), {QStringLiteral("*.zip")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            archives << it.next();
        archives.sort();
        for (const QString& path : archives)
            if (!readArchive(path, t)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
    }
    std::printf("%lld archives, %lld images, %lld MiB inflated and hashed (digest %08x)\n",
                t.archives, t.members, t.bytes >> 20, t.digest);
    return 0;
}
