// SPDX-License-Identifier: MIT
#include "udiskmap.h"

#include "cellpainter.h"
#include "contentswindow.h"
#include "diskinfowindow.h"
#include "fileaccess.h"
#include "imagecontrols.h"
#include "mainlayout.h"
#include "mapgeometry.h"
#include "mappainters.h"
#include "messagebox.h"
#include "resourcestringlist.h"
#include "uabout.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStyledItemDelegate>
#include <QUrl>
#include <QWheelEvent>

#include <sys/stat.h>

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

// Removes characters up to and including the space from both ends.
QString trimBlanks(const QString& s)
{
    int from = 0, to = s.size();
    while (from < to && s.at(from).unicode() <= 32)
        ++from;
    while (to > from && s.at(to - 1).unicode() <= 32)
        --to;
    return s.mid(from, to - from);
}

QString latin1(const std::string& s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

QString extText(char ext)
{
    return QString(QChar(uchar(ext)));
}

template <typename T> T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The file list and the memo: fixed-pitch "Courier New", in black.
void useListFont(QWidget* w)
{
    w->setFont(listFont());
    QPalette pal = w->palette();
    pal.setColor(QPalette::Text, Qt::black);
    w->setPalette(pal);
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
    m_reloadTimer.setSingleShot(true);
    m_reloadTimer.setInterval(ReloadDebounceMs);
    connect(&m_reloadTimer, &QTimer::timeout, this,
            [this] { reloadImage(ReloadCause::ChangeOnDisk); });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &TfmDiskMap::imageMayHaveChanged);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this,
            &TfmDiskMap::imageMayHaveChanged);

    // Looking into files and the disk: keys and context menus of their own.
    auto* info = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_I), this);
    connect(info, &QShortcut::activated, this, [this] { showDiskInformation(); });
    // Enter, or a double click whatever the style says activates an item; a
    // second request for the same file only brings its window up.
    connect(LBFiles, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openContents(LBFiles->row(item)); });
    connect(LBFiles, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { openContents(LBFiles->row(item)); });
    LBFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(LBFiles, &QWidget::customContextMenuRequested, this, &TfmDiskMap::listContextMenu);
    ImgMap->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ImgMap, &QWidget::customContextMenuRequested, this, &TfmDiskMap::mapContextMenu);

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

    GBFileInfo = named(new QGroupBox(tr("File Information:"), this), "GBFileInfo");
    Label1 = named(new QLabel(tr("Filename:"), GBFileInfo), "Label1");
    Label2 = named(new QLabel(tr("Size:"), GBFileInfo), "Label2");
    Label6 = named(new QLabel(tr("Sectors:"), GBFileInfo), "Label6");
    Label7 = named(new QLabel(tr("Used sectors:"), GBFileInfo), "Label7");
    LbFileName = named(new QLabel(GBFileInfo), "LbFileName");
    LbFileSize = named(new QLabel(GBFileInfo), "LbFileSize");
    LbSectors = named(new QLabel(GBFileInfo), "LbSectors");
    MemoSectors = named(new QPlainTextEdit(GBFileInfo), "MemoSectors");
    MemoSectors->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoSectors->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoSectors->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    useListFont(MemoSectors);

    GBMap = named(new QGroupBox(tr("Disk Image Map:"), this), "GBMap");
    BevelMap = named(new QFrame(GBMap), "BevelMap");
    BevelMap->setFrameShape(QFrame::Box);
    BevelMap->setFrameShadow(QFrame::Raised);
    ImgLegend = named(new PictureImage(GBMap), "ImgLegend");
    SBoxMap = named(new QScrollArea(GBMap), "SBoxMap");
    SBoxMap->setFrameShape(QFrame::NoFrame);
    SBoxMap->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SBoxMap->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    SBoxMap->setWidgetResizable(false);
    SBoxMap->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SBoxMap->viewport()->setBackgroundRole(QPalette::Window);
    SBoxMapContent = named(new QWidget, "SBoxMapContent");
    ImgOffset = named(new OffsetImage(SBoxMapContent), "ImgOffset");
    ImgMap = named(new MapImage(SBoxMapContent), "ImgMap");
    // Until the first map: the offset column and a map of two units, two rows.
    ImgOffset->setGeometry(0, 0, OffsetBitmapWidth, 2 * RowHeight);
    ImgMap->setGeometry(OffsetBitmapWidth, 0, 2 * UnitWidth, 2 * RowHeight);
    SBoxMapContent->resize(OffsetBitmapWidth + 2 * UnitWidth, 2 * RowHeight);
    SBoxMap->setWidget(SBoxMapContent);
    SBoxMap->verticalScrollBar()->setSingleStep(RowHeight);

    GBSectorInfo = named(new QGroupBox(tr("Sector Information:"), this), "GBSectorInfo");
    Label8 = named(new QLabel(tr("Track:"), GBSectorInfo), "Label8");
    Label11 = named(new QLabel(tr("Sector:"), GBSectorInfo), "Label11");
    Label10 = named(new QLabel(tr("Size:"), GBSectorInfo), "Label10");
    Label9 = named(new QLabel(tr("File:"), GBSectorInfo), "Label9");
    LbTrkNum = named(new QLabel(GBSectorInfo), "LbTrkNum");
    LbSecNum = named(new QLabel(GBSectorInfo), "LbSecNum");
    LbSize = named(new QLabel(GBSectorInfo), "LbSize");
    LbFile = named(new QLabel(GBSectorInfo), "LbFile");

    BtOk = named(new QPushButton(tr("About"), this), "BtOk");
    ImgLegendText = named(new PictureImage(this), "ImgLegendText");

    for (QLabel* l : {LbFileName, LbFileSize, LbSectors, LbTrkNum, LbSecNum, LbSize, LbFile})
        l->setTextFormat(Qt::PlainText);

    // Until an image is on show, the panes take no input.
    for (QGroupBox* gb : {GBFiles, GBFileInfo, GBMap, GBSectorInfo})
        gb->setEnabled(false);

    connect(LBFiles, &QListWidget::itemSelectionChanged, this,
            [this] { LBFilesSelectionChange(true); });
    connect(ImgMap, &MapImage::clicked, this, &TfmDiskMap::ImgMapClick);
    connect(ImgMap, &MapImage::doubleClicked, this, &TfmDiskMap::ImgMapDblClick);
    connect(BtOk, &QPushButton::clicked, this, &TfmDiskMap::BtOkClick);
    // The whole map area scrolls by one handler, its scroll bar included.
    for (QObject* o :
         std::initializer_list<QObject*>{ImgLegend, SBoxMap, SBoxMap->viewport(),
                                         SBoxMap->verticalScrollBar(), ImgOffset, ImgMap})
        o->installEventFilter(this);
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
    auto widest = [](std::initializer_list<QLabel*> labels) {
        int w = 0;
        for (QLabel* l : labels)
            w = std::max(w, l->sizeHint().width());
        return w;
    };
    MainWindowMetrics m;
    m.client = size();
    const int captionWidth = BtOk->fontMetrics().horizontalAdvance(BtOk->text());
    m.aboutButton = QSize(std::max(59, captionWidth + 24), std::max(25, BtOk->sizeHint().height()));
    m.labelHeight = Label1->sizeHint().height();
    m.label7Height = Label7->sizeHint().height();
    m.fileCaptionWidth = widest({Label1, Label2, Label6});
    m.sectorCaptionWidth = widest({Label8, Label11, Label10});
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
    BevelMap->setGeometry(g.BevelMap.translated(inset));
    ImgLegend->setGeometry(g.ImgLegend.translated(inset));
    SBoxMap->setGeometry(g.SBoxMap.translated(inset));
    MemoSectors->setGeometry(g.MemoSectors.translated(inset));

    // An empty value label keeps a line's height, so the one below it stays
    // beside its own caption.
    auto place = [&](QLabel* l, const QPoint& at) {
        l->adjustSize();
        if (l->text().isEmpty())
            l->resize(0, m.labelHeight);
        l->move(at + inset);
    };
    place(Label1, g.Label1);
    place(Label2, g.Label2);
    place(Label6, g.Label6);
    place(Label7, g.Label7);
    place(LbFileName, g.LbFileName);
    for (auto [label, at] :
         {std::pair{LbFileSize, g.LbFileSize}, std::pair{LbSectors, g.LbSectors}}) {
        label->setGeometry(QRect(at + inset, QSize(g.LbFileSizeWidth, m.labelHeight)));
    }
    place(Label8, g.Label8);
    place(Label11, g.Label11);
    place(Label10, g.Label10);
    place(Label9, g.Label9);
    place(LbTrkNum, g.LbTrkNum);
    place(LbSecNum, g.LbSecNum);
    place(LbSize, g.LbSize);
    place(LbFile, g.LbFile);
}

