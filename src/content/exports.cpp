// SPDX-License-Identifier: MIT
#include "exports.h"

#include "diskimage.h"
#include "hobeta.h"
#include "pngwriter.h"
#include "zxscreen.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Exports", text);
}

// Replaces what a file name cannot or should not hold, trims blanks and
// drops leading dots.
QString cleanNamePart(const QString& part)
{
    QString out;
    out.reserve(part.size());
    for (QChar c : part) {
        const char16_t u = c.unicode();
        out += (u < 0x20 || u == 0x7F || c == QLatin1Char('/') || c == QLatin1Char('\\'))
                   ? QLatin1Char('_')
                   : c;
    }
    // Dots and blanks may alternate (". ."): drop both until neither leads.
    qsizetype first = 0;
    while (first < out.size() && (out[first] == QLatin1Char('.') || out[first].isSpace()))
        ++first;
    return out.mid(first).trimmed();
}

// True when both paths exist and reach the same file (hard links and
// symbolic links included).
bool sameFile(const QString& a, const QString& b)
{
    struct stat sa, sb;
    const QByteArray pa = QFile::encodeName(a);
    const QByteArray pb = QFile::encodeName(b);
    return ::stat(pa.constData(), &sa) == 0 && ::stat(pb.constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Writes `bytes` into the device or FIFO at `path` as it is.
bool writeInto(const QString& path, const QByteArray& bytes, QString& why)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            why = QString::fromLocal8Bit(std::strerror(n < 0 ? errno : ENOSPC));
            ok = false;
            break;
        }
        p += n;
        left -= n;
    }
    if (::close(fd) != 0 && ok) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        ok = false;
    }
    return ok;
}

} // namespace

QByteArray rawExport(const TTRDFile& file, const QByteArray& sectorData, bool wholeSectors)
{
    const qsizetype size =
        wholeSectors ? qsizetype(file.SectorCount) * trd::SectorSize : qsizetype(loadLength(file));
    return sectorData.left(size);
}

QByteArray hobetaExport(const TTRDFile& file, const QByteArray& sectorData)
{
    return hobetaFile(file, sectorData);
}

QByteArray screenPng(const QByteArray& data, int zoom)
{
    const int z = std::clamp(zoom, 1, screen::MaxZoom);
    return encodePng(scaleScreen(decodeScreen(data, false), z), screen::Width * z,
                     screen::Height * z);
}

QByteArray basicListingUtf8(const BasicListing& listing)
{
    return basicListingText(listing).toUtf8();
}

QString safeFileName(const TTRDFile& file, const QString& extension)
{
    QString name =
        cleanNamePart(QString::fromLatin1(file.Name.data(), qsizetype(file.Name.size())));
    if (name.isEmpty())
        name = QStringLiteral("file");
    const QString ext = cleanNamePart(extension);
    return ext.isEmpty() ? name : name + QLatin1Char('.') + ext;
}

QString exportFileName(const TTRDFile& file, ExportKind kind)
{
    const QString letter = QString(QLatin1Char(file.Ext));
    switch (kind) {
    case ExportKind::Raw: {
        const QString ext = cleanNamePart(letter);
        return safeFileName(file, ext.isEmpty() || ext == QLatin1String("_") ? QStringLiteral("bin")
                                                                             : ext);
    }
    case ExportKind::Hobeta: return safeFileName(file, QLatin1Char('$') + letter);
    case ExportKind::Png: return safeFileName(file, QStringLiteral("png"));
    case ExportKind::Text: return safeFileName(file, QStringLiteral("txt"));
    }
    return safeFileName(file, QString());
}

bool writeExportFile(const QString& path, const QByteArray& bytes, const QString& imagePath,
                     QString* errorText)
{
    const auto fail = [&](const QString& text) {
        if (errorText)
            *errorText = text;
        return false;
    };
    if (path.isEmpty())
        return fail(tr("No file name given."));
    if (!imagePath.isEmpty() && sameFile(path, imagePath))
        return fail(tr("%1 is the disk image itself; it is never written.").arg(path));
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // A terminal, /dev/null or a pipe is written into, as cp does; a
        // rename would put a regular file in the place of the device.
        // Anything else that is not a regular file is left alone.
        if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode))
            return fail(tr("%1 is not a regular file; it is not replaced.").arg(path));
        QString why;
        if (!writeInto(path, bytes, why))
            return fail(tr("Cannot write %1: %2").arg(path, why));
        return true;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return fail(tr("Cannot write %1: %2").arg(path, out.errorString()));
    if (out.write(bytes) != bytes.size())
        return fail(tr("Cannot write %1: %2").arg(path, out.errorString()));
    if (!out.commit())
        return fail(tr("Cannot write %1: %2").arg(path, out.errorString()));
    return true;
}
