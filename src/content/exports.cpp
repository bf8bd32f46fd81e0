// SPDX-License-Identifier: MIT
#include "content/exports.h"

#include "content/contentview.h"
#include "content/pngwriter.h"
#include "content/z80disasm.h"
#include "content/zxscreen.h"
#include "image/formats/diskimage.h"
#include "image/formats/hobeta.h"
#include "image/plumbing/fileaccess.h"
#include "image/plumbing/outputfile.h"

#include <QCoreApplication>

namespace quillvane::content {
using namespace quillvane::image;

namespace {

// The export's messages, in the translation context "Exports".
class ExportText
{
    Q_DECLARE_TR_FUNCTIONS(Exports)
};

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

QByteArray disassemblyUtf8(const TTRDFile& file, const QByteArray& data, int origin,
                           const QList<int>& entries, OriginTrace originTrace)
{
    return disassemble(data, origin < 0 ? hexBaseAddress(file) : origin, entries, originTrace)
        .text()
        .toUtf8();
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
    case ExportKind::Asm: return safeFileName(file, QStringLiteral("asm"));
    }
    return safeFileName(file, QString());
}

namespace {

bool writeExport(OutputResult (*write)(const QString&, const QByteArray&), const QString& path,
                 const QByteArray& bytes, const QString& imagePath, QString* errorText)
{
    const auto fail = [&](const QString& text) {
        if (errorText)
            *errorText = text;
        return false;
    };
    if (path.isEmpty())
        return fail(ExportText::tr("No file name given."));
    if (!imagePath.isEmpty() && sameFile(path, imagePath))
        return fail(ExportText::tr("%1 is the disk image itself; it is never written.")
                        .arg(displayPath(path)));
    const OutputResult written = write(path, bytes);
    if (written.notRegular)
        return fail(
            ExportText::tr("%1 is not a regular file; it is not replaced.").arg(displayPath(path)));
    if (!written.ok)
        return fail(ExportText::tr("Cannot write %1: %2").arg(displayPath(path), written.why));
    return true;
}

} // namespace

bool writeExportFile(const QString& path, const QByteArray& bytes, const QString& imagePath,
                     QString* errorText)
{
    return writeExport(writeOutputFile, path, bytes, imagePath, errorText);
}

bool writeNewExportFile(const QString& path, const QByteArray& bytes, const QString& imagePath,
                        QString* errorText)
{
    return writeExport(writeNewOutputFile, path, bytes, imagePath, errorText);
}

} // namespace quillvane::content
