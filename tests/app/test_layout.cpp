// SPDX-License-Identifier: MIT
#include "app/mainlayout.h"
#include "appfixture.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>

#include "quillvane.h"

namespace {
// Pairs an expected rectangle with the name of its control, so that a failed comparison in a loop
// says which control is misplaced.
struct Bounds {
    const char* name;
    QRect rect;
};
} // namespace

// Pins the layout for default metrics, a client area of 860 by 600. The numbers form chains with
// gaps of 6: downwards 6 + 399 + 6 = 411 for the info panes, 411 + 145 + 6 = 562 for the bottom
// row, and 562 + 32 + 6 = 600.
TEST(MainLayout, InitialSize)
{
    const MainWindowGeometry g = computeMainWindowGeometry(MainWindowMetrics{});
    // Controls inside a group box are measured from the client area of that group, not from the
    // window. LBFiles at (6, 6) therefore lies inside GBFiles, which happens to have the same
    // position in the window.
    const Bounds cases[] = {
        {"GBFiles", QRect(6, 6, 119, 399)},          {"LBFiles", QRect(6, 6, 103, 367)},
        {"GBFileInfo", QRect(6, 411, 636, 145)},     {"MemoSectors", QRect(212, 27, 414, 91)},
        {"GBMap", QRect(131, 6, 723, 399)},          {"BevelMap", QRect(6, 6, 707, 367)},
        {"ImgLegend", QRect(8, 8, 705, 32)},         {"SBoxMap", QRect(8, 40, 705, 332)},
        {"GBSectorInfo", QRect(648, 411, 206, 145)}, {"BtOk", QRect(795, 562, 59, 25)},
        {"ImgLegendText", QRect(6, 562, 783, 32)},
    };
    // Must stay in the same order as the cases above: the two arrays are matched by index, and the
    // name in a failure message comes from the other array.
    const QRect got[] = {g.GBFiles,      g.LBFiles,  g.GBFileInfo,   g.MemoSectors,
                         g.GBMap,        g.BevelMap, g.ImgLegend,    g.SBoxMap,
                         g.GBSectorInfo, g.BtOk,     g.ImgLegendText};
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(got[i], cases[i].rect) << cases[i].name;
    // Rows in the panes are 21 apart with the default metrics: 6, 27, 48, 69, and 90 for the file
    // line of the sector pane.
    EXPECT_EQ(g.Label2, QPoint(6, 27));
    EXPECT_EQ(g.Label6, QPoint(6, 48));
    EXPECT_EQ(g.Label7, QPoint(212, 6));
    EXPECT_EQ(g.LbFileName, QPoint(104, 6));
    EXPECT_EQ(g.LbFileSize, QPoint(104, 27));
    EXPECT_EQ(g.LbFileSizeWidth, 102);
    EXPECT_EQ(g.Label9, QPoint(6, 69));
    EXPECT_EQ(g.LbSecNum, QPoint(66, 27));
    EXPECT_EQ(g.LbSize, QPoint(66, 48));
    EXPECT_EQ(g.LbFile, QPoint(6, 90));
}

// Only the client size differs from the defaults, 140 wider and 100 taller, so each changed number
// shows who takes the extra room. GBMap grows both ways, GBFiles only in height (399 to 499),
// GBFileInfo only in width (636 to 776), while GBSectorInfo and BtOk keep their size and move.
TEST(MainLayout, GrownTo1000By700)
{
    MainWindowMetrics m;
    m.client = QSize(1000, 700);
    const MainWindowGeometry g = computeMainWindowGeometry(m);
    EXPECT_EQ(g.ImgLegendText, QRect(6, 662, 923, 32));
    EXPECT_EQ(g.BtOk, QRect(935, 662, 59, 25));
    EXPECT_EQ(g.GBSectorInfo, QRect(788, 511, 206, 145));
    EXPECT_EQ(g.GBFileInfo, QRect(6, 511, 776, 145));
    EXPECT_EQ(g.GBFiles, QRect(6, 6, 119, 499));
    EXPECT_EQ(g.GBMap, QRect(131, 6, 863, 499));
    EXPECT_EQ(g.SBoxMap, QRect(8, 40, 845, 432));
    // The memo takes all the extra width of its pane, 414 + 140 = 554, and keeps its height of 91.
    EXPECT_EQ(g.MemoSectors, QRect(212, 27, 554, 91));
}

