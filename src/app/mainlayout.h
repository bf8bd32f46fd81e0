#pragma once
// Where every control of the main window goes for a given client size. The
// rules follow the window's edges (see the comments in mainlayout.cpp); the
// widget code only applies the rectangles, so the rules are tested here
// without a window.

#include <QRect>
#include <QSize>

// The group boxes' frames: children are placed relative to the client area
// inside them, which starts this far from the box's own top left corner.
constexpr int GroupClientLeft = 2;
constexpr int GroupClientTop = 18;
constexpr int GroupClientRight = 2;
constexpr int GroupClientBottom = 2;

struct MainWindowMetrics {
    QSize client{860, 600};
    QSize aboutButton{59, 25}; // BtOk sizes itself to its caption
    // Heights of the labels on the left and of the value labels (0 for an
    // empty value label), and the widths the texts need.
    int labelHeight = 15;
    int label7Height = 15;
    int trkHeight = 15; // LbTrkNum
    int secHeight = 15; // LbSecNum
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
QSize groupClientSize(const QRect& outer);
