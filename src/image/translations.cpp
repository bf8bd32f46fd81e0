// SPDX-License-Identifier: MIT
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The translations built into the library, for the programs and the tests
// alike.
const char* const BuiltInFolder = ":/i18n";

// An installed translation beside the program (share/quillvane/translations)
// wins over the one built into it.
QStringList ownTranslationFolders()
{
    return {QDir(QCoreApplication::applicationDirPath())
                .filePath(QStringLiteral("../share/quillvane/translations")),
            QLatin1String(BuiltInFolder)};
}

QString baseLanguage(const QString& tag)
{
    return tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

bool installOwn(QCoreApplication& app, const QString& lang)
{
    auto* own = new QTranslator(&app);
    for (const QString& folder : ownTranslationFolders())
        if (own->load(QStringLiteral("quillvane_") + lang, folder))
            return app.installTranslator(own);
    delete own;
    return false;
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
    // Installed first, so it is asked last: the fallback under any language.
    int found = installOwn(app, QStringLiteral("en")) ? 1 : 0;
    const QString lang = chooseLanguage(locale.uiLanguages(), translatedLanguages());
    if (lang == QLatin1String("en"))
        return found; // every other text is written in English
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_") + lang,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        app.installTranslator(qt);
        ++found;
    } else {
        delete qt;
    }
    if (installOwn(app, lang))
        ++found;
    return found;
}

QString englishText(const char* context, const char* source, int n)
{
    QString text;
    if (n >= 0) {
        // Loaded once, from the built-in copy: an installed file could be
        // another version's.
        static QTranslator forms;
        static const bool loaded =
            forms.load(QStringLiteral("quillvane_en"), QLatin1String(BuiltInFolder));
        if (loaded)
            text = forms.translate(context, source, nullptr, n);
    }
    if (text.isEmpty())
        text = QString::fromUtf8(source);
    if (n >= 0)
        text.replace(QLatin1String("%n"), QString::number(n));
    return text;
}
