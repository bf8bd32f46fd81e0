// SPDX-License-Identifier: MIT
#include "app/imagecontrols.h"

#include "mapview/cellpainter.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace quillvane::app {
using namespace quillvane::image;
using namespace quillvane::mapview;

void PictureImage::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void PictureImage::paintEvent(QPaintEvent* event)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawImage(event->rect().topLeft(), m_picture, event->rect());
}

void OffsetImage::setColumn(const OffsetColumn& column)
{
    m_column = column;
    update();
}

void OffsetImage::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect() & QRect(QPoint(0, 0), m_column.size()), palette().window());
    p.setFont(mapFont());
    p.setPen(palette().windowText().color());
    m_column.paint(p, event->rect());
}

void MapImage::setMap(const MapBitmap& map, const QRegion& changed)
{
    m_map = map;
    if (changed.isEmpty())
        update();
    else
        update(changed);
}

void MapImage::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setFont(mapFont());
    m_map.paint(p, event->rect());
}

void MapImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    event->accept();
}

void MapImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (m_releaseEndsDoubleClick) {
        m_releaseEndsDoubleClick = false;
        return;
    }
    const QPoint at = event->position().toPoint();
    if (wasPressed && rect().contains(at))
        emit clicked(at);
}

void MapImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_releaseEndsDoubleClick = true;
    emit doubleClicked(event->position().toPoint());
}

} // namespace quillvane::app
