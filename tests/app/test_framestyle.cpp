// SPDX-License-Identifier: MIT
// Group-box frames laid out as tiles must be the pixels Fusion stretches:
// each case paints the same box with Fusion itself and through the
// application's style, and compares the images.
#include "app/framestyle.h"

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>

#include "quillvane.h"

namespace {

QImage painted(QStyle* style, const QRect& rect, const QColor& background,
               const std::function<void(QPainter&)>& setUp, const QWidget* widget = nullptr,
               QImage::Format format = QImage::Format_RGB32)
{
    QImage img(rect.right() + 20, rect.bottom() + 20, format);
    img.fill(background);
    QPainter p(&img);
    setUp(p);
    QStyleOptionFrame option;
    if (widget)
        option.initFrom(widget);
    option.rect = rect;
    style->drawPrimitive(QStyle::PE_FrameGroupBox, &option, &p, widget);
    return img;
}

} // namespace

TEST(FrameStyle, TilesGiveFusionsPixels)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    FrameStyle ours(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(ours.tilesFrames());
    struct Case {
        const char* what;
        QRect rect;
        QColor background;
        std::function<void(QPainter&)> setUp;
        bool tiled; // laid as tiles, or left to Fusion
    };
    const auto plain = [](QPainter&) {};
    const auto smooth = [](QPainter& p) { p.setRenderHint(QPainter::SmoothPixmapTransform); };
    // The picture is 98 x 38: a frame tiles from 99 wide (and tall enough
    // below the title's line).
    const Case cases[] = {
        {"the files' box", QRect(6, 6, 280, 400), QColor(0xEC, 0xEC, 0xEC), plain, true},
        {"odd sides", QRect(3, 5, 131, 77), QColor(0xEF, 0xEF, 0xEF), plain, true},
        {"the narrowest that tiles", QRect(0, 0, 99, 120), QColor(0xFF, 0xFF, 0xFF), plain, true},
        {"on white", QRect(2, 2, 160, 150), QColor(0xFF, 0xFF, 0xFF), plain, true},
        {"on black", QRect(2, 2, 160, 150), QColor(0, 0, 0), plain, true},
        {"on a colour", QRect(2, 2, 161, 151), QColor(0x12, 0x80, 0xC4), smooth, true},
        {"translated", QRect(0, 0, 190, 160), QColor(0xEC, 0xEC, 0xEC),
         [](QPainter& p) { p.translate(7, 9); }, true},
        // Smooth stretching samples between pixels, as group boxes paint.
        {"smooth", QRect(6, 6, 119, 398), QColor(0xEF, 0xEF, 0xEF), smooth, true},
        {"smooth, odd sides", QRect(1, 2, 333, 141), QColor(0xEF, 0xEF, 0xEF), smooth, true},
        {"smooth, the narrowest", QRect(0, 0, 99, 121), QColor(0xEF, 0xEF, 0xEF), smooth, true},
        {"antialiased", QRect(3, 3, 150, 99), QColor(0xEF, 0xEF, 0xEF),
         [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }, true},
        {"with every render hint", QRect(4, 4, 120, 90), QColor(0xEC, 0xEC, 0xEC),
         [](QPainter& p) {
             p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                              QPainter::TextAntialiasing);
         },
         true},
        {"clipped", QRect(0, 0, 220, 190), QColor(0xEC, 0xEC, 0xEC),
         [](QPainter& p) { p.setClipRect(QRect(10, 30, 50, 200)); }, true},
        // What the tiles do not take is left to Fusion: equal by construction.
        {"scaled", QRect(0, 0, 180, 160), QColor(0xEC, 0xEC, 0xEC),
         [](QPainter& p) { p.scale(1.5, 1.5); }, false},
        {"half transparent", QRect(0, 0, 180, 160), QColor(0xEC, 0xEC, 0xEC),
         [](QPainter& p) { p.setOpacity(0.5); }, false},
        {"too small to tile", QRect(0, 0, 12, 20), QColor(0xEC, 0xEC, 0xEC), plain, false},
        {"as wide as the picture", QRect(0, 0, 98, 120), QColor(0xEC, 0xEC, 0xEC), smooth, false},
        {"narrower than the picture", QRect(0, 0, 60, 90), QColor(0xEC, 0xEC, 0xEC), smooth, false},
    };
    // The window's backing store, where frames are tiled, and what a grab
    // or a printout may paint on, where they are left to Fusion.
    const struct {
        QImage::Format format;
        bool tiles;
    } formats[] = {{QImage::Format_RGB32, true},
                   {QImage::Format_ARGB32_Premultiplied, true},
                   {QImage::Format_ARGB32, false},
                   {QImage::Format_RGB888, false}};
    for (const auto& f : formats) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on format " + std::to_string(int(f.format)));
            const int before = ours.tiledFrames();
            EXPECT_EQ(painted(&ours, c.rect, c.background, c.setUp, nullptr, f.format),
                      painted(fusion.get(), c.rect, c.background, c.setUp, nullptr, f.format));
            EXPECT_EQ(ours.tiledFrames() - before, c.tiled && f.tiles ? 1 : 0);
        }
    }
}

TEST(FrameStyle, FrameStandsWhereFusionPutsItForEveryKindOfBox)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    FrameStyle ours(QStyleFactory::create(QStringLiteral("Fusion")));
    struct Case {
        const char* what;
        QString title;
        bool checkable;
    };
    const Case cases[] = {
        {"titled", QStringLiteral("Files:"), false},
        {"untitled", QString(), false},
        {"checkable, untitled", QString(), true},
        {"checkable, titled", QStringLiteral("Sector Information:"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QGroupBox box(c.title);
        box.setCheckable(c.checkable);
        box.resize(200, 120);
        const auto plain = [](QPainter&) {};
        const int before = ours.tiledFrames();
        EXPECT_EQ(painted(&ours, box.rect(), QColor(0xEC, 0xEC, 0xEC), plain, &box),
                  painted(fusion.get(), box.rect(), QColor(0xEC, 0xEC, 0xEC), plain, &box));
        EXPECT_EQ(ours.tiledFrames() - before, 1);
        // And the whole box as it paints itself, title and all.
        box.setStyle(fusion.get());
        const QImage theirs = box.grab().toImage();
        box.setStyle(&ours);
        EXPECT_EQ(box.grab().toImage(), theirs);
        box.setStyle(nullptr);
    }
}

TEST(FrameStyle, OtherStylesPaintTheirOwnFrames)
{
    FrameStyle windows(QStyleFactory::create(QStringLiteral("Windows")));
    EXPECT_FALSE(windows.tilesFrames());
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Windows")));
    const auto none = [](QPainter&) {};
    EXPECT_EQ(painted(&windows, QRect(2, 2, 80, 60), QColor(0xEC, 0xEC, 0xEC), none),
              painted(plain.get(), QRect(2, 2, 80, 60), QColor(0xEC, 0xEC, 0xEC), none));
}
