// SPDX-License-Identifier: MIT
#pragma once
// The main window: the file list, the map pane, the file and sector panes,
// the legend and the About button, all showing one document (the disk on
// show, document/diskdocument.h). Its handlers decide what a choice in the
// list or on the map means and tell the document; the panes (mappane.h,
// infopanes.h) and the caption (windowcaption.h) follow it. The context
// menus and the windows they open are udiskmapmenus.cpp; editing the disk,
// with its history for undo (documenthistory.h), is udiskmapedit.cpp.

#include "app/infopanes.h"
#include "app/mappane.h"
#include "collection/collection.h"
#include "document/diskdocument.h"
#include "image/formats/badsectorlist.h"
#include "image/formats/diskimage.h"
#include "image/formats/sectortable.h"
#include "image/formats/trdimage.h"
#include "image/operations/diskedit.h"
#include "mapview/mapbitmap.h"

#include <QImage>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class QGroupBox;
class QListWidget;
class QPushButton;

class QMenu;
class QMimeData;

namespace quillvane::about {
class TfmAbout;
}

namespace quillvane::app {

class CollectionWindow;
class ContentsWindow;
class DiskInfoWindow;
class DocumentHistory;
class FolderMount;
class PictureImage;
class TrackWindow;
class WindowCaption;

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
    // Shows a disk already read from `path` as OpenImage would after reading
    // it (a reload reads `path` again): tests hand over disks built in code.
    void openDiskImage(const QString& path, image::DiskImage&& disk);
    // Ctrl+O: asks for a file, starting in the current image's folder.
    void openWithDialog();
    // A disk image inside an archive, read in memory (never unpacked); a
    // reload reads it from the archive again. False, with an error box, when
    // it cannot be read.
    bool openArchiveMember(const QString& archivePath, const QString& innerPath);
    // Ctrl+Shift+F: the collection index, searched as the user types.
    CollectionWindow* findInCollection();
    // Opens the image of a result of the collection search and chooses its
    // file, when the disk still holds a file of that name.
    void openFound(const collection::FoundEntry& entry);
    // Reads the image on show again (F5, or a change on disk, which the
    // document sees itself), keeping the chosen file and the scroll
    // position. A failure of a reload the user asked for is reported in an
    // error box; after a change on disk, the window keeps the last good
    // image and says so in its caption.
    using ReloadCause = document::ReloadCause;
    void reloadImage(ReloadCause cause);

    // A window with what file `fileIndex` holds (one per file; a second
    // request brings the first window up).
    ContentsWindow* openContents(int fileIndex);
    // The hex view of one 256-byte sector, whatever owns it.
    ContentsWindow* openSectorBytes(int64_t sectorIndex);
    // The disk's facts, the descriptor against the catalogue, and the
    // findings of the check (Ctrl+I).
    DiskInfoWindow* showDiskInformation();
    // The physical tracks and their sectors; with a logical sector, its
    // track chosen (and the sector TR-DOS reads as it).
    TrackWindow* showTracks(int64_t logicalSector = -1);
    // Ctrl+Shift+S: the disk on show written as a .trd or an SCL archive
    // (DiskSaver); the path written, or empty.
    QString saveDiskAs();
    // Every file of the disk into a folder; how many were written.
    int saveAllFiles();
    // Ctrl+Shift+O: the disk on show mounted read-only as a folder
    // (FolderMount), which the desktop then opens; the disk mounted already
    // is only opened again. It is unmounted when another disk is opened or
    // the window closes.
    void openAsFolder();
    FolderMount& folderMount() { return *m_folderMount; }
    // Highlights these sectors on the map (a finding the user clicked) and
    // scrolls to the first of them.
    void selectSectors(const QList<int64_t>& sectors);
    // The context menus of the list (for entry `index`, or -1 off the
    // entries) and of the map (for sector `k`, or a hit-test result below 0).
    void fillListMenu(QMenu& menu, int index);
    void fillMapMenu(QMenu& menu, int32_t k);

    // Editing the disk on show (udiskmapedit.cpp). Each edit is one step of
    // the history, undone with Ctrl+Z and made again with Ctrl+Shift+Z; a
    // refused one shows its reason in an error box and changes nothing.
    // Each answers whether the disk was changed.
    // Insert: Hobeta and raw files, asked for.
    bool addFiles();
    // These files, as addFiles takes them (a raw file's name, type and
    // start confirmed in a dialog); all of them or, when one cannot be
    // added, none.
    bool addFilesFrom(const QStringList& paths);
    // Files of another disk (dragged from another window's list).
    bool addEntries(const std::vector<image::NewFile>& files);
    // Ctrl+V: entries or files (a file manager's copy, text/uri-list) from
    // the clipboard.
    bool paste();
    bool eraseFile(int index);      // Delete
    bool renameFile(int index);     // F2: asks the name and type
    bool restoreFile(int index);    // a deleted entry; asks its first character
    bool editProperties(int index); // asks the type, start, length and autostart line
    bool moveFiles();               // "Move files together"
    bool setTitle();                // asks the title
    bool repairDescriptor();        // the figures the check finds wrong
    bool writeSector(int64_t index, const QByteArray& bytes);
    // The sector window of `sectorIndex`, its bytes to be typed over in hex
    // and applied as one edit.
    ContentsWindow* editSectorBytes(int64_t sectorIndex);
    // The entries `files` of the disk on show, as a drag carries them.
    QMimeData* entriesMimeData(const QList<int>& files) const;
    // The history of the edits; modified while the disk differs from the
    // one last saved (or opened).
    DocumentHistory& history() { return *m_history; }
    bool isModified() const;
    // Why the disk on show would go.
    enum class SetAside { Open, Reload, ChangeOnDisk, Close };
    // Before the disk goes with changes not saved: asks whether to save
    // them (as a new image), let them go, or keep them. True when the disk
    // may go: nothing unsaved, saved, or let go.
    bool settleUnsavedChanges(SetAside why);

