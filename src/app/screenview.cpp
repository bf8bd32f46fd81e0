// SPDX-License-Identifier: MIT
#include "app/screenview.h"

#include "app/contentlayout.h"
#include "content/zxscreen.h"

#include <QPainter>

namespace quillvane::app {
using namespace quillvane::image;
using namespace quillvane::content;

QImage screenImage(const QByteArray& data, bool flashInverted, int zoom)
{
    const int z = clampZoom(zoom);
    const std::vector<quint32> pixels = scaleScreen(decodeScreen(data, flashInverted), z);
    const QSize size = zoomedScreenSize(z);
    // The vector goes away: the picture takes its own copy.
    return QImage(reinterpret_cast<const uchar*>(pixels.data()), size.width(), size.height(),
                  size.width() * int(sizeof(quint32)), QImage::Format_RGB32)
        .copy();
}

ScreenView::ScreenView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    rebuild();
}

void ScreenView::setScreen(const QByteArray& data)
{
    m_data = data;
    rebuild();
}

void ScreenView::setZoom(int zoom)
{
    const int z = clampZoom(zoom);
    if (z == m_zoom)
        return;
    m_zoom = z;
    rebuild();
}

void ScreenView::setFlashInverted(bool inverted)
{
    if (inverted == m_flashInverted)
        return;
    m_flashInverted = inverted;
    update();
}

QSize ScreenView::sizeHint() const
{
    return zoomedScreenSize(m_zoom);
}

void ScreenView::rebuild()
{
    m_phases[0] = screenImage(m_data, false, m_zoom);
    m_phases[1] = screenHasFlash(m_data) ? screenImage(m_data, true, m_zoom) : m_phases[0];
    setFixedSize(zoomedScreenSize(m_zoom));
    update();
}

void ScreenView::paintEvent(QPaintEvent*)
{
    // Whole zoom steps, drawn unscaled: no smoothing can creep in.
    QPainter(this).drawImage(0, 0, picture());
}

} // namespace quillvane::app
