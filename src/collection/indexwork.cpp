// SPDX-License-Identifier: MIT
#include "collection/indexwork.h"

#include "collection/collectiontext.h"
#include "collection/logging.h"
#include "collection/thumbnailcache.h"
#include "content/thumbnail.h"
#include "image/formats/archivereader.h"
#include "image/formats/diskcontainer.h"
#include "image/formats/diskimage.h"
#include "image/formats/diskreader.h"
#include "image/operations/checkreport.h"
#include "image/operations/diskcheck.h"
#include "image/plumbing/fileaccess.h"
#include "image/plumbing/resourcestringlist.h"

#include <QCryptographicHash>

#include <algorithm>

namespace quillvane::collection {
using namespace quillvane::image;

namespace {

// An archive up to this size is read into memory once, for its hash and
// its members alike; a larger one is hashed and then read a second time.
constexpr qint64 ArchiveInMemory = qint64(64) << 20;

QString typeText(char ext)
{
    // Through uint8_t, because a plain char may be signed and bytes from 128 up would then compare
    // as negative. A 'C' stays "C"; byte 0x80 or a control code gives "?".
    const auto b = uint8_t(ext);
    return QString(QLatin1Char((b < 32 || b > 127) ? '?' : char(b)));
}

QString trimmed(const std::string& s)
{
    // Latin-1 turns each byte into exactly one character, so no name is rejected or shortened by
    // decoding. Only spaces are cut, at both ends; those inside stay.
    QString t = QString::fromLatin1(s.data(), qsizetype(s.size()));
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    while (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    return t;
}

// Null on success, else why the file cannot be read.
QString readWhole(const FoundFile& file, QByteArray& bytes, QString& sha1)
{
    // The size is tested before the buffer is allocated, so an oversized file costs no memory.
    // sha1 is set only on success, and bytes are emptied when the read fails.
    ReadOnlyFile f;
    if (f.open(pathFromLocal(file.path)) != OpenStatus::Opened)
        return resourceString(MessageId::errormsgfbusy);
    // A plain image is never larger than the viewer maps; an archive
    // read into memory is held to the same bound.
    if (f.size() > MaxContainerFileSize)
        return resourceString(MessageId::ImageTooLarge);
    bytes.resize(qsizetype(f.size()));
    if (!f.readAt(0, bytes.data(), size_t(bytes.size()))) {
        bytes.clear();
        return resourceString(MessageId::errormsgfbusy);
    }
    sha1 = sha1Hex(bytes);
    return QString();
}

// Hashes in blocks of 1 MiB, so memory use doesn't grow with the file. Null on success, as in
// readWhole; sha1 is left as it was on failure.
QString hashFile(const FoundFile& file, QString& sha1)
{
    ReadOnlyFile f;
    if (f.open(pathFromLocal(file.path)) != OpenStatus::Opened)
        return resourceString(MessageId::errormsgfbusy);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (uint64_t at = 0; at < f.size(); at += uint64_t(block.size())) {
        // The last block may be short: a file of 2.5 MiB is read as 1, 1 and 0.5 MiB, and only the
        // n bytes just read are hashed, not what the earlier block left behind them.
        const size_t n = size_t(std::min<uint64_t>(uint64_t(block.size()), f.size() - at));
        if (!f.readAt(at, block.data(), n))
            return resourceString(MessageId::errormsgfbusy);
        hash.addData(QByteArrayView(block.constData(), qsizetype(n)));
    }
    sha1 = QString::fromLatin1(hash.result().toHex());
    return QString();
}

// The work on one file, writing what it finds into m_out. It holds references to the job, the
// file, the table and the result, so all of them must outlive it.
class Work
{
  public:
    // m_cache is null when the job wants no thumbnails, even if a cache was given; testing the
    // pointer is thus enough to know whether to make any.
    Work(const IndexJob& job, const ThumbnailCache* cache, SectorTable& table, PreparedFile& out)
        : m_job(job), m_file(*job.file), m_cache(job.thumbnails ? cache : nullptr), m_table(table),
          m_out(out)
    {
    }

    void run()
    {
        if (m_job.unchanged) {
            m_out.kind = PreparedFile::Kind::Unchanged;
            if (m_cache)
                thumbnailsOnly();
            return;
        }
        QByteArray bytes;
        // The size recorded by the walk decides here. A large archive is only hashed, which leaves
        // bytes empty, and the opening further down relies on that.
        if (m_file.archive && m_file.size > ArchiveInMemory)
            m_out.trouble = hashFile(m_file, m_out.sha1);
        else
            m_out.trouble = readWhole(m_file, bytes, m_out.sha1);
        // Same bytes under a new time or size record: the hash settles it before anything is
        // parsed. trouble is tested first because sha1 means nothing after a failed read.
        if (m_out.trouble.isNull() && m_job.known && m_out.sha1 == m_job.knownSha1) {
            m_out.kind = PreparedFile::Kind::Touched;
            return;
        }
        // Set before trouble is looked at, so a file that could not be read is also of kind Read,
        // with trouble saying why and no images.
        m_out.kind = PreparedFile::Kind::Read;
        if (!m_out.trouble.isNull())
            return;
        if (!m_file.archive) {
            // A plain image is its whole file, so the digest already computed for the file is
            // handed on as the image's own.
            addImage(QByteArray(), m_file.mtimeNs, bytes, m_out.sha1);
            return;
        }
        ArchiveReader archive;
        // Empty bytes mean the archive was hashed in blocks, or has no content at all; either way
        // it is opened from disk.
        const bool opened =
            bytes.isEmpty() ? archive.openFile(m_file.path) : archive.openMemory(bytes);
        m_out.archiveError = opened ? readMembers(archive) : archive.error();
    }

  private:
    // An unchanged file whose thumbnails the cache lacks: read for them
    // alone, nothing recorded of it changes.
    void thumbnailsOnly()
    {
        // Thumbnails of members live in the database, so the job says whether they are kept and
        // the cache isn't asked. An archive above 64 MiB is not read again for thumbnails alone.
        if (m_file.archive) {
            if (m_job.thumbnailsKept || m_file.size > ArchiveInMemory)
                return;
        } else if (m_cache->holdsFile(m_file.path, m_file.mtimeNs, ThumbnailCache::NormalSize) &&
                   m_cache->holdsFile(m_file.path, m_file.mtimeNs, ThumbnailCache::LargeSize)) {
            return;
        }
        QByteArray bytes;
        QString sha1;
        if (!readWhole(m_file, bytes, sha1).isNull())
            return; // the next run that reads it says why
        if (!m_file.archive) {
            DiskImage disk;
            // An image that doesn't parse gets no thumbnail and no report here, as nothing about
            // the file is recorded on this path.
            if (parseDiskImage(bytes, pathFromLocal(m_file.path), disk).ok())
                makeThumbnails(disk, QByteArray());
            return;
        }
        ArchiveReader archive;
        if (!archive.openMemory(bytes))
            return;
        ArchiveMember member;
        QByteArray content;
        // The end of the archive and a failure both end the loop; thumbnails made from earlier
        // members stay in m_out.
        while (archive.next(member) == ArchiveReader::Step::Member) {
            if (!isImageName(member.path) || archive.read(content) != ArchiveReader::Data::Read)
                continue;
            DiskImage disk;
            if (parseDiskImage(content, pathFromLocal(member.path), disk).ok())
                makeThumbnails(disk, member.path);
        }
    }

    void makeThumbnails(const DiskImage& disk, const QByteArray& inner)
    {
        // An empty inner name marks a plain image, whose picture is stored in the cache right
        // here, on the thread doing the work. A member's picture is only encoded and put in m_out,
        // for the thread that writes the database.
        for (const int size : {ThumbnailCache::NormalSize, ThumbnailCache::LargeSize}) {
            const content::Picture picture = content::diskThumbnail(disk, size);
            if (inner.isEmpty()) {
                QString error;
                // Each size counts by itself, so an image adds up to 2 to thumbnailsMade. Only the
                // first error is kept, and the other size is still tried.
                if (m_cache->storeFile(m_file.path, m_file.mtimeNs, m_file.size, size, picture,
                                       &error))
                    ++m_out.thumbnailsMade;
                else if (m_out.thumbnailError.isNull())
                    m_out.thumbnailError = error;
                continue;
            }
            QByteArray png = ThumbnailCache::memberPng(picture);
            if (!png.isEmpty()) {
                m_out.thumbnails.push_back({inner, size, std::move(png)});
                ++m_out.thumbnailsMade;
            }
        }
    }

    // The image members of an archive; a null string when all of it was
    // read, else why the rest could not be.
    QString readMembers(ArchiveReader& archive)
    {
        ArchiveMember member;
        QByteArray bytes;
        for (;;) {
            // A failed step ends the walk, but the members already added to m_out.images remain. A
            // break in these switches leaves only the switch, and the loop body goes on.
            switch (archive.next(member)) {
            case ArchiveReader::Step::End: return QString();
            case ArchiveReader::Step::Failed: return archive.error();
            case ArchiveReader::Step::Member: break;
            }
            if (!isImageName(member.path))
                continue;
            QString trouble;
            switch (archive.read(bytes)) {
            case ArchiveReader::Data::Read: break;
            case ArchiveReader::Data::TooLarge:
                qCDebug(lcCollection).noquote()
                    << "archive member too large:" << displayPath(pathFromLocal(m_file.path))
                    << displayPath(pathFromLocal(member.path)) << member.declaredSize
                    << "bytes declared";
                trouble = resourceString(MessageId::ImageTooLarge);
                break;
            case ArchiveReader::Data::Failed:
                trouble =
                    CollectionText::tr("cannot be read from the archive: %1").arg(archive.error());
                break;
            }
            // One unreadable member doesn't end the archive: it is listed with its reason, without
            // hashes or entries, and the next member follows.
            if (!trouble.isNull()) {
                PreparedImage image;
                image.inner = member.path;
                // A negative declared size is recorded as 0.
                image.size = std::max<qint64>(member.declaredSize, 0);
                image.mtimeNs = member.mtimeNs;
                image.unread = trouble;
                m_out.images.push_back(std::move(image));
                continue;
            }
            // A member with a time of 0 takes the archive's own time.
            addImage(member.path, member.mtimeNs ? member.mtimeNs : m_file.mtimeNs, bytes);
        }
    }

    void addImage(const QByteArray& inner, qint64 mtimeNs, const QByteArray& bytes,
                  const QString& knownSha1 = QString())
    {
        PreparedImage image;
        image.inner = inner;
        image.size = qint64(bytes.size());
        image.mtimeNs = mtimeNs;
        // Hashed before parsing, so that an image whose format is refused is still recorded with
        // its size and hashes.
        image.hashes = hashImage(bytes, knownSha1);
        const QByteArray nameBytes = inner.isEmpty() ? m_file.path : inner;
        DiskImage disk;
        const ReadResult r = parseDiskImage(bytes, pathFromLocal(nameBytes), disk);
        if (!r.ok()) {
            image.why = resourceString(r.error());
            // The same reason twice: why is the translated text, whyEnglish the source text, which
            // doesn't depend on the language in use.
            image.whyEnglish = QString::fromUtf8(resourceSourceText(r.error()));
            m_out.images.push_back(std::move(image));
            return;
        }
        // checkDisk reads the table, so it must be built from this image first; m_table still
        // holds the sectors of the image before.
        BuildSectorTable(disk.image, m_table);
        const DiskCheck check = checkDisk(disk, m_table);
        image.format = formKey(disk.format);
        image.title = trimmed(disk.image.Title);
        image.diskType = qint64(disk.descriptor.diskType);
        image.checkOk = check.ok();
        image.findings = QString::fromUtf8(checkJsonText(check));
        image.entries.reserve(disk.image.Files.size());
        for (const TTRDFile& f : disk.image.Files) {
            PreparedEntry e;
            e.stem = trimmed(f.Name);
            e.type = typeText(f.Ext);
            // The stem is trimmed first, so a name padded as "boot    " with type 'B' becomes
            // "boot.B".
            e.name = e.stem + QLatin1Char('.') + e.type;
            e.start = qint64(f.Start);
            e.length = qint64(f.Length);
            e.sectors = qint64(f.SectorCount);
            e.firstTrack = qint64(f.FirstTrack);
            e.firstSector = qint64(f.FirstSector);
            e.deleted = qint64(f.Deleted);
            e.sha1 = sha1Hex(loadedBytes(disk, f));
            image.entries.push_back(std::move(e));
        }
        // image is moved from here and must not be used below; the thumbnails are drawn from disk,
        // which is still whole.
        m_out.images.push_back(std::move(image));
        if (m_cache)
            makeThumbnails(disk, inner);
    }

    const IndexJob& m_job;
    const FoundFile& m_file;
    const ThumbnailCache* m_cache;
    SectorTable& m_table;
    PreparedFile& m_out;
};

} // namespace

// Keeps no state between calls, so several threads may run it at once provided each brings its own
// table. The cache, in contrast, is shared by them all.
PreparedFile prepareFile(const IndexJob& job, const ThumbnailCache* cache, SectorTable& table)
{
    PreparedFile out;
    Work(job, cache, table, out).run();
    return out;
}

} // namespace quillvane::collection
