// SPDX-License-Identifier: MIT
#include "about/uabout.h"
#include "app/findcontrol.h"
#include "app/messagebox.h"
#include "app/udiskmap.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "quillvane.h"

TEST(AboutWindow, SettingsAndTexts)
{
    QWidget owner;
    TfmAbout about(&owner);
    EXPECT_EQ(about.objectName(), QStringLiteral("fmAbout"));
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.size(), QSize(320, 240));
    EXPECT_FALSE(about.isVisible());
    TAboutPanel* p = about.AboutPanel;
    EXPECT_EQ(p->ProjectName(), QStringLiteral("Quillvane"));
    EXPECT_EQ(p->VersionDescription(), QStringLiteral("Pre-alfa megabugs version"));
    EXPECT_EQ(p->ProjectDescription(), QStringLiteral("More information in Quillvane.txt"));
    EXPECT_FALSE(p->LinkUnderline());
    EXPECT_TRUE(p->ProjectLicense().isEmpty());
    EXPECT_EQ(p->gapC(), -4); // the licence is never written
    EXPECT_FALSE(p->EMail().isEmpty());
    EXPECT_FALSE(p->Site().isEmpty());
    EXPECT_FALSE(p->Copyright().isEmpty());
    EXPECT_FALSE(p->ProjectSubname().isEmpty());
    EXPECT_EQ(p->LbVersion->text(), QStringLiteral(QUILLVANE_VERSION_LINE));
    EXPECT_TRUE(
        p->mailAddress().endsWith(QStringLiteral("?subject=Quillvane%20" QUILLVANE_VERSION_LINE)));
    about.show();
    about.resize(500, 300);
    QCoreApplication::processEvents();
    EXPECT_EQ(p->geometry(), QRect(0, 0, 500, 300)); // the panel follows the window
    EXPECT_EQ(p->BtPanelOK->geometry().bottomRight(), QPoint(500 - 1 - 6 - 1, 300 - 1 - 6 - 1));
    about.hide();
}

TEST(AboutWindow, OpenedFromTheMainWindowAndClosed)
{
    TfmDiskMap main;
    TfmAbout about(&main);
    main.setAboutWindow(&about);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    struct Seen {
        bool modal = false, visible = false;
        QPoint centreOffset;
    };
    for (const char* closeBy : {"ok", "closebox", "ok"}) {
        SCOPED_TRACE(closeBy);
        Seen seen;
        QTimer::singleShot(0, [&] {
            seen.visible = about.isVisible();
            seen.modal = QApplication::activeModalWidget() == &about;
            seen.centreOffset = about.frameGeometry().center() - main.frameGeometry().center();
            if (QLatin1String(closeBy) == QLatin1String("ok"))
                QTest::mouseClick(about.AboutPanel->BtPanelOK, Qt::LeftButton);
            else
                about.close();
        });
        QTest::mouseClick(findControl<QPushButton>(main, "BtOk"),
                          Qt::LeftButton); // returns once the window is closed
        EXPECT_TRUE(seen.visible);
        EXPECT_TRUE(seen.modal);
        EXPECT_LE(std::abs(seen.centreOffset.x()), 1);
        EXPECT_LE(std::abs(seen.centreOffset.y()), 1);
        EXPECT_FALSE(about.isVisible());
        main.move(main.pos() + QPoint(40, 30)); // centred again at the next showing
    }
}

namespace {

QList<QRect> placesOfChildren(QWidget* w)
{
    QList<QRect> places;
    for (QWidget* child : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        places << child->geometry();
    return places;
}

// Where the children of a widget are when it is painted for the first time.
class PlacesAtFirstPaint : public QObject
{
  public:
    explicit PlacesAtFirstPaint(QWidget* w) : m_watched(w) { w->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && places.isEmpty())
            places = placesOfChildren(m_watched);
        return QObject::eventFilter(o, e);
    }
    QList<QRect> places;

  private:
    QWidget* m_watched;
};

} // namespace

// The About window is made at start-up but its bold fonts are given when it
// is first shown: until then it asks for no font the main window does not
// use, and once shown it shows the same texts, in the fonts and places a
// window given its fonts at once would have.
TEST(AboutWindow, SameTextsAfterTheFirstShow)
{
    QWidget owner;
    TfmAbout about(&owner);
    TAboutPanel* p = about.AboutPanel;
    EXPECT_FALSE(p->LbProjectName->font().bold());
    EXPECT_FALSE(p->LbProjectSubname->font().bold());

    auto texts = [p] {
        QStringList all;
        for (QLabel* l : p->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            all << l->objectName() + QLatin1Char('=') + l->text();
        return all << p->VersionText() << p->mailAddress() << p->BtPanelOK->text();
    };
    const QStringList before = texts();
    EXPECT_TRUE(before.contains(QStringLiteral("LbVersion=" QUILLVANE_VERSION_LINE)));

    PlacesAtFirstPaint firstPaint(p);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(), before);
    ASSERT_FALSE(firstPaint.places.isEmpty());
    EXPECT_EQ(firstPaint.places, placesOfChildren(p)); // nothing moved after the first paint

    QFont big = p->font();
    big.setBold(true);
    big.setPointSize(14);
    QFont sub = p->font();
    sub.setBold(true);
    sub.setPointSize(10);
    EXPECT_EQ(p->LbProjectName->font(), big);
    EXPECT_EQ(p->LbProjectSubname->font(), sub);
    // Sized and placed by the bold fonts before the first paint.
    EXPECT_EQ(p->LbProjectName->size(), p->LbProjectName->sizeHint());
    EXPECT_EQ(p->LbProjectSubname->size(), p->LbProjectSubname->sizeHint());
    EXPECT_EQ(p->LbProjectName->x(), 1 + 318 / 2 - p->LbProjectName->width() / 2);
    EXPECT_EQ(p->gapA(), p->LbProjectSubname->height() + 4);
    EXPECT_EQ(p->LbVersion->y(), p->LbProjectSubname->y() + p->gapA());

    // A second showing changes nothing.
    const QList<QRect> places = placesOfChildren(p);
    about.hide();
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QCoreApplication::processEvents();
    EXPECT_EQ(placesOfChildren(p), places);
    EXPECT_EQ(texts(), before);
    about.hide();
}
