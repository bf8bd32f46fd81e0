// SPDX-License-Identifier: MIT
#include "about/uaboutpanel.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include "quillvane.h"

namespace {

// Collects the addresses handed to the desktop, instead of a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
  public:
    UrlCatcher()
    {
        for (const char* scheme : {"mailto", "http", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~UrlCatcher() override
    {
        for (const char* scheme : {"mailto", "http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QList<QUrl> urls;
  public slots:
    void open(const QUrl& url) { urls << url; }
};

struct Host {
    QWidget window;
    TAboutPanel* panel;
    explicit Host(const QString& exe = QString())
    {
        window.resize(320, 240);
        panel = new TAboutPanel(&window, exe);
    }
    void show()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        panel->repaint();
        QCoreApplication::processEvents();
    }
};

int bottom(QWidget* w)
{
    return w->y() + w->height();
}

} // namespace

TEST(AboutPanel, BuiltCompleteInItsConstructor)
{
    Host h;
    EXPECT_EQ(h.panel->geometry(), QRect(0, 0, 320, 240)); // fills its parent
    EXPECT_EQ(h.panel->VersionText(), QStringLiteral(QUILLVANE_VERSION_LINE));
    EXPECT_EQ(h.panel->LbVersion->text(), QStringLiteral(QUILLVANE_VERSION_LINE));
    EXPECT_EQ(h.panel->BtPanelOK->size(), QSize(75, 25));
    EXPECT_EQ(h.panel->BtPanelOK->text(), QStringLiteral("OK"));
    EXPECT_EQ(h.panel->LbSiteCaption->text(), QStringLiteral("Site:"));
    EXPECT_EQ(h.panel->LbEMailCaption->text(), QStringLiteral("E-mail:"));
    EXPECT_EQ(h.panel->gapC(), -4);
    EXPECT_EQ(h.panel->LbEMailCaption->size(), QSize(0, 0));
    EXPECT_EQ(h.panel->LbProjectSubname->height(), 0);
    const char* order[] = {"BtPanelOK",
                           "BvBottom",
                           "LbEMailCaption",
                           "LbEMail",
                           "LbSiteCaption",
                           "LbSite",
                           "LbCopyright",
                           "LbProjectName",
                           "LbProjectSubname",
                           "LbVersion",
                           "LbVersionDescription",
                           "LbProjectLicense",
                           "BvTop",
                           "LbProjectDescription"};
    const QObjectList kids = h.panel->children();
    int at = 0;
    for (QObject* k : kids)
        if (at < int(std::size(order)) && k->objectName() == QLatin1String(order[at]))
            ++at;
    EXPECT_EQ(at, int(std::size(order)));
    // Properties, in the order a description applies them.
    const QMetaObject* mo = h.panel->metaObject();
    const char* props[] = {"EMail",
                           "Site",
                           "Copyright",
                           "LinkUnderline",
                           "ProjectName",
                           "ProjectSubname",
                           "VersionDescription",
                           "ProjectLicense",
                           "ProjectDescription"};
    for (int i = 0; i < int(std::size(props)); ++i)
        EXPECT_STREQ(mo->property(mo->propertyOffset() + i).name(), props[i]);
}

TEST(AboutPanel, RowRules)
{
    struct Case {
        const char* what;
        QString email, site, subname, remark;
        int licence; // -1 never written, 0 empty, 1 text
    };
    const Case cases[] = {
        {"all rows", "me@example.org", "https://example.org/", "Sub", "Remark", 1},
        {"no e-mail", "", "https://example.org/", "Sub", "Remark", 0},
        {"no site", "me@example.org", "", "", "Remark", -1},
        {"neither link", "", "", "Sub", "", 1},
        {"nothing optional", "", "", "", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host h;
        TAboutPanel* p = h.panel;
        p->setEMail(c.email);
        p->setSite(c.site);
        p->setCopyright(QStringLiteral("(C) Somebody"));
        p->setProjectName(QStringLiteral("Product"));
        p->setProjectSubname(c.subname);
        p->setVersionDescription(c.remark);
        if (c.licence >= 0)
            p->setProjectLicense(c.licence ? QStringLiteral("Licence") : QString());
        p->setProjectDescription(QStringLiteral("Some words about it."));
        h.show();

        const int bvBottomBottom = bottom(p->BvBottom);
        EXPECT_EQ(bottom(p->BtPanelOK), 1 + 240 - 2 - 6);
        EXPECT_EQ(p->BtPanelOK->x() + 75, 1 + 320 - 2 - 6);
        EXPECT_EQ(bvBottomBottom, p->BtPanelOK->y() - 6);
        // Bottom block: each open row lifts the one above by its own height.
        const int mailBottom = bvBottomBottom - 6;
        EXPECT_EQ(bottom(p->LbEMail), mailBottom);
        EXPECT_EQ(p->gapD(), c.email.isEmpty() ? 0 : p->LbEMailCaption->height());
        EXPECT_EQ(p->LbEMailCaption->width() == 0, c.email.isEmpty());
        const int siteBottom = mailBottom - p->gapD();
        EXPECT_EQ(bottom(p->LbSite), siteBottom);
        EXPECT_EQ(p->gapE(), c.site.isEmpty() ? 0 : p->LbSiteCaption->height());
        EXPECT_EQ(bottom(p->LbCopyright), siteBottom - p->gapE());
        EXPECT_EQ(p->LbSite->x(), 1 + 6 + p->LbSiteCaption->width() + 6);

        // Top block.
        EXPECT_EQ(p->LbProjectName->y(), 1 + 6);
        EXPECT_EQ(p->LbProjectSubname->y(), p->LbProjectName->y() + 23);
        EXPECT_EQ(p->gapA(), c.subname.isEmpty() ? 0 : p->LbProjectSubname->height() + 4);
        EXPECT_EQ(p->LbVersion->y(), p->LbProjectSubname->y() + p->gapA());
        EXPECT_EQ(p->LbVersionDescription->y(), p->LbVersion->y() + 17);
        EXPECT_EQ(p->LbProjectLicense->y(), p->LbVersionDescription->y() + p->gapB());
        EXPECT_EQ(p->gapB(), c.remark.isEmpty() ? 0 : p->LbVersionDescription->height());
        const int licenceTop = p->LbProjectLicense->y();
        const int expectedBvTop = c.licence < 0    ? licenceTop + 2
                                  : c.licence == 0 ? licenceTop + 6
                                                   : licenceTop + p->LbProjectLicense->height() + 2;
        EXPECT_EQ(p->BvTop->y(), expectedBvTop);
        EXPECT_EQ(p->LbProjectDescription->y(), p->BvTop->y() + 6);
        EXPECT_EQ(p->BvTop->x(), 7);
        EXPECT_EQ(p->BvTop->width(), 318 - 12);
        // Centred: left = inner width div 2 - own width div 2.
        for (QLabel* l : {p->LbProjectName, p->LbVersion})
            EXPECT_EQ(l->x(), 1 + 318 / 2 - l->width() / 2) << l->objectName().toStdString();
    }
}

TEST(AboutPanel, ResizingKeepsBothBlocksInPlace)
{
    Host h;
    h.panel->setEMail(QStringLiteral("a@b.c"));
    h.panel->setSite(QStringLiteral("https://b.c/"));
    h.panel->setProjectName(QStringLiteral("Product"));
    h.show();
    h.window.resize(500, 400);
    h.panel->resize(500, 400);
    QCoreApplication::processEvents();
    TAboutPanel* p = h.panel;
    EXPECT_EQ(p->BtPanelOK->geometry().topLeft(), QPoint(1 + 498 - 6 - 75, 1 + 398 - 6 - 25));
    EXPECT_EQ(p->BvBottom->width(), 498 - 12);
    EXPECT_EQ(bottom(p->LbEMail), p->BtPanelOK->y() - 12);
    EXPECT_EQ(p->LbProjectName->x(), 1 + 498 / 2 - p->LbProjectName->width() / 2);
    EXPECT_EQ(p->LbEMailCaption->x(), 7);
}

TEST(AboutPanel, MailAndSiteLinks)
{
    UrlCatcher catcher;
    {
        Host h;
        h.panel->setEMail(QStringLiteral("me@example.org"));
        h.panel->setSite(QStringLiteral("https://example.org/a b"));
        h.panel->setProjectName(QStringLiteral("Quill vane X"));
        h.show();
        EXPECT_EQ(h.panel->mailAddress(),
                  QStringLiteral(
                      "mailto:me@example.org?subject=Quill%20vane%20X%20" QUILLVANE_VERSION_LINE));
        QTest::mouseClick(h.panel->LbEMail, Qt::LeftButton);
        QTest::mouseClick(h.panel->LbSite, Qt::LeftButton);
        ASSERT_EQ(catcher.urls.size(), 2);
        EXPECT_EQ(catcher.urls[0], QUrl(h.panel->mailAddress(), QUrl::TolerantMode));
        EXPECT_EQ(catcher.urls[1],
                  QUrl(QStringLiteral("https://example.org/a b"), QUrl::TolerantMode));
    }
    {
        QTemporaryFile noVersion;
        ASSERT_TRUE(noVersion.open());
        Host h(noVersion.fileName());
        h.panel->setEMail(QStringLiteral("x@y.z"));
        EXPECT_EQ(h.panel->VersionText(), QStringLiteral("Unknown version"));
        EXPECT_EQ(h.panel->mailAddress(),
                  QStringLiteral("mailto:x@y.z?subject=%20Unknown version"));
        // Empty link texts hand nothing to the desktop.
        h.panel->setSite(QString());
        catcher.urls.clear();
        h.panel->LbSiteClick();
        EXPECT_TRUE(catcher.urls.isEmpty());
    }
}

TEST(AboutPanel, HoverColoursAndStyles)
{
    for (bool underline : {false, true}) {
        SCOPED_TRACE(underline);
        Host h;
        h.panel->setSite(QStringLiteral("https://example.org/"));
        h.panel->setLinkUnderline(underline);
        QLabel* link = h.panel->LbSite;
        QFont bold = link->font();
        bold.setBold(true);
        link->setFont(bold);
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(link, &enter);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_EQ(link->font().underline(), underline);
        if (underline) {
            EXPECT_FALSE(link->font().bold()); // underline alone
        }
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(link, &leave);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        EXPECT_FALSE(link->font().underline());
        EXPECT_FALSE(link->font().bold());
        EXPECT_FALSE(link->font().italic());
        EXPECT_FALSE(link->font().strikeOut());
    }
}

// A panel written while hidden measures its labels only when first shown
// (or painted); it must then look exactly as one written while shown.
TEST(AboutPanel, WrittenHiddenOrShownTheSame)
{
    const auto write = [](TAboutPanel* p) {
        p->setEMail(QStringLiteral("me@example.org"));
        p->setSite(QStringLiteral("https://example.org/"));
        p->setCopyright(QStringLiteral("Copyright (C) 2026 Somebody"));
        p->setProjectName(QStringLiteral("Product"));
        p->setProjectSubname(QStringLiteral("A subtitle"));
        p->setVersionDescription(QStringLiteral("A remark"));
        p->setProjectLicense(QStringLiteral("A licence"));
        p->setProjectDescription(QStringLiteral("Some words about it, enough to wrap once."));
    };
    const auto geometries = [](TAboutPanel* p) {
        QList<QRect> all;
        for (QObject* child : p->children())
            if (auto* w = qobject_cast<QWidget*>(child))
                all << w->geometry();
        return all;
    };
    Host hidden;
    write(hidden.panel);
    // Resized and given another font while hidden, then back: absorbed at
    // the first showing.
    hidden.panel->resize(400, 300);
    QFont other = hidden.panel->font();
    other.setPointSize(other.pointSize() + 3);
    hidden.panel->setFont(other);
    hidden.panel->setFont(QFont());
    hidden.panel->resize(320, 240);
    hidden.show();
    Host shown;
    shown.show();
    write(shown.panel);
    shown.panel->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(geometries(hidden.panel), geometries(shown.panel));
    for (int gap : {0, 1, 2, 3, 4}) {
        const auto of = [gap](TAboutPanel* p) {
            const int gaps[] = {p->gapA(), p->gapB(), p->gapC(), p->gapD(), p->gapE()};
            return gaps[gap];
        };
        EXPECT_EQ(of(hidden.panel), of(shown.panel)) << gap;
    }
    EXPECT_EQ(hidden.window.grab().toImage(), shown.window.grab().toImage());

    // Grabbed without ever being shown: laid out by its first paint.
    Host grabbed;
    write(grabbed.panel);
    const QImage picture = grabbed.window.grab().toImage();
    EXPECT_EQ(geometries(grabbed.panel), geometries(shown.panel));
    EXPECT_EQ(picture, shown.window.grab().toImage());
}

TEST(AboutPanel, OkCallsTheHandlerWhenThereIsOne)
{
    Host h;
    h.show();
    QTest::mouseClick(h.panel->BtPanelOK, Qt::LeftButton); // no handler: nothing happens
    QObject* sender = nullptr;
    int calls = 0;
    h.panel->OnOKClick = [&](QObject* s) {
        sender = s;
        ++calls;
    };
    QTest::mouseClick(h.panel->BtPanelOK, Qt::LeftButton);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, h.panel->BtPanelOK);
}

#include "test_aboutpanel.moc"
