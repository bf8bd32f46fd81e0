// SPDX-License-Identifier: MIT
// `convert` and `create`: writing disks. Every output goes through
// writeConverted(), which reads what it wrote back before the file takes
// its name, so a zero exit status means the file on disk holds the source's
// files.

#include "cli/clitext.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/exitstatus.h"
#include "cli/imagewalk.h"
#include "image/diskimage.h"
#include "image/diskwriter.h"
#include "image/fileaccess.h"
#include "image/hobeta.h"
#include "image/labels.h"
#include "image/trackwording.h"
#include "image/trdosview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <set>
#include <sys/stat.h>

namespace quillvane::cli {
using namespace quillvane::image;

namespace {

// A seam for the tests of the failure path: the byte at this offset of the
// written file is inverted before it is read back, which the verification
// must catch. Never set outside the tests.
void installTestSeam()
{
    bool ok = false;
    const qint64 offset = qEnvironmentVariableIntValue("QUILLVANE_TEST_FLIP_WRITTEN_BYTE", &ok);
    if (!ok)
        return;
    setWrittenFileHookForTesting([offset](const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadWrite) || offset >= f.size())
            return;
        f.seek(offset);
        char c = 0;
        f.getChar(&c);
        f.seek(offset);
        f.putChar(char(~c));
    });
}

bool isFolder(const QString& path)
{
    struct stat st;
    return ::stat(localPath(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// "12 sectors written as zeros (0103, 0104, 0200–020F ID names cylinder
// 253, ...); damaged files: boot.B, data.C"
QString lossText(const DiskImage& disk, const CarryLoss& loss)
{
    constexpr size_t listed = 16;
    const std::vector<SectorRun> runs = sectorRuns(disk, loss.sectors);
    QStringList labels;
    for (size_t i = 0; i < std::min(listed, runs.size()); ++i)
        labels << sectorRunText(runs[i]);
    if (runs.size() > listed)
        labels << QStringLiteral("...");
    QString text = CliText::tr("not carried over: %n sector(s) written as zeros (%1)", nullptr,
                               int(loss.sectors.size()))
                       .arg(labels.join(QStringLiteral(", ")));
    if (!loss.files.isEmpty()) {
        QStringList names;
        for (int i : loss.files)
            names << fileDisplayName(disk.image.Files[size_t(i)]);
        text += CliText::tr("; damaged file(s): %1", nullptr, int(loss.files.size()))
                    .arg(names.join(QStringLiteral(", ")));
    }
    return text;
}

struct Converted {
    int status = exitstatus::Done;
    QString line; // "ok" or the reason
};

Converted convertOne(const QString& input, const QString& output, WriteForm form, bool force,
                     Console& console)
{
    DiskImage disk;
    const ReadResult r = readDiskImage(input, disk, ReadScope::Whole);
    if (!r.ok())
        return {exitstatus::Unreadable, resourceString(r.error())};
    WriteRequest request;
    request.target = output;
    request.sourcePath = input;
    request.form = form;
    request.force = force;
    const WriteOutcome outcome = writeConverted(disk, request);
    if (!outcome.ok())
        return {exitstatus::NotWritten, outcome.error};
    if (!outcome.loss.empty())
        console.error(input + QStringLiteral(" -> ") + output + QStringLiteral(": ") +
                      lossText(disk, outcome.loss));
    return {exitstatus::Done, CliText::tr("ok")};
}

QString extensionOf(WriteForm form)
{
    return form == WriteForm::Trd ? QStringLiteral(".trd") : QStringLiteral(".scl");
}

// The output's name for an image found in a folder: its own name with the
// image extension replaced by the form's.
QString outputNameFor(const QString& relative, WriteForm form)
{
    const qsizetype dot = relative.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    const QString stem = dot > slash + 1 ? relative.left(dot) : relative;
    return stem + extensionOf(form);
}

int convertFolder(const ConvertRequest& request, WriteForm form, Console& console)
{
    FolderWalk walk;
    const QByteArray root = localPath(request.input);
    walkFolder(root, walk);
    int worst = exitstatus::Done;
    for (const QByteArray& folder : walk.unreadableFolders) {
        console.error(CliText::tr("%1: the folder cannot be read").arg(pathFromLocal(folder)));
        worst = std::max(worst, int(exitstatus::Unreadable));
    }
    const QByteArray prefix = root.endsWith('/') ? root : root + '/';
    const QString into = request.output.endsWith(QLatin1Char('/'))
                             ? request.output
                             : request.output + QLatin1Char('/');
    std::set<QString> written; // outputs of this run: never two images into one file
    const qsizetype total = qsizetype(walk.images.size());
    int done = 0;
    for (qsizetype i = 0; i < total; ++i) {
        console.progress(i, total, true);
        const QString input = pathFromLocal(walk.images[size_t(i)]);
        const QString relative = pathFromLocal(walk.images[size_t(i)].mid(prefix.size()));
        const QString output = into + outputNameFor(relative, form);
        Converted result;
        if (written.count(output)) {
            result = {exitstatus::NotWritten,
                      CliText::tr("another image of this run was written there")};
        } else if (!QDir().mkpath(QFileInfo(output).absolutePath())) {
            result = {exitstatus::NotWritten, CliText::tr("the folder cannot be made")};
        } else {
            result = convertOne(input, output, form, request.force, console);
            if (result.status == exitstatus::Done) {
                written.insert(output);
                ++done;
            }
        }
        worst = std::max(worst, result.status);
        console.out(input + QStringLiteral(" -> ") + output + QStringLiteral(": ") + result.line +
                    QLatin1Char('\n'));
    }
    console.endProgress();
    console.out(CliText::tr("%1 of %n image(s) converted", nullptr, int(total)).arg(done) +
                QLatin1Char('\n'));
    return worst;
}

} // namespace

int convertCommand(const ConvertRequest& request, Console& console)
{
    installTestSeam();
    const std::optional<WriteForm> form =
        request.form ? request.form : writeFormNamedBy(request.output);
    if (!form) // the caller has checked; kept for callers that did not
        return exitstatus::Usage;
    if (request.recursive) {
        if (!isFolder(request.input)) {
            console.error(CliText::tr("%1: is no folder").arg(request.input));
            return exitstatus::Unreadable;
        }
        return convertFolder(request, *form, console);
    }
    if (isFolder(request.input)) {
        console.error(
            CliText::tr("%1: is a folder; -r converts the images in it").arg(request.input));
        return exitstatus::Unreadable;
    }
    const Converted result =
        convertOne(request.input, request.output, *form, request.force, console);
    if (result.status != exitstatus::Done)
        console.error(request.input + QStringLiteral(" -> ") + request.output +
                      QStringLiteral(": ") + result.line);
    return result.status;
}

namespace {

// A name and type letter TR-DOS can hold: printable ASCII.
bool printableAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; });
}

