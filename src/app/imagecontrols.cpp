#include "imagecontrols.h"

#include "cellpainter.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

void TPictureImage::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void TPictureImage::paintEvent(QPaintEvent* event)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.drawImage(event->rect().topLeft(), m_picture, event->rect());
}

void TOffsetImage::setColumn(const TOffsetColumn& column)
{
    m_column = column;
    update();
}

void TOffsetImage::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.fillRect(event->rect() & QRect(QPoint(0, 0), m_column.size()), palette().window());
    p.setFont(MapFont());
    p.setPen(palette().windowText().color());
    m_column.paint(p, event->rect());
}

void TMapImage::setMap(const TMapBitmap& map, const QRegion& changed)
{
    m_map = map;
    if (changed.isEmpty())
        update();
    else
        update(changed);
}

void TMapImage::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setFont(MapFont());
    m_map.paint(p, event->rect());
}

void TMapImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    event->accept();
}

void TMapImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (m_releaseEndsDoubleClick) {
        m_releaseEndsDoubleClick = false;
        return;
    }
    if (wasPressed && rect().contains(event->position().toPoint()))
        emit clicked();
}

void TMapImage::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_releaseEndsDoubleClick = true;
    emit doubleClicked();
}
