// SPDX-License-Identifier: MIT
#pragma once
// The translation facility, started once at start-up for the user's
// language: one translator for the viewer's own texts and one for Qt's (so
// the buttons of standard boxes speak the same language).

#include <QLocale>
#include <QStringList>

class QCoreApplication;

// The languages the viewer has a translation of (base codes such as "ru").
QStringList translatedLanguages();

// The language to speak: the first of the user's languages, in their order
// of preference, that the viewer speaks, English (its source language)
// included; English when none is. Tags may carry a region ("ru-RU").
QString chooseLanguage(const QStringList& uiLanguages, const QStringList& translated);

// Installs the translators for the language chosen from `locale`'s list;
// returns how many were found. In English, or without a translation, every
// text stays as written in the source.
int installTranslations(QCoreApplication& app, const QLocale& locale = QLocale());
