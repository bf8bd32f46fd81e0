// SPDX-License-Identifier: MIT
#include "desktop.h"

#include <QDesktopServices>
#include <QUrl>

void OpenWithDefaultHandler(const QString& address)
{
    if (address.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}
