// SPDX-License-Identifier: MIT
#include "app/udiskmap.h"

#include "about/uabout.h"
#include "app/applog.h"
#include "app/documenthistory.h"
#include "app/foldermount.h"
#include "app/imagecontrols.h"
#include "app/mainlayout.h"
#include "app/messagebox.h"
#include "app/windowcaption.h"
#include "image/plumbing/fileaccess.h"
#include "mapview/mapgeometry.h"
#include "mapview/mappainters.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeySequence>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStyledItemDelegate>
#include <QUrl>

namespace quillvane::app {
using namespace quillvane::image;
using namespace quillvane::mapview;
using namespace quillvane::about;
using namespace quillvane::document;

Q_LOGGING_CATEGORY(lcApp, "quillvane.app", QtWarningMsg)

namespace {

// Every list item is 14 pixels high, whatever the font says.
class FixedHeightDelegate : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(14);
        return s;
    }
};

template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

QStringList localFilesOf(const QMimeData* mime)
{
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    for (const QUrl& url : mime->urls()) {
        if (!url.isLocalFile() || url.toLocalFile().isEmpty())
            continue;
        // The path's bytes as the file manager sent them: toLocalFile()
        // would turn a name that is no UTF-8 into one that names nothing.
        files << pathFromLocal(
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    }
    return files;
}

TfmDiskMap::TfmDiskMap(const QStringList& arguments, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fmDiskMap"));
    setWindowTitle(QStringLiteral(QUILLVANE_PRODUCT_NAME));
    setAcceptDrops(true);
    createControls();
    resize(860, 600);
    applyLayout();

    auto* open = new QShortcut(QKeySequence::Open, this);
    connect(open, &QShortcut::activated, this, &TfmDiskMap::openWithDialog);
    auto* reload = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(reload, &QShortcut::activated, this, [this] { reloadImage(ReloadCause::User); });
    // The panes follow the document by themselves (they were made first);
    // the window rebuilds the list and the map, and keeps the list's
    // selection as the document chooses.
    m_caption = new WindowCaption(this, &m_document);
    connect(&m_document, &DiskDocument::diskChanged, this, &TfmDiskMap::followDisk);
    connect(&m_document, &DiskDocument::fileChosen, this, &TfmDiskMap::showChosenFile);
    connect(&m_document, &DiskDocument::diskEdited, this, &TfmDiskMap::followEdit);
    // Edits and their undo; the caption marks a disk with changes not saved,
    // and a change on disk asks before it takes them away.
    m_history = new DocumentHistory(&m_document, this);
    connect(m_history, &DocumentHistory::modifiedChanged, m_caption, &WindowCaption::setModified);
    m_document.setReloadGuard([this] { return settleUnsavedChanges(SetAside::ChangeOnDisk); });
    createEditShortcuts();

    // Looking into files and the disk: keys and context menus of their own.
    auto* info = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
    connect(info, &QShortcut::activated, this, [this] { showDiskInformation(); });
    // The collection index, searched as one types.
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), this);
    connect(find, &QShortcut::activated, this, [this] { findInCollection(); });
    // Writing the disk elsewhere, as a .trd or an SCL archive.
    auto* saveDisk = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this);
    connect(saveDisk, &QShortcut::activated, this, [this] { saveDiskAs(); });
    // The disk as a folder for the file manager, until another disk or the
    // window's end unmounts it.
    m_folderMount = new FolderMount(this);
    connect(m_folderMount, &FolderMount::ready, this, [this](const QString& folder) {
        unsetCursor();
        // Without a file manager the folder is still there: where, is said.
        if (!FolderMount::openInDesktop(folder))
            ErrorBox::show(this, tr("The disk is mounted as the folder %1, but the "
                                    "desktop could not open it.")
                                     .arg(displayPath(folder)));
    });
    connect(m_folderMount, &FolderMount::failed, this, [this](const QString& message) {
        unsetCursor();
        ErrorBox::show(this, message);
    });
    auto* asFolder = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), this);
    connect(asFolder, &QShortcut::activated, this, &TfmDiskMap::openAsFolder);
    // Enter, or a double click whatever the style says activates an item; a
    // second request for the same file only brings its window up.
    connect(LBFiles, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openContents(LBFiles->row(item)); });
    connect(LBFiles, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openContents(LBFiles->row(item)); });
    LBFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LBFiles, &QWidget::customContextMenuRequested, this, &TfmDiskMap::listContextMenu);
    connect(GBMap, &MapPane::menuRequested, this, &TfmDiskMap::mapContextMenu);

    FormCreate(arguments);
}

