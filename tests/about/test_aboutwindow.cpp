#include "findcontrol.h"
#include "messagebox.h"
#include "uabout.h"
#include "udiskmap.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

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
