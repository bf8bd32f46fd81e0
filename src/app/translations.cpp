#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

int installTranslations(QCoreApplication& app, const QLocale& locale)
{
    int found = 0;
    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(qt);
        ++found;
    } else {
        delete qt;
    }
    // An installed translation beside the program (share/quillvane/translations)
    // wins over the one built into it.
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("../share/quillvane/translations"));
    auto* own = new QTranslator(&app);
    if (own->load(locale, QStringLiteral("quillvane"), QStringLiteral("_"), installed) ||
        own->load(locale, QStringLiteral("quillvane"), QStringLiteral("_"),
                  QStringLiteral(":/i18n"))) {
        app.installTranslator(own);
        ++found;
    } else {
        delete own;
    }
    return found;
}
