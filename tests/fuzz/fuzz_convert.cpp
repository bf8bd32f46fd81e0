// SPDX-License-Identifier: MIT
// Any bytes the readers accept, written as a .trd and as an SCL archive and
// read back: the verification must find no difference, and what cannot be
// carried over must be exactly what the written disk lacks. A verification
// that refuses a faithful copy would keep users from converting their
// disks; one that passes a wrong copy would lose their files.
// Input: 1 byte choosing the file name (and so the form tried first), then
// the file's bytes.
#include "fuzzsupport.h"
#include "image/diskimage.h"
#include "image/diskwriter.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "quillvane.h"

namespace {
const char* const kNames[] = {"disk.trd", "disk.scl", "file.$C", "disk"};

CHECK_ONLY void failWith(const QList<WriteDifference>& differences, const char* form)
{
    for (const WriteDifference& d : differences)
        std::fprintf(stderr, "%s: %s\n", form, differenceText(d).toUtf8().constData());
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const StackDepthPin pin;
    if (size < 1)
        return 0;
    const QString name = QString::fromLatin1(kNames[data[0] % (sizeof kNames / sizeof kNames[0])]);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    DiskImage disk;
    if (!parseDiskImage(bytes, name, disk).ok())
        return 0;
    if (disk.noCatalogue) {
        if (!trdImageOf(disk).isEmpty() || !sclArchiveOf(disk).isEmpty())
            std::abort();
        return 0;
    }
    for (const WriteForm form : {WriteForm::Trd, WriteForm::Scl}) {
        const QByteArray written = writtenBytesOf(disk, form);
        const QList<WriteDifference> differences = verifyWritten(disk, written, form);
        if (!differences.isEmpty())
            failWith(differences, form == WriteForm::Trd ? "trd" : "scl");
        // Sectors reported lost are zeros in what was written.
        if (form == WriteForm::Trd)
            for (const int64_t s : carryLossOf(disk, form).sectors)
                if (s >= 9 && written.mid(qsizetype(s) * 256, 256).count('\0') != 256)
                    std::abort();
    }
    return 0;
}
