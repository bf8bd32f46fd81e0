// SPDX-License-Identifier: MIT
#include "image/plumbing/mounttable.h"

#include "image/plumbing/fileaccess.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

namespace quillvane::image {

namespace {

QByteArray unescaped(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return out;
}

} // namespace

QByteArray topMountIn(const QByteArray& mountinfo, const QByteArray& point)
{
    QByteArray device;
    for (const QByteArray& line : mountinfo.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 4 && unescaped(fields[4]) == point)
            device = fields[2];
    }
    return device;
}

QByteArray topMountAt(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        return QByteArray();
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return QByteArray();
    return topMountIn(table.readAll(), localPath(canonical));
}

} // namespace quillvane::image
