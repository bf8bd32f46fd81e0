// SPDX-License-Identifier: MIT
// The collection index's benchmark (bench/collection.sh): the zipped
// collection it indexes, and name searches timed in-process.
//
//     bench_collection --make DIR [COUNT]
//         COUNT (default 20000) standard 640 KiB images, each zipped on its
//         own as collections keep them, in folders of 1000: catalogues of 4
//         to 40 files of code-like bytes (some shared between disks), the
//         rest of the disk empty.
//     bench_collection --make-full DIR [COUNT]
//         The same number of images zipped the same way, but as full as
//         real disks are: files on nearly every sector, of code, text,
//         packed data and (on half the disks) a loading screen, so that
//         inflating and hashing them costs what a real collection's do.
//     bench_collection --find DB QUERY...
//         The median time of Collection::find for each query, with the
//         number of matches.

#include "archivemaker.h"
#include "benchfiles.h"
#include "collection/collection.h"
#include "imagebuilder.h"

#include <QDir>
#include <QString>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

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

// Words to make text of, as a disk's instructions and BASIC hold.
const char* const Words[] = {"PRESS", "ANY",  "KEY",   "TO",     "START", "the",  "game",
                             "LOAD",  "CODE", "level", "player", "score", "high", "lives",
                             "by",    "1987", "GOTO",  "PRINT",  "AT",    "INK",  "PAPER"};

// Bytes of one of the kinds a real disk's files hold; never long runs of
// zeros.
QByteArray filled(Random& r, int size)
{
    QByteArray out(size, '\0');
    switch (r.below(3)) {
    case 0: return codeLike(r, size);
    case 1: // text
        for (int i = 0; i < size;) {
            const char* w = Words[r.below(int(std::size(Words)))];
            for (const char* c = w; *c && i < size; ++c)
                out[i++] = *c;
            if (i < size)
                out[i++] = ' ';
        }
        return out;
    default: // packed data: as good as random
        for (int i = 0; i < size; ++i)
            out[i] = char(r.next() >> 11);
        return out;
    }
}

QByteArray fullDisk(int n)
{
    Random r(uint32_t(n) * 7919u + 3);
    ImageBuilder b(22);
    b.title("FULL" + std::to_string(n));
    int sector = 16;
    int f = 0;
    if (n % 2 == 0) { // a loading screen: the picture file managers show
        b.add({"screen", 'C', 16384, 6912, 27, 0, 1}).content(16 * 256, filled(r, 6912));
        sector += 27;
        ++f;
    }
    const int last = 2560 - 1 - r.below(60); // a few sectors left free
    for (; sector < last && f < 128; ++f) {
        const int sectors = std::min(1 + r.below(120), last - sector);
        std::string name = Names[r.below(int(std::size(Names)))];
        name = name.substr(0, 5) + std::to_string(f);
        b.add({name, f == 0 ? 'B' : 'C', 24576, uint16_t(std::min(sectors * 256, 65280)),
               uint8_t(sectors), uint8_t(sector % 16), uint8_t(sector / 16)})
            .content(int64_t(sector) * 256, filled(r, sectors * 256));
        sector += sectors;
    }
    b.finishDescriptor();
    return b.bytes();
}

int make(const QString& dir, int count, QByteArray (*diskOf)(int))
{
    // Made on every core: the full collection is gigabytes of deflate.
    const int threads = std::max(1, QThread::idealThreadCount());
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int n = t; n < count && !failed; n += threads) {
                const QString folder =
                    dir + QStringLiteral("/%1").arg(n / 1000, 3, 10, QLatin1Char('0'));
                if (!QDir().mkpath(folder)) {
                    std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
                    failed = true;
                    return;
                }
                const QByteArray name = "disk" + QByteArray::number(n) + ".trd";
                const QByteArray zip = makeArchive(ArchiveKind::Zip, {{name, diskOf(n)}});
                QFile f(folder + QStringLiteral("/disk%1.zip").arg(n));
                if (zip.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(zip) != zip.size()) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
                    failed = true;
                    return;
                }
            }
        });
    for (std::thread& w : workers)
        w.join();
    return failed ? 1 : 0;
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
        return make(QString::fromLocal8Bit(argv[2]), argc > 3 ? std::atoi(argv[3]) : 20000, disk);
    if (argc >= 3 && std::strcmp(argv[1], "--make-full") == 0)
        return make(QString::fromLocal8Bit(argv[2]), argc > 3 ? std::atoi(argv[3]) : 20000,
                    fullDisk);
    if (argc >= 4 && std::strcmp(argv[1], "--find") == 0) {
        QStringList queries;
        for (int i = 3; i < argc; ++i)
            queries << QString::fromLocal8Bit(argv[i]);
        return find(QString::fromLocal8Bit(argv[2]), queries);
    }
    std::fprintf(stderr, "usage: bench_collection --make DIR [COUNT] | --make-full DIR [COUNT] | "
                         "--find DB QUERY...\n");
    return 1;
}
