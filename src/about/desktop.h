// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace quillvane::about {

// Hands a web address or a mailto address to the desktop's default handler.
// An empty text does nothing; a failure is silent.
void OpenWithDefaultHandler(const QString& address);

} // namespace quillvane::about
