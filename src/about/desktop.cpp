// SPDX-License-Identifier: MIT
#include "about/desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace quillvane::about {

void OpenWithDefaultHandler(const QString& address)
{
    if (address.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

} // namespace quillvane::about
