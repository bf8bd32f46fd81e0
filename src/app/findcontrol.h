// SPDX-License-Identifier: MIT
#pragma once
// Finds a window's control by its objectName, the way tests and tools see a
// window from outside: the forms keep their controls private.

#include <QLatin1String>
#include <QWidget>

namespace quillvane::app {

template <typename T = QWidget> T* findControl(const QWidget& window, const char* name)
{
    return window.findChild<T*>(QLatin1String(name));
}

} // namespace quillvane::app
