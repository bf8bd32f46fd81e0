// SPDX-License-Identifier: MIT
#include "app/framestyle.h"

#include "content/pngreader.h"

#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPaintEngine>
#include <QStyleOption>
#include <QtGlobal>
#include <qdrawutil.h>

#include <algorithm>
#include <utility>

namespace quillvane::app {

namespace {

// Fusion's group-box picture, the width of its border, and the gap it
// leaves above the frame.
const char* const FramePicture = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr int Margin = 6;
constexpr int TopGap = 3;
// The small frame the tiles are cut from: longer edges than the picture's,
// as every box this takes has, by a few pixels of either parity.
constexpr int Longer = 7;
// Rows painted at a time. The raster engine hands a fill of 96 spans or
// more to the thread pool in slices, and for the few pixels of a frame,
// starting that thread and waking it costs more than the filling. The
// middle, which the box's children cut into pieces, goes 32 rows at a time,
// below that even where each row is cut in two; the sides, which nothing
// covers, 64.
constexpr int MiddleBand = 32;
constexpr int SideBand = 64;

// Whether every pixel of `area` repeats the first of its row (Horizontal)
// or of its column (Vertical): what stretching that way leaves unchanged.
bool uniformAlong(const QImage& img, const QRect& area, Qt::Orientation along)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        const auto* first = reinterpret_cast<const QRgb*>(img.constScanLine(area.top()));
        for (int x = area.left(); x <= area.right(); ++x)
            if (row[x] != (along == Qt::Horizontal ? row[area.left()] : first[x]))
                return false;
    }
    return true;
}

// The parts of a frame `size` large: its edges and its middle.
struct Parts {
    QRect top, bottom, left, right, middle;
};

Parts partsOf(const QSize& size)
{
    const int w = size.width(), h = size.height();
    const int innerW = w - 2 * Margin, innerH = h - 2 * Margin;
    return {QRect(Margin, 0, innerW, Margin), QRect(Margin, h - Margin, innerW, Margin),
            QRect(0, Margin, Margin, innerH), QRect(w - Margin, Margin, Margin, innerH),
            QRect(Margin, Margin, innerW, innerH)};
}

bool uniformParts(const QImage& img)
{
    const Parts p = partsOf(img.size());
    return uniformAlong(img, p.top, Qt::Horizontal) &&
           uniformAlong(img, p.bottom, Qt::Horizontal) && uniformAlong(img, p.left, Qt::Vertical) &&
           uniformAlong(img, p.right, Qt::Vertical) &&
           uniformAlong(img, p.middle, Qt::Horizontal) && uniformAlong(img, p.middle, Qt::Vertical);
}

int hintIndex(QPainter::RenderHints hints)
{
    return (hints.testFlag(QPainter::SmoothPixmapTransform) ? 1 : 0) |
           (hints.testFlag(QPainter::Antialiasing) ? 2 : 0);
}

} // namespace

FrameStyle::FrameStyle(QStyle* base) : QProxyStyle(base) {}

// The picture read by the program's own PNG reader: Qt's image reader
// would first load every image-format plugin installed, for one small PNG
// it reads itself.
const QPixmap& FrameStyle::picture() const
{
    if (m_picture)
        return *m_picture;
    m_picture = QPixmap();
    // Fusion itself (a style derived from it may paint its frames its own
    // way), from the Qt this program was built and tested with: another
    // Qt's Fusion may place or draw its frame otherwise.
    if (qstrcmp(baseStyle()->metaObject()->className(), "QFusionStyle") != 0 ||
        qstrcmp(qVersion(), QT_VERSION_STR) != 0)
        return *m_picture;
    QFile file(QString::fromLatin1(FramePicture));
    if (!file.open(QIODevice::ReadOnly))
        return *m_picture;
    const auto png = content::decodePng(file.readAll(), 256, content::PngAlpha::Kept);
    if (!png || png->picture.width <= 2 * Margin || png->picture.height <= 2 * Margin)
        return *m_picture;
    const content::Picture& p = png->picture;
    const QImage argb(reinterpret_cast<const uchar*>(p.pixels.data()), p.width, p.height,
                      p.width * 4, QImage::Format_ARGB32);
    if (!uniformParts(argb))
        return *m_picture;
    // The pixmap the style makes of the file: premultiplied, as any pixmap
    // with transparency is.
    *m_picture = QPixmap::fromImage(argb.copy());
    return *m_picture;
}