TEST(MainLayout, ValuesStandOnTheirCaptionsLines)
{
    // 15 fits the usual row distance of 21 and 22 does not, so the second pass covers rows that
    // have to move apart. A caption and its value must then move together.
    for (int lineHeight : {15, 22}) {
        MainWindowMetrics m;
        m.labelHeight = lineHeight;
        const MainWindowGeometry g = computeMainWindowGeometry(m);
        EXPECT_EQ(g.LbTrkNum.y(), g.Label8.y());
        EXPECT_EQ(g.LbSecNum.y(), g.Label11.y());
        EXPECT_EQ(g.LbSize.y(), g.Label10.y());
    }
}

// Feeds in metrics larger than the defaults, without any real font or style, and checks relations
// between the results rather than exact positions.
TEST(MainLayout, LargerFontsAndStylesGetRoom)
{
    MainWindowMetrics m;
    m.labelHeight = m.label7Height = 22;
    m.fileCaptionWidth = 90;
    m.sectorCaptionWidth = 70;
    m.groupInsets = QMargins(3, 27, 3, 3);
    const MainWindowGeometry g = computeMainWindowGeometry(m);
    // The sector pane holds its four rows and the file line below them.
    const QSize sector = groupClientSize(g.GBSectorInfo, m.groupInsets);
    EXPECT_LE(g.LbFile.y() + m.labelHeight, sector.height());
    // Left margin, caption width and gap: 6 + 70 + 6 = 82. The default column at 66 would run into
    // a caption this wide, so the values have to move right.
    EXPECT_GE(g.LbTrkNum.x(), 6 + 70 + 6);
    EXPECT_GE(g.LbFileName.x(), 6 + 90 + 6);
    EXPECT_EQ(g.GBFileInfo.top(), g.GBSectorInfo.top());
    // QRect::bottom() is the last row inside the rectangle, y + height - 1, hence the + 1 before
    // the gap of 6. The file list has to give up height when the info panes grow, or the two would
    // overlap.
    EXPECT_EQ(g.GBFiles.bottom() + 1 + 6, g.GBFileInfo.top());

    // The style's insets count only where they need more than the default.
    EXPECT_EQ(groupInsetsFor(1, 16), DefaultGroupInsets);
    // Each side gets one pixel more than the style asks for: 2 becomes 3 and 26 becomes 27.
    EXPECT_EQ(groupInsetsFor(2, 26), QMargins(3, 27, 3, 3));
}

using MainWindowTest = AppTest;

// Checks the same layout on a live window, with the expected geometry written as formulas of the
// window size. For 860 by 600, H - 201 gives 399 and W - 137 gives 723, as in InitialSize.
TEST_F(MainWindowTest, ControlsFollowTheWindow)
{
    TfmDiskMap& w = makeWindow();
    EXPECT_EQ(w.size(), QSize(860, 600));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillvane"));
    // The button is as wide as its text needs, and the legend text beside it gets what is left, so
    // both formulas below use the measured width. The last check of this test ties it to 59.
    const int bt = control<QPushButton>(w, "BtOk")->width();
    // Going back to the first size shows that shrinking undoes growing and that nothing builds up
    // from one layout to the next.
    for (QSize size : {QSize(860, 600), QSize(1000, 700), QSize(860, 600)}) {
        SCOPED_TRACE(size.width());
        w.resize(size);
        QCoreApplication::processEvents();
        const int W = size.width(), H = size.height();
        EXPECT_EQ(child("GBFiles")->geometry(), QRect(6, 6, 119, H - 201));
        EXPECT_EQ(child("GBMap")->geometry(), QRect(131, 6, W - 137, H - 201));
        EXPECT_EQ(child("GBSectorInfo")->geometry(), QRect(W - 212, H - 189, 206, 145));
        EXPECT_EQ(child("GBFileInfo")->geometry(), QRect(6, H - 189, W - 224, 145));
        EXPECT_EQ(child("BtOk")->geometry(), QRect(W - 6 - bt, H - 38, bt, 25));
        EXPECT_EQ(child("ImgLegendText")->geometry(), QRect(6, H - 38, W - 18 - bt, 32));
        // Inside the group boxes, positions are relative to their client area.
        EXPECT_EQ(child("LBFiles")->geometry(),
                  QRect(6 + GroupClientLeft, 6 + GroupClientTop, 103, H - 201 - 20 - 12));
        EXPECT_EQ(child("SBoxMap")->geometry().topLeft(),
                  QPoint(8 + GroupClientLeft, 40 + GroupClientTop));
    }
    EXPECT_EQ(bt, 59); // "About" in the default font fits the specified width
}

