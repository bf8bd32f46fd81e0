// SPDX-License-Identifier: MIT
// Writing a path handed over to be written (a thumbnailer's output): made
// in place where nothing is there, a regular file replaced through a
// rename, anything else refused and left alone. Each case watches the
// folder with inotify, so what the writer made and renamed there is seen,
// not guessed from what is left.
#include "image/plumbing/fileaccess.h"
#include "image/plumbing/outputfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "quillvane.h"

namespace {

// By the path's own bytes: the names here need not be UTF-8.
QByteArray readLocal(const QByteArray& path)
{
    QByteArray out;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return out;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        out.append(buffer, qsizetype(n));
    ::close(fd);
    return out;
}

bool writeLocal(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && ok;
}

std::vector<std::string> entriesIn(const QByteArray& folder)
{
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.constData());
    if (!d)
        return names;
    while (const dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
            names.emplace_back(e->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// What was created in, and renamed into, a folder while it was watched:
// "+name" for a creation, ">name" for a rename into it, in order.
class FolderWatch
{
  public:
    explicit FolderWatch(const QByteArray& folder)
    {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            m_watch = ::inotify_add_watch(m_fd, folder.constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~FolderWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool ok() const { return m_fd >= 0 && m_watch >= 0; }

    std::vector<std::string> events()
    {
        std::vector<std::string> seen;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                seen.push_back(std::string(e->mask & IN_MOVED_TO ? ">" : "+") + e->name);
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return seen;
    }

  private:
    int m_fd = -1;
    int m_watch = -1;
};

mode_t currentUmask()
{
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// Writes of more than `limit` bytes fail with EFBIG while it lives, as on
// a full disk, instead of ending the process.
class FileSizeLimit
{
  public:
    explicit FileSizeLimit(rlim_t limit)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lowered = m_old;
        lowered.rlim_cur = limit;
        m_ok = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool ok() const { return m_ok; }

  private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

class NewOutputFile : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_root = QFile::encodeName(m_dir.path());
    }
    QByteArray at(const char* name) const { return m_root + '/' + name; }

    QTemporaryDir m_dir;
    QByteArray m_root;
};

} // namespace

TEST_F(NewOutputFile, NothingThereIsCreatedInPlace)
{
    const QByteArray target = at("\xe9thumb.png"); // no UTF-8
    FolderWatch watch(m_root);
    ASSERT_TRUE(watch.ok());
    const OutputResult r = writeNewOutputFile(pathFromLocal(target), "picture");
    ASSERT_TRUE(r.ok) << r.why.toStdString();
    EXPECT_EQ(readLocal(target), QByteArray("picture"));
    // One creation, of the file itself: no temporary file, no rename.
    EXPECT_EQ(watch.events(), std::vector<std::string>{"+\xe9thumb.png"});
    EXPECT_EQ(entriesIn(m_root), std::vector<std::string>{"\xe9thumb.png"});
    struct stat st;
    ASSERT_EQ(::stat(target.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u & ~currentUmask());
}

TEST_F(NewOutputFile, ARegularFileIsReplacedThroughARename)
{
    const QByteArray target = at("given.png");
    ASSERT_TRUE(writeLocal(target, "left by the file manager"));
    ASSERT_EQ(::chmod(target.constData(), 0600), 0);
    struct stat before;
    ASSERT_EQ(::stat(target.constData(), &before), 0);
    FolderWatch watch(m_root);
    ASSERT_TRUE(watch.ok());

    const OutputResult r = writeNewOutputFile(pathFromLocal(target), "picture");
    ASSERT_TRUE(r.ok) << r.why.toStdString();
    EXPECT_EQ(readLocal(target), QByteArray("picture"));
    const std::vector<std::string> events = watch.events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].rfind("+.qv", 0), 0u) << events[0];
    EXPECT_EQ(events[1], ">given.png");
    struct stat after;
    ASSERT_EQ(::stat(target.constData(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino); // a new file took the name
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    EXPECT_EQ(entriesIn(m_root), std::vector<std::string>{"given.png"});
}

TEST_F(NewOutputFile, WhatIsNoRegularFileIsRefusedAndLeftAlone)
{
    ASSERT_TRUE(writeLocal(at("file"), "someone's"));
    ASSERT_EQ(::symlink("file", at("link").constData()), 0);
    ASSERT_EQ(::symlink("nowhere", at("dangling").constData()), 0);
    ASSERT_EQ(::mkdir(at("folder").constData(), 0700), 0);
    ASSERT_EQ(::mkfifo(at("fifo").constData(), 0600), 0);
    const std::vector<std::string> all{"dangling", "fifo", "file", "folder", "link"};
    ASSERT_EQ(entriesIn(m_root), all);
    struct Case {
        QByteArray path;
        mode_t kind; // S_IFMT bits of lstat() before and after
    };
    const Case cases[] = {
        {at("link"), S_IFLNK}, {at("dangling"), S_IFLNK}, {at("folder"), S_IFDIR},
        {at("fifo"), S_IFIFO}, {"/dev/null", S_IFCHR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        FolderWatch watch(m_root);
        ASSERT_TRUE(watch.ok());
        const OutputResult r = writeNewOutputFile(pathFromLocal(c.path), "picture");
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.notRegular);
        struct stat st;
        ASSERT_EQ(::lstat(c.path.constData(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.kind);
        EXPECT_TRUE(watch.events().empty());
    }
    EXPECT_EQ(readLocal(at("file")), QByteArray("someone's")); // the link's target
    char link[16] = {};
    ASSERT_EQ(::readlink(at("link").constData(), link, sizeof link - 1), 4);
    EXPECT_STREQ(link, "file");
    EXPECT_TRUE(entriesIn(at("folder")).empty());
    EXPECT_EQ(entriesIn(m_root), all);
}

TEST_F(NewOutputFile, AFailedWriteLeavesNoPartFile)
{
    const QByteArray bytes(8192, 'p');
    {
        const FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.ok());
        // Nothing there: the part written is removed again.
        const OutputResult made = writeNewOutputFile(pathFromLocal(at("new.png")), bytes);
        EXPECT_FALSE(made.ok);
        EXPECT_FALSE(made.notRegular);
        EXPECT_FALSE(made.why.isEmpty());
        EXPECT_TRUE(entriesIn(m_root).empty());
    }
    // A file there stays whole, and no temporary file is left beside it.
    ASSERT_TRUE(writeLocal(at("old.png"), "old picture"));
    {
        const FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.ok());
        const OutputResult replaced = writeNewOutputFile(pathFromLocal(at("old.png")), bytes);
        EXPECT_FALSE(replaced.ok);
        EXPECT_FALSE(replaced.why.isEmpty());
    }
    EXPECT_EQ(readLocal(at("old.png")), QByteArray("old picture"));
    EXPECT_EQ(entriesIn(m_root), std::vector<std::string>{"old.png"});
}

TEST_F(NewOutputFile, NoFolderNoFile)
{
    const OutputResult r = writeNewOutputFile(pathFromLocal(at("missing/t.png")), "picture");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.notRegular);
    EXPECT_FALSE(r.why.isEmpty());
    EXPECT_FALSE(writeNewOutputFile(QString(), "picture").ok);
    EXPECT_TRUE(entriesIn(m_root).empty());
}
