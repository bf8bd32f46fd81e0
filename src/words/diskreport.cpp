// SPDX-License-Identifier: MIT
#include "words/diskreport.h"

#include "image/operations/checkreport.h"
#include "image/plumbing/hex.h"
#include "image/plumbing/visibletext.h"
#include "words/formwords.h"

#include <QList>

#include <algorithm>
#include <utility>

namespace quillvane::words {
using namespace quillvane::image;

namespace {

QString latin1(const std::string& s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// The facts above the catalogue, labels padded to the longest one.
QString factsText(const DiskImage& disk, const QString& imagePath)
{
    const TTRDImage& img = disk.image;
    int deleted = 0;
    for (const TTRDFile& f : img.Files)
        deleted += f.Deleted ? 1 : 0;
    const int freeSectors = disk.descriptor.freeSectors;

    QList<std::pair<QString, QString>> facts;
    facts.append({ReportText::tr("Image:"), imagePath});
    facts.append({ReportText::tr("Format:"), formDescription(disk.format)});
    if (disk.checksumMismatch)
        facts.append(
            {ReportText::tr("Note:"), ReportText::tr("its checksum is missing or wrong; the "
                                                     "files are shown as stored")});
    if (disk.formNoted)
        facts.append({ReportText::tr("Note:"), openedAsLine(disk.format)});
    if (!disk.container.description.isEmpty())
        facts.append({ReportText::tr("Description:"), disk.container.description.simplified()});
    if (disk.container.writeProtected)
        facts.append(
            {ReportText::tr("Note:"), ReportText::tr("the image is marked write-protected")});
    facts.append(
        {ReportText::tr("Title:"), QLatin1Char('"') + latin1(img.Title) + QLatin1Char('"')});
    QString geometry =
        ReportText::tr("%1, %2 (type 0x%3)")
            .arg(ReportText::tr("%n cylinder(s)", nullptr, img.NominalCylinders),
                 ReportText::tr("%n side(s)", nullptr, img.Sides),
                 image::hex::text(trd::diskTypeCode(img.NominalCylinders, img.Sides), 2));
    if (img.Cylinders > img.NominalCylinders)
        geometry += ReportText::tr(", the file holds %n cylinder(s)", nullptr, img.Cylinders);
    facts.append({ReportText::tr("Disk:"), geometry});
    if (disk.noCatalogue)
        facts.append({ReportText::tr("Files:"),
                      ReportText::tr("none: track 0 holds no TR-DOS catalogue (tracks shows what "
                                     "it holds)")});
    else
        facts.append({ReportText::tr("Files:"),
                      ReportText::tr("%1, %2 deleted; %3")
                          .arg(QString::number(img.Files.size()), QString::number(deleted),
                               ReportText::tr("%n free sector(s)", nullptr, freeSectors))});
    qsizetype labelWidth = 0;
    for (const auto& fact : facts)
        labelWidth = std::max(labelWidth, fact.first.size());
    QString text;
    for (const auto& fact : facts)
        text += fact.first.leftJustified(labelWidth + 2) + fact.second + QLatin1Char('\n');
    return text;
}

// The catalogue's columns, each as wide as its heading needs (the English
// widths at least).
QString catalogueText(const TTRDImage& img)
{
    const QString headings[] = {ReportText::tr("#"),       ReportText::tr("File"),
                                ReportText::tr("Start"),   ReportText::tr("Length"),
                                ReportText::tr("Sectors"), ReportText::tr("Track"),
                                ReportText::tr("Sector")};
    const int minimum[] = {4, 10, 5, 6, 7, 5, 6};
    int width[7];
    for (int c = 0; c < 7; ++c)
        width[c] = std::max(minimum[c], int(headings[c].size()));
    QString text = headings[0].rightJustified(width[0]) + QStringLiteral("  ") +
                   headings[1].leftJustified(width[1]);
    for (int c = 2; c < 7; ++c)
        text += QStringLiteral("  ") + headings[c].rightJustified(width[c]);
    text += QLatin1Char('\n');
    const QString deletedMark = ReportText::tr("deleted");
    for (size_t i = 0; i < img.Files.size(); ++i) {
        const TTRDFile& f = img.Files[i];
        text += QStringLiteral("%1  %2  %3  %4  %5  %6  %7%8\n")
                    .arg(i + 1, width[0])
                    .arg(listedFileName(f), -width[1])
                    .arg(f.Start, width[2])
                    .arg(f.Length, width[3])
                    .arg(f.SectorCount, width[4])
                    .arg(f.FirstTrack, width[5])
                    .arg(f.FirstSector, width[6])
                    .arg(f.Deleted ? QStringLiteral("  ") + deletedMark : QString());
    }
    return text;
}

} // namespace

QString listedFileName(const TTRDFile& file)
{
    const auto type = uint8_t(file.Ext);
    return QString::fromLatin1(file.Name.data(), qsizetype(file.Name.size())) + QLatin1Char('.') +
           QLatin1Char((type < 32 || type > 127) ? '?' : char(type));
}

QString listText(const DiskImage& disk, const QString& imagePath)
{
    return factsText(disk, imagePath) + QLatin1Char('\n') + catalogueText(disk.image);
}

QByteArray checkReportText(const DiskCheck& result, const DiskImage& disk, const QString& shownPath)
{
    // In the user's language; check's JSON stays English.
    QString text = checkText(result, Wording::UserLanguage);
    if (disk.checksumMismatch)
        text += checksumLine(disk.format) + QLatin1Char('\n');
    const QByteArray prefix = shownPath.toUtf8() + ": ";
    const QByteArray lines = visibleText(text).toUtf8();
    QByteArray report;
    qsizetype from = 0;
    while (from < lines.size()) {
        qsizetype end = lines.indexOf('\n', from);
        if (end < 0)
            end = lines.size() - 1;
        report += prefix;
        report.append(lines.constData() + from, end - from + 1);
        from = end + 1;
    }
    if (!report.endsWith('\n'))
        report += '\n';
    return report;
}

} // namespace quillvane::words
