// SPDX-License-Identifier: MIT
#include "cli/testseams.h"

#include "cli/mountcommand.h"
#include "image/operations/diskwriter.h"
#include "image/plumbing/fileaccess.h"

#include <QString>
#include <QtGlobal>

#include <fcntl.h>
#include <unistd.h>

namespace quillvane::cli {
using namespace quillvane::image;

void installTestSeams()
{
    if (qEnvironmentVariableIsSet("QUILLVANE_TEST_FUSE_DEVICE"))
        setFuseDeviceForTesting(qgetenv("QUILLVANE_TEST_FUSE_DEVICE"));
    bool ok = false;
    const qint64 offset = qEnvironmentVariableIntValue("QUILLVANE_TEST_FLIP_WRITTEN_BYTE", &ok);
    if (!ok)
        return;
    setWrittenFileHookForTesting([offset](const QString& path) {
        const int fd = ::open(localPath(path).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return;
        char c = 0;
        if (::pread(fd, &c, 1, off_t(offset)) == 1) {
            c = char(~c);
            const ssize_t n = ::pwrite(fd, &c, 1, off_t(offset));
            Q_UNUSED(n); // not flipped: the run succeeds, and the test fails
        }
        ::close(fd);
    });
}

} // namespace quillvane::cli
