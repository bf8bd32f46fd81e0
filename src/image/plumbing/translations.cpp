// SPDX-License-Identifier: MIT
#include "image/plumbing/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>
#include <memory>
#include <vector>

namespace quillvane::image {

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

// The program's own translation into `lang`, not installed yet; null when
// there is none.
std::unique_ptr<QTranslator> loadOwn(QCoreApplication& app, const QString& lang)
{
    auto own = std::make_unique<QTranslator>(&app);
    for (const QString& folder : ownTranslationFolders())
        if (own->load(QStringLiteral("quillvane_") + lang, folder))
            return own;
    return nullptr;
}

bool installOwn(QCoreApplication& app, std::unique_ptr<QTranslator> own)
{
    return own && app.installTranslator(own.release());
}

// The first of `uiLanguages` that is English or that `speaks`, by base
// code; English when none is.
template <typename Speaks> QString firstSpoken(const QStringList& uiLanguages, Speaks speaks)
{
    for (const QString& tag : uiLanguages) {
        const QString lang = baseLanguage(tag);
        if (lang == QLatin1String("en") || speaks(lang))
            return lang;
    }
    return QStringLiteral("en");
}

// The English form of a counted text for `n`, %n left in; the source as
// written when there is none.
QString englishForm(const char* context, const char* source, int n)
{
    // Loaded once, from the built-in copy: an installed file could be
    // another version's.
    static QTranslator forms;
    static const bool loaded =
        forms.load(QStringLiteral("quillvane_en"), QLatin1String(BuiltInFolder));
    const QString text = loaded ? forms.translate(context, source, nullptr, n) : QString();
    return text.isEmpty() ? QString::fromUtf8(source) : text;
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
    return firstSpoken(uiLanguages, [&](const QString& lang) { return translated.contains(lang); });
}

int installTranslations(QCoreApplication& app, const QLocale& locale)
{
    // Installed first, so it is asked last: the fallback under any language.
    int found = installOwn(app, loadOwn(app, QStringLiteral("en"))) ? 1 : 0;
    // The language is chosen as chooseLanguage() does, but each candidate's
    // file is tried by name instead of listing the folders: a wildcard
    // listing costs a pattern compiled at every start of both programs.
    std::unique_ptr<QTranslator> own;
    QStringList tried;
    const QString lang = firstSpoken(locale.uiLanguages(), [&](const QString& candidate) {
        if (tried.contains(candidate))
            return false;
        tried << candidate;
        own = loadOwn(app, candidate);
        return own != nullptr;
    });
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
    if (installOwn(app, std::move(own)))
        ++found;
    return found;
}

QString englishText(const char* context, const char* source, int n)
{
    if (n < 0)
        return QString::fromUtf8(source);
    // English has one form for 1 and one for every other count, so each
    // counted text is looked up twice, once per thread, not for every line
    // a pass over thousands of images writes. The texts are literals: their
    // addresses name them for the whole run.
    struct Forms {
        const char* context;
        const char* source;
        QString one, other;
    };
    thread_local std::vector<Forms> known;
    const auto at = std::find_if(known.begin(), known.end(), [&](const Forms& f) {
        return f.source == source && f.context == context;
    });
    const Forms* forms = at != known.end() ? &*at : nullptr;
    if (!forms) {
        known.push_back(
            {context, source, englishForm(context, source, 1), englishForm(context, source, 2)});
        forms = &known.back();
    }
    QString text = n == 1 ? forms->one : forms->other;
    text.replace(QLatin1String("%n"), QString::number(n));
    return text;
}

} // namespace quillvane::image
