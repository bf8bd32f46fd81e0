// SPDX-License-Identifier: MIT
#include "app/wallmodel.h"

#include "app/collectionwindow.h"
#include "image/plumbing/fileaccess.h"
#include "image/plumbing/visibletext.h"

#include <QFileInfo>

namespace quillvane::app {
using namespace quillvane::collection;
using namespace quillvane::image;

namespace {

DiskRef diskOf(const FoundEntry& e)
{
    return {e.imagePath, e.innerPath};
}

} // namespace

WallModel::WallModel(QObject* parent) : QAbstractListModel(parent)
{
    connect(&m_pictures, &WallPictures::pictureReady, this, &WallModel::pictureReady);
}

void WallModel::setResults(const QVector<FoundEntry>& results)
{
    beginResetModel();
    m_results = results;
    m_rowsOfDisk.clear();
    for (int row = 0; row < m_results.size(); ++row)
        m_rowsOfDisk[diskOf(m_results[row]).key()].append(row);
    endResetModel();
}

void WallModel::setPictureProvider(PictureProvider provider)
{
    m_pictures.setProvider(std::move(provider));
    if (!m_results.isEmpty())
        emit dataChanged(index(0), index(int(m_results.size()) - 1), {Qt::DecorationRole});
    emit picturesForgotten();
}

void WallModel::wantPictures(const QVector<int>& rows)
{
    QVector<DiskRef> disks;
    disks.reserve(rows.size());
    for (int row : rows)
        if (row >= 0 && row < m_results.size())
            disks.append(diskOf(m_results[row]));
    m_pictures.want(disks);
}

QString WallModel::imageName(const FoundEntry& e)
{
    const QString path = e.innerPath.isEmpty() ? e.imagePath : e.innerPath;
    return visibleText(QFileInfo(path).fileName(), LineBreaks::Visible);
}

QString WallModel::toolTip(const FoundEntry& e) const
{
    QStringList lines;
    if (e.innerPath.isEmpty()) {
        lines << tr("Image: %1").arg(displayPath(e.imagePath));
    } else {
        lines << tr("Image: %1").arg(visibleText(e.innerPath, LineBreaks::Visible));
        lines << tr("Archive: %1").arg(displayPath(e.imagePath));
    }
    const QString verdict = m_verdict ? m_verdict(e) : QString();
    if (verdict == QLatin1String("ok"))
        lines << tr("Check: no problems found");
    else if (verdict == QLatin1String("problems"))
        lines << tr("Check: problems found (quillvane-cli check tells which)");
    else if (verdict == QLatin1String("unreadable"))
        lines << tr("Check: unreadable as a disk");
    else
        lines << tr("Check: not recorded");
    return lines.join(QLatin1Char('\n'));
}

int WallModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_results.size());
}

QVariant WallModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FoundEntry& e = m_results[index.row()];
    switch (role) {
    case Qt::DisplayRole: return imageName(e);
    case FoundRole:
        return e.fileName.isEmpty() ? visibleText(e.title, LineBreaks::Visible)
                                    : CollectionWindow::entryName(e);
    case Qt::ToolTipRole: return toolTip(e);
    case Qt::DecorationRole: {
        const QImage picture = m_pictures.picture(diskOf(e).key());
        return picture.isNull() ? QVariant() : QVariant(picture);
    }
    default: return {};
    }
}

Qt::ItemFlags WallModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void WallModel::pictureReady(const QString& key)
{
    const auto it = m_rowsOfDisk.constFind(key);
    if (it == m_rowsOfDisk.cend())
        return;
    for (int row : *it)
        emit dataChanged(index(row), index(row), {Qt::DecorationRole});
}

} // namespace quillvane::app
