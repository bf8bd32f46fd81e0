// SPDX-License-Identifier: MIT
#include "cli/indexcommand.h"

#include "cli/clitext.h"
#include "cli/collectionsupport.h"
#include "cli/commandparser.h"
#include "cli/console.h"
#include "cli/exitstatus.h"
#include "collection/collection.h"
#include "collection/indexer.h"
#include "collection/thumbnailcache.h"

#include <csignal>

namespace quillvane::cli {
using namespace quillvane::collection;

namespace {

struct IndexRequest {
    QStringList folders;
    QString database;
    bool thumbnails = false;
};

volatile std::sig_atomic_t interrupted = 0;

// The first Ctrl+C asks the run to stop; a second one ends it at once
// (what was committed is kept all the same).
void onInterrupt(int)
{
    interrupted = 1;
    std::signal(SIGINT, SIG_DFL);
}

// Brings the collection database up to date with the folders.
int indexFolders(const IndexRequest& request, Console& console)
{
    Collection collection;
    QString error;
    if (!collection.open(request.database, Collection::Mode::ReadWrite, &error)) {
        console.error(error);
        return exitstatus::NotWritten;
    }
    // Ctrl+C stops after the file in hand, with everything before it kept.
    interrupted = 0;
    const auto previous = std::signal(SIGINT, onInterrupt);
    Indexer indexer(collection);
    const ThumbnailCache cache(defaultThumbnailFolder());
    if (request.thumbnails)
        indexer.thumbnails = &cache;
    indexer.progress = [&](const IndexProgress& p) {
        console.progress([&] {
            return CliText::tr("indexed %1 of %n file(s)", nullptr, int(p.total)).arg(p.done);
        });
        return interrupted == 0;
    };
    indexer.problem = [&](const IndexProblem& p) {
        console.error(placeText(p.path, p.innerPath) + QStringLiteral(": ") + p.message);
    };
    const IndexSummary s = indexer.run(request.folders);
    std::signal(SIGINT, previous);
    console.endProgress();
    if (s.databaseFailed) {
        console.error(CliText::tr("%1: the collection database cannot be written: %2")
                          .arg(request.database, s.databaseError));
        return exitstatus::NotWritten;
    }
    console.out(CliText::tr("%n file(s) found: ", nullptr, int(s.files)) +
                CliText::tr("%1 read, %2 unchanged, %3 removed; %n image(s) recorded from the "
                            "files read",
                            nullptr, int(s.images))
                    .arg(s.read)
                    .arg(s.unchanged)
                    .arg(s.removed) +
                (request.thumbnails
                     ? CliText::tr("; %n thumbnail(s) made", nullptr, int(s.thumbnails))
                     : QString()) +
                QLatin1Char('\n'));
    if (!s.thumbnailError.isNull()) {
        console.error(s.thumbnailError);
        return exitstatus::NotWritten;
    }
    if (s.stopped) {
        console.error(CliText::tr("stopped; what was indexed is kept, and indexing again goes "
                                  "on from there"));
        return exitstatus::Unreadable;
    }
    return s.problems ? exitstatus::Unreadable : exitstatus::Done;
}

} // namespace

QString IndexCommand::name() const
{
    return QStringLiteral("index");
}

QString IndexCommand::description() const
{
    return CliText::tr(
        "Records every image in the folders and their subfolders (.trd, .scl, .fdi,\n"
        ".udi, .td0, .$X) and in the ZIP, 7z, RAR and tar archives there (.zip, .7z,\n"
        ".rar, .tar, .tgz, .tar.gz, .tar.bz2, .tar.xz), read in memory and never\n"
        "unpacked, in a collection database: each image's path, hashes (CRC-32, MD5,\n"
        "SHA-1), title, disk type and the verdict of the disk check, and each file on\n"
        "it with the SHA-1 of the bytes TR-DOS loads. Symbolic links are not followed.\n"
        "Indexing again reads only what is new or changed (by size and time, then by\n"
        "content) and drops what is gone; a stopped run (Ctrl+C) keeps what it did\n"
        "and the next one goes on. An image that cannot be read is recorded as such\n"
        "and said on standard error; the run goes on. Files are read on every core.\n"
        "The database is the only file written, and with --thumbnails the desktop's\n"
        "thumbnail cache ($XDG_CACHE_HOME/thumbnails, normal and large): each image's\n"
        "thumbnails, those of images in archives in the database. Exit status: 0\n"
        "done, 2 something could not be read, 5 the database (or a thumbnail) cannot\n"
        "be written.");
}

int IndexCommand::run(const QStringList& arguments, Console& console)
{
    CommandParser p(*this, CliText::tr("[--db FILE] [--thumbnails] FOLDER..."));
    const QCommandLineOption db = databaseOption();
    const QCommandLineOption thumbnails(
        QStringLiteral("thumbnails"),
        CliText::tr("Also make each image's thumbnails (128 and 256 pixels) where file "
                    "managers keep them."));
    p.parser().addOption(db);
    p.parser().addOption(thumbnails);
    p.parser().addPositionalArgument(CliText::tr("FOLDER"),
                                     CliText::tr("Folders to index (or single images and "
                                                 "archives)."));
    if (const auto done = p.parse(arguments, 1, -1))
        return *done;
    if (!databaseGiven(p.parser(), db, name()))
        return exitstatus::Usage;
    return indexFolders({p.arguments(), p.parser().value(db), p.parser().isSet(thumbnails)},
                        console);
}

} // namespace quillvane::cli
