// SPDX-License-Identifier: MIT
#include "image/formats/diskreader.h"

#include "image/formats/fdiimage.h"
#include "image/formats/hobeta.h"
#include "image/formats/logging.h"
#include "image/formats/sclarchive.h"
#include "image/formats/teledisk.h"
#include "image/formats/trdcontainer.h"
#include "image/formats/trdosview.h"
#include "image/formats/udiimage.h"
#include "image/plumbing/fileaccess.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace quillvane::image {

namespace {

// The first bytes of a file, read on only as far as the form found needs:
// a .trd is decided by its first 4096 bytes, so a refused file (however
// large) costs one small read, and an accepted one a second read of the
// rest; an archive's rest goes straight into the disk it becomes.
class ByteSource
{
  public:
    // A file on disk; nothing is read yet.
    explicit ByteSource(const ReadOnlyFile& file) : m_file(&file), m_size(file.size()) {}
    // A whole file already in memory.
    explicit ByteSource(const QByteArray& bytes) : m_bytes(bytes), m_size(uint64_t(bytes.size())) {}

    uint64_t size() const { return m_size; }
    const QByteArray& bytes() const { return m_bytes; }
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(m_bytes.constData()); }
    size_t available() const { return size_t(m_bytes.size()); }

    // Makes the first min(count, size()) bytes available; false when the
    // file cannot be read that far any more (it shrank, or an I/O error).
    bool fetch(uint64_t count)
    {
        count = std::min(count, m_size);
        const qsizetype have = m_bytes.size();
        if (count <= uint64_t(have))
            return true;
        if (!m_file)
            return false;
        m_bytes.resize(qsizetype(count));
        return m_file->readAt(uint64_t(have), m_bytes.data() + have,
                              size_t(count - uint64_t(have)));
    }

    // Copies the file's first `count` bytes (no more than its size) to `to`:
    // those already fetched, then the rest straight from the file.
    bool copyTo(char* to, uint64_t count) const
    {
        const uint64_t have = std::min<uint64_t>(count, uint64_t(m_bytes.size()));
        if (have > 0)
            std::memcpy(to, m_bytes.constData(), size_t(have));
        if (count == have)
            return true;
        return m_file && count <= m_size && m_file->readAt(have, to + have, size_t(count - have));
    }

  private:
    const ReadOnlyFile* m_file = nullptr;
    QByteArray m_bytes;
    uint64_t m_size = 0;
};

