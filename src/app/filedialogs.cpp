// SPDX-License-Identifier: MIT
#include "filedialogs.h"

#include <QFileDialog>

namespace {
FileDialogs::SaveHook& saveHook()
{
    static FileDialogs::SaveHook h;
    return h;
}
} // namespace

void FileDialogs::setSaveHook(SaveHook hook)
{
    saveHook() = std::move(hook);
}

QString FileDialogs::saveFileName(QWidget* parent, const QString& caption,
                                  const QString& suggestedPath, const QString& filter)
{
    if (saveHook())
        return saveHook()(parent, caption, suggestedPath, filter);
    return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
}
