// SPDX-License-Identifier: MIT
#include "app/diskinfowindow.h"

#include "app/diskfacts.h"
#include "image/checkwording.h"
#include "image/sectortable.h"
#include "image/trdosview.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quillvane::app {
using namespace quillvane::image;

namespace {
enum Column { FieldColumn, StoredColumn, ComputedColumn, ColumnCount };
// The index of the finding an item stands for; none on the "OK" line.
constexpr int FindingRole = Qt::UserRole;
} // namespace

DiskInfoWindow::DiskInfoWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("diskInfoWindow"));
    setWindowTitle(tr("Disk information"));

    auto* factsBox = new QGroupBox(tr("Disk"));
    m_facts = new QFormLayout(factsBox);

    auto* descriptorBox = new QGroupBox(tr("Descriptor (sector 8)"));
    m_descriptorTable = new QTableWidget(0, ColumnCount);
    m_descriptorTable->setObjectName(QStringLiteral("descriptorTable"));
    m_descriptorTable->setHorizontalHeaderLabels(
        {tr("Field"), tr("Stored"), tr("From the catalogue")});
    m_descriptorTable->verticalHeader()->hide();
    m_descriptorTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_descriptorTable->horizontalHeader()->setStretchLastSection(true);
    m_descriptorTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_descriptorTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_descriptorTable->setFocusPolicy(Qt::NoFocus);
    (new QVBoxLayout(descriptorBox))->addWidget(m_descriptorTable);

    auto* findingsBox = new QGroupBox(tr("Findings"));
    m_findings = new QListWidget;
    m_findings->setObjectName(QStringLiteral("findings"));
    m_findings->setWordWrap(true);
    m_findings->installEventFilter(this);
    (new QVBoxLayout(findingsBox))->addWidget(m_findings);
    connect(m_findings, &QListWidget::itemClicked, this, &DiskInfoWindow::choose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(factsBox);
    layout->addWidget(descriptorBox, 1);
    layout->addWidget(findingsBox, 1);
    auto* showTracks = new QPushButton(tr("Show tracks"));
    showTracks->setObjectName(QStringLiteral("showTracks"));
    connect(showTracks, &QPushButton::clicked, this, &DiskInfoWindow::tracksRequested);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(showTracks);
    layout->addLayout(buttons);
    resize(520, 620);
}

void DiskInfoWindow::showDisk(const QString& fileName, const DiskImage& disk)
{
    SectorTable sectors;
    BuildSectorTable(disk.image, sectors);
    markBadSectors(disk, sectors);
    m_check = checkDisk(disk, sectors);
    m_listedFiles = int(disk.image.Files.size());
    fillFacts(fileName, disk);
    fillDescriptor();
    fillFindings();
    show();
    raise();
    activateWindow();
}

void DiskInfoWindow::fillFacts(const QString& fileName, const DiskImage& disk)
{
    const QList<DiskFact> facts = diskFacts(fileName, disk, m_check);
    // The same facts from disk to disk keep their rows; an image with a
    // description has one row more, so a change of rows makes them anew.
    bool sameRows = m_factValues.size() == facts.size();
    for (qsizetype i = 0; sameRows && i < facts.size(); ++i)
        sameRows = m_factValues[i]->objectName() == facts[i].name;
    if (!sameRows) {
        while (m_facts->rowCount() > 0)
            m_facts->removeRow(0);
        m_factValues.clear();
        for (const DiskFact& fact : facts) {
            auto* value = new QLabel;
            value->setObjectName(fact.name);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            m_facts->addRow(fact.caption, value);
            m_factValues.append(value);
        }
    }
    for (qsizetype i = 0; i < facts.size() && i < m_factValues.size(); ++i)
        m_factValues[i]->setText(facts[i].value);
    m_factValues.first()->setToolTip(fileName);
}

void DiskInfoWindow::fillDescriptor()
{
    const QList<DescriptorRow> rows = descriptorRows(m_check);
    m_descriptorTable->setRowCount(int(rows.size()));
    const QBrush marked(QColor(0xFF, 0xD0, 0xD0));
    const QColor markedText(Qt::black); // readable on the mark in a dark theme too
    for (int r = 0; r < rows.size(); ++r) {
        const DescriptorRow& row = rows[r];
        const QString cells[ColumnCount] = {row.caption, row.stored, row.computed};
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setData(Qt::UserRole, row.field);
            if (row.differs) {
                item->setBackground(marked);
                item->setForeground(markedText);
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
                item->setToolTip(tr("The descriptor does not agree with the catalogue"));
            }
            if (c != FieldColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_descriptorTable->setItem(r, c, item);
        }
    }
}

void DiskInfoWindow::fillFindings()
{
    m_findings->clear();
    if (m_check.ok()) {
        auto* ok = new QListWidgetItem(tr("OK"), m_findings);
        ok->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    }
    // The check lists problems first, then what is only information.
    for (int i = 0; i < m_check.findings.size(); ++i) {
        const Finding& f = m_check.findings[i];
        auto* item = new QListWidgetItem(findingText(f, Wording::UserLanguage), m_findings);
        item->setData(FindingRole, i);
        item->setIcon(style()->standardIcon(isProblem(f.kind) ? QStyle::SP_MessageBoxWarning
                                                              : QStyle::SP_MessageBoxInformation));
        if (!findingTarget(f, m_listedFiles).isEmpty())
            item->setToolTip(tr("Click to select it in the map"));
    }
}

void DiskInfoWindow::choose(QListWidgetItem* item)
{
    if (!item)
        return;
    const QVariant index = item->data(FindingRole);
    if (!index.isValid())
        return; // the "OK" line
    const FindingTarget target = findingTarget(m_check.findings.at(index.toInt()), m_listedFiles);
    if (!target.sectors.empty())
        emit sectorsChosen(QList<int64_t>(target.sectors.begin(), target.sectors.end()));
    else if (target.file >= 0)
        emit fileChosen(target.file);
}

bool DiskInfoWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a finding does what a click does, for the keyboard.
    if (watched == m_findings && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(m_findings->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DiskInfoWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillvane::app