TfmDiskMap::~TfmDiskMap() = default;

void TfmDiskMap::createControls()
{
    // Creation order is the tab order among siblings.
    GBFiles = named(new QGroupBox(tr("Files:"), this), "GBFiles");
    LBFiles = named(new QListWidget(GBFiles), "LBFiles");
    LBFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    LBFiles->setItemDelegate(new FixedHeightDelegate(LBFiles));
    LBFiles->setUniformItemSizes(true);
    useListFont(LBFiles);
    LBFiles->addItem(QString()); // replaced by the first file list
    // Entries dragged from another window's list land here.
    LBFiles->setAcceptDrops(true);
    LBFiles->viewport()->setAcceptDrops(true);

    GBFileInfo = new FileInfoPane(&m_document, this);
    GBMap = new MapPane(&m_document, this);
    GBSectorInfo = new SectorInfoPane(&m_document, this);

    BtOk = named(new QPushButton(tr("About"), this), "BtOk");
    ImgLegendText = named(new PictureImage(this), "ImgLegendText");

    // Until an image is on show, the panes take no input.
    for (QGroupBox* gb :
         std::initializer_list<QGroupBox*>{GBFiles, GBFileInfo, GBMap, GBSectorInfo})
        gb->setEnabled(false);

    connect(LBFiles, &QListWidget::itemSelectionChanged, this,
            [this] { LBFilesSelectionChange(true); });
    connect(GBMap, &MapPane::clicked, this, &TfmDiskMap::ImgMapClick);
    connect(GBMap, &MapPane::doubleClicked, this, &TfmDiskMap::ImgMapDblClick);
    connect(GBMap, &MapPane::wheelTurned, this, &TfmDiskMap::SBoxMapMouseWheel);
    connect(BtOk, &QPushButton::clicked, this, &TfmDiskMap::BtOkClick);
    // A file dropped anywhere on the window opens, also where a child (the
    // memo, the list) would take the drop itself: the window sees it first.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

QMargins TfmDiskMap::groupInsets() const
{
    // Where the style puts a group box's title and frame at the present
    // font: a taller title or a wider frame than the default gets its room.
    QStyleOptionGroupBox option;
    option.initFrom(GBFileInfo);
    option.text = GBFileInfo->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.rect = QRect(QPoint(0, 0), QSize(206, PaneHeight));
    const QStyle* style = GBFileInfo->style();
    const QRect title =
        style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, GBFileInfo);
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, GBFileInfo);
    return groupInsetsFor(frame, title.bottom() + 1);
}

void TfmDiskMap::applyLayout()
{
    MainWindowMetrics m;
    m.client = size();
    const int captionWidth = BtOk->fontMetrics().horizontalAdvance(BtOk->text());
    m.aboutButton = QSize(std::max(59, captionWidth + 24), std::max(25, BtOk->sizeHint().height()));
    m.labelHeight = GBFileInfo->lineHeight();
    m.label7Height = GBFileInfo->memoCaptionHeight();
    m.fileCaptionWidth = GBFileInfo->captionWidth();
    m.sectorCaptionWidth = GBSectorInfo->captionWidth();
    m.groupInsets = groupInsets();
    const MainWindowGeometry g = computeMainWindowGeometry(m);

    const QPoint inset(m.groupInsets.left(), m.groupInsets.top());
    GBFiles->setGeometry(g.GBFiles);
    GBMap->setGeometry(g.GBMap);
    GBFileInfo->setGeometry(g.GBFileInfo);
    GBSectorInfo->setGeometry(g.GBSectorInfo);
    BtOk->setGeometry(g.BtOk);
    ImgLegendText->setGeometry(g.ImgLegendText);
    LBFiles->setGeometry(g.LBFiles.translated(inset));
    GBMap->place(g, inset);
    GBFileInfo->place(g, inset, m.labelHeight);
    GBSectorInfo->place(g, inset, m.labelHeight);
}

