// SPDX-License-Identifier: MIT
#include "collection/query.h"

#include "collection/collectiontext.h"

#include <QRegularExpression>

namespace quillvane::collection {

namespace {

// Far more than any real search needs (a name is at most ten characters, a
// title eleven, a hash forty), and well inside what SQLite takes: past its
// limits a query fails as "too complex" or "too large", which is the
// query's fault and is said so here, before the database is asked.
constexpr qsizetype MaxTerms = 100;
constexpr qsizetype MaxTermLength = 100;

bool isHex(const QString& s)
{
    for (const QChar c : s)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) &&
            !(c >= QLatin1Char('a') && c <= QLatin1Char('f')))
            return false;
    return true;
}

// A word of the title as one FTS5 phrase: quoted, so that the user's
// characters never read as FTS5 operators.
QString titlePhrase(QString word)
{
    const bool prefix = word.endsWith(QLatin1Char('*'));
    if (prefix)
        word.chop(1);
    word.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + word + QLatin1Char('"') + (prefix ? QStringLiteral(" *") : QString());
}

} // namespace

bool parseQuery(const QString& text, Query& query, QString* error)
{
    query = Query();
    const QStringList terms =
        text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (terms.isEmpty())
        return fail(CollectionText::tr("nothing to find: give a file name, type:T, title:word "
                                       "or hash:HEX"));
    if (terms.size() > MaxTerms)
        return fail(CollectionText::tr("too many terms (%1): a query takes at most %2")
                        .arg(terms.size())
                        .arg(MaxTerms));
    for (const QString& term : terms) {
        if (term.size() > MaxTermLength)
            return fail(CollectionText::tr("%1…: a term takes at most %2 characters")
                            .arg(term.left(20))
                            .arg(MaxTermLength));
        const qsizetype colon = term.indexOf(QLatin1Char(':'));
        const QString key = colon > 0 ? term.left(colon).toLower() : QString();
        const QString value = colon > 0 ? term.mid(colon + 1) : term;
        if (key.isEmpty()) {
            const QString name = term.toLower();
            if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'))) {
                QString glob = name;
                glob.replace(QLatin1Char('['), QLatin1String("[[]"));
                query.patterns << glob;
            } else {
                query.names << name;
            }
        } else if (key == QLatin1String("type")) {
            if (value.size() != 1)
                return fail(
                    CollectionText::tr("%1: type: takes one letter, as in type:C").arg(term));
            query.types << value;
        } else if (key == QLatin1String("title")) {
            if (value.isEmpty() || value == QLatin1String("*"))
                return fail(CollectionText::tr("%1: title: takes a word").arg(term));
            query.titleWords << titlePhrase(value);
        } else if (key == QLatin1String("hash")) {
            const QString hex = value.toLower();
            if (hex.size() < 8 || hex.size() > 40 || !isHex(hex))
                return fail(CollectionText::tr("%1: hash: takes 8 to 40 hexadecimal digits of a "
                                               "file's SHA-1")
                                .arg(term));
            query.hashes << hex;
        } else {
            return fail(CollectionText::tr("%1: unknown term; use a name, type:T, title:word or "
                                           "hash:HEX")
                            .arg(term));
        }
    }
    return true;
}

} // namespace quillvane::collection