bool endsWithNoCase(const QString& name, const char* suffix)
{
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// How the log names a form.
const char* formLabel(ImageFormat form)
{
    switch (form) {
    case ImageFormat::Trd: return "TRD";
    case ImageFormat::Scl: return "SCL";
    case ImageFormat::Hobeta: return "Hobeta";
    case ImageFormat::Fdi: return "FDI";
    case ImageFormat::Udi: return "UDI";
    case ImageFormat::Teledisk: return "Teledisk";
    }
    return "?";
}

// What bytes were taken for, and why. Every consistent reading is found
// first: an image of a real disk (the FDI or UDI signature and a fixed
// header that fits the file's size; Teledisk's signature and its header's
// CRC), a Hobeta file (size and header
// checksum agree), an SCL archive (signature, then exactly the headers,
// the sectors they declare and at most the 4 checksum bytes), a TR-DOS
// image (the descriptor checks of ReadImage), and a Hobeta file whose
// checksum is wrong when its name says Hobeta. When the extension names one
// of them, that one is taken; else an FDI, UDI or Teledisk image (its header's
// numbers could not also be a catalogue's names or a Hobeta header), then
// a valid Hobeta header, then the archive, then the image. Nothing
// consistent: an archive with bytes after its checksum still opens when its
// name or signature says SCL, otherwise the error of the form the file
// looks most like: its signature's (Teledisk's two letters only count
// with the name's .td0: a catalogue name may start "TD"), else the TR-DOS
// image's.
struct FormDecision {
    std::optional<ImageFormat> form; // unset: nothing fits, see `error`
    bool hobetaChecksumOk = false;
    bool ambiguous = false; // more than one consistent reading
    MessageId error = MessageId::errormsgntrd;
    // What deciding took apart anyway, kept so that nothing is read twice:
    // the archive's plan when it has a signature, the catalogue when the
    // bytes are a TR-DOS image.
    SclPlan plan;
    TTRDImage image;
};

// The error of a file with a real disk's signature that does not fit it.
MessageId signatureError(uint64_t fileSize, uint64_t fixedHeader)
{
    return fileSize < fixedHeader ? MessageId::errormsgifts : MessageId::DamagedImage;
}

FormDecision formOf(const uint8_t* head, size_t headSize, uint64_t fileSize,
                    const QString& fileName)
{
    FormDecision d;
    const std::optional<ImageFormat> named = formNamedBy(fileName);

    const bool fdi = looksLikeFdi(head, headSize, fileSize);
    const bool udi = looksLikeUdi(head, headSize, fileSize);
    const QByteArrayView start(head, qsizetype(std::min<size_t>(headSize, teledisk::HeaderSize)));
    const bool td = isTeledisk(start);

    d.hobetaChecksumOk = hasHobetaHeader(head, headSize, fileSize);
    const bool hobeta = d.hobetaChecksumOk || (named == ImageFormat::Hobeta &&
                                               hobetaSizeAgrees(head, headSize, fileSize));

    const bool signature = hasSclSignature(head, headSize);
    const ReadResult planned = signature ? planSclArchive(head, headSize, fileSize, d.plan)
                                         : ReadResult::failure(MessageId::DamagedArchive);
    const bool scl = planned.ok() && fileSize <= d.plan.dataEnd + scl::ChecksumSize;

    const ReadResult image = parseImage(head, headSize, fileSize, d.image);
    const bool trd = image.ok();

    d.ambiguous = int(fdi) + int(udi) + int(td) + int(hobeta) + int(scl) + int(trd) > 1;
    const auto fits = [&](ImageFormat f) {
        switch (f) {
        case ImageFormat::Trd: return trd;
        case ImageFormat::Scl: return scl;
        case ImageFormat::Hobeta: return hobeta;
        case ImageFormat::Fdi: return fdi;
        case ImageFormat::Udi: return udi;
        case ImageFormat::Teledisk: return td;
        }
        return false;
    };
    if (named && fits(*named))
        d.form = named;
    else if (fdi)
        d.form = ImageFormat::Fdi;
    else if (udi)
        d.form = ImageFormat::Udi;
    else if (td)
        d.form = ImageFormat::Teledisk;
    else if (d.hobetaChecksumOk)
        d.form = ImageFormat::Hobeta;
    else if (scl)
        d.form = ImageFormat::Scl;
    else if (trd)
        d.form = ImageFormat::Trd;
    else if (planned.ok())
        d.form = ImageFormat::Scl; // bytes after the checksum: the files are all there
    else if (hasFdiSignature(head, headSize))
        d.error = signatureError(fileSize, fdi::HeaderSize);
    else if (hasUdiSignature(head, headSize))
        d.error = signatureError(fileSize, udi::HeaderSize);
    else if (named == ImageFormat::Teledisk && hasTelediskSignature(start))
        d.error = signatureError(fileSize, teledisk::HeaderSize);
    else
        d.error = signature ? planned.error() : image.error();

    if (lcFormats().isDebugEnabled()) {
        QStringList readings;
        for (ImageFormat f : {ImageFormat::Fdi, ImageFormat::Udi, ImageFormat::Teledisk,
                              ImageFormat::Hobeta, ImageFormat::Scl, ImageFormat::Trd})
            if (fits(f))
                readings << QLatin1String(formLabel(f));
        const QString claimed =
            named ? QLatin1String(formLabel(*named)) : QStringLiteral("no image form");
        if (!d.form)
            qCDebug(lcFormats).noquote().nospace()
                << displayPath(fileName) << " (" << fileSize << " bytes, its name says " << claimed
                << "): refused, no form fits: " << resourceSourceText(d.error);
        else
            qCDebug(lcFormats).noquote().nospace()
                << displayPath(fileName) << " (" << fileSize << " bytes, its name says " << claimed
                << "): taken for " << formLabel(*d.form) << ", "
                << (named && fits(*named) ? "as its name says"
                    : readings.isEmpty()
                        ? "an SCL archive's headers with bytes after its checksum"
                        : "the first that fits of FDI, UDI, Teledisk, Hobeta, SCL, TRD")
                << "; the forms that fit: "
                << (readings.isEmpty() ? QStringLiteral("none") : readings.join(u", "));
    }
    return d;
}

// Reads an image of a real disk whole and takes the TR-DOS view of it.
ReadResult readRealDisk(ByteSource& source, ImageFormat format, DiskImage& next)
{
    if (source.size() > MaxContainerFileSize)
        return ReadResult::failure(MessageId::ImageTooLarge);
    if (!source.fetch(source.size()))
        return ReadResult::failure(MessageId::errormsgfbusy);
    const QByteArrayView file(source.bytes());
    ContainerDisk container;
    ReadResult read = ReadResult::failure(MessageId::UnsupportedImage);
    switch (format) {
    case ImageFormat::Fdi: read = readFdi(file, container); break;
    case ImageFormat::Udi: read = readUdi(file, container); break;
    case ImageFormat::Teledisk: read = readTeledisk(source.bytes(), container); break;
    default: break;
    }
    if (!read.ok())
        return read;
    const ReadResult view = trdosViewOf(std::move(container.disk), format, next);
    if (!view.ok())
        return view;
    next.container = std::move(container.facts);
    next.checksumMismatch = next.container.fileCrc == FileCrc::Mismatch;
    return ReadResult::success();
}

// Where the last sector any catalogue entry names ends, deleted entries
// included; the catalogue track at least.
uint64_t filesEnd(const TTRDImage& image)
{
    int64_t sectors = trd::HeaderSize / trd::SectorSize;
    for (const TTRDFile& f : image.Files)
        sectors = std::max(sectors, f.firstIndex() + f.SectorCount);
    return uint64_t(sectors) * trd::SectorSize;
}

ReadResult readFrom(ByteSource& source, const QString& fileName, ReadScope scope, DiskImage& disk)
{
    if (!source.fetch(trd::HeaderSize))
        return ReadResult::failure(MessageId::errormsgfbusy);

    FormDecision decision = formOf(source.data(), source.available(), source.size(), fileName);
    if (!decision.form)
        return ReadResult::failure(decision.error);

    DiskImage next;
    switch (*decision.form) {
    case ImageFormat::Scl: {
        const SclPlan& plan = decision.plan;
        QByteArray buffer(plan.bufferBytes, Qt::Uninitialized);
        if (!source.copyTo(buffer.data() + plan.placeAt, plan.placed))
            return ReadResult::failure(MessageId::errormsgfbusy);
        const ReadResult r = finishSclArchive(plan, buffer, next);
        if (!r.ok())
            return r;
        break;
    }
    case ImageFormat::Hobeta: {
        if (!source.fetch(source.size())) // at most 17 + 255 * 256 bytes
            return ReadResult::failure(MessageId::errormsgfbusy);
        const ReadResult r =
            parseHobeta(source.data(), source.available(), decision.hobetaChecksumOk, next);
        if (!r.ok())
            return r;
        break;
    }
    case ImageFormat::Trd: {
        next.image = std::move(decision.image);
        // The size has passed the MaxMappedTracks check, so this is bounded.
        if (scope == ReadScope::Whole && !source.fetch(source.size()))
            return ReadResult::failure(MessageId::errormsgfbusy);
        if (scope == ReadScope::Files && !source.fetch(filesEnd(next.image)))
            return ReadResult::failure(MessageId::errormsgfbusy);
        next.data = source.bytes();
        next.format = ImageFormat::Trd;
        next.dataEnd = int64_t(source.size());
        break;
    }
    case ImageFormat::Fdi:
    case ImageFormat::Udi:
    case ImageFormat::Teledisk: {
        const ReadResult r = readRealDisk(source, *decision.form, next);
        if (!r.ok())
            return r;
        break;
    }
    }
    const std::optional<ImageFormat> named = formNamedBy(fileName);
    next.formNoted = decision.ambiguous || (named && *named != next.format);
    next.fileSize = source.size();
    if (!next.physical) { // the ideal layout of the forms that are sectors in TR-DOS order
        next.descriptor =
            trd::readDescriptor(reinterpret_cast<const uint8_t*>(next.data.constData()));
        next.physical = std::make_shared<const PhysicalDisk>(
            PhysicalDisk::ideal(next.data, next.image.Cylinders, next.image.Sides));
    }
    disk = std::move(next);
    return ReadResult::success();
}

// What came of reading a file, for the log.
ReadResult logged(const QString& path, const ReadResult& r, const DiskImage& disk)
{
    if (!r.ok())
        qCDebug(lcFormats).noquote().nospace()
            << displayPath(path) << ": not opened: " << resourceSourceText(r.error());
    else
        qCDebug(lcFormats).noquote().nospace()
            << displayPath(path) << ": opened as " << formLabel(disk.format)
            << ", catalogue entries: " << disk.image.Files.size()
            << (disk.checksumMismatch ? ", its checksum wrong" : "")
            << (disk.unreadable.empty()
                    ? QString()
                    : QStringLiteral(", unreadable sectors: %1").arg(disk.unreadable.size()))
            << (disk.noCatalogue ? ", no TR-DOS catalogue on track 0" : "");
    return r;
}

} // namespace

