// SPDX-License-Identifier: MIT
#pragma once
// "Tracks": what the floppy physically holds. The tracks one per line,
// those TR-DOS would not have formatted so marked and said in words; the
// chosen track's sectors in the order they pass the head, with their ID
// fields and flags; the chosen sector's bytes in hex. A .trd, an SCL
// archive or a Hobeta file is the ideal TR-DOS layout, and shows as such.
//
// One per main window, like "Disk information": showDisk fills it anew
// each time, and closing only hides it. It keeps the physical disk it
// shows alive, so a disk opened meanwhile in the main window never pulls
// the bytes from under it.

#include "image/formats/diskimage.h"
#include "words/tracktable.h"

#include <QWidget>

#include <cstdint>

class QAction;
class QLabel;
class QTableView;

namespace quillvane::document {
class DiskDocument;
}

namespace quillvane::app {

class HexView;
class SectorListModel;
class SurfaceWindow;
class TrackListModel;

class TrackWindow : public QWidget
{
    Q_OBJECT
  public:
    // With a document, the window shows its disk anew whenever it changes
    // while the window is open.
    explicit TrackWindow(const document::DiskDocument* document = nullptr,
                         QWidget* parent = nullptr);

    // Fills the window from `disk`'s physical disk and brings it up; the
    // track and sector chosen before stay chosen where the disk has them.
    // `fileName` is the image's path.
    void showDisk(const QString& fileName, const image::DiskImage& disk);
    // Chooses the track logical sector `index` lies on (TrackTable::
    // rowOfLogicalSector), and on it the sector TR-DOS reads as that one
    // when there is one.
    void chooseLogicalSector(int64_t index);
    void chooseTrack(int row);
    void chooseSector(int position);

    // Opens "Disk surface" on the disk shown (Ctrl+D, or the tables'
    // context menus); a click there chooses the track and sector here.
    SurfaceWindow* showSurface();

    const words::TrackTable& table() const { return m_table; }
    // The chosen track's row and sector's position, -1 for none.
    int currentTrack() const { return m_track; }
    int currentSector() const { return m_sector; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void fillTracks();
    void showTrack(int row);
    void showSector(int position);
    // Tells the surface window what is chosen here.
    void showChoiceOnSurface();

    words::TrackTable m_table;
    QString m_fileName;
    int m_track = -1;
    int m_sector = -1;
    // While a table is filled, its current row moves without choosing.
    bool m_filling = false;

    QLabel* m_summary = nullptr;
    TrackListModel* m_tracks = nullptr;
    SectorListModel* m_sectors = nullptr;
    QTableView* m_trackList = nullptr;
    QTableView* m_sectorTable = nullptr;
    QLabel* m_sectorCaption = nullptr;
    HexView* m_bytes = nullptr;
    QAction* m_surfaceAction = nullptr;
    SurfaceWindow* m_surface = nullptr;
};

} // namespace quillvane::app
