// SPDX-License-Identifier: MIT
// The session's tests need an event loop (the document's watch) and no
// display: a QCoreApplication, in English.
#include "image/plumbing/translations.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "quillvane.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    installTranslations(app, QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
