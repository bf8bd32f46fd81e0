// SPDX-License-Identifier: MIT
#include "fileaccess.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Windows opens the image with "deny write": the open fails while another
// process has the file open for writing, and nobody can start writing it
// while it is open. Linux has no share modes; the nearest standard pieces
// are used here:
//
//  * Write locks. A POSIX record lock (fcntl) or a BSD lock (flock) held for
//    writing by another process makes the file busy. We take a shared flock
//    ourselves for as long as the file is open, so cooperating writers that
//    lock first wait for us.
//  * Writers without locks. A read lease (F_SETLEASE, F_RDLCK) can only be
//    granted while no process has the file open for writing, which is the
//    exact test we want. Leases need the caller to own the file (or
//    CAP_LEASE) and a local file system; where the kernel refuses one we fall
//    back to looking through /proc/<pid>/fd and fdinfo for a descriptor of
//    the same file opened for writing, as fuser(1) does.
//
// Limits: the /proc fallback only sees processes this user may inspect, and
// a process that starts writing after the check is not stopped (the file is
// open for well under a millisecond, and only its first 4096 bytes are read).
// Files on network file systems written from another machine are not seen.

namespace {

bool writerInProc(const struct stat& target)
{
    DIR* proc = opendir("/proc");
    if (!proc)
        return false;
    bool found = false;
    char path[512];
    while (!found) {
        dirent* pe = readdir(proc);
        if (!pe)
            break;
        char* end = nullptr;
        long pid = std::strtol(pe->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        std::snprintf(path, sizeof path, "/proc/%ld/fd", pid);
        DIR* fds = opendir(path);
        if (!fds)
            continue;
        while (dirent* fe = readdir(fds)) {
            if (fe->d_name[0] == '.')
                continue;
            std::snprintf(path, sizeof path, "/proc/%ld/fd/%s", pid, fe->d_name);
            struct stat st;
            if (stat(path, &st) != 0 || st.st_dev != target.st_dev || st.st_ino != target.st_ino)
                continue;
            std::snprintf(path, sizeof path, "/proc/%ld/fdinfo/%s", pid, fe->d_name);
            FILE* info = std::fopen(path, "re");
            if (!info)
                continue;
            char line[256];
            while (std::fgets(line, sizeof line, info)) {
                unsigned long flags = 0;
                if (std::sscanf(line, "flags: %lo", &flags) == 1) {
                    if ((flags & O_ACCMODE) != O_RDONLY)
                        found = true;
                    break;
                }
            }
            std::fclose(info);
            if (found)
                break;
        }
        closedir(fds);
    }
    closedir(proc);
    return found;
}

} // namespace

bool fileHeldForWriting(int fd)
{
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    if (fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK)
        return true;

    // A lease break would signal us; SIGURG is ignored by default, so a
    // writer that races the check cannot kill the viewer.
    fcntl(fd, F_SETSIG, SIGURG);
    if (fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
        fcntl(fd, F_SETLEASE, F_UNLCK);
        return false;
    }
    if (errno == EAGAIN)
        return true;

    struct stat st;
    if (fstat(fd, &st) != 0)
        return true;
    return writerInProc(st);
}

ReadOnlyFile::~ReadOnlyFile()
{
    close();
}

void ReadOnlyFile::close()
{
    if (m_fd >= 0) {
        ::close(m_fd); // also drops our shared flock
        m_fd = -1;
    }
    m_size = 0;
}

OpenStatus ReadOnlyFile::open(const QString& path)
{
    close();
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return OpenStatus::NotFound;
    struct stat st;
    if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return OpenStatus::NotFound;

    // O_NONBLOCK: should the path turn into a FIFO between stat and open,
    // open must not wait for a writer.
    int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return OpenStatus::Busy;
    if (fstat(fd, &st) != 0) {
        ::close(fd);
        return OpenStatus::Busy;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return OpenStatus::NotFound;
    }
    if (flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        return OpenStatus::Busy;
    }
    if (fileHeldForWriting(fd)) {
        ::close(fd);
        return OpenStatus::Busy;
    }
    m_fd = fd;
    m_size = uint64_t(st.st_size);
    return OpenStatus::Opened;
}

bool ReadOnlyFile::readAt(uint64_t offset, void* buffer, size_t count) const
{
    if (m_fd < 0)
        return false;
    auto* out = static_cast<char*>(buffer);
    while (count > 0) {
        ssize_t n = ::pread(m_fd, out, count, off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false; // error, or the file shrank under us
        out += n;
        offset += uint64_t(n);
        count -= size_t(n);
    }
    return true;
}