// Pins object names, parents, classes, captions and settings. The other tests find controls by
// these object names, so renaming one here means renaming it there too.
TEST_F(MainWindowTest, ControlTreeAndSettings)
{
    TfmDiskMap& w = makeWindow();
    struct Named {
        const char* name;
        const char* parent;
        const char* className;
    };
    // The parent is the direct one. ImgOffset and ImgMap sit in the content widget that SBoxMap
    // scrolls, so their parent is SBoxMapContent and not the scroll area itself.
    const Named tree[] = {
        {"GBFiles", "fmDiskMap", "QGroupBox"},
        {"LBFiles", "GBFiles", "QListWidget"},
        {"GBFileInfo", "fmDiskMap", "FileInfoPane"}, // a QGroupBox, as below
        {"Label1", "GBFileInfo", "QLabel"},
        {"Label2", "GBFileInfo", "QLabel"},
        {"Label6", "GBFileInfo", "QLabel"},
        {"Label7", "GBFileInfo", "QLabel"},
        {"LbFileName", "GBFileInfo", "QLabel"},
        {"LbFileSize", "GBFileInfo", "QLabel"},
        {"LbSectors", "GBFileInfo", "QLabel"},
        {"MemoSectors", "GBFileInfo", "QPlainTextEdit"},
        {"GBMap", "fmDiskMap", "MapPane"},
        {"BevelMap", "GBMap", "QFrame"},
        {"ImgLegend", "GBMap", "PictureImage"},
        {"SBoxMap", "GBMap", "QScrollArea"},
        {"ImgOffset", "SBoxMapContent", "OffsetImage"},
        {"ImgMap", "SBoxMapContent", "MapImage"},
        {"GBSectorInfo", "fmDiskMap", "SectorInfoPane"},
        {"Label8", "GBSectorInfo", "QLabel"},
        {"Label11", "GBSectorInfo", "QLabel"},
        {"Label10", "GBSectorInfo", "QLabel"},
        {"Label9", "GBSectorInfo", "QLabel"},
        {"LbTrkNum", "GBSectorInfo", "QLabel"},
        {"LbSecNum", "GBSectorInfo", "QLabel"},
        {"LbSize", "GBSectorInfo", "QLabel"},
        {"LbFile", "GBSectorInfo", "QLabel"},
        {"BtOk", "fmDiskMap", "QPushButton"},
        {"ImgLegendText", "fmDiskMap", "PictureImage"},
    };
    for (const Named& n : tree) {
        QWidget* c = child(n.name);
        // Has to be an ASSERT: the next line goes through the pointer.
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->parentWidget()->objectName(), QLatin1String(n.parent)) << n.name;
        // The program's own classes live in its namespace; the name is the last part.
        EXPECT_EQ(
            QString::fromLatin1(c->metaObject()->className()).section(QStringLiteral("::"), -1),
            QLatin1String(n.className))
            << n.name;
    }
    const std::pair<const char*, const char*> captions[] = {
        {"Label1", "Filename:"},     {"Label2", "Size:"},  {"Label6", "Sectors:"},
        {"Label7", "Used sectors:"}, {"Label8", "Track:"}, {"Label11", "Sector:"},
        {"Label10", "Size:"},        {"Label9", "File:"},
    };
    for (const auto& [name, text] : captions)
        EXPECT_EQ(child<QLabel>(name)->text(), QLatin1String(text)) << name;
    EXPECT_EQ(control<QGroupBox>(w, "GBFiles")->title(), QStringLiteral("Files:"));
    EXPECT_EQ(control<QGroupBox>(w, "GBFileInfo")->title(), QStringLiteral("File Information:"));
    EXPECT_EQ(control<QGroupBox>(w, "GBMap")->title(), QStringLiteral("Disk Image Map:"));
    EXPECT_EQ(control<QGroupBox>(w, "GBSectorInfo")->title(),
              QStringLiteral("Sector Information:"));
    EXPECT_EQ(control<QPushButton>(w, "BtOk")->text(), QStringLiteral("About"));

    // Tab order: the group boxes, then the button.
    EXPECT_EQ(w.nextInFocusChain()->window(), &w);
    // Direct children are listed in the order they were added to the window, which is also the
    // order Qt gives the focus chain unless it is told otherwise. Creating the groups in another
    // order would change both.
    QList<QWidget*> order;
    for (QWidget* c : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        order << c;
    EXPECT_EQ(order.indexOf(control<QGroupBox>(w, "GBFiles")), 0);
    EXPECT_LT(order.indexOf(control<QGroupBox>(w, "GBFileInfo")),
              order.indexOf(control<QGroupBox>(w, "GBMap")));
    EXPECT_LT(order.indexOf(control<QGroupBox>(w, "GBMap")),
              order.indexOf(control<QGroupBox>(w, "GBSectorInfo")));
    EXPECT_LT(order.indexOf(control<QGroupBox>(w, "GBSectorInfo")),
              order.indexOf(control<QPushButton>(w, "BtOk")));

    EXPECT_EQ(control<QListWidget>(w, "LBFiles")->selectionMode(),
              QAbstractItemView::SingleSelection);
    // Stops the test if the count is wrong, since item(0) is used without a check below.
    ASSERT_EQ(control<QListWidget>(w, "LBFiles")->count(),
              1); // one empty entry until the first file list
    EXPECT_TRUE(control<QListWidget>(w, "LBFiles")->item(0)->text().isEmpty());
    EXPECT_EQ(control<QListWidget>(w, "LBFiles")
                  ->visualItemRect(control<QListWidget>(w, "LBFiles")->item(0))
                  .height(),
              14);
    // pixelSize() is -1 for a font set in points, so this also shows that the size is given in
    // pixels and does not depend on the screen resolution.
    EXPECT_EQ(control<QListWidget>(w, "LBFiles")->font().pixelSize(), 11);
    EXPECT_EQ(control<QPlainTextEdit>(w, "MemoSectors")->font().pixelSize(), 11);
    EXPECT_EQ(control<QPlainTextEdit>(w, "MemoSectors")->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(control<QPlainTextEdit>(w, "MemoSectors")->horizontalScrollBarPolicy(),
              Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(control<QPlainTextEdit>(w, "MemoSectors")->isReadOnly());
    EXPECT_EQ(control<QScrollArea>(w, "SBoxMap")->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(control<QScrollArea>(w, "SBoxMap")->horizontalScrollBarPolicy(),
              Qt::ScrollBarAlwaysOff);
    // One step is one row of the map, as cells are 16 pixels high.
    EXPECT_EQ(control<QScrollArea>(w, "SBoxMap")->verticalScrollBar()->singleStep(), 16);
    EXPECT_TRUE(w.acceptDrops());
}

// Follows the window from its start to the first opened image. In Qt a child counts as disabled
// when its parent is, so the inner controls are covered whether they are switched off themselves
// or through their group.
TEST_F(MainWindowTest, PanesDisabledUntilAnImageIsShown)
{
    TfmDiskMap& w = makeWindow();
    for (const char* name : {"GBFiles", "GBFileInfo", "GBMap", "GBSectorInfo", "LBFiles",
                             "MemoSectors", "SBoxMap", "ImgMap"})
        EXPECT_FALSE(child(name)->isEnabled()) << name;
    // The button and the legend text are children of the window itself, outside the group boxes,
    // so they stay usable without an image.
    EXPECT_TRUE(control<QPushButton>(w, "BtOk")->isEnabled());
    EXPECT_TRUE(control<PictureImage>(w, "ImgLegendText")->isEnabled());
    for (const char* name :
         {"LbFileName", "LbFileSize", "LbSectors", "LbTrkNum", "LbSecNum", "LbSize", "LbFile"})
        EXPECT_TRUE(child<QLabel>(name)->text().isEmpty()) << name;

    // Clicking the disabled map does nothing.
    QTest::mouseClick(control<MapImage>(w, "ImgMap"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w.selection().empty());
    EXPECT_TRUE(control<QLabel>(w, "LbTrkNum")->text().isEmpty());

    // No entry is added to this image: opening it is enough to enable the panes, even without a
    // file to list.
    w.OpenImage(ImageBuilder(22).write(dir, "a.trd"));
    for (const char* name : {"GBFiles", "GBFileInfo", "GBMap", "GBSectorInfo", "LBFiles", "ImgMap"})
        EXPECT_TRUE(child(name)->isEnabled()) << name;
}

// Builds real windows with a large font under two styles and looks for overlapping or cut
// controls. Exact positions are not compared, because they depend on the font and the style.
TEST_F(MainWindowTest, LargeFontsAndOtherStylesFitTheirGroups)
{
    const QFont before = QApplication::font();
    QFont large = before;
    large.setPointSize(14);
    // Set before the window is made, so that its controls start out with the large font. The
    // setting holds for the whole application, which is why the old font is put back at the end.
    QApplication::setFont(large);
    for (const char* styleName : {"Fusion", "Windows"}) {
        SCOPED_TRACE(styleName);
        std::unique_ptr<QStyle> style(QStyleFactory::create(QLatin1String(styleName)));
        ASSERT_NE(style, nullptr);
        TfmDiskMap& w = makeWindow();
        // A style set on a widget does not pass to its children, so every widget gets it.
        // setStyle() does not take ownership either: the style has to outlive the window.
        for (QWidget* c : w.findChildren<QWidget*>())
            c->setStyle(style.get());
        // Resizing to the size a window already has does nothing, so the width goes to 861 and
        // back to force a new layout.
        w.resize(861, 600); // lay out again with the new style
        w.resize(860, 600);
        QCoreApplication::processEvents();
        for (QGroupBox* gb : w.findChildren<QGroupBox*>()) {
            SCOPED_TRACE(gb->objectName().toStdString());
            // The option a group box would fill in for itself is not open to callers, so it is put
            // together here. The style needs the text and the label subcontrol to work out where
            // the title lies.
            QStyleOptionGroupBox option;
            option.initFrom(gb);
            option.text = gb->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect title = gb->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                            QStyle::SC_GroupBoxLabel, gb);
            // Only direct children share the coordinates of the group box, in which the title
            // rectangle is given too. Deeper ones, such as the map inside the scroll area, may
            // rightly be larger than the group.
            for (QWidget* c : gb->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (c->width() == 0)
                    continue; // an empty value label
                SCOPED_TRACE(c->objectName().toStdString());
                EXPECT_FALSE(c->geometry().intersects(title)) << "overlaps the title";
                EXPECT_TRUE(gb->rect().contains(c->geometry())) << "cut by its group";
                // Being inside the group is not enough for a label: one narrower than its size
                // hint would still cut its own text.
                if (auto* label = qobject_cast<QLabel*>(c))
                    EXPECT_GE(label->width(), label->sizeHint().width()) << "text cut";
            }
        }
        // Values stand right of their captions.
        EXPECT_GT(control<QLabel>(w, "LbTrkNum")->x(),
                  control<QLabel>(w, "Label11")->geometry().right());
        EXPECT_GT(control<QLabel>(w, "LbFileName")->x(),
                  control<QLabel>(w, "Label1")->geometry().right());
        // Destroys the window while its style still exists; the style goes at the end of this
        // pass.
        window.reset();
    }
    QApplication::setFont(before);
}
