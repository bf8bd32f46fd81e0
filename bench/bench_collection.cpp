// SPDX-License-Identifier: MIT
// The collection index's benchmark (bench/collection.sh): the zipped
// collection it indexes, and name searches timed in-process.
//
//     bench_collection --make DIR [COUNT]
//         COUNT (default 20000) standard 640 KiB images, each zipped on its
//         own as collections keep them, in folders of 1000: catalogues of 4
//         to 40 files of code-like bytes (some shared between disks), the
//         rest of the disk empty.
//     bench_collection --find DB QUERY...
//         The median time of Collection::find for each query, with the
//         number of matches.

#include "archivemaker.h"
#include "benchfiles.h"
#include "collection/collection.h"
#include "imagebuilder.h"

#include <QDir>
#include <QString>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* const Names[] = {"boot",   "elite",  "loader", "screen", "code", "data",    "music",
                             "level1", "level2", "intro",  "game",   "font", "sprites", "demo"};

// Bytes that compress about as Z80 code does: a small alphabet with runs.
QByteArray codeLike(Random& r, int size)
{
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char((r.next() & 0x3F) + (i % 7 == 0 ? 0x80 : 0));
    return out;
}

QByteArray disk(int n)
{
    Random r(uint32_t(n) + 1);
    ImageBuilder b(22);
    b.title("DISK" + std::to_string(n));
    const int files = 4 + r.below(37);
    int sector = 16;
    for (int f = 0; f < files && sector < 2400; ++f) {
        const int sectors = 1 + r.below(40);
        std::string name = Names[r.below(int(std::size(Names)))];
        if (f > 0)
            name = name.substr(0, 6) + std::to_string(f);
        // One file in ten is the same on every disk that has it.
        Random content(r.below(10) == 0 ? uint32_t(sectors) : r.next());
        b.add({name, f == 0 ? 'B' : 'C', 24576, uint16_t(sectors * 256), uint8_t(sectors),
               uint8_t(sector % 16), uint8_t(sector / 16)})
            .content(int64_t(sector) * 256, codeLike(content, sectors * 256));
        sector += sectors;
    }
    b.finishDescriptor();
    return b.bytes();
}

int make(const QString& dir, int count)
{
    for (int n = 0; n < count; ++n) {
        const QString folder = dir + QStringLiteral("/%1").arg(n / 1000, 3, 10, QLatin1Char('0'));
        if (n % 1000 == 0 && !QDir().mkpath(folder)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
            return 1;
        }
        const QByteArray name = "disk" + QByteArray::number(n) + ".trd";
        const QByteArray zip = makeArchive(ArchiveKind::Zip, {{name, disk(n)}});
        QFile f(folder + QStringLiteral("/disk%1.zip").arg(n));
        if (zip.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(zip) != zip.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            return 1;
        }
    }
    return 0;
}

int find(const QString& db, const QStringList& queries)
{
    quillvane::collection::Collection c;
    QString error;
    if (!c.open(db, quillvane::collection::Collection::Mode::ReadOnly, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("  %lld images in the index; Collection::find, median of 21 runs:\n",
                c.imageCount());
    for (const QString& q : queries) {
        qsizetype matches = 0;
        const double us = medianUs(21, [&] { matches = c.find(q, 0, &error).size(); });
        std::printf("    %-28s %8.2f ms  %7lld matches\n", qPrintable(q), us / 1000,
                    qlonglong(matches));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--make") == 0)
        return make(QString::fromLocal8Bit(argv[2]), argc > 3 ? std::atoi(argv[3]) : 20000);
    if (argc >= 4 && std::strcmp(argv[1], "--find") == 0) {
        QStringList queries;
        for (int i = 3; i < argc; ++i)
            queries << QString::fromLocal8Bit(argv[i]);
        return find(QString::fromLocal8Bit(argv[2]), queries);
    }
    std::fprintf(stderr, "usage: bench_collection --make DIR [COUNT] | --find DB QUERY...\n");
    return 1;
}
