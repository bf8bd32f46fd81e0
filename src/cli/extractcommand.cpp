// SPDX-License-Identifier: MIT
#include "cli/extractcommand.h"

#include "cli/asmoptions.h"
#include "cli/clitext.h"
#include "cli/commandparser.h"
#include "cli/console.h"
#include "cli/exitstatus.h"
#include "cli/extractall.h"
#include "cli/imagefile.h"
#include "content/zxscreen.h"
#include "image/formats/diskimage.h"
#include "image/operations/diskcheck.h"
#include "image/plumbing/fileaccess.h"
#include "image/plumbing/outputfile.h"
#include "words/exportbytes.h"

namespace quillvane::cli {
using namespace quillvane::image;
using namespace quillvane::content;
using namespace quillvane::words;

namespace {

struct ExtractRequest {
    QString image;
    QString file;
    ExportKind format = ExportKind::Raw;
    std::optional<ContentView> view; // for Text: as for show
    QString output;                  // empty: the default name; "-": standard output
    bool force = false;
    bool wholeSectors = false;
    int zoom = 1;
    AsmOptions asmOptions;
};

// The bytes of the export, warned of when the image ends inside the file;
// nothing when the file has no such form (said, exit status 5).
std::optional<QByteArray> exportBytes(const ExtractRequest& request, const ImageFile& at,
                                      Console& console)
{
    const DiskImage& disk = at.disk;
    const TTRDFile& file = at.file();
    const QByteArray sectors = fileBytes(disk, file, true);
    const qsizetype wholeSize = qsizetype(file.SectorCount) * trd::SectorSize;
    switch (request.format) {
    case ExportKind::Raw: {
        // What TR-DOS loads: Length (for a BASIC program, with its
        // variables) may claim more than the file's sectors, and then the
        // bytes that follow on the disk are loaded too.
        const qsizetype want = request.wholeSectors ? wholeSize : qsizetype(loadLength(file));
        QByteArray bytes = rawExport(file, request.wholeSectors ? sectors : loadedBytes(disk, file),
                                     request.wholeSectors);
        warnIfCut(request.image, file, bytes.size(), want, console);
        return bytes;
    }
    case ExportKind::Hobeta:
        warnIfCut(request.image, file, sectors.size(), wholeSize, console);
        return savedFileBytes(disk, file, true);
    case ExportKind::Png: {
        const std::optional<QByteArray> screenBytes = screenSourceBytes(disk, file);
        if (!screenBytes) {
            console.error(
                CliText::tr("%1 is no screen: it has %n byte(s), a screen %2", nullptr, file.Length)
                    .arg(fileDisplayName(file), QString::number(screen::Size)));
            return std::nullopt;
        }
        warnIfCut(request.image, file, screenBytes->size(), screen::Size, console);
        return screenPng(*screenBytes, request.zoom);
    }
    case ExportKind::Text:
        return fileText(at, request.view, request.wholeSectors, request.asmOptions, console);
    case ExportKind::Asm:
        return fileText(at, ContentView::Asm, request.wholeSectors, request.asmOptions, console);
    }
    return QByteArray();
}

int extractOne(const ExtractRequest& request, Console& console)
{
    ImageFile at;
    if (const auto ended = openImageFile(request.image, request.file, at, console))
        return *ended;
    const std::optional<QByteArray> bytes = exportBytes(request, at, console);
    if (!bytes)
        return exitstatus::NotWritten;

    if (request.output == QLatin1String("-")) {
        console.out(*bytes);
        if (!console.flushOut()) {
            console.error(CliText::tr("cannot write to standard output"));
            return exitstatus::NotWritten;
        }
        return exitstatus::Done;
    }
    const QString path =
        request.output.isEmpty() ? exportFileName(at.file(), request.format) : request.output;
    if (!request.force && anythingAt(path)) {
        console.error(CliText::tr("%1 exists; --force replaces it").arg(path));
        return exitstatus::NotWritten;
    }
    QString why;
    if (!writeExportFile(path, *bytes, request.image, &why)) {
        console.error(why);
        return exitstatus::NotWritten;
    }
    return exitstatus::Done;
}

// The export --format names for one file; false after a usage error.
bool readFormat(const QString& kind, ExportKind& format)
{
    if (kind == QLatin1String("raw"))
        format = ExportKind::Raw;
    else if (kind == QLatin1String("hobeta"))
        format = ExportKind::Hobeta;
    else if (kind == QLatin1String("png"))
        format = ExportKind::Png;
    else if (kind == QLatin1String("text"))
        format = ExportKind::Text;
    else if (kind == QLatin1String("asm"))
        format = ExportKind::Asm;
    else
        return false;
    return true;
}

} // namespace

QString ExtractCommand::name() const
{
    return QStringLiteral("extract");
}

QString ExtractCommand::description() const
{
    return CliText::tr(
        "Saves a file of the image: its bytes (raw), a Hobeta file (17-byte header and\n"
        "whole sectors), a screen as a PNG picture (256x192 times --zoom, FLASH as\n"
        "stored), the text show prints (text: a BASIC program's listing) or Z80\n"
        "assembler source (asm: code traced from the file's start, the rest as data).\n"
        "The name is made from the catalogue name (boot.B, boot.$B, boot.png, boot.txt,\n"
        "boot.asm) in the current folder unless -o gives one; -o - writes to standard\n"
        "output. An existing file is never replaced without --force, and the image is\n"
        "never written. With --all, every file goes into the folder -o names, each\n"
        "under its own name (name_2.B, name_3.B, ... where entries share one).");
}

int ExtractCommand::run(const QStringList& arguments, Console& console)
{
    CommandParser p(*this, CliText::tr("[options] IMAGE FILE | --all [options] IMAGE"));
    const QCommandLineOption format({QStringLiteral("f"), QStringLiteral("format")},
                                    CliText::tr("raw (the default), hobeta, png, text or asm."),
                                    CliText::tr("format"), QStringLiteral("raw"));
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")},
                                    CliText::tr("The file to write; - for standard output."),
                                    CliText::tr("path"));
    const QCommandLineOption force(QStringLiteral("force"),
                                   CliText::tr("Replace an existing file."));
    const QCommandLineOption whole(
        QStringLiteral("whole-sectors"),
        CliText::tr("raw: all the file's sectors, not only its length."));
    const QCommandLineOption zoom(QStringLiteral("zoom"),
                                  CliText::tr("png: each pixel as an NxN square, N 1 to 4."),
                                  QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption as(QStringLiteral("as"),
                                CliText::tr("text: the view, basic, hex, text or asm."),
                                CliText::tr("view"));
    const QCommandLineOption every(QStringLiteral("all"),
                                   CliText::tr("Every file of the image, raw or hobeta, into the "
                                               "folder -o names (default: the current one); no "
                                               "FILE is given."));
    const QCommandLineOption deleted(QStringLiteral("deleted"),
                                     CliText::tr("--all: deleted files too."));
    for (const QCommandLineOption* o :
         {&format, &output, &force, &whole, &zoom, &as, &every, &deleted})
        p.parser().addOption(*o);
    const AsmOptionSet asmOptionSet;
    asmOptionSet.addTo(p.parser());
    addImageArgument(p.parser());
    addFileArgument(p.parser());
    // With --all the FILE argument is left out.
    p.parser().parse(arguments);
    const bool allFiles = p.parser().isSet(every);
    if (const auto done = p.parse(arguments, allFiles ? 1 : 2, allFiles ? 1 : 2))
        return *done;
    const QString kind = p.parser().value(format);
    if (allFiles) {
        ExtractAllRequest request;
        request.image = p.arguments()[0];
        request.folder = p.parser().value(output);
        request.force = p.parser().isSet(force);
        request.deleted = p.parser().isSet(deleted);
        if (!readFormat(kind, request.format) ||
            (request.format != ExportKind::Raw && request.format != ExportKind::Hobeta)) {
            usageError(CliText::tr("--all writes raw or hobeta files"), name());
            return exitstatus::Usage;
        }
        if (request.folder == QLatin1String("-")) {
            usageError(CliText::tr("--all writes into a folder, not to standard output"), name());
            return exitstatus::Usage;
        }
        return extractAll(request, console);
    }
    if (p.parser().isSet(deleted)) {
        usageError(CliText::tr("--deleted goes with --all"), name());
        return exitstatus::Usage;
    }

    ExtractRequest request;
    request.image = p.arguments()[0];
    request.file = p.arguments()[1];
    if (!readFormat(kind, request.format)) {
        usageError(CliText::tr("--format takes raw, hobeta, png, text or asm"), name());
        return exitstatus::Usage;
    }
    bool ok = false;
    request.zoom = p.parser().value(zoom).toInt(&ok);
    if (!ok || request.zoom < 1 || request.zoom > screen::MaxZoom) {
        usageError(CliText::tr("--zoom takes 1 to %1").arg(screen::MaxZoom), name());
        return exitstatus::Usage;
    }
    if (!readView(p.parser(), as, name(), request.view))
        return exitstatus::Usage;
    if (p.parser().isSet(output)) {
        request.output = p.parser().value(output);
        if (request.output.isEmpty()) {
            usageError(CliText::tr("-o needs a file name, or - for standard output"), name());
            return exitstatus::Usage;
        }
    }
    request.force = p.parser().isSet(force);
    request.wholeSectors = p.parser().isSet(whole);
    if (!asmOptionSet.read(p.parser(), request.asmOptions, name()))
        return exitstatus::Usage;
    return extractOne(request, console);
}

} // namespace quillvane::cli
