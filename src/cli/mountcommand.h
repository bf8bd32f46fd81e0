// SPDX-License-Identifier: MIT
#pragma once

#include "cli/command.h"

#include <QByteArray>

namespace quillvane::cli {

// `mount`: the disk as a read-only folder (FUSE) until it is unmounted,
// following the image as it changes on disk.
class MountCommand : public Command
{
  public:
    QString name() const override;
    QString description() const override;
    int run(const QStringList& arguments, Console& console) override;
};

// The device FUSE is reached through, /dev/fuse unless the test seams
// name another (testseams.h).
void setFuseDeviceForTesting(const QByteArray& path);

} // namespace quillvane::cli
