// SPDX-License-Identifier: MIT
// The file system's answers: attributes as ls -l shows them, read-only
// refusals, folders, and the tree an open file keeps.
#include "diskfiles.h"
#include "mountfixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "quillvane.h"

namespace {

DiskImage oneFileDisk(const QByteArray& bytes)
{
    return diskWith({{"code", 'C', 32768, uint16_t(bytes.size()), bytes}});
}

class MountFs : public ::testing::Test
{
  protected:
    MountFs() { fs.setTree(treeOf(oneFileDisk(countingBytes(1000)))); }
    MountFileSystem fs{1234, 5678};
};

TEST_F(MountFs, FoldersAreReadOnlyAndOwnedByTheMountingUser)
{
    struct stat st;
    ASSERT_EQ(fs.getattr("/", &st), 0);
    EXPECT_EQ(st.st_mode, mode_t(S_IFDIR | 0555));
    EXPECT_EQ(st.st_uid, uid_t(1234));
    EXPECT_EQ(st.st_gid, gid_t(5678));
    EXPECT_EQ(st.st_nlink, nlink_t(5)); // ".", its entry above, Hobeta, Listings, Deleted
    EXPECT_EQ(st.st_mtim.tv_sec, 1700000000);
    ASSERT_EQ(fs.getattr("/Hobeta", &st), 0);
    EXPECT_EQ(st.st_mode, mode_t(S_IFDIR | 0555));
    EXPECT_EQ(st.st_nlink, nlink_t(2));
}

TEST_F(MountFs, FilesAreReadOnlyWithTheirTrueSize)
{
    struct stat st;
    ASSERT_EQ(fs.getattr("/code.C", &st), 0);
    EXPECT_EQ(st.st_mode, mode_t(S_IFREG | 0444));
    EXPECT_EQ(st.st_size, 1000);
    EXPECT_EQ(st.st_blocks, 2);
    EXPECT_EQ(st.st_nlink, nlink_t(1));
    EXPECT_EQ(st.st_uid, uid_t(1234));
    EXPECT_EQ(st.st_mtim.tv_sec, 1700000000);
    EXPECT_EQ(st.st_ctim.tv_sec, 1700000000);
    ASSERT_EQ(fs.getattr("/Hobeta/code.$C", &st), 0);
    EXPECT_EQ(st.st_size, 17 + 4 * 256);
}

TEST_F(MountFs, UnknownPathsAreNotThere)
{
    struct stat st;
    EXPECT_EQ(fs.getattr("/nothing", &st), -ENOENT);
    EXPECT_EQ(fs.getattr("/code.C/inside", &st), -ENOENT);
    EXPECT_EQ(fs.getattr("/hobeta", &st), -ENOENT); // names are exact
    uint64_t handle = 0;
    bool uncached = false;
    EXPECT_EQ(fs.open("/nothing", O_RDONLY, handle, uncached), -ENOENT);
    EXPECT_EQ(fs.opendir("/nothing"), -ENOENT);
}

struct OpenCase {
    const char* path;
    int flags;
    int result;
};

class MountFsOpen : public MountFs, public ::testing::WithParamInterface<OpenCase>
{
};

TEST_P(MountFsOpen, RefusesEverythingButReading)
{
    const OpenCase c = GetParam();
    uint64_t handle = 0;
    bool uncached = false;
    const int result = fs.open(c.path, c.flags, handle, uncached);
    EXPECT_EQ(result, c.result);
    if (result == 0)
        fs.release(handle);
}

INSTANTIATE_TEST_SUITE_P(Flags, MountFsOpen,
                         ::testing::Values(OpenCase{"/code.C", O_RDONLY, 0},
                                           OpenCase{"/code.C", O_WRONLY, -EROFS},
                                           OpenCase{"/code.C", O_RDWR, -EROFS},
                                           OpenCase{"/code.C", O_RDONLY | O_TRUNC, -EROFS},
                                           OpenCase{"/code.C", O_WRONLY | O_APPEND, -EROFS},
                                           OpenCase{"/new.C", O_WRONLY | O_CREAT, -EROFS},
                                           OpenCase{"/Hobeta", O_RDONLY, -EISDIR},
                                           OpenCase{"/disk.txt", O_RDONLY, 0}));

TEST_F(MountFs, AccessAllowsReadingAlone)
{
    EXPECT_EQ(fs.access("/code.C", R_OK), 0);
    EXPECT_EQ(fs.access("/code.C", F_OK), 0);
    EXPECT_EQ(fs.access("/code.C", W_OK), -EROFS);
    EXPECT_EQ(fs.access("/code.C", X_OK), -EACCES);
    EXPECT_EQ(fs.access("/Listings", R_OK | X_OK), 0);
    EXPECT_EQ(fs.access("/Listings", W_OK), -EROFS);
    EXPECT_EQ(fs.access("/gone", R_OK), -ENOENT);
    EXPECT_EQ(MountFileSystem::refuse(), -EROFS);
}

TEST_F(MountFs, FoldersListTheirEntriesWithAttributes)
{
    std::vector<std::pair<std::string, mode_t>> seen;
    EXPECT_EQ(fs.readdir("/",
                         [&](const char* name, const struct stat& st) {
                             seen.emplace_back(name, st.st_mode);
                             return false;
                         }),
              0);
    const std::vector<std::pair<std::string, mode_t>> want = {
        {".", S_IFDIR | 0555},       {"..", S_IFDIR | 0555},       {"code.C", S_IFREG | 0444},
        {"Hobeta", S_IFDIR | 0555},  {"Listings", S_IFDIR | 0555}, {"Deleted", S_IFDIR | 0555},
        {"disk.txt", S_IFREG | 0444}};
    EXPECT_EQ(seen, want);
    EXPECT_EQ(fs.readdir("/code.C", [](const char*, const struct stat&) { return false; }),
              -ENOTDIR);
    EXPECT_EQ(fs.opendir("/code.C"), -ENOTDIR);
    EXPECT_EQ(fs.opendir("/Deleted"), 0);
}

TEST_F(MountFs, AFullListingStopsWhereTheBufferDoes)
{
    int calls = 0;
    EXPECT_EQ(fs.readdir("/", [&](const char*, const struct stat&) { return ++calls == 3; }), 0);
    EXPECT_EQ(calls, 3);
}

TEST_F(MountFs, AnOpenFileKeepsTheDiskItWasOpenedOn)
{
    uint64_t before = 0;
    bool uncached = false;
    ASSERT_EQ(fs.open("/code.C", O_RDONLY, before, uncached), 0);
    fs.setTree(treeOf(oneFileDisk(QByteArray(20, 'n'))));

    // Asked through the open file, its size is the one it was opened with.
    struct stat opened;
    ASSERT_EQ(fs.getattr(before, &opened), 0);
    EXPECT_EQ(opened.st_size, 1000);
    // By its name, which the new tree gives to another file: that file.
    ASSERT_EQ(fs.getattr("/code.C", &opened), 0);
    EXPECT_EQ(opened.st_size, 20);
    char buffer[50];
    EXPECT_EQ(fs.read(before, buffer, sizeof buffer, 990), 10);
    EXPECT_EQ(QByteArray(buffer, 10), countingBytes(1000).mid(990));
    fs.release(before);
    EXPECT_EQ(fs.getattr(before, &opened), -EBADF);
    EXPECT_EQ(wholeFile(fs, "/code.C"), QByteArray(20, 'n'));
}

TEST_F(MountFs, HandlesNotOpenAreRefused)
{
    char buffer[4];
    EXPECT_EQ(fs.read(12345, buffer, sizeof buffer, 0), -EBADF);
    uint64_t handle = 0;
    bool uncached = false;
    ASSERT_EQ(fs.open("/code.C", O_RDONLY, handle, uncached), 0);
    EXPECT_EQ(fs.read(handle, buffer, sizeof buffer, 0), 4);
    EXPECT_EQ(fs.release(handle), 0);
    EXPECT_EQ(fs.read(handle, buffer, sizeof buffer, 0), -EBADF);
    EXPECT_EQ(fs.release(handle), -EBADF);
}

TEST(MountFsEmpty, WithoutATreeNothingIsThere)
{
    MountFileSystem fs(0, 0);
    struct stat st;
    EXPECT_EQ(fs.getattr("/", &st), -ENOENT);
    EXPECT_EQ(fs.readdir("/", [](const char*, const struct stat&) { return false; }), -ENOENT);
}

TEST_F(MountFs, StatfsSaysReadOnly)
{
    struct statvfs st;
    ASSERT_EQ(fs.statfs(&st), 0);
    EXPECT_TRUE(st.f_flag & ST_RDONLY);
    EXPECT_EQ(st.f_namemax, 255u);
}

} // namespace

namespace {

TEST_F(MountFs, ANewTreeHasTheKernelForgetThePathsOfTheOldOne)
{
    std::vector<QByteArray> forgotten;
    int calls = 0;
    fs.setForgetter([&](const std::vector<QByteArray>& paths) {
        forgotten = paths;
        ++calls;
    });
    fs.setTree(treeOf(oneFileDisk(QByteArray(3, 'x'))));
    EXPECT_EQ(calls, 1);
    const std::vector<QByteArray> want = {"/code.C",  "/Hobeta/code.$C", "/Hobeta", "/Listings",
                                          "/Deleted", "/disk.txt",       "/"};
    EXPECT_EQ(forgotten, want);
}

} // namespace
