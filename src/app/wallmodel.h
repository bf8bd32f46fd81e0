// SPDX-License-Identifier: MIT
#pragma once
// The collection window's results as a list of disks' pictures, one row
// per result as the table has them: the picture (once made: see
// WallPictures), the image's name and what was found on it, and a tooltip
// naming the image, its archive and the check's verdict.

#include "app/wallpictures.h"
#include "collection/collection.h"

#include <QAbstractListModel>
#include <QHash>

#include <functional>

namespace quillvane::app {

class WallModel : public QAbstractListModel
{
    Q_OBJECT
  public:
    enum Role {
        // What was found on the disk: the file, or for the disk itself its
        // title (the display role is the image's name).
        FoundRole = Qt::UserRole + 1,
    };

    explicit WallModel(QObject* parent = nullptr);

    // Shows `results` in place of those before (a reset: a new search).
    void setResults(const QVector<collection::FoundEntry>& results);
    const QVector<collection::FoundEntry>& results() const { return m_results; }

    // The check's verdict of a result's image as recorded ("ok",
    // "problems", "unreadable"), empty when none is; asked when a tooltip
    // is.
    using VerdictLookup = std::function<QString(const collection::FoundEntry&)>;
    void setVerdictLookup(VerdictLookup lookup) { m_verdict = std::move(lookup); }

    // Where pictures come from; those made before are forgotten, and
    // picturesForgotten() asks the view for the ones it shows again.
    void setPictureProvider(PictureProvider provider);
    WallPictures& pictures() { return m_pictures; }

    // The rows the view shows, and those just beyond, the most wanted first:
    // their pictures are made, the rest wait.
    void wantPictures(const QVector<int>& rows);

    // The text the tooltip of a result says.
    QString toolTip(const collection::FoundEntry& entry) const;
    // The image's name under its picture: the file's or the member's name.
    static QString imageName(const collection::FoundEntry& entry);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  signals:
    void picturesForgotten();

  private:
    void pictureReady(const QString& key);

    QVector<collection::FoundEntry> m_results;
    QHash<QString, QVector<int>> m_rowsOfDisk;
    VerdictLookup m_verdict;
    WallPictures m_pictures;
};

} // namespace quillvane::app