const FrameStyle::Tiles& FrameStyle::tilesFor(QPainter::RenderHints hints) const
{
    std::optional<Tiles>& cached = m_tiles[size_t(hintIndex(hints))];
    if (cached)
        return *cached;
    cached = Tiles();
    const QPixmap& pic = picture();
    if (pic.isNull())
        return *cached;
    // The stretch itself, on a transparent frame: each pixel is then the
    // sample the stretch takes, which a box's painting lays over what is
    // beneath it.
    QImage small(pic.width() + Longer, pic.height() + Longer + 1,
                 QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    {
        QPainter p(&small);
        p.setRenderHints(hints & (QPainter::SmoothPixmapTransform | QPainter::Antialiasing));
        qDrawBorderPixmap(&p, small.rect(), QMargins(Margin, Margin, Margin, Margin), pic);
    }
    if (!uniformParts(small))
        return *cached;
    const Parts parts = partsOf(small.size());
    cached->frame = QPixmap::fromImage(small);
    cached->top = cached->frame.copy(parts.top);
    cached->bottom = cached->frame.copy(parts.bottom);
    cached->left = cached->frame.copy(parts.left);
    cached->right = cached->frame.copy(parts.right);
    cached->middle = cached->frame.copy(parts.middle);
    cached->usable = true;
    return *cached;
}

bool FrameStyle::tilesFrames() const
{
    return tilesFor(QPainter::RenderHints()).usable;
}

void FrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const
{
    if (element == PE_FrameGroupBox && drawFrame(option, painter, widget))
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

namespace {

// Whether the painter draws with the raster engine into an image of the
// two formats a window's backing store has, where a stretch's samples are
// blended in eight bits a channel as the tiles are; other formats take
// the stretch through other precisions.
bool eightBitRaster(QPainter* painter)
{
    QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return false;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    const QImage::Format format = static_cast<const QImage*>(device)->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

// Tiles over `area` in bands (the tiles repeat one line, so where a band
// starts changes nothing).
void tile(QPainter* painter, const QRect& area, const QPixmap& tiles, int band)
{
    for (int top = area.top(); top <= area.bottom(); top += band)
        painter->drawTiledPixmap(
            QRect(area.left(), top, area.width(), std::min(band, area.bottom() + 1 - top)), tiles);
}

} // namespace

bool FrameStyle::drawFrame(const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const
{
    if (!option || !painter || !painter->isActive() || !eightBitRaster(painter))
        return false;
    const QTransform& toDevice = painter->deviceTransform();
    if (toDevice.type() > QTransform::TxTranslate || toDevice.dx() != qRound(toDevice.dx()) ||
        toDevice.dy() != qRound(toDevice.dy()) || painter->device()->devicePixelRatio() != 1 ||
        painter->opacity() != 1 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    const QPixmap& pic = picture();
    if (pic.isNull())
        return false;
    // Where Fusion puts the frame: below the title's line, or just below
    // the top for a box with neither title nor check box.
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    const int topMargin = box && !box->isCheckable() && box->title().isEmpty()
                              ? TopGap
                              : qMax(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                                     option->fontMetrics.height()) +
                                    TopGap;
    const QRect frame = option->rect.adjusted(0, topMargin, 0, 0);
    const int innerW = frame.width() - 2 * Margin, innerH = frame.height() - 2 * Margin;
    // A stretch by exactly one, or a shrink, samples otherwise.
    if (innerW <= pic.width() - 2 * Margin || innerH <= pic.height() - 2 * Margin)
        return false;
    const Tiles& t = tilesFor(painter->renderHints());
    if (!t.usable)
        return false;
    const int l = frame.left(), tp = frame.top();
    const int r = frame.right() - Margin + 1, b = frame.bottom() - Margin + 1;
    const int fw = t.frame.width(), fh = t.frame.height();
    painter->drawPixmap(QPoint(l, tp), t.frame, QRect(0, 0, Margin, Margin));
    painter->drawPixmap(QPoint(r, tp), t.frame, QRect(fw - Margin, 0, Margin, Margin));
    painter->drawPixmap(QPoint(l, b), t.frame, QRect(0, fh - Margin, Margin, Margin));
    painter->drawPixmap(QPoint(r, b), t.frame, QRect(fw - Margin, fh - Margin, Margin, Margin));
    tile(painter, QRect(l + Margin, tp, innerW, Margin), t.top, SideBand);
    tile(painter, QRect(l + Margin, b, innerW, Margin), t.bottom, SideBand);
    tile(painter, QRect(l, tp + Margin, Margin, innerH), t.left, SideBand);
    tile(painter, QRect(r, tp + Margin, Margin, innerH), t.right, SideBand);
    tile(painter, QRect(l + Margin, tp + Margin, innerW, innerH), t.middle, MiddleBand);
    ++m_tiledFrames;
    return true;
}

} // namespace quillvane::app
