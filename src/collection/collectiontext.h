// SPDX-License-Identifier: MIT
#pragma once
// The collection's texts for people, in the translation context
// "Collection": why a database or an archive cannot be read, and the like.

#include <QCoreApplication>

namespace quillvane::collection {

class CollectionText
{
    Q_DECLARE_TR_FUNCTIONS(Collection)
};

} // namespace quillvane::collection
