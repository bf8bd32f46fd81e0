// SPDX-License-Identifier: MIT
#pragma once
// Opening files read-only on Linux with the behaviour a Windows share mode
// "deny write" would give. See fileaccess.cpp for the mechanism and its limits.

#include <QString>

#include <cstdint>
#include <string>

enum class OpenStatus {
    Opened,
    NotFound, // nothing there, or not a regular file (folder, FIFO, device...)
    Busy,     // cannot be opened, or another process is writing it
};

// A read-only file descriptor that closes itself.
class ReadOnlyFile
{
  public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // Opens `path` for reading. A path that is not a regular file gives
    // NotFound without ever blocking (FIFOs, devices); a file that cannot be
    // opened, or that some process holds open for writing or write-locked,
    // gives Busy.
    OpenStatus open(const QString& path);
    void close();

    uint64_t size() const { return m_size; }
    // Reads exactly `count` bytes at `offset`; false on any error or short read.
    bool readAt(uint64_t offset, void* buffer, size_t count) const;

  private:
    int m_fd = -1;
    uint64_t m_size = 0;
};

// True when some process holds `fd`'s file open for writing or holds a
// write lock on it. Exposed for tests.
bool fileHeldForWriting(int fd);
