// SPDX-License-Identifier: MIT
#pragma once
// How the command line names one file of an image: "name.T" as `list`
// prints it, or "#N" by its place in the catalogue.
//
// A name is matched against the catalogue name with the blanks that pad it
// (or lead it) left out on both sides, so "boot.B" and "boot    .B" both
// reach "boot    .B". Letters are compared as stored: TR-DOS tells "BOOT"
// and "boot" apart, and so does this. A deleted entry's name starts with
// '?' (the byte that marks it is not printable) and is named that way. The
// type letter is the last character, after the last dot, since names may
// hold dots themselves; an unprintable type byte shows, and is named, as '?'.
// Two entries may share a name; the first one in the catalogue is taken.

#include "image/formats/trdimage.h"
#include "words/diskreport.h"

#include <QList>
#include <QString>

namespace quillvane::cli {

struct FileArgument {
    enum class Kind {
        Invalid, // neither "name.T" nor "#N"
        Name,
        Index,
    };
    Kind kind = Kind::Invalid;
    QString name;   // Name: without the padding blanks
    QChar type;     // Name: the type letter
    qint64 index{}; // Index: from 1, as `list` numbers the entries (may be out of range)
};

FileArgument parseFileArgument(const QString& text);

// Every catalogue position (0-based) that `argument` names, in catalogue
// order: at most one for an index, possibly several for a name.
QList<int> matchingFiles(const image::TTRDImage& image, const FileArgument& argument);

// The catalogue name as `list` prints it, blanks kept: "boot    .B".
using words::listedFileName;

// The shortest FILE argument that reaches entry `index` (0-based) and no
// other: its name without the padding blanks ("boot.B") when that name
// reaches it first, else "#N". A later entry of a name taken before, a
// name of blanks only and one holding DEL (which no line of text shows)
// are named by place. What `list --names` prints, for shell completion.
QString fileArgumentFor(const image::TTRDImage& image, int index);

} // namespace quillvane::cli
