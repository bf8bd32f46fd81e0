// SPDX-License-Identifier: MIT
#pragma once
// The logging category "quillvane.mount": the trees built for a mounted
// disk and why, the mount and its end. Debug messages are off unless asked
// for, as with QT_LOGGING_RULES="quillvane.*.debug=true".

#include <QLoggingCategory>

namespace quillvane::mount {

Q_DECLARE_LOGGING_CATEGORY(lcMount)

} // namespace quillvane::mount
