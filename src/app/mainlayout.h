// SPDX-License-Identifier: MIT
#pragma once
// Where every control of the main window goes for a given client size. The
// rules follow the window's edges (see the comments in mainlayout.cpp); the
// widget code only applies the rectangles, so the rules are tested here
// without a window.

#include <QMargins>
#include <QRect>
#include <QSize>

namespace quillvane::app {

// The group boxes' frames at the default font: children are placed relative
// to the client area inside them, which starts this far from the box's own
// top left corner. A style or font that needs more room for the frame and
// the title gets more (MainWindowMetrics::groupInsets), never less.
constexpr int GroupClientLeft = 2;
constexpr int GroupClientTop = 18;
constexpr int GroupClientRight = 2;
constexpr int GroupClientBottom = 2;
constexpr QMargins DefaultGroupInsets{GroupClientLeft, GroupClientTop, GroupClientRight,
                                      GroupClientBottom};

// The height of the two panes at the default font; a larger font makes them
// as tall as their four rows of labels need.
constexpr int PaneHeight = 145;

struct MainWindowMetrics {
    QSize client{860, 600};
    QSize aboutButton{59, 25}; // BtOk sizes itself to its caption
    // Heights of one line of label text (the captions on the left, and
    // Label7 above the memo); a value label takes a line whether or not it
    // has text, so every value stays beside its caption.
    int labelHeight = 15;
    int label7Height = 15;
    // The widest caption of each pane: values start right of it.
    int fileCaptionWidth = 51;   // "Filename:"
    int sectorCaptionWidth = 36; // "Sector:"
    // Where the group boxes' client areas start, from the style and font.
    QMargins groupInsets = DefaultGroupInsets;
};

struct MainWindowGeometry {
    // Relative to the window's client area:
    QRect GBFiles, GBMap, GBFileInfo, GBSectorInfo, BtOk, ImgLegendText;
    // Relative to their group box's client area:
    QRect LBFiles, BevelMap, ImgLegend, SBoxMap;
    QRect MemoSectors;
    QPoint Label1, Label2, Label6, Label7, LbFileName, LbFileSize, LbSectors;
    int LbFileSizeWidth = 0; // both horizontal edges have a rule
    QPoint Label8, Label11, Label10, Label9, LbTrkNum, LbSecNum, LbSize, LbFile;
};

MainWindowGeometry computeMainWindowGeometry(const MainWindowMetrics& m);

// The client size of a group box of the given outer size.
QSize groupClientSize(const QRect& outer, const QMargins& insets = DefaultGroupInsets);

// The insets to use for a style whose frame is `frameWidth` wide and whose
// title ends `titleBottom` pixels below the box's top edge: the default ones,
// or more where the frame or the title (a larger font, another style) needs
// it, so that no child covers the title.
QMargins groupInsetsFor(int frameWidth, int titleBottom);

} // namespace quillvane::app
