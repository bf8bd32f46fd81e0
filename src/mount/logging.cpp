// SPDX-License-Identifier: MIT
#include "mount/logging.h"

namespace quillvane::mount {

Q_LOGGING_CATEGORY(lcMount, "quillvane.mount", QtWarningMsg)

} // namespace quillvane::mount
