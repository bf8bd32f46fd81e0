// SPDX-License-Identifier: MIT
#include "app/surfacewindow.h"

#include "content/surfacepicture.h"
#include "image/operations/tracklayout.h"
#include "image/plumbing/fileaccess.h"
#include "words/tracktable.h"
#include "words/trackwording.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSettings>
#include <QVBoxLayout>

namespace quillvane::app {
using namespace quillvane::content;
using namespace quillvane::image;
using namespace quillvane::words;

namespace {

// Where the window keeps whether tracks are drawn as rows.
const char* const RowsKey = "surface/rows";

QLabel* swatch(quint32 colour)
{
    const int side = 12;
    QPixmap pixmap(side, side);
    pixmap.fill(QColor::fromRgb(colour));
    QPainter(&pixmap).drawRect(0, 0, side - 1, side - 1);
    auto* label = new QLabel;
    label->setPixmap(pixmap);
    return label;
}

// Each colour with its words, in a few columns.
QWidget* makeLegend()
{
    std::vector<std::pair<quint32, QString>> entries;
    for (int s = 0; s < SectorStateCount; ++s)
        entries.emplace_back(sectorStateColour(SectorState(s)), sectorStateText(SectorState(s)));
    entries.emplace_back(missingTrackColour(), missingTrackText());
    entries.emplace_back(trackGapColour(), SurfaceWindow::tr("between sectors"));
    auto* legend = new QWidget;
    legend->setObjectName(QStringLiteral("surfaceLegend"));
    auto* grid = new QGridLayout(legend);
    grid->setContentsMargins(0, 0, 0, 0);
    constexpr int Columns = 4;
    for (size_t i = 0; i < entries.size(); ++i) {
        const int row = int(i) / Columns;
        const int column = int(i) % Columns * 2;
        grid->addWidget(swatch(entries[i].first), row, column);
        grid->addWidget(new QLabel(entries[i].second), row, column + 1);
    }
    grid->setColumnStretch(Columns * 2 - 1, 1);
    return legend;
}

} // namespace

SurfaceView::SurfaceView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("surfaceView"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SurfaceView::setDisk(std::shared_ptr<const PhysicalDisk> disk)
{
    m_disk = std::move(disk);
    redraw();
}

void SurfaceView::setShape(SurfaceShape shape)
{
    if (shape == m_shape)
        return;
    m_shape = shape;
    redraw();
}

void SurfaceView::redraw()
{
    if (!m_disk) {
        m_geometry = {};
        m_picture = {};
        update();
        return;
    }
    const int pitch =
        SurfaceGeometry::pitchToFit(m_shape, std::min(m_disk->cylinders(), MaxSurfaceCylinders),
                                    m_disk->heads(), width(), height());
    m_geometry = surfaceGeometry(*m_disk, m_shape, pitch);
    const Picture picture = surfacePicture(*m_disk, m_geometry);
    m_picture = QImage(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(&picture.pixels[size_t(y) * size_t(picture.width)], picture.width,
                    reinterpret_cast<quint32*>(m_picture.scanLine(y)));
    update();
}

QPoint SurfaceView::pictureOrigin() const
{
    return {std::max(0, (width() - m_picture.width()) / 2),
            std::max(0, (height() - m_picture.height()) / 2)};
}

SurfaceHit SurfaceView::hitAt(const QPoint& point) const
{
    const QPoint at = point - pictureOrigin();
    return m_geometry.hitAt(at.x(), at.y());
}

QSize SurfaceView::sizeHint() const
{
    return {900, 470};
}

QSize SurfaceView::minimumSizeHint() const
{
    return {200, 100};
}

void SurfaceView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(surfaceBackground()));
    if (!m_picture.isNull())
        painter.drawImage(pictureOrigin(), m_picture);
}

void SurfaceView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    redraw();
}

void SurfaceView::mouseMoveEvent(QMouseEvent* event)
{
    emit hovered(hitAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void SurfaceView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const SurfaceHit hit = hitAt(event->position().toPoint());
        if (hit.onTrack())
            emit clicked(hit);
    }
    QWidget::mousePressEvent(event);
}

void SurfaceView::leaveEvent(QEvent* event)
{
    emit hovered({});
    QWidget::leaveEvent(event);
}

SurfaceWindow::SurfaceWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("surfaceWindow"));
    setWindowTitle(tr("Disk surface"));

    m_rows = new QCheckBox(tr("Tracks as rows"));
    m_rows->setObjectName(QStringLiteral("surfaceRows"));
    m_rows->setToolTip(tr("Each track a row, cylinder 0 at the top, in place of a ring"));
    m_view = new SurfaceView;
    m_hover = new QLabel;
    m_hover->setObjectName(QStringLiteral("surfaceHover"));
    m_hover->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* top = new QHBoxLayout;
    top->addWidget(makeLegend(), 1);
    top->addWidget(m_rows, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_hover);

    const bool rows = QSettings().value(QLatin1String(RowsKey), false).toBool();
    m_rows->setChecked(rows);
    m_view->setShape(rows ? SurfaceShape::Rows : SurfaceShape::Rings);
    connect(m_rows, &QCheckBox::toggled, this, &SurfaceWindow::setRows);
    connect(m_view, &SurfaceView::hovered, this, [this](const SurfaceHit& hit) {
        const QString text = describe(hit);
        m_hover->setText(text);
        m_view->setToolTip(text);
    });
    connect(m_view, &SurfaceView::clicked, this, [this](const SurfaceHit& hit) {
        if (m_disk)
            emit sectorChosen(hit.cylinder * m_disk->heads() + hit.head, hit.sector);
    });
    resize(960, 620);
}

void SurfaceWindow::showDisk(const QString& fileName, std::shared_ptr<const PhysicalDisk> disk)
{
    m_disk = std::move(disk);
    setWindowTitle(tr("Disk surface — %1").arg(displayPath(QFileInfo(fileName).fileName())));
    m_view->setDisk(m_disk);
    m_hover->clear();
    show();
    raise();
    activateWindow();
}

void SurfaceWindow::setRows(bool rows)
{
    QSettings().setValue(QLatin1String(RowsKey), rows);
    m_view->setShape(rows ? SurfaceShape::Rows : SurfaceShape::Rings);
}

QString SurfaceWindow::describe(const SurfaceHit& hit) const
{
    if (!m_disk || !hit.onTrack())
        return {};
    const QString track = trackName(hit.cylinder, hit.head);
    const int count = m_disk->sectorCount(hit.cylinder, hit.head);
    if (count == 0)
        return tr("%1: %2").arg(track, missingTrackText());
    if (hit.sector < 0 || hit.sector >= count)
        return tr("%1: between sectors").arg(track);
    const SectorView s = m_disk->sector(hit.cylinder, hit.head, hit.sector);
    const SectorState state = sectorStates(*m_disk, hit.cylinder, hit.head)[size_t(hit.sector)];
    return tr("%1, sector %2 of %3: R %4, %n byte(s): %5", nullptr, s.id.size())
        .arg(track)
        .arg(hit.sector + 1)
        .arg(count)
        .arg(s.id.record)
        .arg(sectorStateText(state));
}

void SurfaceWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillvane::app
