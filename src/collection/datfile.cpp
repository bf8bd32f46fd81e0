// SPDX-License-Identifier: MIT
#include "collection/datfile.h"

#include "collection/collectiontext.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>

namespace quillvane::collection {

bool DatCatalogue::addFile(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = CollectionText::tr("%1: cannot be read").arg(path);
        return false;
    }
    return addBytes(f.readAll(), QFileInfo(path).fileName(), error);
}

bool DatCatalogue::addBytes(const QByteArray& xml, const QString& fileName, QString* error)
{
    QXmlStreamReader reader(xml);
    QVector<DatEntry> entries;
    QString datName;
    QString game;
    bool inHeader = false;
    bool sawDatafile = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == QLatin1String("header"))
                inHeader = false;
            else if (reader.name() == QLatin1String("game") ||
                     reader.name() == QLatin1String("machine"))
                game.clear();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto name = reader.name();
        const QXmlStreamAttributes a = reader.attributes();
        if (name == QLatin1String("datafile")) {
            sawDatafile = true;
        } else if (name == QLatin1String("header")) {
            inHeader = true;
        } else if (inHeader && name == QLatin1String("name")) {
            datName = reader.readElementText().trimmed();
        } else if (name == QLatin1String("game") || name == QLatin1String("machine")) {
            game = a.value(QLatin1String("name")).toString();
        } else if (name == QLatin1String("rom") && !game.isNull()) {
            DatEntry e;
            e.game = game;
            e.rom = a.value(QLatin1String("name")).toString();
            bool ok = false;
            const qint64 size = a.value(QLatin1String("size")).toLongLong(&ok);
            e.size = ok ? size : -1;
            e.crc32 = a.value(QLatin1String("crc")).toString().toLower();
            e.md5 = a.value(QLatin1String("md5")).toString().toLower();
            e.sha1 = a.value(QLatin1String("sha1")).toString().toLower();
            if (!e.crc32.isEmpty() || !e.md5.isEmpty() || !e.sha1.isEmpty())
                entries.append(e);
        }
    }
    if (reader.hasError() || !sawDatafile) {
        if (error)
            *error =
                reader.hasError()
                    ? CollectionText::tr("%1: not a DAT file: %2 (line %3)")
                          .arg(fileName, reader.errorString())
                          .arg(reader.lineNumber())
                    : CollectionText::tr("%1: not a DAT file: no <datafile> element").arg(fileName);
        return false;
    }
    for (DatEntry& e : entries) {
        e.dat = datName.isEmpty() ? fileName : datName;
        const qsizetype at = m_entries.size();
        // The first catalogue to name a hash keeps it.
        if (!e.sha1.isEmpty() && !m_bySha1.contains(e.sha1))
            m_bySha1.insert(e.sha1, at);
        if (!e.md5.isEmpty() && !m_byMd5.contains(e.md5))
            m_byMd5.insert(e.md5, at);
        if (!e.crc32.isEmpty())
            m_byCrc.insert(e.crc32, at);
        m_entries.append(std::move(e));
    }
    return true;
}

const DatEntry* DatCatalogue::match(const ImageRecord& image, QString* how) const
{
    const auto found = [&](qsizetype at, const char* by) {
        if (how)
            *how = QString::fromLatin1(by);
        return &m_entries[at];
    };
    if (!image.sha1.isEmpty())
        if (const auto it = m_bySha1.constFind(image.sha1); it != m_bySha1.constEnd())
            return found(*it, "sha1");
    if (!image.md5.isEmpty())
        if (const auto it = m_byMd5.constFind(image.md5); it != m_byMd5.constEnd())
            return found(*it, "md5");
    if (!image.crc32.isEmpty()) {
        // CRC-32 alone is weak: the size must agree where it is given. The
        // earliest such entry wins, as for the other hashes.
        qsizetype best = -1;
        for (auto it = m_byCrc.constFind(image.crc32);
             it != m_byCrc.constEnd() && it.key() == image.crc32; ++it) {
            const DatEntry& e = m_entries[*it];
            if ((e.size < 0 || e.size == image.size) && (best < 0 || *it < best))
                best = *it;
        }
        if (best >= 0)
            return found(best, "crc32");
    }
    return nullptr;
}

QStringList datFilesIn(const QString& folderOrFile)
{
    if (QFileInfo(folderOrFile).isFile())
        return {folderOrFile};
    QStringList files;
    QDirIterator it(folderOrFile, {QStringLiteral("*.dat"), QStringLiteral("*.xml")},
                    QDir::Files | QDir::Readable, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace quillvane::collection
