// SPDX-License-Identifier: MIT
#pragma once
// "Disk surface": the disk's surface as a picture (content/surfacepicture.h),
// each track a ring or, by the window's toggle, a row (the choice lasts
// while the program runs), with a legend of the colours. Hovering a sector
// says its track, place and what TR-DOS makes of it; a click chooses it in
// the track window.
//
// One per track window, which fills it with the physical disk it shows and
// keeps it alive; the window holds its own reference too.

#include "content/surfacegeometry.h"
#include "image/formats/physicaldisk.h"
#include "image/operations/tracklayout.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QPainter;

namespace quillvane::app {

// The picture, drawn at the largest pitch that fits, centred.
class SurfaceView : public QWidget
{
    Q_OBJECT
  public:
    explicit SurfaceView(QWidget* parent = nullptr);

    void setDisk(std::shared_ptr<const image::PhysicalDisk> disk);
    void setShape(content::SurfaceShape shape);
    content::SurfaceShape shape() const { return m_shape; }
    // The sector outlined as chosen (sector -1: the whole track; cylinder
    // -1: none).
    void setChosen(const content::SurfaceHit& chosen);
    const content::SurfaceHit& chosen() const { return m_chosen; }

    // What the widget's point shows; the geometry the picture is drawn at
    // and where its top-left corner lies in the widget.
    content::SurfaceHit hitAt(const QPoint& point) const;
    const content::SurfaceGeometry& geometry() const { return m_geometry; }
    QPoint pictureOrigin() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    void hovered(const content::SurfaceHit& hit);
    void clicked(const content::SurfaceHit& hit);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void redraw();
    void paintChosen(QPainter& painter) const;

    std::shared_ptr<const image::PhysicalDisk> m_disk;
    content::SurfaceShape m_shape = content::SurfaceShape::Rings;
    content::SurfaceGeometry m_geometry;
    QImage m_picture;
    content::SurfaceHit m_chosen;
};

class SurfaceWindow : public QWidget
{
    Q_OBJECT
  public:
    explicit SurfaceWindow(QWidget* parent = nullptr);

    // Shows `disk`; `fileName` is the image's path.
    void showDisk(const QString& fileName, std::shared_ptr<const image::PhysicalDisk> disk);

    // What hovering `hit` says: "Cyl 3 Head 1, sector 2 of 5: R 65, 1024
    // bytes: another size"; between the sectors of a track TR-DOS would not
    // have formatted, how it differs ("…: between sectors (2 missing
    // sectors: 4, 11)").
    QString describe(const content::SurfaceHit& hit) const;
    // Outlines what the track window has chosen.
    void setChosen(int cylinder, int head, int sector);

  signals:
    // A click on track `row` (TrackTable's), on the sector at `position`
    // (-1 between sectors).
    void sectorChosen(int row, int position);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void setRows(bool rows);

    std::shared_ptr<const image::PhysicalDisk> m_disk;
    std::vector<image::TrackLayout> m_layouts;
    SurfaceView* m_view = nullptr;
    QCheckBox* m_rows = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_hover = nullptr;
};

} // namespace quillvane::app
