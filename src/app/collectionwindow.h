// SPDX-License-Identifier: MIT
#pragma once
// "Find in collection": searches the collection index (the database that
// `quillvane-cli index` fills) as the user types, and hands the chosen
// result to the main window to open, with its file chosen. The window only
// reads the database; it never indexes. The results show as a table, or
// as a wall of the disks' pictures (the toggle beside the query, Alt+P);
// the choice holds for every collection window from then on.

#include "app/wallpictures.h"
#include "collection/collection.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quillvane::app {

class CollectionWall;
class WallModel;

class CollectionWindow : public QWidget
{
    Q_OBJECT
  public:
    explicit CollectionWindow(QWidget* parent = nullptr);
    ~CollectionWindow() override;

    // Where the index is read from; defaultDatabasePath() unless set.
    void setDatabasePath(const QString& path);
    QString databasePath() const { return m_path; }

    // Shows the window with the query field focused, and looks at the
    // database afresh: the command line may have indexed since.
    void bringUp();

    // Runs the query in the field now (typing runs it after a short pause).
    void search();

    const QVector<collection::FoundEntry>& results() const { return m_results; }

    // What typing searches for: the query as typed, with `*` after a last
    // plain word, so "eli" finds elite.C before the word is complete.
    static QString queryAsTyped(const QString& text);

    // A result's name as the table's first column and the wall show it:
    // the file, "(the disk)" for the image itself, marked when deleted.
    static QString entryName(const collection::FoundEntry& entry);

    // The wall of pictures in place of the table, or the table again.
    void showWall(bool wall);
    bool wallShown() const;

    // Where the wall's pictures come from; cachedDiskPictures() of the
    // window's database unless set.
    void setPictureProvider(PictureProvider provider);
    WallModel* wallModel() const { return m_wallModel; }

  signals:
    void entryChosen(const collection::FoundEntry& entry);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool openDatabase();
    void choose(QTreeWidgetItem* item);
    void chooseRow(int row);
    // The result the shown view has current; -1 for none.
    int currentRow() const;
    void setCurrentRow(int row);
    QString verdictOf(const collection::FoundEntry& entry) const;
    void showStatus(const QString& text);

    QString m_path;
    collection::Collection m_collection;
    QVector<collection::FoundEntry> m_results;
    QLineEdit* m_query = nullptr;
    QTreeWidget* m_list = nullptr;
    WallModel* m_wallModel = nullptr;
    bool m_picturesSet = false; // by setPictureProvider(), kept across databases
    CollectionWall* m_wall = nullptr;
    QStackedWidget* m_views = nullptr;
    QToolButton* m_wallToggle = nullptr;
    QLabel* m_status = nullptr;
    QTimer* m_pause = nullptr;
};

} // namespace quillvane::app
