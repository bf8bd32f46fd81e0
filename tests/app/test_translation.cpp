// SPDX-License-Identifier: MIT
#include "appfixture.h"
#include "resourcestringlist.h"
#include "translations.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

namespace {
class TranslationTest : public AppTest
{
  protected:
    // Each test installs its own language on none.
    void SetUp() override
    {
        AppTest::SetUp();
        removeTranslators();
    }
    void TearDown() override
    {
        removeTranslators();
        // Back to English for the other tests, as tests/app/main.cpp starts.
        installTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates));
        AppTest::TearDown();
    }
    static void removeTranslators()
    {
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    // Lets the real error box come up, reads it and presses its button.
    struct SeenBox {
        QString title, text, button;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
    };
    SeenBox openAndReadErrorBox(TfmDiskMap& w, const QString& path)
    {
        ErrorBox::setHook({});
        SeenBox seen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.buttons = int(box->buttons().size());
            if (!box->buttons().isEmpty()) {
                seen.button = box->buttons().first()->text();
                box->buttons().first()->click();
            }
        });
        w.OpenImage(path);
        return seen;
    }
};
} // namespace

TEST_F(TranslationTest, RussianLocaleTranslatesEveryText)
{
    ASSERT_EQ(installTranslations(*qApp, QLocale(QStringLiteral("ru_RU"))), 3);
    EXPECT_EQ(resourceString(MessageId::errormsgfnf), QStringLiteral(u"Файл не найден!"));
    EXPECT_EQ(resourceString(MessageId::bytesstr), QStringLiteral(u" байт"));

    TfmDiskMap& w = makeWindow();
    EXPECT_EQ(control<QGroupBox>(w, "GBFiles")->title(), QStringLiteral(u"Файлы:"));
    EXPECT_EQ(control<QPushButton>(w, "BtOk")->text(), QStringLiteral(u"О программе"));
    EXPECT_EQ(control<QLabel>(w, "Label8")->text(), QStringLiteral(u"Дорожка:"));
    // The About button grows to fit its caption and stays at the right edge.
    EXPECT_EQ(control<QPushButton>(w, "BtOk")->geometry().right(), w.width() - 7);
    EXPECT_GE(control<QPushButton>(w, "BtOk")->width(),
              control<QPushButton>(w, "BtOk")->fontMetrics().horizontalAdvance(
                  control<QPushButton>(w, "BtOk")->text()));

    SeenBox box = openAndReadErrorBox(w, dir.filePath("missing.trd"));
    EXPECT_EQ(box.text, QStringLiteral(u"Файл не найден!"));
    EXPECT_EQ(box.title, QStringLiteral(u"Ошибка"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, 1);
    // Qt's own texts are translated too (Russian keeps "OK" itself).
    EXPECT_EQ(box.button.remove(QLatin1Char('&')), QStringLiteral("OK"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral(u"Отмена"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillvane"));
}

TEST_F(TranslationTest, OtherLocalesKeepTheTextsAsWritten)
{
    installTranslations(*qApp, QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(resourceString(MessageId::errormsgfbusy),
              QStringLiteral("File busy! Can't open file!"));
    TfmDiskMap& w = makeWindow();
    EXPECT_EQ(control<QGroupBox>(w, "GBMap")->title(), QStringLiteral("Disk Image Map:"));
    SeenBox box = openAndReadErrorBox(w, ImageBuilder(21).write(dir, "w.trd"));
    EXPECT_EQ(box.text, QStringLiteral("Wrong disk format!"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, 1);
    EXPECT_EQ(box.button.remove(QLatin1Char('&')), QStringLiteral("OK"));
}

TEST(LanguageChoice, TheFirstLanguageTheViewerSpeaksWins)
{
    const QStringList translated{QStringLiteral("ru")};
    struct Case {
        QStringList ui;
        const char* chosen;
    };
    const Case cases[] = {
        {{"en", "ru"}, "en"}, // English first: no translation
        {{"en-US", "ru-RU"}, "en"}, {{"ru-RU", "en"}, "ru"},
        {{"de", "ru", "en"}, "ru"}, // German is not spoken: the next one
        {{"de", "fr"}, "en"},       // none spoken: the texts as written
        {{"ru_RU"}, "ru"},          {{}, "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseLanguage(c.ui, translated), QLatin1String(c.chosen))
            << c.ui.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(translatedLanguages().contains(QStringLiteral("ru")));
}

TEST_F(TranslationTest, EnglishBeforeRussianGivesTheEnglishWindow)
{
    const QLocale english(QStringLiteral("en_US"));
    ASSERT_EQ(chooseLanguage({QStringLiteral("en"), QStringLiteral("ru")}, translatedLanguages()),
              QStringLiteral("en"));
    EXPECT_EQ(installTranslations(*qApp, english), 1); // the English forms of counted texts
    EXPECT_EQ(resourceString(MessageId::errormsgfnf), QStringLiteral("File not found!"));
}
