// SPDX-License-Identifier: MIT
#include "cli/imagefile.h"

#include "cli/clitext.h"
#include "cli/console.h"
#include "cli/exitstatus.h"
#include "cli/filematch.h"
#include "cli/openimage.h"
#include "content/basiclisting.h"
#include "content/bootchain.h"
#include "content/hexdump.h"
#include "content/textcontent.h"
#include "image/operations/diskcheck.h"
#include "words/exportbytes.h"

namespace quillvane::cli {
using namespace quillvane::image;
using namespace quillvane::content;
using namespace quillvane::words;

namespace {

// The catalogue position FILE names, or the exit status when it names none.
struct Resolved {
    int index = -1;
    int status = exitstatus::Done;
};

Resolved resolveFile(const DiskImage& disk, const QString& imagePath, const QString& text,
                     Console& console)
{
    const FileArgument argument = parseFileArgument(text);
    if (argument.kind == FileArgument::Kind::Invalid) {
        console.error(CliText::tr("'%1' names no file: give name.T (the name, a dot and the "
                                  "type letter, as list prints it) or #N (from 1)")
                          .arg(text));
        return {-1, exitstatus::Usage};
    }
    const QList<int> found = matchingFiles(disk.image, argument);
    if (found.isEmpty()) {
        const qsizetype count = qsizetype(disk.image.Files.size());
        if (argument.kind == FileArgument::Kind::Index) {
            console.error(CliText::tr("%1: no file %2: the catalogue lists %n entry(ies)", nullptr,
                                      int(count))
                              .arg(imagePath, text));
            return {-1, exitstatus::NoSuchFile};
        }
        // Letters count; point at the entry the user probably meant.
        QString hint;
        for (const TTRDFile& f : disk.image.Files) {
            FileArgument other = parseFileArgument(listedFileName(f));
            if (other.kind == FileArgument::Kind::Name &&
                other.name.compare(argument.name, Qt::CaseInsensitive) == 0 &&
                other.type.toLower() == argument.type.toLower()) {
                hint = CliText::tr("letters count: did you mean %1.%2?")
                           .arg(other.name, QString(other.type));
                break;
            }
        }
        console.error(hint.isEmpty()
                          ? CliText::tr("%1: no file %2").arg(imagePath, text)
                          : CliText::tr("%1: no file %2 (%3)").arg(imagePath, text, hint));
        return {-1, exitstatus::NoSuchFile};
    }
    if (found.size() > 1) {
        QStringList others;
        for (qsizetype i = 1; i < found.size(); ++i)
            others << QStringLiteral("#%1").arg(found[i] + 1);
        console.error(CliText::tr("%1: %n entries are named %2; taking #%3 (also: %4)", nullptr,
                                  int(found.size()))
                          .arg(imagePath, text, QString::number(found[0] + 1),
                               others.join(QStringLiteral(", "))));
    }
    return {found[0], exitstatus::Done};
}

// What the boot chain knows of where file `index` loads and is entered,
// for whatever the options leave open.
// Entries given on the command line keep the file's start traced too; the
// chain's alone do not, as in the window.
AsmOptions withBootEntries(const DiskImage& disk, int index, AsmOptions options)
{
    if (options.origin && !options.entries.isEmpty())
        return options;
    const CodeEntry entry = codeEntryOf(bootChain(disk), index);
    // The chain's calls are addresses where the chain loads the file; at
    // another --org they would land elsewhere in it.
    if (options.origin && options.origin != entry.origin)
        return options;
    options.origin = entry.origin;
    if (options.entries.isEmpty()) {
        options.entries = entry.entries;
        options.originTrace = OriginTrace::WithoutEntries;
    }
    return options;
}

// The view the file is shown in: the one asked for, else the one that fits
// it best.
ContentView chosenView(const ImageFile& at, std::optional<ContentView> asked)
{
    return asked ? *asked : bestView(at.file(), fileBytes(at.disk, at.file(), false));
}

// The text form of the file in `view`; nothing when the view has none.
std::optional<QByteArray> textForm(const ImageFile& at, ContentView view, bool wholeSectors,
                                   const AsmOptions& givenAsm)
{
    const DiskImage& disk = at.disk;
    const TTRDFile& file = at.file();
    const QByteArray data = fileBytes(disk, file, wholeSectors);
    switch (view) {
    case ContentView::Basic:
        // The listing needs what follows the program too: the variables and
        // the autostart line stored after them.
        return basicListingBytes(disk, file);
    case ContentView::Hex: return hexDump(data, hexBaseAddress(file)).toUtf8();
    case ContentView::Text: {
        QByteArray text = textContent(data).toUtf8();
        if (!text.isEmpty())
            text += '\n';
        return text;
    }
    case ContentView::Asm: {
        const AsmOptions asmOptions = withBootEntries(disk, at.index, givenAsm);
        return disassemblyUtf8(file, data, asmOptions.origin.value_or(-1), asmOptions.entries,
                               asmOptions.originTrace);
    }
    case ContentView::Screen: break;
    }
    return std::nullopt;
}

} // namespace

bool refuseWithoutData(const DiskImage& disk, const QString& imagePath, const TTRDFile& file,
                       Console& console)
{
    if (!hasNoData(disk, file))
        return false;
    console.error(CliText::tr("%1: none of %2 is in the image: its data would start at "
                              "byte %3, and the image's data ends at byte %4")
                      .arg(imagePath, fileDisplayName(file),
                           QString::number(file.firstIndex() * trd::SectorSize),
                           QString::number(disk.dataEnd)));
    return true;
}

void warnIfCut(const QString& imagePath, const TTRDFile& file, qsizetype have, qsizetype want,
               Console& console)
{
    if (have < want)
        console.error(CliText::tr("%1: the image ends inside %2: %3 of its %n byte(s) are there",
                                  nullptr, int(want))
                          .arg(imagePath, fileDisplayName(file), QString::number(have)));
}

std::optional<int> openImageFile(const QString& imagePath, const QString& fileText, ImageFile& out,
                                 Console& console)
{
    out.imagePath = imagePath;
    if (const auto ended = openImage(imagePath, out.disk, console))
        return ended;
    const Resolved found = resolveFile(out.disk, imagePath, fileText, console);
    if (found.index < 0)
        return found.status;
    out.index = found.index;
    if (refuseWithoutData(out.disk, imagePath, out.file(), console))
        return exitstatus::NotWritten;
    return std::nullopt;
}

std::optional<QByteArray> fileText(const ImageFile& at, std::optional<ContentView> asked,
                                   bool wholeSectors, const AsmOptions& asmOptions,
                                   Console& console)
{
    const TTRDFile& file = at.file();
    const std::optional<QByteArray> text =
        textForm(at, chosenView(at, asked), wholeSectors, asmOptions);
    if (!text) {
        console.error(CliText::tr("%1 is a screen, which has no text form; "
                                  "extract --format png makes a picture of it, "
                                  "--as hex shows its bytes")
                          .arg(fileDisplayName(file)));
        return std::nullopt;
    }
    const qsizetype want =
        wholeSectors ? qsizetype(file.SectorCount) * trd::SectorSize : qsizetype(file.Length);
    warnIfCut(at.imagePath, file, fileBytes(at.disk, file, wholeSectors).size(), want, console);
    return text;
}

} // namespace quillvane::cli
