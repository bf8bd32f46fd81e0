#pragma once
// The translation facility, started once at start-up for the user's
// language: one translator for the viewer's own texts and one for Qt's (so
// the buttons of standard boxes speak the same language).

#include <QLocale>

class QCoreApplication;

// Installs the translators that exist for `locale`; returns how many were
// found. Without one, every text stays as written in the source.
int installTranslations(QCoreApplication& app, const QLocale& locale = QLocale());
