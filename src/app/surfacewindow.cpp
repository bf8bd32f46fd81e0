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
#include <QPainterPath>
#include <QVBoxLayout>

namespace quillvane::app {
using namespace quillvane::content;
using namespace quillvane::image;
using namespace quillvane::words;

namespace {

// Where the window keeps whether tracks are drawn as rows.
// Rings or rows, as last chosen in any surface window: the program keeps
// no settings file, so the choice lasts while it runs.
bool rowsChosen = false;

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
    // Rows as long as the view is wide; rings as large as it allows.
    const int cylinders = std::min(m_disk->cylinders(), MaxSurfaceCylinders);
    const int pitch =
        SurfaceGeometry::pitchToFit(m_shape, cylinders, m_disk->heads(), width(), height(), true);
    const int rowLength = m_shape == SurfaceShape::Rows
                              ? SurfaceGeometry::rowLengthToFit(m_disk->heads(), pitch, width())
                              : 0;
    m_geometry = surfaceGeometry(*m_disk, m_shape, pitch, rowLength);
    const Picture picture = surfacePicture(*m_disk, m_geometry);
    m_picture = QImage(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(&picture.pixels[size_t(y) * size_t(picture.width)], picture.width,
                    reinterpret_cast<quint32*>(m_picture.scanLine(y)));
    update();
}

void SurfaceView::setChosen(const SurfaceHit& chosen)
{
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    update();
}

// A white band with a black line along it: seen on every colour.
void SurfaceView::paintChosen(QPainter& painter) const
{
    if (!m_chosen.onTrack() || m_chosen.cylinder >= m_geometry.cylinders() ||
        m_chosen.head >= m_geometry.heads())
        return;
    const int track = m_chosen.cylinder * m_geometry.heads() + m_chosen.head;
    double from = 0;
    double to = 1;
    if (m_chosen.sector >= 0 && !m_geometry.sectorExtent(track, m_chosen.sector, from, to))
        return;
    int x = 0, y = 0, w = 0, h = 0;
    m_geometry.panelBox(m_chosen.head, x, y, w, h);
    const QPointF origin = QPointF(pictureOrigin()) + QPointF(x, y);
    const double pitch = m_geometry.pitch();
    const double outer = m_chosen.cylinder * pitch; // in from the outer edge
    const double inner = outer + std::max(1.0, pitch - (pitch >= 3 ? 1 : 0));
    QPainterPath path;
    if (m_geometry.shape() == SurfaceShape::Rows) {
        path.addRect(
            QRectF(origin.x() + from * w, origin.y() + outer, (to - from) * w, inner - outer));
    } else {
        const double r = m_geometry.radius();
        const QPointF centre = origin + QPointF(r, r);
        const auto box = [&](double radius) {
            return QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        };
        // Qt's angles run anticlockwise from 3 o'clock; a track clockwise
        // from 12.
        const double start = 90 - from * 360;
        const double sweep = -(to - from) * 360;
        path.arcMoveTo(box(r - outer), start);
        path.arcTo(box(r - outer), start, sweep);
        path.arcTo(box(r - inner), start + sweep, -sweep);
        path.closeSubpath();
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawPath(path);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPath(path);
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
    paintChosen(painter);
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
    m_note = new QLabel;
    m_note->setObjectName(QStringLiteral("surfaceNote"));
    m_note->hide();
    m_hover = new QLabel;
    m_hover->setObjectName(QStringLiteral("surfaceHover"));
    m_hover->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A line kept for it, so that text coming and going never resizes the
    // picture under the mouse.
    m_hover->setMinimumHeight(m_hover->fontMetrics().height());

    auto* top = new QHBoxLayout;
    top->addWidget(makeLegend(), 1);
    top->addWidget(m_rows, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_note);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_hover);

    const bool rows = rowsChosen;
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
    m_layouts = m_disk ? trackLayouts(*m_disk) : std::vector<TrackLayout>();
    const int cylinders = m_disk ? m_disk->cylinders() : 0;
    m_note->setVisible(cylinders > MaxSurfaceCylinders);
    if (cylinders > MaxSurfaceCylinders)
        m_note->setText(tr("Only the first %1 of %2 cylinders are drawn.")
                            .arg(MaxSurfaceCylinders)
                            .arg(cylinders));
    setWindowTitle(tr("Disk surface — %1").arg(displayPath(QFileInfo(fileName).fileName())));
    m_view->setDisk(m_disk);
    m_hover->clear();
    show();
    raise();
    activateWindow();
}

void SurfaceWindow::setChosen(int cylinder, int head, int sector)
{
    m_view->setChosen({cylinder, head, sector});
}

void SurfaceWindow::setRows(bool rows)
{
    rowsChosen = rows;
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
    if (hit.sector < 0 || hit.sector >= count) {
        const size_t row = size_t(hit.cylinder) * size_t(m_disk->heads()) + size_t(hit.head);
        if (row < m_layouts.size() && !m_layouts[row].isStandard())
            return tr("%1: between sectors (%2)").arg(track, oddityText(*m_disk, m_layouts[row]));
        return tr("%1: between sectors").arg(track);
    }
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
