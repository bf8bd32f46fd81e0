// SPDX-License-Identifier: MIT
#pragma once
// The image controls of the main window. Each shows its picture unscaled
// from its top left corner and keeps its own copy of what it was handed, so
// drawing on a bitmap shows only once the bitmap is copied in again.

#include "mapview/mapbitmap.h"

#include <QImage>
#include <QWidget>

namespace quillvane::app {

// Shows a QImage (the header, the legend).
class PictureImage : public QWidget
{
    Q_OBJECT
  public:
    using QWidget::QWidget;
    void setPicture(const QImage& picture);
    const QImage& picture() const { return m_picture; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage m_picture;
};

// Shows the offset column.
class OffsetImage : public QWidget
{
    Q_OBJECT
  public:
    using QWidget::QWidget;
    void setColumn(const mapview::OffsetColumn& column);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    mapview::OffsetColumn m_column;
};

// Shows the map, transparently: pixels nobody drew on show what lies behind.
// Mouse: a click fires on the release of the first press; the second press
// of a double click fires doubleClicked, and its release fires nothing. Each
// carries the point where it happened, in the control's own pixels.
class MapImage : public QWidget
{
    Q_OBJECT
  public:
    using QWidget::QWidget;
    // Takes a copy of `map` and repaints `changed` (everything when empty).
    void setMap(const mapview::MapBitmap& map, const QRegion& changed = QRegion());
    const mapview::MapBitmap& map() const { return m_map; }

  signals:
    void clicked(const QPoint& at);
    void doubleClicked(const QPoint& at);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    mapview::MapBitmap m_map;
    bool m_pressed = false;
    bool m_releaseEndsDoubleClick = false;
};

} // namespace quillvane::app
