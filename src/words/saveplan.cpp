// SPDX-License-Identifier: MIT
#include "words/saveplan.h"

#include "words/logging.h"

#include <set>

namespace quillvane::words {
using namespace quillvane::image;
using namespace quillvane::content;

QString uniqueFileName(const QString& name, std::set<QString>& taken)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    QString unique = name;
    for (int n = 2; taken.count(unique.toLower()); ++n)
        unique = dot > 0 ? name.left(dot) + QStringLiteral("_%1").arg(n) + name.mid(dot)
                         : name + QStringLiteral("_%1").arg(n);
    taken.insert(unique.toLower());
    return unique;
}

std::vector<PlannedFile> saveAllPlan(const DiskImage& disk, ExportKind kind, bool deleted)
{
    std::vector<PlannedFile> plan;
    std::set<QString> taken; // lower case
    const std::vector<TTRDFile>& files = disk.image.Files;
    for (size_t i = 0; i < files.size(); ++i) {
        const TTRDFile& file = files[i];
        if (file.Deleted && !deleted)
            continue;
        PlannedFile planned;
        planned.index = int(i);
        if (hasNoData(disk, file)) {
            qCDebug(lcWords).noquote() << "entry" << i + 1 << "has no data in the image";
        } else {
            const QString name = exportFileName(file, kind);
            const QString unique = uniqueFileName(name, taken);
            if (unique != name)
                qCDebug(lcWords).noquote() << "entry" << i + 1 << "saved as" << unique
                                           << "since an earlier entry took" << name;
            planned.name = unique;
        }
        plan.push_back(planned);
    }
    return plan;
}

} // namespace quillvane::words
