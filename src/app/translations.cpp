// SPDX-License-Identifier: MIT
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// An installed translation beside the program (share/quillvane/translations)
// wins over the one built into it.
QStringList ownTranslationFolders()
{
    return {QDir(QCoreApplication::applicationDirPath())
                .filePath(QStringLiteral("../share/quillvane/translations")),
            QStringLiteral(":/i18n")};
}

QString baseLanguage(const QString& tag)
{
    return tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

} // namespace

QStringList translatedLanguages()
{
    QStringList languages;
    for (const QString& folder : ownTranslationFolders())
        for (const QString& file :
             QDir(folder).entryList({QStringLiteral("quillvane_*.qm")}, QDir::Files)) {
            const QString lang = baseLanguage(file.mid(10).chopped(3)); // "quillvane_" .. ".qm"
            if (!languages.contains(lang))
                languages << lang;
        }
    return languages;
}

QString chooseLanguage(const QStringList& uiLanguages, const QStringList& translated)
{
    for (const QString& tag : uiLanguages) {
        const QString lang = baseLanguage(tag);
        if (lang == QLatin1String("en") || translated.contains(lang))
            return lang;
    }
    return QStringLiteral("en");
}

int installTranslations(QCoreApplication& app, const QLocale& locale)
{
    const QString lang = chooseLanguage(locale.uiLanguages(), translatedLanguages());
    if (lang == QLatin1String("en"))
        return 0; // the texts are written in English
    int found = 0;
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_") + lang,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(qt);
        ++found;
    } else {
        delete qt;
    }
    auto* own = new QTranslator(&app);
    bool loaded = false;
    for (const QString& folder : ownTranslationFolders())
        if ((loaded = own->load(QStringLiteral("quillvane_") + lang, folder)))
            break;
    if (loaded) {
        app.installTranslator(own);
        ++found;
    } else {
        delete own;
    }
    return found;
}