    // Shows the document's disk: the file list, the map and the legend; the
    // four panes take input from then on.
    void BuildMap();

    // The sector under `at`, a point of the map image in its own pixels:
    // where the click being handled happened.
    int32_t GetSectorByCoords(const QPoint& at) const;
    // Takes the highlight off the map.
    void ClearSelection();

    // Event handlers; the map's get the point of the click.
    void FormCreate(const QStringList& arguments);
    void FormDropFiles(const QStringList& fileNames);
    void LBFilesSelectionChange(bool user);
    void ImgMapClick(const QPoint& at);
    void ImgMapDblClick(const QPoint& at);
    // Every turn over the map area is handled (nothing else scrolls with it).
    void SBoxMapMouseWheel(int wheelDelta);
    void BtOkClick();

    // The About window, created hidden after the main window at start-up.
    void setAboutWindow(about::TfmAbout* about) { fmAbout = about; }

    // The disk on show, which every view of the window follows.
    document::DiskDocument& document() { return m_document; }

    // State, read by tests and by the handlers.
    const image::TTRDImage& image() const { return m_document.image(); }
    const image::SectorTable& sectors() const { return m_document.sectors(); }
    const std::vector<int32_t>& selection() const { return m_document.selection(); }
    const image::BadSectorLines& badSectorList() const { return m_document.disk().badSectorLines; }
    const std::optional<QImage>& headerBitmap() const { return GBMap->headerBitmap(); }
    const mapview::MapBitmap& mapBitmap() const { return GBMap->mapBitmap(); }
    // The disk's bytes and form, as read with the image on show.
    const image::DiskImage& disk() const { return m_document.disk(); }
    QString imagePath() const { return m_document.imagePath(); }
    // The path inside the archive at imagePath(); empty for an image file.
    QString archiveMember() const { return m_document.archiveMember(); }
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
    void addSaveActions(QMenu& menu);
    void addFindAction(QMenu& menu);
    void addFolderAction(QMenu& menu);
    // The editing entries of the list's menu (for entry `index`, or -1) and
    // of the map's (for sector `k`, -1 for none).
    void addEditActions(QMenu& menu, int index, int32_t sector);
    void createEditShortcuts();
    bool edit(const image::DiskEdit& edit, const QString& text);
    // After an edit of `sectors`: the contents windows follow their files.
    void followEdit(const QList<int64_t>& sectors);
    // A drag of entries over the list, and starting one from it.
    bool entryDragEvent(QObject* watched, QEvent* event);
    bool startEntryDrag(QObject* watched, QEvent* event);
    // The document's disk changed: everything on show is rebuilt; after a
    // reread or an edit the map keeps its scroll position.
    void followDisk(document::DiskChange change);
    // The list shows the file the document chose, without handling the
    // change again.
    void showChosenFile(int index);

    // The disk on show; declared before the controls, which follow it.
    document::DiskDocument m_document;
    // Controls, by the names they carry as objectName too; tests and tools
    // find them by that name. The panes hold their own controls.
    QGroupBox* GBFiles;
    QListWidget* LBFiles;
    FileInfoPane* GBFileInfo;
    MapPane* GBMap;
    SectorInfoPane* GBSectorInfo;
    QPushButton* BtOk;
    PictureImage* ImgLegendText;
    WindowCaption* m_caption = nullptr;
    DocumentHistory* m_history = nullptr;
    FolderMount* m_folderMount = nullptr;
    QPoint m_dragFrom{-1, -1}; // where a press on the list may start a drag
    bool m_askingUnsaved = false;

    void createControls();
    void applyLayout();
    QMargins groupInsets() const;
    void drawLegend();
    void FormClose();
    void listContextMenu(const QPoint& at);
    void mapContextMenu(int32_t k, const QPoint& globalPos);

    const image::TTRDImage& Image = m_document.image();
    const image::SectorTable& Sectors = m_document.sectors();
    QImage m_legendSurface;
    bool SyncingFromMap = false;
    // The contents windows of the disk on show, by file index; closed
    // windows drop out by themselves.
    std::map<int, QPointer<ContentsWindow>> m_contents;
    QPointer<DiskInfoWindow> m_diskInfo;
    QPointer<TrackWindow> m_tracks;
    QPointer<CollectionWindow> m_collection;
    about::TfmAbout* fmAbout = nullptr;
};

// Local paths of a drop, in the order the desktop gives them.
QStringList localFilesOf(const QMimeData* mime);

} // namespace quillvane::app
