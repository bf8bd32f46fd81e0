// SPDX-License-Identifier: MIT
#include "app/mainlayout.h"

#include <algorithm>

namespace quillvane::app {

QSize groupClientSize(const QRect& outer, const QMargins& insets)
{
    return QSize(outer.width() - insets.left() - insets.right(),
                 outer.height() - insets.top() - insets.bottom());
}

QMargins groupInsetsFor(int frameWidth, int titleBottom)
{
    // Children start one pixel below the title and clear of the frame line.
    const int frame = frameWidth + 1;
    return QMargins(std::max(frame, GroupClientLeft), std::max(titleBottom + 1, GroupClientTop),
                    std::max(frame, GroupClientRight), std::max(frame, GroupClientBottom));
}

namespace {
QRect fromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top); // right and bottom exclusive
}
} // namespace

MainWindowGeometry computeMainWindowGeometry(const MainWindowMetrics& m)
{
    MainWindowGeometry g;
    const int W = m.client.width();
    const int H = m.client.height();

    // Bottom band: the legend and the About button follow the bottom edge.
    const int legendBottom = H - 6;
    const int legendTop = legendBottom - 32;
    // The panes end 6 above the legend and keep their height of 145, unless
    // the font needs more for the four rows of the sector pane.
    const QMargins& in = m.groupInsets;
    const int rows = 6 + 4 * (m.labelHeight + 6) + m.labelHeight + 6;
    const int paneHeight = std::max(PaneHeight, in.top() + rows + in.bottom());
    const int panesBottom = legendTop - 6;
    const int panesTop = panesBottom - paneHeight;

    // The sector pane is 206 wide, or as wide as its captions and the widest
    // value (a four-digit track number) need.
    const int valueLeft = std::max(66, 6 + m.sectorCaptionWidth + 6);
    const int sectorWidth = std::max(206, in.left() + valueLeft + 4 * m.labelHeight + in.right());
    g.GBSectorInfo = fromEdges(W - 6 - sectorWidth, panesTop, W - 6, panesBottom);
    g.BtOk = QRect(W - 6 - m.aboutButton.width(), g.GBSectorInfo.bottom() + 1 + 6,
                   m.aboutButton.width(), m.aboutButton.height());
    g.ImgLegendText = fromEdges(6, legendTop, g.BtOk.left() - 6, legendBottom);
    g.GBFileInfo = fromEdges(6, panesTop, g.GBSectorInfo.left() - 6, panesBottom);

    // Top band: the list keeps its width, the map takes the rest.
    g.GBFiles = fromEdges(6, 6, 6 + 119, panesTop - 6);
    g.GBMap = fromEdges(g.GBFiles.right() + 1 + 6, 6, W - 6, panesTop - 6);

    const QSize files = groupClientSize(g.GBFiles, in);
    g.LBFiles = fromEdges(6, 6, files.width() - 6, files.height() - 6);

    const QSize map = groupClientSize(g.GBMap, in);
    g.BevelMap = fromEdges(6, 6, map.width() - 6, map.height() - 6);
    const int bevelRight = g.BevelMap.right() + 1;
    const int bevelBottom = g.BevelMap.bottom() + 1;
    g.ImgLegend = fromEdges(g.BevelMap.left() + 2, g.BevelMap.top() + 2, bevelRight,
                            g.BevelMap.top() + 2 + 32);
    g.SBoxMap =
        fromEdges(g.BevelMap.left() + 2, g.ImgLegend.bottom() + 1, bevelRight, bevelBottom - 1);

    // File pane.
    const QSize info = groupClientSize(g.GBFileInfo, in);
    g.Label1 = QPoint(6, 6);
    g.Label2 = QPoint(6, g.Label1.y() + m.labelHeight + 6);
    g.Label6 = QPoint(6, g.Label2.y() + m.labelHeight + 6);
    g.Label7 = QPoint(212, g.Label1.y());
    g.MemoSectors =
        fromEdges(212, g.Label7.y() + m.label7Height + 6, info.width() - 6, info.height() - 7);
    g.LbFileName = QPoint(std::max(104, 6 + m.fileCaptionWidth + 6), g.Label1.y());
    g.LbFileSize = QPoint(g.LbFileName.x(), g.Label2.y());
    g.LbSectors = QPoint(g.LbFileName.x(), g.Label6.y());
    g.LbFileSizeWidth = g.MemoSectors.left() - 6 - g.LbFileName.x();

    // Sector pane: captions stacked on the left, values stacked beside them.
    g.Label8 = QPoint(6, 6);
    g.Label11 = QPoint(6, g.Label8.y() + m.labelHeight + 6);
    g.Label10 = QPoint(6, g.Label11.y() + m.labelHeight + 6);
    g.Label9 = QPoint(6, g.Label10.y() + m.labelHeight + 6);
    // Each value on its caption's line, whether or not the one above has text.
    g.LbTrkNum = QPoint(valueLeft, g.Label8.y());
    g.LbSecNum = QPoint(valueLeft, g.Label11.y());
    g.LbSize = QPoint(valueLeft, g.Label10.y());
    g.LbFile = QPoint(6, g.Label9.y() + m.labelHeight + 6);
    return g;
}

} // namespace quillvane::app
