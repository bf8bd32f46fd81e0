// SPDX-License-Identifier: MIT
#pragma once
// The application's style: the desktop's own, with the frame of a group box
// painted without stretching. Fusion paints that frame by stretching a
// small picture over the whole box, and the raster engine samples every
// stretched pixel through its general transform path, the costliest paint
// of the main window at start-up. The picture's edges and middle repeat one
// line, so stretching them repeats one line of samples: the same stretch,
// done once on a small frame with the painter's hints, gives those lines,
// and laying them side by side gives the frame Fusion paints for a fraction
// of the work. Whatever is not exactly that case (another style, another
// picture, a scaled or rotated painter, high-DPI pixmaps, a box no larger
// than the picture) is painted by the style itself.

#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>

#include <array>
#include <optional>

namespace quillvane::app {

class FrameStyle : public QProxyStyle
{
  public:
    // Takes ownership of `base`, as QProxyStyle does.
    explicit FrameStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

    // Whether frames can be tiled here rather than left to the style, and
    // how many have been (for tests).
    bool tilesFrames() const;
    int tiledFrames() const { return m_tiledFrames; }

  private:
    // A small frame as the style stretches it, whose corners are drawn as
    // they are and whose edges and middle are laid as tiles.
    struct Tiles {
        bool usable = false;
        QPixmap frame;
        QPixmap top, bottom, left, right, middle;
    };
    bool drawFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    const QPixmap& picture() const;
    const Tiles& tilesFor(QPainter::RenderHints hints) const;

    mutable std::optional<QPixmap> m_picture; // null: not Fusion's known picture
    // By the two hints that change how the stretch samples.
    mutable std::array<std::optional<Tiles>, 4> m_tiles;
    mutable int m_tiledFrames = 0;
};

} // namespace quillvane::app