void TfmDiskMap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyLayout();
}

// ---- Start-up, opening, closing -------------------------------------------

void TfmDiskMap::FormCreate(const QStringList& arguments)
{
    BadSectorList = std::make_unique<BadSectorLines>();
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
    DiskImage disk;
    const ReadResult result = readDiskImage(path, disk);
    if (!result.ok()) {
        ErrorBox::show(this, resourceString(result.error()));
        return;
    }
    showDisk(path, std::move(disk));
    // Nothing of the previous image's panes may stay beside the new map.
    for (QLabel* l : {LbFileName, LbFileSize, LbSectors, LbTrkNum, LbSecNum, LbSize, LbFile})
        l->clear();
    MemoSectors->clear();
    applyLayout();
}

void TfmDiskMap::showDisk(const QString& path, DiskImage&& disk)
{
    Image = disk.image;
    m_disk = std::move(disk);
    // Open contents windows keep showing what they were opened with; file
    // indices from now on belong to the new catalogue.
    m_contents.clear();
    m_imagePath = QFileInfo(path).absoluteFilePath();
    m_stamp = stampOf(m_imagePath);
    m_notice.clear();
    QStringList notices;
    // A file whose bytes fit more than one form, or whose name says another
    // form than it was opened as: the user should know what it was taken for.
    if (m_disk.formNoted) {
        switch (m_disk.format) {
        case ImageFormat::Trd: notices << tr("opened as a TR-DOS disk image"); break;
        case ImageFormat::Scl: notices << tr("opened as an SCL archive"); break;
        case ImageFormat::Hobeta: notices << tr("opened as a Hobeta file"); break;
        }
    }
    if (m_disk.checksumMismatch)
        notices << (m_disk.format == ImageFormat::Hobeta ? tr("header checksum does not match")
                                                         : tr("archive checksum does not match"));
    m_notice = notices.join(QStringLiteral(" - "));
    updateCaption();
    if (!BadSectorList)
        BadSectorList = std::make_unique<BadSectorLines>();
    // A list file that exists but cannot be read leaves the list empty: the
    // new image is shown whole, without bad marks, rather than mixing it
    // with anything of the image before.
    LoadBadSectorList(path, *BadSectorList);
    BuildMap();
    watchImage();
    if (m_diskInfo && m_diskInfo->isVisible())
        m_diskInfo->showDisk(m_imagePath, m_disk, Sectors);
}

