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
    };
    const auto plain = [](QPainter&) {};
    const Case cases[] = {
        {"the files' box", QRect(6, 6, 280, 400), QColor(0xEC, 0xEC, 0xEC), plain},
        {"odd sides", QRect(3, 5, 131, 77), QColor(0xEF, 0xEF, 0xEF), plain},
        {"the smallest that tiles", QRect(0, 0, 13, 31), QColor(0xFF, 0xFF, 0xFF), plain},
        {"on black", QRect(2, 2, 60, 50), QColor(0, 0, 0), plain},
        {"on a colour", QRect(2, 2, 61, 51), QColor(0x12, 0x80, 0xC4), plain},
        {"translated", QRect(0, 0, 90, 60), QColor(0xEC, 0xEC, 0xEC),
         [](QPainter& p) { p.translate(7, 9); }},
        // Smooth stretching samples between pixels, as group boxes paint.
        {"smooth", QRect(6, 6, 119, 398), QColor(0xEF, 0xEF, 0xEF),
         [](QPainter& p) { p.setRenderHint(QPainter::SmoothPixmapTransform); }},
        {"smooth, odd sides", QRect(1, 2, 333, 141), QColor(0xEF, 0xEF, 0xEF),
         [](QPainter& p) { p.setRenderHint(QPainter::SmoothPixmapTransform); }},
        {"antialiased", QRect(3, 3, 150, 99), QColor(0xEF, 0xEF, 0xEF),
         [](QPainter& p) { p.setRenderHint(QPainter::Antialiasing); }},
        {"with every render hint", QRect(4, 4, 100, 70), QColor(0xEC, 0xEC, 0xEC),
         [](QPainter& p) {
             p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                              QPainter::TextAntialiasing);
         }},
        {"clipped", QRect(0, 0, 120, 90), QColor(0xEC, 0xEC, 0xEC),
         [](QPainter& p) { p.setClipRect(QRect(10, 30, 50, 200)); }},
        // What the tiles do not take is left to Fusion: equal by construction.
        {"scaled", QRect(0, 0, 80, 60), QColor(0xEC, 0xEC, 0xEC),
         [](QPainter& p) { p.scale(1.5, 1.5); }},
        {"half transparent", QRect(0, 0, 80, 60), QColor(0xEC, 0xEC, 0xEC),
         [](QPainter& p) { p.setOpacity(0.5); }},
        {"too small to tile", QRect(0, 0, 12, 20), QColor(0xEC, 0xEC, 0xEC), plain},
        {"as wide as the picture", QRect(0, 0, 98, 90), QColor(0xEC, 0xEC, 0xEC),
         [](QPainter& p) { p.setRenderHint(QPainter::SmoothPixmapTransform); }},
        {"narrower than the picture", QRect(0, 0, 60, 90), QColor(0xEC, 0xEC, 0xEC),
         [](QPainter& p) { p.setRenderHint(QPainter::SmoothPixmapTransform); }},
    };
    // The window's backing store, and what a grab or a printout paints on.
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied,
                                      QImage::Format_ARGB32, QImage::Format_RGB888};
    for (const QImage::Format format : formats) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on format " + std::to_string(int(format)));
            EXPECT_EQ(painted(&ours, c.rect, c.background, c.setUp, nullptr, format),
                      painted(fusion.get(), c.rect, c.background, c.setUp, nullptr, format));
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
        EXPECT_EQ(painted(&ours, box.rect(), QColor(0xEC, 0xEC, 0xEC), plain, &box),
                  painted(fusion.get(), box.rect(), QColor(0xEC, 0xEC, 0xEC), plain, &box));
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
