// SPDX-License-Identifier: MIT
#pragma once
// The query language of find (collection.h describes it), parsed into the
// terms the SQL is made from.

#include <QString>
#include <QStringList>

namespace quillvane::collection {

struct Query {
    // File-name terms, lowercased. A pattern holds `*` or `?` and is
    // matched as an SQLite GLOB (its `[` escaped); a name is matched whole.
    QStringList names;
    QStringList patterns;
    QStringList types;      // type letters as given
    QStringList titleWords; // FTS5 phrases, quoted, a prefix one with its `*`
    QStringList hashes;     // lowercase hex, 8 to 40 digits

    bool listsFiles() const
    {
        return !names.isEmpty() || !patterns.isEmpty() || !types.isEmpty() || !hashes.isEmpty();
    }
};

// False, with `error` (translated) saying which term is wrong, for an empty
// query or a term that cannot be understood.
bool parseQuery(const QString& text, Query& query, QString* error);

} // namespace quillvane::collection