void TfmDiskMap::updateCaption()
{
    QString caption = QStringLiteral(QUILLVANE_PRODUCT_NAME " - ") +
                      displayPath(QFileInfo(m_imagePath).fileName()) + QStringLiteral(" [") +
                      latin1(Image.Title) + QStringLiteral("]");
    if (!m_notice.isEmpty())
        caption += QStringLiteral(" - ") + m_notice;
    setWindowTitle(caption);
}

namespace {
TfmDiskMap::OpenDialogHook& openDialogHook()
{
    static TfmDiskMap::OpenDialogHook hook;
    return hook;
}
} // namespace

void TfmDiskMap::setOpenDialogHook(OpenDialogHook hook)
{
    openDialogHook() = std::move(hook);
}

void TfmDiskMap::openWithDialog()
{
    const QString folder =
        m_imagePath.isEmpty() ? QString() : QFileInfo(m_imagePath).absolutePath();
    QString path;
    if (openDialogHook()) {
        path = openDialogHook()(this, folder);
    } else {
        path = QFileDialog::getOpenFileName(this, tr("Open a disk image"), folder,
                                            tr("Disk images (*.trd *.scl *.$?)") +
                                                QStringLiteral(";;") + tr("All files (*)"));
    }
    if (!path.isEmpty())
        OpenImage(path);
}

