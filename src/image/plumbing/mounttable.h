// SPDX-License-Identifier: MIT
#pragma once
// The kernel's table of what is mounted where (/proc/self/mountinfo), read
// rather than stat() of a folder: a mount whose server is slow to answer
// would hold the stat(), and whoever called it.

#include <QByteArray>
#include <QString>

namespace quillvane::image {

// In the table `mountinfo` (lines "id parent major:minor root point ...",
// blanks and backslashes in the point written as octal escapes, "\040"),
// the "major:minor" of the topmost mount at `point` (absolute, in local
// bytes); empty when nothing is mounted there. Later lines are mounted
// over earlier ones.
QByteArray topMountIn(const QByteArray& mountinfo, const QByteArray& point);

// The same in this process's table, for `folder` as it is after resolving
// links; empty when the folder or the table cannot be read.
QByteArray topMountAt(const QString& folder);

} // namespace quillvane::image
