// SPDX-License-Identifier: MIT
#include "image/plumbing/outputfile.h"

#include "image/plumbing/fileaccess.h"
#include "image/plumbing/logging.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillvane::image {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

bool writeAllBytes(int fd, const QByteArray& bytes, int& error)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

int createTemporaryBeside(const QByteArray& target, QByteArray& temp, int& error)
{
    // Beside the target, so the rename never crosses file systems.
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : target.left(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = folder + ".qv" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
               ".tmp";
        const int fd =
            ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

bool makeFolders(const QByteArray& path, int& error, std::vector<QByteArray>* made)
{
    if (path.isEmpty()) {
        error = ENOENT;
        return false;
    }
    // Each prefix that ends before a '/' (and the whole path) in turn: an
    // existing one must be a folder (or lead to one), a missing one is made.
    for (qsizetype end = 1; end <= path.size(); ++end) {
        if (end < path.size() && path[end] != '/')
            continue;
        if (path[end - 1] == '/')
            continue; // "a//b" and a trailing '/'
        const QByteArray part = path.left(end);
        if (::mkdir(part.constData(), 0777) == 0) {
            if (made)
                made->push_back(part);
            continue;
        }
        const int why = errno;
        struct stat st;
        if (::stat(part.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        error = why == EEXIST ? ENOTDIR : why;
        return false;
    }
    return true;
}

void removeEmptyFolders(const std::vector<QByteArray>& made)
{
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        ::rmdir(it->constData()); // fails, as it should, for a folder with anything in it
}

namespace {

OutputResult failure(int error)
{
    OutputResult r;
    r.ok = false;
    r.why = systemReason(error);
    return r;
}

OutputResult notRegularFile()
{
    OutputResult r;
    r.ok = false;
    r.notRegular = true;
    return r;
}

OutputResult writeInto(const QByteArray& target, const QByteArray& bytes)
{
    const int fd = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failure(errno);
    int error = 0;
    const bool written = writeAllBytes(fd, bytes, error);
    if (::close(fd) != 0 && written)
        return failure(errno);
    if (written)
        qCDebug(lcPlumbing).noquote()
            << "written into the device or FIFO" << displayPath(pathFromLocal(target));
    return written ? OutputResult() : failure(error);
}

OutputResult replaceWith(const QByteArray& target, const struct stat* existing,
                         const QByteArray& bytes)
{
    // Created with 0666 so the umask applies as to any new file; an
    // existing file's permissions are kept.
    QByteArray temp;
    int error = 0;
    const int fd = createTemporaryBeside(target, temp, error);
    if (fd < 0)
        return failure(error);
    bool ok = writeAllBytes(fd, bytes, error);
    if (ok && existing && ::fchmod(fd, existing->st_mode & 07777) != 0) {
        error = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (ok && ::rename(temp.constData(), target.constData()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.constData());
        return failure(error);
    }
    qCDebug(lcPlumbing).noquote() << "renamed" << displayPath(pathFromLocal(temp)) << "to"
                                  << displayPath(pathFromLocal(target))
                                  << (existing ? "over the file there" : "as a new file");
    return OutputResult();
}

OutputResult writeOutput(const QString& path, const QByteArray& bytes)
{
    QByteArray target = localPath(path);
    if (target.isEmpty())
        return failure(ENOENT);
    struct stat st;
    if (::stat(target.constData(), &st) != 0) {
        if (errno != ENOENT)
            return failure(errno);
        // Nothing there (or a link to nothing): a new file at the path.
        return replaceWith(target, nullptr, bytes);
    }
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))
        return writeInto(target, bytes);
    if (!S_ISREG(st.st_mode))
        return notRegularFile();
    // A link to a regular file: the file it leads to is replaced, the link
    // stays.
    struct stat lst;
    if (::lstat(target.constData(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
        char* resolved = ::realpath(target.constData(), nullptr);
        if (!resolved)
            return failure(errno);
        target = QByteArray(resolved);
        std::free(resolved);
    }
    return replaceWith(target, &st, bytes);
}

OutputResult writeNewOutput(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = localPath(path);
    if (target.isEmpty())
        return failure(ENOENT);
    // O_EXCL fails on anything at the path, a link to nowhere included, so
    // a file made here is one nobody else had.
    const int fd =
        ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd >= 0) {
        int error = 0;
        bool ok = writeAllBytes(fd, bytes, error);
        if (::close(fd) != 0 && ok) {
            error = errno;
            ok = false;
        }
        if (!ok) {
            ::unlink(target.constData()); // made here: no one else's file
            return failure(error);
        }
        qCDebug(lcPlumbing).noquote()
            << "created" << displayPath(pathFromLocal(target)) << "and written in place";
        return OutputResult();
    }
    if (errno != EEXIST)
        return failure(errno);
    struct stat st;
    if (::lstat(target.constData(), &st) != 0)
        return failure(errno);
    if (!S_ISREG(st.st_mode))
        return notRegularFile();
    return replaceWith(target, &st, bytes);
}

// `refused` says what a path that is refused is not.
OutputResult logged(const QString& path, const QByteArray& bytes, const OutputResult& r,
                    const char* refused)
{
    if (r.ok)
        qCDebug(lcPlumbing).noquote() << "written:" << displayPath(path) << bytes.size() << "bytes";
    else if (r.notRegular)
        qCDebug(lcPlumbing).noquote() << "refused:" << displayPath(path) << "is no" << refused;
    else
        qCDebug(lcPlumbing).noquote() << "not written:" << displayPath(path) << r.why;
    return r;
}

} // namespace

OutputResult writeNewOutputFile(const QString& path, const QByteArray& bytes)
{
    return logged(path, bytes, writeNewOutput(path, bytes), "regular file");
}

OutputResult writeOutputFile(const QString& path, const QByteArray& bytes)
{
    return logged(path, bytes, writeOutput(path, bytes), "regular file, device or FIFO");
}

} // namespace quillvane::image
