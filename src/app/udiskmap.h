// SPDX-License-Identifier: MIT
#pragma once
// The main window: the file list, the map with its header, offset column and
// legend, the file and sector panes, and the About button.

#include "badsectorlist.h"
#include "diskimage.h"
#include "mapbitmap.h"
#include "sectortable.h"
#include "trdimage.h"

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class ContentsWindow;
class DiskInfoWindow;
class MapImage;
class OffsetImage;
class PictureImage;

// How long the image must stay unchanged on disk before it is read again.
constexpr int ReloadDebounceMs = 300;

class TfmDiskMap : public QWidget
{
    Q_OBJECT
  public:
    // `arguments` are the command-line arguments after the program name;
    // the first one, if any, is opened as the window is created.
    explicit TfmDiskMap(const QStringList& arguments = {}, QWidget* parent = nullptr);
    ~TfmDiskMap() override;

    // The one way an image becomes the image on show.
    void OpenImage(const QString& path);
    // Ctrl+O: asks for a file, starting in the current image's folder.
    void openWithDialog();
    // Reads the image on show again (F5, or a change on disk), keeping the
    // chosen file and the scroll position. A failure of a reload the user
    // asked for is reported in an error box; after a change on disk, the
    // window keeps the last good image and says so in its caption.
    enum class ReloadCause { User, ChangeOnDisk };
    void reloadImage(ReloadCause cause);

    // A window with what file `fileIndex` holds (one per file; a second
    // request brings the first window up).
    ContentsWindow* openContents(int fileIndex);
    // The hex view of one 256-byte sector, whatever owns it.
    ContentsWindow* openSectorBytes(int64_t sectorIndex);
    // The disk's facts, the descriptor against the catalogue, and the
    // findings of the check (Ctrl+I).
    DiskInfoWindow* showDiskInformation();
    // Highlights these sectors on the map (a finding the user clicked) and
    // scrolls to the first of them.
    void selectSectors(const QList<int64_t>& sectors);
    // The context menus of the list (for entry `index`, or -1 off the
    // entries) and of the map (for sector `k`, or a hit-test result below 0).
    void fillListMenu(class QMenu& menu, int index);
    void fillMapMenu(class QMenu& menu, int32_t k);

    // Tests answer the Open dialog through this seam instead of a dialog.
    using OpenDialogHook = std::function<QString(QWidget* parent, const QString& folder)>;
    static void setOpenDialogHook(OpenDialogHook hook);
    void BuildMap();

    void DrawSector(int32_t index, bool normal);
    int32_t GetSectorByCoords() const;
    void ClearSelection();
    void ShowSectorInfo(int32_t k);

    // Event handlers.
    void FormCreate(const QStringList& arguments);
    void FormDropFiles(const QStringList& fileNames);
    void LBFilesSelectionChange(bool user);
    void ImgMapClick();
    void ImgMapDblClick();
    // Returns the value of Handled.
    bool SBoxMapMouseWheel(int wheelDelta);
    void BtOkClick();

    // The About window, created hidden after the main window at start-up.
    void setAboutWindow(class TfmAbout* about) { fmAbout = about; }

    // State, read by tests and by the handlers.
    const TTRDImage& image() const { return Image; }
    const SectorTable& sectors() const { return Sectors; }
    const std::vector<int32_t>& selection() const { return Selection; }
    const BadSectorLines* badSectorList() const { return BadSectorList.get(); }
    const std::optional<QImage>& headerBitmap() const { return HeaderBitmap; }
    const ::MapBitmap& mapBitmap() const { return MapBitmap; }
    // The disk's bytes and form, as read with the image on show.
    const DiskImage& disk() const { return m_disk; }
    QString imagePath() const { return m_imagePath; }
    bool syncingFromMap() const { return SyncingFromMap; }
    // Sets the list's selected index from code, firing the change handler
    // when the index changes.
    void setFileIndex(int index);
    int fileIndex() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Controls, by the names they carry as objectName too; tests and tools
    // find them by that name.
    QGroupBox* GBFiles;
    QListWidget* LBFiles;
    QGroupBox* GBFileInfo;
    QLabel *Label1, *Label2, *Label6, *Label7;
    QLabel *LbFileName, *LbFileSize, *LbSectors;
    QPlainTextEdit* MemoSectors;
    QGroupBox* GBMap;
    QFrame* BevelMap;
    PictureImage* ImgLegend;
    QScrollArea* SBoxMap;
    QWidget* SBoxMapContent;
    OffsetImage* ImgOffset;
    MapImage* ImgMap;
    QGroupBox* GBSectorInfo;
    QLabel *Label8, *Label11, *Label10, *Label9;
    QLabel *LbTrkNum, *LbSecNum, *LbSize, *LbFile;
    QPushButton* BtOk;
    PictureImage* ImgLegendText;

    void createControls();
    void applyLayout();
    QMargins groupInsets() const;
    bool isMapAreaWheelTarget(QObject* watched) const;
    void refreshMap();
    void drawLegend();
    void FormClose();
    void showDisk(const QString& path, DiskImage&& disk);
    void updateCaption();
    void watchImage();
    void imageMayHaveChanged();
    void listContextMenu(const QPoint& at);
    void mapContextMenu(const QPoint& at);

    TTRDImage Image;
    SectorTable Sectors;
    std::vector<int32_t> Selection;
    std::unique_ptr<BadSectorLines> BadSectorList;
    std::optional<QImage> HeaderBitmap;
    std::optional<OffsetColumn> OffsetBitmap;
    ::MapBitmap MapBitmap;
    QImage m_legendSurface;
    bool SyncingFromMap = false;
    int m_wheelRemainder = 0;
    DiskImage m_disk;
    QString m_imagePath; // absolute; empty until an image is on show
    QString m_notice;    // said in the caption after the title
    // What the image file looked like when it was last read: a change on
    // disk is a change of these.
    struct FileStamp {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const FileStamp& o) const
        {
            return exists == o.exists && size == o.size && modified == o.modified;
        }
    };
    static FileStamp stampOf(const QString& path);
    FileStamp m_stamp;
    QFileSystemWatcher m_watcher;
    QTimer m_reloadTimer; // debounces changes; retries while a writer holds the file
    // The contents windows of the disk on show, by file index; closed
    // windows drop out by themselves.
    std::map<int, QPointer<ContentsWindow>> m_contents;
    QPointer<DiskInfoWindow> m_diskInfo;
    class TfmAbout* fmAbout = nullptr;
};

// Local paths of a drop, in the order the desktop gives them.
QStringList localFilesOf(const class QMimeData* mime);