ReadResult readDiskImage(const QString& path, DiskImage& disk, ReadScope scope)
{
    ReadOnlyFile file;
    const OpenStatus opened = file.open(path);
    if (opened != OpenStatus::Opened)
        return logged(path, ReadResult::failure(openFailure(opened)), disk);
    ByteSource source(file);
    return logged(path, readFrom(source, QFileInfo(path).fileName(), scope, disk), disk);
    // `file` closes on every path as it goes out of scope.
}

ReadResult parseDiskImage(const QByteArray& bytes, const QString& fileName, DiskImage& disk)
{
    ByteSource source(bytes);
    return logged(fileName, readFrom(source, fileName, ReadScope::Whole, disk), disk);
}

bool hasImageName(const QByteArray& fileName)
{
    const auto endsWith = [&](const char* suffix) {
        const qsizetype n = qsizetype(std::strlen(suffix));
        if (fileName.size() < n)
            return false;
        for (qsizetype i = 0; i < n; ++i) {
            const char c = fileName[fileName.size() - n + i];
            if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != suffix[i])
                return false;
        }
        return true;
    };
    if (endsWith(".trd") || endsWith(".scl") || endsWith(".fdi") || endsWith(".udi") ||
        endsWith(".td0"))
        return true;
    // ".$B" and the like; the character after '$' is the type letter.
    const qsizetype n = fileName.size();
    return n >= 3 && fileName[n - 3] == '.' && fileName[n - 2] == '$';
}

std::optional<ImageFormat> formNamedBy(const QString& fileName)
{
    if (endsWithNoCase(fileName, ".trd"))
        return ImageFormat::Trd;
    if (endsWithNoCase(fileName, ".scl"))
        return ImageFormat::Scl;
    if (hasHobetaName(fileName))
        return ImageFormat::Hobeta;
    if (endsWithNoCase(fileName, ".fdi"))
        return ImageFormat::Fdi;
    if (endsWithNoCase(fileName, ".udi"))
        return ImageFormat::Udi;
    if (endsWithNoCase(fileName, ".td0"))
        return ImageFormat::Teledisk;
    return std::nullopt;
}

// The archive forms are recognised first. A .trd is read no further than
// its catalogue track here, so opening one stays a single 4 KiB read
// however large the file.
ReadResult ReadImage(const QString& path, TTRDImage& image)
{
    DiskImage disk;
    const ReadResult r = readDiskImage(path, disk, ReadScope::Catalogue);
    if (r.ok())
        image = std::move(disk.image);
    return r;
}

} // namespace quillvane::image
