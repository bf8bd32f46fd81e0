// SPDX-License-Identifier: MIT
#include "app/trackwindow.h"

#include "app/hexview.h"
#include "app/surfacewindow.h"
#include "app/trackmodels.h"
#include "document/diskdocument.h"
#include "image/plumbing/fileaccess.h"

#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace quillvane::app {
using namespace quillvane::image;
using namespace quillvane::document;
using namespace quillvane::words;

namespace {

QTableView* makeTable(const char* objectName, QAbstractItemModel* model)
{
    auto* table = new QTableView;
    table->setObjectName(QLatin1String(objectName));
    table->setModel(model);
    table->verticalHeader()->hide();
    // A line of text per row: 160 tracks and more want to be seen at once.
    const int rowHeight = table->fontMetrics().height() + 4;
    table->verticalHeader()->setMinimumSectionSize(rowHeight);
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false); // Tab goes on to the next table
    table->setWordWrap(false);
    return table;
}

} // namespace

TrackWindow::TrackWindow(const DiskDocument* document, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    if (document)
        connect(document, &DiskDocument::diskChanged, this, [this, document] {
            if (isVisible())
                showDisk(document->imagePath(), document->disk());
        });
    setObjectName(QStringLiteral("trackWindow"));
    setWindowTitle(tr("Tracks"));

    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("trackSummary"));
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_tracks = new TrackListModel(this);
    m_sectors = new SectorListModel(this);
    m_trackList = makeTable("trackList", m_tracks);
    m_sectorTable = makeTable("sectorTable", m_sectors);

    m_sectorCaption = new QLabel;
    m_sectorCaption->setObjectName(QStringLiteral("sectorCaption"));
    m_sectorCaption->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_bytes = new HexView;
    m_bytes->setObjectName(QStringLiteral("sectorBytes"));

    auto* sectorSide = new QWidget;
    auto* sectorLayout = new QVBoxLayout(sectorSide);
    sectorLayout->setContentsMargins(0, 0, 0, 0);
    auto* sectorSplit = new QSplitter(Qt::Vertical);
    sectorSplit->setObjectName(QStringLiteral("sectorSplit"));
    sectorSplit->setChildrenCollapsible(false);
    auto* bytesSide = new QWidget;
    auto* bytesLayout = new QVBoxLayout(bytesSide);
    bytesLayout->setContentsMargins(0, 0, 0, 0);
    bytesLayout->addWidget(m_sectorCaption);
    bytesLayout->addWidget(m_bytes, 1);
    sectorSplit->addWidget(m_sectorTable);
    sectorSplit->addWidget(bytesSide);
    sectorSplit->setStretchFactor(0, 2);
    sectorSplit->setStretchFactor(1, 3);
    sectorLayout->addWidget(sectorSplit);

    auto* split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral("trackSplit"));
    split->setChildrenCollapsible(false);
    split->addWidget(m_trackList);
    split->addWidget(sectorSide);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(split, 1);

    // Any move of the current cell, as the keyboard or a click makes it.
    connect(m_trackList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!m_filling)
                    showTrack(current.row());
            });
    connect(m_sectorTable->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!m_filling)
                    showSector(current.row());
            });

    m_surfaceAction = new QAction(tr("Disk surface"), this);
    m_surfaceAction->setObjectName(QStringLiteral("surfaceAction"));
    m_surfaceAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    m_surfaceAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_surfaceAction, &QAction::triggered, this, [this] { showSurface(); });
    addAction(m_surfaceAction);
    for (QTableView* table : {m_trackList, m_sectorTable}) {
        table->addAction(m_surfaceAction);
        table->setContextMenuPolicy(Qt::ActionsContextMenu);
    }

    resize(1040, 660);
    // Room for a track's oddities in words beside the sectors' eight columns.
    split->setSizes({480, 560});
}

void TrackWindow::showDisk(const QString& fileName, const DiskImage& disk)
{
    // What was chosen, by cylinder and head: the new disk may have another
    // geometry.
    const TrackRow* before = m_track >= 0 && size_t(m_track) < m_table.tracks().size()
                                 ? &m_table.tracks()[m_track]
                                 : nullptr;
    const int cylinder = before ? before->cylinder : 0;
    const int head = before ? before->head : 0;
    const int sector = m_sector;

    m_table = TrackTable(disk.physical);
    m_fileName = fileName;
    setWindowTitle(tr("Tracks — %1").arg(displayPath(QFileInfo(fileName).fileName())));
    m_summary->setText(layoutSummaryText(m_table.summary()));
    fillTracks();
    m_track = -1;
    m_sector = -1;
    // The same place on a disk of another geometry: the nearest track there.
    const PhysicalDisk* physical = m_table.disk();
    const int row = physical ? m_table.rowOf(std::min(cylinder, physical->cylinders() - 1),
                                             std::min(head, physical->heads() - 1))
                             : -1;
    chooseTrack(row >= 0 ? row : 0);
    if (sector >= 0 && sector < m_sectors->rowCount())
        chooseSector(sector);

    show();
    raise();
    activateWindow();
    if (m_surface && m_surface->isVisible()) {
        m_surface->showDisk(m_fileName, m_table.sharedDisk());
        showChoiceOnSurface();
    }
}

