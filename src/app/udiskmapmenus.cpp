// SPDX-License-Identifier: MIT
// The main window's context menus and what they open: the contents of a
// file or a sector, the disk information, the tracks, the collection
// search and what it finds, the Open dialog, the disk opened as a folder,
// and saving the disk or its files elsewhere. The editing entries are udiskmapedit.cpp's.
#include "app/applog.h"
#include "app/collectionwindow.h"
#include "app/contentswindow.h"
#include "app/diskinfowindow.h"
#include "app/disksaver.h"
#include "app/documenthistory.h"
#include "app/filedialogs.h"
#include "app/foldermount.h"
#include "app/trackwindow.h"
#include "app/udiskmap.h"

#include <QFileInfo>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>

namespace quillvane::app {
using namespace quillvane::image;
using namespace quillvane::document;

CollectionWindow* TfmDiskMap::findInCollection()
{
    if (!m_collection) {
        m_collection = new CollectionWindow(this);
        connect(m_collection, &CollectionWindow::entryChosen, this, &TfmDiskMap::openFound);
    }
    m_collection->bringUp();
    return m_collection;
}

void TfmDiskMap::openFound(const collection::FoundEntry& entry)
{
    qCDebug(lcApp) << "open found" << entry.imagePath << entry.innerPath << entry.fileName;
    if (entry.innerPath.isEmpty()) {
        OpenImage(entry.imagePath); // says itself why when it cannot
        if (!archiveMember().isEmpty() ||
            imagePath() != QFileInfo(entry.imagePath).absoluteFilePath())
            return;
    } else if (!openArchiveMember(entry.imagePath, entry.innerPath)) {
        return;
    }
    raise();
    activateWindow();
    if (entry.fileName.isEmpty())
        return;
    // The index may be older than the disk: the entry it names counts only
    // while it still carries that name.
    const int index = m_document.fileNamed(entry.fileName, entry.fileIndex);
    if (index >= 0)
        setFileIndex(index);
}

void TfmDiskMap::openWithDialog()
{
    const QString folder =
        imagePath().isEmpty() ? QString() : QFileInfo(imagePath()).absolutePath();
    const QString path =
        FileDialogs::openFileName(this, tr("Open a disk image"), folder,
                                  tr("Disk images (*.trd *.scl *.$? *.fdi *.udi *.td0)") +
                                      QStringLiteral(";;") + tr("All files (*)"));
    if (!path.isEmpty())
        OpenImage(path);
}

ContentsWindow* TfmDiskMap::openContents(int fileIndex)
{
    if (fileIndex < 0 || size_t(fileIndex) >= Image.Files.size())
        return nullptr;
    QPointer<ContentsWindow>& window = m_contents[fileIndex];
    if (!window)
        window = new ContentsWindow(m_document, fileIndex, this);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

ContentsWindow* TfmDiskMap::openSectorBytes(int64_t sectorIndex)
{
    if (sectorIndex < 0 || size_t(sectorIndex) >= Sectors.size())
        return nullptr;
    ContentsWindow* window = ContentsWindow::forSector(m_document, sectorIndex, this);
    window->show();
    return window;
}

DiskInfoWindow* TfmDiskMap::showDiskInformation()
{
    if (!m_document.hasDisk())
        return nullptr; // nothing on show yet
    if (!m_diskInfo) {
        // It follows the disk while it is open.
        m_diskInfo = new DiskInfoWindow(&m_document, this);
        connect(m_diskInfo, &DiskInfoWindow::sectorsChosen, this, &TfmDiskMap::selectSectors);
        connect(m_diskInfo, &DiskInfoWindow::fileChosen, this, &TfmDiskMap::setFileIndex);
        connect(m_diskInfo, &DiskInfoWindow::fileOpened, this,
                [this](int file) { openContents(file); });
        connect(m_diskInfo, &DiskInfoWindow::tracksRequested, this, [this] { showTracks(); });
        connect(m_diskInfo, &DiskInfoWindow::repairRequested, this, [this] { repairDescriptor(); });
    }
    m_diskInfo->showDisk(imagePath(), disk());
    return m_diskInfo;
}

TrackWindow* TfmDiskMap::showTracks(int64_t logicalSector)
{
    if (!m_document.hasDisk())
        return nullptr; // nothing on show yet
    if (!m_tracks)
        m_tracks = new TrackWindow(&m_document, this); // follows the disk while open
    m_tracks->showDisk(imagePath(), disk());
    if (logicalSector >= 0)
        m_tracks->chooseLogicalSector(logicalSector);
    return m_tracks;
}

void TfmDiskMap::listContextMenu(const QPoint& at)
{
    QListWidgetItem* item = LBFiles->itemAt(at);
    QMenu menu(this);
    fillListMenu(menu, item ? LBFiles->row(item) : -1);
    menu.exec(LBFiles->viewport()->mapToGlobal(at));
}

void TfmDiskMap::fillListMenu(QMenu& menu, int index)
{
    if (index >= 0) {
        menu.addAction(tr("View contents"), this, [this, index] { openContents(index); });
        menu.addAction(tr("Save as…"), this, [this, index] {
            if (ContentsWindow* window = openContents(index))
                window->offerSave();
        });
        menu.addSeparator();
    }
    menu.addAction(tr("Disk information"), this, [this] { showDiskInformation(); });
    menu.addAction(tr("Show tracks"), this, [this] { showTracks(); });
    addFolderAction(menu);
    addSaveActions(menu);
    addFindAction(menu);
    addEditActions(menu, index, -1);
}

void TfmDiskMap::addFolderAction(QMenu& menu)
{
    QAction* folder = menu.addAction(tr("Open as folder"), this, [this] { openAsFolder(); });
    folder->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    folder->setEnabled(m_document.hasDisk());
}

void TfmDiskMap::openAsFolder()
{
    if (!m_document.hasDisk())
        return; // nothing on show
    const QString member = archiveMember();
    const QString source = member.isEmpty() ? imagePath() : imagePath() + u'/' + member;
    // The child mounts it in the background; the window stays usable and
    // says it is busy until the folder is there or the reason it is not.
    if (m_folderMount->state() != FolderMount::State::Mounted)
        setCursor(Qt::BusyCursor);
    m_folderMount->mount(source, QFileInfo(member.isEmpty() ? imagePath() : member).fileName());
}

void TfmDiskMap::addFindAction(QMenu& menu)
{
    menu.addSeparator();
    QAction* find = menu.addAction(tr("Find in collection…"), this, [this] { findInCollection(); });
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
}

void TfmDiskMap::addSaveActions(QMenu& menu)
{
    if (!m_document.hasDisk())
        return;
    menu.addSeparator();
    QAction* disk = menu.addAction(tr("Save disk as…"), this, [this] { saveDiskAs(); });
    disk->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    menu.addAction(tr("Save all files…"), this, [this] { saveAllFiles(); });
}

QString TfmDiskMap::saveDiskAs()
{
    if (!m_document.hasDisk())
        return QString();
    // The edited disk is written elsewhere; the image on show stays the
    // document's source, and what is on show is saved now.
    const QString saved = DiskSaver::saveDiskAs(this, imagePath(), disk(), archiveMember());
    if (!saved.isEmpty())
        m_history->markSaved();
    return saved;
}

int TfmDiskMap::saveAllFiles()
{
    if (!m_document.hasDisk())
        return 0;
    return DiskSaver::saveAllFiles(this, imagePath(), disk());
}

void TfmDiskMap::mapContextMenu(int32_t k, const QPoint& globalPos)
{
    QMenu menu(this);
    fillMapMenu(menu, k);
    menu.exec(globalPos);
}

void TfmDiskMap::fillMapMenu(QMenu& menu, int32_t k)
{
    if (k >= 0) {
        menu.addAction(tr("Show sector bytes"), this, [this, k] { openSectorBytes(k); });
        menu.addAction(tr("Show track"), this, [this, k] { showTracks(k); });
    }
    menu.addAction(tr("Disk information"), this, [this] { showDiskInformation(); });
    if (k < 0)
        menu.addAction(tr("Show tracks"), this, [this] { showTracks(); });
    addFolderAction(menu);
    addSaveActions(menu);
    addFindAction(menu);
    addEditActions(menu, -1, k);
}

} // namespace quillvane::app
