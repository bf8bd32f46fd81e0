// SPDX-License-Identifier: MIT
#pragma once
// The save dialog, with a seam so tests can answer it without a modal loop.

#include <QString>

#include <functional>

class QWidget;

namespace FileDialogs {
// Asks where to save. `suggestedPath` is the folder and name offered first;
// `filter` is a Qt name filter ("PNG pictures (*.png)"). Returns the chosen
// path, or an empty string when the user cancelled.
QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                     const QString& filter);

// Tests install a hook that answers instead of a dialog appearing; it
// receives what the dialog would have been given.
using SaveHook = std::function<QString(QWidget* parent, const QString& caption,
                                       const QString& suggestedPath, const QString& filter)>;
void setSaveHook(SaveHook hook);
} // namespace FileDialogs
