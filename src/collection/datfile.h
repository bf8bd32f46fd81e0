// SPDX-License-Identifier: MIT
#pragma once
// Catalogues of preserved disks in the XML DAT form preservation projects
// publish (a <datafile> of <game> or <machine> elements, each with <rom>
// elements giving a file's name, size, crc, md5 and sha1). The user
// downloads them; nothing is fetched here, and a DAT's DOCTYPE is never
// followed.

#include "collection/collection.h"

#include <QHash>
#include <QString>
#include <QVector>

namespace quillvane::collection {

struct DatEntry {
    QString game;     // the catalogued name, e.g. "Elite (1985)(Firebird)"
    QString rom;      // the file's name in the catalogue
    QString dat;      // the catalogue's name (its header), else its file name
    qint64 size = -1; // -1: not given
    QString crc32;    // lowercase hex; empty when not given
    QString md5;
    QString sha1;
};

class DatCatalogue
{
  public:
    // Adds one DAT file's entries; false (with `error`, translated) when it
    // is no DAT, in which case nothing of it is added.
    bool addFile(const QString& path, QString* error);
    bool addBytes(const QByteArray& xml, const QString& fileName, QString* error);

    // The entry matching the image: by SHA-1, else MD5, else CRC-32 with
    // the size where the catalogue gives one. Null when none does. `how`
    // names the hash that matched: "sha1", "md5" or "crc32".
    const DatEntry* match(const ImageRecord& image, QString* how = nullptr) const;

    qsizetype size() const { return m_entries.size(); }

  private:
    QVector<DatEntry> m_entries;
    QHash<QString, qsizetype> m_bySha1;
    QHash<QString, qsizetype> m_byMd5;
    QMultiHash<QString, qsizetype> m_byCrc;
};

// The DAT files (*.dat and *.xml, any case) in a folder and its subfolders,
// sorted; a file given instead of a folder is the only one.
QStringList datFilesIn(const QString& folderOrFile);

} // namespace quillvane::collection