ContentsWindow* TfmDiskMap::openContents(int fileIndex)
{
    if (fileIndex < 0 || size_t(fileIndex) >= Image.Files.size())
        return nullptr;
    QPointer<ContentsWindow>& window = m_contents[fileIndex];
    if (!window) {
        window = new ContentsWindow(m_disk, fileIndex, this);
        window->setImagePath(m_imagePath);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

ContentsWindow* TfmDiskMap::openSectorBytes(int64_t sectorIndex)
{
    if (sectorIndex < 0 || size_t(sectorIndex) >= Sectors.size())
        return nullptr;
    ContentsWindow* window = ContentsWindow::forSector(m_disk, sectorIndex, this);
    window->setImagePath(m_imagePath);
    window->show();
    return window;
}

DiskInfoWindow* TfmDiskMap::showDiskInformation()
{
    if (m_imagePath.isEmpty())
        return nullptr; // nothing on show yet
    if (!m_diskInfo) {
        m_diskInfo = new DiskInfoWindow(this);
        connect(m_diskInfo, &DiskInfoWindow::sectorsChosen, this, &TfmDiskMap::selectSectors);
        connect(m_diskInfo, &DiskInfoWindow::fileChosen, this, &TfmDiskMap::setFileIndex);
    }
    m_diskInfo->showDisk(m_imagePath, m_disk, Sectors);
    return m_diskInfo;
}

void TfmDiskMap::selectSectors(const QList<int64_t>& sectors)
{
    ClearSelection();
    for (int64_t k : sectors)
        if (k >= 0 && size_t(k) < Sectors.size())
            DrawSector(int32_t(k), false);
    refreshMap();
    if (!Selection.empty()) {
        const int row = Sectors[size_t(Selection.front())].Row;
        SBoxMap->verticalScrollBar()->setValue((row - 1) * RowHeight);
        ShowSectorInfo(Selection.front());
    }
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
}

void TfmDiskMap::mapContextMenu(const QPoint& at)
{
    QMenu menu(this);
    fillMapMenu(menu, sectorAtPoint(Sectors, at.x(), at.y()));
    menu.exec(ImgMap->mapToGlobal(at));
}

void TfmDiskMap::fillMapMenu(QMenu& menu, int32_t k)
{
    if (k >= 0)
        menu.addAction(tr("Show sector bytes"), this, [this, k] { openSectorBytes(k); });
    menu.addAction(tr("Disk information"), this, [this] { showDiskInformation(); });
}

TfmDiskMap::FileStamp TfmDiskMap::stampOf(const QString& path)
{
    // stat() on the path's own bytes, which QFileInfo would not reach for a
    // name that is no UTF-8.
    struct stat st;
    FileStamp stamp;
    stamp.exists = ::stat(localPath(path).constData(), &st) == 0;
    if (stamp.exists) {
        stamp.size = st.st_size;
        stamp.modified = QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 +
                                                        st.st_mtim.tv_nsec / 1000000);
    }
    return stamp;
}

void TfmDiskMap::watchImage()
{
    // The folder too: an emulator or editor that saves by writing a new file
    // and renaming it over the old one replaces what a file watch follows.
    const QStringList paths{m_imagePath, QFileInfo(m_imagePath).absolutePath()};
    for (const QString& p : paths)
        if (!m_watcher.files().contains(p) && !m_watcher.directories().contains(p) &&
            QFileInfo::exists(p))
            m_watcher.addPath(p);
}

void TfmDiskMap::imageMayHaveChanged()
{
    if (m_imagePath.isEmpty() || stampOf(m_imagePath) == m_stamp)
        return;            // another file of the folder changed
    m_reloadTimer.start(); // a burst of writes ends in one reload
}

void TfmDiskMap::reloadImage(ReloadCause cause)
{
    if (m_imagePath.isEmpty())
        return;
    DiskImage disk;
    const ReadResult result = readDiskImage(m_imagePath, disk);
    if (!result.ok()) {
        if (cause == ReloadCause::User) {
            ErrorBox::show(this, resourceString(result.error()));
            return;
        }
        const FileStamp now = stampOf(m_imagePath);
        m_notice = now.exists ? tr("cannot be read now: showing it as last read")
                              : tr("is gone: showing it as last read");
        updateCaption();
        // A writer that still holds the file makes it busy; look again a
        // little later, while the file is there and differs from what is shown.
        m_stamp = FileStamp{};
        if (now.exists)
            m_reloadTimer.start(1000);
        watchImage();
        return;
    }
    // Keep what the user looks at: the chosen file, by name and type, and
    // the map's scroll position.
    QString chosenName;
    char chosenExt = 0;
    const int chosen = fileIndex();
    if (chosen >= 0 && size_t(chosen) < Image.Files.size()) {
        chosenName = latin1(Image.Files[size_t(chosen)].Name);
        chosenExt = Image.Files[size_t(chosen)].Ext;
    }
    QScrollBar* bar = SBoxMap->verticalScrollBar();
    const int scroll = bar->value();
    showDisk(m_imagePath, std::move(disk));
    m_reloadTimer.setInterval(ReloadDebounceMs);
    int again = -1;
    for (size_t i = 0; i < Image.Files.size() && !chosenName.isEmpty(); ++i)
        if (latin1(Image.Files[i].Name) == chosenName && Image.Files[i].Ext == chosenExt) {
            again = int(i);
            break;
        }
    if (again >= 0) {
        setFileIndex(again);
    } else {
        for (QLabel* l : {LbFileName, LbFileSize, LbSectors, LbTrkNum, LbSecNum, LbSize, LbFile})
            l->clear();
        MemoSectors->clear();
        applyLayout();
    }
    bar->setValue(scroll);
}

void TfmDiskMap::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TfmDiskMap::FormClose()
{
    HeaderBitmap.reset();
    OffsetBitmap.reset();
    MapBitmap = ::MapBitmap();
    BadSectorList.reset();
}

void TfmDiskMap::BtOkClick()
{
    if (fmAbout)
        fmAbout->exec(); // modal: returns when the About window closes
}

// ---- Drawing ----------------------------------------------------------------

void TfmDiskMap::DrawSector(int32_t index, bool normal)
{
    if (index < 0 || size_t(index) >= Sectors.size())
        return;
    const TSector& s = Sectors[size_t(index)];
    const SectorKind look = normal ? kindOf(s) : SectorKind::Selected;
    if (!normal)
        Selection.push_back(index);
    const uint16_t label = sectorLabelValue(index);
    MapBitmap.drawCell(s.Col, s.Row, look, label);
}

void TfmDiskMap::refreshMap()
{
    const QRegion changed = MapBitmap.takeDirty();
    if (!changed.isEmpty())
        ImgMap->setMap(MapBitmap, changed);
}

void TfmDiskMap::drawLegend()
{
    drawLegendSurface(m_legendSurface, ImgLegendText->size(), palette().window().color());
    ImgLegendText->setPicture(m_legendSurface);
}

void TfmDiskMap::BuildMap()
{
    Selection.clear();

    LBFiles->clear();
    for (const TTRDFile& f : Image.Files)
        LBFiles->addItem(latin1(f.Name) + QLatin1Char('.') + extText(f.Ext));

    HeaderBitmap = ::headerBitmap(palette().window().color(), palette().windowText().color());
    ImgLegend->setPicture(*HeaderBitmap);

    drawLegend();

    const int64_t tracks = Image.logicalTracks();
    const int mapHeight = int(tracks * RowHeight);
    OffsetBitmap.emplace(Image.Cylinders, Image.Sides);
    ImgOffset->setGeometry(0, 0, OffsetBitmapWidth, mapHeight);
    ImgOffset->setColumn(*OffsetBitmap);

    MapBitmap = ::MapBitmap(tracks);
    ImgMap->setGeometry(OffsetBitmapWidth, 0, MapBitmapWidth, mapHeight);
    SBoxMapContent->resize(OffsetBitmapWidth + MapBitmapWidth, mapHeight);

    BuildSectorTable(Image, Sectors);
    MarkBadSectors(BadSectorList ? *BadSectorList : BadSectorLines{}, Image, Sectors);

    layoutSectors(Sectors);
    for (size_t i = 0; i < Sectors.size(); ++i)
        DrawSector(int32_t(i), true);

    MapBitmap.takeDirty();
    ImgMap->setMap(MapBitmap); // everything is new
    SBoxMap->verticalScrollBar()->setValue(0);
    for (QGroupBox* gb : {GBFiles, GBMap, GBFileInfo, GBSectorInfo})
        gb->setEnabled(true);
}

// ---- Hit-testing and selection ---------------------------------------------

int32_t TfmDiskMap::GetSectorByCoords() const
{
    const QPoint p = ImgMap->mapFromGlobal(QCursor::pos());
    return sectorAtPoint(Sectors, p.x(), p.y());
}

void TfmDiskMap::ClearSelection()
{
    if (Selection.empty())
        return;
    for (int32_t index : Selection)
        DrawSector(index, true);
    Selection.clear();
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

void TfmDiskMap::LBFilesSelectionChange(bool /*user*/)
{
    const int i = fileIndex();
    if (i < 0 || size_t(i) >= Image.Files.size())
        return;
    const TTRDFile& f = Image.Files[size_t(i)];
    const int n = f.SectorCount;
    const int64_t s = f.firstIndex();

    LbFileName->setText(LBFiles->item(i)->text());
    LbFileSize->setText(QString::number(n * 256) + resourceString(MessageId::bytesstr));
    LbSectors->setText(QString::number(n));

    MemoSectors->setPlainText(sectorListText(s, n)); // one update, one repaint

    ClearSelection();
    for (int j = 0; j < n; ++j)
        DrawSector(int32_t(s + j), false);
    refreshMap();
    applyLayout();

    if (n == 0 || s >= int64_t(Sectors.size()))
        return;
    if (!SyncingFromMap) {
        const int row = Sectors[size_t(s)].Row;
        SBoxMap->verticalScrollBar()->setValue((row - 1) * RowHeight); // clamped by the bar
    }
    ShowSectorInfo(int32_t(s));
}

void TfmDiskMap::ImgMapClick()
{
    const int32_t k = GetSectorByCoords();
    ClearSelection();
    if (k >= 0)
        DrawSector(k, false);
    refreshMap();
    ShowSectorInfo(k);
}

void TfmDiskMap::ImgMapDblClick()
{
    const int32_t k = GetSectorByCoords();
    if (k >= 0 && size_t(k) < Sectors.size() && Sectors[size_t(k)].Owner >= 0) {
        SyncingFromMap = true;
        setFileIndex(-1);
        setFileIndex(Sectors[size_t(k)].Owner);
        SyncingFromMap = false;
        return;
    }
    ImgMapClick();
}

bool TfmDiskMap::SBoxMapMouseWheel(int wheelDelta)
{
    // Whole notches (120) scroll one row each; what is left of a partial
    // movement is kept for the next event in the same direction, so
    // touchpads and fine-grained wheels scroll too.
    if (m_wheelRemainder != 0 && (wheelDelta > 0) != (m_wheelRemainder > 0))
        m_wheelRemainder = 0;
    m_wheelRemainder += wheelDelta;
    const int notches = m_wheelRemainder / 120;
    m_wheelRemainder -= notches * 120;
    if (notches != 0) {
        QScrollBar* bar = SBoxMap->verticalScrollBar();
        bar->setValue(bar->value() - notches * RowHeight);
    }
    return true;
}

bool TfmDiskMap::eventFilter(QObject* watched, QEvent* event)
{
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
    if (event->type() == QEvent::Wheel && isMapAreaWheelTarget(watched)) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const bool handled = SBoxMapMouseWheel(wheel->angleDelta().y());
        wheel->setAccepted(handled);
        return handled;
    }
    return QWidget::eventFilter(watched, event);
}

bool TfmDiskMap::isMapAreaWheelTarget(QObject* watched) const
{
    return watched == ImgLegend || watched == SBoxMap || watched == SBoxMap->viewport() ||
           watched == SBoxMap->verticalScrollBar() || watched == ImgOffset || watched == ImgMap;
}

void TfmDiskMap::ShowSectorInfo(int32_t k)
{
    const QString size = QStringLiteral("256") + resourceString(MessageId::bytesstr);
    LbSize->setText(size);
    if (k < 0) {
        LbTrkNum->setText(QStringLiteral("-"));
        LbSecNum->clear();
        LbFile->setText(k == PointAboveMap ? tr("<System sector>") : tr("<Not used disk space>"));
    } else if (size_t(k) < Sectors.size()) {
        const TSector& s = Sectors[size_t(k)];
        if (s.Owner >= 0) {
            const TTRDFile& f = Image.Files[size_t(s.Owner)];
            LbTrkNum->setText(hexText(k / 16, 2));
            LbSecNum->setText(hexText(k % 16, 2));
            LbFile->setText(trimBlanks(latin1(f.Name)) + QLatin1Char('.') +
                            trimBlanks(extText(f.Ext)));
        } else {
            // Catalogue, descriptor and free sectors show their whole index.
            LbTrkNum->setText(hexText(k, HexDigits));
            LbSecNum->clear();
            if (s.IsDirectory)
                LbFile->setText(tr("<Directory sector>"));
            else if (s.Owner == OwnerSystem)
                LbFile->setText(tr("<System sector>"));
            else
                LbFile->setText(tr("<Empty sector>"));
        }
    }
    applyLayout();
}