SurfaceWindow* TrackWindow::showSurface()
{
    if (!m_surface) {
        m_surface = new SurfaceWindow(this);
        // A click there chooses here, which is then outlined there.
        connect(m_surface, &SurfaceWindow::sectorChosen, this, [this](int row, int position) {
            chooseTrack(row);
            chooseSector(position);
        });
    }
    m_surface->showDisk(m_fileName, m_table.sharedDisk());
    showChoiceOnSurface();
    return m_surface;
}

void TrackWindow::showChoiceOnSurface()
{
    if (!m_surface)
        return;
    if (m_track < 0 || size_t(m_track) >= m_table.tracks().size()) {
        m_surface->setChosen(-1, -1, -1);
        return;
    }
    const TrackRow& track = m_table.tracks()[size_t(m_track)];
    m_surface->setChosen(track.cylinder, track.head, m_sector);
}

void TrackWindow::fillTracks()
{
    const QScopedValueRollback<bool> quiet(m_filling, true);
    m_tracks->setWarningIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    m_tracks->setTracks(m_table.tracks());
    m_trackList->resizeColumnsToContents();
}

void TrackWindow::chooseTrack(int row)
{
    if (row < 0 || row >= m_tracks->rowCount()) {
        showTrack(-1);
        return;
    }
    const QModelIndex index = m_tracks->index(row, TrackListModel::NameColumn);
    if (row == m_trackList->currentIndex().row())
        showTrack(row); // no change to announce, but maybe a new disk
    else
        m_trackList->setCurrentIndex(index);
    m_trackList->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TrackWindow::chooseSector(int position)
{
    if (position < 0 || position >= m_sectors->rowCount())
        return;
    if (position == m_sectorTable->currentIndex().row())
        showSector(position);
    else
        m_sectorTable->setCurrentIndex(m_sectors->index(position, SectorListModel::PositionColumn));
}

void TrackWindow::chooseLogicalSector(int64_t index)
{
    const int row = m_table.rowOfLogicalSector(index);
    chooseTrack(row);
    for (const SectorRow& s : m_sectors->sectors())
        if (s.logicalSector == index) {
            chooseSector(s.position);
            break;
        }
}

void TrackWindow::showTrack(int row)
{
    m_track = row;
    m_sector = -1;
    {
        const QScopedValueRollback<bool> quiet(m_filling, true);
        m_sectors->setUnreadColor(palette().color(QPalette::PlaceholderText));
        m_sectors->setSectors(m_table.sectors(row));
        m_sectorTable->resizeColumnsToContents();
        if (m_sectors->rowCount() > 0)
            m_sectorTable->setCurrentIndex(m_sectors->index(0, SectorListModel::PositionColumn));
    }
    showSector(m_sectors->rowCount() > 0 ? 0 : -1);
}

void TrackWindow::showSector(int position)
{
    const std::vector<SectorRow>& sectors = m_sectors->sectors();
    if (position < 0 || size_t(position) >= sectors.size()) {
        m_sector = -1;
        m_bytes->setData({}, 0);
        m_sectorCaption->setText(
            m_track >= 0 && size_t(m_track) < m_table.tracks().size()
                ? tr("%1: no sectors").arg(m_table.tracks()[size_t(m_track)].name)
                : QString());
        showChoiceOnSurface();
        return;
    }
    m_sector = position;
    const SectorRow& s = sectors[size_t(position)];
    const TrackRow& track = m_table.tracks()[size_t(m_track)];
    QString caption = tr("%1, sector %2 of %3: R %4, %n byte(s)", nullptr, s.size)
                          .arg(track.name)
                          .arg(position + 1)
                          .arg(sectors.size())
                          .arg(s.id.record);
    if (s.held == 0)
        caption = tr("%1; the image holds none of them").arg(caption);
    else if (s.held < s.size)
        caption = tr("%1; the image holds the first %2").arg(caption).arg(s.held);
    if (!s.flagText.isEmpty())
        caption = tr("%1 (%2)").arg(caption, s.flagText);
    m_sectorCaption->setText(caption);
    m_bytes->setData(m_table.sectorBytes(m_track, position), 0);
    showChoiceOnSurface();
}

void TrackWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillvane::app