void TfmDiskMap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyLayout();
}

// ---- Start-up, opening, closing -------------------------------------------

void TfmDiskMap::FormCreate(const QStringList& arguments)
{
    // BadSectorList is the list of the disk on show: empty until one is.
    if (!arguments.isEmpty())
        OpenImage(arguments.first());
}

void TfmDiskMap::FormDropFiles(const QStringList& fileNames)
{
    if (!fileNames.isEmpty())
        OpenImage(fileNames.first());
}

void TfmDiskMap::dragEnterEvent(QDragEnterEvent* event)
{
    if (!localFilesOf(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TfmDiskMap::dropEvent(QDropEvent* event)
{
    const QStringList files = localFilesOf(event->mimeData());
    if (files.isEmpty())
        return; // nothing local: ignored
    event->acceptProposedAction();
    FormDropFiles(files);
}

void TfmDiskMap::OpenImage(const QString& path)
{
    qCDebug(lcApp) << "OpenImage" << path;
    if (!settleUnsavedChanges(SetAside::Open))
        return;
    const QString error = m_document.openImage(path);
    if (!error.isEmpty())
        ErrorBox::show(this, error); // nothing else changes
}

void TfmDiskMap::openDiskImage(const QString& path, DiskImage&& disk)
{
    m_document.setDisk(path, std::move(disk));
}

bool TfmDiskMap::openArchiveMember(const QString& archivePath, const QString& innerPath)
{
    qCDebug(lcApp) << "open from archive" << archivePath << innerPath;
    if (!settleUnsavedChanges(SetAside::Open))
        return false;
    const QString error = m_document.openArchiveMember(archivePath, innerPath);
    if (!error.isEmpty())
        ErrorBox::show(this, error);
    return error.isEmpty();
}

void TfmDiskMap::reloadImage(ReloadCause cause)
{
    qCDebug(lcApp) << "reload asked";
    if (cause == ReloadCause::User && !settleUnsavedChanges(SetAside::Reload))
        return;
    const QString error = m_document.reload(cause);
    // After a change on disk the caption says it (WindowCaption).
    if (!error.isEmpty() && cause == ReloadCause::User)
        ErrorBox::show(this, error);
}

void TfmDiskMap::followDisk(DiskChange change)
{
    qCDebug(lcApp) << "showing the disk"
                   << (change == DiskChange::Opened      ? "opened"
                       : change == DiskChange::ReadAgain ? "read again"
                                                         : "edited")
                   << m_document.imagePath() << m_document.archiveMember();
    // Open contents windows keep showing what they were opened with; file
    // indices from now on belong to the new catalogue. After an edit they
    // follow their files (followEdit).
    if (change != DiskChange::Edited)
        m_contents.clear();
    // The folder shows the disk that was on show.
    if (change == DiskChange::Opened) {
        m_folderMount->unmount();
        unsetCursor(); // no mount is on its way any more
    }
    // Keep what the user looks at of a disk read again: the map's scroll
    // position (the document keeps the chosen file), and the list's too
    // after an edit.
    const int scroll = GBMap->scrollPosition();
    const int listScroll = LBFiles->verticalScrollBar()->value();
    BuildMap();
    if (change != DiskChange::Opened)
        GBMap->setScrollPosition(scroll);
    if (change == DiskChange::Edited)
        LBFiles->verticalScrollBar()->setValue(listScroll);
}

void TfmDiskMap::closeEvent(QCloseEvent* event)
{
    if (!settleUnsavedChanges(SetAside::Close)) {
        event->ignore(); // the changes stay, and so does the window
        return;
    }
    FormClose();
    m_folderMount->unmount();
    QWidget::closeEvent(event);
}

void TfmDiskMap::FormClose()
{
    GBMap->releaseBitmaps();
    m_document.releaseBadSectorList(); // BadSectorList
}

void TfmDiskMap::BtOkClick()
{
    if (fmAbout)
        fmAbout->exec(); // modal: returns when the About window closes
}

// ---- Drawing ----------------------------------------------------------------

void TfmDiskMap::drawLegend()
{
    drawLegendSurface(m_legendSurface, ImgLegendText->size(), palette().window().color());
    ImgLegendText->setPicture(m_legendSurface);
}

void TfmDiskMap::BuildMap()
{
    {
        // The document has chosen already: no change to handle here.
        const QSignalBlocker quiet(LBFiles);
        LBFiles->clear();
        for (const TTRDFile& f : Image.Files)
            LBFiles->addItem(listEntryText(f));
        if (m_document.chosenFile() >= 0)
            LBFiles->setCurrentRow(m_document.chosenFile());
    }
    // The document built the sector table, with its bad marks and the
    // map's layout; the pane draws it, the highlight included.
    GBMap->showMap();
    drawLegend();
    for (QGroupBox* gb :
         std::initializer_list<QGroupBox*>{GBFiles, GBMap, GBFileInfo, GBSectorInfo})
        gb->setEnabled(true);
}

// ---- Hit-testing and selection ---------------------------------------------

int32_t TfmDiskMap::GetSectorByCoords(const QPoint& at) const
{
    return GBMap->sectorAt(at);
}

void TfmDiskMap::ClearSelection()
{
    m_document.clearSelection(); // the pane draws those cells as they are again
}

// ---- Inspection -------------------------------------------------------------

int TfmDiskMap::fileIndex() const
{
    const QList<QListWidgetItem*> selected = LBFiles->selectedItems();
    return selected.isEmpty() ? -1 : LBFiles->row(selected.first());
}

void TfmDiskMap::setFileIndex(int index)
{
    if (index == fileIndex())
        return;
    LBFiles->setCurrentRow(index); // selects it, or clears the selection for -1
}

void TfmDiskMap::showChosenFile(int index)
{
    if (index == fileIndex())
        return; // the list's own change, or no change
    const QSignalBlocker quiet(LBFiles);
    LBFiles->setCurrentRow(index);
}

void TfmDiskMap::LBFilesSelectionChange(bool /*user*/)
{
    const int i = fileIndex();
    if (i < 0) {
        m_document.chooseFile(-1); // nothing on show changes
        return;
    }
    if (size_t(i) >= Image.Files.size())
        return;
    // The file pane, the highlight and the sector pane follow the document.
    m_document.chooseFile(i);
    const TTRDFile& f = Image.Files[size_t(i)];
    const int64_t s = f.firstIndex();
    if (f.SectorCount == 0 || s >= int64_t(Sectors.size()))
        return;
    if (!SyncingFromMap)
        GBMap->scrollToRow(Sectors[size_t(s)].Row); // clamped by the bar
}

void TfmDiskMap::ImgMapClick(const QPoint& at)
{
    m_document.inspectSector(GetSectorByCoords(at));
}

void TfmDiskMap::ImgMapDblClick(const QPoint& at)
{
    const int32_t k = GetSectorByCoords(at);
    if (k >= 0 && size_t(k) < Sectors.size() && Sectors[size_t(k)].Owner >= 0) {
        SyncingFromMap = true;
        setFileIndex(-1);
        setFileIndex(Sectors[size_t(k)].Owner);
        SyncingFromMap = false;
        return;
    }
    ImgMapClick(at);
}

void TfmDiskMap::selectSectors(const QList<int64_t>& sectors)
{
    m_document.selectSectors(sectors); // highlights them, shows the first
    if (!m_document.selection().empty())
        GBMap->scrollToRow(Sectors[size_t(m_document.selection().front())].Row);
}

void TfmDiskMap::SBoxMapMouseWheel(int wheelDelta)
{
    GBMap->scrollByWheel(wheelDelta);
}

bool TfmDiskMap::eventFilter(QObject* watched, QEvent* event)
{
    if (entryDragEvent(watched, event) || startEntryDrag(watched, event))
        return true;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (localFilesOf(drag->mimeData()).isEmpty())
            return false; // not a file: the child may do what it likes with it
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (localFilesOf(drop->mimeData()).isEmpty())
            return false;
        dropEvent(drop);
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillvane::app