// Reads one file given to create; false (with the reason said) when it
// cannot be taken.
bool readSource(const CreateSource& source, NewFile& out, Console& console, int& status)
{
    QFile file(source.path);
    if (!file.open(QIODevice::ReadOnly)) {
        console.error(
            source.path + QStringLiteral(": ") +
            resourceString(file.exists() ? MessageId::errormsgfbusy : MessageId::errormsgfnf));
        status = exitstatus::Unreadable;
        return false;
    }
    // A TR-DOS file is at most 255 sectors; a Hobeta file 17 bytes more.
    constexpr qint64 largest = hobeta::HeaderSize + 255 * 256;
    const QByteArray bytes = file.read(largest + 1);
    const auto* b = reinterpret_cast<const uint8_t*>(bytes.constData());
    const size_t size = size_t(bytes.size());
    const QString fileName = QFileInfo(source.path).fileName();
    QString name;
    char type = 'C';
    uint16_t start = 0;
    if (hasHobetaHeader(b, size, size)) {
        name = QString::fromLatin1(bytes.left(trd::NameLength));
        while (name.endsWith(QLatin1Char(' ')))
            name.chop(1);
        type = bytes[8];
        start = trd::readWord(b + 9);
        out.length = trd::readWord(b + 11);
        out.bytes = bytes.mid(hobeta::HeaderSize);
    } else if (hasHobetaName(fileName)) {
        // Named as Hobeta but not one: never taken as raw data by mistake.
        console.error(
            hobetaSizeAgrees(b, size, size)
                ? CliText::tr("%1: the Hobeta header's checksum is wrong").arg(source.path)
                : CliText::tr("%1: not a Hobeta file: %2 bytes, where the header counts %3")
                      .arg(source.path, QString::number(size),
                           QString::number(size >= size_t(hobeta::HeaderSize)
                                               ? hobeta::HeaderSize +
                                                     int(b[hobeta::SectorCountOffset]) * 256
                                               : hobeta::HeaderSize)));
        status = exitstatus::Unreadable;
        return false;
    } else {
        if (bytes.size() > 255 * 256) {
            console.error(CliText::tr("%1: longer than 65280 bytes, the most a TR-DOS file holds")
                              .arg(source.path));
            status = exitstatus::NotWritten;
            return false;
        }
        // name.T: the name and the type letter; any other name gives its
        // stem and type C.
        const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
        name = dot > 0 ? fileName.left(dot) : fileName;
        if (dot > 0 && fileName.size() - dot == 2)
            type = fileName[dot + 1].toLatin1();
        out.length = uint16_t(bytes.size());
        out.bytes = bytes;
    }
    if (source.name)
        name = *source.name;
    if (source.type)
        type = *source.type;
    if (source.start)
        start = *source.start;
    if (name.isEmpty() || name.size() > trd::NameLength || !printableAscii(name)) {
        console.error(CliText::tr("%1: the name '%2' does not fit TR-DOS (1 to 8 printable ASCII "
                                  "characters); --name gives another")
                          .arg(source.path, name));
        status = exitstatus::Usage;
        return false;
    }
    if (uint8_t(type) < 32 || uint8_t(type) >= 127) {
        console.error(
            CliText::tr("%1: the type is no printable letter; --type gives one").arg(source.path));
        status = exitstatus::Usage;
        return false;
    }
    out.name = name.toLatin1().toStdString();
    out.type = type;
    out.start = start;
    return true;
}

} // namespace

int createCommand(const CreateRequest& request, Console& console)
{
    installTestSeam();
    std::vector<NewFile> files;
    const QString target = QFileInfo(request.output).canonicalFilePath();
    for (const CreateSource& source : request.files) {
        if (!target.isEmpty() && QFileInfo(source.path).canonicalFilePath() == target) {
            console.error(CliText::tr("%1 is one of the files to put on the disk; it is never "
                                      "written")
                              .arg(request.output));
            return exitstatus::NotWritten;
        }
        NewFile f;
        int status = exitstatus::Done;
        if (!readSource(source, f, console, status))
            return status;
        files.push_back(f);
    }
    const NewDisk disk = newDiskOf(request.title.toLatin1().toStdString(), files);
    if (!disk.ok()) {
        console.error(request.output + QStringLiteral(": ") + disk.error);
        return exitstatus::NotWritten;
    }
    const WriteOutcome outcome = writeNewDisk(disk.bytes, request.output, request.force);
    if (!outcome.ok()) {
        console.error(request.output + QStringLiteral(": ") + outcome.error);
        return exitstatus::NotWritten;
    }
    return exitstatus::Done;
}

} // namespace quillvane::cli
